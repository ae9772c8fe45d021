/*
 * Tests the user store and the kestro-admin command line together. Users are written through the
 * test database or the admin commands, then read back by SQL, by password checks and by
 * AuthenticateUser inside a read transaction. Each admin call goes through runAdmin, which feeds
 * stdin from a string and catches stdout and stderr as strings, so a test can check the exit code
 * and the Portuguese messages. Databases made by create-database are opened afresh with
 * fb::Attachment::open to show they are usable. Older data, such as shared logins or repeated
 * client documents, is written straight with SQL to get past the checks the program now makes.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "admin/AdminCommands.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/Transactions.h"
#include "operations/Users.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

namespace {
// What one admin command left behind: its exit code, where anything but zero means it refused, and
// all it wrote to stdout and stderr.
struct AdminRun {
    int code;
    QString out;
    QString err;
};

// Runs admin::RunCommand in-process on QString-backed streams; stdinText is what would be piped
// in, such as "abc\n" for --password-stdin.
AdminRun runAdmin(const QStringList& args, const QString& stdinText = {})
{
    QString input = stdinText, out, err;
    QTextStream in(&input), o(&out), e(&err);
    const int code = admin::RunCommand(args, in, o, e);
    // QTextStream buffers its writes; without these flushes the returned strings could miss the
    // last messages written.
    o.flush();
    e.flush();
    return {code, out, err};
}

// A user written as a database made before logins were kept apart may hold
// one: straight into USUARIO, the password hashed as the program hashes it.
int olderUser(test::TestDatabase& db, const QString& name, const QString& login, const QString& level,
              const QString& password)
{
    // The caller gets the code from RETURNING, not the 1 in the values list; the login test relies
    // on this and checks that successive calls give growing codes.
    return db
        .exec("insert into USUARIO (CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO) "
              "values (1, :n, :l, :s, :v) returning CD_USUARIO",
              {{"n", name}, {"l", login}, {"s", HashPassword(password)}, {"v", level}})
        .toInt();
}
}  // namespace

class TestUsersAndAdmin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The test expects addUser to store name, login and password in upper case, the password only
    // as a hash.
    void passwordsAreStoredAsHashes()
    {
        test::TestDatabase db;
        db.addUser("maria", "maria", "GR", "segredo");
        const QString stored = db.exec("select SENHA from USUARIO").toString();
        // An argon2id-encoded hash, in which the upper-cased "SEGREDO" must not appear as text.
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(QLatin1String("SEGREDO")));
        QCOMPARE(db.exec("select NOME_USUARIO from USUARIO").toString(), QStringLiteral("MARIA"));
        QCOMPARE(db.exec("select LOGIN from USUARIO").toString(), QStringLiteral("MARIA"));
        // Only the upper-case form matches the stored hash and "segredo" as given fails, so the
        // comparison is case-sensitive on the stored form.
        QVERIFY(VerifyPassword(stored, "SEGREDO"));
        QVERIFY(!VerifyPassword(stored, "segredo"));
        QVERIFY(!VerifyPassword("SEGREDO", "SEGREDO"));  // a clear-text leftover never matches
    }

    // Only a database made before logins were kept apart holds one login
    // twice; its users still log in, each with his own password.
    void loginTakesTheFirstUserWhosePasswordMatches()
    {
        test::TestDatabase db;
        const int first = olderUser(db, "ANA", "CAIXA", "CX", "UM");
        const int second = olderUser(db, "BIA", "CAIXA", "US", "DOIS");
        const int third = olderUser(db, "CAIO", "CAIXA", "GR", "DOIS");
        QVERIFY(first < second && second < third);
        // Each call runs AuthenticateUser in its own read transaction; the result is empty when no
        // user has that login and password.
        auto login = [&](const QString& l, const QString& p) {
            return RunInTransaction(db.attachment(), fb::TxMode::Read,
                                    [&](fb::Transaction& tx) { return AuthenticateUser(tx, l, p); });
        };
        QCOMPARE(login("CAIXA", "UM")->code, first);
        // "DOIS" fits both BIA and CAIO; BIA, the lower code, is returned, and her level "US"
        // reads back as AccessLevel::User.
        QCOMPARE(login("CAIXA", "DOIS")->code, second);
        QCOMPARE(login("CAIXA", "DOIS")->level, AccessLevel::User);
        // A wrong password and an unknown login both give no user.
        QVERIFY(!login("CAIXA", "TRES"));
        QVERIFY(!login("NINGUEM", "UM"));
    }

    void aLoginIsNeverGivenTwice()
    {
        test::TestDatabase db;
        db.addUser("ANA", "ana", "CX", "UM");
        // " Ana " clashes with the stored "ana" once trimmed and upper-cased, and throws
        // LoginInUse.
        QVERIFY_THROWS_EXCEPTION(LoginInUse, db.addUser("ANA MARIA", " Ana ", "GR", "DOIS"));
        // The same clash through add-user: refused, the login named in upper case, and the user
        // count stays at one.
        const AdminRun r = runAdmin({"add-user", db.path(), "--login", "ana", "--name", "Outra Ana", "--level", "US",
                                     "--password-stdin"},
                                    "tres\n");
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(QStringLiteral("O login \"ANA\" já pertence a outro usuário")), qPrintable(r.err));
        QCOMPARE(db.exec("select count(*) from USUARIO").toInt(), 1);
    }

    // set-password would change every user of a shared login at once: it
    // refuses, names them and changes nothing.
    void setPasswordRefusesALoginSharedInAnOlderDatabase()
    {
        test::TestDatabase db;
        const int ana = olderUser(db, "ANA", "CAIXA", "CX", "UM");
        const int bia = olderUser(db, "BIA", "CAIXA", "US", "DOIS");
        // The stored hashes of both users in a fixed order, so before and after can be compared as
        // whole lists.
        auto hashes = [&] {
            QStringList h;
            for (int code : {ana, bia})
                h << db.exec("select SENHA from USUARIO where CD_USUARIO = :c", {{"c", code}}).toString();
            return h;
        };
        const QStringList before = hashes();
        // Two users share CAIXA, so the command names both and changes neither hash.
        const AdminRun r = runAdmin({"set-password", db.path(), "--login", "caixa", "--password-stdin"}, "novo\n");
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(QStringLiteral("O login CAIXA pertence a 2 usuários (ANA, BIA)")), qPrintable(r.err));
        QCOMPARE(hashes(), before);

        // A stdin line of two spaces is refused as an empty password.
        const AdminRun blank = runAdmin({"set-password", db.path(), "--login", "caixa", "--password-stdin"}, "  \n");
        QVERIFY(blank.code != 0);
        QVERIFY2(blank.err.contains(QStringLiteral("A senha não pode ficar vazia")), qPrintable(blank.err));
    }

    void createDatabaseMakesAUsableDatabaseWithItsManager()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("NOVO.FDB");
        // The manager is given as "gerente" and "abc123" and later authenticates as GERENTE with
        // ABC123, the name upper-cased and the level Manager.
        const AdminRun r = runAdmin({"create-database", path, "--manager-login", "gerente", "--manager-name",
                                     "Gerente Geral", "--password-stdin"},
                                    "abc123\n");
        QVERIFY2(r.code == 0, qPrintable(r.err));
        fb::ConnectParams params;
        params.database = path;
        auto att = fb::Attachment::open(params);
        const auto user = RunInTransaction(*att, fb::TxMode::Read, [](fb::Transaction& tx) {
            return AuthenticateUser(tx, "GERENTE", "ABC123");
        });
        QVERIFY(user);
        QCOMPARE(user->level, AccessLevel::Manager);
        QCOMPARE(user->name, QStringLiteral("GERENTE GERAL"));
        // Closes the connection, so that the second create-database fails only because the file
        // already exists.
        att.reset();

        // Never over an existing file.
        const AdminRun again = runAdmin(
            {"create-database", path, "--manager-login", "x", "--manager-name", "x", "--password-stdin"}, "y\n");
        QVERIFY(again.code != 0);
        QVERIFY(again.err.contains(QStringLiteral("já existe")));
    }

    // A manager that cannot be stored is refused before the database exists:
    // no file is left, and the corrected command then works.
    void createDatabaseChecksTheManagerFirst_data()
    {
        // Each row is a manager that cannot be stored, plus a piece of the message expected on
        // stderr.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // 41 characters, one past the 40 the message allows.
        QTest::newRow("name too long") << "gerente" << QString(41, u'N') << "abc\n"
                                       << "no máximo 40";
        // Ł has no Latin-1 form, and the message names the character.
        QTest::newRow("name without Latin-1 form") << "gerente" << QStringLiteral("Łukasz Nowak") << "abc\n"
                                                   << "Ł";
        // "gerentegeral" has 12 characters, past the 10 allowed.
        QTest::newRow("login too long") << "gerentegeral"
                                        << "Gerente"
                                        << "abc\n"
                                        << "no máximo 10";
        QTest::newRow("login without Latin-1 form") << QStringLiteral("gerenteŁ") << "Gerente"
                                                    << "abc\n"
                                                    << "Ł";
        // A password of spaces alone is reported as a missing required value.
        QTest::newRow("blank password") << "gerente"
                                        << "Gerente"
                                        << "   \n"
                                        << "obrigatórios";
    }
    void createDatabaseChecksTheManagerFirst()
    {
        QFETCH(QString, login);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("NOVO.FDB");
        const AdminRun refused = runAdmin(
            {"create-database", path, "--manager-login", login, "--manager-name", name, "--password-stdin"}, password);
        QVERIFY(refused.code != 0);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        // No file is left after the refusal, and the same path works right after with a valid
        // manager.
        QVERIFY(!QFileInfo::exists(path));

        const AdminRun corrected = runAdmin({"create-database", path, "--manager-login", "gerente", "--manager-name",
                                             "Gerente", "--password-stdin"},
                                            "abc\n");
        QVERIFY2(corrected.code == 0, qPrintable(corrected.err));
    }

    // What kestro-admin does when the manager cannot be written into the new
    // database after all: the database goes, file and all, even after
    // statements have run on it.
    void aDroppedDatabaseLeavesNoFile()
    {
        QTemporaryDir dir;
        fb::ConnectParams params;
        params.database = dir.filePath("METADE.FDB");
        // CreateKestroDatabase returns an open attachment to the new database; the HasAnyUser read
        // runs a statement on it, and the fresh database holds no user.
        auto att = CreateKestroDatabase(params);
        QVERIFY(!RunInTransaction(*att, fb::TxMode::Read, [](fb::Transaction& tx) { return HasAnyUser(tx); }));
        QVERIFY(QFileInfo::exists(params.database));
        // Dropping through the attachment must delete the file, even after that read.
        att->drop();
        QVERIFY(!QFileInfo::exists(params.database));
    }

    void createDatabaseWithoutManagerLeavesTheFirstOneToTheProgram()
    {
        QTemporaryDir dir;
        // With no --manager options the database is made and holds no user.
        const AdminRun r = runAdmin({"create-database", dir.filePath("VAZIO.FDB")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        fb::ConnectParams params;
        params.database = dir.filePath("VAZIO.FDB");
        auto att = fb::Attachment::open(params);
        QVERIFY(!RunInTransaction(*att, fb::TxMode::Read, [](fb::Transaction& tx) { return HasAnyUser(tx); }));
        // A half-given manager is refused rather than guessed.
        const AdminRun half = runAdmin({"create-database", dir.filePath("OUTRO.FDB"), "--manager-login", "x"});
        QVERIFY(half.code != 0);
        QVERIFY(!QFileInfo::exists(dir.filePath("OUTRO.FDB")));
    }

    void userCommandsAndDieselPrice()
    {
        test::TestDatabase db;
        AdminRun r = runAdmin(
            {"add-user", db.path(), "--login", "joao", "--name", "João", "--level", "cx", "--password-stdin"}, "pw\n");
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // set-password on a login held by one user replaces that user's password: AuthenticateUser
        // then succeeds with NOVO.
        r = runAdmin({"set-password", db.path(), "--login", "joao", "--password-stdin"}, "novo\n");
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const auto user = RunInTransaction(db.attachment(), fb::TxMode::Read,
                                           [](fb::Transaction& tx) { return AuthenticateUser(tx, "JOAO", "NOVO"); });
        QVERIFY(user);
        QCOMPARE(user->name, QStringLiteral("JOÃO"));
        QCOMPARE(user->level, AccessLevel::Cashier);

        // The price uses a decimal comma; the newest PRECO_DIESEL row by CD_DIESEL must hold
        // 6.459.
        r = runAdmin({"set-diesel-price", db.path(), "6,459"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(db.exec("select PRECO from PRECO_DIESEL where CD_DIESEL = (select max(CD_DIESEL) from PRECO_DIESEL)")
                     .toDouble(),
                 6.459);
    }

    // A database from before the document was unique, with a document two
    // clients share: kestro-admin names them, and the program makes the
    // document unique once they are mended, not before.
    void repeatedDocumentsAreReportedAndTheIndexFollowsTheirMending()
    {
        test::TestDatabase db;
        // Without the unique index, two clients can be written with one document, as an older
        // database may hold.
        db.exec("drop index UNQ_CLIENTE_CPF_CNPJ");
        const auto client = [&](const char* name, const char* document, const char* situation) {
            return db
                .exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, SITUACAO_CLIENTE) values (1, :n, :d, :s) "
                      "returning CD_CLIENTE",
                      {{"n", QString::fromUtf8(name)}, {"d", QString::fromLatin1(document)},
                       {"s", QString::fromLatin1(situation)}})
                .toInt();
        };
        // ana and twin share one CPF, one liberated (L) and one blocked (B); BRUNO's document is
        // held by him alone.
        const int ana = client("ANA SOUZA", "52998224725", "L");
        const int twin = client("ANA S", "52998224725", "B");
        client("BRUNO", "11144477735", "L");
        const auto unique = [&] { return HasUniqueDocumentIndex(db.attachment()); };

        // Exit code 1 while repeats exist; the report gives the count, the CPF formatted as
        // 529.982.247-25, then each sharing client's code, name and situation, with L read as
        // liberado and B as bloqueado.
        AdminRun r = runAdmin({"repeated-documents", db.path()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.startsWith("CPF/CNPJ repetidos: 1 documento(s) com mais de um cliente.\n\n"
                                  "529.982.247-25\n"
                                  + QStringLiteral("    código %1  ANA SOUZA  (liberado)\n").arg(ana)
                                  + QStringLiteral("    código %1  ANA S  (bloqueado)\n").arg(twin)),
                 qPrintable(r.out));
        // A document held by a single client is not listed, and the report points to Cliente >
        // Alterar for mending.
        QVERIFY(!r.out.contains("111.444.777-35"));
        QVERIFY(r.out.contains("Cliente > Alterar"));
        // Opening and closing the data module while repeats remain must not create the unique
        // index.
        db.startDataModule();
        db.stopDataModule();
        QVERIFY(!unique());

        // Giving the twin another valid CPF leaves no repeats: exit 0, with a message that the
        // program will refuse repeats the next time it opens the database.
        db.exec("update CLIENTE set CPF_CNPJ = '12345678909' where CD_CLIENTE = :c", {{"c", twin}});
        r = runAdmin({"repeated-documents", db.path()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("Nenhum CPF/CNPJ repetido. O programa passa a recusar documentos repetidos na "
                                       "próxima vez que abrir o banco.\n"));
        db.startDataModule();
        db.stopDataModule();
        // Once the data module has run again, the index exists and the report changes to say the
        // database refuses a second client with one document.
        QVERIFY(unique());
        r = runAdmin({"repeated-documents", db.path()});
        QCOMPARE(r.out, QStringLiteral("Nenhum CPF/CNPJ repetido: o banco não aceita dois clientes com o mesmo "
                                       "documento.\n"));
        // A new client with ana's document must now be refused by the database with a
        // duplicate-key error.
        try {
            client("OUTRA ANA", "52998224725", "L");
            QFAIL("a second client got the document");
        } catch (const fb::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
    }

    void wrongArgumentsAreExplainedInPortuguese_data()
    {
        // Each row holds the arguments, the stdin text and a piece of the message expected on
        // stderr.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << ""
                                 << "Uso: kestro-admin";
        QTest::newRow("unknown") << QStringList{"drop-all"} << ""
                                 << "Comando desconhecido";
        QTest::newRow("level") << QStringList{"add-user", "x.fdb", "--login",         "a", "--name", "b",
                                              "--level",  "XX",    "--password-stdin"}
                               << "p\n"
                               << "Nível de acesso inválido";
        // set-password without --password-stdin is refused, and the message names the option.
        QTest::newRow("no stdin") << QStringList{"set-password", "x.fdb", "--login", "a"} << ""
                                  << "--password-stdin";
        // --password-stdin with nothing on stdin reads no password.
        QTest::newRow("empty password") << QStringList{"set-password", "x.fdb", "--login", "a", "--password-stdin"}
                                        << ""
                                        << "Nenhuma senha";
        QTest::newRow("price") << QStringList{"set-diesel-price", "x.fdb", "barato"} << ""
                               << "Preço inválido";
        // Values that are not finite, or that fall outside 0,10 to 100,00 per litre, are refused:
        // inf, nan, huge and tiny exponents, 0,05 below the range and 609 above it.
        for (const char* price : {"inf", "nan", "1e300", "1e-300", "0,05", "609"})
            QTest::newRow(qPrintable(QStringLiteral("price %1").arg(QLatin1String(price))))
                << QStringList{"set-diesel-price", "x.fdb", price} << ""
                << "de R$ 0,10 a R$ 100,00 por litro";
        QTest::newRow("missing option") << QStringList{"add-user", "x.fdb", "--login", "a"} << ""
                                        << "Falta a opção";
        QTest::newRow("unknown option") << QStringList{"add-user", "x.fdb", "--senha", "a"} << ""
                                        << "Opção desconhecida";
    }
    void wrongArgumentsAreExplainedInPortuguese()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, message);
        const AdminRun r = runAdmin(args, input);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    void unknownLoginForSetPasswordFails()
    {
        test::TestDatabase db;
        // A login that no user holds is refused, with no password changed.
        const AdminRun r = runAdmin({"set-password", db.path(), "--login", "ninguem", "--password-stdin"}, "x\n");
        QVERIFY(r.code != 0);
        QVERIFY(r.err.contains(QStringLiteral("Nenhum usuário")));
    }
};

KESTRO_TEST(TestUsersAndAdmin)
#include "TestUsersAndAdmin.moc"
