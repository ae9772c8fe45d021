/*
 * Exercises the client-maintenance operations against a fresh database, without windows.
 * Maintained builds one blocked, pending person with a P_FISICA row and a reference. shown() reads
 * that client the way the alteration window would. alter() writes a before/after pair in one Tdtm
 * write, the way the window saves. Each test edits a copy of what was shown, runs the operation,
 * and then reads the tables to check what was stored or that nothing was. Refusals come as
 * StaleClient, DocumentInUse or UserError. The deletion and blocking calls are checked the same
 * way, by the rows they leave.
 */
#include "ClientTestStation.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "data/Transactions.h"
#include "data/Tdtm.h"
#include "operations/ClientBlocking.h"
#include "operations/ClientMaintenance.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// The documents these tests store. The operations accept each as a document. kCnpj is the bare
// form that the masked "11.222.333/0001-81" typed in the first test must be stored as.
const QString kCpf = QStringLiteral("52998224725");
const QString kOtherCpf = QStringLiteral("11144477735");
const QString kCnpj = QStringLiteral("11222333000181");

// A client as a full registration leaves it: a person with details, a
// reference, a CEP, blocked by a situation change (pending).
struct Maintained : ClientTestStation {
    // Code of the maintained client. The constructor sets it, and rowsOf and the tests select by
    // it.
    int client = 0;

    // The client is added blocked ("B") with a registration date 400 days before kToday, that is 5
    // Nov 2025, so a test can check that an alteration keeps both. PENDENCIA 'S', the CEP, the
    // P_FISICA row and the REFERENCIA row then stand for the rest of a full registration.
    Maintained()
    {
        withStaff();
        client = addClient(QStringLiteral("JOAO DA SILVA"), kCpf, QStringLiteral("B"), kToday.addDays(-400));
        scalar("update CLIENTE set PENDENCIA = 'S', CEP = '13010-100', ENDERECO = 'RUA A, 1', FONE1 = '(19)3456-7890' "
               "where CD_CLIENTE = :c",
               {{"c", client}});
        scalar("insert into P_FISICA (CD_CLIENTE, CI, NOME_MAE, D_NASCIMENTO) values (:c, '1234', 'ANA', :b)",
               {{"c", client}, {"b", QDate(1970, 1, 2)}});
        scalar("insert into REFERENCIA (CD_REFERENCIA, CD_CLIENTE, NOME, CONFIRMAR) values (1, :c, 'PADARIA', 'S')",
               {{"c", client}});
    }

    // Reads the client as the window would show it. The copy is the "before" that the alteration
    // compares with the stored rows, so it must be taken before any change a test makes elsewhere.
    // The optional is dereferenced unchecked, so the client must exist.
    StoredClient shown()
    {
        return *read([&](fb::Transaction& tx) { return ReadStoredClient(tx, client); });
    }
    // Runs one AlterClient inside a Tdtm write. Any exception the alteration throws comes out of
    // this call to the test.
    void alter(const StoredClient& before, const StoredClient& after)
    {
        Tdtm::instance().Write([&](fb::Transaction& tx) { AlterClient(tx, before, after); });
    }
    // Counts the rows of a table that name the maintained client. For example, rowsOf("P_FISICA")
    // is 1 after construction and 0 once the client is a company.
    int rowsOf(const QString& table, const QString& column = QStringLiteral("CD_CLIENTE"))
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2 = :c").arg(table, column), {{"c", client}})
            .toInt();
    }
};

}  // namespace

