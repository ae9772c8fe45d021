#pragma once

#include "core/Codes.h"
#include "core/UserError.h"
#include "data/Firebird.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestro {

// One CLIENTE row as the registration writes it. Names and addresses are
// stored upper case; the document as digits (AcceptDocument); telephones
// and CEP with their mask characters.
struct ClientData {
    QString Nome;
    QString CpfCnpj;
    QString Endereco;
    QString Bairro;
    QString Cidade;
    QString Uf;
    QString Cep;
    QString Fone1;
    QString Fone2;
    QString Obs;
    std::optional<PersonKind> TipoCliente;
    QString SituacaoCliente = QStringLiteral("L");
    QString Pendencia = QStringLiteral("N");
    QDate DCadastramento;
};

// P_FISICA: the details of a natural person.
struct NaturalPersonData {
    QString Ci;
    QString UfCi;
    QString NomePai;
    QString NomeMae;
    QString Naturalidade;
    QString EndTrabalho;
    QString FoneTrabalho;
    QDate DNascimento;

    // Nothing typed: no detail row is written.
    bool isEmpty() const;
};

// P_JURIDICA: the details of a company.
struct CompanyData {
    QString InscEstadual;
    QString Autorizacao;

    bool isEmpty() const;
};

// REFERENCIA: a reference the client gave.
struct ReferenceData {
    QString Nome;
    QString NomeContato;
    QString Fone;
    QString Confirmar = QStringLiteral("S");
};

// A value that cannot be stored: too long for its column, with a character
// ISO 8859-1 lacks, or a telephone that is no number in use (PhoneProblem).
// `column` names the column, `message` is for the operator.
struct TextProblem {
    QString column;
    QString message;
};

std::optional<TextProblem> FindTextProblem(const ClientData& client);
std::optional<TextProblem> FindTextProblem(const NaturalPersonData& person);
std::optional<TextProblem> FindTextProblem(const CompanyData& company);
std::optional<TextProblem> FindTextProblem(const ReferenceData& reference);

// The 27 states, in the order the state boxes offer them.
const QStringList& BrazilianStates();
// Empty, or one of BrazilianStates().
bool IsAcceptedState(const QString& state);

// Birth dates must lie at least this many days (fifteen years) before today.
constexpr int kMinimumAgeDays = 5475;
// Empty, or at least kMinimumAgeDays before `today`.
bool IsAcceptedBirthDate(const QDate& birth, const QDate& today);
// Empty, or not after `today`.
bool IsAcceptedRegistrationDate(const QDate& registered, const QDate& today);

// The operations below run inside the caller's write transaction and throw
// UserError for a value that cannot be stored (before anything is written)
// and fb::Error for what the database refuses. A client's document must pass
// the counter's check (AcceptDocument), else kWrongDocument; it is stored as
// its digits.

// Two clients never share a CPF/CNPJ: a document another client has is
// refused with DocumentInUse, whether this transaction sees that client
// (read committed) or the database's unique index refuses the row because
// another station stored it a moment ago.
class DocumentInUse : public UserError {
public:
    DocumentInUse();  // "Cliente Já Cadastrado!"
    // The unique index refused it: stored elsewhere just now.
    static DocumentInUse StoredMeanwhile();

private:
    explicit DocumentInUse(const QString& message);
};

// Stores a new client and gives the CD_CLIENTE the database assigned to it.
// The key comes back from the insert itself: with several stations the
// highest key need not be this station's client.
int InsertClient(fb::Transaction& tx, const ClientData& client);
// Rewrites the client's own columns.
void UpdateClient(fb::Transaction& tx, int clientCode, const ClientData& client);
// Writes or rewrites the client's detail row.
void SaveNaturalPerson(fb::Transaction& tx, int clientCode, const NaturalPersonData& person);
void SaveCompany(fb::Transaction& tx, int clientCode, const CompanyData& company);
// Stores a reference of the client; gives its CD_REFERENCIA.
int InsertReference(fb::Transaction& tx, int clientCode, const ReferenceData& reference);
// Removes the client with its references and detail rows.
void DeleteClient(fb::Transaction& tx, int clientCode);

// The second step of a registration whose client row was stored first: the
// client's columns and, when any was typed, its detail row.
void CompleteClient(fb::Transaction& tx, int clientCode, const ClientData& client, const NaturalPersonData* person,
                    const CompanyData* company);

// What the counter needs to know of a client found by its document.
struct ClientRecord {
    int code = 0;
    QString name;
    QString document;  // CPF_CNPJ, digits
    QDate registered;  // D_CADASTRAMENTO, null when empty
    QString situation;  // SITUACAO_CLIENTE
    // "B" blocked, anything else released.
    bool isBlocked() const { return situation.startsWith(u'B'); }
};

// The client whose CPF_CNPJ is exactly `digits`. A database from before the
// document was unique may hold several: then a blocked one first (the
// counter must not take a cheque from a blocked client because a released
// twin has a lower key), else the lowest key.
std::optional<ClientRecord> FindClient(fb::Transaction& tx, const QString& digits);
// The client with the key `clientCode`.
std::optional<ClientRecord> ClientRecordByCode(fb::Transaction& tx, int clientCode);
// Its key only.
std::optional<int> FindClientByDocument(fb::Transaction& tx, const QString& digits);
int CountReferences(fb::Transaction& tx, int clientCode);

}  // namespace kestro
