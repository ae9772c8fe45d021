/*
 * Tests configuration loading and the data module built from it. KestroConfig::load reads the INI,
 * fills default user and password, and takes the install folder from the INI's directory;
 * IniFile::compose and parse round-trip values. A Tdtm built from a config fails with an engine
 * error when no database opens, and leaves no instance behind. Otherwise it becomes the instance
 * that runs read and write transactions and shows the standard messages. The last tests check that
 * an external backup tool reaches the open database and that one attachment keeps CHAR padding.
 */
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "data/Config.h"
#include "data/IniFile.h"
#include "data/Tdtm.h"
#include "operations/DieselPrice.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

namespace {
// Writes the bytes unchanged, CRLFs included, so the parser sees exactly the content given.
QString writeIni(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("KESTRO.INI");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}
}  // namespace

class TestConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void iniIsReadLikeWindowsReadsIt()
    {
        QTemporaryDir dir;
        // Keys outside [dados] are ignored, section and key names match in any case, and blanks
        // around key and value are trimmed, so SERVIDOR yields the path without its trailing
        // space.
        const QString path = writeIni(dir,
                                      "; comentario\r\n[outra]\r\nSERVIDOR=errado\r\n"
                                      "[dados]\r\n servidor = C:\\Telvarion\\tvKestro\\BD\\KESTRO.GDB \r\n"
                                      "SUPORTE=Fulano (11)5555-0000\r\n");
        const KestroConfig c = KestroConfig::load(path);
        QCOMPARE(c.database, QStringLiteral("C:\\Telvarion\\tvKestro\\BD\\KESTRO.GDB"));
        QCOMPARE(c.supportContact, QStringLiteral("Fulano (11)5555-0000"));
        // The file sets neither user nor password, so both come from defaults.
        QCOMPARE(c.user, QStringLiteral("SYSDBA"));
        QCOMPARE(c.password, QStringLiteral("plivorank"));
        // The install folder is the INI's directory, and the backup script path is built from it.
        QCOMPARE(c.installFolder, dir.path());
        QCOMPARE(c.backupScriptPath(), dir.filePath("tvKestroBKP.sh"));
    }

    // What the program writes into an INI it reads back as it was: UTF-8,
    // blanks and quotes at the ends kept by enclosing the value in quotes.
    void iniValuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("outside Latin-1") << QStringLiteral("/home/posto/dados-ł/KESTRO.FDB");
        QTest::newRow("accents") << QStringLiteral("/home/joão/Área de Trabalho/KESTRO.FDB");
        QTest::newRow("Windows path") << QStringLiteral("C:\\Telvarion\\tvKestro\\BD\\KESTRO.GDB");
        QTest::newRow("blanks at the ends") << QStringLiteral("  /dados/ ");
        QTest::newRow("quoted") << QStringLiteral("\"/dados\"");
        QTest::newRow("one quote") << QStringLiteral("'/dados");
        QTest::newRow("equals and semicolon") << QStringLiteral("/a=b;c/#d");
        QTest::newRow("empty") << QString();
        QTest::newRow("emoji") << QStringLiteral("/dados/\U0001F600");
    }
    void iniValuesRoundTrip()
    {
        QFETCH(QString, value);
        // Two keys carry the same value, so both entries of a section must survive; the second
        // lookup uses lower-case names to show that lookups ignore case.
        const QByteArray written = IniFile::compose(QStringLiteral("DADOS"), {{QStringLiteral("SERVIDOR"), value},
                                                                             {QStringLiteral("PASTA"), value}});
        const IniFile read = IniFile::parse(written);
        QCOMPARE(read.value(QStringLiteral("DADOS"), QStringLiteral("SERVIDOR")), value);
        QCOMPARE(read.value(QStringLiteral("dados"), QStringLiteral("pasta")), value);
    }

    void aValueWithALineBreakIsNotWritten()
    {
        // A line break would split the value across INI lines, so compose refuses it with a
        // UserError.
        QVERIFY_THROWS_EXCEPTION(UserError,
                                 IniFile::compose(QStringLiteral("DADOS"), {{QStringLiteral("PASTA"), "/a\nb"}}));
    }

    void iniPathComesFromTheCommandLine()
    {
        // Both the separate and the = form of --ini work; without the option the path still ends
        // in KESTRO.INI.
        QCOMPARE(KestroConfig::iniPathFromArguments({"kestro", "--ini", "/x/K.INI"}), QStringLiteral("/x/K.INI"));
        QCOMPARE(KestroConfig::iniPathFromArguments({"kestro", "--ini=/y/K.INI"}), QStringLiteral("/y/K.INI"));
        QVERIFY(KestroConfig::iniPathFromArguments({"kestro"}).endsWith(QLatin1String("/KESTRO.INI")));
    }

    void missingOrEmptyServerFailsWithTheEngineMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("no section") << QByteArray("[OUTRA]\nSERVIDOR=/tmp/x.fdb\n");
        QTest::newRow("no key") << QByteArray("[DADOS]\nSUPORTE=x\n");
        QTest::newRow("empty value") << QByteArray("[DADOS]\nSERVIDOR=\n");
        QTest::newRow("wrong path") << QByteArray("[DADOS]\nSERVIDOR=/nao/existe/KESTRO.FDB\n");
    }
    void missingOrEmptyServerFailsWithTheEngineMessage()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // A null QByteArray means no file is written at all, which is a different case from a file
        // with empty content.
        const QString path = content.isNull() ? dir.filePath("KESTRO.INI") : writeIni(dir, content);
        try {
            // Every case must fail inside the constructor with a nonzero engine code and text, and
            // leave no instance registered.
            Tdtm dtm(KestroConfig::load(path));
            QFAIL("connected without a database");
        } catch (const fb::Error& e) {
            QVERIFY(!e.engineText().isEmpty());
            QVERIFY(e.code() != 0);
        }
        QVERIFY(!Tdtm::exists());
    }

    void dataModuleOpensBothAttachmentsAndSharesMessages()
    {
        test::TestDatabase db;
        Tdtm& dtm = db.startDataModule();
        QVERIFY(Tdtm::exists());
        QCOMPARE(&Tdtm::instance(), &dtm);
        // Each call opens its own read transaction, so the delete below is seen on the next call,
        // and with no price row the result is 0.0.
        const auto dieselPrice = [&] { return dtm.Read([](fb::Transaction& tx) { return ReadDieselPrice(tx); }); };
        QCOMPARE(dieselPrice(), 6.09);
        db.exec("delete from PRECO_DIESEL");
        QCOMPARE(dieselPrice(), 0.0);
        QCOMPARE(dtm.ClassifyPaymentTerm(QDate(2026, 12, 11), QDate(2026, 12, 14)), QStringLiteral("AV"));

        // A write on one attachment is seen by the other once committed.
        dtm.Write([](fb::Transaction& tx) { fb::Query(tx, "update DIAS set DIAS_EMCOMP = 7").execute(); });
        // The update went through Write; a new read transaction on DB_KESTRO sees the committed 7.
        const int seen = RunInTransaction(dtm.DB_KESTRO(), fb::TxMode::Read, [](fb::Transaction& tx) {
            return fb::Query(tx, "select DIAS_EMCOMP from DIAS").scalar().toInt();
        });
        QCOMPARE(seen, 7);

        // An operation that fails half-way leaves nothing behind.
        QVERIFY_THROWS_EXCEPTION(fb::Error, dtm.Write([](fb::Transaction& tx) {
            fb::Query(tx, "update DIAS set DIAS_EMCOMP = 9").execute();
            fb::Query(tx, "insert into DIAS (CD_DIAS) values (1)").execute();
        }));
        QCOMPARE(db.exec("select DIAS_EMCOMP from DIAS").toInt(), 7);

        // ScriptedMessages records messages instead of showing them; the first helper, called with
        // no suffix, leaves the trailing blank after its fixed text.
        test::ScriptedMessages messages;
        dtm.ShowFillFieldsMessage();
        dtm.ShowFillFieldsMessage("(Nome,CPF/CNPJ,Pessoa Física ou Jurídica)");
        dtm.ShowNothingToPrintMessage();
        dtm.ShowNoResultsMessage();
        QCOMPARE(messages.texts(),
                 (QStringList{"Preencha os Campos! ", "Preencha os Campos! (Nome,CPF/CNPJ,Pessoa Física ou Jurídica)",
                              "Impressão Impossível! Consulta Sem Resultados", "Nenhum Resultado Encontrado!"}));
        for (const auto& m : messages.shown()) {
            QCOMPARE(m.kind, MessageKind::Information);
            QCOMPARE(m.buttons, MessageButtons::Ok);
        }
    }

    void backupToolReachesADatabaseTheProgramHasOpen()
    {
        const QString gbak = QStandardPaths::findExecutable("gbak");
        // The test is skipped rather than failed where the tool is not installed.
        if (gbak.isEmpty())
            QSKIP("gbak is not installed");
        test::TestDatabase db;
        // The data module is started first, so the backup runs while the program's attachments are
        // open.
        db.startDataModule();
        db.exec("update DIAS set DIAS_EMCOMP = 4");
        QTemporaryDir dir;
        QProcess p;
        p.start(gbak, {"-b", db.path(), dir.filePath("copia.fbk"), "-user", "SYSDBA"});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFileInfo(dir.filePath("copia.fbk")).size() > 0);
    }

    void listAttachmentKeepsTrailingBlanks()
    {
        test::TestDatabase db;
        Tdtm& dtm = db.startDataModule();
        // UF gets one character; read through DB_KESTRO it comes back as "S " with the padding
        // kept, not trimmed.
        db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, UF) values (1, 'A', '1', 'S')");
        const QString uf = RunInTransaction(dtm.DB_KESTRO(), fb::TxMode::Read, [](fb::Transaction& tx) {
            return fb::Query(tx, "select UF from CLIENTE").scalar().toString();
        });
        QCOMPARE(uf, QStringLiteral("S "));
    }
};

KESTRO_TEST(TestConfig)
#include "TestConfig.moc"