class TestClientMaintenance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The kind follows the document: the person becomes a company, its
    // person's details go, the company's are written; what the alteration
    // does not edit stays as stored.
    void cpfChangedIntoACnpjMakesTheClientACompany()
    {
        Maintained s;
        const StoredClient before = s.shown();
        QVERIFY(before.isPerson());
        QVERIFY(before.hasPerson);
        StoredClient after = before;
        // The document is given masked and the name in lower case. The stored row must hold the
        // bare 14 digits and the name in upper case, with TIPO_CLIENTE following the document to
        // 'J'. Situation, pending mark, CEP and registration date must stay as Maintained left
        // them.
        after.client.CpfCnpj = QStringLiteral("11.222.333/0001-81");
        after.client.Nome = QStringLiteral("posto silva ltda");
        after.company.InscEstadual = QStringLiteral("123456");
        s.alter(before, after);

        const QVariantMap row = s.row("select * from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}});
        QCOMPARE(row["CPF_CNPJ"].toString(), kCnpj);
        QCOMPARE(row["NOME"].toString(), QStringLiteral("POSTO SILVA LTDA"));
        QCOMPARE(row["TIPO_CLIENTE"].toString(), QStringLiteral("J"));
        QCOMPARE(row["SITUACAO_CLIENTE"].toString(), QStringLiteral("B"));
        QCOMPARE(row["PENDENCIA"].toString(), QStringLiteral("S"));
        QCOMPARE(row["CEP"].toString(), QStringLiteral("13010-100"));
        QCOMPARE(row["D_CADASTRAMENTO"].toDate(), ClientTestStation::kToday.addDays(-400));
        // The details move with the kind: the P_FISICA row goes, and one P_JURIDICA row comes with
        // the typed state registration. The reference row is left alone.
        QCOMPARE(s.rowsOf("P_FISICA"), 0);
        QCOMPARE(s.rowsOf("P_JURIDICA"), 1);
        QCOMPARE(s.scalar("select INSC_ESTADUAL from P_JURIDICA").toString().trimmed(), QStringLiteral("123456"));
        QCOMPARE(s.rowsOf("REFERENCIA"), 1);

        // And back: a CPF makes it a person again.
        const StoredClient company = s.shown();
        // The company copy is read fresh, so it matches what is stored and the reverse alteration
        // is not stale. Only the document changes, yet the kind returns to 'F' and a P_FISICA row
        // is there again.
        StoredClient person = company;
        person.client.CpfCnpj = kCpf;
        s.alter(company, person);
        QCOMPARE(s.scalar("select TIPO_CLIENTE from CLIENTE").toString(), QStringLiteral("F"));
        QCOMPARE(s.rowsOf("P_JURIDICA"), 0);
        QCOMPARE(s.rowsOf("P_FISICA"), 1);
    }

    // addClient alone writes no P_FISICA row, so hasPerson is false. The first save that edits a
    // person's field must insert that row, with the text upper-cased, as "CAMPINAS" shows.
    void shortFormClientGetsItsDetailsRowOnTheFirstSave()
    {
        ClientTestStation s;
        const int client = s.addClient(QStringLiteral("MARIA"), kOtherCpf);
        const StoredClient before = *s.read([&](fb::Transaction& tx) { return ReadStoredClient(tx, client); });
        QVERIFY(!before.hasPerson);
        StoredClient after = before;
        after.person.Naturalidade = QStringLiteral("campinas");
        Tdtm::instance().Write([&](fb::Transaction& tx) { AlterClient(tx, before, after); });
        QCOMPARE(s.scalar("select NATURALIDADE from P_FISICA where CD_CLIENTE = :c", {{"c", client}}).toString(),
                 QStringLiteral("CAMPINAS"));
    }

    // Whatever refuses the alteration leaves the client exactly as stored.
    void refusedAlterationKeepsNothing_data()
    {
        // Each row names one reason the alteration must be refused. The test sets up only that
        // reason and also edits the name, so any stored name but the old one would reveal a
        // partial write.
        QTest::addColumn<QString>("why");
        QTest::newRow("document of another client") << "duplicate";
        QTest::newRow("altered at another station since shown") << "stale";
        QTest::newRow("being altered at another station now") << "held";
        QTest::newRow("deleted at another station") << "deleted";
        QTest::newRow("no document form") << "invalid";
        QTest::newRow("text without a Latin-1 form") << "latin1";
    }
    void refusedAlterationKeepsNothing()
    {
        QFETCH(QString, why);
        Maintained s;
        // PEDRO holds kOtherCpf, which gives the "duplicate" row another client's document to
        // clash with.
        s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        const StoredClient before = s.shown();
        StoredClient after = before;
        after.client.Nome = QStringLiteral("NOVO NOME");
        // Only the chosen reason is set up. "invalid" gives a four-digit document that cannot be a
        // CPF or a CNPJ, and "latin1" puts a Greek letter in the address. "stale" changes BAIRRO
        // in the database after the copy was read.
        if (why == "duplicate")
            after.client.CpfCnpj = kOtherCpf;
        else if (why == "invalid")
            after.client.CpfCnpj = QStringLiteral("1234");
        else if (why == "latin1")
            after.client.Endereco = QStringLiteral("RUA Ω");
        else if (why == "stale")
            s.scalar("update CLIENTE set BAIRRO = 'CENTRO' where CD_CLIENTE = :c", {{"c", s.client}});

        // For "held", a second transaction on the same attachment updates the row and stays open.
        // The alteration therefore meets a row that another transaction is changing, and the test
        // expects a UserError while that transaction is open.
        std::optional<fb::Transaction> other;
        if (why == "held") {
            other.emplace(s.db.attachment(), fb::TxMode::Write);
            fb::Query(*other, "update CLIENTE set FONE2 = '(19)1111-2222' where CD_CLIENTE = :c")
                .bind("c", s.client)
                .execute();
        }
        // shownCopy is the "before" passed to the alteration. Only "deleted" changes it, pointing
        // its code away from the maintained client so the copy stands for a client removed
        // elsewhere.
        StoredClient shownCopy = before;
        if (why == "deleted")
            shownCopy.code = s.client + 1000;  // a client no longer there
        // StaleClient and DocumentInUse are caught ahead of UserError, so each of those two
        // reasons is matched to its own type. The duplicate message is checked word for word; the
        // other refusals are checked only for having some message.
        try {
            s.alter(shownCopy, after);
            QFAIL("the alteration was stored");
        } catch (const StaleClient&) {
            QCOMPARE(why, QStringLiteral("stale"));
        } catch (const DocumentInUse& e) {
            QCOMPARE(why, QStringLiteral("duplicate"));
            QCOMPARE(e.message(), QStringLiteral("Cliente Já Cadastrado!"));
        } catch (const UserError& e) {
            QVERIFY2(why == "held" || why == "deleted" || why == "invalid" || why == "latin1", qPrintable(why));
            QVERIFY(!e.message().isEmpty());
        }
        // The second transaction is ended before the checks read the row. Whatever the reason, the
        // name and the document must still be those that Maintained stored.
        other.reset();
        QCOMPARE(s.scalar("select NOME from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}}).toString(),
                 QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(s.scalar("select CPF_CNPJ from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}}).toString(), kCpf);
    }

    // Whatever the window edits, changed at another station after the
    // client was shown, makes the alteration write nothing: one row for each
    // column (and for each detail row that came or went).
    void anyEditedColumnChangedElsewhereMakesTheCopyStale_data()
    {
        // Each row is a statement run after the copy was shown. There is one row per column the
        // window edits, plus a P_FISICA row removed and a P_JURIDICA row added. The two P_JURIDICA
        // updates also cover the company's details.
        QTest::addColumn<QString>("elsewhere");
        const auto client = [](const char* set) {
            return QStringLiteral("update CLIENTE set %1 where CD_CLIENTE = :c").arg(QLatin1String(set));
        };
        const auto person = [](const char* set) {
            return QStringLiteral("update P_FISICA set %1 where CD_CLIENTE = :c").arg(QLatin1String(set));
        };
        QTest::newRow("NOME") << client("NOME = 'JOAO DA SILVA JR'");
        QTest::newRow("CPF_CNPJ") << client("CPF_CNPJ = '12345678909'");
        QTest::newRow("FONE1") << client("FONE1 = '(19)3456-7891'");
        QTest::newRow("FONE2") << client("FONE2 = '(19)99876-5432'");
        QTest::newRow("ENDERECO") << client("ENDERECO = 'RUA A, 2'");
        QTest::newRow("BAIRRO") << client("BAIRRO = 'CENTRO'");
        QTest::newRow("CIDADE") << client("CIDADE = 'CAMPINAS'");
        QTest::newRow("UF") << client("UF = 'SP'");
        QTest::newRow("OBS") << client("OBS = 'BOM PAGADOR'");
        QTest::newRow("TIPO_CLIENTE") << client("TIPO_CLIENTE = 'J'");
        QTest::newRow("CI") << person("CI = '1235'");
        QTest::newRow("UF_CI") << person("UF_CI = 'SP'");
        QTest::newRow("NOME_PAI") << person("NOME_PAI = 'JOSE'");
        QTest::newRow("NOME_MAE") << person("NOME_MAE = 'ANA MARIA'");
        QTest::newRow("NATURALIDADE") << person("NATURALIDADE = 'CAMPINAS'");
        QTest::newRow("D_NASCIMENTO") << person("D_NASCIMENTO = '1970-01-03'");
        QTest::newRow("END_TRABALHO") << person("END_TRABALHO = 'RUA B, 3'");
        QTest::newRow("FONE_TRABALHO") << person("FONE_TRABALHO = '(19)3456-0000'");
        QTest::newRow("person's row removed") << QStringLiteral("delete from P_FISICA where CD_CLIENTE = :c");
        QTest::newRow("company's row added")
            << QStringLiteral("insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL) values (:c, '1')");
        QTest::newRow("INSC_ESTADUAL") << QStringLiteral("update P_JURIDICA set INSC_ESTADUAL = '2' where CD_CLIENTE = :c");
        QTest::newRow("AUTORIZACAO") << QStringLiteral("update P_JURIDICA set AUTORIZACAO = 'SR. PAULO' where CD_CLIENTE = :c");
    }
    void anyEditedColumnChangedElsewhereMakesTheCopyStale()
    {
        QFETCH(QString, elsewhere);
        Maintained s;
        // The P_JURIDICA updates need a row to change, so one is inserted before the copy is read.
        // That row is then part of what was shown.
        if (elsewhere.startsWith("update P_JURIDICA"))
            s.scalar("insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL) values (:c, '1')", {{"c", s.client}});
        const StoredClient before = s.shown();
        // The change elsewhere runs after shown(), and the stored row is captured after that
        // change. The final compare therefore proves that the refused alteration wrote nothing
        // over the other station's change.
        s.scalar(elsewhere, {{"c", s.client}});
        const QVariantMap stored = s.row("select * from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}});
        StoredClient after = before;
        // Only the name is edited, whichever column changed elsewhere. The copy must be refused
        // for a change in any of the listed columns, not only in the one edited.
        after.client.Nome = QStringLiteral("NOME DIGITADO");
        QVERIFY_THROWS_EXCEPTION(StaleClient, s.alter(before, after));
        QCOMPARE(s.row("select * from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}}), stored);
    }

    // Two stations give two clients one document at the same moment: each
    // station's own look finds no other client with it, and the database
    // refuses the second. In either order the one that comes second is told.
    void twoStationsNeverGiveTwoClientsOneDocument()
    {
        Maintained s;
        const int other = s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        const StoredClient mine = s.shown();
        const StoredClient theirs = *s.read([&](fb::Transaction& tx) { return ReadStoredClient(tx, other); });
        StoredClient mineChanged = mine;
        // Both changes name one CPF, one masked and one bare. Both are expected to be stored as
        // 12345678909, so the two collide.
        mineChanged.client.CpfCnpj = QStringLiteral("123.456.789-09");
        StoredClient theirsChanged = theirs;
        theirsChanged.client.CpfCnpj = QStringLiteral("12345678909");
        // This second attachment stands for the other station.
        auto secondStation = fb::Attachment::open(s.db.params());

        {
            // The first station's write on Tdtm's attachment is left open while the second saves.
            // The second station's own look cannot see it, so the refusal with this message has to
            // come from the database.
            fb::Transaction first(Tdtm::instance().dtb_kestro(), fb::TxMode::Write);
            AlterClient(first, mine, mineChanged);  // not committed yet
            try {
                RunInTransaction(*secondStation, fb::TxMode::Write,
                                 [&](fb::Transaction& tx) { AlterClient(tx, theirs, theirsChanged); });
                QFAIL("two clients were given one document");
            } catch (const DocumentInUse& e) {
                QCOMPARE(e.message(), QStringLiteral("Cliente Já Cadastrado!\r\rOutra estação acabou de gravar um "
                                                     "cliente com este CPF/CNPJ. Nada foi gravado."));
            }
            // Committed after the refusal, the first station's change is the one kept. PEDRO keeps
            // kOtherCpf, as the two compares below check.
            first.commit();
        }
        QCOMPARE(s.scalar("select count(*) from CLIENTE where CPF_CNPJ = '12345678909'").toInt(), 1);
        QCOMPARE(s.scalar("select CPF_CNPJ from CLIENTE where CD_CLIENTE = :c", {{"c", other}}).toString(), kOtherCpf);

        // The other way round, the first one committed: the second station's
        // own look finds it.
        StoredClient back = *s.read([&](fb::Transaction& tx) { return ReadStoredClient(tx, s.client); });
        // back is read after the commit, so it holds 12345678909. The second station then moves
        // the client back to kCpf and commits.
        StoredClient backChanged = back;
        backChanged.client.CpfCnpj = kCpf;
        RunInTransaction(*secondStation, fb::TxMode::Write, [&](fb::Transaction& tx) { AlterClient(tx, back, backChanged); });
        // theirs still matches the stored PEDRO, because the refused write stored nothing, so this
        // alteration is not stale. Its own look finds kCpf already committed on the maintained
        // client and refuses with DocumentInUse.
        StoredClient late = theirs;
        late.client.CpfCnpj = kCpf;
        QVERIFY_THROWS_EXCEPTION(DocumentInUse, s.alter(theirs, late));
        QCOMPARE(s.scalar("select count(*) from CLIENTE where CPF_CNPJ = :d", {{"d", kCpf}}).toInt(), 1);
    }

    // The alteration stores a document only when the counter could find the
    // client by it, as the registration does.
    void alterationStoresOnlyADocumentTheCounterFinds_data()
    {
        // "document" is what is typed. "stored" is the form expected in CPF_CNPJ after the save,
        // or empty when the save must be refused. For example, "529 982 247 25" has 14 characters,
        // a CNPJ's length, but is refused because of its blanks. "12.ABC.345/01DE-35" loses its
        // mask and keeps its letters, giving 14 characters.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("eleven letters") << "abcdefghijk" << "";
        QTest::newRow("digits in groups, CNPJ long") << "529 982 247 25" << "";
        QTest::newRow("CPF check digit wrong") << "52998224724" << "";
        QTest::newRow("CNPJ check digit wrong") << "11.222.333/0001-80" << "";
        QTest::newRow("CPF with a letter") << "5299822472A" << "";
        QTest::newRow("another CPF, pasted after a blank") << " 123.456.789-09" << "12345678909";
        QTest::newRow("CPF of ones") << "111.111.111-11" << "";
        QTest::newRow("alphanumeric CNPJ with its mask") << "12.ABC.345/01DE-35" << "12ABC34501DE35";
    }
    void alterationStoresOnlyADocumentTheCounterFinds()
    {
        QFETCH(QString, document);
        QFETCH(QString, stored);
        Maintained s;
        const StoredClient before = s.shown();
        StoredClient after = before;
        after.client.CpfCnpj = document;
        after.client.Nome = QStringLiteral("NOVO NOME");
        // refused stays empty when the save goes through, so one compare covers both outcomes. On
        // a refusal, the name and the document must stay as Maintained stored them.
        QString refused;
        try {
            s.alter(before, after);
        } catch (const UserError& e) {
            refused = e.message();
        }
        QCOMPARE(refused, stored.isEmpty() ? QStringLiteral("CPF/CNPJ INCORRETO!") : QString());
        const QVariantMap row = s.row("select NOME, CPF_CNPJ from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}});
        QCOMPARE(row["CPF_CNPJ"].toString(), stored.isEmpty() ? kCpf : stored);
        QCOMPARE(row["NOME"].toString(), stored.isEmpty() ? QStringLiteral("JOAO DA SILVA") : QStringLiteral("NOVO NOME"));
    }

    // Stored before such documents were refused, a document of one repeated
    // digit stays with its client, whose other data can still be altered.
    void aRepeatedDigitAlreadyStoredIsKept()
    {
        Maintained s;
        // The repeated-digit document is written straight to the table, without passing through
        // the alteration. Only the name is then edited, and the unchanged document must not make
        // the save fail.
        s.scalar("update CLIENTE set CPF_CNPJ = '11111111111' where CD_CLIENTE = :c", {{"c", s.client}});
        const StoredClient before = s.shown();
        StoredClient after = before;
        after.client.Nome = QStringLiteral("NOVO NOME");
        s.alter(before, after);
        const QVariantMap row = s.row("select NOME, CPF_CNPJ from CLIENTE where CD_CLIENTE = :c", {{"c", s.client}});
        QCOMPARE(row["CPF_CNPJ"].toString(), QStringLiteral("11111111111"));
        QCOMPARE(row["NOME"].toString(), QStringLiteral("NOVO NOME"));
    }

    // Deletion is refused while anything still names the client; the
    // pending cheques are told first, as the counter's operators know them.
    void deletionRefusedWhileAnythingNamesTheClient_data()
    {
        // "what" picks the record that names the client, and "message" is the part the obstacle
        // text must contain. Both pending rows expect kClientHasPendingCheques.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        const QString pending = kClientHasPendingCheques;
        QTest::newRow("returned cheque as drawer") << "pending drawer" << pending;
        QTest::newRow("returned cheque as bearer") << "pending bearer" << pending;
        QTest::newRow("cheque to deposit") << "cheque" << "Cheques Cadastrados";
        QTest::newRow("archived cheque as drawer") << "archived drawer" << "Cheques Arquivados";
        QTest::newRow("archived cheque as bearer") << "archived" << "Cheques Arquivados";
        QTest::newRow("blocked client consulted at the counter") << "consulted" << "Registro de Consultas";
        QTest::newRow("limit of cheques consulted") << "limit" << "Registro de Consultas";
    }
    void deletionRefusedWhileAnythingNamesTheClient()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        Maintained s;
        const int other = s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        // Each branch adds exactly one record naming the client. Cheques name it as drawer or as
        // bearer; consultation rows name it with the staff's cashier.
        if (what == "pending drawer")
            s.addCheque({.drawer = s.client, .bearer = other, .situation = 4});
        else if (what == "pending bearer")
            s.addCheque({.drawer = other, .bearer = s.client, .situation = 5});
        else if (what == "cheque")
            s.addCheque({.drawer = s.client, .situation = 1});
        else if (what == "archived drawer")
            s.addArchivedCheque({.drawer = s.client, .bearer = other, .situation = 3});
        else if (what == "archived")
            s.addArchivedCheque({.drawer = other, .bearer = s.client, .situation = 3});
        else if (what == "consulted")
            s.scalar("insert into RELATORIO (CD_RELATORIO, CD_CLIENTE, CD_USUARIO_CX, RECEBEU) values (1, :c, :u, 'N')",
                     {{"c", s.client}, {"u", s.cashier}});
        else
            s.scalar("insert into RELATORIO_CHQ_MAX (CD_CHQ_MAX, CD_CLIENTE, CD_USUARIO_CX, RECEBEU) "
                     "values (1, :c, :u, 'N')",
                     {{"c", s.client}, {"u", s.cashier}});

        // ClientDeletionObstacle is asked first, and its text must carry the prefix checked below.
        // RemoveClient must then refuse with that same text, and the client, its details and its
        // reference must stay.
        const std::optional<QString> obstacle =
            s.read([&](fb::Transaction& tx) { return ClientDeletionObstacle(tx, s.client); });
        QVERIFY(obstacle);
        QVERIFY2(obstacle->contains(message), qPrintable(*obstacle));
        QVERIFY(obstacle->startsWith(QStringLiteral("Deleção Não Executada!\r\r")));
        try {
            Tdtm::instance().Write([&](fb::Transaction& tx) { RemoveClient(tx, s.client); });
            QFAIL("the client was deleted");
        } catch (const UserError& e) {
            QCOMPARE(e.message(), *obstacle);
        }
        QCOMPARE(s.rowsOf("CLIENTE"), 1);
        QCOMPARE(s.rowsOf("P_FISICA"), 1);
        QCOMPARE(s.rowsOf("REFERENCIA"), 1);
    }

    // Once nothing names it, the client goes with its details and
    // references, in one transaction; other clients stay.
    void deletionRemovesDetailsAndReferences()
    {
        Maintained s;
        const int other = s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        // A pending cheque gives exactly kClientHasPendingCheques. Once CHEQUE is emptied and a
        // P_JURIDICA row is added, no obstacle remains, and the removal must take that row too.
        s.addCheque({.drawer = s.client, .bearer = other, .number = 5, .situation = 4});
        QCOMPARE(s.read([&](fb::Transaction& tx) { return ClientDeletionObstacle(tx, s.client); }),
                 std::optional<QString>(kClientHasPendingCheques));
        s.scalar("delete from CHEQUE");
        s.scalar("insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL) values (:c, '1')", {{"c", s.client}});
        QCOMPARE(s.read([&](fb::Transaction& tx) { return ClientDeletionObstacle(tx, s.client); }), std::nullopt);

        Tdtm::instance().Write([&](fb::Transaction& tx) { RemoveClient(tx, s.client); });
        QCOMPARE(s.rowsOf("CLIENTE"), 0);
        QCOMPARE(s.rowsOf("P_FISICA"), 0);
        QCOMPARE(s.rowsOf("P_JURIDICA"), 0);
        QCOMPARE(s.rowsOf("REFERENCIA"), 0);
        // One client is left in the whole table: PEDRO, added at the start.
        QCOMPARE(s.count("CLIENTE"), 1);
    }

    void blockingAndReleaseLeaveThePendingMark()
    {
        Maintained s;  // blocked by a situation change: pending "S"
        const int fresh = s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        // state joins the situation and the pending mark. So "LS" reads released with 'S' kept,
        // and "BN" reads blocked with 'N' kept.
        const auto state = [&](int client) {
            const QVariantMap r = s.row("select SITUACAO_CLIENTE, PENDENCIA from CLIENTE where CD_CLIENTE = :c",
                                        {{"c", client}});
            return r["SITUACAO_CLIENTE"].toString() + r["PENDENCIA"].toString();
        };
        Tdtm::instance().Write([&](fb::Transaction& tx) { ReleaseClients(tx, {s.client}); });
        QCOMPARE(state(s.client), QStringLiteral("LS"));
        Tdtm::instance().Write([&](fb::Transaction& tx) { ReleaseClients(tx, {s.client}); });  // again: no complaint
        QCOMPARE(state(s.client), QStringLiteral("LS"));
        // Blocking the fresh client keeps its 'N', and doing it twice changes nothing. A code with
        // no client behind it (fresh + 99) is refused with a UserError.
        Tdtm::instance().Write([&](fb::Transaction& tx) { BlockClientsKeepingPending(tx, {fresh}); });
        QCOMPARE(state(fresh), QStringLiteral("BN"));
        Tdtm::instance().Write([&](fb::Transaction& tx) { BlockClientsKeepingPending(tx, {fresh}); });
        QCOMPARE(state(fresh), QStringLiteral("BN"));
        QVERIFY_THROWS_EXCEPTION(UserError,
                                 Tdtm::instance().Write([&](fb::Transaction& tx) { BlockClientsKeepingPending(tx, {fresh + 99}); }));
    }
};

KESTRO_TEST(TestClientMaintenance)
#include "TestClientMaintenance.moc"
