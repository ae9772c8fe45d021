#include "data/Schema.h"

#include "core/Phones.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace kestro {

namespace {
QString readResource(const QString& name)
{
    initSchemaResource();
    QFile file(QStringLiteral(":/kestro/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Script interno \"%1\" não encontrado.").arg(name));
    return QString::fromUtf8(file.readAll());
}
// A text column that earlier versions made narrower than this one's, and
// the VARCHAR width it has now. Firebird widens a CHAR or VARCHAR column to
// a wider VARCHAR in place; every value it holds still fits.
struct Widening {
    const char* table;
    const char* column;
    int length;
};

// The telephones: VARCHAR(13) held "(19)3456-7890" but not "(19)99876-5432";
// the company's TELEFONE (12) and FAX (CHAR(10)) not even a landline's. The
// identity card's CHAR(10) lost the check digit of an RG typed with its
// punctuation, and the company's CEP (8) the last digit of "14025-700".
const Widening kWidenings[] = {
    {"CLIENTE", "FONE1", kPhoneLength},          {"CLIENTE", "FONE2", kPhoneLength},
    {"P_FISICA", "FONE_TRABALHO", kPhoneLength}, {"REFERENCIA", "FONE", kPhoneLength},
    {"EMPRESA", "TELEFONE", kPhoneLength},       {"EMPRESA", "FAX", kPhoneLength},
    {"P_FISICA", "CI", column::P_FISICA::CI},    {"EMPRESA", "CEP", column::EMPRESA::CEP},
};

constexpr int kCharType = 14;  // RDB$FIELD_TYPE of CHAR; VARCHAR is 37

// An index that earlier versions did not create: the cheque consultation's
// criteria, the client search by city, the type-ahead client lists in their
// order, the consultation log searched over every user. The script creates
// them too.
struct AddedIndex {
    const char* name;
    const char* table;
    const char* columns;
};

const AddedIndex kAddedIndexes[] = {
    {"IDX_CHEQUE_NUM_CHEQUE", "CHEQUE", "NUM_CHEQUE"},
    {"IDX_CHEQUE_NUM_CONTA", "CHEQUE", "NUM_CONTA"},
    {"IDX_CHEQUE_NUM_AGENCIA", "CHEQUE", "NUM_AGENCIA"},
    {"IDX_CHEQUE_ALINEA", "CHEQUE", "ALINEA"},
    {"IDX_CLIENTE_CIDADE", "CLIENTE", "CIDADE"},
    {"IDX_RELATORIO_HCONSULTA", "RELATORIO", "H_CONSULTA"},
    {"IDX_CLIENTE_NOME_CODIGO", "CLIENTE", "NOME, CD_CLIENTE"},
    {"IDX_CLIENTE_DOC_CODIGO", "CLIENTE", "CPF_CNPJ, CD_CLIENTE"},
};

bool RelationHasField(fb::Attachment& attachment, const QString& table, const QString& field)
{
    fb::Transaction tx(attachment, fb::TxMode::Read);
    fb::Query q(tx, "select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :t and RDB$FIELD_NAME = :f");
    const bool has = q.bind("t", table).bind("f", field).scalar().isValid();
    tx.commit();
    return has;
}

bool RelationExists(fb::Attachment& attachment, const QString& table)
{
    fb::Transaction tx(attachment, fb::TxMode::Read);
    fb::Query q(tx, "select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :t");
    const bool has = q.bind("t", table).scalar().isValid();
    tx.commit();
    return has;
}

// The audit trail came after the first databases: their situation and
// location history gain who made each new row (older rows stay without),
// and the trail's tables, sequence, exception and triggers are taken from
// the schema script, where each of them names AUDITORIA, so that they are
// written once.
void AddAuditTrail(fb::Attachment& attachment)
{
    for (const char* table : {"HISTORICO_CHEQUE", "HISTORICO_LOCAL"}) {
        if (RelationHasField(attachment, QLatin1String(table), QStringLiteral("CD_USUARIO")))
            continue;
        fb::Transaction tx(attachment);
        fb::ExecuteImmediate(tx, QStringLiteral("alter table %1 add CD_USUARIO integer").arg(QLatin1String(table)));
        tx.commit();
    }
    if (RelationExists(attachment, QStringLiteral("AUDITORIA")))
        return;
    for (const QString& statement : SplitSqlScript(readResource(QStringLiteral("schema.sql")))) {
        if (!statement.contains(QLatin1String("AUDITORIA")))
            continue;
        fb::Transaction tx(attachment);
        fb::ExecuteImmediate(tx, statement);
        tx.commit();
    }
}

// The return reasons and the diesel price's history columns, which earlier
// versions did not have.
void InstallReturnReasons(fb::Attachment& attachment)
{
    const QStringList statements = SplitSqlScript(readResource(QStringLiteral("return_reasons.sql")));
    {
        fb::Transaction tx(attachment);
        fb::ExecuteImmediate(tx, statements.first());
        tx.commit();
    }
    fb::Transaction tx(attachment);
    for (const QString& statement : statements.mid(1))
        fb::ExecuteImmediate(tx, statement);
    tx.commit();
}

void AddPanelTables(fb::Attachment& attachment)
{
    if (!RelationExists(attachment, QStringLiteral("MOTIVO_DEVOLUCAO")))
        InstallReturnReasons(attachment);
    for (const char* column : {"DT_REGISTRO TIMESTAMP", "CD_USUARIO INTEGER"}) {
        const QString definition = QLatin1String(column);
        if (RelationHasField(attachment, QStringLiteral("PRECO_DIESEL"), definition.section(u' ', 0, 0)))
            continue;
        fb::Transaction tx(attachment);
        fb::ExecuteImmediate(tx, QStringLiteral("alter table PRECO_DIESEL add ") + definition);
        tx.commit();
    }
}

QSet<QString> CurrentIndexNames(fb::Attachment& attachment)
{
    fb::Transaction tx(attachment, fb::TxMode::Read);
    fb::Query q(tx, "select trim(RDB$INDEX_NAME) as NAME from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    q.execute();
    QSet<QString> names;
    while (q.next())
        names.insert(q.text("NAME"));
    tx.commit();
    return names;
}

struct ColumnType {
    int type = 0;
    int length = 0;
};

// Type and length in characters of the widened columns, by "TABLE.COLUMN".
QHash<QString, ColumnType> CurrentTextColumns(fb::Attachment& attachment)
{
    fb::Transaction tx(attachment, fb::TxMode::Read);
    fb::Query q(tx,
                "select trim(rf.RDB$RELATION_NAME) as TBL, trim(rf.RDB$FIELD_NAME) as COL, "
                "f.RDB$FIELD_TYPE as FTYPE, f.RDB$CHARACTER_LENGTH as CHARLEN "
                "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                "where rf.RDB$RELATION_NAME in ('CLIENTE', 'P_FISICA', 'REFERENCIA', 'EMPRESA')");
    q.execute();
    QHash<QString, ColumnType> columns;
    while (q.next())
        columns.insert(q.text("TBL") + u'.' + q.text("COL"), {q.integer("FTYPE"), q.integer("CHARLEN")});
    tx.commit();
    return columns;
}
// The client's document made unique. A database made before has it as
// soon as no document is repeated (kestro-admin repeated-documents lists
// those); until then every opening tries again.
void AddUniqueDocumentIndex(fb::Attachment& attachment, const QSet<QString>& indexes)
{
    if (indexes.contains(QLatin1String(kUniqueDocumentIndex)) || !RepeatedDocuments(attachment).isEmpty())
        return;
    try {
        fb::Transaction tx(attachment);
        fb::ExecuteImmediate(tx, QStringLiteral("create unique index %1 on CLIENTE (CPF_CNPJ)")
                                     .arg(QLatin1String(kUniqueDocumentIndex)));
        tx.commit();
    } catch (const fb::Error&) {
        // Busy, or a repeated document stored since the look.
    }
}
}  // namespace

QList<RepeatedDocument> RepeatedDocuments(fb::Attachment& attachment)
{
    fb::Transaction tx(attachment, fb::TxMode::Read);
    fb::Query q(tx,
                "select C.CPF_CNPJ, C.CD_CLIENTE, C.NOME, C.SITUACAO_CLIENTE from CLIENTE C "
                "where C.CPF_CNPJ in (select CPF_CNPJ from CLIENTE group by CPF_CNPJ having count(*) > 1) "
                "order by C.CPF_CNPJ, C.CD_CLIENTE");
    q.execute();
    QList<RepeatedDocument> repeated;
    while (q.next()) {
        const QString document = q.text("CPF_CNPJ");
        if (repeated.isEmpty() || repeated.last().document != document)
            repeated.append({document, {}});
        repeated.last().clients.append(
            {q.integer("CD_CLIENTE"), q.text("NOME").trimmed(), q.text("SITUACAO_CLIENTE").trimmed()});
    }
    tx.commit();
    return repeated;
}

bool HasUniqueDocumentIndex(fb::Attachment& attachment)
{
    return CurrentIndexNames(attachment).contains(QLatin1String(kUniqueDocumentIndex));
}

QStringList SplitSqlScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const QStringList lines = script.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (current.isEmpty() && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            continue;
        // "SET TERM ^ ;" is itself ended by the terminator in force.
        QString candidate = line;
        if (candidate.endsWith(terminator))
            candidate.chop(terminator.size());
        const auto m = setTerm.match(candidate);
        if (current.isEmpty() && m.hasMatch()) {
            terminator = m.captured(1);
            continue;
        }
        current += raw + u'\n';
        if (line.endsWith(terminator)) {
            current = current.trimmed();
            current.chop(terminator.size());
            statements.append(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

void InstallSchema(fb::Attachment& attachment)
{
    for (const QString& statement : SplitSqlScript(readResource(QStringLiteral("schema.sql")))) {
        fb::Transaction tx(attachment);
        fb::ExecuteImmediate(tx, statement);
        tx.commit();
    }
    fb::Transaction tx(attachment);
    for (const QString& statement : SplitSqlScript(readResource(QStringLiteral("initial_data.sql"))))
        fb::ExecuteImmediate(tx, statement);
    tx.commit();
    InstallReturnReasons(attachment);
}

void UpgradeSchema(fb::Attachment& attachment)
{
    AddPanelTables(attachment);
    const QHash<QString, ColumnType> columns = CurrentTextColumns(attachment);
    for (const Widening& w : kWidenings) {
        const QString table = QLatin1String(w.table);
        const QString column = QLatin1String(w.column);
        const auto current = columns.constFind(table + u'.' + column);
        if (current == columns.constEnd() || current->length >= w.length)
            continue;
        {
            fb::Transaction tx(attachment);
            fb::ExecuteImmediate(
                tx, QStringLiteral("alter table %1 alter column %2 type varchar(%3)").arg(table, column).arg(w.length));
            tx.commit();
        }
        // A CHAR kept its values padded with blanks, which a VARCHAR would
        // keep too.
        if (current->type == kCharType) {
            fb::Transaction tx(attachment);
            fb::ExecuteImmediate(
                tx,
                QStringLiteral("update %1 set %2 = trim(trailing from %2) where %2 is not null").arg(table, column));
            tx.commit();
        }
    }
    const QSet<QString> indexes = CurrentIndexNames(attachment);
    for (const AddedIndex& index : kAddedIndexes) {
        if (indexes.contains(QLatin1String(index.name)))
            continue;
        // An index only makes searches faster: when another station keeps
        // the table too busy to build it now, the program still opens, and
        // the next opening tries again.
        try {
            fb::Transaction tx(attachment);
            fb::ExecuteImmediate(tx,
                                 QStringLiteral("create index %1 on %2 (%3)")
                                     .arg(QLatin1String(index.name), QLatin1String(index.table),
                                          QLatin1String(index.columns)));
            tx.commit();
        } catch (const fb::Error&) {
        }
    }
    AddUniqueDocumentIndex(attachment, indexes);
    AddAuditTrail(attachment);
}

bool IsLocalDatabasePath(const QString& database)
{
    // "host:/path" and "host/port:/path" name a server; a Windows drive letter
    // ("C:\...") is a single character before the colon.
    const qsizetype colon = database.indexOf(u':');
    return colon < 0 || colon == 1;
}

std::unique_ptr<fb::Attachment> CreateKestroDatabase(const fb::ConnectParams& params)
{
    if (params.database.trimmed().isEmpty())
        throw UserError(QStringLiteral("Informe o caminho do banco de dados."));
    if (IsLocalDatabasePath(params.database) && QFileInfo::exists(params.database))
        throw UserError(
            QStringLiteral("O arquivo \"%1\" já existe. Um banco existente nunca é sobrescrito.").arg(params.database));
    auto attachment = fb::Attachment::create(params);
    try {
        InstallSchema(*attachment);
    } catch (...) {
        // A database without its tables would only be refused as "já existe"
        // by the next try.
        try {
            attachment->drop();
        } catch (const fb::Error&) {
        }
        throw;
    }
    return attachment;
}

}  // namespace kestro
