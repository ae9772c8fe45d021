#include "data/Schema.h"

#include "core/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
}  // namespace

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
        throw UserError(QStringLiteral("O arquivo \"%1\" já existe. Um banco existente nunca é sobrescrito.")
                            .arg(params.database));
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
