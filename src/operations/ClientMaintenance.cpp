/*
 * Alters and deletes registered clients inside the caller's transaction. Reads go through
 * ReadClientRow, which can lock the CLIENTE row so that a concurrent change at another station
 * waits or fails with a message, and ReadDetails adds the P_FISICA and P_JURIDICA rows.
 * AlterClient locks and re-reads the client, compares it with what the window showed, writes the
 * edited columns over what is stored now and records the before/after audit. RemoveClient locks,
 * asks ClientDeletionObstacle for a reason to refuse, captures the rows for the audit and only
 * then deletes them.
 */
#include "operations/ClientMaintenance.h"

#include "core/Documents.h"
#include "core/ValueFormat.h"
#include "data/FbError.h"
#include "operations/Audit.h"

namespace kestro {

namespace {

// CHAR columns come padded with blanks; NULL reads as empty.
QString Text(const fb::Query& q, const char* column) { return TrimmedRight(q.text(QLatin1String(column))); }

// Shared by the plain and the locking read; the locking one appends WITH LOCK to this text, so it
// must keep ending with the where clause.
const QString kClientColumns = QStringLiteral(
    "select CD_CLIENTE, NOME, CPF_CNPJ, ENDERECO, BAIRRO, CIDADE, UF, CEP, FONE1, FONE2, D_CADASTRAMENTO, OBS, "
    "TIPO_CLIENTE, SITUACAO_CLIENTE, PENDENCIA from CLIENTE where CD_CLIENTE = :code");

// Fills every column but the key, which the caller sets; TIPO_CLIENTE is turned from its stored
// code into a PersonKind.
ClientData ClientFrom(const fb::Query& q)
{
    ClientData c;
    c.Nome = Text(q, "NOME");
    c.CpfCnpj = Text(q, "CPF_CNPJ");
    c.Endereco = Text(q, "ENDERECO");
    c.Bairro = Text(q, "BAIRRO");
    c.Cidade = Text(q, "CIDADE");
    c.Uf = Text(q, "UF");
    c.Cep = Text(q, "CEP");
    c.Fone1 = Text(q, "FONE1");
    c.Fone2 = Text(q, "FONE2");
    c.DCadastramento = q.date(QStringLiteral("D_CADASTRAMENTO"));
    c.Obs = Text(q, "OBS");
    c.TipoCliente = PersonKindFromCode(Text(q, "TIPO_CLIENTE"));
    c.SituacaoCliente = Text(q, "SITUACAO_CLIENTE");
    c.Pendencia = Text(q, "PENDENCIA");
    return c;
}

// The client row, locked for the rest of `tx` when `lock`: another
// station's alteration, deletion or blocking of it waits for this one.
std::optional<ClientData> ReadClientRow(fb::Transaction& tx, int clientCode, bool lock)
{
    try {
        fb::Query q(tx, lock ? kClientColumns + QStringLiteral(" with lock") : kClientColumns);
        q.bind("code", clientCode).execute();
        if (!q.next())
            return std::nullopt;
        return ClientFrom(q);
    } catch (const fb::Error& e) {
        // A lock conflict means another transaction holds this row unfinished; it becomes a
        // UserError so the action stops with nothing written, while any other database error
        // propagates unchanged.
        if (!e.isLockConflict())
            throw;
        throw UserError(QStringLiteral("Este cliente está sendo alterado em outra estação neste momento. "
                                       "Nada foi gravado; tente de novo em instantes."));
    }
}

// Locks the row for the rest of the transaction and fails with a UserError when the client is
// gone, so the caller proceeds on a row that exists and cannot change under it.
ClientData RequireClientRow(fb::Transaction& tx, int clientCode)
{
    std::optional<ClientData> row = ReadClientRow(tx, clientCode, true);
    if (!row)
        throw UserError(QStringLiteral("O cliente não está mais cadastrado: outra estação o excluiu."));
    return *row;
}

// Both detail tables are read whatever the client's kind, so hasPerson and hasCompany tell which
// rows exist; the fields of a missing row stay empty.
void ReadDetails(fb::Transaction& tx, StoredClient& s)
{
    fb::Query p(tx,
                "select CI, UF_CI, NOME_PAI, NOME_MAE, NATURALIDADE, D_NASCIMENTO, END_TRABALHO, FONE_TRABALHO "
                "from P_FISICA where CD_CLIENTE = :code");
    p.bind("code", s.code).execute();
    if ((s.hasPerson = p.next())) {
        s.person.Ci = Text(p, "CI");
        s.person.UfCi = Text(p, "UF_CI");
        s.person.NomePai = Text(p, "NOME_PAI");
        s.person.NomeMae = Text(p, "NOME_MAE");
        s.person.Naturalidade = Text(p, "NATURALIDADE");
        s.person.DNascimento = p.date(QStringLiteral("D_NASCIMENTO"));
        s.person.EndTrabalho = Text(p, "END_TRABALHO");
        s.person.FoneTrabalho = Text(p, "FONE_TRABALHO");
    }
    fb::Query j(tx, "select INSC_ESTADUAL, AUTORIZACAO from P_JURIDICA where CD_CLIENTE = :code");
    j.bind("code", s.code).execute();
    if ((s.hasCompany = j.next())) {
        s.company.InscEstadual = Text(j, "INSC_ESTADUAL");
        s.company.Autorizacao = Text(j, "AUTORIZACAO");
    }
}

bool SamePerson(const NaturalPersonData& a, const NaturalPersonData& b)
{
    return a.Ci == b.Ci && a.UfCi == b.UfCi && a.NomePai == b.NomePai && a.NomeMae == b.NomeMae
        && a.Naturalidade == b.Naturalidade && a.DNascimento == b.DNascimento && a.EndTrabalho == b.EndTrabalho
        && a.FoneTrabalho == b.FoneTrabalho;
}

bool SameCompany(const CompanyData& a, const CompanyData& b)
{
    return a.InscEstadual == b.InscEstadual && a.Autorizacao == b.Autorizacao;
}

// Whether the query, which binds :code, yields a value; each caller selects `first 1 1`, so one
// row is enough.
bool Exists(fb::Transaction& tx, const char* sql, int clientCode)
{
    fb::Query q(tx, QLatin1String(sql));
    q.bind("code", clientCode);
    return q.scalar().isValid();
}

}  // namespace

StaleClient::StaleClient()
    : UserError(QStringLiteral("Este cliente foi alterado em outra estação depois de ser mostrado aqui.\r"
                               "Nada do que foi digitado foi gravado; o cliente é mostrado agora como está "
                               "gravado: repita a alteração."))
{
}

// An unlocked read; AlterClient later compares this copy with a locked re-read.
std::optional<StoredClient> ReadStoredClient(fb::Transaction& tx, int clientCode)
{
    std::optional<ClientData> row = ReadClientRow(tx, clientCode, false);
    if (!row)
        return std::nullopt;
    StoredClient s;
    s.code = clientCode;
    s.client = *row;
    ReadDetails(tx, s);
    return s;
}

// CEP, registration date, situation and pending mark are not compared, so a change to those at
// another station meanwhile does not make the shown copy stale.
bool SameAlterableData(const StoredClient& a, const StoredClient& b)
{
    const ClientData& x = a.client;
    const ClientData& y = b.client;
    return x.Nome == y.Nome && x.CpfCnpj == y.CpfCnpj && x.Fone1 == y.Fone1 && x.Fone2 == y.Fone2
        && x.Endereco == y.Endereco && x.Bairro == y.Bairro && x.Cidade == y.Cidade && x.Uf == y.Uf && x.Obs == y.Obs
        && x.TipoCliente == y.TipoCliente && a.hasPerson == b.hasPerson && a.hasCompany == b.hasCompany
        && SamePerson(a.person, b.person) && SameCompany(a.company, b.company);
}

bool DocumentUsedByAnother(fb::Transaction& tx, const QString& digits, int exceptCode)
{
    // The client's own key is excluded, so a client keeping its document is not counted against
    // itself.
    fb::Query q(tx, "select first 1 1 from CLIENTE where CPF_CNPJ = :doc and CD_CLIENTE <> :code");
    q.bind("doc", digits).bind("code", exceptCode);
    return q.scalar().isValid();
}

void AlterClient(fb::Transaction& tx, const StoredClient& shown, const StoredClient& changed)
{
    // The document the window showed is passed as the one kept, so an unchanged document is
    // accepted even where a new one with the same digits would be refused; `document.digits` is
    // what gets stored.
    const std::optional<NormalizedDocument> accepted = AcceptDocument(changed.client.CpfCnpj, shown.client.CpfCnpj);
    if (!accepted)
        throw UserError(kWrongDocument);
    const NormalizedDocument& document = *accepted;

    StoredClient now;
    now.code = shown.code;
    // Locking before comparing means no other station can change the row between the comparison
    // and the update below.
    now.client = RequireClientRow(tx, shown.code);
    ReadDetails(tx, now);
    if (!SameAlterableData(shown, now))
        throw StaleClient();
    // Only a changed document is looked up; an unchanged one is already this client's.
    if (document.digits != now.client.CpfCnpj && DocumentUsedByAnother(tx, document.digits, shown.code))
        throw DocumentInUse();

    // What this window does not edit stays as stored (and locked): a
    // blocking made meanwhile at the counter's side is not undone.
    const QList<QString> tables = {QStringLiteral("CLIENTE"), QStringLiteral("P_FISICA"), QStringLiteral("P_JURIDICA")};
    // Captured before any write, one row per table, so the audit can compare each table's state
    // before and after.
    QList<AuditRow> before;
    for (const QString& table : tables)
        before << ReadAuditRow(tx, table, QStringLiteral("CD_CLIENTE"), shown.code);

    // Starts from the locked row, so CEP, registration date, situation and pending mark keep their
    // stored values and only the window's fields come from `changed`.
    ClientData stored = now.client;
    const ClientData& c = changed.client;
    stored.Nome = c.Nome;
    stored.CpfCnpj = document.digits;
    stored.Fone1 = c.Fone1;
    stored.Fone2 = c.Fone2;
    stored.Endereco = c.Endereco;
    stored.Bairro = c.Bairro;
    stored.Cidade = c.Cidade;
    stored.Uf = c.Uf;
    stored.Obs = c.Obs;
    // Example: a client stored as a person whose document is changed to a CNPJ becomes a company
    // here, and the branch below deletes its P_FISICA row.
    stored.TipoCliente = document.kind == DocumentKind::Cpf ? PersonKind::Natural : PersonKind::Company;
    // UpdateClient normalises the data again and checks the document against the one now stored.
    UpdateClient(tx, shown.code, stored);
    // The details of the kind the client is now are always written, so a
    // client registered with the short form gets its row here; those of the
    // kind it no longer is go.
    if (stored.TipoCliente == PersonKind::Natural) {
        SaveNaturalPerson(tx, shown.code, changed.person);
        fb::Query(tx, "delete from P_JURIDICA where CD_CLIENTE = :code").bind("code", shown.code).execute();
    } else {
        SaveCompany(tx, shown.code, changed.company);
        fb::Query(tx, "delete from P_FISICA where CD_CLIENTE = :code").bind("code", shown.code).execute();
    }
    // Each table's row read after the writes is compared with the one read before, in the same
    // table order, and all the differences go into one audit entry.
    AuditChanges altered;
    for (qsizetype i = 0; i < tables.size(); ++i)
        altered += AuditRowChanges(tables[i], before[i],
                                   ReadAuditRow(tx, tables[i], QStringLiteral("CD_CLIENTE"), shown.code));
    RecordAudit(tx, {AuditAction::ClientAltered, std::nullopt, shown.code, altered});
}

Rows ReadClientSummary(fb::Transaction& tx, int clientCode)
{
    fb::Query q(tx,
                "select CPF_CNPJ, NOME, D_CADASTRAMENTO, TIPO_CLIENTE, SITUACAO_CLIENTE, PENDENCIA, CD_CLIENTE "
                "from CLIENTE where CD_CLIENTE = :code");
    q.bind("code", clientCode).execute();
    return ReadRows(q);
}

// The tests run in order of priority and the first one found is returned: a client with both a
// pending cheque and an archived one is told about the pending cheque.
std::optional<QString> ClientDeletionObstacle(fb::Transaction& tx, int clientCode)
{
    // Each test reaches the client's own rows through the foreign key's index.
    if (Exists(tx,
               "select first 1 1 from CHEQUE T join SITUACAO S on S.CD_SITUACAO = T.CD_SITUACAO "
               "where T.CD_CLIENTE_EMITENTE = :code and S.RESULTA = 'BLOQUEAR'",
               clientCode)
        || Exists(tx,
                  "select first 1 1 from CHEQUE T join SITUACAO S on S.CD_SITUACAO = T.CD_SITUACAO "
                  "where T.CD_CLIENTE_PORTADOR = :code and S.RESULTA = 'BLOQUEAR'",
                  clientCode))
        return kClientHasPendingCheques;
    // Reached only when none of the client's cheques blocks, so any cheque found here is in a
    // non-blocking situation.
    if (Exists(tx, "select first 1 1 from CHEQUE where CD_CLIENTE_EMITENTE = :code", clientCode)
        || Exists(tx, "select first 1 1 from CHEQUE where CD_CLIENTE_PORTADOR = :code", clientCode))
        return QStringLiteral("Deleção Não Executada!\r\rCliente Possui Cheques Cadastrados!\r"
                              "Ele é emitente ou portador de cheques em custódia.");
    if (Exists(tx, "select first 1 1 from CHEQUE_PAGO where CD_CLIENTE_EMITENTE = :code", clientCode)
        || Exists(tx, "select first 1 1 from CHEQUE_PAGO where CD_CLIENTE_PORTADOR = :code", clientCode))
        return QStringLiteral("Deleção Não Executada!\r\rCliente Possui Cheques Arquivados!\r"
                              "Os cheques compensados guardados no arquivo dependem do seu cadastro.");
    if (Exists(tx, "select first 1 1 from RELATORIO where CD_CLIENTE = :code", clientCode)
        || Exists(tx, "select first 1 1 from RELATORIO_CHQ_MAX where CD_CLIENTE = :code", clientCode))
        return QStringLiteral("Deleção Não Executada!\r\rCliente Consta no Registro de Consultas do Caixa!\r"
                              "Esse registro é mantido como histórico e não pode perder o cliente.");
    return std::nullopt;
}

void RemoveClient(fb::Transaction& tx, int clientCode)
{
    // Locks the client first, so the obstacle checks and the deletion see a row that no other
    // station can alter or delete meanwhile.
    RequireClientRow(tx, clientCode);
    if (const std::optional<QString> obstacle = ClientDeletionObstacle(tx, clientCode))
        throw UserError(*obstacle);
    // The rows are captured for the audit before DeleteClient runs, since afterwards nothing would
    // be left to read.
    AuditChanges removed;
    for (const char* table : {"CLIENTE", "P_FISICA", "P_JURIDICA", "REFERENCIA"})
        removed += AuditRowsRemovedWhere(tx, QLatin1String(table), QStringLiteral("CD_CLIENTE"), clientCode);
    try {
        DeleteClient(tx, clientCode);
    } catch (const fb::Error& e) {
        // A cheque or a consultation that another station is saving for this
        // client at this moment.
        if (!e.isInUse() && !e.isLockConflict())
            throw;
        throw UserError(QStringLiteral("Deleção Não Executada!\r\rOutra estação está gravando um cheque ou uma "
                                       "consulta deste cliente neste momento."));
    }
    // Written in the same transaction, so the audit entry exists only if the deletion is
    // committed.
    RecordAudit(tx, {AuditAction::ClientDeleted, std::nullopt, clientCode, removed});
}

}  // namespace kestro
