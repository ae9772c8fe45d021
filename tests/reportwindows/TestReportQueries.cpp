/*
 * Calls the report queries directly against the fixture's database. Gather runs each Read function
 * in a transaction with a row sink and collects the Rows, and Column gives one field as strings in
 * row order. The tests cover which cheques each list selects and in what order, and the due-date
 * correction that refuses to write over a row changed since it was read. They also cover the
 * consultation log's per-client sums and the client report's filters. Each data-driven test
 * fetches the columns its _data function declares, in the same order.
 */
#include "ReportFixture.h"

#include "support/TestMain.h"

#include "core/Money.h"
#include "core/UserError.h"
#include "operations/ChequeReports.h"
#include "operations/ClientReport.h"
#include "operations/ConsultationLog.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QString kCpfA = QStringLiteral("52998224725");
const QString kCpfB = QStringLiteral("11144477735");

// Amounts are given in cents, so Cents(25050) is 250,50.
Money Cents(qint64 cents) { return Money::fromCents(cents); }

}  // namespace

class TestReportQueries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Situation 1, the user, the term, both dates inclusive, TROCADO "N" or
    // the chosen second value (an empty one never), by value.
    void receivedChequesOfOneUserTermAndPeriod_data()
    {
        // Rows are listed by value: 5 (50,00), 6 (200,00), 1 (300,00), 2 (400,00), with cheque 6
        // only when exchanged cheques are asked for.
        QTest::addColumn<bool>("exchanged");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("without exchanged") << false << QStringList{"5", "1", "2"};
        QTest::newRow("with exchanged") << true << QStringList{"5", "6", "1", "2"};
    }
    void receivedChequesOfOneUserTermAndPeriod()
    {
        QFETCH(bool, exchanged);
        QFETCH(QStringList, numbers);
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        // By default situation 1, user 0 and term "AP". User 0 leaves the cheque with the
        // fixture's cashier, whom the query below names.
        const auto cheque = [&](int number, qint64 cents, QDate received, int situation = 1, int user = 0,
                                const QString& term = "AP") {
            s.addCheque({.drawer = a,
                         .number = number,
                         .situation = situation,
                         .user = user,
                         .value = Cents(cents),
                         .received = received,
                         .paymentTerm = term});
        };
        // The period runs from kYesterday - 1 to kToday; cheques 3 and 4 fall one day outside it
        // on each side.
        cheque(1, 30000, kYesterday.addDays(-1));  // the first day
        cheque(2, 40000, kToday);  // the last day
        cheque(3, 10000, kYesterday.addDays(-2));  // before
        cheque(4, 10000, kToday.addDays(1));  // after
        cheque(5, 5000, kToday);
        cheque(6, 20000, kToday);
        s.setCheque(6, "TROCADO = 'S'");
        cheque(7, 1000, kToday);
        // TROCADO null is left out whether or not exchanged cheques are asked for.
        s.setCheque(7, "TROCADO = null");
        cheque(8, 1000, kToday, 2);  // deposited
        cheque(9, 1000, kToday, 1, s.otherCashier);  // another user's
        cheque(10, 1000, kToday, 1, 0, "AV");  // the other term
        const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
            // Term, user, first day, last day and whether exchanged cheques count, in that order.
            ReadReceivedCheques(tx, {"AP", s.cashier, kYesterday.addDays(-1), kToday, exchanged}, sink);
        });
        QCOMPARE(Column(rows, "NUM_CHEQUE"), numbers);
        QCOMPARE(rows.value(0, "CPF_CNPJ").toString(), kCpfA);
        QCOMPARE(rows.value(0, "NOME_BANCO").toString(), QStringLiteral("BANCO DO BRASIL"));
        // The rows carry the cash date the due-date correction takes its term from.
        QVERIFY(rows.fields.contains("D_CAIXA"));
    }

    // The new due date and its term are written together and committed; the
    // term comes from the cheque's cash date.
    void aCorrectedDueDateIsWrittenWithItsTerm()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        s.addCheque({.drawer = a,
                     .number = 1,
                     .received = QDate(2026, 12, 4),
                     .due = QDate(2026, 12, 20),
                     .paymentTerm = "AP"});
        // The cash date is set separately, since the term of a corrected due date is measured from
        // it.
        s.setCheque(1, "D_CAIXA = :cash", {{"cash", QDate(2026, 12, 4)}});  // a Friday
        // Reads that day's list under the given term; with no row, a default ChequeState is
        // returned.
        const auto listed = [&](const QString& term = QStringLiteral("AP")) {
            const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
                ReadReceivedCheques(tx, {term, s.cashier, QDate(2026, 12, 4), QDate(2026, 12, 4), false}, sink);
            });
            return rows.isEmpty() ? ChequeState{} : ChequeStateAt(rows, 0);
        };
        const ChequeState shown = listed();
        QCOMPARE(shown.due, QDate(2026, 12, 20));
        // Monday 7 December is three days after the Friday cash date and comes back "AV"; 8
        // December below, four days after, comes back "AP".
        const QString term = Tdtm::instance().Write(
            [&](fb::Transaction& tx) { return CorrectDueDate(tx, shown, QDate(2026, 12, 7)); });  // the Monday
        QCOMPARE(term, QStringLiteral("AV"));
        const QVariantMap row = s.row("select D_VENCIMENTO, TIPO from CHEQUE");
        QCOMPARE(row["D_VENCIMENTO"].toDate(), QDate(2026, 12, 7));
        QCOMPARE(row["TIPO"].toString(), QStringLiteral("AV"));

        // A second correction from the same, now stale, copy of the row.
        QVERIFY_THROWS_EXCEPTION(StaleCheque, Tdtm::instance().Write([&](fb::Transaction& tx) {
            CorrectDueDate(tx, shown, QDate(2026, 12, 8));
        }));
        // The rejected correction leaves the due date the first one wrote.
        QCOMPARE(s.row("select D_VENCIMENTO from CHEQUE")["D_VENCIMENTO"].toDate(), QDate(2026, 12, 7));
        // A fresh copy has to be read under "AV", since the row's TIPO is now "AV".
        Tdtm::instance().Write([&](fb::Transaction& tx) { CorrectDueDate(tx, listed("AV"), QDate(2026, 12, 8)); });
        QCOMPARE(s.row("select TIPO from CHEQUE")["TIPO"].toString(), QStringLiteral("AP"));

        const ChequeState last = listed();
        s.scalar("delete from CHEQUE");
        // Deleting the row after it was read gives ChequeGone instead of StaleCheque.
        QVERIFY_THROWS_EXCEPTION(ChequeGone, Tdtm::instance().Write([&](fb::Transaction& tx) {
            CorrectDueDate(tx, last, QDate(2026, 12, 9));
        }));
    }

    // Whatever another station changed since the list was read (the due date
    // itself, the situation, the deposit, what is owed) the correction
    // writes nothing over it.
    void aCorrectedDueDateNeverOverwritesAnotherStationsChange_data()
    {
        // Each row changes a different column the correction must notice, not only the due date.
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("due date") << "D_VENCIMENTO = '2027-01-20'";
        QTest::newRow("situation") << "CD_SITUACAO = 4, D_SITUACAO = '2026-12-10'";
        QTest::newRow("deposit date") << "D_DEPOSITO = '2026-12-10'";
        QTest::newRow("amount owed") << "FALTA = 10";
        QTest::newRow("location") << "CD_LOCAL = 2";
    }
    void aCorrectedDueDateNeverOverwritesAnotherStationsChange()
    {
        QFETCH(QString, elsewhere);
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        s.addCheque({.drawer = a, .number = 1, .received = kToday, .due = kToday.addDays(30), .paymentTerm = "AP"});
        // Setting the cash date to the receipt date puts the cheque in today's list.
        s.setCheque(1, "D_CAIXA = D_RECEBIMENTO");
        if (elsewhere.contains("CD_LOCAL"))
            s.scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (2, 'COFRE')");
        const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
            ReadReceivedCheques(tx, {"AP", s.cashier, kToday, kToday, false}, sink);
        });
        QCOMPARE(rows.size(), 1);
        s.setCheque(1, elsewhere);
        // The whole committed row is kept, so the check below proves no column was written.
        const QVariantMap committed = s.row("select * from CHEQUE");
        QVERIFY_THROWS_EXCEPTION(StaleCheque, Tdtm::instance().Write([&](fb::Transaction& tx) {
            CorrectDueDate(tx, ChequeStateAt(rows, 0), kToday.addDays(1));
        }));
        QCOMPARE(s.row("select * from CHEQUE"), committed);
    }

    // "Todos": the "AV" cheques before the "AP" ones, each from the latest
    // date to the earliest; a user narrows it.
    void chequesByDateInTermThenDateOrder_data()
    {
        // By receipt, AV gives 3 (today) then 1 (first day), and AP gives 4 (today) then 2. By due
        // date, cheque 4, due in 40 days, is outside the period.
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("date");
        QTest::addColumn<bool>("oneUser");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("todos by receipt")
            << int(TermChoice::Both) << int(DateChoice::Received) << false << QStringList{"3", "1", "4", "2"};
        QTest::newRow("a prazo by receipt")
            << int(TermChoice::PostDated) << int(DateChoice::Received) << false << QStringList{"4", "2"};
        QTest::newRow("todos by due date")
            << int(TermChoice::Both) << int(DateChoice::Due) << false << QStringList{"1", "3", "2"};
        QTest::newRow("todos of one user")
            << int(TermChoice::Both) << int(DateChoice::Received) << true << QStringList{"3", "4"};
    }
    void chequesByDateInTermThenDateOrder()
    {
        QFETCH(int, term);
        QFETCH(int, date);
        QFETCH(bool, oneUser);
        QFETCH(QStringList, numbers);
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        const QDate first = kToday.addDays(-5);
        // Cheque 1 is in situation 3 and is still listed; the list does not filter by situation.
        s.addCheque({.drawer = a, .number = 1, .situation = 3, .received = first, .due = kToday, .paymentTerm = "AV"});
        s.addCheque(
            {.drawer = a, .number = 2, .received = first.addDays(1), .due = kToday.addDays(-1), .paymentTerm = "AP"});
        s.addCheque({.drawer = a,
                     .number = 3,
                     .user = s.user,
                     .received = kToday,
                     .due = kToday.addDays(-2),
                     .paymentTerm = "AV"});
        s.addCheque({.drawer = a,
                     .number = 4,
                     .user = s.user,
                     .received = kToday,
                     .due = kToday.addDays(40),
                     .paymentTerm = "AP"});
        const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
            ReadChequesByDate(tx, {TermChoice(term), DateChoice(date), first, kToday, oneUser ? s.user : 0}, sink);
        });
        QCOMPARE(Column(rows, "NUM_CHEQUE"), numbers);
        // The first row carries its user's name.
        QCOMPARE(rows.value(0, "NOME_USUARIO").toString().isEmpty(), false);
    }

    // A cheque drawn by A and passed on by B is listed once per party; one
    // drawn and borne by the same client once.
    void chequesByPlateOncePerParty()
    {
        // Cheque 1 has both parties and should give two rows; cheque 2 has only a drawer and
        // should give one.
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        const int b = s.addClient("BETO", kCpfB);
        s.addCheque(
            {.drawer = a, .bearer = b, .number = 1, .situation = 4, .value = Cents(10000), .plate = "ABC-1234"});
        s.addCheque({.drawer = a, .number = 2, .value = Cents(2550), .plate = "ABC-1234"});
        s.addCheque({.drawer = b, .number = 3, .plate = "ABC1D23"});
        s.addCheque({.drawer = b, .number = 4, .plate = "XYZ-9999"});
        const auto byPlate = [&](const QString& plate) {
            return Gather(s, [&](fb::Transaction& tx, const RowSink& sink) { ReadChequesByPlate(tx, plate, sink); });
        };
        const Rows rows = byPlate("ABC-1234");
        QCOMPARE(Column(rows, "NUM_CHEQUE"), (QStringList{"1", "1", "2"}));
        QCOMPARE(Column(rows, "CPF_CNPJ"), (QStringList{kCpfA, kCpfB, kCpfA}));
        // RESULTA follows the cheque: situation 4 gives "BLOQUEAR" on both of cheque 1's rows, and
        // cheque 2's default situation gives "SEM AÇÃO".
        QCOMPARE(Column(rows, "RESULTA"), (QStringList{"BLOQUEAR", "BLOQUEAR", "SEM AÇÃO"}));
        QCOMPARE(rows.value(0, "NOME_USUARIO").toString(), QStringLiteral("CARLA"));
        // The plate without a hyphen is found as typed.
        QCOMPARE(Column(byPlate("ABC1D23"), "NUM_CHEQUE"), QStringList{"3"});
        // An incomplete plate finds no rows.
        QCOMPARE(byPlate("AB -1").size(), 0);
    }

    // Reached the situation within the period, both days included; a cheque
    // without a situation date is not.
    void chequesInASituationWithinThePeriod()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        // Only situation-4 cheques get alinea "11"; all were received 30 days ago, before the
        // period.
        const auto cheque = [&](int number, int situation, QDate since) {
            s.addCheque({.drawer = a,
                         .number = number,
                         .situation = situation,
                         .received = kToday.addDays(-30),
                         .situationDate = since,
                         .alinea = situation == 4 ? "11" : ""});
        };
        // Cheques 1 and 2 fall on the period's two days, 3 falls a day before it, 4 is in another
        // situation and 5 has no date.
        cheque(1, 4, kToday);
        cheque(2, 4, kYesterday);
        cheque(3, 4, kYesterday.addDays(-1));
        cheque(4, 5, kToday);
        cheque(5, 4, kToday);
        s.setCheque(5, "D_SITUACAO = null");
        const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
            ReadChequesInSituation(tx, 4, kYesterday, kToday, sink);
        });
        // Listed from the earliest situation date to the latest.
        QCOMPARE(Column(rows, "NUM_CHEQUE"), (QStringList{"2", "1"}));
        QCOMPARE(Column(rows, "NOME_LOCAL"), (QStringList{"COFRE DO POSTO", "COFRE DO POSTO"}));
        QCOMPARE(Column(rows, "ALINEA"), (QStringList{"11", "11"}));
    }

    // The period ends at 23:59 of the last day, to the minute; what each
    // client owes comes exact, by situation, and nothing is written back.
    void consultationLogWithWhatEachClientOwes()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA, "B");
        const int b = s.addClient("BETO", kCpfB, "B");
        // A owes: returned 100,10 + 0,20 (as bearer), protested 50,00,
        // in clearing 33,33, paid after return 1,01, after protest 2,02,
        // without solution 7,00; situations 1 and 3 count nothing.
        s.addCheque({.drawer = a, .number = 1, .situation = 4, .value = Cents(10010)});
        // Cheque 2 is drawn by B and borne by A, so its 0,20 counts for both clients.
        s.addCheque({.drawer = b, .bearer = a, .number = 2, .situation = 5, .value = Cents(20)});
        s.addCheque({.drawer = a, .number = 3, .situation = 6, .value = Cents(5000)});
        s.addCheque({.drawer = a, .number = 4, .situation = 2, .value = Cents(3333)});
        s.addCheque({.drawer = a, .number = 5, .situation = 7, .value = Cents(101)});
        s.addCheque({.drawer = a, .number = 6, .situation = 8, .value = Cents(202)});
        s.addCheque({.drawer = a, .number = 7, .situation = 13, .value = Cents(700)});
        s.addCheque({.drawer = a, .number = 8, .situation = 1, .value = Cents(99999)});
        s.addCheque({.drawer = a, .number = 9, .situation = 3, .value = Cents(99999)});
        // The period runs from the start of yesterday to 23:59 today. The 23:59:30 consultation is
        // past the end, and the one at 23:59 two days ago is before the start.
        s.addConsultation(a, s.otherCashier, QDateTime(kToday, QTime(23, 30)));
        s.addConsultation(b, s.cashier, QDateTime(kYesterday, QTime(0, 0)), "S", s.manager);
        s.addConsultation(a, s.cashier, QDateTime(kToday, QTime(8, 0)));
        s.addConsultation(a, s.cashier, QDateTime(kToday, QTime(23, 59, 30)));  // after the end
        s.addConsultation(a, s.cashier, QDateTime(kYesterday.addDays(-1), QTime(23, 59)));  // before the start

        const auto read = [&](int user) {
            return Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
                ReadConsultationLog(tx, ConsultationPeriod(kYesterday.startOfDay(), kToday, user), sink);
            });
        };
        const Rows all = read(0);
        // Carla's two consultations come before Caio's one.
        QCOMPARE(Column(all, "NOME"), (QStringList{"BETO", "ANA", "ANA"}));  // by cashier, then moment
        QCOMPARE(Column(all, "NOME_USUARIO"), (QStringList{"CARLA", "CARLA", "CAIO"}));
        QCOMPARE(Column(all, "NOME_GERENTE"), (QStringList{"GERALDO", "", ""}));
        QCOMPARE(Column(all, "RECEBEU"), (QStringList{"S", "N", "N"}));
        // Sums for A in the order of columns: 100,10 + 0,20 = 100,30 returned, then 50,00, 7,00,
        // 33,33, 1,01 and 2,02. Their total is 193,66.
        const QStringList owingOfA = {"100,30", "50,00", "7,00", "33,33", "1,01", "2,02", "193,66"};
        const QStringList columns = {"VALDEVOL", "VALPROT", "VALADEP", "VALDEP", "VALPDD", "VALPDP", "TOTAL"};
        for (int c = 0; c < columns.size(); ++c) {
            // Both of A's rows in the log carry the same sums.
            QCOMPARE(Column(all, columns.at(c)).at(1), owingOfA.at(c));
            QCOMPARE(Column(all, columns.at(c)).at(2), owingOfA.at(c));
        }
        // B drew one cheque, returned twice and borne by A.
        QCOMPARE(Column(all, "VALDEVOL").at(0), QStringLiteral("0,20"));
        // B's total is only the returned 0,20.
        QCOMPARE(Column(all, "TOTAL").at(0), QStringLiteral("0,20"));
        // Naming a user keeps only that user's consultations.
        QCOMPARE(Column(read(s.otherCashier), "NOME"), QStringList{"ANA"});
        // After the reads, no row of RELATORIO holds a sum.
        QCOMPARE(s.scalar("select count(*) from RELATORIO where TOTAL is not null or VALDEVOL is not null").toInt(), 0);
    }

    // A client consulted without any cheque owes nothing; a cheque drawn by
    // one client of the period and borne by another counts for both.
    void consultationLogOfClientsWithAndWithoutCheques()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA, "B");
        const int b = s.addClient("BETO", kCpfB, "B");
        const int c = s.addClient("CIDA", "12345678909", "B");
        // A protested cheque of 40,00 drawn by A and borne by B.
        s.addCheque({.drawer = a, .bearer = b, .number = 1, .situation = 6, .value = Cents(4000)});
        s.addConsultation(a, s.cashier, QDateTime(kToday, QTime(8, 0)));
        s.addConsultation(b, s.cashier, QDateTime(kToday, QTime(9, 0)));
        s.addConsultation(c, s.cashier, QDateTime(kToday, QTime(10, 0)));
        const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
            ReadConsultationLog(tx, ConsultationPeriod(kToday.startOfDay(), kToday, 0), sink);
        });
        QCOMPARE(Column(rows, "NOME"), (QStringList{"ANA", "BETO", "CIDA"}));
        // A client without cheques gets 0,00, not an empty value.
        QCOMPARE(Column(rows, "VALPROT"), (QStringList{"40,00", "40,00", "0,00"}));
        QCOMPARE(Column(rows, "TOTAL"), (QStringList{"40,00", "40,00", "0,00"}));
    }

    void clientReportByOneItem_data()
    {
        // Of the three clients only TRANSLOG is kind "J", only AUTO TRANS was registered yesterday
        // and has pending issues, and only TRANSPORTES ALFA is outside CAMPINAS.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("names");
        // A prefix match: AUTO TRANS holds "TRANS" but does not start with it. Names come in
        // alphabetical order.
        QTest::newRow("name prefix") << int(ClientReportItem::Name) << "TRANS" << QDate()
                                     << QStringList{"TRANSLOG", "TRANSPORTES ALFA"};
        QTest::newRow("city prefix") << int(ClientReportItem::City) << "CAMP" << QDate()
                                     << QStringList{"AUTO TRANS", "TRANSLOG"};
        QTest::newRow("document prefix") << int(ClientReportItem::Document) << "5299" << QDate()
                                         << QStringList{"TRANSPORTES ALFA"};
        QTest::newRow("registration date")
            << int(ClientReportItem::RegistrationDate) << "" << kYesterday << QStringList{"AUTO TRANS"};
        QTest::newRow("kind") << int(ClientReportItem::Kind) << "J" << QDate() << QStringList{"TRANSLOG"};
        // A kind no client has gives no rows.
        QTest::newRow("kind other letter") << int(ClientReportItem::Kind) << "X" << QDate() << QStringList{};
        QTest::newRow("situation") << int(ClientReportItem::Situation) << "B" << QDate()
                                   << QStringList{"TRANSPORTES ALFA"};
        QTest::newRow("with pending issues")
            << int(ClientReportItem::WithPendingIssues) << "" << QDate() << QStringList{"AUTO TRANS"};
    }
    void clientReportByOneItem()
    {
        QFETCH(int, item);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QStringList, names);
        ReportStation s;
        s.addClient("TRANSPORTES ALFA", kCpfA, "B", kToday.addDays(-100));
        s.addClient("AUTO TRANS", kCpfB, "L", kYesterday);
        s.addClient("TRANSLOG", "11222333000181", "L", kToday.addDays(-3), "J");
        s.scalar("update CLIENTE set CIDADE = 'CAMPINAS' where NOME <> 'TRANSPORTES ALFA'");
        s.scalar("update CLIENTE set PENDENCIA = 'S' where NOME = 'AUTO TRANS'");
        const Rows rows = Gather(s, [&](fb::Transaction& tx, const RowSink& sink) {
            ReadClientReport(tx, {ClientReportItem(item), text, date}, sink);
        });
        QCOMPARE(Column(rows, "NOME"), names);
        // The fields and their order are the same whatever the item chosen.
        QCOMPARE(rows.fields,
                 (QStringList{"NOME", "CPF_CNPJ", "SITUACAO_CLIENTE", "PENDENCIA", "D_CADASTRAMENTO", "FONE1", "FONE2",
                              "CIDADE", "UF", "OBS"}));
    }
};

KESTRO_TEST(TestReportQueries)
#include "TestReportQueries.moc"
