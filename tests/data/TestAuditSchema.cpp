/*
 * Tests the audit trail against a throwaway database. Rows in AUDITORIA and AUDITORIA_VALOR can be
 * inserted, but each update or delete tried here is refused with an fb::Error, and the server
 * fills MOMENTO and CD_USUARIO itself. The user comes from the USER_SESSION context variable
 * KESTRO_USUARIO, and history inserts take it too. Dropping the trail and starting the data module
 * checks that an older database gets it back, once. The last test writes an entry through
 * RecordAudit and reads it back through the audit export of admin::RunCommand.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "admin/AdminCommands.h"
#include "data/FbError.h"
#include "data/Transactions.h"
#include "operations/Audit.h"

#include <QTest>
#include <QTextStream>

using namespace kestro;

// The audit trail in the database itself: it only grows, the database names
// the user and the moment, and a database made before the trail gets it when
// the program opens it, its older history rows left without a user.
class TestAuditSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTrailOnlyGrows()
    {
        test::TestDatabase db;
        // An old moment and user 99 are posted on purpose, so the checks below can show the server
        // replaced both; RETURNING gives the key that the value row needs.
        const qint64 code = db.exec("insert into AUDITORIA (ACAO, MOMENTO, CD_USUARIO) "
                                    "values ('CORRECAO', timestamp '2001-01-01 00:00', 99) returning CD_AUDITORIA")
                                .toLongLong();
        db.exec("insert into AUDITORIA_VALOR (CD_AUDITORIA, ORDEM, TABELA, CAMPO, ANTES, DEPOIS) "
                "values (:a, 1, 'CHEQUE', 'VALOR', '100,00', '150,00')",
                {{"a", code}});
        // The moment is the server's and the user the attachment's, whatever is posted.
        QVERIFY(db.exec("select MOMENTO from AUDITORIA").toDateTime().date().year() > 2001);
        // No user was set in this attachment's context, so the stored user is null and the variant
        // invalid, rather than the 99 that was posted.
        QVERIFY(!db.exec("select CD_USUARIO from AUDITORIA").isValid());
        // Each statement runs in its own exec, so one refusal cannot hide whether the next is
        // refused, and QVERIFY2 names whichever statement got through.
        for (const char* sql : {"update AUDITORIA set ACAO = 'EXCLUSAO'", "delete from AUDITORIA",
                                "update AUDITORIA_VALOR set DEPOIS = '1,00'", "delete from AUDITORIA_VALOR"}) {
            bool refused = false;
            try {
                db.exec(QString::fromLatin1(sql));
            } catch (const fb::Error&) {
                refused = true;
            }
            QVERIFY2(refused, sql);
        }
        // After the refused update and delete, the value row still holds what was inserted.
        QCOMPARE(db.exec("select DEPOIS from AUDITORIA_VALOR").toString(), QStringLiteral("150,00"));
    }

    void theAttachmentsUserNamesTheTrailAndTheHistory()
    {
        test::TestDatabase db;
        // Setting KESTRO_USUARIO in the USER_SESSION context is how an attachment names its user
        // for the inserts that follow.
        db.exec("select RDB$SET_CONTEXT('USER_SESSION', 'KESTRO_USUARIO', '7') from RDB$DATABASE");
        db.exec("insert into AUDITORIA (ACAO) values ('SITUACAO')");
        QCOMPARE(db.exec("select CD_USUARIO from AUDITORIA").toInt(), 7);
        // HISTORICO_LOCAL takes the same context user, so one variable covers both the trail and
        // the history.
        db.exec("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                "NUM_CHEQUE, NUM_BANCO, CD_LOCAL) values (1, 1, 1, 1, 1, 1)");
        QCOMPARE(db.exec("select CD_USUARIO from HISTORICO_LOCAL").toInt(), 7);
    }

    void olderDatabaseGetsTheTrail()
    {
        test::TestDatabase db;
        // These statements bring the database back to its state before the trail: dependent
        // objects go first, so the triggers come before their tables, and the tables before the
        // exception and the sequence.
        for (const char* sql :
             {"drop trigger TRG_HISTORICO_CHEQUE_AUDITORIA", "drop trigger TRG_HISTORICO_LOCAL_AUDITORIA",
              "drop trigger TRG_AUDITORIA_VALOR_FIXA", "drop trigger TRG_AUDITORIA_FIXA",
              "drop trigger TRG_AUDITORIA_KEY", "drop table AUDITORIA_VALOR", "drop table AUDITORIA",
              "drop exception E_AUDITORIA_SOMENTE_INCLUSAO", "drop sequence GEN_AUDITORIA",
              "alter table HISTORICO_CHEQUE drop CD_USUARIO", "alter table HISTORICO_LOCAL drop CD_USUARIO"})
            db.exec(QString::fromLatin1(sql));
        // This history row exists before the trail does, so it must come out of the upgrade with
        // no user.
        db.exec("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO) values (1, 1, 1, 1, 1, 2)");

        // Starting the data module performs the upgrade; the count of two relations starting with
        // AUDITORIA confirms that both tables came back.
        db.startDataModule();
        db.stopDataModule();
        QCOMPARE(
            db.exec("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME starting with 'AUDITORIA'").toInt(), 2);
        QVERIFY(!db.exec("select CD_USUARIO from HISTORICO_CHEQUE").isValid());  // before the trail: nobody
        db.exec("select RDB$SET_CONTEXT('USER_SESSION', 'KESTRO_USUARIO', '3') from RDB$DATABASE");
        db.exec("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO) values (1, 1, 1, 2, 1, 2)");
        // A row inserted after the upgrade gets user 3 from the context, showing that the history
        // now records the user.
        QCOMPARE(db.exec("select CD_USUARIO from HISTORICO_CHEQUE where NUM_CHEQUE = 2").toInt(), 3);
        db.exec("insert into AUDITORIA (ACAO) values ('SITUACAO')");
        QCOMPARE(db.exec("select CD_USUARIO from AUDITORIA").toInt(), 3);
        // The upgraded trail must refuse deletes just as a freshly made one does.
        bool refused = false;
        try {
            db.exec("delete from AUDITORIA");
        } catch (const fb::Error&) {
            refused = true;
        }
        QVERIFY(refused);
        // Up to date: opening again changes nothing.
        db.startDataModule();
        db.stopDataModule();
        // There is still one row, so a second start neither recreated AUDITORIA nor emptied it.
        QCOMPARE(db.exec("select count(*) from AUDITORIA").toInt(), 1);
    }

    // `kestro-admin audit` writes a period of the trail as CSV, one line per
    // value, a text holding ";" quoted.
    void theTrailIsExportedAsCsv()
    {
        test::TestDatabase db;
        RunInTransaction(db.attachment(), fb::TxMode::Write, [](fb::Transaction& tx) {
            // A single correction with two value changes, one holding a semicolon, gives one
            // AUDITORIA row and two AUDITORIA_VALOR rows.
            RecordAudit(tx,
                        {AuditAction::Correction,
                         ChequeKey{1, 1, 1, 7},
                         0,
                         {{"CHEQUE", {}, "OBS", "PAGO; CONFERIR", "DEVOLVER"},
                          {"CHEQUE", {}, "VALOR", "100,00", "150,50"}}});
        });
        // The trail is stamped by the server's clock, not the program's.
        const QDate day = db.exec("select cast(MOMENTO as date) from AUDITORIA").toDate();
        // Runs the admin command with in-memory streams; the flushes push buffered text into out
        // and err before they are returned.
        const auto run = [&](const QStringList& args) {
            QString input, out, err;
            QTextStream in(&input), o(&out), e(&err);
            const int code = admin::RunCommand(args, in, o, e);
            o.flush();
            e.flush();
            return std::tuple{code, out, err};
        };
        // --from takes dd/MM/yyyy and --to takes yyyy-MM-dd here; the same day in both gives a
        // one-day period that holds the entry.
        const auto [code, csv, err] = run(
            {"audit", db.path(), "--from", day.toString("dd/MM/yyyy"), "--to", day.toString("yyyy-MM-dd")});
        QCOMPARE(code, 0);
        // Lines end in CRLF: one header plus one line per value gives 3 lines.
        const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("CD_AUDITORIA;MOMENTO;CD_USUARIO;NOME_USUARIO;ESTACAO;ACAO;ACAO_NOME;"));
        // The text holding a semicolon is quoted, while the plain text beside it is not.
        QVERIFY2(lines[1].contains(";CORRECAO;Correção de cheque;")
                     && lines[1].endsWith(";OBS;\"PAGO; CONFERIR\";DEVOLVER"),
                 qPrintable(lines[1]));
        QVERIFY2(lines[2].endsWith(";VALOR;100,00;150,50"), qPrintable(lines[2]));

        // A period from nine days to one day before the entry finds nothing: exit code 0 and a
        // single CRLF.
        const auto [before, none, noErr] = run({"audit", db.path(), "--from", day.addDays(-9).toString("dd/MM/yyyy"),
                                                "--to", day.addDays(-1).toString("dd/MM/yyyy")});
        QCOMPARE(before, 0);
        QCOMPARE(none.count(QStringLiteral("\r\n")), 1);  // the header alone
        // A day past its month's end is rejected with exit code 2 and a message that names the
        // option and the text given.
        const auto [bad, nothing, message] = run({"audit", db.path(), "--from", "31/02/2026", "--to", "01/03/2026"});
        QCOMPARE(bad, 2);
        QVERIFY2(message.contains(QStringLiteral("Data inválida em --from: \"31/02/2026\"")), qPrintable(message));
    }
};

KESTRO_TEST(TestAuditSchema)
#include "TestAuditSchema.moc"
