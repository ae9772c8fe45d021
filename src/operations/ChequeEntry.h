#pragma once

// What cheque entry does to the database, callable without any window. The
// counter (TFrmChqInc), the batch entry and the benchmarks call these; the
// windows only gather the inputs and show the outcome. Every function runs
// inside the caller's transaction and never commits: one user operation is
// one transaction (Tdtm::Read / Tdtm::Write). Each is a few indexed
// statements whose text never changes, so the attachment's statement cache
// prepares each once per attachment.
//
// (The client of a document is the client registration's FindClient.)
// ReadClientLists(tx, client, kind)
//     The two lists of a client's cheques shown beside the entry: "como
//     Emitente" (client is drawer) and "como Portador" (client is bearer of a
//     cheque someone else drew). Current: CHEQUE, by CD_SITUACAO descending;
//     Blocked: CHEQUE whose situation's RESULTA is "BLOQUEAR", by
//     D_RECEBIMENTO descending; Archive: CHEQUE_PAGO, by CD_SITUACAO
//     descending. Fields: NOME, NUM_CHEQUE, NOME_BANCO, VALOR, NOME_SITUACAO,
//     D_RECEBIMENTO, D_VENCIMENTO, ALINEA, RESULTA, then the cheque key.
// CountToDeposit(tx, client)
//     The client's cheques as drawer in situation 1 and in situation 2, and
//     DIAS_MAXADEP (0 when missing, as the original read a null). One pass
//     over the client's own cheques.
// IdentifyClient(tx, digits)
//     The counter's lookup in one call: the client, then for a blocked client
//     its Blocked lists, for any other its Current lists and its counts.
//     Reads only; logging a blocked client is LogBlockedConsultation.
// LogBlockedConsultation(tx, client, cashier, at)
//     Inserts the RELATORIO row (RECEBEU "N", no authoriser); returns its
//     CD_RELATORIO, which the save marks later.
// LogLimitConsultation(tx, row)
//     Inserts the RELATORIO_CHQ_MAX row (RECEBEU "N"); returns CD_CHQ_MAX.
// PrepareNewCheque(session, today) / DeriveLitresAndTerm(cheque, dieselPrice)
//     A new cheque's fixed columns (situation 1, location 1, TROCADO "N",
//     dates, user, cash date); LITROS (NULL without a sensible diesel price,
//     IsSensibleDieselPrice, else two decimals) and TIPO (ClassifyPaymentTerm of D_CAIXA and D_VENCIMENTO).
// CheckNewCheque(cheque)
//     Throws UserError with the operator's message for anything the
//     database would refuse by size or shape (value, texts, numbers).
// SaveCheque(tx, cheque, marks)
//     CheckNewCheque, inserts the CHEQUE row, then marks the consultations of
//     `marks` received (RELATORIO: RECEBEU "S" and CD_USUARIO_GR;
//     RELATORIO_CHQ_MAX: RECEBEU "S"). All in the caller's transaction, so a
//     refused cheque leaves no mark. A cheque that already exists, in CHEQUE
//     or among the archived cheques of CHEQUE_PAGO, throws UserError
//     ("Cheque Já Cadastrado!..."); one that another station is saving at
//     this moment (inserted there, not yet committed) throws UserError
//     saying so, since that station may still roll back.
// RegisterBank(tx, bank, name)
//     The quick registration's new BANCO row: the name required, upper case,
//     at most 25 characters; stored by the bank registry's AddBank. Looking a
//     bank up is the registry's BankExists / FindBankName.
// SituationName(tx, code)
//     SITUACAO.NOME of a code, empty when none.
// SearchByPlate(tx, plate)
//     The CHEQUE rows whose PLACA equals `plate`, with drawer name, bank and
//     situation, by CD_SITUACAO descending. Fields: NOME, NUM_CHEQUE,
//     NOME_BANCO, VALOR, NOME_SITUACAO, D_RECEBIMENTO, RESULTA, PLACA.

#include "core/Money.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ClientRegistration.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kestro {

class Session;

enum class ClientListKind { Current, Blocked, Archive };

