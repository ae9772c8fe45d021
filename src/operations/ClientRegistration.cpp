/*
 * Validates and writes client rows: CLIENTE, its P_FISICA or P_JURIDICA details and its REFERENCIA
 * rows. Each write first passes its data through Stored, which applies the storage forms (upper
 * case, normalised phones and CEP, joined lines). The data then goes through the checks of name,
 * document and column sizes, and only then is it bound and executed, with empty optional texts
 * going in as NULL. The unique index on CPF_CNPJ is the last guard against a duplicate document,
 * and RefusingDocumentInUse turns its refusal into DocumentInUse. The lookups by document order
 * duplicate rows so that a blocked one is found first.
 */
#include "operations/ClientRegistration.h"

#include "core/Cep.h"
#include "core/Documents.h"
#include "core/Phones.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "data/FbError.h"

#include <QVariant>

namespace kestro {

namespace {

// One field to check; `value` refers into the data being checked, so a Column must not outlive
// that data or the call it is built for.
struct Column {
    const char* name;  // the column
    QString label;  // the field as the window labels it
    const QString& value;
    int size;  // characters the column holds
    // A value of a shape (a telephone, a CEP): the rule's problem, whose
    // stored forms all fit the column.
    std::optional<QString> (*shapeProblem)(const QString& typed, const QString& fieldLabel) = nullptr;
};

// Checks in the listed order and stops at the first problem, which it returns with the column's
// name; a shape rule takes the place of the length check, since its stored forms fit the column.
std::optional<TextProblem> FirstProblem(std::initializer_list<Column> columns)
{
    for (const Column& c : columns) {
        const std::optional<QString> problem = c.shapeProblem ? c.shapeProblem(c.value, c.label)
                                                              : TextColumnProblem(c.value, c.size, c.label);
        if (problem)
            return TextProblem{QLatin1String(c.name), *problem};
    }
    return std::nullopt;
}

// A telephone as stored: its normal form, or the text as given when it has
// none (Require then names it).
QString StoredPhone(const QString& typed) { return NormalizePhone(typed).value_or(typed.trimmed()); }

// Throws only the message of the first problem; the column's name is dropped.
template <class Data> void Require(const Data& data)
{
    if (const auto problem = FindTextProblem(data))
        throw UserError(problem->message);
}

// Optional columns hold NULL rather than an empty text.
QVariant TextOrNull(const QString& text) { return NullIfEmpty(text.trimmed()); }

// What the edits already do as the operator types, applied once more so that
// callers without widgets store the same forms.
ClientData Stored(ClientData c)
{
    // Name and UF are trimmed here; the other texts are trimmed only when bound through
    // TextOrNull.
    c.Nome = UpperCaseForStorage(c.Nome.trimmed());
    c.CpfCnpj = c.CpfCnpj.trimmed();
    c.Endereco = UpperCaseForStorage(c.Endereco);
    c.Bairro = UpperCaseForStorage(c.Bairro);
    c.Cidade = UpperCaseForStorage(c.Cidade);
    c.Uf = UpperCaseForStorage(c.Uf.trimmed());
    // A CEP that cannot be normalised is kept as typed, trimmed, so CepProblem can report it.
    c.Cep = NormalizeCep(c.Cep).value_or(c.Cep.trimmed());
    c.Fone1 = StoredPhone(c.Fone1);
    c.Fone2 = StoredPhone(c.Fone2);
    c.Obs = UpperCaseForStorage(JoinLines(c.Obs));
    return c;
}

NaturalPersonData Stored(NaturalPersonData p)
{
    p.Ci = UpperCaseForStorage(p.Ci);
    p.UfCi = UpperCaseForStorage(p.UfCi.trimmed());
    p.NomePai = UpperCaseForStorage(p.NomePai);
    p.NomeMae = UpperCaseForStorage(p.NomeMae);
    p.Naturalidade = UpperCaseForStorage(p.Naturalidade);
    p.EndTrabalho = UpperCaseForStorage(p.EndTrabalho);
    p.FoneTrabalho = StoredPhone(p.FoneTrabalho);
    return p;
}

CompanyData Stored(CompanyData c)
{
    c.InscEstadual = UpperCaseForStorage(c.InscEstadual);
    c.Autorizacao = UpperCaseForStorage(c.Autorizacao);
    return c;
}

ReferenceData Stored(ReferenceData r)
{
    r.Nome = UpperCaseForStorage(r.Nome.trimmed());
    r.NomeContato = UpperCaseForStorage(r.NomeContato);
    r.Fone = StoredPhone(r.Fone);
    return r;
}

// TIPO_CLIENTE goes in as NULL when no kind is set; NOME and CPF_CNPJ are bound as they are, never
// as NULL, since RequireNameAndDocument refuses them empty.
void BindClient(fb::Query& q, const ClientData& c)
{
    q.bind("nome", c.Nome)
        .bind("doc", c.CpfCnpj)
        .bind("endereco", TextOrNull(c.Endereco))
        .bind("bairro", TextOrNull(c.Bairro))
        .bind("cidade", TextOrNull(c.Cidade))
        .bind("uf", TextOrNull(c.Uf))
        .bind("cep", TextOrNull(c.Cep))
        .bind("fone1", TextOrNull(c.Fone1))
        .bind("fone2", TextOrNull(c.Fone2))
        .bind("cadastro", DateOrNull(c.DCadastramento))
        .bind("obs", TextOrNull(c.Obs))
        .bind("tipo", c.TipoCliente ? QVariant(ToCode(*c.TipoCliente)) : QVariant())
        .bind("situacao", TextOrNull(c.SituacaoCliente))
        .bind("pendencia", TextOrNull(c.Pendencia));
}

// Runs after Stored, so a name made only of blanks counts as empty.
void RequireNameAndDocument(const ClientData& c)
{
    if (c.Nome.isEmpty() || c.CpfCnpj.isEmpty())
        throw UserError(QStringLiteral("Preencha os Campos! (Nome,CPF/CNPJ)"));
}

// A client is found at the counter by the digits of a document whose check
// digits fit: one stored otherwise could never be found there. Whatever
// window or program stores it, the document goes through the counter's
// check and is stored as its digits. A client rewritten keeps the document
// it has (`keptDigits`), even one stored before repeated digits were refused.
void RequireAcceptedDocument(ClientData& c, const QString& keptDigits = QString())
{
    const std::optional<NormalizedDocument> document = AcceptDocument(c.CpfCnpj, keptDigits);
    if (!document)
        throw UserError(kWrongDocument);
    // From here on the client carries only the document's digits, whatever punctuation was typed.
    c.CpfCnpj = document->digits;
}

}  // namespace

// Blank text and an invalid birth date count as nothing, so a form left untouched is empty.
bool NaturalPersonData::isEmpty() const
{
    return Ci.trimmed().isEmpty() && UfCi.trimmed().isEmpty() && NomePai.trimmed().isEmpty()
        && NomeMae.trimmed().isEmpty() && Naturalidade.trimmed().isEmpty() && EndTrabalho.trimmed().isEmpty()
        && FoneTrabalho.trimmed().isEmpty() && !DNascimento.isValid();
}

bool CompanyData::isEmpty() const { return InscEstadual.trimmed().isEmpty() && Autorizacao.trimmed().isEmpty(); }

// The order of the list is the order in which problems are reported; both telephones share the
// label Fone.
std::optional<TextProblem> FindTextProblem(const ClientData& c)
{
    return FirstProblem({
        {"NOME", QStringLiteral("Nome"), c.Nome, column::CLIENTE::NOME},
        {"CPF_CNPJ", QStringLiteral("CPF/CNPJ"), c.CpfCnpj, column::CLIENTE::CPF_CNPJ},
        {"FONE1", QStringLiteral("Fone"), c.Fone1, column::CLIENTE::FONE1, &PhoneProblem},
        {"ENDERECO", QStringLiteral("Endereço"), c.Endereco, column::CLIENTE::ENDERECO},
        {"BAIRRO", QStringLiteral("Bairro"), c.Bairro, column::CLIENTE::BAIRRO},
        {"CIDADE", QStringLiteral("Cidade"), c.Cidade, column::CLIENTE::CIDADE},
        {"UF", QStringLiteral("UF"), c.Uf, column::CLIENTE::UF},
        {"CEP", QStringLiteral("CEP"), c.Cep, column::CLIENTE::CEP, &CepProblem},
        {"FONE2", QStringLiteral("Fone"), c.Fone2, column::CLIENTE::FONE2, &PhoneProblem},
        {"SITUACAO_CLIENTE", QStringLiteral("Situação"), c.SituacaoCliente, column::CLIENTE::SITUACAO_CLIENTE},
        {"OBS", QStringLiteral("Obs"), c.Obs, column::CLIENTE::OBS},
        {"PENDENCIA", QStringLiteral("Pendência"), c.Pendencia, column::CLIENTE::PENDENCIA},
    });
}

std::optional<TextProblem> FindTextProblem(const NaturalPersonData& p)
{
    return FirstProblem({
        {"CI", QStringLiteral("CI"), p.Ci, column::P_FISICA::CI},
        {"UF_CI", QStringLiteral("UF"), p.UfCi, column::P_FISICA::UF_CI},
        {"NATURALIDADE", QStringLiteral("Naturalidade"), p.Naturalidade, column::P_FISICA::NATURALIDADE},
        {"NOME_PAI", QStringLiteral("Nome Pai"), p.NomePai, column::P_FISICA::NOME_PAI},
        {"NOME_MAE", QStringLiteral("Nome Mãe"), p.NomeMae, column::P_FISICA::NOME_MAE},
        {"END_TRABALHO", QStringLiteral("Endereço Trabalho"), p.EndTrabalho, column::P_FISICA::END_TRABALHO},
        {"FONE_TRABALHO", QStringLiteral("Fone Trabalho"), p.FoneTrabalho, column::P_FISICA::FONE_TRABALHO, &PhoneProblem},
    });
}

std::optional<TextProblem> FindTextProblem(const CompanyData& c)
{
    return FirstProblem({
        {"INSC_ESTADUAL", QStringLiteral("Inscrição Estadual"), c.InscEstadual, column::P_JURIDICA::INSC_ESTADUAL},
        {"AUTORIZACAO", QStringLiteral("Autorização"), c.Autorizacao, column::P_JURIDICA::AUTORIZACAO},
    });
}

std::optional<TextProblem> FindTextProblem(const ReferenceData& r)
{
    return FirstProblem({
        {"NOME", QStringLiteral("Referência"), r.Nome, column::REFERENCIA::NOME},
        {"NOME_CONTATO", QStringLiteral("Nome de Contato"), r.NomeContato, column::REFERENCIA::NOME_CONTATO},
        {"FONE", QStringLiteral("Fone"), r.Fone, column::REFERENCIA::FONE, &PhoneProblem},
        {"CONFIRMAR", QStringLiteral("Confirmado"), r.Confirmar, column::REFERENCIA::CONFIRMAR},
    });
}

// The 26 states and the Federal District, built once.
const QStringList& BrazilianStates()
{
    static const QStringList states = {
        "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO",
    };
    return states;
}

// An empty state is accepted; anything else must match an entry of the list exactly, in upper
// case.
bool IsAcceptedState(const QString& state) { return state.isEmpty() || BrazilianStates().contains(state); }

// A date not given passes; otherwise at least kMinimumAgeDays must lie between it and today.
bool IsAcceptedBirthDate(const QDate& birth, const QDate& today)
{
    return !birth.isValid() || birth.daysTo(today) >= kMinimumAgeDays;
}

// Only a date after today is refused; no date at all passes.
bool IsAcceptedRegistrationDate(const QDate& registered, const QDate& today)
{
    return !registered.isValid() || registered <= today;
}

DocumentInUse::DocumentInUse()
    : UserError(QStringLiteral("Cliente Já Cadastrado!"))
{
}

DocumentInUse::DocumentInUse(const QString& message)
    : UserError(message)
{
}

// For a duplicate that the unique index found at write time, after the earlier lookup saw none.
DocumentInUse DocumentInUse::StoredMeanwhile()
{
    return DocumentInUse(QStringLiteral("Cliente Já Cadastrado!\r\rOutra estação acabou de gravar um cliente com este "
                                        "CPF/CNPJ. Nada foi gravado."));
}

namespace {

// The unique index on CPF_CNPJ refusing the row; a lock conflict there is
// another station's uncommitted client with this document.
template <class Write> void RefusingDocumentInUse(Write&& write)
{
    try {
        write();
    } catch (const fb::Error& e) {
        // Only a duplicate key is translated; every other error is rethrown as it came.
        if (!e.isDuplicateKey())
            throw;
        throw DocumentInUse::StoredMeanwhile();
    }
}

}  // namespace

// The order matters: the name and document checks run on normalised data, and the lookup by
// document uses the digits RequireAcceptedDocument left. A client that another station stores
// between the lookup and the insert is caught by the unique index instead.
int InsertClient(fb::Transaction& tx, const ClientData& data)
{
    ClientData c = Stored(data);
    RequireNameAndDocument(c);
    RequireAcceptedDocument(c);
    Require(c);
    if (FindClientByDocument(tx, c.CpfCnpj))
        throw DocumentInUse();
    // The key 1 is a placeholder: the table's trigger assigns the real one.
    fb::Query q(tx,
                "insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, ENDERECO, BAIRRO, CIDADE, UF, CEP, FONE1, "
                "FONE2, D_CADASTRAMENTO, OBS, TIPO_CLIENTE, SITUACAO_CLIENTE, PENDENCIA) "
                "values (1, :nome, :doc, :endereco, :bairro, :cidade, :uf, :cep, :fone1, :fone2, :cadastro, "
                ":obs, :tipo, :situacao, :pendencia) returning CD_CLIENTE");
    BindClient(q, c);
    RefusingDocumentInUse([&] { q.execute(); });
    // Steps onto the row RETURNING gives, whose CD_CLIENTE is the key actually stored.
    q.next();
    return q.integer("CD_CLIENTE");
}

void UpdateClient(fb::Transaction& tx, int clientCode, const ClientData& data)
{
    ClientData c = Stored(data);
    RequireNameAndDocument(c);
    // The stored document is read so that RequireAcceptedDocument accepts it unchanged; for a key
    // that no longer exists it reads as empty and the update below affects no row.
    fb::Query stored(tx, "select CPF_CNPJ from CLIENTE where CD_CLIENTE = :code");
    stored.bind("code", clientCode);
    RequireAcceptedDocument(c, stored.scalar().toString().trimmed());
    Require(c);
    fb::Query q(tx,
                "update CLIENTE set NOME = :nome, CPF_CNPJ = :doc, ENDERECO = :endereco, BAIRRO = :bairro, "
                "CIDADE = :cidade, UF = :uf, CEP = :cep, FONE1 = :fone1, FONE2 = :fone2, "
                "D_CADASTRAMENTO = :cadastro, OBS = :obs, TIPO_CLIENTE = :tipo, SITUACAO_CLIENTE = :situacao, "
                "PENDENCIA = :pendencia where CD_CLIENTE = :code");
    BindClient(q, c);
    q.bind("code", clientCode);
    // There is no lookup by document here: a document another client already has is refused by the
    // unique index, as DocumentInUse::StoredMeanwhile.
    RefusingDocumentInUse([&] { q.execute(); });
    // No row changed means the key is gone, deleted at another station.
    if (q.rowsAffected() == 0)
        throw UserError(QStringLiteral("O cliente não está mais cadastrado: outra estação o excluiu."));
}

// One P_FISICA row per client: created when missing, otherwise every column overwritten, with
// empty fields becoming NULL.
void SaveNaturalPerson(fb::Transaction& tx, int clientCode, const NaturalPersonData& data)
{
    const NaturalPersonData p = Stored(data);
    Require(p);
    fb::Query(tx,
              "update or insert into P_FISICA (CD_CLIENTE, CI, UF_CI, NOME_PAI, NOME_MAE, NATURALIDADE, "
              "D_NASCIMENTO, END_TRABALHO, FONE_TRABALHO) values (:code, :ci, :ufci, :pai, :mae, :natural, "
              ":nascimento, :trabalho, :fonetrabalho) matching (CD_CLIENTE)")
        .bind("code", clientCode)
        .bind("ci", TextOrNull(p.Ci))
        .bind("ufci", TextOrNull(p.UfCi))
        .bind("pai", TextOrNull(p.NomePai))
        .bind("mae", TextOrNull(p.NomeMae))
        .bind("natural", TextOrNull(p.Naturalidade))
        .bind("nascimento", DateOrNull(p.DNascimento))
        .bind("trabalho", TextOrNull(p.EndTrabalho))
        .bind("fonetrabalho", TextOrNull(p.FoneTrabalho))
        .execute();
}

// Same pattern as SaveNaturalPerson, for the single P_JURIDICA row.
void SaveCompany(fb::Transaction& tx, int clientCode, const CompanyData& data)
{
    const CompanyData c = Stored(data);
    Require(c);
    fb::Query(tx,
              "update or insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL, AUTORIZACAO) "
              "values (:code, :insc, :autorizacao) matching (CD_CLIENTE)")
        .bind("code", clientCode)
        .bind("insc", TextOrNull(c.InscEstadual))
        .bind("autorizacao", TextOrNull(c.Autorizacao))
        .execute();
}

// The name is required before the size checks; the key is read back through RETURNING, as in
// InsertClient.
int InsertReference(fb::Transaction& tx, int clientCode, const ReferenceData& data)
{
    const ReferenceData r = Stored(data);
    if (r.Nome.isEmpty())
        throw UserError(QStringLiteral("Preencha os Campos! (Referência)"));
    Require(r);
    fb::Query q(tx,
                "insert into REFERENCIA (CD_REFERENCIA, CD_CLIENTE, NOME, NOME_CONTATO, FONE, CONFIRMAR) "
                "values (1, :code, :nome, :contato, :fone, :confirmar) returning CD_REFERENCIA");
    q.bind("code", clientCode)
        .bind("nome", r.Nome)
        .bind("contato", TextOrNull(r.NomeContato))
        .bind("fone", TextOrNull(r.Fone))
        .bind("confirmar", TextOrNull(r.Confirmar))
        .execute();
    q.next();
    return q.integer("CD_REFERENCIA");
}

void DeleteClient(fb::Transaction& tx, int clientCode)
{
    // The rows keyed by the client go before the CLIENTE row itself. Nothing is checked or audited
    // here; RemoveClient does that and locks the client first.
    for (const char* sql :
         {"delete from REFERENCIA where CD_CLIENTE = :code", "delete from P_FISICA where CD_CLIENTE = :code",
          "delete from P_JURIDICA where CD_CLIENTE = :code", "delete from CLIENTE where CD_CLIENTE = :code"})
        fb::Query(tx, QLatin1String(sql)).bind("code", clientCode).execute();
}

// The details are checked before UpdateClient so that a problem in them stops the call before
// anything is written. A null detail is skipped, and an empty one is checked but not saved, so no
// empty row is created.
void CompleteClient(fb::Transaction& tx, int clientCode, const ClientData& client, const NaturalPersonData* person,
                    const CompanyData* company)
{
    if (person)
        Require(Stored(*person));
    if (company)
        Require(Stored(*company));
    UpdateClient(tx, clientCode, client);
    if (person && !person->isEmpty())
        SaveNaturalPerson(tx, clientCode, *person);
    if (company && !company->isEmpty())
        SaveCompany(tx, clientCode, *company);
}

namespace {

// The columns ReadClientRecord expects; both queries below select them.
constexpr const char* kClientRecordColumns = "CD_CLIENTE, NOME, CPF_CNPJ, D_CADASTRAMENTO, SITUACAO_CLIENTE";

// Reads the first row only; its texts are not trimmed here.
std::optional<ClientRecord> ReadClientRecord(fb::Query& q)
{
    if (!q.next())
        return std::nullopt;
    ClientRecord c;
    c.code = q.integer("CD_CLIENTE");
    c.name = q.text("NOME");
    c.document = q.text("CPF_CNPJ");
    c.registered = q.date("D_CADASTRAMENTO");
    c.situation = q.text("SITUACAO_CLIENTE");
    return c;
}

}  // namespace

// Example: two rows with the same digits, key 7 with situation L and key 12 with situation B. The
// blocked one, 12, is returned; among rows of equal standing the lowest key wins.
std::optional<ClientRecord> FindClient(fb::Transaction& tx, const QString& digits)
{
    // "first 1 ... order by CD_CLIENTE" would walk the primary key; the rows
    // of the document (one, or the few of an older database) are found by
    // its index and sorted.
    fb::Query q(tx,
                QStringLiteral("select first 1 %1 from CLIENTE where CPF_CNPJ = :doc "
                               "order by iif(SITUACAO_CLIENTE starting with 'B', 0, 1), CD_CLIENTE + 0")
                    .arg(QLatin1String(kClientRecordColumns)));
    q.bind("doc", digits).execute();
    return ReadClientRecord(q);
}

std::optional<ClientRecord> ClientRecordByCode(fb::Transaction& tx, int clientCode)
{
    fb::Query q(
        tx, QStringLiteral("select %1 from CLIENTE where CD_CLIENTE = :code").arg(QLatin1String(kClientRecordColumns)));
    q.bind("code", clientCode).execute();
    return ReadClientRecord(q);
}

// Only the key of the row FindClient chooses, so a blocked duplicate is the one reported.
std::optional<int> FindClientByDocument(fb::Transaction& tx, const QString& digits)
{
    const std::optional<ClientRecord> client = FindClient(tx, digits);
    return client ? std::optional<int>(client->code) : std::nullopt;
}

// count(*) always yields a row, so a client without references gives 0.
int CountReferences(fb::Transaction& tx, int clientCode)
{
    return fb::Query(tx, "select count(*) from REFERENCIA where CD_CLIENTE = :code")
        .bind("code", clientCode)
        .scalar()
        .toInt();
}

}  // namespace kestro
