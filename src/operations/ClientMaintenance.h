#pragma once

// What the client windows of the "&Cliente" menu do to a registered client:
// alter its data, delete it, block and release it. Each function runs inside
// the caller's write transaction (one window action, one transaction) and
// never commits.
//
// ReadStoredClient(tx, code)
//     The client as the alteration shows it: its CLIENTE row and the detail
//     row of either kind (empty when it has none).
// AlterClient(tx, shown, changed)
//     Stores what the alteration window changed. The client row is locked
//     first; when what is stored now differs from `shown` in what the window
//     edits, another station altered the client meanwhile and nothing is
//     written (StaleClient). The document must pass the counter's check
//     (AcceptDocument, else kWrongDocument), as at the registration, but
//     the one the client already has is kept even of one repeated digit; a
//     document another client has is refused (DocumentInUse), also when
//     another station gave it to that client a moment ago and only the
//     unique index sees it. The kind follows the document: a CPF turned
//     into a CNPJ makes the client a company ("J"), and the details of
//     the kind it no longer is are removed. Situation, pending mark,
//     registration date and CEP are kept as they are stored.
// ClientDeletionObstacle(tx, code)
//     Why the client cannot be deleted, as the operator is told it, or
//     nothing: cheques whose situation blocks (the "pending" cheques), any
//     other cheque in custody, an archived cheque, or a row of the logs of
//     consultations (RELATORIO, RELATORIO_CHQ_MAX) that names the client.
// RemoveClient(tx, code)
//     Locks the client, refuses (UserError with the obstacle) while
//     ClientDeletionObstacle finds one, and deletes it with its references
//     and detail rows.
//
// Blocking and release by hand are ClientBlocking's BlockClientsKeepingPending
// and ReleaseClients: SITUACAO_CLIENTE "B" / "L", PENDENCIA as it is.

#include "core/UserError.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ClientRegistration.h"

#include <optional>

namespace kestro {

// A client with everything the alteration edits.
struct StoredClient {
    int code = 0;
    ClientData client;
    NaturalPersonData person;  // P_FISICA; empty when there is none
    CompanyData company;  // P_JURIDICA; empty when there is none
    bool hasPerson = false;
    bool hasCompany = false;

    // TIPO_CLIENTE "F": the person's details apply, else the company's.
    bool isPerson() const { return client.TipoCliente == PersonKind::Natural; }
};

// The stored client changed at another station after it was shown here.
class StaleClient : public UserError {
public:
    StaleClient();
};

std::optional<StoredClient> ReadStoredClient(fb::Transaction& tx, int clientCode);
// Whether the two agree in every column the alteration edits.
bool SameAlterableData(const StoredClient& a, const StoredClient& b);
void AlterClient(fb::Transaction& tx, const StoredClient& shown, const StoredClient& changed);
// Another client (not `exceptCode`) whose CPF_CNPJ is exactly `digits`.
bool DocumentUsedByAnother(fb::Transaction& tx, const QString& digits, int exceptCode);

// The deletion window's grid: CPF_CNPJ, NOME, D_CADASTRAMENTO, TIPO_CLIENTE,
// SITUACAO_CLIENTE, PENDENCIA of the client (no row when it is gone).
Rows ReadClientSummary(fb::Transaction& tx, int clientCode);

inline const QString kClientHasPendingCheques =
    QStringLiteral("Deleção Não Executada!\r\rCliente Possui Cheques Pendentes!");
std::optional<QString> ClientDeletionObstacle(fb::Transaction& tx, int clientCode);
void RemoveClient(fb::Transaction& tx, int clientCode);

}  // namespace kestro
