/*
 * Turns a kestro-admin command line into work on a Kestro database. RunCommand looks up the first
 * argument in a table of handlers and passes them the remaining arguments, the stream the password
 * is read from, and the output stream. Each handler reads its options with parse, checks whatever
 * it can before touching the database, opens an attachment with the connection that paramsFor
 * builds, and does its writes inside RunInTransaction. Problems travel as UserError or fb::Error,
 * and RunCommand turns them into a message on err and an exit code. check-copy and restore both
 * rely on RestoreAndCompare, and restore then swaps files with link and rename.
 */
#include "admin/AdminCommands.h"

#include "admin/Copies.h"

#include "core/DieselPrice.h"
#include "core/Documents.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/EmbeddedEngine.h"
#include "data/Firebird.h"
#include "data/Schema.h"
#include "data/StationLogin.h"
#include "data/Transactions.h"
#include "operations/Audit.h"
#include "operations/DailyMaintenance.h"
#include "operations/DieselPrice.h"
#include "operations/Users.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

namespace kestro::admin {

namespace {

// "--name value" options after the positional arguments.
struct Arguments {
    // Arguments that do not start with "--", in the order given; databaseArgument returns the
    // first of them.
    QStringList positional;
    // One value per value option; insert replaces, so a repeated option keeps its last value.
    QHash<QString, QString> options;
    // Flags in the order seen; a repeated flag is appended again.
    QStringList flags;
};

// Every argument starting with "--" must appear in one of the two lists or the command is refused.
// Flags are looked up first, so a name on both lists counts as a flag. A value option takes the
// next argument whatever it looks like: ["db", "--login", "--name"] with --login as a value option
// gives options {--login: "--name"} and positional ["db"].
Arguments parse(const QStringList& args, const QStringList& valueOptions, const QStringList& flagOptions)
{
    Arguments a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QLatin1String("--"))) {
            if (flagOptions.contains(arg)) {
                a.flags.append(arg);
            } else if (valueOptions.contains(arg)) {
                // A value option given as the last argument has nothing to take.
                if (i + 1 >= args.size())
                    throw UserError(QStringLiteral("A opção %1 precisa de um valor.").arg(arg));
                // The pre-increment consumes the value, so the loop resumes after it.
                a.options.insert(arg, args[++i]);
            } else {
                throw UserError(QStringLiteral("Opção desconhecida: %1").arg(arg));
            }
        } else {
            a.positional.append(arg);
        }
    }
    return a;
}

// An option that is absent and one given only as blanks are refused alike; the value comes back
// trimmed.
QString required(const Arguments& a, const QString& option)
{
    const QString v = a.options.value(option).trimmed();
    if (v.isEmpty())
        throw UserError(QStringLiteral("Falta a opção %1.").arg(option));
    return v;
}

QString databaseArgument(const Arguments& a, int expectedPositional)
{
    // The count must match exactly, so an extra word or a misplaced option value is refused rather
    // than ignored.
    if (a.positional.size() != expectedPositional)
        throw UserError(QStringLiteral("Número de argumentos incorreto."));
    return a.positional.first();
}

// The password comes only from the first line of the input stream, and --password-stdin must be
// given to say so. The line is not trimmed, so leading and trailing spaces stay part of the
// password.
QString readPassword(const Arguments& a, QTextStream& input)
{
    if (!a.flags.contains(QLatin1String("--password-stdin")))
        throw UserError(QStringLiteral("Informe a senha pela entrada padrão com --password-stdin "
                                       "(a senha nunca vai na linha de comando)."));
    const QString password = input.readLine();
    if (password.isEmpty())
        throw UserError(QStringLiteral("Nenhuma senha foi lida da entrada padrão."));
    return password;
}

