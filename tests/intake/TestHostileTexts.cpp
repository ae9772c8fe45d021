/*
 * Feeds one table of awkward texts through two paths: saving a cheque remark, and registering a
 * client's name and address. The texts include quotes, SQL fragments, wildcards, parameter
 * markers, NUL and control characters, upper Latin-1 letters, and characters outside Latin-1. Both
 * tests share one Shop built in initTestCase. A row with an empty refusedCharacter must be stored
 * and read back intact. Any other row must be refused with a UserError naming that character,
 * leaving the table's row count unchanged. Each row brings its own cheque number or client
 * document, so rows never collide.
 */
#include "support/Station.h"
#include "support/TestMain.h"

#include "core/Documents.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "operations/ChequeEntry.h"
#include "operations/ClientRegistration.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// A fixed date for the station clock and every cheque, so results do not depend on the day the
// test runs.
const QDate kToday(2026, 12, 10);

// Texts the operator (or a cheque reader, or a paste) may put in a field.
// Each either reaches the database as the very same data or is refused with
// the operator's message naming the character; nothing in between.
void HostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusedCharacter");  // empty: stored as it is
    QTest::newRow("quotes") << QStringLiteral("O'BRIEN \"ZÉ\" D'ÁVILA ''") << QString();
    QTest::newRow("SQL") << QStringLiteral("'); DELETE FROM CHEQUE; --") << QString();
    QTest::newRow("percent and wildcards") << QStringLiteral("100% _A_ %s %n %% \\ *?") << QString();
    QTest::newRow("parameter markers") << QStringLiteral(":NOME ? :1 @X $1") << QString();
    // A NUL in the middle must survive rather than cut the text short.
    QTest::newRow("NUL inside") << QStringLiteral("ANTES") + QChar(u'\0') + QStringLiteral("DEPOIS") << QString();
    QTest::newRow("tab and control") << QStringLiteral("A\tB\x01\x1f""C") << QString();
    QTest::newRow("top of Latin-1") << QStringLiteral("ÿ ß µ ¤ ¬ ½ Ø ñ") << QString();
    QTest::newRow("euro sign") << QStringLiteral("PAGO EM €") << QStringLiteral("€");
    QTest::newRow("typographic quote") << QStringLiteral("D’ÁVILA") << QStringLiteral("’");
    QTest::newRow("Cyrillic") << QStringLiteral("ИВАН") << QStringLiteral("И");
    QTest::newRow("emoji") << QStringLiteral("OK 😀") << QStringLiteral("😀");
    // Half a surrogate pair cannot be stored, and it is itself the character named in the refusal.
    QTest::newRow("lone surrogate") << QStringLiteral("A") + QChar(0xD800) << QString(QChar(0xD800));
}

struct Shop : Station {
    // Code of the client added in the constructor, used as drawer and bearer of every cheque row.
    int drawer = 0;

    Shop()
    {
        at(QDateTime(kToday, QTime(9, 0))).withStaff();
        drawer = addClient("CLIENTE DE TESTE", "52998224725");
    }
};

}  // namespace

class TestHostileTexts : public QObject {
    Q_OBJECT

    // One shop for all the texts: each row adds its own cheque or client.
    std::unique_ptr<Shop> m_shop;
    // Taken and incremented before each save, refused or not, so no row repeats an earlier
    // cheque's number.
    int m_nextNumber = 1;

private Q_SLOTS:
    void initTestCase() { m_shop = std::make_unique<Shop>(); }
    void cleanupTestCase() { m_shop.reset(); }

    void aChequeRemark_data() { HostileTexts(); }
    void aChequeRemark()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusedCharacter);
        Shop& s = *m_shop;
        // Row count before saving, to show a refusal left it unchanged.
        const int cheques = s.count("CHEQUE");
        NewCheque c;
        c.drawer = c.bearer = s.drawer;
        c.chequeNumber = m_nextNumber++;
        c.bank = 341;
        c.branch = "0001";
        c.account = "0012345";
        c.value = Money::fromCents(1000);
        c.received = c.due = c.situationDate = kToday;
        c.user = s.cashier;
        c.paymentTerm = "AV";
        c.remark = text;
        try {
            s.write([&](fb::Transaction& tx) { SaveCheque(tx, c); });
        } catch (const UserError& e) {
            QVERIFY2(!refusedCharacter.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("Obs contém o caractere \"%1\", que não pode ser gravado.")
                                      .arg(refusedCharacter));
            QCOMPARE(s.count("CHEQUE"), cheques);
            return;
        }
        QVERIFY2(refusedCharacter.isEmpty(), "stored a text the database cannot hold");
        // Read back by number, the remark must equal the input exactly. Matched through a bound
        // parameter, it must then find this one row.
        QCOMPARE(s.scalar("select OBS from CHEQUE where NUM_CHEQUE = :n", {{"n", c.chequeNumber}}).toString(), text);
        QCOMPARE(s.scalar("select count(*) from CHEQUE where OBS = :t", {{"t", text}}).toInt(), 1);
    }

    // The registration stores names and addresses in upper case (its one
    // rule for them); apart from that, what was typed arrives whole.
    void aClientsNameAndAddress_data() { HostileTexts(); }
    void aClientsNameAndAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusedCharacter);
        Shop& s = *m_shop;
        const int clients = s.count("CLIENTE");
        ClientData client;
        client.Nome = text;
        // A document of its own for each row's client: a document is one client's.
        for (int check = 0; check < 100 && client.CpfCnpj.isEmpty(); ++check) {
            // With one client already stored, for instance, candidates are 111444778 followed by
            // 00 to 99, and the first valid CPF is taken. Offsetting by the client count gives
            // each stored row a new prefix.
            const QString candidate = QStringLiteral("%1%2").arg(111444777 + clients).arg(check, 2, 10, QLatin1Char('0'));
            if (IsValidCpf(candidate))
                client.CpfCnpj = candidate;
        }
        client.Endereco = text;
        client.TipoCliente = PersonKind::Natural;
        int code = 0;
        try {
            code = s.write([&](fb::Transaction& tx) { return InsertClient(tx, client); });
        } catch (const UserError& e) {
            QVERIFY2(!refusedCharacter.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("contém o caractere \"%1\"").arg(refusedCharacter)),
                     qPrintable(e.message()));
            QCOMPARE(s.count("CLIENTE"), clients);
            return;
        }
        QVERIFY2(refusedCharacter.isEmpty(), "stored a text the database cannot hold");
        const QVariantMap row = s.row("select NOME, ENDERECO from CLIENTE where CD_CLIENTE = :c", {{"c", code}});
        // Only the name is trimmed before upper-casing, so the address is compared without
        // trimming.
        QCOMPARE(row.value("NOME").toString(), UpperCaseForStorage(text.trimmed()));
        QCOMPARE(row.value("ENDERECO").toString(), UpperCaseForStorage(text));
    }
};

KESTRO_TEST(TestHostileTexts)
#include "TestHostileTexts.moc"
