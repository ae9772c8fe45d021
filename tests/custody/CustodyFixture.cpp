#include "CustodyFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

namespace kestro::test {

namespace {

QList<QPair<QString, QVariant>> KeyParams(const ChequeKey& key)
{
    // Binds the key parts to the placeholders :e, :p, :n and :b, which kKey and the inserts below
    // use.
    return {{"e", key.drawer}, {"p", key.bearer}, {"n", key.number}, {"b", key.bank}};
}

const QString kKey = QStringLiteral(
    " where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p and NUM_CHEQUE = :n and NUM_BANCO = :b");

}  // namespace

Custody::Custody()
{
    // The clock is fixed at 09:30 on kToday before the staff, the data module and the clients are
    // set up.
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    ana = addClient(QStringLiteral("ANA SOUZA"), QStringLiteral("52998224725"));
    bruno = addClient(QStringLiteral("BRUNO LIMA"), QStringLiteral("11144477735"));
}

void Custody::activate(QWidget* window)
{
    // Pending events are processed first so that the window's MDI frame is its parent, and again
    // after activation so that focus events arrive before the test goes on.
    QApplication::processEvents();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        main.area->setActiveSubWindow(frame);
    main.window.activateWindow();
    // A window that never becomes active only logs a warning; the test is not failed here.
    if (!QTest::qWaitForWindowActive(&main.window))
        qWarning("the main window did not become active");
    QApplication::processEvents();
}

ChequeKey Custody::addCheque(int number, int situation, const QDate& due, Money value)
{
    return add({.drawer = ana,
                .number = number,
                .situation = situation,
                .value = value,
                .received = kToday.addDays(-2),
                .due = due});
}

ChequeKey Custody::add(const ChequeSpec& spec)
{
    Station::addCheque(spec);
    // A bearer of 0 in the spec means the drawer holds the cheque, so the returned key names the
    // drawer twice. The key's order is drawer, bearer, bank, number.
    return {spec.drawer, spec.bearer != 0 ? spec.bearer : spec.drawer, spec.bank, spec.number};
}

QVariantMap Custody::cheque(const ChequeKey& key) { return row("select * from CHEQUE" + kKey, KeyParams(key)); }

int Custody::historyRows(const ChequeKey& key)
{
    return scalar("select count(*) from HISTORICO_CHEQUE" + kKey, KeyParams(key)).toInt();
}

int Custody::dependentRows(const ChequeKey& key)
{
    int rows = 0;
    // Sums the rows that name the key across the four tables belonging to a cheque, so zero means
    // none are left.
    for (const char* table : {"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "DESPESA", "QUITACAO"})
        rows += scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)) + kKey, KeyParams(key))
                    .toInt();
    return rows;
}

void Custody::addDependents(const ChequeKey& key)
{
    const auto params = KeyParams(key);
    // scalar also runs these inserts. Each table gets one row with code 1 and fixed values, so one
    // call raises dependentRows by four.
    scalar("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, "
           "NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO) values (1, :e, :p, :n, :b, 2, DATE '2026-11-01')",
           params);
    scalar("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, "
           "NUM_BANCO, CD_LOCAL, D_LOCALIDADE) values (1, :e, :p, :n, :b, 1, DATE '2026-11-02')",
           params);
    scalar("insert into DESPESA (CD_DESPESA, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
           "DESCRICAO, VALOR, D_DESPESA) values (1, :e, :p, :n, :b, 'TARIFA', 5, DATE '2026-11-03')",
           params);
    scalar("insert into QUITACAO (CD_QUITACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
           "DT_PAGAMENTO, VALOR) values (1, :e, :p, :n, :b, DATE '2026-11-04', 20)",
           params);
}

}  // namespace kestro::test