// The database login comes from KESTRO_DB_USER and KESTRO_DB_PASSWORD when they are set; otherwise
// the built-in defaults are used.
fb::ConnectParams paramsFor(const QString& database)
{
    fb::ConnectParams p;
    p.database = database;
    p.user = qEnvironmentVariable("KESTRO_DB_USER", QStringLiteral("SYSDBA"));
    p.password = qEnvironmentVariable("KESTRO_DB_PASSWORD", QStringLiteral("plivorank"));
    return p;
}

int createDatabase(const QStringList& args, QTextStream& input, QTextStream& out)
{
    const Arguments a = parse(args, {"--manager-login", "--manager-name"}, {"--password-stdin"});
    const QString database = databaseArgument(a, 1);
    // Without a manager the program asks for the first one when it starts.
    const bool withManager = !a.options.isEmpty() || !a.flags.isEmpty();
    QString login, name, password;
    if (withManager) {
        login = required(a, "--manager-login");
        name = required(a, "--manager-name");
        password = readPassword(a, input);
        // Everything is checked before the database exists: a refused manager
        // must not leave behind a database without a user.
        CheckNewUser(name, login, password);
    }
    // Runs only after every manager check has passed, so a refused manager leaves no file behind.
    auto attachment = CreateKestroDatabase(paramsFor(database));
    if (!withManager) {
        out << QStringLiteral("Banco de dados criado em %1, sem usuários: o programa pede o primeiro gerente.\n")
                   .arg(database);
        return 0;
    }
    // If adding the manager fails, the new database is dropped before the error is rethrown.
    try {
        RunInTransaction(*attachment, fb::TxMode::Write,
                         [&](fb::Transaction& tx) { return AddUser(tx, name, login, AccessLevel::Manager, password); });
    } catch (...) {
        try {
            attachment->drop();
        } catch (const fb::Error&) {
        }
        throw;
    }
    out << QStringLiteral("Banco de dados criado em %1 com o gerente %2.\n").arg(database, UpperCaseForStorage(login));
    return 0;
}

int addUser(const QStringList& args, QTextStream& input, QTextStream& out)
{
    const Arguments a = parse(args, {"--login", "--name", "--level"}, {"--password-stdin"});
    const QString database = databaseArgument(a, 1);
    const QString login = required(a, "--login");
    const QString name = required(a, "--name");
    // Upper-cased before lookup, so "gr" is accepted; the same upper-cased code appears in the
    // confirmation.
    const QString levelCode = required(a, "--level").toUpper();
    const std::optional<AccessLevel> level = AccessLevelFromCode(levelCode);
    if (!level)
        throw UserError(QStringLiteral("Nível de acesso inválido: \"%1\" (use GR, US ou CX).").arg(levelCode));
    // The password is read before the database is opened, so a missing password never costs a
    // connection.
    const QString password = readPassword(a, input);
    auto attachment = fb::Attachment::open(paramsFor(database));
    const int code = RunInTransaction(*attachment, fb::TxMode::Write,
                                      [&](fb::Transaction& tx) { return AddUser(tx, name, login, *level, password); });
    out << QStringLiteral("Usuário %1 cadastrado (código %2, nível %3).\n")
               .arg(UpperCaseForStorage(login))
               .arg(code)
               .arg(levelCode);
    return 0;
}

int setPassword(const QStringList& args, QTextStream& input, QTextStream& out)
{
    const Arguments a = parse(args, {"--login"}, {"--password-stdin"});
    const QString database = databaseArgument(a, 1);
    const QString login = required(a, "--login");
    const QString password = readPassword(a, input);
    auto attachment = fb::Attachment::open(paramsFor(database));
    const int changed = RunInTransaction(*attachment, fb::TxMode::Write,
                                         [&](fb::Transaction& tx) { return SetUserPassword(tx, login, password); });
    // SetUserPassword reports how many users it changed; zero means the login does not exist, and
    // that becomes an error with exit code 2.
    if (changed == 0)
        throw UserError(QStringLiteral("Nenhum usuário com o login %1.").arg(UpperCaseForStorage(login)));
    out << QStringLiteral("Senha alterada para o login %1.\n").arg(UpperCaseForStorage(login));
    return 0;
}

