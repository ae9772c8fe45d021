/*
 * Checks that the cheque, client and user operations write an audit trail inside the caller's
 * transaction. Each action gets an AUDITORIA row with the bound user, the station and the cheque's
 * key. AUDITORIA_VALOR rows hold each changed column's text before and after. Values joins the two
 * tables for one action code and turns each value row into a line for the tests to match. Listed
 * reads the fixture drawer's cheques the way the list windows do, so each operation gets the state
 * a screen would have shown.
 */
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "operations/Audit.h"
#include "operations/ChequeCorrection.h"
#include "operations/ChequeExpenses.h"
#include "operations/ChequeLocation.h"
#include "operations/ChequeSituation.h"
#include "operations/ClientBlocking.h"
#include "operations/DepositDesk.h"
#include "operations/IssuedCheques.h"
#include "operations/UserRegistry.h"
#include "operations/Users.h"

#include <QSysInfo>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace kestro;
using namespace kestro::test;

namespace {

// "TABELA CAMPO: antes -> depois" for each value of the trail's action `code`.
QStringList Values(Custody& c, const QString& action)
{
    // Rows come in audit order and, within one action, by ORDEM, so a test sees the values in the
    // order the operation wrote them.
    return c.read([&](fb::Transaction& tx) {
        QStringList out;
        fb::Query q(tx,
                    "select V.TABELA, V.CAMPO, V.ANTES, V.DEPOIS from AUDITORIA_VALOR V join AUDITORIA A on "
                    "A.CD_AUDITORIA = V.CD_AUDITORIA where A.ACAO = :a order by V.CD_AUDITORIA, V.ORDEM");
        q.bind("a", action).execute();
        while (q.next())
            out << QStringLiteral("%1 %2: %3 -> %4")
                       .arg(q.text("TABELA"), q.text("CAMPO"), q.text("ANTES"), q.text("DEPOIS"));
        return out;
    });
}

// The list is read again on every call, so the state it returns includes any update the fixture
// made just before.
ChequeState Listed(Custody& c, int row = 0)
{
    const Rows rows = c.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, c.ana); });
    return ChequeStateAt(rows, row);
}

}  // namespace

