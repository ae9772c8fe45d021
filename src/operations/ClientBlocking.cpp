/*
 * Reads the drawer and bearer of a cheque for the blocking dialogs, and writes their
 * SITUACAO_CLIENTE one client at a time. ReadBlockingCandidates fills each candidate from the
 * client record plus a count of the client's other blocking cheques. The three write functions
 * share SetSituation and differ only in the UPDATE text and the audit action. SetSituation audits
 * each client's row as it was before and after the change.
 */
#include "operations/ClientBlocking.h"

#include "core/UserError.h"
#include "operations/Audit.h"
#include "operations/ChequeKeySql.h"
#include "operations/ClientRegistration.h"

namespace kestro {

namespace {

// The client's cheques as drawer or as bearer (each through its own foreign
// key index) in a blocking situation, without the cheque just changed.
int OtherBlockedCheques(fb::Transaction& tx, int client, const ChequeKey& cheque)
{
    fb::Query q(tx,
                QStringLiteral("select count(*) from CHEQUE C join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
                               "where (C.CD_CLIENTE_EMITENTE = :client or C.CD_CLIENTE_PORTADOR = :client) "
                               "and S.RESULTA = 'BLOQUEAR' "
                               "and not (")
                    + ChequeKeyCondition(QStringLiteral("C")) + u')');
    // :client is bound once and serves both the drawer test and the bearer test.
    BindChequeKey(q, cheque).bind(QStringLiteral("client"), client);
    return q.scalar().toInt();
}

BlockingCandidate ReadCandidate(fb::Transaction& tx, int client, const ChequeKey& cheque)
{
    const std::optional<ClientRecord> stored = ClientRecordByCode(tx, client);
    // A client missing from CLIENTE stops the dialog rather than showing an empty candidate.
    if (!stored)
        throw UserError(QStringLiteral("O cliente %1 do cheque não está mais cadastrado.").arg(client));
    BlockingCandidate c;
    c.code = client;
    c.name = stored->name.trimmed();
    c.document = stored->document.trimmed();
    c.situation = stored->situation.trimmed();
    c.otherBlockedCheques = OtherBlockedCheques(tx, client, cheque);
    return c;
}

void SetSituation(fb::Transaction& tx, const QList<int>& clients, const QString& sql, AuditAction action)
{
    const QString table = QStringLiteral("CLIENTE");
    const QString key = QStringLiteral("CD_CLIENTE");
    for (int client : clients) {
        // The row is read before and after the update, so the audit holds exactly the columns the
        // statement changed.
        const AuditRow before = ReadAuditRow(tx, table, key, client);
        fb::Query q(tx, sql);
        q.bind(QStringLiteral("c"), client).execute();
        // Each client must change exactly one row. The first one that does not throws, and any
        // earlier clients' updates stay in the transaction for the caller to discard.
        if (q.rowsAffected() != 1)
            throw UserError(QStringLiteral("O cliente %1 não está mais cadastrado. Nada foi gravado.").arg(client));
        RecordAudit(tx, {action, std::nullopt, client,
                         AuditRowChanges(table, before, ReadAuditRow(tx, table, key, client))});
    }
}

}  // namespace

BlockingCandidates ReadBlockingCandidates(fb::Transaction& tx, const ChequeKey& cheque)
{
    BlockingCandidates candidates;
    candidates.drawer = ReadCandidate(tx, cheque.drawer, cheque);
    // When the drawer is also the bearer, only one candidate is read.
    if (cheque.bearer != cheque.drawer)
        candidates.bearer = ReadCandidate(tx, cheque.bearer, cheque);
    return candidates;
}

void BlockClients(fb::Transaction& tx, const QList<int>& clients)
{
    SetSituation(tx, clients,
                 QStringLiteral("update CLIENTE set SITUACAO_CLIENTE = 'B', PENDENCIA = 'S' where CD_CLIENTE = :c"),
                 AuditAction::ClientBlocked);
}

void ReleaseClients(fb::Transaction& tx, const QList<int>& clients)
{
    SetSituation(tx, clients, QStringLiteral("update CLIENTE set SITUACAO_CLIENTE = 'L' where CD_CLIENTE = :c"),
                  AuditAction::ClientReleased);
}

void BlockClientsKeepingPending(fb::Transaction& tx, const QList<int>& clients)
{
    SetSituation(tx, clients, QStringLiteral("update CLIENTE set SITUACAO_CLIENTE = 'B' where CD_CLIENTE = :c"),
                 AuditAction::ClientBlocked);
}

}  // namespace kestro
