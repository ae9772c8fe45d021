/*
 * Checks the semicolon-separated file a list is exported to. SpreadsheetCell formats one value by
 * its column's format; SpreadsheetLine quotes and joins cells into one CRLF-terminated line;
 * ExportSpreadsheet writes a RowModel's visible columns to a path and raises UserError when it
 * cannot write there.
 */
#include "support/TestMain.h"

#include "core/Money.h"
#include "core/UserError.h"
#include "ui/RowModel.h"
#include "ui/SpreadsheetExport.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

namespace {

// Four columns, one of them hidden, shared by the export tests.
QList<GridColumn> Columns()
{
    // The title is padded so the export has to trim it to "Nome Emitente".
    GridColumn name{QStringLiteral("   Nome Emitente "), QStringLiteral("NOME")};
    GridColumn value{QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money};
    GridColumn due{QStringLiteral("Vencimento"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date};
    GridColumn hidden{QStringLiteral("Resulta"), QStringLiteral("RESULTA")};
    // The hidden column's field is present in the data, so leaving it out of the file is the
    // export's doing.
    hidden.visible = false;
    return {name, value, due, hidden};
}

// An unreadable file yields an empty array, so a missing file fails the comparison instead of
// aborting the test.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The file a list is exported to, as a Brazilian spreadsheet reads it.
class TestSpreadsheetFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsInTheSpreadsheetsForm_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("cell");

        // Formats are stored as int in the data table and cast back to ColumnFormat in the test.
        const auto f = [](ColumnFormat format) { return int(format); };
        // 123456 cents are written as 1234,56: decimal comma and no thousands separator, unlike
        // the grid's on-screen 1.234,50.
        QTest::newRow("amount") << f(ColumnFormat::Money) << QVariant::fromValue(Money::fromCents(123456)) << "1234,56";
        QTest::newRow("negative amount") << f(ColumnFormat::Money) << QVariant::fromValue(Money::fromCents(-50))
                                         << "-0,50";
        // A plain double in a Money column is formatted the same way, with two decimals: 1500.5
        // becomes 1500,50.
        QTest::newRow("amount as a number") << f(ColumnFormat::Money) << QVariant(1500.5) << "1500,50";
        QTest::newRow("litres") << f(ColumnFormat::Double) << QVariant(1234.5) << "1234,50";
        QTest::newRow("short date, four-digit year") << f(ColumnFormat::Date) << QVariant(QDate(2027, 1, 5))
                                                     << "05/01/2027";
        // 1899-12-30 counts as no date and leaves the cell empty.
        QTest::newRow("old data's zero date") << f(ColumnFormat::Date) << QVariant(QDate(1899, 12, 30)) << "";
        QTest::newRow("date and time") << f(ColumnFormat::DateTime)
                                       << QVariant(QDateTime(QDate(2026, 12, 10), QTime(9, 5))) << "10/12/2026 09:05";
        // Trailing blanks are cut from text.
        QTest::newRow("CHAR text") << f(ColumnFormat::Text) << QVariant(QStringLiteral("JOSÉ   ")) << "JOSÉ";
        QTest::newRow("document stays text") << f(ColumnFormat::Text) << QVariant(QStringLiteral("12ABC34501DE35"))
                                             << "12ABC34501DE35";
        // A null value gives an empty cell in any format, here Money.
        QTest::newRow("NULL") << f(ColumnFormat::Money) << QVariant() << "";
    }

    void cellsInTheSpreadsheetsForm()
    {
        QFETCH(int, format);
        QFETCH(QVariant, value);
        QFETCH(QString, cell);
        // The title and field names do not affect a single cell; only the format does.
        GridColumn column{QStringLiteral("X"), QStringLiteral("X"), ColumnFormat(format)};
        QCOMPARE(SpreadsheetCell(column, value), cell);
    }

    // Spaces and commas stay bare. A semicolon, a double quote or a line break makes the cell
    // quoted, with inner quotes doubled. An empty string leaves an empty field before the CRLF.
    void quotesOnlyWhatNeedsIt()
    {
        QCOMPARE(SpreadsheetLine({QStringLiteral("A B"), QStringLiteral("1,50"), QString()}), QByteArray("A B;1,50;\r\n"));
        QCOMPARE(SpreadsheetLine({QStringLiteral("A;B"), QStringLiteral("DIZ \"OI\""), QStringLiteral("L1\nL2")}),
                 QByteArray("\"A;B\";\"DIZ \"\"OI\"\"\";\"L1\nL2\"\r\n"));
    }

    // Titles as the list shows them, trimmed, hidden columns left out; the
    // file replaces an earlier one whole and leaves nothing beside it.
    void writesTheFileWholeUnderItsName()
    {
        // The model gets its columns before show, so show can lay the Rows fields under them by
        // name.
        RowModel rows;
        rows.setColumns(Columns());
        Rows data;
        data.fields = {QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("D_VENCIMENTO"),
                       QStringLiteral("RESULTA")};
        data.rows = {{QStringLiteral("JOÃO; FILHO"), QVariant::fromValue(Money::fromCents(10050)), QDate(2026, 12, 15),
                      QStringLiteral("BLOQUEAR")},
                     {QStringLiteral("ANA"), QVariant(), QVariant(), QVariant()}};
        rows.show(data);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.csv"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // The earlier file is 4096 bytes, longer than the new contents, so any leftover tail would
        // show in the comparison below.
        earlier.write(QByteArray(4096, 'x'));
        earlier.close();

        // The return value is the number of data rows written, here 2.
        QCOMPARE(ExportSpreadsheet(rows, path), 2);
        // Fixed leading bytes, then trimmed titles without the hidden column. JOÃO; FILHO is
        // quoted for its semicolon, and ANA's null value and date become empty fields.
        QCOMPARE(Contents(path), QByteArray("\xEF\xBB\xBF"
                                            "Nome Emitente;Valor;Vencimento\r\n"
                                            "\"JO\xC3\x83O; FILHO\";100,50;15/12/2026\r\n"
                                            "ANA;;\r\n"));
        // Only lista.csv is in the folder, so no temporary or backup file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista.csv")});
    }

    void aFolderThatCannotBeWrittenIsNamed()
    {
        RowModel rows;
        rows.setColumns(Columns());
        // No folder can be created under /proc, so the write must fail.
        const QString path = QStringLiteral("/proc/kestro-nao-existe/lista.csv");
        try {
            ExportSpreadsheet(rows, path);
            QFAIL("the export did not fail");
        } catch (const UserError& e) {
            // The UserError message must include the whole path so the operator sees where the
            // write failed.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }
};

KESTRO_TEST(TestSpreadsheetFile)

#include "TestSpreadsheetFile.moc"
