/*
 * Builds the data a test station starts from on its TestDatabase: staff, clients, cheques in
 * custody or archived, and an open cash period on TRANSFERENCIA, plus small query helpers. The
 * builder methods return the station, so calls chain as in at(...).withStaff(). A clock set with
 * at() stays set until the destructor resets it.
 */
#include "support/Station.h"

#include "core/Clock.h"
#include "data/Passwords.h"

#include <QHash>

namespace kestro::test {

Station::~Station()
{
    // The clock is reset only when at() set it, so a station that never set it leaves the process
    // clock alone.
    if (m_clockSet)
        ResetClock();
}

Station& Station::at(const QDateTime& now)
{
    SetClockForTesting(now);
    m_clockSet = true;
    return *this;
}

namespace {

// A staff member stored as the user registry stores one (names, logins and
// passwords already upper case), the password hashed once per test program:
// hashing is made to be slow, and most tests start a station of their own.
int AddStaffMember(TestDatabase& db, const QString& name, const QString& login, const QString& level,
                   const QString& password)
{
    // The cache is static, so it is shared by every station of the test program and keyed by the
    // plain password; each password is hashed once.
    static QHash<QString, QString> hashes;
    if (!hashes.contains(password))
        hashes.insert(password, HashPassword(password));
    // The stored code is read back with returning instead of being taken from the literal 1 in the
    // statement.
    return db
        .exec("insert into USUARIO (CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO) "
              "values (1, :name, :login, :hash, :level) returning CD_USUARIO",
              {{"name", name}, {"login", login}, {"hash", hashes.value(password)}, {"level", level}})
        .toInt();
}

}  // namespace

QList<QPair<QString, QVariant>> ChequeKeyParams(const ChequeKey& key)
{
    // These names are the placeholders that cheque() and dependentRows() pair with
    // kWhereChequeKey.
    return {{"e", key.drawer}, {"p", key.bearer}, {"b", key.bank}, {"n", key.number}};
}

Station& Station::withStaff()
{
    // Four members: one GR, one US and two CX, so tests have a second cashier at hand.
    manager = AddStaffMember(db, "GERALDO", "GER", "GR", "G1");
    user = AddStaffMember(db, "ULISSES", "USU", "US", "U1");
    cashier = AddStaffMember(db, "CARLA", "CX1", "CX", "C1");
    otherCashier = AddStaffMember(db, "CAIO", "CX2", "CX", "C2");
    return *this;
}

Station& Station::withDataModule()
{
    db.startDataModule();
    return *this;
}

Station& Station::withCashOpen(int cashierCode, const QDate& cashDate)
{
    // There is no WHERE clause, so every row of TRANSFERENCIA gets the cashier and date, and the
    // cash is marked open with 'N'.
    db.exec("update TRANSFERENCIA set CD_CAIXA = :c, D_CAIXA = :d, FECHOU_CAIXA = 'N'",
            {{"c", cashierCode}, {"d", cashDate}});
    return *this;
}

int Station::addUser(const QString& name, const QString& login, const QString& level, const QString& password)
{
    const int code = db.addUser(name, login, level, password);
    // An added user becomes the default only while no user, cashier or manager is set yet.
    if (user == 0 && cashier == 0 && manager == 0)
        user = code;
    return code;
}

int Station::addClient(const QString& name, const QString& document, const QString& situation, const QDate& registered,
                       const QString& kind)
{
    return scalar("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, D_CADASTRAMENTO, TIPO_CLIENTE, "
                  "SITUACAO_CLIENTE, PENDENCIA) values (1, :name, :doc, :reg, :kind, :sit, 'N') "
                  "returning CD_CLIENTE",
                  {{"name", name},
                   {"doc", document},
                   {"reg", registered.isValid() ? QVariant(registered) : QVariant()},
                   {"kind", kind},
                   {"sit", situation}})
        .toInt();
}

ChequeKey Station::addCheque(const ChequeSpec& cheque)
{
    insertCheque(QStringLiteral("CHEQUE"), cheque);
    // A bearer of 0 stands for the drawer, the same rule insertCheque applies.
    return {cheque.drawer, cheque.bearer != 0 ? cheque.bearer : cheque.drawer, cheque.bank, cheque.number};
}

void Station::addArchivedCheque(const ChequeSpec& cheque) { insertCheque(QStringLiteral("CHEQUE_PAGO"), cheque); }

void Station::insertCheque(const QString& table, const ChequeSpec& c)
{
    // Optional fields go in as NULL when absent instead of as empty strings or invalid dates.
    const auto orNull = [](const auto& value, bool present) { return present ? QVariant(value) : QVariant(); };
    // The cheque's own user comes first, then the cashier, then the user; this is 0 when none is
    // set.
    const int by = c.user != 0 ? c.user : (cashier != 0 ? cashier : user);
    // CHEQUE_PAGO has no TROCADO; both tables take the rest alike.
    const bool custody = table == QLatin1String("CHEQUE");
    scalar(QStringLiteral("insert into %1 (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                          "CD_SITUACAO, CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, "
                          "D_VENCIMENTO, D_SITUACAO, D_DEPOSITO, ALINEA, PLACA, OBS, LITROS, TIPO%2) values (:d, :b, "
                          ":n, :bank, :s, :l, :u, :acc, :br, :v, :r, :due, :sd, :dep, :alinea, :plate, :obs, :litres, "
                          ":term%3)")
               .arg(table, custody ? QStringLiteral(", TROCADO") : QString(),
                    custody ? QStringLiteral(", 'N'") : QString()),
           {{"d", c.drawer},
            {"b", c.bearer != 0 ? c.bearer : c.drawer},
            {"n", c.number},
            {"bank", c.bank},
            {"s", c.situation},
            {"l", c.location},
            {"u", by},
            {"acc", c.account},
            {"br", c.branch},
            {"v", QVariant::fromValue(c.value)},
            {"r", c.received},
            {"due", c.due.isValid() ? c.due : c.received},
            {"sd", c.situationDate.isValid() ? c.situationDate : c.received},
            {"dep", orNull(c.deposit, c.deposit.isValid())},
            {"alinea", orNull(c.alinea, !c.alinea.isEmpty())},
            {"plate", orNull(c.plate, !c.plate.isEmpty())},
            {"obs", orNull(c.remark, !c.remark.isEmpty())},
            {"litres", c.litres ? QVariant::fromValue(*c.litres) : QVariant()},
            {"term", c.paymentTerm}});
}

QVariant Station::scalar(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    // The work goes to db.exec, which also serves inserts with returning, such as the one in
    // addClient.
    return db.exec(sql, params);
}

QVariantMap Station::row(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    return read([&](fb::Transaction& tx) {
        fb::Query q(tx, sql);
        for (const auto& [name, value] : params)
            q.bind(name, value);
        q.execute();
        QVariantMap values;
        // Only the first row is read; a query with no rows gives an empty map.
        if (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                values.insert(q.columnName(c), q.value(c));
        }
        return values;
    });
}

QVariantMap Station::cheque(const ChequeKey& key)
{
    return row("select * from CHEQUE" + kWhereChequeKey, ChequeKeyParams(key));
}

int Station::dependentRows(const ChequeKey& key)
{
    int rows = 0;
    // One count per dependent table, all with the same key, summed into one number.
    for (const char* table : {"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "DESPESA", "QUITACAO"})
        rows += scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)) + kWhereChequeKey,
                       ChequeKeyParams(key))
                    .toInt();
    return rows;
}

// The table name is pasted into the SQL, so it must be a real table name.
int Station::count(const QString& table) { return scalar("select count(*) from " + table).toInt(); }

}  // namespace kestro::test