int setDieselPrice(const QStringList& args, QTextStream&, QTextStream& out)
{
    // Takes no options, so any "--" argument is refused; the database is the first positional
    // argument and the price the second.
    const Arguments a = parse(args, {}, {});
    if (a.positional.size() != 2)
        throw UserError(QStringLiteral("Número de argumentos incorreto."));
    // The price is parsed before the database is opened, so a bad price never touches it.
    const std::optional<double> price = ParseDieselPrice(a.positional[1]);
    if (!price)
        throw UserError(InvalidDieselPriceMessage(a.positional[1]));
    auto attachment = fb::Attachment::open(paramsFor(a.positional[0]));
    RunInTransaction(*attachment, fb::TxMode::Write, [&](fb::Transaction& tx) { RecordDieselPrice(tx, *price); });
    out << QStringLiteral("Preço do diesel registrado: %1.\n").arg(FormatDieselPrice(*price));
    return 0;
}

// The clients that share a CPF/CNPJ in a database made before the document
// was unique, for the manager to mend in the client windows.
int repeatedDocuments(const QStringList& args, QTextStream&, QTextStream& out)
{
    const Arguments a = parse(args, {}, {});
    auto attachment = fb::Attachment::open(paramsFor(databaseArgument(a, 1)));
    const QList<RepeatedDocument> repeated = RepeatedDocuments(*attachment);
    if (repeated.isEmpty()) {
        // With nothing repeated, the message depends on whether the unique index on the document
        // already exists.
        out << (HasUniqueDocumentIndex(*attachment)
                    ? QStringLiteral("Nenhum CPF/CNPJ repetido: o banco não aceita dois clientes com o mesmo "
                                     "documento.\n")
                    : QStringLiteral("Nenhum CPF/CNPJ repetido. O programa passa a recusar documentos repetidos na "
                                     "próxima vez que abrir o banco.\n"));
        return 0;
    }
    out << QStringLiteral("CPF/CNPJ repetidos: %1 documento(s) com mais de um cliente.\n\n").arg(repeated.size());
    for (const RepeatedDocument& d : repeated) {
        out << FormatCpfCnpj(d.document) << QStringLiteral("\n");
        for (const RepeatedDocument::Client& c : d.clients)
            out << QStringLiteral("    código %1  %2  (%3)\n")
                       .arg(c.code)
                       .arg(c.name, c.situation.startsWith(u'B') ? QStringLiteral("bloqueado")
                                                                  : QStringLiteral("liberado"));
    }
    out << QStringLiteral(
        "\nEnquanto um documento estiver repetido, o banco não pode impedir que duas estações gravem o mesmo\n"
        "CPF/CNPJ para dois clientes; no balcão vale o cadastro bloqueado, se houver, senão o de menor código.\n"
        "Corrija o documento de um dos clientes (Cliente > Alterar) ou exclua o cadastro repetido\n"
        "(Cliente > Excluir); o programa passa a recusar documentos repetidos na abertura seguinte.\n");
    // Exit code 1 lets a script tell that repeated documents remain.
    return 1;
}

// --- Copies: checking a backup and restoring one -------------------------

QString describeCheck(const CopyCheck& check)
{
    return QStringLiteral("%1 tabelas, %2 linhas").arg(check.tables).arg(check.rows);
}

// The log is decoded as local 8-bit text. A log that yields no counts, such as one written without
// gbak -v, is refused rather than treated as having nothing to compare.
QMap<QString, qint64> countsFromLog(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Não foi possível ler o registro da cópia %1.").arg(path));
    const QMap<QString, qint64> counts = GbakCounts(QString::fromLocal8Bit(log.readAll()));
    if (counts.isEmpty())
        throw UserError(QStringLiteral("O registro %1 não traz a contagem de linhas do gbak (-v).").arg(path));
    return counts;
}