struct ClientCheques {
    Rows asDrawer;  // upper list, "Cheques como Emitente"
    Rows asBearer;  // lower list, "Cheques como Portador"
    bool isEmpty() const { return asDrawer.isEmpty() && asBearer.isEmpty(); }
};

struct DepositCounts {
    int toDeposit = 0;  // situation 1
    int inClearing = 0;  // situation 2
    int limit = 0;  // DIAS_MAXADEP
    bool reachesLimit() const { return toDeposit >= limit; }
};

struct Identification {
    std::optional<ClientRecord> client;
    ClientCheques lists;  // Blocked lists for a blocked client, else Current
    DepositCounts counts;  // only for a client that is not blocked
};

struct LimitConsultation {
    int client = 0;
    int cashier = 0;
    QDateTime at;
    bool consulted = false;  // CONSULTOU "S"/"N"
    QString managerName;  // NOME_CONSULTA, cut to 30
    int toDeposit = 0;  // QUANT_ADEP
    int inClearing = 0;  // QUANT_EMCOMP
};

struct NewCheque {
    int drawer = 0;  // CD_CLIENTE_EMITENTE
    int bearer = 0;  // CD_CLIENTE_PORTADOR
    int chequeNumber = 0;  // NUM_CHEQUE
    int bank = 0;  // NUM_BANCO
    QString branch;  // NUM_AGENCIA
    QString account;  // NUM_CONTA
    Money value;  // VALOR
    QDate received;  // D_RECEBIMENTO
    QDate due;  // D_VENCIMENTO
    QDate situationDate;  // D_SITUACAO
    QDate cashDate;  // D_CAIXA
    QDate deposit;  // D_DEPOSITO, null = NULL (a cheque entered past its deposit)
    QString alinea;  // ALINEA, empty = NULL
    int user = 0;  // CD_USUARIO
    int situation = 1;  // CD_SITUACAO
    int location = 1;  // CD_LOCAL
    QString plate;  // PLACA, empty = NULL
    QString remark;  // OBS, empty = NULL
    std::optional<Money> litres;  // LITROS, nullopt = NULL
    QString paymentTerm;  // TIPO
};

// The consultations a saved cheque marks received.
struct ReceivedMarks {
    struct Consultation {
        int key = 0;  // CD_RELATORIO
        int authorizer = 0;  // CD_USUARIO_GR, 0 = NULL
    };
    QList<Consultation> consultations;
    QList<int> limitConsultations;  // CD_CHQ_MAX
};

ClientCheques ReadClientLists(fb::Transaction& tx, int client, ClientListKind kind);
DepositCounts CountToDeposit(fb::Transaction& tx, int client);
Identification IdentifyClient(fb::Transaction& tx, const QString& digits);

int LogBlockedConsultation(fb::Transaction& tx, int client, int cashier, const QDateTime& at);
int LogLimitConsultation(fb::Transaction& tx, const LimitConsultation& row);

NewCheque PrepareNewCheque(const Session& session, const QDate& today);
void DeriveLitresAndTerm(NewCheque& cheque, double dieselPrice);
// A cheque's value: above zero and within NUMERIC(9,2); else UserError.
void CheckChequeValue(Money value);
void CheckNewCheque(const NewCheque& cheque);
void SaveCheque(fb::Transaction& tx, const NewCheque& cheque, const ReceivedMarks& marks = {});
// SaveCheque for the batch entry, which enters cheques received earlier or
// by another user: the new row goes to the audit trail too.
void SaveBatchCheque(fb::Transaction& tx, const NewCheque& cheque, const ReceivedMarks& marks = {});
// A blocked client released at the counter by `authorizer` (CD_USUARIO,
// `authorizerName`), for the audit trail; nothing else is written until the
// cheque is saved.
void RecordCounterRelease(fb::Transaction& tx, int client, int authorizer, const QString& authorizerName);

void RegisterBank(fb::Transaction& tx, int bank, const QString& name);
QString SituationName(fb::Transaction& tx, int code);

Rows SearchByPlate(fb::Transaction& tx, const QString& plate);

}  // namespace kestro
