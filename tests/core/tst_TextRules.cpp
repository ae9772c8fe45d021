/*
 * Checks the text helpers used before storing: joining lines into one, finding characters outside
 * Latin-1, upper-casing without leaving Latin-1, and testing for ASCII digits.
 */
#include "support/TestMain.h"

#include "core/TextRules.h"

#include <QTest>

using namespace kestro;

class TextRulesTest : public QObject {
    Q_OBJECT

private slots:
    void joinsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joined");

        // Each break becomes one blank. CR LF counts as one break, and a lone LF or lone CR counts
        // as one each, so LF followed by CR gives two blanks and a trailing break leaves a
        // trailing blank.
        QTest::newRow("CR LF") << "PAGO\r\nEM DINHEIRO"
                               << "PAGO EM DINHEIRO";
        QTest::newRow("LF") << "PAGO\nEM DINHEIRO"
                            << "PAGO EM DINHEIRO";
        QTest::newRow("lone CR keeps the next letter") << "PAGO\rEM"
                                                       << "PAGO EM";
        QTest::newRow("empty line between") << "A\r\n\r\nB"
                                            << "A  B";
        QTest::newRow("LF then CR is two breaks") << "A\n\rB"
                                                  << "A  B";
        QTest::newRow("trailing break") << "A\n"
                                        << "A ";
        QTest::newRow("one line") << "SEM OBS"
                                  << "SEM OBS";
        QTest::newRow("empty") << ""
                               << "";
    }

    void joinsLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, joined);
        QCOMPARE(JoinLines(text), joined);
    }

    void latin1Form_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("offending");

        QTest::newRow("accents") << QString::fromUtf8("JOÃO ÇÉÜ ÿ") << "";
        QTest::newRow("empty") << ""
                               << "";
        // FirstCharWithoutLatin1Form returns the first code point above U+00FF whole, so a
        // surrogate pair comes back as both halves. An empty result means the text fits Latin-1,
        // which is what HasLatin1Form reports.
        QTest::newRow("euro sign") << QString::fromUtf8("R€ 10") << QString::fromUtf8("€");
        QTest::newRow("emoji is one character") << QString::fromUtf8("A😀B€") << QString::fromUtf8("😀");
    }

    void latin1Form()
    {
        QFETCH(QString, text);
        QFETCH(QString, offending);
        QCOMPARE(HasLatin1Form(text), offending.isEmpty());
        QCOMPARE(FirstCharWithoutLatin1Form(text), offending);
    }

    void upperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");

        QTest::newRow("accents kept") << QString::fromUtf8("joão") << QString::fromUtf8("JOÃO");
        QTest::newRow("cedilla") << QString::fromUtf8("ação é") << QString::fromUtf8("AÇÃO É");
        QTest::newRow("plate") << "abc-1234"
                               << "ABC-1234";
        // A Latin-1 letter is upper-cased only when its capital is a single Latin-1 character, so
        // ÿ, µ and ß stay as they are.
        QTest::newRow("y diaeresis has no Latin-1 capital") << QString::fromUtf8("ÿ") << QString::fromUtf8("ÿ");
        QTest::newRow("micro sign has no Latin-1 capital") << QString::fromUtf8("µ") << QString::fromUtf8("µ");
        QTest::newRow("sharp s stays one letter") << QString::fromUtf8("straße") << QString::fromUtf8("STRAßE");
        // Characters beyond Latin-1 are upper-cased by code point. A surrogate pair is read and
        // replaced as one character, and an unpaired surrogate is left in place.
        QTest::newRow("a pair beyond Latin-1 stays whole")
            << QString::fromUtf8("ok 😀 𐐨") << QString::fromUtf8("OK 😀 𐐀");
        QTest::newRow("half a pair stays itself") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")
                                                  << QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
    }

    void upperCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(UpperCaseForStorage(text), upper);
    }

    void onlyDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");

        QTest::newRow("digits") << "0123456789" << true;
        // Only ASCII 0 to 9 count, and an empty text passes.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letter") << "12a" << false;
        QTest::newRow("blank") << "12 " << false;
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false;
    }

    void onlyDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(HasOnlyDigits(text), digits);
    }
};

KESTRO_TEST(TextRulesTest)

#include "tst_TextRules.moc"
