/*
 * Tests reading a cheque reader's line. ParseReaderLine gives nothing for a line of the wrong
 * length, cuts the fields out of a full line, and throws a UserError with a fixed message when the
 * check digits fail; ReaderLineChecks and ReaderCheckDigit are also tested on their own. Valid
 * lines are altered one character at a time to show that a changed check digit, a misread group
 * digit and an unreadable character are each caught.
 */
#include "support/TestMain.h"

#include "core/ChequeReader.h"
#include "core/UserError.h"

#include <QTest>

using namespace kestro;

namespace {

// Lines as cheques carry them: bank, branch, check digit of the second
// group; clearing code, cheque number, type; check digit of the first
// group, account field, its check digit. The first is the example a public
// CMC-7 validator documents; the others were worked out by hand.
// Bank 237, branch 0028, cheque 000123, account 3400123.
const QString kLine = QStringLiteral("2370028"
                                     "9"
                                     "0880001234"
                                     "9"
                                     "0003400123"
                                     "0");

// Returns the message of the UserError that ParseReaderLine throws, or an empty string when it
// returns without throwing; any other exception passes through.
QString ErrorOf(const QString& line)
{
    try {
        ParseReaderLine(line);
    } catch (const UserError& error) {
        return error.message();
    }
    return QString();
}

// Positions are 1-based, as in the line layout above; the line is taken by value, so the caller's
// string is left unchanged.
QString WithCharAt(QString line, int position, QChar c)
{
    line[position - 1] = c;
    return line;
}

// The same line with the digit at `position` one more (9 becomes 0).
QString WithDigitChangedAt(const QString& line, int position)
{
    // Meant only for positions that hold an ASCII digit; position 8 of kLine holds 9, which
    // becomes (9 + 1) % 10 = 0.
    const int digit = line.at(position - 1).unicode() - u'0';
    return WithCharAt(line, position, QChar(u'0' + (digit + 1) % 10));
}

}  // namespace

class ChequeReaderTest : public QObject {
    Q_OBJECT

private slots:
    void unfinishedLineGivesNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("29 characters") << kLine.left(29);
        QTest::newRow("31 characters") << kLine + u'0';
        QTest::newRow("empty") << QString();
    }

    void unfinishedLineGivesNothing()
    {
        QFETCH(QString, line);
        QVERIFY(!ParseReaderLine(line).has_value());
    }

    void cutsTheFields()
    {
        // kLine is 7 + 1 + 10 + 1 + 10 + 1 = 30 characters, and the test ties that to
        // kReaderLineLength.
        QCOMPARE(kLine.size(), kReaderLineLength);
        const std::optional<ReaderLine> read = ParseReaderLine(kLine);
        QVERIFY(read.has_value());
        // Numeric fields come back as ints without leading zeros (000123 gives 123), while branch
        // and account stay text: the account is the last seven characters of the field 0003400123.
        QCOMPARE(read->bank, 237);
        QCOMPARE(read->branch, QStringLiteral("0028"));
        QCOMPARE(read->chequeNumber, 123);
        QCOMPARE(read->account, QStringLiteral("3400123"));
    }

    void checksTheCheckDigits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("checks");

        const QStringList valid = {
            QStringLiteral("450445043466147665081657326823"),  // the public validator's example
            kLine,
            QStringLiteral("001043550180012345600001234566"),  // Banco do Brasil
            QStringLiteral("104321010180098765200123456782"),  // Caixa
            QStringLiteral("341123410010001230200000567891"),  // Itaú
        };
        for (const QString& line : valid) {
            // Each valid line yields four rows: the line itself, and the line with each of its
            // three check digits moved by one.
            QTest::addRow("%s", qPrintable(line)) << line << true;
            QTest::addRow("%s, position 8 wrong", qPrintable(line)) << WithDigitChangedAt(line, 8) << false;
            QTest::addRow("%s, position 19 wrong", qPrintable(line)) << WithDigitChangedAt(line, 19) << false;
            QTest::addRow("%s, position 30 wrong", qPrintable(line)) << WithDigitChangedAt(line, 30) << false;
        }
        // A misread digit inside each group, and two neighbours swapped.
        QTest::newRow("bank misread") << WithDigitChangedAt(kLine, 2) << false;
        QTest::newRow("branch misread") << WithDigitChangedAt(kLine, 7) << false;
        QTest::newRow("cheque number misread") << WithDigitChangedAt(kLine, 17) << false;
        QTest::newRow("account misread") << WithDigitChangedAt(kLine, 25) << false;
        // at() is 0-based, so kLine.at(15) is position 16 and kLine.at(14) is position 15: the
        // cheque number digits 1 and 2 at positions 15 and 16 trade places.
        QTest::newRow("cheque number digits swapped")
            << WithCharAt(WithCharAt(kLine, 15, kLine.at(15)), 16, kLine.at(14)) << false;
        // What a reader types when it cannot make a character out.
        QTest::newRow("letter in the bank") << WithCharAt(kLine, 2, u'X') << false;
        QTest::newRow("question mark in the number") << WithCharAt(kLine, 17, u'?') << false;
        QTest::newRow("blank in the account") << WithCharAt(kLine, 25, u' ') << false;
        QTest::newRow("letter as a check digit") << WithCharAt(kLine, 30, u'A') << false;
        QTest::newRow("separator symbol left in") << WithCharAt(kLine, 8, u'<') << false;
        QTest::newRow("full-width digit") << WithCharAt(kLine, 1, QChar(0xFF12)) << false;
        QTest::newRow("29 digits") << kLine.left(29) << false;
    }

    void checksTheCheckDigits()
    {
        QFETCH(QString, line);
        QFETCH(bool, checks);
        QCOMPARE(ReaderLineChecks(line), checks);
        // Only full-length lines are checked for the error message, because a shorter line makes
        // ParseReaderLine give nothing instead of throwing.
        if (line.size() == kReaderLineLength)
            QCOMPARE(ErrorOf(line), checks ? QString() : QStringLiteral("Leitura inválida do cheque. Passe o cheque novamente."));
    }

    void checkDigitOfAGroup()
    {
        // These are the three groups of the public example line: 4504450 gives the 0 at its
        // position 19, 3466147665 gives the 4 at position 8, and 8165732682 gives the 3 at
        // position 30, so each group's digit sits where the layout comment puts it.
        QCOMPARE(ReaderCheckDigit(u"4504450"), 0);
        QCOMPARE(ReaderCheckDigit(u"3466147665"), 4);
        QCOMPARE(ReaderCheckDigit(u"8165732682"), 3);
        QCOMPARE(ReaderCheckDigit(u"0000000000"), 0);
    }

    void userErrorSpeaksUtf8()
    {
        const QString text = QString::fromUtf8("Não é possível");
        const UserError error(text);
        QCOMPARE(error.message(), text);
        // what() carries the message as UTF-8 bytes, so decoding them gives back the accented
        // text.
        QCOMPARE(QString::fromUtf8(error.what()), text);
    }
};

KESTRO_TEST(ChequeReaderTest)

#include "tst_ChequeReader.moc"
