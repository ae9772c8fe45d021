#include "CustodyFixture.h"

#include "core/Clock.h"
#include "data/Transactions.h"
#include "operations/IssuedCheques.h"

namespace kestro::test {

Custody::Custody()
{
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    session.logIn(manager, QStringLiteral("GERALDO"), AccessLevel::Manager);
    session.setDieselPrice(6.0);
    ana = addClient(QStringLiteral("ANA SOUZA"), kCpfAna);
    bia = addClient(QStringLiteral("BIA LIMA"), kCpfBia);
}

ChequeKey Custody::addCheque(ChequeSpec spec)
{
    if (spec.drawer == 0)
        spec.drawer = ana;
    if (spec.bearer == 0)
        spec.bearer = spec.drawer;
    if (spec.number == 1)
        spec.number = nextNumber++;
    Station::addCheque(spec);
    return {spec.drawer, spec.bearer, spec.bank, spec.number};
}

namespace {

QList<QPair<QString, QVariant>> KeyParams(const ChequeKey& key)
{
    return {{"e", key.drawer}, {"p", key.bearer}, {"b", key.bank}, {"n", key.number}};
}

const QString kWhereKey = QStringLiteral(
    " where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p and NUM_BANCO = :b and NUM_CHEQUE = :n");

QVariant AmountOrNull(std::optional<Money> m) { return m ? QVariant::fromValue(*m) : QVariant(); }

}  // namespace

void Custody::setAmounts(const ChequeKey& key, std::optional<Money> expenses, std::optional<Money> currentValue,
                         std::optional<Money> owed)
{
    auto params = KeyParams(key);
    params << QPair<QString, QVariant>{"x", AmountOrNull(expenses)} << QPair<QString, QVariant>{"c", AmountOrNull(currentValue)}
           << QPair<QString, QVariant>{"o", AmountOrNull(owed)};
    scalar("update CHEQUE set TOTAL_DESPESA = :x, VALOR_ATUAL = :c, FALTA = :o" + kWhereKey, params);
}

void Custody::setLitres(const ChequeKey& key, Money litres)
{
    auto params = KeyParams(key);
    params << QPair<QString, QVariant>{"l", QVariant::fromValue(litres)};
    scalar("update CHEQUE set LITROS = :l" + kWhereKey, params);
}

int Custody::addLocation(const QString& name)
{
    return scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (1, :n) returning CD_LOCAL", {{"n", name}}).toInt();
}

ChequeState Custody::shown(const ChequeKey& key)
{
    return read([&](fb::Transaction& tx) { return ChequeStateAt(ReadIssuedCheque(tx, key), 0); });
}

QVariantMap Custody::cheque(const ChequeKey& key) { return row("select * from CHEQUE" + kWhereKey, KeyParams(key)); }

QList<QVariantMap> Custody::rowsOf(const QString& table, const ChequeKey& key)
{
    const QString order = table == QLatin1String("HISTORICO_CHEQUE") ? QStringLiteral("CD_HISTORICO_CHEQUE")
        : table == QLatin1String("HISTORICO_LOCAL")                  ? QStringLiteral("CD_HISTORICO_LOCAL")
        : table == QLatin1String("QUITACAO")                         ? QStringLiteral("CD_QUITACAO")
                                                                     : QStringLiteral("CD_DESPESA");
    return read([&](fb::Transaction& tx) {
        fb::Query q(tx, "select * from " + table + kWhereKey + " order by " + order);
        for (const auto& [name, value] : KeyParams(key))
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

int Custody::dependentRows(const ChequeKey& key)
{
    int n = 0;
    for (const char* table : {"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "QUITACAO", "DESPESA"})
        n += int(rowsOf(QString::fromLatin1(table), key).size());
    return n;
}

void Custody::makeChequeUpdatesFail()
{
    db.exec("create exception E_TESTE_CHEQUE 'Falha de teste ao gravar o cheque'");
    db.exec("create trigger TG_TESTE_CHEQUE for CHEQUE before update as begin exception E_TESTE_CHEQUE; end");
}

}  // namespace kestro::test
