/*
 * Tests the client registration operations against a fresh test database in each slot, covering
 * inserting, completing, deleting and finding clients by document, and refusing bad documents,
 * text, telephones, CEPs, dates and states. The helpers build a natural-person client, count rows,
 * run one step in its own write transaction, and replay the windows' registration as separate
 * transactions. Each test then reads the stored columns back through plain SQL, or compares the
 * message of the UserError or DocumentInUse that a refused step throws.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "data/Transactions.h"
#include "operations/ClientRegistration.h"

#include <QTest>

using namespace kestro;

namespace {

// Builds a natural-person client with a fixed registration date; tests change the kind or other
// fields on the copy it returns.
ClientData Person(const QString& name, const QString& document)
{
    ClientData c;
    c.Nome = name;
    c.CpfCnpj = document;
    c.TipoCliente = PersonKind::Natural;
    c.DCadastramento = QDate(2026, 3, 2);
    return c;
}

// A client of 0 counts the whole table, so a client whose key is 0 cannot be counted on its own
// here.
int Count(test::TestDatabase& db, const QString& table, int client = 0)
{
    if (client == 0)
        return db.exec("select count(*) from " + table).toInt();
    return db.exec("select count(*) from " + table + " where CD_CLIENTE = :c", {{"c", client}}).toInt();
}

// Runs op in a write transaction of its own on the test database's attachment and hands back op's
// result; decltype(auto) lets an op that returns void pass through too. The tests read a step's
// rows afterwards through db.exec, and expect nothing stored when the step throws.
template <class Op> decltype(auto) Write(test::TestDatabase& db, Op&& op)
{
    return RunInTransaction(db.attachment(), fb::TxMode::Write, std::forward<Op>(op));
}

// A registration as the windows make it, each step a transaction of its own:
// "&Mais Campos" stores the client, "&Iserir Referência" adds references one
// by one, the details page's "&Salvar" completes the client.
int RegisterInSteps(test::TestDatabase& db, const ClientData& client, const NaturalPersonData* person,
                    const QList<ReferenceData>& references)
{
    // The key InsertClient returns is the one the reference and completion steps below use; a
    // throw from any step ends the registration there.
    const int code = Write(db, [&](fb::Transaction& tx) { return InsertClient(tx, client); });
    for (const ReferenceData& r : references)
        Write(db, [&](fb::Transaction& tx) { InsertReference(tx, code, r); });
    // No company details are passed, because every caller registers natural persons.
    Write(db, [&](fb::Transaction& tx) { CompleteClient(tx, code, client, person, nullptr); });
    return code;
}

}  // namespace

// Every slot opens its own TestDatabase, so no test sees another's rows.
class TestClientRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registersClientWithDetailsAndReferences()
    {
        test::TestDatabase db;
        ClientData client = Person("maria josé", "52998224725");
        client.Cidade = "são paulo";
        client.Uf = "SP";
        client.Fone1 = "(11)3456-7890";
        client.Obs = "primeira linha\nsegunda";
        NaturalPersonData person;
        person.Ci = "12345678";
        person.DNascimento = QDate(1980, 5, 17);
        person.NomeMae = "ana";
        const QList<ReferenceData> references{{"padaria sol", "joão", "(11)2222-3333", "S"},
                                              {"banco", "gerente", "", "N"}};

        const int code = RegisterInSteps(db, client, &person, references);

        auto column = [&](const QString& table, const QString& name) {
            return db.exec(QStringLiteral("select %1 from %2 where CD_CLIENTE = :c").arg(name, table), {{"c", code}});
        };
        // Text is stored upper-cased with its accents kept, so "maria josé" comes back as "MARIA
        // JOSÉ".
        QCOMPARE(column("CLIENTE", "NOME").toString(), QStringLiteral("MARIA JOSÉ"));
        QCOMPARE(column("CLIENTE", "CPF_CNPJ").toString(), QStringLiteral("52998224725"));
        QCOMPARE(column("CLIENTE", "CIDADE").toString(), QStringLiteral("SÃO PAULO"));
        // The line break in Obs is stored as one space.
        QCOMPARE(column("CLIENTE", "OBS").toString(), QStringLiteral("PRIMEIRA LINHA SEGUNDA"));
        QCOMPARE(column("CLIENTE", "FONE1").toString(), QStringLiteral("(11)3456-7890"));
        // With no status set on the client, the stored row has SITUACAO_CLIENTE "L" and PENDENCIA
        // "N".
        QCOMPARE(column("CLIENTE", "SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
        QCOMPARE(column("CLIENTE", "PENDENCIA").toString(), QStringLiteral("N"));
        // A field never given a value reads back as an invalid variant, not as empty text.
        QVERIFY(!column("CLIENTE", "BAIRRO").isValid());
        QCOMPARE(column("P_FISICA", "D_NASCIMENTO").toDate(), QDate(1980, 5, 17));
        QCOMPARE(column("P_FISICA", "NOME_MAE").toString(), QStringLiteral("ANA"));
        // A natural person's registration writes no P_JURIDICA row.
        QCOMPARE(Count(db, "P_JURIDICA"), 0);
        QCOMPARE(Count(db, "REFERENCIA", code), 2);
        // A reference with an empty telephone is still stored, with its CONFIRMAR flag as given.
        QCOMPARE(db.exec("select CONFIRMAR from REFERENCIA where NOME = 'BANCO'").toString(), QStringLiteral("N"));
    }

    // Callers without the windows' edits store the same telephone forms, in
    // every telephone column.
    void telephonesAreStoredInTheirOneForm()
    {
        test::TestDatabase db;
        ClientData client = Person("CLIENTE", "52998224725");
        client.Fone1 = "19998765432";
        client.Fone2 = " (19) 3456-7890 ";
        NaturalPersonData person;
        person.FoneTrabalho = "019 99876 5432";
        const QList<ReferenceData> references{{"PADARIA", "JOSE", "11.2222.3333", "S"}};
        const int code = RegisterInSteps(db, client, &person, references);
        const auto column = [&](const QString& table, const QString& name) {
            return db.exec(QStringLiteral("select %1 from %2 where CD_CLIENTE = :c").arg(name, table), {{"c", code}})
                .toString();
        };
        // Eleven digits are read as a two-digit DDD and a nine-digit mobile: "19998765432" becomes
        // "(19)99876-5432".
        QCOMPARE(column("CLIENTE", "FONE1"), QStringLiteral("(19)99876-5432"));
        // Outer blanks and the inner space are dropped, and ten digits split four and four: " (19)
        // 3456-7890 " becomes "(19)3456-7890".
        QCOMPARE(column("CLIENTE", "FONE2"), QStringLiteral("(19)3456-7890"));
        // A 0 before the DDD is dropped: "019 99876 5432" becomes "(19)99876-5432", in the details
        // table as well.
        QCOMPARE(column("P_FISICA", "FONE_TRABALHO"), QStringLiteral("(19)99876-5432"));
        // Dots separate groups just as spaces do: "11.2222.3333" becomes "(11)2222-3333".
        QCOMPARE(column("REFERENCIA", "FONE"), QStringLiteral("(11)2222-3333"));
    }

    // With several stations the newest key need not be this station's client:
    // the key comes back from the insert itself.
    void theKeyIsTheInsertedRowsEvenWhenAnotherStationInsertsLater()
    {
        test::TestDatabase db;
        test::TestDatabase* other = &db;
        const int code = Write(db, [&](fb::Transaction& tx) {
            const int mine = InsertClient(tx, Person("MEU CLIENTE", "52998224725"));
            // The row with key 1 is written before this write transaction ends, so the highest key
            // need not be this insert's.
            other->exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ) values (1, 'OUTRA ESTACAO', '11144477735')");
            return mine;
        });
        QCOMPARE(db.exec("select NOME from CLIENTE where CD_CLIENTE = :c", {{"c", code}}).toString(),
                 QStringLiteral("MEU CLIENTE"));
        // Reading the highest key back would have given a row other than the one InsertClient
        // wrote.
        QVERIFY(db.exec("select max(CD_CLIENTE) from CLIENTE").toInt() != code);
    }

    // Two counters register one new client at the same moment: the second
    // is refused and told why; a registration after the first committed is
    // refused by its own look.
    void twoCountersNeverRegisterOneDocumentTwice()
    {
        test::TestDatabase db;
        // A second attachment to the same database plays the other counter, with transactions
        // apart from first's.
        auto otherCounter = fb::Attachment::open(db.params());
        {
            fb::Transaction first(db.attachment(), fb::TxMode::Write);
            // The masked document is stored as its digits, so the other counter's plain
            // "52998224725" collides with it while first is still open.
            InsertClient(first, Person("MARIA", "529.982.247-25"));
            try {
                RunInTransaction(*otherCounter, fb::TxMode::Write,
                                 [&](fb::Transaction& tx) { return InsertClient(tx, Person("MARIA S", "52998224725")); });
                QFAIL("a second client got the document");
            } catch (const DocumentInUse& e) {
                // While the first insert is not yet committed, the refusal says another station
                // has just stored the document and nothing was stored.
                QCOMPARE(e.message(), QStringLiteral("Cliente Já Cadastrado!\r\rOutra estação acabou de gravar um "
                                                     "cliente com este CPF/CNPJ. Nada foi gravado."));
            }
            // Once first commits, the same insert is refused with only the short message.
            first.commit();
        }
        try {
            RunInTransaction(*otherCounter, fb::TxMode::Write,
                             [&](fb::Transaction& tx) { return InsertClient(tx, Person("MARIA S", "52998224725")); });
            QFAIL("a second client got the document");
        } catch (const DocumentInUse& e) {
            QCOMPARE(e.message(), QStringLiteral("Cliente Já Cadastrado!"));
        }
        // Only the first counter's client holds the document.
        QCOMPARE(db.exec("select count(*) from CLIENTE where CPF_CNPJ = '52998224725'").toInt(), 1);
        QCOMPARE(db.exec("select NOME from CLIENTE where CPF_CNPJ = '52998224725'").toString(), QStringLiteral("MARIA"));
    }

    void completesAStoredClientAndRewritesItsDetails()
    {
        test::TestDatabase db;
        // A company is stored first with only its name and document; CompleteClient adds the rest
        // later.
        const int code = Write(db, [](fb::Transaction& tx) {
            ClientData c = Person("EMPRESA X", "11222333000181");
            c.TipoCliente = PersonKind::Company;
            return InsertClient(tx, c);
        });
        ClientData completed = Person("EMPRESA X LTDA", "11222333000181");
        completed.TipoCliente = PersonKind::Company;
        completed.SituacaoCliente = "B";
        // The first member is the state registration and the second the authorization, as the
        // checks below read them.
        CompanyData company{"ISENTO", "sr. paulo"};
        Write(db, [&](fb::Transaction& tx) { CompleteClient(tx, code, completed, nullptr, &company); });
        company.InscEstadual = "123456789";
        // Completing the client a second time rewrites its P_JURIDICA row rather than adding one,
        // so the count stays 1 and the newer InscEstadual wins.
        Write(db, [&](fb::Transaction& tx) { CompleteClient(tx, code, completed, nullptr, &company); });

        QCOMPARE(db.exec("select NOME from CLIENTE where CD_CLIENTE = :c", {{"c", code}}).toString(),
                 QStringLiteral("EMPRESA X LTDA"));
        QCOMPARE(db.exec("select SITUACAO_CLIENTE from CLIENTE where CD_CLIENTE = :c", {{"c", code}}).toString(),
                 QStringLiteral("B"));
        QCOMPARE(Count(db, "P_JURIDICA", code), 1);
        QCOMPARE(db.exec("select trim(INSC_ESTADUAL) from P_JURIDICA").toString(), QStringLiteral("123456789"));
        QCOMPARE(db.exec("select AUTORIZACAO from P_JURIDICA").toString(), QStringLiteral("SR. PAULO"));
    }

    void deletingAClientTakesItsDetailsAndReferencesOnly()
    {
        test::TestDatabase db;
        NaturalPersonData person;
        person.Ci = "999";
        const QList<ReferenceData> references{{"REF A", "A", "", "S"}, {"REF B", "B", "", "S"}};
        const int gone = RegisterInSteps(db, Person("SAI", "52998224725"), &person, references);
        const int kept = RegisterInSteps(db, Person("FICA", "11144477735"), &person, references);

        // Both clients got the same references, so the counts below show the delete touches only
        // rows with the gone client's key.
        Write(db, [&](fb::Transaction& tx) { DeleteClient(tx, gone); });

        QCOMPARE(Count(db, "CLIENTE", gone), 0);
        QCOMPARE(Count(db, "P_FISICA", gone), 0);
        QCOMPARE(Count(db, "REFERENCIA", gone), 0);
        QCOMPARE(Count(db, "CLIENTE", kept), 1);
        QCOMPARE(Count(db, "P_FISICA", kept), 1);
        QCOMPARE(Count(db, "REFERENCIA", kept), 2);
    }

    // One client per document; a database from before the document was
    // unique may hold two, and then the lowest key is found unless the
    // other is blocked.
    void findsTheBlockedThenTheLowestClientWithTheDocument()
    {
        test::TestDatabase db;
        // A database made before the document was unique, where the
        // registration's own check still refuses a second client.
        db.exec("drop index UNQ_CLIENTE_CPF_CNPJ");
        // Without the unique index, InsertClient's own check still refuses the second client, so
        // the duplicate is written by raw SQL below.
        const int first = Write(db, [](fb::Transaction& tx) { return InsertClient(tx, Person("UM", "52998224725")); });
        QVERIFY_THROWS_EXCEPTION(DocumentInUse, Write(db, [](fb::Transaction& tx) {
                                     return InsertClient(tx, Person("DOIS", "52998224725"));
                                 }));
        const int second =
            db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ) values (1, 'DOIS', '52998224725') "
                    "returning CD_CLIENTE")
                .toInt();
        auto find = [&](const QString& digits) {
            return RunInTransaction(db.attachment(), fb::TxMode::Read,
                                    [&](fb::Transaction& tx) { return FindClientByDocument(tx, digits); });
        };
        // With neither client blocked, the lowest key is found, here the first one.
        QCOMPARE(find("52998224725"), std::optional<int>(first));
        // Ten of the eleven digits find nothing; the lookup matches the whole document.
        QCOMPARE(find("5299822472"), std::nullopt);
        // Status "B" marks a client as blocked, and the lookup then prefers it to the lower key.
        db.exec("update CLIENTE set SITUACAO_CLIENTE = 'B' where CD_CLIENTE = :c", {{"c", second}});
        QCOMPARE(find("52998224725"), std::optional<int>(second));
    }

    // A client is stored only with a document the counter can find it by,
    // as its digits: whoever calls, a new client or a rewritten one.
    void storesOnlyADocumentTheCounterFinds_data()
    {
        QTest::addColumn<QString>("document");
        // Each refused row expects the one message "CPF/CNPJ INCORRETO!" and no stored document.
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("eleven letters") << "abcdefghijk" << "";
        // Digits split by blanks are refused, while the dot, slash and dash masks below are
        // accepted, even after a leading blank.
        QTest::newRow("digits in groups, CNPJ long") << "529 982 247 25" << "";
        QTest::newRow("CPF check digit wrong") << "52998224724" << "";
        QTest::newRow("CNPJ check digit wrong") << "11222333000180" << "";
        QTest::newRow("CPF with a letter") << "5299822472A" << "";
        QTest::newRow("CPF masked, pasted after a blank") << " 529.982.247-25" << "52998224725";
        QTest::newRow("CNPJ masked") << "11.222.333/0001-81" << "11222333000181";
        // A document of one repeated digit is refused.
        QTest::newRow("CPF of ones") << "11111111111" << "";
        QTest::newRow("CNPJ of zeros") << "00.000.000/0000-00" << "";
        // Letters are accepted in an alphanumeric CNPJ and kept upper-case without the mask:
        // "12.ABC.345/01DE-35" is stored as "12ABC34501DE35".
        QTest::newRow("alphanumeric CNPJ masked") << "12.ABC.345/01DE-35" << "12ABC34501DE35";
    }
    void storesOnlyADocumentTheCounterFinds()
    {
        QFETCH(QString, document);
        QFETCH(QString, stored);
        test::TestDatabase db;
        // Runs step in a write transaction and returns the UserError's message, or empty text when
        // the step succeeds.
        const auto refusal = [&](test::TestDatabase& in, auto&& step) {
            try {
                Write(in, step);
            } catch (const UserError& e) {
                return e.message();
            }
            return QString();
        };
        const QString refused = stored.isEmpty() ? QStringLiteral("CPF/CNPJ INCORRETO!") : QString();

        int code = 0;
        QCOMPARE(refusal(db, [&](fb::Transaction& tx) { code = InsertClient(tx, Person("NOVO", document)); }), refused);
        // A refused insert leaves no NOVO row, and the query's invalid result reads as empty text.
        QCOMPARE(db.exec("select CPF_CNPJ from CLIENTE where NOME = 'NOVO'").toString(), stored);

        // A stored client rewritten with the document, in a station where
        // no other client has it (a document is one client's).
        test::TestDatabase other;
        // This database has no NOVO client, so the rewritten document belongs to no other client.
        const int kept =
            Write(other, [](fb::Transaction& tx) { return InsertClient(tx, Person("ANTIGO", "11144477735")); });
        NaturalPersonData person;
        person.Ci = "123";
        QCOMPARE(refusal(other,
                         [&](fb::Transaction& tx) { CompleteClient(tx, kept, Person("ANTIGO", document), &person, nullptr); }),
                 refused);
        // A refused completion keeps the old document.
        QCOMPARE(other.exec("select CPF_CNPJ from CLIENTE where CD_CLIENTE = :c", {{"c", kept}}).toString(),
                 stored.isEmpty() ? QStringLiteral("11144477735") : stored);
        // It also writes no P_FISICA row, so the check comes before the details are stored.
        QCOMPARE(Count(other, "P_FISICA", kept), stored.isEmpty() ? 0 : 1);
    }

    // A value the database cannot hold is refused with the field's name
    // before the step that writes it writes anything.
    void refusesTextThatDoesNotFit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("table");
        // Fifty-one characters go one past the fifty that Nome holds; the next row's fifty are
        // accepted.
        QTest::newRow("long name") << "Nome" << QString(51, u'A') << "O campo \"Nome\" aceita no máximo 50 caracteres."
                                   << "CLIENTE";
        QTest::newRow("name of 50") << "Nome" << QString(50, u'A') << QString() << "CLIENTE";
        // "Ł" lies outside Latin-1, and the message names the first such character.
        QTest::newRow("city outside Latin-1") << "Cidade" << QStringLiteral("ŁÓDŹ")
                                              << "O campo \"Cidade\" contém o caractere \"Ł\", que o banco de dados "
                                                 "não aceita. Corrija o texto e tente novamente."
                                              << "CLIENTE";
        // "MG-28.456.789-31" has sixteen characters, one more than the fifteen allowed.
        QTest::newRow("long identity card")
            << "CI" << QStringLiteral("MG-28.456.789-31") << "O campo \"CI\" aceita no máximo 15 caracteres."
            << "P_FISICA";
        QTest::newRow("long contact") << "Nome de Contato" << QString(31, u'C')
                                      << "O campo \"Nome de Contato\" aceita no máximo 30 caracteres."
                                      << "REFERENCIA";
        QTest::newRow("emoji in the reference") << "Referência" << QStringLiteral("BAR 🍺")
                                                << "O campo \"Referência\" contém o caractere \"🍺\", que o banco de "
                                                   "dados não aceita. Corrija o texto e tente novamente."
                                                << "REFERENCIA";
        // Ten digits whose number starts with 9 are refused, though "(19)3456-7890" of the same
        // length is accepted.
        QTest::newRow("work telephone short of a digit")
            << "Fone Trabalho" << QStringLiteral("(19)9876-5432")
            << "O telefone do campo \"Fone Trabalho\" não é válido. Digite o DDD e o número, como (19)3456-7890 ou, "
               "para celular, (19)99876-5432."
            << "P_FISICA";
        // Eight digits without a DDD are refused.
        QTest::newRow("reference's telephone without DDD")
            << "Fone" << QStringLiteral("3456-7890")
            << "O telefone do campo \"Fone\" não é válido. Digite o DDD e o número, como (19)3456-7890 ou, "
               "para celular, (19)99876-5432."
            << "REFERENCIA";
        QTest::newRow("mobile with its nine digits")
            << "Fone" << QStringLiteral("(19)99876-5432") << QString() << "REFERENCIA";
        QTest::newRow("CEP of seven digits")
            << "CEP" << QStringLiteral("1402570")
            << "O CEP do campo \"CEP\" não é válido. Digite os oito números, como 14025-700." << "CLIENTE";
        QTest::newRow("CEP of letters") << "CEP" << QStringLiteral("ABCDE-FGH")
                                        << "O CEP do campo \"CEP\" não é válido. Digite os oito números, como 14025-700."
                                        << "CLIENTE";
        // Eight digits are accepted even without the dash.
        QTest::newRow("CEP of eight digits") << "CEP" << QStringLiteral("14025700") << QString() << "CLIENTE";
    }
    void refusesTextThatDoesNotFit()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, table);
        test::TestDatabase db;
        ClientData client = Person("CLIENTE", "52998224725");
        NaturalPersonData person;
        person.NomeMae = "MAE";
        ReferenceData reference{"REFERENCIA", "CONTATO", "", "S"};
        // Anything not named above is the reference's own name, which the "Referência" row sets.
        if (field == "Nome")
            client.Nome = value;
        else if (field == "Cidade")
            client.Cidade = value;
        else if (field == "CEP")
            client.Cep = value;
        else if (field == "CI")
            person.Ci = value;
        else if (field == "Nome de Contato")
            reference.NomeContato = value;
        else if (field == "Fone Trabalho")
            person.FoneTrabalho = value;
        else if (field == "Fone")
            reference.Fone = value;
        else
            reference.Nome = value;

        QString refused;
        try {
            // A refusal ends the registration at the step that holds the value; steps committed
            // before it stay.
            RegisterInSteps(db, client, &person, {reference});
        } catch (const UserError& e) {
            refused = e.message();
        }
        QCOMPARE(refused, message);
        // The table the value belongs to stays empty when refused and holds one row otherwise,
        // even when earlier steps committed.
        QCOMPARE(Count(db, table), message.isEmpty() ? 1 : 0);
    }

    void datesAndStates_data()
    {
        QTest::addColumn<int>("daysBefore");
        QTest::addColumn<bool>("birthAccepted");
        QTest::addColumn<bool>("registrationAccepted");
        // A registration date of tomorrow is refused; a birth date must be older still.
        QTest::newRow("tomorrow") << -1 << false << false;
        QTest::newRow("today") << 0 << false << true;
        QTest::newRow("5474 days ago") << 5474 << false << true;
        // Birth dates need at least 5475 days, fifteen years of 365 days, before today; 5474 days
        // is refused.
        QTest::newRow("5475 days ago") << 5475 << true << true;
    }
    void datesAndStates()
    {
        QFETCH(int, daysBefore);
        QFETCH(bool, birthAccepted);
        QFETCH(bool, registrationAccepted);
        const QDate today(2026, 12, 10);
        const QDate date = today.addDays(-daysBefore);
        QCOMPARE(IsAcceptedBirthDate(date, today), birthAccepted);
        QCOMPARE(IsAcceptedRegistrationDate(date, today), registrationAccepted);
        // A null date is accepted by both checks.
        QVERIFY(IsAcceptedBirthDate(QDate(), today));
        QVERIFY(IsAcceptedRegistrationDate(QDate(), today));
        // The empty state is accepted, but only upper-case codes: "sp" is refused.
        QVERIFY(IsAcceptedState("") && IsAcceptedState("TO") && IsAcceptedState("AC"));
        QVERIFY(!IsAcceptedState("XX") && !IsAcceptedState("sp"));
        // BrazilianStates holds 27 codes.
        QCOMPARE(BrazilianStates().size(), 27);
    }
};

// The moc include below is needed because Q_OBJECT is declared in this .cpp file.
KESTRO_TEST(TestClientRegistration)
#include "TestClientRegistration.moc"