// The operations write the audit trail in their own transaction: who did
// what, from which station, and every value before and after.
class TestAuditTrail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aCorrectionKeepsEachChangedColumnBeforeAndAfter()
    {
        Custody c;
        // Binding the manager on the attachment is what lets the AUDITORIA row's CD_USUARIO be
        // compared with it below.
        BindAuditUser(c.db.attachment(), c.manager);
        c.addCheque({.drawer = c.ana, .number = 5, .remark = "PAGO NO CAIXA", .litres = Money::fromCents(1500)});
        const Rows rows = c.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, c.ana); });
        // The correction starts from the listed row and changes only the value and the remark. A
        // cheque added with no value reads 100,00, so 15050 cents is expected to show as "150,50".
        ChequeCorrectionInput correction = ChequeCorrectionAt(rows, 0);
        correction.typed.value = Money::fromCents(15050);
        correction.typed.remark = QStringLiteral("DEVOLVER AO CLIENTE");
        c.write([&](fb::Transaction& tx) { CorrectCheque(tx, correction); });

        const QStringList values = Values(c, "CORRECAO");
        QVERIFY2(values.contains("CHEQUE VALOR: 100,00 -> 150,50"), qPrintable(values.join('\n')));
        QVERIFY2(values.contains("CHEQUE OBS: PAGO NO CAIXA -> DEVOLVER AO CLIENTE"), qPrintable(values.join('\n')));
        for (const QString& v : values)  // nothing that stayed as it was
            QVERIFY2(!v.contains("NUM_CONTA") && !v.contains("D_RECEBIMENTO"), qPrintable(v));
        const QVariantMap action = c.row("select * from AUDITORIA");
        QCOMPARE(action.value("CD_USUARIO").toInt(), c.manager);
        // The station is stored as the host name cut to its first 60 characters, so the expected
        // value is cut the same way.
        QCOMPARE(action.value("ESTACAO").toString(), QSysInfo::machineHostName().left(60));
        QCOMPARE(action.value("NUM_CHEQUE").toInt(), 5);
        QCOMPARE(action.value("CD_CLIENTE_EMITENTE").toInt(), c.ana);
    }

    // The trail commits with the change or not at all.
    void anAuditRowRollsBackWithAChangeThatFails()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .litres = Money::fromCents(1500)});
        const Rows rows = c.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, c.ana); });
        ChequeCorrectionInput correction = ChequeCorrectionAt(rows, 0);
        correction.typed.value = Money::fromCents(15050);
        bool failed = false;
        try {
            c.write([&](fb::Transaction& tx) {
                CorrectCheque(tx, correction);
                // Inside the same transaction the audit row is already visible. This shows the
                // trail is written in the operation's own transaction and is not committed apart.
                QCOMPARE(fb::Query(tx, "select count(*) from AUDITORIA").scalar().toInt(), 1);
                // The rest of the operation fails: the bank is there already.
                fb::Query(tx, "insert into BANCO (NUM_BANCO, NOME_BANCO) values (1, 'OUTRO')").execute();
            });
        } catch (const fb::Error&) {
            failed = true;
        }
        // The write threw, so the fixture's transaction was rolled back: both audit tables are
        // empty and the cheque still holds 10000 cents.
        QVERIFY(failed);
        QCOMPARE(c.count("AUDITORIA"), 0);
        QCOMPARE(c.count("AUDITORIA_VALOR"), 0);
        QCOMPARE(c.cheque(key).value("VALOR").value<Money>(), Money::fromCents(10000));

        // A refused operation writes nothing either.
        c.scalar("update CHEQUE set CD_SITUACAO = 13");
        // With every cheque set to situation 13, DeleteCheque throws UserError, and that refusal
        // leaves AUDITORIA empty too.
        QVERIFY_THROWS_EXCEPTION(UserError, c.write([&](fb::Transaction& tx) { DeleteCheque(tx, Listed(c)); }));
        QCOMPARE(c.count("AUDITORIA"), 0);
    }

    // A situation change names its user in the history row it writes, as in
    // the trail; rows from before stay without one.
    void aSituationChangeNamesItsUser()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .situation = 1});
        c.addDependents(key);  // history from before the trail
        // The user is bound only after the older history rows exist, so those rows were written
        // without it.
        BindAuditUser(c.db.attachment(), c.user);
        SituationChangeRequest request;
        request.shown = Listed(c);
        request.newSituation = 2;
        request.eventDate = kToday;
        request.depositDate = kToday;
        request.location = 1;
        c.write([&](fb::Transaction& tx) { ChangeSituation(tx, request); });

        // The newest history row is the one ChangeSituation wrote, and it carries the bound user.
        QCOMPARE(c.scalar("select CD_USUARIO from HISTORICO_CHEQUE where CD_HISTORICO_CHEQUE = "
                          "(select max(CD_HISTORICO_CHEQUE) from HISTORICO_CHEQUE)")
                     .toInt(),
                 c.user);
        // The older row written by addDependents reads back as an invalid QVariant, so it has no
        // user.
        QVERIFY(
            !c.scalar("select CD_USUARIO from HISTORICO_CHEQUE where DT_ACONTECIMENTO = DATE '2026-11-01'").isValid());
        QVERIFY(Values(c, "SITUACAO").contains("CHEQUE CD_SITUACAO: 1 -> 2"));
        QCOMPARE(c.scalar("select CD_USUARIO from AUDITORIA").toInt(), c.user);
    }

    // Each operation that changes the money's records leaves its action.
    void eachOperationLeavesItsAction_data()
    {
        // Each data row pairs an action code with the start of one expected value line and the
        // operation to run. The operation is held as a std::function so the test body can call it
        // with the fixture and the write transaction.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::function<void(Custody&, fb::Transaction&)>>("operation");
        using Op = std::function<void(Custody&, fb::Transaction&)>;
        // An inserted row has an empty before text, hence the two spaces between the colon and the
        // arrow.
        QTest::newRow("expense") << "DESPESA_INCLUSAO"
                                 << "DESPESA VALOR:  -> 12,00" << Op([](Custody& c, fb::Transaction& tx) {
                                        AddExpense(tx, Listed(c), CustodyDesk::Properties,
                                                   {Money::fromCents(1200), kToday, QStringLiteral("TARIFA")}, false);
                                    });
        QTest::newRow("location")
            << "LOCAL"
            << "CHEQUE CD_LOCAL: 1 -> " << Op([](Custody& c, fb::Transaction& tx) {
                   const int safe = c.scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (1, 'COFRE') "
                                             "returning CD_LOCAL")
                                        .toInt();
                   MoveCheque(tx, {Listed(c), safe, kToday, std::nullopt});
               });
        QTest::newRow("deposit write-off")
            << "DEPOSITO_BAIXA"
            << "CHEQUE CD_SITUACAO: 1 -> 2"
            << Op([](Custody& c, fb::Transaction& tx) { WriteOffDeposited(tx, {Listed(c)}, kToday); });
        QTest::newRow("client blocked") << "CLIENTE_BLOQUEIO"
                                        << "CLIENTE SITUACAO_CLIENTE: L -> B"
                                        << Op([](Custody& c, fb::Transaction& tx) { BlockClients(tx, {c.ana}); });
        QTest::newRow("user created") << "USUARIO_INCLUSAO"
                                      << "USUARIO LOGIN:  -> NOVA" << Op([](Custody&, fb::Transaction& tx) {
                                             AddUser(tx, "NOVA", "NOVA", AccessLevel::Cashier, "SEGREDO1");
                                         });
        QTest::newRow("user's password")
            << "USUARIO_ALTERACAO"
            << "USUARIO SENHA:  -> alterada" << Op([](Custody& c, fb::Transaction& tx) {
                   AlterUser(tx, {c.cashier, "CARLA", "CX1", AccessLevel::Cashier, "SEGREDO2"});
               });
    }

    void eachOperationLeavesItsAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(std::function<void(Custody&, fb::Transaction&)>, operation);
        Custody c;
        // Every row starts from one cheque in situation 1 so the cheque operations have something
        // to act on; the client and user rows leave it alone.
        c.addCheque({.drawer = c.ana, .number = 5, .situation = 1});
        c.write([&](fb::Transaction& tx) { operation(c, tx); });
        const QStringList values = Values(c, action);
        // Matching with startsWith lets a data row give only the leading part of the expected
        // line.
        QVERIFY2(std::any_of(values.begin(), values.end(), [&](const QString& v) { return v.startsWith(value); }),
                 qPrintable(values.join('\n')));
        // Never a password nor its hash.
        for (const QString& v : values)
            QVERIFY2(!v.contains("SEGREDO") && !v.contains("argon"), qPrintable(v));
    }
};

KESTRO_TEST(TestAuditTrail)
#include "TestAuditTrail.moc"
