/*
 * Checks the report layout, which turns a Report of bands and row sources into pages of texts and
 * lines placed in millimetres. Sample builds a letter-size report of numbered clients. The tests
 * compare the pages from LayOutReport with what the band heights allow, and with what LayOutPage
 * gives for one page alone, with and without the PageIndex from IndexPages. They also check the
 * pages the page callback receives. CountingCursor is a row source that adds each row it reads to
 * a counter owned by the test, so a test can see how many rows each layout step pulled.
 */
#include "support/TestMain.h"

#include "core/Money.h"
#include "reports/ReportLayout.h"

#include <QTest>

using namespace kestro;
using namespace kestro::report;

namespace {

// Letter portrait with 10 mm margins: the body ends 269.4 mm down the sheet.
// Page header 8, title 10, column header 6: the first page has 235.4 mm for
// lines, the others 245.4 (251.4 without the column header).
constexpr double kLineMm = 5;

// Row i is named "Cliente i" and is worth i + 1 reais, so row 0 holds 1,00 and row 99 holds
// 100,00.
QList<QList<QVariant>> NumberedRows(int count)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("Cliente %1").arg(i), QVariant::fromValue(Money::fromCents(100 * (i + 1)))});
    return rows;
}

// With Repeat::EveryPage the column header is on every page; FirstPageOnly keeps it on page one
// only, which gives later pages 50 lines instead of 49. The summary shows the row count passed in.
Report Sample(int rowCount, Repeat columnHeader = Repeat::EveryPage)
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Teste");
    r.pageHeader = Band(8,
                        {ReportItem::Text(0, 40, "Data 10/12/26"),
                         ReportItem::Text(0, 0, "POSTO ALFA", Qt::AlignHCenter),
                         ReportItem::Text(150, 45.9, "Hora 09:30", Qt::AlignRight)});
    r.title = Band(10, {ReportItem::Text(0, 0, "Relatório de Teste").size(12).bold()});
    r.columnHeader = Band(6, {ReportItem::Text(0, 60, "Nome"), ReportItem::Text(60, 30, "Valor", Qt::AlignRight)},
                          true);
    r.columnHeaderRepeat = columnHeader;
    // The detail band is kLineMm tall, so the first page fits floor(235.4 / 5) = 47 rows and each
    // later page floor(245.4 / 5) = 49.
    r.body = {Section(Band(kLineMm,
                           {ReportItem::Field(0, 60, "NOME"),
                            ReportItem::Field(60, 30, "VALOR", ValueFormat::Money, Qt::AlignRight)}),
                      RowsInMemory({"NOME", "VALOR"}, NumberedRows(rowCount)))};
    r.summary = Band(7, {ReportItem::Text(0, 30, "Quantidade:"), ReportItem::Text(30, 20, QString::number(rowCount))});
    return r;
}

