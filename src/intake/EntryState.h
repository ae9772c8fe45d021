#pragma once

#include "core/Codes.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestro {

// What the cheque entry and its companion windows (release, limit, reader,
// bank registration, quick client registration) share while one cheque is
// being entered. Each entry window owns one instance, so the batch entry can
// run with its own beside the counter's.
struct EntryState {
    // A RELATORIO row written for a blocked client, waiting for the cheque
    // to be saved so that it can be marked received.
    struct Consultation {
        int key = 0;  // CD_RELATORIO
        int authorizer = 0;  // CD_USUARIO of who released the client; 0 while not released
    };

    std::optional<EntryRole> CurrentRole;  // whose document field was last left; none before either
    QString CurrentDocument;  // the last accepted document, digits only
    int CurrentClient = 0;  // CD_CLIENTE of the client found last (the release applies it)
    std::optional<PersonKind> QuickRegistrationKind;  // for the quick client registration, set as it opens

    // The consultations written for this cheque. The original marked "the row
    // with the highest key", which another station's consultation can be;
    // keeping our own keys marks exactly ours, and both of them when drawer
    // and bearer were blocked.
    QList<Consultation> Consultations;
    QList<int> LimitConsultations;  // CD_CHQ_MAX rows of this cheque
    // Clients a manager or user released for this cheque. Met again, in the
    // other role or in the same field left once more, such a client is not
    // asked for nor logged again: one release and one RELATORIO row per client
    // and cheque.
    QList<int> ReleasedClients;
    int AuthorizerCode = 0;  // who last released a blocked client

    int ToDepositCount = 0;  // the client's cheques in situation 1, as drawer
    int InClearingCount = 0;  // and in situation 2

    bool BankRegistrationAbandoned = false;
    bool ReaderCancelled = false;

    // StartNewCheque: no consultation awaits its mark any more, and no
    // release holds for the next cheque.
    void ForgetConsultations()
    {
        Consultations.clear();
        LimitConsultations.clear();
        ReleasedClients.clear();
    }
};

}  // namespace kestro
