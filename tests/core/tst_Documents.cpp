#include "support/TestMain.h"

#include "core/Documents.h"

#include <QTest>

using namespace kestro;

Q_DECLARE_METATYPE(kestro::DocumentKind)

class DocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void classifies_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("digits");

        QTest::newRow("CPF digits") << "52998224725" << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CPF masked") << "529.982.247-25" << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CNPJ digits") << "11222333000181" << DocumentKind::Cnpj << "11222333000181";
        QTest::newRow("CNPJ masked") << "11.222.333/0001-81" << DocumentKind::Cnpj << "11222333000181";
        // Classification looks at length and punctuation only.
        QTest::newRow("11 letters") << "ABCDEFGHIJK" << DocumentKind::Cpf << "ABCDEFGHIJK";
        QTest::newRow("14 with CPF punctuation misplaced")
            << "529-982.247.25" << DocumentKind::Cnpj << "529-982.247.25";
        QTest::newRow("18 with CNPJ punctuation misplaced") << "11.222.333-0001/81" << DocumentKind::Invalid << "";
        QTest::newRow("10 digits") << "5299822472" << DocumentKind::Invalid << "";
        QTest::newRow("15 digits") << "112223330001810" << DocumentKind::Invalid << "";
        QTest::newRow("empty") << "" << DocumentKind::Invalid << "";
        // Blanks around a pasted document are not part of it.
        QTest::newRow("CPF pasted after a blank") << " 52998224725" << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CPF with a blank after") << "52998224725 " << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CPF masked between tab and line break")
            << "\t529.982.247-25\n" << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CPF after a no-break space")
            << QStringLiteral("\u00A052998224725") << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CNPJ masked between blanks") << "  11.222.333/0001-81 " << DocumentKind::Cnpj << "11222333000181";
        QTest::newRow("blanks only") << "   " << DocumentKind::Invalid << "";
    }

    void classifies()
    {
        QFETCH(QString, typed);
        QFETCH(DocumentKind, kind);
        QFETCH(QString, digits);
        const NormalizedDocument document = NormalizeDocument(typed);
        QCOMPARE(document.kind, kind);
        QCOMPARE(document.digits, digits);
    }

    void checksDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");

        QTest::newRow("CPF") << "52998224725" << true;
        QTest::newRow("CPF masked") << "529.982.247-25" << true;
        QTest::newRow("CPF 111.444.777-35") << "11144477735" << true;
        QTest::newRow("CPF first check digit 0") << "12345678909" << true;
        QTest::newRow("CPF both check digits 0") << "98765432100" << true;
        QTest::newRow("CPF all zeros") << "00000000000" << true;
        QTest::newRow("CPF all ones fits") << "11111111111" << true;
        QTest::newRow("CPF second digit wrong") << "52998224724" << false;
        QTest::newRow("CPF first digit wrong") << "52998224715" << false;
        QTest::newRow("CPF with a letter") << "5299822472A" << false;
        QTest::newRow("CPF in full-width digits") << QString::fromUtf8("５２９９８２２４７２５") << false;
        QTest::newRow("CNPJ") << "11222333000181" << true;
        QTest::newRow("CNPJ masked") << "11.222.333/0001-81" << true;
        QTest::newRow("CNPJ 33.440.012/0001-96") << "33440012000196" << true;
        QTest::newRow("CNPJ all zeros") << "00000000000000" << true;
        QTest::newRow("CNPJ all ones does not fit") << "11111111111111" << false;
        QTest::newRow("CNPJ second digit wrong") << "11222333000180" << false;
        QTest::newRow("CNPJ of junk") << "529-982.247.25" << false;
        QTest::newRow("wrong length") << "5299822472" << false;
    }

    void checksDigits()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QCOMPARE(IsValidDocument(NormalizeDocument(typed)), valid);
    }

    // What may be stored as a client's document and looked up at the
    // counter: the same check wherever the document was typed.
    void acceptsOnlyDocumentsTheCounterFinds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused

        QTest::newRow("CPF") << "52998224725" << "52998224725";
        QTest::newRow("CPF masked") << "529.982.247-25" << "52998224725";
        QTest::newRow("CPF pasted after a blank") << " 52998224725" << "52998224725";
        QTest::newRow("CNPJ masked, blank after") << "11.222.333/0001-81 " << "11222333000181";
        QTest::newRow("eleven letters") << "abcdefghijk" << "";
        QTest::newRow("eleven letters upper case") << "ABCDEFGHIJK" << "";
        QTest::newRow("CPF with blanks inside") << "529 982 247 25" << "";
        QTest::newRow("CPF check digit wrong") << "52998224724" << "";
        QTest::newRow("CPF with mask misplaced") << "529-982.247.25" << "";
        QTest::newRow("CNPJ check digit wrong") << "11.222.333/0001-80" << "";
        QTest::newRow("CNPJ with a letter") << "1122233300018A" << "";
        QTest::newRow("ten digits") << "5299822472" << "";
        QTest::newRow("empty") << "" << "";
    }

    void acceptsOnlyDocumentsTheCounterFinds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<NormalizedDocument> document = AcceptDocument(typed);
        QCOMPARE(document ? document->digits : QString(), stored);
    }

    void checkDigitTestsRefuseTheOtherLength()
    {
        QVERIFY(!IsValidCpf(QStringLiteral("11222333000181")));
        QVERIFY(!IsValidCnpj(QStringLiteral("52998224725")));
        QVERIFY(!IsValidCpf(QString()));
    }

    void stripsMasks()
    {
        QCOMPARE(StripCpfMask(QStringLiteral("123.456.789-09")), QStringLiteral("12345678909"));
        QCOMPARE(StripCnpjMask(QStringLiteral("33.440.012/0001-96")), QStringLiteral("33440012000196"));
    }

    void formatsForDisplay_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");

        QTest::newRow("CPF") << "12345678909"
                             << "123.456.789-09";
        QTest::newRow("CNPJ") << "33440012000196"
                              << "33.440.012/0001-96";
        QTest::newRow("other length") << "1234"
                                      << "1234";
    }

    void formatsForDisplay()
    {
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        QCOMPARE(FormatCpfCnpj(digits), shown);
    }
};

KESTRO_TEST(DocumentsTest)

#include "tst_Documents.moc"
