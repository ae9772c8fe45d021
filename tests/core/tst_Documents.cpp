/*
 * Tests how CPF and CNPJ documents are read. NormalizeDocument trims surrounding blanks, strips a
 * mask found in its right places, upper-cases ASCII letters and classifies the result by length.
 * IsValidDocument checks the check digits, including those of the alphanumeric CNPJ, and
 * AcceptDocument also refuses repeated-digit documents unless the client already holds that same
 * one. DocumentPrefix turns search text into the start of a stored form, and FormatCpfCnpj puts
 * the mask back for display.
 */
#include "support/TestMain.h"

#include "core/Documents.h"

#include <QTest>

using namespace kestro;

// Lets DocumentKind serve as a data column type and be fetched with QFETCH.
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
        // A masked CPF is 14 characters, the same length as a bare CNPJ; only the dots and dash in
        // their mask places make it a CPF with the punctuation stripped.
        QTest::newRow("CPF masked") << "529.982.247-25" << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CNPJ digits") << "11222333000181" << DocumentKind::Cnpj << "11222333000181";
        QTest::newRow("CNPJ masked") << "11.222.333/0001-81" << DocumentKind::Cnpj << "11222333000181";
        // Classification looks at length and punctuation only.
        QTest::newRow("11 letters") << "ABCDEFGHIJK" << DocumentKind::Cpf << "ABCDEFGHIJK";
        // With the punctuation out of place, a 14-character text is taken as a CNPJ and kept as
        // typed, while 18 characters with a misplaced CNPJ mask are Invalid and give no digits.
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
        // A no-break space counts as a blank to trim, like a tab or a line break.
        QTest::newRow("CPF after a no-break space")
            << QStringLiteral("\u00A052998224725") << DocumentKind::Cpf << "52998224725";
        QTest::newRow("CNPJ masked between blanks") << "  11.222.333/0001-81 " << DocumentKind::Cnpj << "11222333000181";
        // Blanks alone trim down to nothing and are Invalid.
        QTest::newRow("blanks only") << "   " << DocumentKind::Invalid << "";
        QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35" << DocumentKind::Cnpj << "12ABC34501DE35";
        QTest::newRow("alphanumeric CNPJ masked")
            << "12.ABC.345/01DE-35" << DocumentKind::Cnpj << "12ABC34501DE35";
        // Issued in capitals: small letters are those capitals.
        QTest::newRow("alphanumeric CNPJ in small letters")
            << "12.abc.345/01de-35" << DocumentKind::Cnpj << "12ABC34501DE35";
        // Only ASCII letters have a capital of the same length.
        QTest::newRow("sharp s stays") << QStringLiteral("12ßBC34501DE35") << DocumentKind::Cnpj
                                       << QStringLiteral("12ßBC34501DE35");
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
        // All zeros and all ones satisfy the CPF check digits; AcceptDocument refuses them
        // separately as repeated digits.
        QTest::newRow("CPF all zeros") << "00000000000" << true;
        QTest::newRow("CPF all ones fits") << "11111111111" << true;
        QTest::newRow("CPF second digit wrong") << "52998224724" << false;
        QTest::newRow("CPF first digit wrong") << "52998224715" << false;
        QTest::newRow("CPF with a letter") << "5299822472A" << false;
        // Full-width digits are digits in Unicode, but they still fail the check.
        QTest::newRow("CPF in full-width digits") << QString::fromUtf8("５２９９８２２４７２５") << false;
        QTest::newRow("CNPJ") << "11222333000181" << true;
        QTest::newRow("CNPJ masked") << "11.222.333/0001-81" << true;
        QTest::newRow("CNPJ 33.440.012/0001-96") << "33440012000196" << true;
        QTest::newRow("CNPJ all zeros") << "00000000000000" << true;
        QTest::newRow("CNPJ all ones does not fit") << "11111111111111" << false;
        QTest::newRow("CNPJ second digit wrong") << "11222333000180" << false;
        // This text is classified as a CNPJ by its length and then fails the check digits.
        QTest::newRow("CNPJ of junk") << "529-982.247.25" << false;
        QTest::newRow("wrong length") << "5299822472" << false;
        // The alphanumeric CNPJ: each character weighs its code minus 48.
        QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35" << true;
        QTest::newRow("alphanumeric CNPJ masked") << "12.ABC.345/01DE-35" << true;
        // Small letters pass because normalization upper-cases them before the check.
        QTest::newRow("alphanumeric CNPJ in small letters") << "12abc34501de35" << true;
        QTest::newRow("alphanumeric CNPJ, letters only before the order") << "ABCDEFGH000195" << true;
        QTest::newRow("alphanumeric CNPJ, letters and digits alternating") << "A1B2C3D4E5F668" << true;
        QTest::newRow("alphanumeric CNPJ, first check digit wrong") << "12ABC34501DE45" << false;
        QTest::newRow("alphanumeric CNPJ, second check digit wrong") << "12ABC34501DE36" << false;
        QTest::newRow("alphanumeric CNPJ, a letter changed") << "12ABD34501DE35" << false;
        QTest::newRow("alphanumeric CNPJ, letters swapped") << "12BAC34501DE35" << false;
        // The check digits must be digits, even though the body may hold letters.
        QTest::newRow("alphanumeric CNPJ, letter as a check digit") << "12ABC34501DE3A" << false;
        // This text is 14 characters long, so it reaches the CNPJ check, where a dash inside the
        // body makes it fail.
        QTest::newRow("alphanumeric CNPJ, punctuation inside the body") << "12ABC3450-DE35" << false;
        // Letters outside ASCII, such as Á or ß, are refused.
        QTest::newRow("alphanumeric CNPJ, accented letter") << QStringLiteral("12ÁBC34501DE35") << false;
        QTest::newRow("alphanumeric CNPJ, sharp s") << QStringLiteral("12ßBC34501DE35") << false;
        // Eleven characters keep this text a CPF, which fails the check; length alone decides the
        // kind.
        QTest::newRow("CPF with a letter does not become a CNPJ") << "5299822472A" << false;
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
        // Eleven letters classify as a CPF and then fail its check digits.
        QTest::newRow("eleven letters") << "abcdefghijk" << "";
        QTest::newRow("eleven letters upper case") << "ABCDEFGHIJK" << "";
        // Blanks inside are not stripped: this 14-character text has no mask in place, so it
        // becomes a CNPJ that fails the check.
        QTest::newRow("CPF with blanks inside") << "529 982 247 25" << "";
        QTest::newRow("CPF check digit wrong") << "52998224724" << "";
        QTest::newRow("CPF with mask misplaced") << "529-982.247.25" << "";
        QTest::newRow("CNPJ check digit wrong") << "11.222.333/0001-80" << "";
        QTest::newRow("CNPJ with a letter") << "1122233300018A" << "";
        QTest::newRow("ten digits") << "5299822472" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35" << "12ABC34501DE35";
        QTest::newRow("alphanumeric CNPJ masked") << " 12.ABC.345/01DE-35" << "12ABC34501DE35";
        QTest::newRow("numeric CNPJ unchanged") << "33.440.012/0001-96" << "33440012000196";
        // Their check digits fit, but none is ever issued.
        QTest::newRow("CPF of ones") << "11111111111" << "";
        QTest::newRow("CPF of ones masked") << "111.111.111-11" << "";
        QTest::newRow("CPF of zeros") << "00000000000" << "";
        QTest::newRow("CPF of nines") << "99999999999" << "";
        QTest::newRow("CNPJ of zeros") << "00000000000000" << "";
        QTest::newRow("CNPJ of zeros masked") << "00.000.000/0000-00" << "";
    }

    void acceptsOnlyDocumentsTheCounterFinds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<NormalizedDocument> document = AcceptDocument(typed);
        QCOMPARE(document ? document->digits : QString(), stored);
    }

    // A client stored with a repeated digit before they were refused keeps
    // it when its other data are saved; no other client may take it.
    void keepsTheRepeatedDigitAClientAlreadyHas()
    {
        const QString ones = QStringLiteral("11111111111");
        // The second argument of AcceptDocument is the document the client already has; the masked
        // ones normalize to that same document and are kept.
        QCOMPARE(AcceptDocument(QStringLiteral("111.111.111-11"), ones).value_or(NormalizedDocument()).digits, ones);
        QVERIFY(!AcceptDocument(ones, QStringLiteral("52998224725")));
        // A different repeated-digit document is refused, even though the client already has one.
        QVERIFY(!AcceptDocument(QStringLiteral("00000000000"), ones));
        // An ordinary document is accepted whatever document the client had before.
        QCOMPARE(AcceptDocument(QStringLiteral("52998224725"), ones).value_or(NormalizedDocument()).digits,
                 QStringLiteral("52998224725"));
    }

    void repeatedDigits()
    {
        QVERIFY(IsRepeatedDigit(QStringLiteral("11111111111")));
        QVERIFY(IsRepeatedDigit(QStringLiteral("00000000000000")));
        QVERIFY(!IsRepeatedDigit(QStringLiteral("11111111112")));
        // An empty string is not counted as repeated.
        QVERIFY(!IsRepeatedDigit(QString()));
    }

    // What the client lists search as a document is typed: the start of the
    // stored form.
    void documentPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prefix");  // empty: no document

        QTest::newRow("digits") << "529982" << "529982";
        // Masks and blanks are dropped and letters upper-cased, so the prefix matches the start of
        // the stored form.
        QTest::newRow("masked CPF start") << "529.982.2" << "5299822";
        QTest::newRow("masked CNPJ start") << "12.ABC.3" << "12ABC3";
        QTest::newRow("small letters") << "12.abc" << "12ABC";
        QTest::newRow("blanks") << " 529 982 " << "529982";
        QTest::newRow("whole alphanumeric CNPJ") << "12.ABC.345/01DE-35" << "12ABC34501DE35";
        // Text of letters only is treated as a name and gives no prefix, while 12.abc, which has
        // digits, does give one.
        QTest::newRow("letters only is a name") << "JOAO" << "";
        QTest::newRow("accented letter") << QStringLiteral("12Ã") << "";
        QTest::newRow("full-width digit") << QStringLiteral("１２") << "";
        // Fifteen characters are longer than a CNPJ, so no prefix is given.
        QTest::newRow("longer than a CNPJ") << "123456789012345" << "";
        QTest::newRow("empty") << "" << "";
    }

    void documentPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, prefix);
        // value_or turns a refusal into an empty string, which the column uses to mean no
        // document.
        QCOMPARE(DocumentPrefix(typed).value_or(QString()), prefix);
    }

    void checkDigitTestsRefuseTheOtherLength()
    {
        // Each check refuses the other kind's length, and it refuses empty text too.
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
        QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35"
                                           << "12.ABC.345/01DE-35";
        // A length that fits neither mask is shown as it is.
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
