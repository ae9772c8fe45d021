/*
 * Builds the Custody station used by the lifecycle tests and gives them helpers that go straight
 * to the database. Cheques are added with default parties and running numbers, their amounts and
 * litres are updated directly, and the cheque, its dependent rows and a client's flags are read
 * back. Every query on a cheque is keyed by its four ChequeKey columns through KeyParams and
 * kWhereKey. The window helpers use properties, so they need it pointing at an open window, as
 * openProperties or a test sets it.
 */
#include "CustodyFixture.h"

#include "CustodyDriver.h"

#include "core/Clock.h"
#include "data/Passwords.h"
#include "data/Transactions.h"
#include "lifecycle/TFrmChqneg.h"
#include "operations/IssuedCheques.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace kestro::test {

namespace {

// The station's staff as withStaff() registers them, each password hashed
// once per test program: hashing is made to be slow, and every test here
// starts a station of its own.
int AddStaffMember(Station& s, const QString& name, const QString& login, const QString& level,
                   const QString& password)
{
    // The cache is static, keyed by the plain password, and so is shared by every Custody the test
    // program builds.
    static QHash<QString, QString> hashes;
    if (!hashes.contains(password))
        hashes.insert(password, HashPassword(password));
    return s.scalar("insert into USUARIO (CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO) "
                    "values (1, :name, :login, :hash, :level) returning CD_USUARIO",
                    {{"name", name}, {"login", login}, {"hash", hashes.value(password)}, {"level", level}})
        .toInt();
}

}  // namespace

Custody::Custody()
{
    at(QDateTime(kToday, QTime(9, 30)));
    manager = AddStaffMember(*this, "GERALDO", "GER", "GR", "G1");
    user = AddStaffMember(*this, "ULISSES", "USU", "US", "U1");
    cashier = AddStaffMember(*this, "CARLA", "CX1", "CX", "C1");
    otherCashier = AddStaffMember(*this, "CAIO", "CX2", "CX", "C2");
    withDataModule();
    session.logIn(manager, QStringLiteral("GERALDO"), AccessLevel::Manager);
    session.setDieselPrice(6.0);
    ana = addClient(QStringLiteral("ANA SOUZA"), kCpfAna);
    bia = addClient(QStringLiteral("BIA LIMA"), kCpfBia);
}

// properties is a QPointer, so a window already destroyed leaves it null and nothing is deleted
// twice.
Custody::~Custody() { delete properties.data(); }

TFrmChqneg& Custody::openProperties()
{
    properties = new TFrmChqneg(session);
    properties->resize(1000, 600);
    // A window that does not become active is reported with a warning, and the window is returned
    // all the same.
    if (!ShowActive(properties))
        qWarning("the properties window did not become active");
    return *properties;
}

void Custody::search(const QString& typed, const QString& from)
{
    auto* client = Find<ClientLookupEdit>(properties, "Edit_busca_cliente");
    // Cleared first so a client chosen in an earlier search is not kept with the new text.
    client->clearClient();
    if (!typed.isEmpty())
        TypeText(client, typed);
    // The choice list is hidden so it does not stay over the window while the date and the button
    // are used.
    client->choicesView()->hide();
    auto* date = Find<DateEdit>(properties, "dt_recbto_inicial");
    // Cleared even when from is empty, so no start date is left over from an earlier search.
    date->clear();
    if (!from.isEmpty())
        TypeText(date, from);
    Click(Find<QPushButton>(properties, "bt_buscar"));
}

void Custody::command(int row, const QString& item, std::function<void(QWidget* window)> inWindow)
{
    // The action is registered before the right click so it is waiting when the menu item opens
    // its window.
    OnNextModal(std::move(inWindow));
    QMenu* menu = RightClickRow(Find<Grid>(properties, "grid_cheques"), row);
    // With no menu, the warning has already been given; the item is not clicked and the queued
    // action stays pending.
    if (menu)
        ClickMenuItem(menu, item);
}

ChequeKey Custody::addCheque(ChequeSpec spec)
{
    if (spec.drawer == 0)
        spec.drawer = ana;
    if (spec.bearer == 0)
        spec.bearer = spec.drawer;
    // Worked example: the first default cheque gets 100 and the next 101; a spec that asks for
    // number 1 explicitly is renumbered too.
    if (spec.number == 1)
        spec.number = nextNumber++;
    Station::addCheque(spec);
    // The key is built after the defaults are filled in, so it matches the row Station::addCheque
    // stored.
    return {spec.drawer, spec.bearer, spec.bank, spec.number};
}

namespace {

QList<QPair<QString, QVariant>> KeyParams(const ChequeKey& key)
{
    // The names match the :e, :p, :b and :n placeholders of kWhereKey.
    return {{"e", key.drawer}, {"p", key.bearer}, {"b", key.bank}, {"n", key.number}};
}

// The leading space lets the clause be appended to any statement.
const QString kWhereKey = QStringLiteral(
    " where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p and NUM_BANCO = :b and NUM_CHEQUE = :n");

// An empty optional gives an invalid QVariant, which is bound as SQL null.
QVariant AmountOrNull(std::optional<Money> m) { return m ? QVariant::fromValue(*m) : QVariant(); }

}  // namespace

void Custody::setAmounts(const ChequeKey& key, std::optional<Money> expenses, std::optional<Money> currentValue,
                         std::optional<Money> owed)
{
    auto params = KeyParams(key);
    params << QPair<QString, QVariant>{"x", AmountOrNull(expenses)} << QPair<QString, QVariant>{"c", AmountOrNull(currentValue)}
           << QPair<QString, QVariant>{"o", AmountOrNull(owed)};
    // All three columns are written on each call, so a nullopt empties its column rather than
    // leaving it as it was.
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
    // Each table is ordered by its own code column, so rows come back in the order they were
    // written; any name not listed falls to CD_DESPESA.
    const QString order = table == QLatin1String("HISTORICO_CHEQUE") ? QStringLiteral("CD_HISTORICO_CHEQUE")
        : table == QLatin1String("HISTORICO_LOCAL")                  ? QStringLiteral("CD_HISTORICO_LOCAL")
        : table == QLatin1String("QUITACAO")                         ? QStringLiteral("CD_QUITACAO")
                                                                     : QStringLiteral("CD_DESPESA");
    return read([&](fb::Transaction& tx) {
        // The table name is pasted into the SQL, so callers pass fixed table names.
        fb::Query q(tx, "select * from " + table + kWhereKey + " order by " + order);
        for (const auto& [name, value] : KeyParams(key))
            q.bind(name, value);
        q.execute();
        QList<QVariantMap> rows;
        while (q.next()) {
            QVariantMap values;
            // Each row becomes a map from column name to value, so tests read columns by name.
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
    // A total of zero means an operation wrote nothing outside CHEQUE.
    for (const char* table : {"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "QUITACAO", "DESPESA"})
        n += int(rowsOf(QString::fromLatin1(table), key).size());
    return n;
}

void Custody::makeChequeUpdatesFail()
{
    db.exec("create exception E_TESTE_CHEQUE 'Falha de teste ao gravar o cheque'");
    // The trigger fires before each update of CHEQUE and raises the exception, so inserts still
    // work and an operation fails at the moment it updates the cheque.
    db.exec("create trigger TG_TESTE_CHEQUE for CHEQUE before update as begin exception E_TESTE_CHEQUE; end");
}

}  // namespace kestro::test
