/*
 * Reads and writes EMPRESA, the station's own company rows. InsertCompany and UpdateCompany first
 * turn the typed row into stored values through storedValues. That step checks the required
 * fields, the CNPJ, the telephones, the CEP and the text lengths, and throws UserError before any
 * SQL is built. The values are then bound by the lower-case names of kColumns into a statement
 * generated from that same list. Companies reads the rows back trimmed, and CompanyTradeName gives
 * the first row's name for report headers.
 */
#include "operations/CompanyRegistry.h"

#include "core/Cep.h"
#include "core/Documents.h"
#include "core/Phones.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/RegistryText.h"

namespace kestro {

namespace {
// A telephone as stored: its normal form, NULL when empty.
QVariant StoredPhone(const QString& typed, const QString& fieldLabel)
{
    // PhoneProblem returns the operator's message. Throwing it here aborts the whole row before
    // anything is written.
    if (const std::optional<QString> problem = PhoneProblem(typed, fieldLabel))
        throw UserError(*problem);
    // An empty telephone is stored as NULL, not as an empty string.
    return NullIfEmpty(PhoneForStorage(typed));
}

// The company's CNPJ passes the counter's check, as every stored document
// does; it is kept in its printed form, which report headers show.
QVariant StoredCnpj(const QString& typed)
{
    // The CNPJ is optional. A blank one gives an empty QVariant and is not checked.
    if (typed.trimmed().isEmpty())
        return {};
    const std::optional<NormalizedDocument> document = AcceptDocument(typed);
    // A valid CPF is refused as well: only a document of kind Cnpj is accepted.
    if (!document || document->kind != DocumentKind::Cnpj)
        throw UserError(QStringLiteral("O CNPJ da empresa não é válido: confira os 14 números."));
    // Kept in its printed form, not as bare digits the way client documents are.
    return FormatCpfCnpj(document->digits);
}

// Same pattern as StoredPhone: the problem message, else the storage form, with NULL when empty.
QVariant StoredCep(const QString& typed, const QString& fieldLabel)
{
    if (const std::optional<QString> problem = CepProblem(typed, fieldLabel))
        throw UserError(*problem);
    return NullIfEmpty(CepForStorage(typed));
}

// The row's texts as stored, in the order of the SQL below.
QList<QVariant> storedValues(const CompanyRow& row)
{
    // The required-field check runs first, so "Campos Vazios" wins over any length or format
    // problem.
    if (!HasRequiredCompanyFields(row))
        throw UserError(QStringLiteral("Campos Vazios"));
    // The order must match kColumns, because bindAll pairs values.at(i) with kColumns.at(i). An
    // entry added to one list only shifts every later binding. Each StoredText gets its column
    // size and the label used in its message.
    return {
        StoredCnpj(row.cnpj),
        NullIfEmpty(StoredText(row.stateRegistration, column::EMPRESA::INSCRICAOESTADUAL,
                               QStringLiteral("INSCRIÇÃO ESTADUAL"))),
        NullIfEmpty(StoredText(row.tradeName, column::EMPRESA::NOMEFANTASIA, QStringLiteral("NOME"))),
        NullIfEmpty(StoredText(row.city, column::EMPRESA::CIDADE, QStringLiteral("CIDADE"))),
        NullIfEmpty(StoredText(row.uf, column::EMPRESA::UF, QStringLiteral("UF"))),
        StoredPhone(row.fax, QStringLiteral("FAX")),
        NullIfEmpty(StoredText(row.address, column::EMPRESA::ENDERECO, QStringLiteral("LOGRADOURO"))),
        NullIfEmpty(StoredText(row.complement, column::EMPRESA::COMPLEMENTO, QStringLiteral("COMPLEMENTO"))),
        NullIfEmpty(StoredText(row.district, column::EMPRESA::BAIRRO, QStringLiteral("BAIRRO"))),
        StoredCep(row.cep, QStringLiteral("CEP")),
        NullIfEmpty(StoredText(row.contact, column::EMPRESA::CONTATO, QStringLiteral("CONTATO"))),
        StoredPhone(row.phone, QStringLiteral("TELEFONE")),
        StoredPhone(row.mobile, QStringLiteral("CELULAR")),
        NullIfEmpty(StoredText(row.email, column::EMPRESA::EMAIL, QStringLiteral("EMAIL"))),
    };
}

// Serves as the column names in the SQL and, lower-cased, as the parameter names, for example
// ":inscricaoestadual".
const QStringList kColumns = {"CNPJ",    "INSCRICAOESTADUAL", "NOMEFANTASIA", "CIDADE", "UF",
                              "FAX",     "ENDERECO",          "COMPLEMENTO",  "BAIRRO", "CEP",
                              "CONTATO", "TELEFONE",          "CELULAR",      "EMAIL"};

// Binds by position. It needs at least kColumns.size() values, which storedValues supplies.
void bindAll(fb::Query& q, const QList<QVariant>& values)
{
    for (int i = 0; i < kColumns.size(); ++i)
        q.bind(kColumns.at(i).toLower(), values.at(i));
}

// Trims so that the window gets the text without surrounding blanks.
QString trimmedText(const fb::Query& q, const char* column) { return q.text(QLatin1String(column)).trimmed(); }
}  // namespace

// A new list on each call, in alphabetical order.
QStringList StateCodes()
{
    return {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
}

QList<CompanyRow> Companies(fb::Transaction& tx)
{
    QList<CompanyRow> rows;
    // Fields are read by name, so the column order of "select *" does not matter.
    fb::Query q(tx, "select * from EMPRESA order by CDEMPRESA");
    q.execute();
    while (q.next()) {
        CompanyRow r;
        r.code = q.integer("CDEMPRESA");
        r.cnpj = trimmedText(q, "CNPJ");
        r.stateRegistration = trimmedText(q, "INSCRICAOESTADUAL");
        r.tradeName = trimmedText(q, "NOMEFANTASIA");
        r.city = trimmedText(q, "CIDADE");
        r.uf = trimmedText(q, "UF");
        r.fax = trimmedText(q, "FAX");
        r.address = trimmedText(q, "ENDERECO");
        r.complement = trimmedText(q, "COMPLEMENTO");
        r.district = trimmedText(q, "BAIRRO");
        r.cep = trimmedText(q, "CEP");
        r.contact = trimmedText(q, "CONTATO");
        r.phone = trimmedText(q, "TELEFONE");
        r.mobile = trimmedText(q, "CELULAR");
        r.email = trimmedText(q, "EMAIL");
        rows.append(r);
    }
    return rows;
}

int NextCompanyCode(fb::Transaction& tx)
{
    fb::Query q(tx, "select max(CDEMPRESA) as MAXCD from EMPRESA");
    const QVariant max = q.scalar();
    // For an empty table the max comes back invalid and the code is 1. With codes 1 and 3 stored,
    // the next code is 4, so gaps are never reused.
    return max.isValid() ? max.toInt() + 1 : 1;
}

bool HasRequiredCompanyFields(const CompanyRow& row)
{
    // Only whitespace counts as empty. CNPJ, CEP, telephones, contact and email are not required.
    for (const QString* text : {&row.tradeName, &row.address, &row.district, &row.city, &row.uf})
        if (text->trimmed().isEmpty())
            return false;
    return true;
}

int InsertCompany(fb::Transaction& tx, const CompanyRow& row)
{
    // The values are checked before the code is read or the statement is built, so a UserError
    // leaves nothing written.
    const QList<QVariant> values = storedValues(row);
    const int code = NextCompanyCode(tx);
    QStringList params;
    for (const QString& c : kColumns)
        params.append(u':' + c.toLower());
    fb::Query q(tx,
                QStringLiteral("insert into EMPRESA (CDEMPRESA, %1) values (:cdempresa, %2)")
                    .arg(kColumns.join(u", "), params.join(u", ")));
    q.bind("cdempresa", code);
    bindAll(q, values);
    try {
        q.execute();
    } catch (const fb::Error& e) {
        // Two stations can read the same max and insert the same CDEMPRESA. The second one is
        // refused by the key and gets a message to retry. Any other database error is rethrown
        // unchanged.
        if (e.isDuplicateKey())
            throw UserError(QStringLiteral("Outro terminal gravou uma empresa neste mesmo instante. "
                                           "Nada foi gravado; tente novamente."));
        throw;
    }
    return code;
}

void UpdateCompany(fb::Transaction& tx, const CompanyRow& row)
{
    const QList<QVariant> values = storedValues(row);
    QStringList sets;
    for (const QString& c : kColumns)
        sets.append(QStringLiteral("%1 = :%2").arg(c, c.toLower()));
    fb::Query q(tx, QStringLiteral("update EMPRESA set %1 where CDEMPRESA = :cdempresa").arg(sets.join(u", ")));
    q.bind("cdempresa", row.code);
    bindAll(q, values);
    q.execute();
    // No row affected means the CDEMPRESA no longer exists, so the operator is told instead of the
    // call silently succeeding.
    if (q.rowsAffected() == 0)
        throw UserError(QStringLiteral("O registro da empresa não existe mais (outro terminal o apagou). "
                                       "Nada foi gravado."));
}

void DeleteCompany(fb::Transaction& tx, int code)
{
    // A code that no longer exists is not an error, because rowsAffected is not checked here.
    fb::Query q(tx, "delete from EMPRESA where CDEMPRESA = :cd");
    q.bind("cd", code).execute();
}

QString CompanyTradeName(fb::Transaction& tx)
{
    // The row with the lowest CDEMPRESA. An empty table gives an empty QString.
    fb::Query q(tx, "select first 1 NOMEFANTASIA from EMPRESA order by CDEMPRESA");
    q.execute();
    return q.next() ? q.text("NOMEFANTASIA").trimmed() : QString();
}

}  // namespace kestro
