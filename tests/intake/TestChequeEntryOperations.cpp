/*
 * Exercises the counter's cheque-entry operations directly, each test on a fresh Counter database.
 * The tests cover identifying a client by document, deriving litres and payment term from the
 * diesel price, recording and reading that price, saving cheques with their consultation marks,
 * registering banks, and searching by plate. Every database call goes through RunInTransaction in
 * read or write mode. A refusal arrives as a UserError whose operator message the tests match by
 * its start. ChequeOf builds complete cheques, so two calls with the same drawer, bearer and
 * number give the same cheque, which the duplicate tests rely on.
 */
#include "CounterFixture.h"

#include "support/TestMain.h"

#include "core/UserError.h"
#include "data/Transactions.h"
#include "operations/BankRegistry.h"
#include "operations/ChequeEntry.h"
#include "operations/DieselPrice.h"

#include <QTest>

#include <limits>

using namespace kestro;
using namespace kestro::test;

namespace {

NewCheque ChequeOf(const Session& session, int drawer, int bearer, int number)
{
    // PrepareNewCheque supplies the defaults for kToday. The fields set below fix bank, branch,
    // account and a value of 100.00, so only drawer, bearer and number vary between calls.
    NewCheque c = PrepareNewCheque(session, kToday);
    c.drawer = drawer;
    c.bearer = bearer;
    c.chequeNumber = number;
    c.bank = 341;
    c.branch = QStringLiteral("1234");
    c.account = QStringLiteral("5678");
    c.value = Money::fromCents(10000);
    // Litres and payment term are read from value and dates, so they are derived last, once
    // everything they depend on is set.
    DeriveLitresAndTerm(c, session.dieselPrice());
    return c;
}

}  // namespace

