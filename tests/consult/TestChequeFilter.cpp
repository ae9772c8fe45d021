/*
 * Tests ChequeFilter apart from any window. It checks the text description in the consultation and
 * locator wordings, and the parameterised drawer and bearer SQL conditions with their bound
 * values. It also checks clearing, and whether ConvertTypedValue accepts or refuses what an
 * operator types. Filters are built by alternating addCriterion with addConnector, in the order an
 * operator enters them.
 */
#include "support/TestMain.h"

#include "core/Money.h"
#include "operations/ChequeFilter.h"

#include <QTest>

using namespace kestro;

// Lets FilterCriterion serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(kestro::FilterCriterion)

// The filter of the cheque consultations on its own: the words it shows,
// the condition it hands the query, and the values it accepts.
class TestChequeFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a criterion and its shown text with the exact description, spacing included.
    // In the consultation wording, due, deposit and alinea lose their brackets.
    void eachCriterionIsDescribedInItsWindowsForm_data()
    {
        QTest::addColumn<bool>("locator");
        QTest::addColumn<FilterCriterion>("criterion");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("description");
        using C = FilterCriterion;
        const QString day = QStringLiteral("05/12/2026");
        QTest::newRow("consultation, document") << false << C::Document << "52998224725"
                                                << "( CPF/CNPJ =  52998224725 )";
        QTest::newRow("consultation, cheque number") << false << C::ChequeNumber << "123" << "( Nº Cheque  = 123 )";
        QTest::newRow("consultation, bank") << false << C::BankName << "ITAU UNIBANCO"
                                            << "( Nome Banco  = ITAU UNIBANCO )";
        QTest::newRow("consultation, account") << false << C::Account << "0056789" << "( Nº Conta  = 0056789 )";
        QTest::newRow("consultation, branch") << false << C::Branch << "1234" << "( Nº Agencia  = 1234 )";
        QTest::newRow("consultation, value") << false << C::Value << "1.500,00" << "( Valor  = 1.500,00 )";
        QTest::newRow("consultation, received") << false << C::Received << day << "( Data Recebimento =  05/12/2026 )";
        QTest::newRow("consultation, due") << false << C::Due << day << "Data Vencimento = 05/12/2026";
        QTest::newRow("consultation, deposit") << false << C::Deposit << day << "Data Deposito= 05/12/2026";
        QTest::newRow("consultation, alinea") << false << C::Alinea << "11" << "Alinea =11";
        QTest::newRow("consultation, situation") << false << C::Situation << "Devolvido1"
                                                 << "( Situação  = Devolvido1 )";
        QTest::newRow("consultation, user") << false << C::User << "CARLA" << "( Usuário  = CARLA )";
        QTest::newRow("consultation, location") << false << C::Location << "COFRE" << "( Local  = COFRE )";
        QTest::newRow("locator, document") << true << C::Document << "52998224725" << "( CPF/CNPJ =  52998224725 )";
        QTest::newRow("locator, received") << true << C::Received << day << "( Data Recebimento =  05/12/2026 )";
        QTest::newRow("locator, due") << true << C::Due << day << "( Data Vencimento  =  05/12/2026 )";
        QTest::newRow("locator, deposit") << true << C::Deposit << day << "( Data Deposito =  05/12/2026 )";
        QTest::newRow("locator, alinea") << true << C::Alinea << "11" << "( Alinea  = 11 )";
        QTest::newRow("locator, value") << true << C::Value << "10,00" << "( Valor  = 10,00 )";
    }
    void eachCriterionIsDescribedInItsWindowsForm()
    {
        QFETCH(bool, locator);
        QFETCH(FilterCriterion, criterion);
        QFETCH(QString, shown);
        QFETCH(QString, description);
        ChequeFilter filter(locator ? FilterWording::Locator() : FilterWording::Consultation());
        // The stored value 1 does not appear in the description, which uses only the shown text.
        filter.addCriterion(criterion, 1, shown);
        QCOMPARE(filter.description(), description);
    }

    // Or reads "Ou" in the consultation wording and "OU" in the locator wording; And reads "E" in
    // both.
    void theConnectorsReadAsEachWindowWritesThem()
    {
        for (const bool locator : {false, true}) {
            ChequeFilter filter(locator ? FilterWording::Locator() : FilterWording::Consultation());
            filter.addCriterion(FilterCriterion::ChequeNumber, 1, QStringLiteral("1"));
            filter.addConnector(FilterConnector::Or);
            filter.addCriterion(FilterCriterion::ChequeNumber, 2, QStringLiteral("2"));
            filter.addConnector(FilterConnector::And);
            filter.addCriterion(FilterCriterion::Alinea, QStringLiteral("11"), QStringLiteral("11"));
            QCOMPARE(filter.description(), locator ? QStringLiteral("( Nº Cheque  = 1 )   OU   ( Nº Cheque  = 2 )   E   "
                                                                    "( Alinea  = 11 )")
                                                   : QStringLiteral("( Nº Cheque  = 1 )   Ou   ( Nº Cheque  = 2 )   E   "
                                                                    "Alinea =11"));
        }
    }

    // A Ou B E C selects A or (B and C); the CPF/CNPJ's bearer term is one
    // conjunction that combines like any other.
    void andBindsTighterThanOr()
    {
        ChequeFilter filter;
        filter.addCriterion(FilterCriterion::Document, 7, QStringLiteral("52998224725"));
        filter.addConnector(FilterConnector::Or);
        filter.addCriterion(FilterCriterion::Situation, 4, QStringLiteral("Devolvido1"));
        filter.addConnector(FilterConnector::And);
        filter.addCriterion(FilterCriterion::Location, 2, QStringLiteral("CARTÓRIO"));
        QVERIFY(filter.namesDocument());

        // Each criterion becomes a column compared with a placeholder. Criteria joined by And
        // share one bracket, and Or separates brackets.
        const SqlCondition drawer = filter.drawerCondition();
        QCOMPARE(drawer.text, QStringLiteral("(C.CD_CLIENTE_EMITENTE = ?) or (C.CD_SITUACAO = ? and C.CD_LOCAL = ?)"));
        // Values follow criterion order: document 7, situation 4, location 2.
        QCOMPARE(drawer.values, (QList<QVariant>{7, 4, 2}));
        // The bearer condition differs only in the document term, which also leaves out cheques
        // whose drawer is their bearer. Its values are the same.
        const SqlCondition bearer = filter.bearerCondition();
        QCOMPARE(bearer.text, QStringLiteral("((C.CD_CLIENTE_PORTADOR = ? and C.CD_CLIENTE_EMITENTE <> "
                                             "C.CD_CLIENTE_PORTADOR)) or (C.CD_SITUACAO = ? and C.CD_LOCAL = ?)"));
        QCOMPARE(bearer.values, drawer.values);
        // whereClause prefixes " where " to the text; for an empty filter it is empty, as
        // clearingForgetsEverything checks.
        QCOMPARE(bearer.whereClause(), QStringLiteral(" where ") + bearer.text);
    }

    // What was typed travels as a value; the condition is the same text
    // whatever the operator typed.
    void typedTextNeverBecomesConditionText()
    {
        // Typed text with quotes and a percent sign; its first eight characters go in as the
        // account value.
        const QString typed = QStringLiteral("1' or '1'='1%");
        ChequeFilter filter;
        filter.addCriterion(FilterCriterion::Account, typed.left(8), typed.left(8));
        filter.addConnector(FilterConnector::And);
        filter.addCriterion(FilterCriterion::Alinea, QStringLiteral("%'"), QStringLiteral("%'"));
        const SqlCondition condition = filter.drawerCondition();
        // Alinea, joined by E to the account, is written with || '', the same form
        // broadCriteriaLeanOnNarrowOnes expects for a broad criterion beside a narrow one.
        QCOMPARE(condition.text, QStringLiteral("(C.NUM_CONTA = ? and C.ALINEA || '' = ?)"));
        QCOMPARE(condition.values, (QList<QVariant>{typed.left(8), QStringLiteral("%'")}));
        // An account criterion does not count as naming a document.
        QVERIFY(!filter.namesDocument());
    }

    // Joined by "E" to a criterion that leaves few cheques, a broad one is
    // checked on the rows found; on its own, or among broad ones only, it
    // is read from its index.
    void broadCriteriaLeanOnNarrowOnes()
    {
        ChequeFilter filter;
        filter.addCriterion(FilterCriterion::Situation, 4, QStringLiteral("Devolvido1"));
        filter.addConnector(FilterConnector::And);
        filter.addCriterion(FilterCriterion::Document, 7, QStringLiteral("52998224725"));
        filter.addConnector(FilterConnector::And);
        filter.addCriterion(FilterCriterion::BankName, 341, QStringLiteral("ITAU UNIBANCO"));
        filter.addConnector(FilterConnector::Or);
        filter.addCriterion(FilterCriterion::User, 3, QStringLiteral("CARLA"));
        filter.addConnector(FilterConnector::And);
        filter.addCriterion(FilterCriterion::Location, 1, QStringLiteral("COFRE"));
        filter.addConnector(FilterConnector::Or);
        filter.addCriterion(FilterCriterion::Received, QDate(2026, 12, 5), QStringLiteral("05/12/2026"));
        filter.addConnector(FilterConnector::And);
        filter.addCriterion(FilterCriterion::Alinea, QStringLiteral("12"), QStringLiteral("12"));
        // First bracket: situation and bank take + 0 beside the document. Second: user and
        // location, both broad, stay plain. Third: alinea takes || '' beside the received date.
        QCOMPARE(filter.drawerCondition().text,
                 QStringLiteral("(C.CD_SITUACAO + 0 = ? and C.CD_CLIENTE_EMITENTE = ? and C.NUM_BANCO + 0 = ?) "
                                "or (C.CD_USUARIO = ? and C.CD_LOCAL = ?) "
                                "or (C.D_RECEBIMENTO = ? and C.ALINEA || '' = ?)"));
        QCOMPARE(filter.bearerCondition().text,
                 QStringLiteral("(C.CD_SITUACAO + 0 = ? and (C.CD_CLIENTE_PORTADOR = ? and C.CD_CLIENTE_EMITENTE <> "
                                "C.CD_CLIENTE_PORTADOR) and C.NUM_BANCO + 0 = ?) "
                                "or (C.CD_USUARIO = ? and C.CD_LOCAL = ?) "
                                "or (C.D_RECEBIMENTO = ? and C.ALINEA || '' = ?)"));
        // One value per criterion, seven in all, whichever written form each takes.
        QCOMPARE(filter.drawerCondition().values.size(), 7);
    }

    void clearingForgetsEverything()
    {
        ChequeFilter filter;
        filter.addCriterion(FilterCriterion::Document, 7, QStringLiteral("52998224725"));
        // After clear, the filter has no criteria, no document, no description and no condition.
        filter.clear();
        QVERIFY(filter.isEmpty());
        QVERIFY(!filter.namesDocument());
        QVERIFY(filter.description().isEmpty());
        QVERIFY(filter.drawerCondition().text.isEmpty());
        QCOMPARE(filter.drawerCondition().whereClause(), QString());
    }

    void typedValuesAreConvertedOrRefused_data()
    {
        QTest::addColumn<FilterCriterion>("criterion");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");  // invalid: refused
        using C = FilterCriterion;
        QTest::newRow("cheque number") << C::ChequeNumber << "123" << QVariant(123);
        QTest::newRow("cheque number with blanks") << C::ChequeNumber << " 123 " << QVariant(123);
        // The largest 32-bit signed integer is accepted, and the next row, one above it, is
        // refused.
        QTest::newRow("largest cheque number") << C::ChequeNumber << "2147483647" << QVariant(2147483647);
        QTest::newRow("cheque number beyond an INTEGER") << C::ChequeNumber << "2147483648" << QVariant();
        QTest::newRow("cheque number with a letter") << C::ChequeNumber << "12a" << QVariant();
        QTest::newRow("cheque number with a quote") << C::ChequeNumber << "1'" << QVariant();
        QTest::newRow("negative cheque number") << C::ChequeNumber << "-5" << QVariant();
        // A dot groups thousands and a comma marks decimals. Money holds cents, so "1.500,00"
        // gives 150000 and "10,5" gives 1050.
        QTest::newRow("amount with grouping") << C::Value << "1.500,00" << QVariant::fromValue(Money::fromCents(150000));
        QTest::newRow("amount, comma") << C::Value << "10,5" << QVariant::fromValue(Money::fromCents(1050));
        QTest::newRow("amount, words") << C::Value << "dez" << QVariant();
        QTest::newRow("amount, three decimals") << C::Value << "1,234" << QVariant();
        QTest::newRow("amount beyond the column") << C::Value << "10.000.000,00" << QVariant();
        QTest::newRow("date") << C::Due << "05/12/2026" << QVariant(QDate(2026, 12, 5));
        // A two-digit year gives the same date as the four-digit row.
        QTest::newRow("date, two-digit year") << C::Received << "05/12/26" << QVariant(QDate(2026, 12, 5));
        QTest::newRow("no such day") << C::Deposit << "31/02/2026" << QVariant();
        QTest::newRow("account") << C::Account << "12'%" << QVariant(QStringLiteral("12'%"));
        // Nine characters are refused for an account, and three for an alinea.
        QTest::newRow("account too long") << C::Account << "123456789" << QVariant();
        QTest::newRow("alinea too long") << C::Alinea << "111" << QVariant();
        // The value must have a Latin-1 form. One character outside Latin-1 refuses the whole
        // value, while the Latin-1 accents in the last row pass.
        QTest::newRow("account without a Latin-1 form") << C::Account << "ΩЖ漢" << QVariant();
        QTest::newRow("branch with one character outside Latin-1") << C::Branch << "12Ж" << QVariant();
        QTest::newRow("account with accents Latin-1 has") << C::Account << "ÁÇ" << QVariant(QStringLiteral("ÁÇ"));
    }
    void typedValuesAreConvertedOrRefused()
    {
        QFETCH(FilterCriterion, criterion);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        // A refused value is not compared, but its problem must carry a message.
        const TypedFilterValue converted = ConvertTypedValue(criterion, typed);
        QCOMPARE(converted.ok(), value.isValid());
        if (value.isValid())
            QCOMPARE(converted.value, value);
        else
            QVERIFY(!converted.problem.isEmpty());
    }
};

KESTRO_TEST(TestChequeFilter)
#include "TestChequeFilter.moc"
