#include "admin/AdminCommands.h"

#include "core/DieselPrice.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Firebird.h"
#include "data/Schema.h"
#include "data/Transactions.h"
#include "operations/DieselPrice.h"
#include "operations/Users.h"

#include <QHash>
#include <functional>

namespace kestro::admin {

namespace {

// "--name value" options after the positional arguments.
struct Arguments {
    QStringList positional;
    QHash<QString, QString> options;
    QStringList flags;
};

Arguments parse(const QStringList& args, const QStringList& valueOptions, const QStringList& flagOptions)
{
    Arguments a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QLatin1String("--"))) {
            if (flagOptions.contains(arg)) {
                a.flags.append(arg);
            } else if (valueOptions.contains(arg)) {
                if (i + 1 >= args.size())
                    throw UserError(QStringLiteral("A opção %1 precisa de um valor.").arg(arg));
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

QString required(const Arguments& a, const QString& option)
{
    const QString v = a.options.value(option).trimmed();
    if (v.isEmpty())
        throw UserError(QStringLiteral("Falta a opção %1.").arg(option));
    return v;
}

QString databaseArgument(const Arguments& a, int expectedPositional)
{
    if (a.positional.size() != expectedPositional)
        throw UserError(QStringLiteral("Número de argumentos incorreto."));
    return a.positional.first();
}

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
    auto attachment = CreateKestroDatabase(paramsFor(database));
    if (!withManager) {
        out << QStringLiteral("Banco de dados criado em %1, sem usuários: o programa pede o primeiro gerente.\n")
                   .arg(database);
        return 0;
    }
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
    const QString levelCode = required(a, "--level").toUpper();
    const std::optional<AccessLevel> level = AccessLevelFromCode(levelCode);
    if (!level)
        throw UserError(QStringLiteral("Nível de acesso inválido: \"%1\" (use GR, US ou CX).").arg(levelCode));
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
    if (changed == 0)
        throw UserError(QStringLiteral("Nenhum usuário com o login %1.").arg(UpperCaseForStorage(login)));
    out << QStringLiteral("Senha alterada para o login %1.\n").arg(UpperCaseForStorage(login));
    return 0;
}

int setDieselPrice(const QStringList& args, QTextStream&, QTextStream& out)
{
    const Arguments a = parse(args, {}, {});
    if (a.positional.size() != 2)
        throw UserError(QStringLiteral("Número de argumentos incorreto."));
    const std::optional<double> price = ParseDieselPrice(a.positional[1]);
    if (!price)
        throw UserError(InvalidDieselPriceMessage(a.positional[1]));
    auto attachment = fb::Attachment::open(paramsFor(a.positional[0]));
    RunInTransaction(*attachment, fb::TxMode::Write, [&](fb::Transaction& tx) { RecordDieselPrice(tx, *price); });
    out << QStringLiteral("Preço do diesel registrado: %1.\n").arg(FormatDieselPrice(*price));
    return 0;
}

}  // namespace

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
        "\n"
        "BANCO é um caminho de arquivo (motor embarcado) ou servidor:/caminho ou servidor/porta:/caminho.\n"
        "A senha é lida da primeira linha da entrada padrão. Nomes, logins e senhas são gravados\n"
        "em maiúsculas. Para um servidor, KESTRO_DB_USER e KESTRO_DB_PASSWORD dão o login do banco.\n");
}

int RunCommand(const QStringList& arguments, QTextStream& passwordInput, QTextStream& out, QTextStream& err)
{
    using Handler = std::function<int(const QStringList&, QTextStream&, QTextStream&)>;
    static const QHash<QString, Handler> commands = {
        {QStringLiteral("create-database"), createDatabase},
        {QStringLiteral("add-user"), addUser},
        {QStringLiteral("set-password"), setPassword},
        {QStringLiteral("set-diesel-price"), setDieselPrice},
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
        err << QStringLiteral("Erro do banco de dados: %1\n").arg(QString(e.message()).replace(u'\r', u'\n'));
        return 1;
    }
}

}  // namespace kestro::admin
