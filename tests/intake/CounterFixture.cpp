#include "CounterFixture.h"

#include "core/Clock.h"
#include "data/Transactions.h"
#include "intake/TFrmChqInc.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace kestro::test {

Counter::Counter()
{
    SetClockForTesting(QDateTime(kToday, QTime(9, 30)));
    manager = db.addUser("GERALDO", "GER", "GR", "G1");
    user = db.addUser("ULISSES", "USU", "US", "U1");
    cashier = db.addUser("CARLA", "CX1", "CX", "C1");
    otherCashier = db.addUser("CAIO", "CX2", "CX", "C2");
    db.startDataModule();
    session.logIn(cashier, QStringLiteral("CARLA"), AccessLevel::Cashier);
    session.setCashDate(kCashDate);
    session.setDieselPrice(6.09);
}

Counter::~Counter()
{
    delete window.data();
    ResetClock();
}

TFrmChqInc& Counter::open()
{
    window = new TFrmChqInc(session);
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the entry window did not become active");
    return *window;
}

void Counter::activate()
{
    if (!window)
        return;
    QApplication::processEvents();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the entry window did not become active");
}

int Counter::addClient(const QString& name, const QString& document, const QString& situation,
                       const QDate& registered, const QString& kind)
{
    return scalar("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, D_CADASTRAMENTO, TIPO_CLIENTE, "
                  "SITUACAO_CLIENTE, PENDENCIA) values (1, :name, :doc, :reg, :kind, :sit, 'N') "
                  "returning CD_CLIENTE",
                  {{"name", name}, {"doc", document}, {"reg", registered}, {"kind", kind}, {"sit", situation}})
        .toInt();
}

void Counter::addCheque(int drawer, int bearer, int number, int bank, int situation, const QDate& received,
                        const QString& plate, Money value)
{
    scalar("insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, "
           "CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_SITUACAO, "
           "TROCADO, PLACA, TIPO) values (:d, :b, :n, :bank, :s, 1, :u, '12345', '0001', :v, :r, :r, :r, 'N', "
           ":plate, 'AV')",
           {{"d", drawer},
            {"b", bearer},
            {"n", number},
            {"bank", bank},
            {"s", situation},
            {"u", cashier},
            {"v", QVariant::fromValue(value)},
            {"r", received},
            {"plate", plate.isEmpty() ? QVariant() : QVariant(plate)}});
}

void Counter::addArchivedCheque(int drawer, int bearer, int number, int bank)
{
    scalar("insert into CHEQUE_PAGO (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, "
           "CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO) "
           "values (:d, :b, :n, :bank, 3, 1, :u, '1', '1', 50, :r, :r)",
           {{"d", drawer}, {"b", bearer}, {"n", number}, {"bank", bank}, {"u", cashier}, {"r", kToday.addDays(-200)}});
}

void Counter::setLimit(int maxToDeposit)
{
    scalar("update DIAS set DIAS_MAXADEP = :m where CD_DIAS = 1", {{"m", maxToDeposit}});
}

QVariant Counter::scalar(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    return db.exec(sql, params);
}

QVariantMap Counter::row(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    return RunInTransaction(db.attachment(), fb::TxMode::Read, [&](fb::Transaction& tx) {
        fb::Query q(tx, sql);
        for (const auto& [name, value] : params)
            q.bind(name, value);
        q.execute();
        QVariantMap out;
        if (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                out.insert(q.columnName(c), q.value(c));
        }
        return out;
    });
}

int Counter::count(const QString& table) { return scalar("select count(*) from " + table).toInt(); }

void TypeAndEnter(QWidget* root, const QString& name, const QString& text)
{
    QWidget* w = Find<QWidget>(root, name);
    if (!w)
        return;
    TypeText(w, text);
    PressEnter(w);
}

}  // namespace kestro::test