// A copy is checked by restoring it into a folder of its own beside it (a
// copy may be larger than the temporary folder) and counting its rows.
int checkCopy(const QStringList& args, QTextStream&, QTextStream& out)
{
    const Arguments a = parse(args, {"--backup-log"}, {});
    const QString copy = databaseArgument(a, 1);
    // Without --backup-log, RestoreAndCompare receives an empty map of expected counts.
    const QMap<QString, qint64> expected =
        a.options.contains("--backup-log") ? countsFromLog(a.options.value("--backup-log")) : QMap<QString, qint64>{};
    // QTemporaryDir replaces the XXXXXX with random characters and, by default, deletes the folder
    // with the restored file when work goes out of scope.
    QTemporaryDir work(QFileInfo(copy).absoluteDir().filePath(QStringLiteral(".kestro-verificacao-XXXXXX")));
    if (!work.isValid())
        throw UserError(QStringLiteral("Não foi possível criar uma pasta temporária ao lado de %1.").arg(copy));
    const QString target = work.filePath(QStringLiteral("VERIFICACAO.FDB"));
    // The embedded engine is prepared for the target before the restore writes to it.
    PrepareEmbeddedEngine(target);
    const CopyCheck check = RestoreAndCompare(copy, target, paramsFor(target), expected);
    // A mismatch is reported on out with exit code 1, not thrown, so the differences are shown in
    // full.
    if (!check.ok()) {
        out << QStringLiteral("A cópia %1 NÃO confere com o banco:\n  %2\n").arg(copy, check.differences.join("\n  "));
        return 1;
    }
    out << QStringLiteral("Cópia verificada: %1 (%2), iguais ao banco no momento da cópia.\n")
               .arg(copy, describeCheck(check));
    return 0;
}

