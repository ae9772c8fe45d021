/*
 * Checks the figures that ReadCustodyPanel computes for kToday, 10/12/2026, against a fixed
 * station. PanelStation adds clients and cheques in several situations, gives cheque 5 an amount
 * still owed, archives one cheque, and writes situation history rows. figures() reads everything
 * in one Tdtm read. Each test formats a part of the result (situations, due days, monthly returns,
 * debtors) as strings and compares the list as a whole.
 */
#include "ConsultFixture.h"

#include "support/TestMain.h"

#include "data/Tdtm.h"
#include "operations/CustodyPanel.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// A small station on 10/12/2026: cheques in several situations, some due in
// the coming week, returns and deposits of the last months in the history,
// one cheque archived.
struct PanelStation : Consulting {
    // These hold the client ids, filled in by the constructor and used by tests that add more
    // cheques or check which client comes first.
    int x = 0, y = 0, z = 0;
    // These keys are returned by addCheque and reused to write the history rows of those cheques.
    ChequeKey returnedOnce, returnedTwice, cleared;

    PanelStation()
    {
        x = addClient(QStringLiteral("XAVIER"), kCpfX);
        y = addClient(QStringLiteral("YARA"), kCpfY);
        z = addClient(QStringLiteral("ZULEICA"), kCpfZ);
        const auto cents = [](qint64 c) { return Money::fromCents(c); };
        // Cheques 1 to 3 take the default situation, which the panel counts under 1 "A Depositar":
        // 10000 + 5000 + 7000 = 22000 cents.
        addCheque({.drawer = x, .number = 1, .value = cents(10000), .due = QDate(2026, 12, 10)});
        addCheque({.drawer = x, .number = 2, .value = cents(5000), .due = QDate(2026, 12, 12)});
        // A week from today is the eighth day: not in the coming week.
        addCheque({.drawer = y, .number = 3, .value = cents(7000), .due = QDate(2026, 12, 17)});
        returnedOnce = addCheque({.drawer = y, .number = 4, .situation = 4, .value = cents(30000), .alinea = "11"});
        addCheque({.drawer = z, .number = 5, .situation = 9, .value = cents(50000)});
        // FALTA is in reais. The 200 counts as 20000 cents of debt, so ZULEICA owes 20000 + 4000 +
        // 6500 = 30500 cents over cheques 5, 6 and 8.
        db.exec("update CHEQUE set FALTA = 200 where NUM_CHEQUE = 5");
        addCheque({.drawer = z, .number = 6, .situation = 13, .value = cents(4000)});
        cleared = addCheque({.drawer = x, .number = 7, .situation = 3, .value = cents(8000)});
        returnedTwice = addCheque({.drawer = z, .number = 8, .situation = 5, .value = cents(6500), .alinea = "12"});
        addArchivedCheque({.drawer = x, .number = 9, .situation = 3, .value = cents(9900)});
        // This key of the archived cheque is written out by hand, since the result of
        // addArchivedCheque is not kept.
        const ChequeKey archived{x, x, 1, 9};

        // Each row: the situation left, the day the next one began.
        history(returnedOnce, 1, QDate(2026, 11, 3));
        // A row that leaves situation 1 counts as a deposit in its month, and one that leaves 2 or
        // 4 counts as a return. November therefore has two deposits (cheque 4 and cheque 7) and
        // one return (cheque 4).
        history(returnedOnce, 2, QDate(2026, 11, 10));
        history(cleared, 1, QDate(2026, 11, 5));
        history(cleared, 2, QDate(2026, 11, 8));
        history(archived, 1, QDate(2026, 10, 2));
        history(archived, 2, QDate(2026, 10, 5));
        // December: one deposit, and two returns of the same 6500-cent cheque, giving 13000 cents
        // and a rate of 2 / 1 × 100 = 200.
        history(returnedTwice, 1, QDate(2026, 12, 1));
        history(returnedTwice, 2, QDate(2026, 12, 3));
        history(returnedTwice, 4, QDate(2026, 12, 7));
        // Long before the months shown.
        history(cleared, 1, QDate(2025, 11, 28));
    }

    void history(const ChequeKey& key, int left, const QDate& day)
    {
        // Every row gets CD_HISTORICO_CHEQUE 1, and the cheque's key columns come from the
        // ChequeKey.
        db.exec(QStringLiteral("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, "
                               "CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO) "
                               "values (1, :e, :p, :n, :b, :s, :d)"),
                {{"e", key.drawer}, {"p", key.bearer}, {"n", key.number}, {"b", key.bank}, {"s", left}, {"d", day}});
    }

