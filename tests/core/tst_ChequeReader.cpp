#include "support/TestMain.h"

#include "core/ChequeReader.h"
#include "core/UserError.h"

#include <QTest>

using namespace kestro;

namespace {

// Bank 237, branch 0028, cheque 000123, account 3400123; the rest is
// check digits, clearing code and cheque type, which are not read.
const QString kLine = QStringLiteral("237"
                                     "0028"
                                     "1088"
                                     "000123"
                                     "45612"
                                     "3400123"
                                     "4");

QString ErrorOf(const QString& line)
{
    try {
        ParseReaderLine(line);
    } catch (const UserError& error) {
        return error.message();
    }
    return QString();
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
        QCOMPARE(kLine.size(), kReaderLineLength);
        const std::optional<ReaderLine> read = ParseReaderLine(kLine);
        QVERIFY(read.has_value());
        QCOMPARE(read->bank, 237);
        QCOMPARE(read->branch, QStringLiteral("0028"));
        QCOMPARE(read->chequeNumber, 123);
        QCOMPARE(read->account, QStringLiteral("3400123"));
    }

    void misreadNumberIsRefused_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expectedMessage");

        QTest::newRow("bank") << 2
                              << QString::fromUtf8("Leitura do cheque inválida: o número do banco (posições 1 a 3) "
                                                   "não é numérico.");
        QTest::newRow("cheque number") << 17
                                       << QString::fromUtf8(
                                              "Leitura do cheque inválida: o número do cheque (posições 12 a "
                                              "17) não é numérico.");
    }

    void misreadNumberIsRefused()
    {
        QFETCH(int, position);
        QFETCH(QString, expectedMessage);
        QString line = kLine;
        line[position - 1] = u'?';
        QCOMPARE(ErrorOf(line), expectedMessage);
    }

    void userErrorSpeaksUtf8()
    {
        const QString text = QString::fromUtf8("Não é possível");
        const UserError error(text);
        QCOMPARE(error.message(), text);
        QCOMPARE(QString::fromUtf8(error.what()), text);
    }
};

KESTRO_TEST(ChequeReaderTest)

#include "tst_ChequeReader.moc"
