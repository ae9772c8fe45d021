#include "operations/DailyMaintenance.h"

#include "core/DailyMaintenance.h"
#include "core/Dates.h"
#include "core/PausePoint.h"
#include "core/Situations.h"
#include "operations/ControlRow.h"

namespace kestro {

// Each step is a handful of set-based statements inside the one transaction.
// Between two statements of a read-committed transaction other stations may
// commit, so a plain "insert the selected rows, then delete the selected
// rows" could delete a cheque that became due in between without archiving
// it (or move one without its history row). Every step therefore first
// updates the rows it selects, which locks them against other stations and
// stamps them with this transaction's number, and the later statements of
// the step only touch rows whose current version is ours
// (RDB$RECORD_VERSION = CURRENT_TRANSACTION).
//
// One cheque must not hold up the day: a statement refused because of one
// row (a key, a reference, a check, another station's unfinished change)
// would roll back the whole run, and since the row is selected again at
// every exit, no exit of any station would ever complete. Each step runs
// under a savepoint; when a row refuses it, the step is undone and done again
// cheque by cheque, each under a savepoint of its own, and only the refused
// cheques stay as they were. The one refusal known in advance, a key that
// CHEQUE_PAGO already holds, is left out of the set statements altogether.

namespace {

const QString kOurs = QStringLiteral(" and RDB$RECORD_VERSION = CURRENT_TRANSACTION");

// Appended to a step's statements (all of which end in their WHERE clause)
// to run them on one cheque.
const QString kOneCheque = QStringLiteral(
    " and CD_CLIENTE_EMITENTE = :key_drawer and CD_CLIENTE_PORTADOR = :key_bearer and NUM_CHEQUE = :key_number "
    "and NUM_BANCO = :key_bank");

// The cheque of CHEQUE whose key CHEQUE_PAGO already holds, through its
// primary key.
const QString kKeyArchived = QStringLiteral(
    "exists (select 1 from CHEQUE_PAGO P where P.NUM_CHEQUE = CHEQUE.NUM_CHEQUE "
    "and P.CD_CLIENTE_EMITENTE = CHEQUE.CD_CLIENTE_EMITENTE and P.CD_CLIENTE_PORTADOR = CHEQUE.CD_CLIENTE_PORTADOR "
    "and P.NUM_BANCO = CHEQUE.NUM_BANCO)");

using Params = QList<QPair<QString, QVariant>>;

struct ChequeKey {
    int drawer = 0;
    int bearer = 0;
    int number = 0;
    int bank = 0;
};

struct Statement {
    QString sql;
    Params params;
};

struct Step {
    ChequeLeftInPlace::Step which;
    QString due;  // condition on CHEQUE of the cheques the step moves
    Params dueParams;
    QList<Statement> statements;
    int counted = 0;  // the statement whose rows are the cheques moved
};

// Holding an uncommitted change on the control row is what "running the
// maintenance" means to the other stations: whoever gets it first runs, the
// others fail at once (no wait) and leave the day to it.
bool claimControlRow(fb::Transaction& tx)
{
    try {
        fb::Query q(tx,
                    QStringLiteral("update TRANSFERENCIA set ULT_DATA = ULT_DATA "
                                   "where CD_TRANSF = (select min(CD_TRANSF) from TRANSFERENCIA)"));
        q.execute();
        return true;
    } catch (const fb::Error& e) {
        if (e.isLockConflict())
            return false;
        throw;
    }
}

struct DayCounts {
    int inClearing = 0;  // DIAS_EMCOMP
    int returned = 0;  // DIAS_DEVOL1
};

// A day count that was never filled in, or a DIAS row that is missing,
// reads as 0: the cheques concerned move from their deposit day on.
DayCounts readDayCounts(fb::Transaction& tx)
{
    fb::Query q(tx, QStringLiteral("select DIAS_EMCOMP, DIAS_DEVOL1 from DIAS where CD_DIAS = 1"));
    q.execute();
    DayCounts counts;
    if (q.next()) {
        counts.inClearing = q.integer("DIAS_EMCOMP");
        counts.returned = q.integer("DIAS_DEVOL1");
    }
    return counts;
}

qint64 run(fb::Transaction& tx, const QString& sql, const Params& params, const ChequeKey* one = nullptr)
{
    fb::Query q(tx, one ? sql + kOneCheque : sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    if (one)
        q.bind("key_drawer", one->drawer)
            .bind("key_bearer", one->bearer)
            .bind("key_number", one->number)
            .bind("key_bank", one->bank);
    q.execute();
    return q.rowsAffected();
}

QList<ChequeKey> selectKeys(fb::Transaction& tx, const QString& condition, const Params& params)
{
    fb::Query q(tx,
                QStringLiteral("select CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO "
                               "from CHEQUE where ")
                    + condition);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    QList<ChequeKey> keys;
    for (q.execute(); q.next();)
        keys.append({q.integer("CD_CLIENTE_EMITENTE"), q.integer("CD_CLIENTE_PORTADOR"), q.integer("NUM_CHEQUE"),
                     q.integer("NUM_BANCO")});
    return keys;
}

class Savepoint {
public:
    Savepoint(fb::Transaction& tx, const QString& name)
        : m_tx(tx)
        , m_name(name)
    {
        fb::ExecuteImmediate(m_tx, QStringLiteral("savepoint ") + m_name);
    }
    void release() { fb::ExecuteImmediate(m_tx, QStringLiteral("release savepoint %1 only").arg(m_name)); }
    void rollBack() { fb::ExecuteImmediate(m_tx, QStringLiteral("rollback to savepoint ") + m_name); }

private:
    fb::Transaction& m_tx;
    QString m_name;
};

// A failure that belongs to the rows a statement touched: one of them broke
// a rule of the database, or another station holds a change to it. Anything
// else (a broken connection, a missing table) is no row's fault and ends the
// run.
bool isRowFailure(const fb::Error& e)
{
    return e.isLockConflict() || e.isDuplicateKey() || e.isMissingReference() || e.isInUse() || e.isTooLong()
        || e.isNotNull() || e.isCheckFailed();
}

ChequeLeftInPlace leftInPlace(fb::Transaction& tx, ChequeLeftInPlace::Step step, ChequeLeftInPlace::Reason reason,
                              const ChequeKey& key, const QString& detail = {})
{
    ChequeLeftInPlace left;
    left.step = step;
    left.reason = reason;
    left.drawer = key.drawer;
    left.bearer = key.bearer;
    left.number = key.number;
    left.bank = key.bank;
    left.detail = detail;
    fb::Query name(tx, QStringLiteral("select NOME from CLIENTE where CD_CLIENTE = :client"));
    left.drawerName = name.bind("client", key.drawer).scalar().toString().trimmed();
    return left;
}

int runStatements(fb::Transaction& tx, const Step& step, const ChequeKey* one)
{
    qint64 moved = 0;
    for (int i = 0; i < step.statements.size(); ++i) {
        const qint64 rows = run(tx, step.statements[i].sql, step.statements[i].params, one);
        if (i == step.counted)
            moved = rows;
    }
    return static_cast<int>(moved);
}

int runStep(fb::Transaction& tx, const Step& step, QList<ChequeLeftInPlace>& left)
{
    Savepoint wholeStep(tx, QStringLiteral("KESTRO_MAINTENANCE_STEP"));
    try {
        const int moved = runStatements(tx, step, nullptr);
        wholeStep.release();
        return moved;
    } catch (const fb::Error& e) {
        if (!isRowFailure(e))
            throw;
        wholeStep.rollBack();
    }

    int moved = 0;
    for (const ChequeKey& key : selectKeys(tx, step.due, step.dueParams)) {
        Savepoint oneCheque(tx, QStringLiteral("KESTRO_MAINTENANCE_CHEQUE"));
        try {
            moved += runStatements(tx, step, &key);
        } catch (const fb::Error& e) {
            if (!isRowFailure(e))
                throw;
            oneCheque.rollBack();
            const bool elsewhere = e.isLockConflict();
            left.append(
                leftInPlace(tx, step.which,
                            elsewhere ? ChequeLeftInPlace::Reason::InUseElsewhere : ChequeLeftInPlace::Reason::Refused,
                            key, elsewhere ? QString() : e.engineText()));
        }
        oneCheque.release();
    }
    wholeStep.release();
    return moved;
}

int archiveCleared(fb::Transaction& tx, const QDate& cutoff, QList<ChequeLeftInPlace>& left)
{
    const QString selected = QStringLiteral("CD_SITUACAO = :cleared and D_DEPOSITO <= :cutoff");
    const Params params{{"cleared", Situation::Cleared}, {"cutoff", cutoff}};
    const QString columns = QStringLiteral(
        "CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, CD_LOCAL, CD_USUARIO, "
        "NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_DEPOSITO, OBS, LITROS, TIPO, PLACA, "
        "D_SITUACAO");

    // A key CHEQUE_PAGO already holds (a cheque entered again after its
    // twin was archived) cannot be archived a second time: it stays in
    // CHEQUE, unlocked and unstamped, and is named in the report.
    for (const ChequeKey& key : selectKeys(tx, selected + QStringLiteral(" and ") + kKeyArchived, params))
        left.append(leftInPlace(tx, ChequeLeftInPlace::Step::Archive, ChequeLeftInPlace::Reason::AlreadyArchived, key));

    const QString movable = selected + QStringLiteral(" and not ") + kKeyArchived;
    Step step{ChequeLeftInPlace::Step::Archive, movable, params, {}, 1};
    step.statements = {
        {QStringLiteral("update CHEQUE set OBS = OBS where ") + movable, params},
        {QStringLiteral("insert into CHEQUE_PAGO (") + columns + QStringLiteral(") select ") + columns
             + QStringLiteral(" from CHEQUE where ") + selected + kOurs,
         params},
        {QStringLiteral("delete from CHEQUE where ") + selected + kOurs, params},
    };
    return runStep(tx, step, left);
}

// The history row keeps the situation the cheque is leaving and its deposit
// date; a zero date from old data is written as no date at all.
QString historyOfMovedCheques(int situationLeft)
{
    return QStringLiteral(
               "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
               "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
               "select 1, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, %1, "
               "cast(:today as date), null, "
               "case when D_DEPOSITO < cast(:empty_before as date) then null else D_DEPOSITO end "
               "from CHEQUE where CD_SITUACAO = :now_in and D_SITUACAO = :today")
               .arg(situationLeft)
        + kOurs;
}

int clearDeposited(fb::Transaction& tx, const QDate& today, const QDate& cutoff, QList<ChequeLeftInPlace>& left)
{
    const QString due = QStringLiteral("CD_SITUACAO = :in_clearing and D_DEPOSITO <= :cutoff");
    const Params dueParams{{"in_clearing", Situation::InClearing}, {"cutoff", cutoff}};
    Step step{ChequeLeftInPlace::Step::Clearing, due, dueParams, {}, 0};
    // Every situation-3 row of ours was archived by the step above (a row it
    // left in place is not ours), so the rows of ours in 3 now are exactly
    // the ones just cleared.
    step.statements = {
        {QStringLiteral("update CHEQUE set CD_SITUACAO = :cleared, D_SITUACAO = :today, ALINEA = null where ") + due,
         dueParams + Params{{"cleared", Situation::Cleared}, {"today", today}}},
        {historyOfMovedCheques(Situation::InClearing),
         {{"today", today}, {"empty_before", MinimumMeaningfulDate()}, {"now_in", Situation::Cleared}}},
    };
    return runStep(tx, step, left);
}

int payRedeposited(fb::Transaction& tx, const QDate& today, const QDate& cutoff, QList<ChequeLeftInPlace>& left)
{
    const QString due = QStringLiteral("CD_SITUACAO = :returned and ALINEA = :alinea and D_DEPOSITO <= :cutoff");
    const Params dueParams{{"returned", Situation::Returned1}, {"alinea", kAlineaRedeposit}, {"cutoff", cutoff}};
    Step step{ChequeLeftInPlace::Step::ReturnedPaid, due, dueParams, {}, 0};
    // The deposit date goes into the history row, so it is emptied on the
    // cheque only after that row is written.
    step.statements = {
        {QStringLiteral("update CHEQUE set CD_SITUACAO = :paid, D_SITUACAO = :today, ALINEA = null where ") + due,
         dueParams + Params{{"paid", Situation::PaidAfterReturn}, {"today", today}}},
        {historyOfMovedCheques(Situation::Returned1),
         {{"today", today}, {"empty_before", MinimumMeaningfulDate()}, {"now_in", Situation::PaidAfterReturn}}},
        {QStringLiteral("update CHEQUE set D_DEPOSITO = null where CD_SITUACAO = :now_in and D_SITUACAO = :today")
             + kOurs,
         {{"now_in", Situation::PaidAfterReturn}, {"today", today}}},
    };
    return runStep(tx, step, left);
}

}  // namespace

MaintenanceReport RunDailyMaintenance(fb::Transaction& tx, const QDate& today)
{
    MaintenanceReport report;
    if (!claimControlRow(tx)) {
        report.outcome = MaintenanceReport::Outcome::SkippedOtherStation;
        return report;
    }
    // Read after the claim: a station that finished a moment ago has
    // committed today's date by now.
    const ControlRow control = ReadControlRow(tx);
    if (!MaintenanceDue(today, control.lastMaintenance)) {
        report.outcome = MaintenanceReport::Outcome::NotDue;
        return report;
    }

    const DayCounts days = readDayCounts(tx);
    report.archived = archiveCleared(tx, ArchiveCutoff(today), report.leftInPlace);
    report.cleared = clearDeposited(tx, today, ClearingCutoff(today, days.inClearing), report.leftInPlace);
    report.returnedPaid = payRedeposited(tx, today, ReturnedPaidCutoff(today, days.returned), report.leftInPlace);

    run(tx, QStringLiteral("update TRANSFERENCIA set ULT_DATA = :today where CD_TRANSF = :key"),
        {{"today", today}, {"key", control.key}});
    report.outcome = MaintenanceReport::Outcome::Ran;
    PausePointForTests("daily-maintenance");
    return report;
}

int RefreshIndexStatistics(fb::Transaction& tx)
{
    QStringList indexes;
    {
        fb::Query q(tx, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
        q.execute();
        while (q.next())
            indexes << q.value(0).toString();
    }
    for (const QString& index : indexes)
        fb::ExecuteImmediate(tx, QStringLiteral("set statistics index \"%1\"").arg(index));
    return int(indexes.size());
}

QString DescribeChequesLeftInPlace(const QList<ChequeLeftInPlace>& cheques)
{
    using Step = ChequeLeftInPlace::Step;
    using Reason = ChequeLeftInPlace::Reason;
    if (cheques.isEmpty())
        return {};
    QString text = cheques.size() == 1
        ? QStringLiteral("A manutenção diária foi feita, mas este cheque ficou como estava:\r")
        : QStringLiteral("A manutenção diária foi feita, mas estes %1 cheques ficaram como estavam:\r")
              .arg(cheques.size());
    for (const ChequeLeftInPlace& c : cheques) {
        QString what;
        switch (c.step) {
        case Step::Archive:
            what = QStringLiteral("não foi arquivado");
            break;
        case Step::Clearing:
            what = QStringLiteral("não passou de Em Compensação a Compensado");
            break;
        case Step::ReturnedPaid:
            what = QStringLiteral("não passou de Devolvido1 a Pg Depois Devol");
            break;
        }
        QString why;
        switch (c.reason) {
        case Reason::AlreadyArchived:
            why = QStringLiteral(
                "os cheques arquivados já têm um cheque com o mesmo emitente, portador, número e banco");
            break;
        case Reason::InUseElsewhere:
            why = QStringLiteral("outro terminal estava alterando este cheque");
            break;
        case Reason::Refused:
            why = QStringLiteral("o banco de dados recusou a alteração (%1)")
                      .arg(c.detail.section(QLatin1Char('\n'), 0, 0).trimmed());
            break;
        }
        text += QStringLiteral("\r- Cheque %1 do banco %2, emitente %3: %4, pois %5.")
                    .arg(c.number)
                    .arg(c.bank)
                    .arg(c.drawerName.isEmpty() ? QString::number(c.drawer) : c.drawerName, what, why);
    }
    text += QStringLiteral("\r\rOs demais cheques foram atualizados. Os que ficaram continuam na lista de cheques "
                           "e serão tentados de novo na próxima manutenção.");
    return text;
}

}  // namespace kestro
