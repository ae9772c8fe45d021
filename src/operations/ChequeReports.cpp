/*
 * Runs the cheque report queries, streaming each result row into the caller's RowSink through
 * StreamRows, and performs the one write the received list offers, a due-date correction. The
 * lists share kChequeColumns and join the name tables with left joins from CHEQUE. Values reach
 * the engine only as named parameters; the only text spliced into SQL is one of two fixed column
 * names. CorrectDueDate follows the same order as the other changes to a cheque in custody: lock,
 * compare, update, audit.
 */
#include "operations/ChequeReports.h"

#include "core/Dates.h"
#include "core/PaymentTerm.h"
#include "core/Situations.h"
#include "core/UserError.h"
#include "operations/Audit.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeLock.h"
#include "operations/ChequeUpdate.h"

namespace kestro {

namespace {

// The lists start from CHEQUE and look the names up: left joins keep the
// optimiser from starting at a small table and walking every cheque.
const QString kChequeColumns = QStringLiteral(
    "C.CPF_CNPJ, T.NUM_CHEQUE, B.NOME_BANCO, T.NUM_CONTA, T.NUM_AGENCIA, T.VALOR, T.TIPO, T.D_RECEBIMENTO, "
    "T.D_VENCIMENTO");

}  // namespace

// The period is what narrows these lists: the situation, the term and the
// order are taken from the rows it gives ("+ 0", "|| ''"), or the engine
// walks a whole index of a million cheques (every cheque to deposit, every
// cheque by value or term) to find the few of a day.
void ReadReceivedCheques(fb::Transaction& tx, const ReceivedChequesFilter& filter, const RowSink& sink)
{
    fb::Query q(tx,
                QStringLiteral("select ") + kChequeColumns
                    + QStringLiteral(", T.LITROS, T.PLACA, T.D_CAIXA, T.CD_CLIENTE_EMITENTE, T.CD_CLIENTE_PORTADOR, "
                                     "T.NUM_BANCO, T.CD_SITUACAO, T.CD_LOCAL, T.FALTA, T.TOTAL_DESPESA, "
                                     "T.VALOR_ATUAL, T.D_DEPOSITO "
                                     "from CHEQUE T "
                                     "left join CLIENTE C on C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE "
                                     "left join BANCO B on B.NUM_BANCO = T.NUM_BANCO "
                                     "where T.CD_SITUACAO + 0 = :situation "
                                     "and T.D_RECEBIMENTO between :from and :to "
                                     "and T.TIPO = :term and T.CD_USUARIO = :user "
                                     "and (T.TROCADO = 'N' or T.TROCADO = :exchanged) "
                                     "order by T.VALOR + 0"));
    // The situation is always Situation::ToDeposit. With includeExchanged false, :exchanged is
    // also "N", so the TROCADO test collapses to TROCADO = 'N'; with it true, "S" rows join them.
    q.bind("situation", Situation::ToDeposit)
        .bind("from", filter.from)
        .bind("to", filter.to)
        .bind("term", filter.paymentTerm)
        .bind("user", filter.user)
        .bind("exchanged", filter.includeExchanged ? QStringLiteral("S") : QStringLiteral("N"))
        .execute();
    StreamRows(q, sink);
}

QString CorrectDueDate(fb::Transaction& tx, const ChequeState& shown, const QDate& due)
{
    // The date is checked before the lock is taken, so bad input refuses without touching the row;
    // IsEmptyDate covers the empty-date mark, and years past 9999 are refused too.
    if (IsEmptyDate(due) || due.year() > 9999)
        throw UserError(QStringLiteral("Data de Vencimento Inválida!"));
    const ChequeState now = LockCheque(tx, shown.key);
    RequireUnchanged(shown, now);
    // The due date is what this correction decides on: another station's,
    // committed since the list was read, is not overwritten.
    if (now.due != shown.due)
        throw StaleCheque();
    // ChequeState carries no D_CAIXA, so it is read here, in the same transaction and after the
    // lock, to classify the new term.
    fb::Query read(tx, QStringLiteral("select D_CAIXA from CHEQUE where ") + ChequeKeyCondition());
    BindChequeKey(read, shown.key).execute();
    read.next();
    // The term depends on both dates, so this correction always rewrites TIPO together with
    // D_VENCIMENTO.
    const QString term = ClassifyPaymentTerm(read.date("D_CAIXA"), due);
    // The audit row is read before the update and again after it, so the recorded changes hold the
    // row on both sides of the update.
    const AuditRow before = ReadAuditChequeRow(tx, shown.key);
    ChequeUpdate(shown.key).set(QStringLiteral("D_VENCIMENTO"), due).set(QStringLiteral("TIPO"), term).execute(tx);
    RecordAudit(tx, {AuditAction::Correction, shown.key, 0,
                     AuditRowChanges(QStringLiteral("CHEQUE"), before, ReadAuditChequeRow(tx, shown.key))});
    return term;
}

void ReadChequesByDate(fb::Transaction& tx, const ChequesByDateFilter& filter, const RowSink& sink)
{
    // Column names from fixed pieces only; the values are parameters.
    const QString date = filter.date == DateChoice::Received ? QStringLiteral("T.D_RECEBIMENTO")
                                                             : QStringLiteral("T.D_VENCIMENTO");
    QString sql = QStringLiteral("select ") + kChequeColumns
        + QStringLiteral(", T.LITROS, T.PLACA, U.NOME_USUARIO "
                         "from CHEQUE T "
                         "left join CLIENTE C on C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE "
                         "left join BANCO B on B.NUM_BANCO = T.NUM_BANCO "
                         "left join USUARIO U on U.CD_USUARIO = T.CD_USUARIO "
                         "where %1 between :from and :to")
              .arg(date);
    // Each optional clause added here is matched by a bind below under the same test; adding one
    // without the other leaves a parameter unbound or unknown.
    if (filter.term != TermChoice::Both)
        sql += QStringLiteral(" and T.TIPO = :term");
    if (filter.user != 0)
        sql += QStringLiteral(" and T.CD_USUARIO = :user");
    // TIPO || '' orders by an expression, so the engine sorts the period's rows instead of walking
    // a TIPO index; the date column of the where clause then orders rows within each term.
    sql += QStringLiteral(" order by T.TIPO || '' desc, %1 desc").arg(date);
    fb::Query q(tx, sql);
    q.bind("from", filter.from).bind("to", filter.to);
    // AtSight binds kPaymentTermAtSight and PostDated binds kPaymentTermPostDated; Both never
    // reaches this bind because the clause was not added.
    if (filter.term != TermChoice::Both)
        q.bind("term", filter.term == TermChoice::AtSight ? kPaymentTermAtSight : kPaymentTermPostDated);
    if (filter.user != 0)
        q.bind("user", filter.user);
    q.execute();
    StreamRows(q, sink);
}

void ReadChequesByPlate(fb::Transaction& tx, const QString& plate, const RowSink& sink)
{
    // One row per party: the drawer, and the bearer when he is another
    // client. The drawer's row first.
    fb::Query q(tx,
                QStringLiteral("select ") + kChequeColumns
                    + QStringLiteral(", U.NOME_USUARIO, S.RESULTA "
                                     "from CHEQUE T "
                                     "left join CLIENTE C on C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE "
                                     "or C.CD_CLIENTE = T.CD_CLIENTE_PORTADOR "
                                     "left join BANCO B on B.NUM_BANCO = T.NUM_BANCO "
                                     "left join USUARIO U on U.CD_USUARIO = T.CD_USUARIO "
                                     "left join SITUACAO S on S.CD_SITUACAO = T.CD_SITUACAO "
                                     "where T.PLACA = :plate "
                                     "order by T.D_RECEBIMENTO, T.NUM_BANCO, T.NUM_CHEQUE, T.CD_CLIENTE_EMITENTE, "
                                     "T.CD_CLIENTE_PORTADOR, "
                                     "iif(C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE, 0, 1)"));
    // The plate is bound as given, with no trimming or case change. A cheque whose bearer is its
    // own drawer matches the or-join once and gives a single row.
    q.bind("plate", plate).execute();
    StreamRows(q, sink);
}

void ReadChequesInSituation(fb::Transaction& tx, int situation, const QDate& from, const QDate& to, const RowSink& sink)
{
    // Unlike ReadReceivedCheques, CD_SITUACAO is not wrapped in "+ 0" here, and D_SITUACAO both
    // filters and orders the rows.
    fb::Query q(tx,
                QStringLiteral("select C.CPF_CNPJ, T.NUM_CHEQUE, B.NOME_BANCO, T.VALOR, T.D_RECEBIMENTO, "
                               "T.D_VENCIMENTO, T.D_SITUACAO, T.ALINEA, L.NOME_LOCAL "
                               "from CHEQUE T "
                               "left join CLIENTE C on C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE "
                               "left join BANCO B on B.NUM_BANCO = T.NUM_BANCO "
                               "left join LOCAL L on L.CD_LOCAL = T.CD_LOCAL "
                               "where T.CD_SITUACAO = :situation and T.D_SITUACAO between :from and :to "
                               "order by T.D_SITUACAO"));
    q.bind("situation", situation).bind("from", from).bind("to", to).execute();
    StreamRows(q, sink);
}

}  // namespace kestro