// Counts what the layout reads, to show that it reads as it goes.
class CountingCursor final : public RowCursor {
public:
    // `read` belongs to the caller and must outlive the cursor; every cursor of one report adds to
    // the same total.
    CountingCursor(int rows, int* read, bool seekable = false)
        : m_rows(rows)
        , m_read(read)
        , m_seekable(seekable)
    {
    }
    // Only a seekable cursor moves: it sets the position one before `row`, so the next next()
    // yields `row` itself. A non-seekable one returns false and leaves the layout to read forward
    // from the start.
    bool seek(qint64 row) override
    {
        if (m_seekable)
            m_current = int(row) - 1;
        return m_seekable;
    }
    // Only the column named N exists, at index 0; any other name resolves to -1.
    int fieldIndex(const QString& name) const override { return name == QLatin1String("N") ? 0 : -1; }
    // A read is counted only when a row is produced; running off the end returns false without
    // counting.
    bool next() override
    {
        if (m_current + 1 >= m_rows)
            return false;
        ++m_current;
        ++*m_read;
        return true;
    }
    // Every column yields the row's own index, so totals of N are sums 0 + 1 + … + (rows − 1).
    QVariant value(int) const override { return m_current; }

private:
    int m_rows;
    int* m_read;
    bool m_seekable;
    int m_current = -1;
};

}  // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 100 rows split 47 + 49 + 4 with the column header on every page, and 47 + 50 + 3 when it
    // heads only the first. Zero rows still make one page.
    void bandsGoWhereTheirKindSaysAndLinesBreakIntoPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("one page") << 10 << int(Repeat::EveryPage) << QList<int>{10};
        QTest::newRow("three pages") << 100 << int(Repeat::EveryPage) << QList<int>{47, 49, 4};
        QTest::newRow("heading once") << 100 << int(Repeat::FirstPageOnly) << QList<int>{47, 50, 3};
        QTest::newRow("no rows") << 0 << int(Repeat::EveryPage) << QList<int>{0};
        // The first page is full: the summary needs a page of its own.
        QTest::newRow("summary alone") << 47 << int(Repeat::EveryPage) << QList<int>{47, 0};
    }
    void bandsGoWhereTheirKindSaysAndLinesBreakIntoPages()
    {
        QFETCH(int, rows);
        QFETCH(int, repeat);
        QFETCH(QList<int>, rowsPerPage);
        const QList<Page> pages = LayOutReport(Sample(rows, Repeat(repeat)));
        QCOMPARE(pages.size(), rowsPerPage.size());
        int nextRow = 0;
        for (const Page& page : pages) {
            const bool first = page.number == 1;
            const bool last = page.number == pages.size();
            // Page numbers start at 1, so the expected count for a page sits at number − 1.
            QCOMPARE(page.rowCount(), rowsPerPage.at(page.number - 1));
            QCOMPARE(page.textsOf(BandKind::PageHeader), (QStringList{"Data 10/12/26", "POSTO ALFA", "Hora 09:30"}));
            QCOMPARE(page.textsOf(BandKind::Title), first ? QStringList{"Relatório de Teste"} : QStringList{});
            const bool heading = first || Repeat(repeat) == Repeat::EveryPage;
            QCOMPARE(page.textsOf(BandKind::ColumnHeader), heading ? (QStringList{"Nome", "Valor"}) : QStringList{});
            // The only line on a page comes with the column header, so pages without the header
            // have none.
            QCOMPARE(page.lines.size(), heading ? 1 : 0);
            QCOMPARE(page.textsOf(BandKind::Summary),
                     last ? (QStringList{"Quantidade:", QString::number(rows)}) : QStringList{});
            // Every row once, in order, each line under the one before.
            double previousTop = -1;
            for (const PlacedText& t : page.texts) {
                // Detail texts at left 10 mm are the NOME field: x 0 plus the 10 mm margin. VALOR
                // starts at 70 and is skipped, so each row is counted once.
                if (t.band != BandKind::Detail || t.rectMm.left() != 10)
                    continue;
                QCOMPARE(t.row, nextRow);
                QCOMPARE(t.text, QStringLiteral("Cliente %1").arg(nextRow));
                if (previousTop >= 0)
                    QCOMPARE(t.rectMm.top(), previousTop + kLineMm);
                // No line may pass the body's end at 269.4 mm; the 0.001 absorbs floating-point
                // error from adding 5 mm steps.
                QVERIFY(t.rectMm.bottom() <= 269.4 + 0.001);
                previousTop = t.rectMm.top();
                ++nextRow;
            }
        }
        // Across all pages every row appeared exactly once.
        QCOMPARE(nextRow, rows);
    }

    void itemsArePlacedInMillimetresWithTheirFormatAndAlignment()
    {
        Report r;
        // A4 landscape with 12 mm left and 8 mm top margins and no header bands, so the first
        // detail line starts at (12, 8).
        r.page = {PaperSize::A4, Orientation::Landscape, QMarginsF(12, 8, 12, 8)};
        // Field "quando" matches column QUANDO despite the case. OBS holds a null value and
        // NAO_EXISTE names no column; only three texts are expected, so these two print nothing.
        r.body = {Section(Band(4.5,
                               {ReportItem::Field(0, 30, "VALOR", ValueFormat::Money, Qt::AlignRight),
                                ReportItem::Field(30, 20, "VENC", ValueFormat::Date, Qt::AlignHCenter),
                                ReportItem::Field(50, 20, "quando", ValueFormat::DateTime),
                                ReportItem::Field(70, 0, "OBS"), ReportItem::Field(90, 10, "NAO_EXISTE")}),
                          RowsInMemory({"VALOR", "VENC", "QUANDO", "OBS"},
                                       {{QVariant::fromValue(Money::fromCents(123456)), QDate(2026, 3, 5),
                                         QDateTime(QDate(2026, 12, 9), QTime(23, 59)), QVariant()}}))};
        const QList<Page> pages = LayOutReport(r);
        QCOMPARE(pages.size(), 1);
        const Page& page = pages.first();
        QCOMPARE(page.paperMm, QSizeF(297, 210));
        // 123456 cents show as 1.234,56, the date with a two-digit year, and the date-time with a
        // four-digit year and the minutes.
        QCOMPARE(page.textsOf(BandKind::Detail), (QStringList{"1.234,56", "05/03/26", "09/12/2026 23:59"}));
        const PlacedText* value = page.find("1.234,56");
        // x 0 plus the 12 mm margin, the 8 mm top margin, width 30 and the band's 4.5 mm height.
        QCOMPARE(value->rectMm, QRectF(12, 8, 30, 4.5));
        QCOMPARE(value->alignment, Qt::Alignment(Qt::AlignRight));
        QCOMPARE(page.find("05/03/26")->alignment, Qt::Alignment(Qt::AlignHCenter));
    }

    void aSpacerPrintsOnceAndACollapsedBandKeepsOnlyASliver()
    {
        Report r;
        const RowSource two = RowsInMemory({"NOME"}, {{"ANA"}, {"BIA"}});
        Band emitters(4.8, {ReportItem::Field(0, 40, "NOME")});
        Band spacer(14, {ReportItem::Text(0, 40, "Portador")});
        Band bearers(4.8, {ReportItem::Field(0, 40, "NOME")});
        // Both detail sections read the same two rows; the spacer section has no rows and prints
        // its band once.
        r.body = {Section(emitters, two), Section(spacer), Section(bearers, two)};
        r.summary = Band(5, {ReportItem::Text(0, 40, "Fim")});
        Page page = LayOutReport(r).first();
        QCOMPARE(page.textsOf(BandKind::Detail), (QStringList{"ANA", "BIA", "ANA", "BIA"}));
        QCOMPARE(page.textsOf(BandKind::Spacer), QStringList{"Portador"});
        // Fim starts below the 10 mm top margin, four 4.8 mm lines and the 14 mm spacer: 10 + 19.2
        // + 14 = 43.2.
        QCOMPARE(page.find("Fim")->rectMm.top(), 10 + 4 * 4.8 + 14);

        // A collapsed detail band prints none of its rows and a collapsed spacer prints nothing.
        // Each still leaves one sliver of kCollapsedBandHeightMm, whatever its row count.
        r.body[0].band.collapsed = true;
        r.body[1].band.collapsed = true;
        page = LayOutReport(r).first();
        QCOMPARE(page.textsOf(BandKind::Detail), (QStringList{"ANA", "BIA"}));
        QCOMPARE(page.textsOf(BandKind::Spacer), QStringList{});
        // Section indices start at 0, so 2 is the third section, the bearers.
        QCOMPARE(page.find("ANA")->section, 2);
        QCOMPARE(page.find("ANA")->rectMm.top(), 10 + 2 * kCollapsedBandHeightMm);
    }

    // A page alone, and the count of pages, come out as the whole layout
    // has them.
    void onePageAloneIsThePageOfTheWholeLayout()
    {
        const Report r = Sample(100);
        const QList<Page> pages = LayOutReport(r);
        QCOMPARE(CountPages(r), pages.size());
        for (const Page& page : pages) {
            // Without an index, LayOutPage still gives the same texts in the same places as the
            // whole layout.
            const Page alone = LayOutPage(r, page.number);
            QCOMPARE(alone.number, page.number);
            QCOMPARE(alone.texts.size(), page.texts.size());
            for (int i = 0; i < page.texts.size(); ++i) {
                QCOMPARE(alone.texts.at(i).text, page.texts.at(i).text);
                QCOMPARE(alone.texts.at(i).rectMm, page.texts.at(i).rectMm);
            }
            QCOMPARE(alone.lines.size(), page.lines.size());
        }
        // A page number past the last gives a page numbered 0, and a report with no rows still
        // counts one page.
        QCOMPARE(LayOutPage(r, 4).number, 0);
        QCOMPARE(CountPages(Sample(0)), 1);
    }

    // A page laid out from the preview's index is the page of the whole
    // layout, the summary's figures of the rows printed included; a cursor
    // that can go to a row is read only for the page's own rows.
    void aPageFromTheIndexIsThePageOfTheWholeLayout_data()
    {
        QTest::addColumn<bool>("seekable");
        QTest::newRow("rows read on from the first") << false;
        QTest::newRow("rows reached at once") << true;
    }
    void aPageFromTheIndexIsThePageOfTheWholeLayout()
    {
        QFETCH(bool, seekable);
        int read = 0;
        // Each call of the returned factory opens a fresh CountingCursor, so every layout pass
        // reads its rows anew. `count` and `seekable` are copied, while `read` is shared.
        const auto rows = [&](int count) {
            return [&read, count, seekable] { return std::make_unique<CountingCursor>(count, &read, seekable); };
        };
        // Sample(0) keeps the page header, title and column header; only body and summary are
        // replaced.
        Report r = Sample(0);
        const Band line(kLineMm, {ReportItem::Field(0, 40, "N", ValueFormat::Integer)});
        r.body = {Section(line, rows(300)), Section(Band(14, {ReportItem::Text(0, 40, "Portador")})),
                  Section(line, rows(120))};
        // Count and total of N for section 0 and for section 2, then a count with neither,
        // expected to cover every row: 300 + 120 = 420.
        r.summary = Band(7, {ReportItem::CountOfRows(0, 20, "N", 0), ReportItem::TotalOfRows(20, 40, "N", 0),
                             ReportItem::CountOfRows(60, 20, "N", 2), ReportItem::TotalOfRows(80, 40, "N", 2),
                             ReportItem::CountOfRows(120, 20)});
        const QList<Page> pages = LayOutReport(r);
        // 0 + 1 + ... + 299 and 0 + ... + 119, in reais.
        QCOMPARE(pages.last().textsOf(BandKind::Summary),
                 (QStringList{"300", "R$  44850,00", "120", "R$  7140,00", "420"}));

        read = 0;
        const PageIndex index = IndexPages(r);
        // Building the index reads each of the 420 rows exactly once.
        QCOMPARE(read, 420);
        QCOMPARE(index.pageCount(), pages.size());
        for (const Page& page : pages) {
            read = 0;
            const Page alone = LayOutPage(r, page.number, index);
            // A seekable cursor jumps to the page's first row, so at most the page's rows plus the
            // one that does not fit are read. A forward-only one may read earlier rows too, so its
            // count is not checked.
            if (seekable)
                QVERIFY2(read <= page.rowCount() + 1, qPrintable(QString::number(read)));
            QCOMPARE(alone.number, page.number);
            QCOMPARE(alone.texts.size(), page.texts.size());
            for (int i = 0; i < page.texts.size(); ++i) {
                QCOMPARE(alone.texts.at(i).text, page.texts.at(i).text);
                QCOMPARE(alone.texts.at(i).rectMm, page.texts.at(i).rectMm);
                // Matching row numbers show each text comes from the same row as in the whole
                // layout.
                QCOMPARE(alone.texts.at(i).row, page.texts.at(i).row);
            }
        }
        QCOMPARE(LayOutPage(r, pages.size() + 1, index).number, 0);
    }

    // Each page is handed on as soon as it is full, before the rows of the
    // next one are read; a stop reads nothing more.
    void rowsAreReadAsThePagesAreLaidOut()
    {
        int read = 0;
        int opened = 0;
        Report r = Sample(0);
        // The factory counts how often the rows are opened.
        r.body = {Section(Band(kLineMm, {ReportItem::Field(0, 40, "N", ValueFormat::Integer)}), [&] {
            ++opened;
            return std::make_unique<CountingCursor>(1000, &read);
        })};
        QList<int> readWhenHanded;
        QList<int> rowsUpTo;
        int rowsSoFar = 0;
        // The callback returns true to go on, and LayOutReport returns the number of pages handed
        // on.
        const int pages = LayOutReport(r, [&](Page&& page) {
            rowsSoFar += page.rowCount();
            readWhenHanded.append(read);
            rowsUpTo.append(rowsSoFar);
            return true;
        });
        QCOMPARE(rowsSoFar, 1000);
        QCOMPARE(pages, readWhenHanded.size());
        // Each page but the last is handed on once its rows plus one more are read. For example,
        // the first page comes at 48 reads: 47 rows and the one that did not fit. The last page
        // has no row after it.
        for (int i = 0; i + 1 < pages; ++i)
            QCOMPARE(readWhenHanded.at(i), rowsUpTo.at(i) + 1);  // the row that did not fit

        read = 0;
        // Returning false on the first page stops the layout after one page: its 47 rows plus the
        // one that showed the page full, 48 reads.
        QCOMPARE(LayOutReport(r, [](Page&&) { return false; }), 1);
        QCOMPARE(read, 48);
        // One opening per LayOutReport call.
        QCOMPARE(opened, 2);  // every layout reads the rows anew
    }
};

KESTRO_TEST(TestReportLayout)
#include "TestReportLayout.moc"