// The entry's operations on their own, as the batch entry and the benchmark
// call them.
class TestChequeEntryOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A database from before the document was unique may hold one document
    // for several clients: the counter takes the lowest key, unless one of
    // them is blocked, which then comes first whatever its key.
    void identifyFindsTheBlockedThenTheLowestClientWithTheDocument()
    {
        Counter c;
        // Dropping the unique index lets two clients share kCpfA, as an older database could.
        c.db.exec("drop index UNQ_CLIENTE_CPF_CNPJ");
        const int first = c.addClient("PRIMEIRO", kCpfA);
        const int second = c.addClient("SEGUNDO", kCpfA);
        const auto identify = [&](const QString& document) {
            return RunInTransaction(c.db.attachment(), fb::TxMode::Read,
                                    [&](fb::Transaction& tx) { return IdentifyClient(tx, document); });
        };
        // Neither client is blocked yet, so the lower key, first, is chosen. A document nobody
        // holds gives no client.
        Identification id = identify(kCpfA);
        QVERIFY(id.client);
        QCOMPARE(id.client->code, first);
        QCOMPARE(id.client->name, QStringLiteral("PRIMEIRO"));
        QVERIFY(!identify(kCpfB).client);

        // Blocking the higher key makes it win over first despite its key.
        c.db.exec("update CLIENTE set SITUACAO_CLIENTE = 'B' where CD_CLIENTE = :c", {{"c", second}});
        id = identify(kCpfA);
        QVERIFY(id.client);
        QCOMPARE(id.client->code, second);
        QVERIFY(id.client->isBlocked());
    }

    void identifyCountsTheClientsChequesAsDrawer()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA);
        const int b = c.addClient("B", kCpfB);
        c.addCheque(a, a, 1, 341, 1, kToday);
        c.addCheque(a, b, 2, 341, 1, kToday);
        c.addCheque(a, a, 3, 341, 2, kToday);
        c.addCheque(b, a, 4, 341, 1, kToday);  // a is only the bearer: not counted
        c.addCheque(a, a, 5, 341, 4, kToday);
        const Identification id = RunInTransaction(c.db.attachment(), fb::TxMode::Read,
                                                   [&](fb::Transaction& tx) { return IdentifyClient(tx, kCpfA); });
        // Counts cover only cheques a draws. The two in situation 1 give toDeposit 2 and the one
        // in situation 2 gives inClearing 1. The situation-4 cheque counts in neither.
        QCOMPARE(id.counts.toDeposit, 2);
        QCOMPARE(id.counts.inClearing, 1);
        // With these counts the limit of 10 is not reached.
        QCOMPARE(id.counts.limit, 10);
        QVERIFY(!id.counts.reachesLimit());
        // Unlike the counts, the drawer list holds all four cheques a draws, whatever their
        // situation.
        QCOMPARE(id.lists.asDrawer.size(), 4);
        QCOMPARE(id.lists.asDrawer.value(0, "NUM_CHEQUE").toInt(), 5);  // situation 4 first
        QCOMPARE(id.lists.asBearer.size(), 1);  // cheque 4, drawn by b
        QCOMPARE(id.lists.asBearer.value(0, "NOME").toString(), QStringLiteral("B"));
    }

    void blockedClientGetsOnlyWhatBlocks()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA, "B");
        c.addCheque(a, a, 1, 341, 1, kToday.addDays(-5));
        c.addCheque(a, a, 2, 341, 4, kToday.addDays(-9));
        c.addCheque(a, a, 3, 341, 6, kToday.addDays(-2));
        const Identification id = RunInTransaction(c.db.attachment(), fb::TxMode::Read,
                                                   [&](fb::Transaction& tx) { return IdentifyClient(tx, kCpfA); });
        QVERIFY(id.client->isBlocked());
        // Of the three cheques only those in situations 4 and 6 are listed; the situation-1 cheque
        // is left out.
        QCOMPARE(id.lists.asDrawer.size(), 2);
        QCOMPARE(id.lists.asDrawer.value(0, "NUM_CHEQUE").toInt(), 3);  // most recent receipt first
        QCOMPARE(id.lists.asDrawer.value(1, "NUM_CHEQUE").toInt(), 2);
        QCOMPARE(id.counts.toDeposit, 0);  // not counted for a blocked client
    }

    void litresAndPaymentTerm()
    {
        NewCheque c;
        c.value = Money::fromCents(10000);
        c.cashDate = QDate(2026, 12, 11);  // a Friday
        c.due = QDate(2026, 12, 14);  // the Monday after
        // 100.00 / 6.09 = 16.4203..., kept as 16.42, that is 1642 cents. A due date three days
        // after a Friday cash date, across the weekend, still gives AV.
        DeriveLitresAndTerm(c, 6.09);
        QCOMPARE(c.litres, std::optional<Money>(Money::fromCents(1642)));  // 16.420...
        QCOMPARE(c.paymentTerm, QStringLiteral("AV"));
        // One day later the term becomes AP.
        c.due = QDate(2026, 12, 15);
        // A zero price clears litres rather than leaving the value from 6.09.
        DeriveLitresAndTerm(c, 0.0);
        QVERIFY(!c.litres);
        QCOMPARE(c.paymentTerm, QStringLiteral("AP"));
        // A negative price gives no litres either.
        DeriveLitresAndTerm(c, -1.0);
        QVERIFY(!c.litres);
    }

    void litresOnlyFromASensiblePrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<std::optional<Money>>("litres");
        const std::optional<Money> null;
        // Only a plausible per-litre price gives litres. The same price written in cents (609.0),
        // infinity, NaN and both extremes all give none.
        QTest::newRow("today's price") << 6.09 << std::optional<Money>(Money::fromCents(1642));
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << null;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << null;
        QTest::newRow("1e300") << 1e300 << null;
        QTest::newRow("1e-300") << 1e-300 << null;
        QTest::newRow("in cents") << 609.0 << null;
    }
    void litresOnlyFromASensiblePrice()
    {
        QFETCH(double, price);
        QFETCH(std::optional<Money>, litres);
        NewCheque c;
        c.value = Money::fromCents(10000);
        // Starting from a stale value shows that a refused price clears litres instead of keeping
        // them.
        c.litres = Money::fromCents(1);  // whatever an earlier price gave
        DeriveLitresAndTerm(c, price);
        QCOMPARE(c.litres, litres);
    }

    // The price comes from PRECO_DIESEL, which another program fills: a row
    // no station could be selling at counts as no price, and the cheque is
    // stored with LITROS NULL, never 0,00.
    void storedPriceOutsideTheRangeGivesNullLitres_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("read");
        QTest::addColumn<QVariant>("litres");
        // A stored price ReadDieselPrice accepts comes back unchanged. Any other reads as 0.0,
        // which then yields no litres.
        QTest::newRow("today's price") << 6.09 << 6.09 << QVariant::fromValue(Money::fromCents(1642));
        QTest::newRow("1e300") << 1e300 << 0.0 << QVariant();
        QTest::newRow("1e-300") << 1e-300 << 0.0 << QVariant();
        QTest::newRow("zero") << 0.0 << 0.0 << QVariant();
        QTest::newRow("negative") << -6.09 << 0.0 << QVariant();
        QTest::newRow("in cents") << 609.0 << 0.0 << QVariant();
    }
    void storedPriceOutsideTheRangeGivesNullLitres()
    {
        QFETCH(double, stored);
        QFETCH(double, read);
        QFETCH(QVariant, litres);
        Counter c;
        const int a = c.addClient("A", kCpfA);
        // This row is added next to the initial price, and the test expects ReadDieselPrice to
        // return its reading.
        c.scalar("insert into PRECO_DIESEL (CD_DIESEL, PRECO) values (2, :price)", {{"price", stored}});
        const double price = RunInTransaction(c.db.attachment(), fb::TxMode::Read,
                                              [](fb::Transaction& tx) { return ReadDieselPrice(tx); });
        QCOMPARE(price, read);
        NewCheque cheque = ChequeOf(c.session, a, a, 1);
        DeriveLitresAndTerm(cheque, price);
        RunInTransaction(c.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) { SaveCheque(tx, cheque); });
        // An empty QVariant is SQL NULL, so every rejected price must leave LITROS NULL rather
        // than zero.
        QCOMPARE(c.row("select LITROS from CHEQUE")["LITROS"], litres);
    }

    void onlySensiblePricesAreRecorded()
    {
        Counter c;
        const auto record = [&](double price) {
            RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                             [&](fb::Transaction& tx) { RecordDieselPrice(tx, price); });
        };
        // Each of these must throw UserError. Reaching QFAIL means the price was recorded.
        for (double price : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300,
                             1e-300, 0.0, 609.0}) {
            try {
                record(price);
                QFAIL(qPrintable(QStringLiteral("recorded %1").arg(price)));
            } catch (const UserError& e) {
                QVERIFY2(e.message().startsWith(QStringLiteral("Preço do diesel inválido")), qPrintable(e.message()));
            }
        }
        QCOMPARE(c.count("PRECO_DIESEL"), 1);  // the initial price only
        // A price with three decimals is read back exactly as recorded.
        record(6.459);
        QCOMPARE(RunInTransaction(c.db.attachment(), fb::TxMode::Read,
                                  [](fb::Transaction& tx) { return ReadDieselPrice(tx); }),
                 6.459);
    }

    void saveWritesTheChequeAndItsMarksTogether()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA);
        const int consultation = RunInTransaction(c.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
            return LogBlockedConsultation(tx, a, c.cashier, QDateTime(kToday, QTime(9, 0)));
        });
        LimitConsultation limit;
        limit.client = a;
        limit.cashier = c.cashier;
        limit.at = QDateTime(kToday, QTime(9, 1));
        // At 42 characters the name is longer than the log keeps; the check below expects 30.
        limit.managerName = QStringLiteral("UM NOME COM MAIS DE TRINTA CARACTERES AQUI");
        const int limitKey = RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                                              [&](fb::Transaction& tx) { return LogLimitConsultation(tx, limit); });
        QCOMPARE(c.scalar("select NOME_CONSULTA from RELATORIO_CHQ_MAX").toString().size(), 30);

        ReceivedMarks marks;
        // Each consultation mark pairs the consultation key with the user to write into
        // CD_USUARIO_GR; limit consultations are marked by key alone.
        marks.consultations.append({consultation, c.manager});
        marks.limitConsultations.append(limitKey);
        RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                         [&](fb::Transaction& tx) { SaveCheque(tx, ChequeOf(c.session, a, a, 1), marks); });
        // The same cheque again: refused, and the marks of a second pair of
        // consultations are not written either.
        const int second = RunInTransaction(c.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
            return LogBlockedConsultation(tx, a, c.cashier, QDateTime(kToday, QTime(9, 5)));
        });
        ReceivedMarks again;
        again.consultations.append({second, c.manager});
        bool refused = false;
        try {
            RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                             [&](fb::Transaction& tx) { SaveCheque(tx, ChequeOf(c.session, a, a, 1), again); });
        } catch (const UserError& e) {
            refused = e.message().startsWith(QStringLiteral("Cheque Já Cadastrado!"));
        }
        // Only the first cheque stands. Its consultation is marked S with the manager, while the
        // second stays N.
        QVERIFY(refused);
        QCOMPARE(c.count("CHEQUE"), 1);
        QCOMPARE(c.scalar("select RECEBEU from RELATORIO where CD_RELATORIO = :k", {{"k", consultation}}).toString(),
                 QStringLiteral("S"));
        QCOMPARE(c.scalar("select CD_USUARIO_GR from RELATORIO where CD_RELATORIO = :k", {{"k", consultation}}).toInt(),
                 c.manager);
        QCOMPARE(c.scalar("select RECEBEU from RELATORIO where CD_RELATORIO = :k", {{"k", second}}).toString(),
                 QStringLiteral("N"));
        QCOMPARE(c.scalar("select RECEBEU from RELATORIO_CHQ_MAX").toString(), QStringLiteral("S"));
    }

    // CHEQUE_PAGO shares CHEQUE's key: a cheque whose key is archived is
    // refused, with its consultation marks; a cheque that differs in any
    // part of the key is another cheque.
    void aChequeWhoseKeyIsArchivedIsRefused()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA);
        const int b = c.addClient("B", kCpfB);
        // Archived with drawer a, bearer b, number 7 and bank 341, matching the cheque
        // ChequeOf(c.session, a, b, 7) builds below.
        c.addArchivedCheque(a, b, 7, 341);
        const int consultation = RunInTransaction(c.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
            return LogBlockedConsultation(tx, a, c.cashier, QDateTime(kToday, QTime(9, 0)));
        });
        ReceivedMarks marks;
        marks.consultations.append({consultation, c.manager});

        QString message;
        try {
            RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                             [&](fb::Transaction& tx) { SaveCheque(tx, ChequeOf(c.session, a, b, 7), marks); });
        } catch (const UserError& e) {
            message = e.message();
        }
        // The message opens like a live duplicate's, then a carriage return and the archived
        // reason.
        QVERIFY2(message.startsWith(QStringLiteral("Cheque Já Cadastrado!\r")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("está entre os cheques arquivados")));
        QCOMPARE(c.count("CHEQUE"), 0);
        // The refused save marked nothing: the consultation still reads N.
        QCOMPARE(c.scalar("select RECEBEU from RELATORIO").toString(), QStringLiteral("N"));

        NewCheque otherBank = ChequeOf(c.session, a, b, 7);
        otherBank.bank = 237;
        // Each differs from the archived cheque in one part only: bearer, drawer, number or bank.
        // All four are saved.
        for (const NewCheque& other :
             {ChequeOf(c.session, a, a, 7), ChequeOf(c.session, b, b, 7), ChequeOf(c.session, a, b, 8), otherBank})
            RunInTransaction(c.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) { SaveCheque(tx, other); });
        QCOMPARE(c.count("CHEQUE"), 4);
    }

    // Another station has inserted the same cheque and not committed yet:
    // it may still roll back, so the cashier is told to try again, not that
    // the cheque is stored. Trying again then finds what the other did.
    void aChequeAnotherStationIsSavingIsNoDuplicateYet_data()
    {
        QTest::addColumn<bool>("otherCommits");
        QTest::newRow("the other station rolls back") << false;
        QTest::newRow("the other station commits") << true;
    }

    void aChequeAnotherStationIsSavingIsNoDuplicateYet()
    {
        QFETCH(bool, otherCommits);
        Counter c;
        const int a = c.addClient("A", kCpfA);
        auto save = [&] {
            QString message;
            try {
                RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                                 [&](fb::Transaction& tx) { SaveCheque(tx, ChequeOf(c.session, a, a, 1)); });
            } catch (const UserError& e) {
                message = e.message();
            }
            return message;
        };

        // A second attachment stands in for the other station, with a transaction of its own.
        auto other = fb::Attachment::open(c.db.params());
        {
            fb::Transaction saving(*other, fb::TxMode::Write);
            // The insert stays uncommitted while the main attachment tries to save the same
            // cheque.
            SaveCheque(saving, ChequeOf(c.session, a, a, 1));
            QCOMPARE(save(),
                     QStringLiteral("Outro terminal está gravando este mesmo cheque neste momento. "
                                    "Nada foi gravado; aguarde um instante e tente novamente."));
            // Without a commit, the transaction simply ends with the block, which the data rows
            // name rolling back.
            if (otherCommits)
                saving.commit();
        }
        const QString again = save();
        // After a commit the retry is a duplicate. After a rollback it saves with no message.
        // Either way exactly one row exists.
        QCOMPARE(again.startsWith(QStringLiteral("Cheque Já Cadastrado!")), otherCommits);
        QCOMPARE(again.isEmpty(), !otherCommits);
        QCOMPARE(c.count("CHEQUE"), 1);
    }

    void badChequesAreRefusedBeforeTheDatabase_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::newRow("value zero") << "value0"
                                    << "Valor Inválido!";
        QTest::newRow("value too large") << "valueBig"
                                         << "Valor Maior do Que o Permitido!";
        QTest::newRow("remark too long") << "remark"
                                         << "Obs Maior do Que o Permitido!";
        QTest::newRow("remark outside Latin-1") << "remarkLatin"
                                                << "Obs contém o caractere";
        QTest::newRow("no drawer") << "drawer"
                                   << "Emitente ou Portador não identificado!";
        QTest::newRow("no cheque number") << "number"
                                          << "Número do Cheque Inválido!";
    }
    void badChequesAreRefusedBeforeTheDatabase()
    {
        QFETCH(QString, field);
        QFETCH(QString, start);
        Counter c;
        const int a = c.addClient("A", kCpfA);
        NewCheque cheque = ChequeOf(c.session, a, a, 1);
        // Each data row spoils one field of an otherwise valid cheque.
        if (field == "value0")
            cheque.value = Money();
        else if (field == "valueBig")
            cheque.value = Money::fromCents(1'000'000'000);
        else if (field == "remark")
            cheque.remark = QString(61, u'X');
        else if (field == "remarkLatin")
            cheque.remark = QStringLiteral("PAGO €");
        else if (field == "drawer")
            cheque.drawer = 0;
        else if (field == "number")
            cheque.chequeNumber = 0;
        QString message;
        try {
            RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                             [&](fb::Transaction& tx) { SaveCheque(tx, cheque); });
        } catch (const UserError& e) {
            message = e.message();
        }
        // Each bad field is refused with its own message, and nothing reaches CHEQUE.
        QVERIFY2(message.startsWith(start), qPrintable(message));
        QCOMPARE(c.count("CHEQUE"), 0);
    }

    void bankRegistration()
    {
        Counter c;
        // Surrounding spaces are dropped and the name is upper-cased, accented letters included.
        RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                         [&](fb::Transaction& tx) { RegisterBank(tx, 999, QStringLiteral("  banco são joão ")); });
        QCOMPARE(c.scalar("select NOME_BANCO from BANCO where NUM_BANCO = 999").toString(),
                 QStringLiteral("BANCO SÃO JOÃO"));
        QString message;
        try {
            RunInTransaction(c.db.attachment(), fb::TxMode::Write,
                             [&](fb::Transaction& tx) { RegisterBank(tx, 999, QStringLiteral("OUTRO")); });
        } catch (const UserError& e) {
            message = e.message();
        }
        // Registering 999 again is refused, and FindBankName still returns the first name.
        QVERIFY(message.startsWith(QStringLiteral("Banco já cadastrado!")));
        const auto name = RunInTransaction(c.db.attachment(), fb::TxMode::Read,
                                           [&](fb::Transaction& tx) { return FindBankName(tx, 999); });
        QCOMPARE(name, std::optional<QString>(QStringLiteral("BANCO SÃO JOÃO")));
    }

    void plateSearchComparesTheWholePlate()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA);
        c.addCheque(a, a, 1, 341, 1, kToday, "ABC-1234");
        c.addCheque(a, a, 2, 341, 5, kToday, "ABC-1234");
        c.addCheque(a, a, 3, 341, 1, kToday, "ABC-123");
        const Rows rows = RunInTransaction(c.db.attachment(), fb::TxMode::Read, [&](fb::Transaction& tx) {
            return SearchByPlate(tx, QStringLiteral("ABC-1234"));
        });
        // Only the two exact ABC-1234 rows match, and ABC-123 is left out. The situation-5 cheque
        // comes first and is flagged BLOQUEAR.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.value(0, "NUM_CHEQUE").toInt(), 2);
        QCOMPARE(rows.value(0, "RESULTA").toString(), QStringLiteral("BLOQUEAR"));
        // A plate of only spaces and a dash finds nothing.
        const Rows blank = RunInTransaction(c.db.attachment(), fb::TxMode::Read, [&](fb::Transaction& tx) {
            return SearchByPlate(tx, QStringLiteral("   -    "));
        });
        QCOMPARE(blank.size(), 0);
    }
};

KESTRO_TEST(TestChequeEntryOperations)
#include "TestChequeEntryOperations.moc"