// The restored file takes the place of the database only once it is
// complete and checked; the database it replaces is kept beside it.
int restore(const QStringList& args, QTextStream&, QTextStream& out)
{
    const Arguments a = parse(args, {}, {});
    if (a.positional.size() != 2)
        throw UserError(QStringLiteral("Número de argumentos incorreto."));
    const QString copy = a.positional[0];
    // Made absolute so that the side files built from it land in the database's own folder.
    const QString database = QFileInfo(a.positional[1]).absoluteFilePath();
    // The raw argument is checked, since a server path would turn into a wrong local path once
    // made absolute.
    if (!IsLocalDatabasePath(a.positional[1]))
        throw UserError(QStringLiteral("Informe o caminho do arquivo do banco nesta máquina (no servidor, "
                                       "rode kestro-admin restore no próprio servidor)."));
    if (!QFileInfo::exists(copy))
        throw UserError(QStringLiteral("A cópia %1 não existe.").arg(copy));
    if (!QFileInfo(QFileInfo(database).absolutePath()).isDir())
        throw UserError(QStringLiteral("A pasta do banco %1 não existe.").arg(QFileInfo(database).absolutePath()));
    PrepareEmbeddedEngine(database);
    // When no file exists yet, the in-use checks are skipped, no previous copy is kept, and the
    // new file is readable and writable only by its owner.
    const bool replacing = QFileInfo::exists(database);
    // Opens the existing database and counts the other attachments; the attachment exists only
    // inside the lambda.
    const auto refuseInUse = [&] {
        if (!replacing)
            return;
        auto attachment = fb::Attachment::open(paramsFor(database));
        const int others = OtherAttachments(*attachment);
        if (others > 0)
            throw UserError(QStringLiteral("O banco %1 está em uso (%2 conexões). Feche o Kestro em todas as "
                                           "estações e tente de novo; nada foi alterado.")
                                .arg(database)
                                .arg(others));
    };
    // Refused before the long restore, so a database in use costs no work.
    refuseInUse();

    const QString restoring = database + QStringLiteral(".restaurando");
    QFile::remove(restoring);  // what an interrupted restore left
    // Restored under a side name, so the database itself stays untouched until the final rename.
    const CopyCheck check = RestoreAndCompare(copy, restoring, paramsFor(restoring));
    if (!check.ok()) {
        QFile::remove(restoring);
        throw UserError(QStringLiteral("A cópia %1 não confere; nada foi alterado:\n  %2")
                            .arg(copy, check.differences.join("\n  ")));
    }
    // The owner's alone, or the owner's and the group's when the database
    // was shared with the station users' group: never the others'.
    QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
    if (replacing) {
        const QFileInfo old(database);
        // Keeps only the owner and group read and write bits of the old file: an old mode of 0664
        // gives 0660.
        mode = old.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        const QByteArray path = QFile::encodeName(restoring);
        // Gives the restored file the old file's owner and group; the result is not acted upon.
        [[maybe_unused]] const int changed = ::chown(path.constData(), old.ownerId(), old.groupId());
    }
    // If the mode cannot be set, the restored file is removed and the old database stays in place.
    if (!QFile::setPermissions(restoring, mode)) {
        QFile::remove(restoring);
        throw UserError(QStringLiteral("Não foi possível ajustar as permissões de %1.").arg(restoring));
    }
    // Checked a second time because a station may have connected while the restore was running.
    refuseInUse();
    QString kept;
    if (replacing) {
        // The suffix holds the current local date and time to the second, so successive restores
        // keep distinct copies.
        kept = database + QStringLiteral(".anterior-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // A hard link gives the old file a second name without copying it. After the rename the
        // database name points to the new file while the kept name still holds the old one.
        if (::link(QFile::encodeName(database).constData(), QFile::encodeName(kept).constData()) != 0) {
            QFile::remove(restoring);
            throw UserError(QStringLiteral("Não foi possível guardar o banco anterior em %1; nada foi alterado.")
                                .arg(kept));
        }
    }
    // One rename: the database is the old file or the new one, never half of one.
    if (::rename(QFile::encodeName(restoring).constData(), QFile::encodeName(database).constData()) != 0) {
        QFile::remove(restoring);
        if (!kept.isEmpty())
            QFile::remove(kept);
        throw UserError(QStringLiteral("Não foi possível pôr a cópia no lugar de %1; nada foi alterado.")
                            .arg(database));
    }
    out << QStringLiteral("Banco %1 restaurado da cópia %2 (verificada: %3).\n")
               .arg(database, copy, describeCheck(check));
    if (!kept.isEmpty())
        out << QStringLiteral("O banco anterior foi guardado em %1.\n").arg(kept);
    return 0;
}

// Where the stations log in as their own login, which may not, the
// administrator refreshes the statistics (from the server's cron, say).
int refreshStatistics(const QStringList& args, QTextStream&, QTextStream& out)
{
    const Arguments a = parse(args, {}, {});
    const QString database = databaseArgument(a, 1);
    auto attachment = fb::Attachment::open(paramsFor(database));
    // RefreshIndexStatistics is passed directly as the transaction body and returns the number of
    // indexes it refreshed.
    const int indexes = RunInTransaction(*attachment, fb::TxMode::Write, RefreshIndexStatistics);
    out << QStringLiteral("Estatísticas de %1 índices atualizadas.\n").arg(indexes);
    return 0;
}

// --- The stations' own login on a server ----------------------------------

int createStationLogin(const QStringList& args, QTextStream& input, QTextStream& out)
{
    const Arguments a = parse(args, {"--login"}, {"--password-stdin"});
    const QString database = databaseArgument(a, 1);
    // Only a server path is accepted; a local path would use the embedded engine.
    if (IsLocalDatabasePath(database))
        throw UserError(QStringLiteral("O login das estações é para um banco num servidor (servidor:/caminho); "
                                       "o motor embarcado não pede login."));
    // Upper-cased before the pattern check. The pattern requires a letter followed by up to 30
    // letters, digits or underscores, 1 to 31 characters in all: "estacao_1" becomes "ESTACAO_1"
    // and passes, while "1ABC" is refused.
    const QString login = required(a, "--login").toUpper();
    static const QRegularExpression valid(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
    if (!valid.match(login).hasMatch())
        throw UserError(QStringLiteral("Login inválido: \"%1\" (letras, números e _, começando por uma letra, "
                                       "até 31).")
                            .arg(login));
    // Compared after upper-casing, so "sysdba" is refused too.
    if (login == QLatin1String("SYSDBA"))
        throw UserError(QStringLiteral("O login das estações não pode ser o SYSDBA."));
    const QString password = readPassword(a, input);
    auto attachment = fb::Attachment::open(paramsFor(database));
    // The grants cover the schema as this version has it.
    UpgradeSchema(*attachment);
    CreateStationLogin(*attachment, login, password);
    out << QStringLiteral("Login %1 pronto para as estações (papel %2: leitura e gravação dos dados, nada do "
                          "esquema). Em KESTRO.INI de cada estação, em [DADOS]: USUARIO=%1 e SENHA=a senha dada.\n")
               .arg(login, QString::fromLatin1(kStationRole));
    return 0;
}

// The audit trail of a period as CSV on the standard output, for a
// spreadsheet or an inspector; the database is only read.
QDate auditDay(const Arguments& a, const QString& option)
{
    // Tries day/month/year with slashes first, then ISO year-month-day; the first format that
    // gives a valid day wins.
    const QString typed = required(a, option);
    for (const char* format : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate day = QDate::fromString(typed, QLatin1String(format));
        if (day.isValid())
            return day;
    }
    throw UserError(QStringLiteral("Data inválida em %1: \"%2\" (exemplo: 31/12/2026).").arg(option, typed));
}

int exportAudit(const QStringList& args, QTextStream&, QTextStream& out)
{
    const Arguments a = parse(args, {QStringLiteral("--from"), QStringLiteral("--to")}, {});
    AuditFilter filter;
    filter.from = auditDay(a, QStringLiteral("--from"));
    filter.to = auditDay(a, QStringLiteral("--to"));
    // Equal dates are allowed and cover a single day.
    if (filter.to < filter.from)
        throw UserError(QStringLiteral("A data final (--to) é anterior à inicial (--from)."));
    auto attachment = fb::Attachment::open(paramsFor(databaseArgument(a, 1)));
    // Read inside a read-mode transaction, so the export writes nothing to the database.
    const Rows lines = RunInTransaction(*attachment, fb::TxMode::Read,
                                        [&](fb::Transaction& tx) { return ReadAuditLines(tx, filter); });
    out << AuditLinesCsv(lines);
    return 0;
}

}  // namespace

// The help text RunCommand prints for no arguments, for --help or -h, and after an unknown
// command.
QString UsageText()
{
    return QStringLiteral(
        "Uso: kestro-admin COMANDO ...\n"
        "\n"
        "  create-database BANCO [--manager-login LOGIN --manager-name NOME --password-stdin]\n"
        "      cria o banco (nunca sobre um arquivo existente), as tabelas, os dados iniciais\n"
        "      e o primeiro gerente (GR); sem gerente, o programa o pede ao iniciar\n"
        "  add-user BANCO --login LOGIN --name NOME --level GR|US|CX --password-stdin\n"
        "  set-password BANCO --login LOGIN --password-stdin\n"
        "  set-diesel-price BANCO PRECO\n"
        "  repeated-documents BANCO\n"
        "      lista os CPF/CNPJ que mais de um cliente tem (bancos anteriores ao documento único);\n"
        "      termina com 1 quando há algum\n"
        "  create-station-login BANCO --login LOGIN --password-stdin\n"
        "      num servidor: cria (ou troca a senha de) o login das estações, com só o que o Kestro\n"
        "      usa (papel KESTRO_ESTACAO); o SYSDBA fica só para o kestro-admin\n"
        "  refresh-statistics BANCO\n"
        "      atualiza a seletividade de todos os índices (o programa o faz uma vez por dia, na\n"
        "      manutenção diária, quando o login permite)\n"
        "  restore COPIA BANCO\n"
        "      restaura a cópia (.fbk) no arquivo BANCO com o Kestro fechado em todas as estações:\n"
        "      confere as linhas de cada tabela antes e só então troca o arquivo; o banco anterior\n"
        "      fica guardado ao lado (BANCO.anterior-DATA)\n"
        "  check-copy COPIA [--backup-log REGISTRO]\n"
        "      restaura a cópia numa pasta temporária e confere as linhas de cada tabela com as\n"
        "      contagens do gbak -v (as do backup, quando REGISTRO é dado)\n"
        "  audit BANCO --from DD/MM/AAAA --to DD/MM/AAAA\n"
        "      escreve a auditoria do período (quem alterou o quê, antes e depois) em CSV\n"
        "\n"
        "BANCO é um caminho de arquivo (motor embarcado) ou servidor:/caminho ou servidor/porta:/caminho.\n"
        "A senha é lida da primeira linha da entrada padrão. Nomes, logins e senhas são gravados\n"
        "em maiúsculas. Para um servidor, KESTRO_DB_USER e KESTRO_DB_PASSWORD dão o login do banco.\n");
}

// No arguments prints usage on err with code 2, while --help or -h prints it on out with code 0.
// An unknown command exits with 2, a UserError with 2 and an fb::Error with 1; a handler may also
// return 1 on its own, as repeated-documents and check-copy do. Any other exception passes to the
// caller.
int RunCommand(const QStringList& arguments, QTextStream& passwordInput, QTextStream& out, QTextStream& err)
{
    using Handler = std::function<int(const QStringList&, QTextStream&, QTextStream&)>;
    // Built once on the first call; each handler has the same signature, which takes the arguments
    // after the command name.
    static const QHash<QString, Handler> commands = {
        {QStringLiteral("create-database"), createDatabase},
        {QStringLiteral("add-user"), addUser},
        {QStringLiteral("set-password"), setPassword},
        {QStringLiteral("set-diesel-price"), setDieselPrice},
        {QStringLiteral("repeated-documents"), repeatedDocuments},
        {QStringLiteral("create-station-login"), createStationLogin},
        {QStringLiteral("refresh-statistics"), refreshStatistics},
        {QStringLiteral("restore"), restore},
        {QStringLiteral("check-copy"), checkCopy},
        {QStringLiteral("audit"), exportAudit},
    };
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")
        || arguments.first() == QLatin1String("-h")) {
        (arguments.isEmpty() ? err : out) << UsageText();
        return arguments.isEmpty() ? 2 : 0;
    }
    const auto it = commands.find(arguments.first());
    if (it == commands.end()) {
        err << QStringLiteral("Comando desconhecido: %1\n\n").arg(arguments.first()) << UsageText();
        return 2;
    }
    try {
        return it.value()(arguments.mid(1), passwordInput, out);
    } catch (const UserError& e) {
        err << QStringLiteral("Erro: %1\n").arg(e.message());
        return 2;
    } catch (const fb::Error& e) {
        // Carriage returns in the engine's message become line breaks, and the engine text is
        // printed too when it adds something beyond the message.
        err << QStringLiteral("Erro do banco de dados: %1\n").arg(QString(e.message()).replace(u'\r', u'\n'));
        if (!e.engineText().isEmpty() && e.engineText() != e.message())
            err << e.engineText() << QStringLiteral("\n");
        return 1;
    }
}

}  // namespace kestro::admin