    CustodyPanelFigures figures()
    {
        // All figures are read in one transaction, as of kToday.
        return Tdtm::instance().Read([](fb::Transaction& tx) { return ReadCustodyPanel(tx, kToday); });
    }
};

// Formats a money value as its whole number of cents, so expectations avoid currency formatting.
QString Cents(Money m) { return QString::number(m.cents()); }

}  // namespace

class TestCustodyPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCustodyBySituation()
    {
        PanelStation s;
        QStringList got;
        for (const SituationFigure& f : s.figures().bySituation)
            got << QStringLiteral("%1 %2 %3 %4").arg(f.situation).arg(f.name).arg(f.count).arg(Cents(f.value));
        // Cheque 9 is archived, so "Compensado" counts only cheque 7's 8000 cents.
        QCOMPARE(got, (QStringList{"1 A Depositar 3 22000", "3 Compensado 1 8000", "4 Devolvido1 1 30000",
                                   "5 Devolvido2 1 6500", "9 Em Quitação 1 50000", "13 Sem Solução 1 4000"}));
    }

    void whatFallsDueInEachOfTheNextSevenDays()
    {
        PanelStation s;
        QStringList got;
        for (const DueDayFigure& f : s.figures().dueDays)
            got << QStringLiteral("%1 %2 %3").arg(f.day.toString("dd/MM")).arg(f.count).arg(Cents(f.value));
        // There are seven consecutive days from today inclusive, and days with nothing due still
        // appear with 0. The 17/12 cheque falls just outside.
        QCOMPARE(got, (QStringList{"10/12 1 10000", "11/12 0 0", "12/12 1 5000", "13/12 0 0", "14/12 0 0",
                                   "15/12 0 0", "16/12 0 0"}));
    }

    // Returns and deposits by the day the cheque entered the situation,
    // whether it is still there, moved on or was archived.
    void returnsAgainstTheMonthsDeposits()
    {
        PanelStation s;
        const QList<ReturnMonthFigure> months = s.figures().returnMonths;
        // The months run January to December of kToday's year. The 2025 history row falls before
        // them.
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.first().month, QDate(2026, 1, 1));
        QCOMPARE(months.last().month, QDate(2026, 12, 1));
        QStringList got;
        // The slice covers October to December. October's archived cheque gives one deposit and no
        // return, so its rate is 0 rather than absent.
        for (const ReturnMonthFigure& f : months.mid(9)) {
            const std::optional<double> rate = f.ratePercent();
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(f.month.toString("MM"))
                       .arg(f.returned)
                       .arg(Cents(f.returnedValue))
                       .arg(f.deposited)
                       .arg(rate ? QString::number(*rate) : QStringLiteral("-"));
        }
        QCOMPARE(got, (QStringList{"10 0 0 1 0", "11 1 30000 2 50", "12 2 13000 1 200"}));
        for (const ReturnMonthFigure& f : months.mid(0, 9)) {
            QCOMPARE(f.returned, 0);
            // A month with no deposits has no rate, even when its returned count is zero.
            QVERIFY(!f.ratePercent());
        }
    }

    // The rest of a cheque being settled, the whole of the others.
    void theClientsWhoOweMost()
    {
        PanelStation s;
        // This adds eleven debtors, DEVEDOR 00 to 10, each owing 1000 + i cents. The debtors are
        // ordered by amount owed, largest first, and cut to kDebtors. The expectations end the
        // list at DEVEDOR 03, so DEVEDOR 00 to 02 are left out.
        for (int i = 0; i < 11; ++i) {
            const int client = s.addClient(QStringLiteral("DEVEDOR %1").arg(i, 2, 10, QChar('0')),
                                           QStringLiteral("1000000%1").arg(i, 4, 10, QChar('0')));
            s.addCheque({.drawer = client, .number = 100 + i, .situation = 6, .value = Money::fromCents(1000 + i)});
        }
        const QList<DebtorFigure> debtors = s.figures().debtors;
        QCOMPARE(debtors.size(), kDebtors);
        QStringList got;
        for (const DebtorFigure& f : debtors.mid(0, 3))
            got << QStringLiteral("%1 %2 %3 %4").arg(f.name, f.document).arg(f.count).arg(Cents(f.owed));
        QCOMPARE(got, (QStringList{"ZULEICA 12345678909 3 30500", "YARA 11144477735 1 30000",
                                   "DEVEDOR 10 10000000010 1 1010"}));
        QCOMPARE(debtors.last().name, QStringLiteral("DEVEDOR 03"));
        QCOMPARE(debtors.first().client, s.z);
    }
};

KESTRO_TEST(TestCustodyPanel)

#include "TestCustodyPanel.moc"
