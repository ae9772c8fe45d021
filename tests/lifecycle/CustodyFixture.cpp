#include "CustodyFixture.h"

#include "CustodyDriver.h"

#include "core/Clock.h"
#include "data/Transactions.h"
#include "lifecycle/TFrmChqneg.h"
#include "operations/IssuedCheques.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace kestro::test {

Custody::Custody()
{
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    session.logIn(manager, QStringLiteral("GERALDO"), AccessLevel::Manager);
    session.setDieselPrice(6.0);
    ana = addClient(QStringLiteral("ANA SOUZA"), kCpfAna);
    bia = addClient(QStringLiteral("BIA LIMA"), kCpfBia);
}

Custody::~Custody() { delete properties.data(); }

TFrmChqneg& Custody::openProperties()
{
    properties = new TFrmChqneg(session);
    properties->resize(1000, 600);
    if (!ShowActive(properties))
        qWarning("the properties window did not become active");
    return *properties;
}

void Custody::search(const QString& typed, const QString& from)
{
    auto* client = Find<ClientLookupEdit>(properties, "Edit_busca_cliente");
    client->clearClient();
    if (!typed.isEmpty())
        TypeText(client, typed);
    client->choicesView()->hide();
    auto* date = Find<DateEdit>(properties, "dt_recbto_inicial");
    date->clear();
    if (!from.isEmpty())
        TypeText(date, from);
    Click(Find<QPushButton>(properties, "bt_buscar"));
}

void Custody::command(int row, const QString& item, std::function<void(QWidget* window)> inWindow)
{
    OnNextModal(std::move(inWindow));
    QMenu* menu = RightClickRow(Find<Grid>(properties, "grid_cheques"), row);
    if (menu)
        ClickMenuItem(menu, item);
}

ChequeKey Custody::addCheque(ChequeSpec cheque)
{
    if (cheque.drawer == 0)
        cheque.drawer = ana;
    if (cheque.number == 1)
        cheque.number = nextNumber++;
    return Station::addCheque(cheque);
}

namespace {

QVariant AmountOrNull(std::optional<Money> m) { return m ? QVariant::fromValue(*m) : QVariant(); }

}  // namespace

void Custody::setAmounts(const ChequeKey& key, std::optional<Money> expenses, std::optional<Money> currentValue,
                         std::optional<Money> owed)
{
    auto params = ChequeKeyParams(key);
    params << QPair<QString, QVariant>{"x", AmountOrNull(expenses)}
           << QPair<QString, QVariant>{"c", AmountOrNull(currentValue)}
           << QPair<QString, QVariant>{"o", AmountOrNull(owed)};
    scalar("update CHEQUE set TOTAL_DESPESA = :x, VALOR_ATUAL = :c, FALTA = :o" + kWhereChequeKey, params);
}

void Custody::setLitres(const ChequeKey& key, Money litres)
{
    auto params = ChequeKeyParams(key);
    params << QPair<QString, QVariant>{"l", QVariant::fromValue(litres)};
    scalar("update CHEQUE set LITROS = :l" + kWhereChequeKey, params);
}

int Custody::addLocation(const QString& name)
{
    return scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (1, :n) returning CD_LOCAL", {{"n", name}}).toInt();
}

ChequeState Custody::shown(const ChequeKey& key)
{
    return read([&](fb::Transaction& tx) { return ChequeStateAt(ReadIssuedCheque(tx, key), 0); });
}

QList<QVariantMap> Custody::rowsOf(const QString& table, const ChequeKey& key)
{
    const QString order = table == QLatin1String("HISTORICO_CHEQUE") ? QStringLiteral("CD_HISTORICO_CHEQUE")
        : table == QLatin1String("HISTORICO_LOCAL")                  ? QStringLiteral("CD_HISTORICO_LOCAL")
        : table == QLatin1String("QUITACAO")                         ? QStringLiteral("CD_QUITACAO")
                                                                     : QStringLiteral("CD_DESPESA");
    return read([&](fb::Transaction& tx) {
        fb::Query q(tx, "select * from " + table + kWhereChequeKey + " order by " + order);
        for (const auto& [name, value] : ChequeKeyParams(key))
            q.bind(name, value);
        q.execute();
        QList<QVariantMap> rows;
        while (q.next()) {
            QVariantMap values;
            for (int c = 0; c < q.columnCount(); ++c)
                values.insert(q.columnName(c), q.value(c));
            rows << values;
        }
        return rows;
    });
}

QVariantMap Custody::client(int code)
{
    return row("select SITUACAO_CLIENTE, PENDENCIA from CLIENTE where CD_CLIENTE = :c", {{"c", code}});
}

void Custody::makeChequeUpdatesFail()
{
    db.exec("create exception E_TESTE_CHEQUE 'Falha de teste ao gravar o cheque'");
    db.exec("create trigger TG_TESTE_CHEQUE for CHEQUE before update as begin exception E_TESTE_CHEQUE; end");
}

}  // namespace kestro::test
