/*
 * Checks and stores a cheque entered old-style. CheckOldStyleCheque runs the situation, date,
 * location and gap checks first, then the general CheckNewCheque. SaveOldStyleCheque calls it,
 * inserts the cheque, records an audit row, then blocks the chosen clients. A refused check stops
 * the save before anything is written.
 */
#include "operations/OldStyleEntry.h"

#include "core/OldStyleEntry.h"
#include "core/Situations.h"
#include "core/UserError.h"
#include "operations/Audit.h"
#include "operations/ClientBlocking.h"

namespace kestro {

void CheckOldStyleCheque(const NewCheque& c)
{
    // These checks run before CheckNewCheque, so the operator sees the old-style messages first.
    if (!OfferedByOldStyleEntry().contains(c.situation))
        throw UserError(QStringLiteral("Situação Inválida! Um cheque antigo entra Devolvido, Protestado, Em "
                                       "Quitação, Pago pelo Funcionário ou Sem Solução."));
    if (!c.situationDate.isValid())
        throw UserError(QStringLiteral("Data da Situação Inválida!"));
    if (c.location <= 0)
        throw UserError(QStringLiteral("Local Inválido!"));
    // Every OldStyleGap value has a case, so each missing field gets its own message.
    switch (MissingForSituation(c.situation, c.alinea, c.deposit)) {
    case OldStyleGap::Alinea:
        throw UserError(kTypeTheAlinea);
    case OldStyleGap::DepositDate:
        throw UserError(kTypeTheDepositDate);
    case OldStyleGap::None:
        break;
    }
    CheckNewCheque(c);
}

void SaveOldStyleCheque(fb::Transaction& tx, const NewCheque& cheque, bool blockDrawer, bool blockBearer)
{
    CheckOldStyleCheque(cheque);
    SaveCheque(tx, cheque);
    const ChequeKey key{cheque.drawer, cheque.bearer, cheque.bank, cheque.chequeNumber};
    // The audit row is recorded after the insert, so AuditRowsInserted can read the stored cheque.
    RecordAudit(tx, {AuditAction::OldStyleEntry, key, 0, AuditRowsInserted(tx, QStringLiteral("CHEQUE"), key)});
    // A client who is both drawer and bearer is blocked only once. With drawer 12 and bearer 12,
    // both boxes ticked, the list is [12].
    QList<int> blocked;
    if (blockDrawer)
        blocked << cheque.drawer;
    if (blockBearer && !blocked.contains(cheque.bearer))
        blocked << cheque.bearer;
    BlockClientsKeepingPending(tx, blocked);
}

}  // namespace kestro
