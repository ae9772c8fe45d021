#pragma once

// Blocking and releasing the clients of a cheque after its situation
// changed (the dialogs TFrmChqCliBloq and TFrmChqCliDesBloq). What the
// dialogs show is read once when they open; what the operator confirms is
// written and committed at once, in its own transaction.

#include "core/ChequeKey.h"
#include "data/Firebird.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestro {

// One client of the cheque as the dialogs show it.
struct BlockingCandidate {
    int code = 0;  // CD_CLIENTE
    QString name;  // NOME
    QString document;  // CPF_CNPJ, digits as stored
    QString situation;  // SITUACAO_CLIENTE
    // The client's blocked cheques (drawer or bearer, the situation's
    // RESULTA "BLOQUEAR") other than the cheque just changed.
    int otherBlockedCheques = 0;

    bool isBlocked() const { return situation.startsWith(u'B'); }
};

struct BlockingCandidates {
    BlockingCandidate drawer;
    // None when the drawer is also the bearer.
    std::optional<BlockingCandidate> bearer;
};

BlockingCandidates ReadBlockingCandidates(fb::Transaction& tx, const ChequeKey& cheque);

// SITUACAO_CLIENTE "B" and PENDENCIA "S" for each client.
void BlockClients(fb::Transaction& tx, const QList<int>& clients);
// SITUACAO_CLIENTE "L"; PENDENCIA stays as it is.
void ReleaseClients(fb::Transaction& tx, const QList<int>& clients);
// SITUACAO_CLIENTE "B"; PENDENCIA stays as it is: the blocking by hand
// (TFrmCliBloq) and the old-style entry's, which no situation change made.
void BlockClientsKeepingPending(fb::Transaction& tx, const QList<int>& clients);

}  // namespace kestro
