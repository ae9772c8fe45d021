#include "CustodyFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

namespace kestro::test {

Custody::Custody()
{
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    ana = addClient(QStringLiteral("ANA SOUZA"), QStringLiteral("52998224725"));
    bruno = addClient(QStringLiteral("BRUNO LIMA"), QStringLiteral("11144477735"));
}

void Custody::activate(QWidget* window)
{
    QApplication::processEvents();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        main.area->setActiveSubWindow(frame);
    main.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&main.window))
        qWarning("the main window did not become active");
    QApplication::processEvents();
}

ChequeKey Custody::addCheque(int number, int situation, const QDate& due, Money value)
{
    return addCheque({.drawer = ana,
                      .number = number,
                      .situation = situation,
                      .value = value,
                      .received = kToday.addDays(-2),
                      .due = due});
}

int Custody::historyRows(const ChequeKey& key)
{
    return scalar("select count(*) from HISTORICO_CHEQUE" + kWhereChequeKey, ChequeKeyParams(key)).toInt();
}

void Custody::addDependents(const ChequeKey& key)
{
    const auto params = ChequeKeyParams(key);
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
