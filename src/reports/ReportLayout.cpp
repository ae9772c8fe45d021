/*
 * Paginates a Report into Pages with a private Paginator that walks the body sections in order,
 * reads each section's rows through its cursor and stacks bands downward from the top margin,
 * starting a new page when a body band would pass the bottom margin. Every page opens with the
 * page header, the title on page 1 only, and the column header on page 1 or on each page. One pass
 * serves four uses: handing every page on, only counting (no texts built), indexing where each
 * page starts together with the summary's figures, and laying out one page, possibly resumed from
 * an index. The summary band comes last and prints the counts and sums gathered while the rows
 * were read.
 */
#include "reports/ReportLayout.h"

#include "core/ListTotals.h"

#include <algorithm>

namespace kestro::report {

namespace {

// Rounding of millimetre sums must not push the last line that fits onto
// the next page.
constexpr double kFitToleranceMm = 0.001;

// A band's items with their fields looked up once in the rows they print.
struct BoundBand {
    const Band* band = nullptr;
    QList<int> fieldIndexes;  // per item; -1: fixed text or unknown field

    // Field positions are looked up once per band and cursor rather than once per row; bands
    // placed without a cursor get -1 for every item.
    BoundBand(const Band& b, const RowCursor* cursor)
        : band(&b)
    {
        for (const ReportItem& item : b.items)
            fieldIndexes.append(item.field.isEmpty() || !cursor ? -1 : cursor->fieldIndex(item.field));
    }
};

// Which pages get their texts: every one, only one, or none (counting).
constexpr int kEveryPage = 0;
// No page has number -1, so counting runs build no texts and hand no page on.
constexpr int kNoPage = -1;

class Paginator {
public:
    // `resume`: lay out page `only` alone from where the index says it
    // starts, with the index's figures for the summary.
    Paginator(const Report& report, const std::function<bool(Page&&)>& pageDone, int only = kEveryPage,
              const PageIndex* resume = nullptr)
        : m_report(report)
        , m_pageDone(pageDone)
        , m_only(only)
        , m_resume(resume)
        , m_paper(report.page.paperMm())
        , m_left(report.page.marginsMm.left())
        , m_width(report.page.contentWidthMm())
        , m_bottom(m_paper.height() - report.page.marginsMm.bottom())
    {
        m_index.figures.resize(report.body.size());
        m_sumFields.resize(report.body.size());
        // Collects, per section, the upper-cased fields that Count or Total items with a field
        // need summed, each once. Example: TotalOfRows(…, "valor", 1) over three sections adds
        // "VALOR" to section 1 only.
        for (const ReportItem& item : report.summary.items) {
            if (item.summary == RowSummary::None || item.field.isEmpty())
                continue;
            for (int s = 0; s < report.body.size(); ++s) {
                if ((item.summarySection < 0 || item.summarySection == s)
                    && !m_sumFields[s].contains(item.field.toUpper()))
                    m_sumFields[s].append(item.field.toUpper());
            }
        }
        // A resumed page prints the index's figures, which are never added to again.
        if (m_resume)
            m_index.figures = m_resume->figures;
    }

    int run()
    {
        int firstSection = 0;
        qint64 firstRow = 0;
        if (m_resume) {
            // Starts are kept from page 1, so page `m_only` is at `m_only - 1`; the page counters
            // are set just before it, so startPage numbers it `m_only`.
            const PageIndex::Start start = m_resume->starts.at(m_only - 1);
            firstSection = start.section;
            firstRow = std::max<qint64>(0, start.row);
            m_pageNumber = m_pagesDone = m_only - 1;
        }
        // Opens the first page before any section, so the headers print even when the body has no
        // rows.
        startPage();
        for (int s = firstSection; s < m_report.body.size() && !m_stopped; ++s)
            layOutSection(s, s == firstSection ? firstRow : 0);
        // Stopped means pageDone refused a page or the one wanted page was handed on; the summary
        // and the last page are then skipped.
        if (m_stopped)
            return m_pagesDone;
        if (!m_report.summary.isEmpty())
            placeInBody(BoundBand(m_report.summary, nullptr), BandKind::Summary, -1, -1, nullptr);
        // The summary may already have broken onto a new page; this hands on whichever page is
        // open last.
        if (!m_stopped)
            finishPage();
        return m_pagesDone;
    }

    PageIndex takeIndex() { return std::move(m_index); }

private:
    void layOutSection(int s, qint64 firstRow)
    {
        const Section& section = m_report.body.at(s);
        // A band of height 0 is skipped with its rows unread, so its section's figures stay at
        // zero.
        if (section.band.isEmpty())
            return;
        if (!section.rows) {
            placeInBody(BoundBand(section.band, nullptr), BandKind::Spacer, s, -1, nullptr);
            return;
        }
        // Only a section with rows reaches here; a collapsed one places its sliver once, leaves
        // its rows unread, and its figures stay at zero.
        if (section.band.collapsed) {
            // Its rows print nothing; the band keeps its sliver once.
            placeInBody(BoundBand(section.band, nullptr), BandKind::Detail, s, -1, nullptr);
            return;
        }
        std::unique_ptr<RowCursor> cursor = section.rows();
        if (!cursor)
            return;
        // When the cursor cannot seek, the rows before the page's first are read and dropped;
        // running out of rows first ends the section.
        if (firstRow > 0 && !cursor->seek(firstRow)) {
            for (qint64 skipped = 0; skipped < firstRow; ++skipped) {
                if (!cursor->next())
                    return;
            }
        }
        const BoundBand bound(section.band, cursor.get());
        // Once figured out (a resumed page has them from its index), the
        // figures are not added up again.
        const bool figuring = !m_resume;
        // Shared by reference with summaryText, which reads the figures once the summary band is
        // placed.
        SectionFigures& figures = m_index.figures[s];
        // Parallel to m_sumFields[s]; a field this cursor lacks stays -1 and adds nothing.
        QList<int> sumIndexes;
        for (const QString& field : std::as_const(m_sumFields[s]))
            sumIndexes.append(cursor->fieldIndex(field));
        for (qint64 row = firstRow; !m_stopped && cursor->next(); ++row) {
            if (figuring) {
                ++figures.rows;
                for (int i = 0; i < sumIndexes.size(); ++i) {
                    if (sumIndexes.at(i) >= 0)
                        figures.sums[m_sumFields[s].at(i)] += MoneyOfValue(cursor->value(sumIndexes.at(i))).value_or(Money());
                }
            }
            placeInBody(bound, BandKind::Detail, s, int(row), cursor.get());
        }
    }

    // What a summary item prints: its rows' count or total, as the lists
    // under a window show them.
    QString summaryText(const ReportItem& item) const
    {
        // Example: a Count over every section with 3 and 2 rows gives 5; with no field it prints
        // "5", otherwise ListTotalsOf decides both texts from the rows and the sum of the
        // upper-cased field.
        qint64 rows = 0;
        Money sum;
        const QString field = item.field.toUpper();
        for (int s = 0; s < m_index.figures.size(); ++s) {
            if (item.summarySection >= 0 && item.summarySection != s)
                continue;
            rows += m_index.figures.at(s).rows;
            sum += m_index.figures.at(s).sums.value(field);
        }
        if (item.summary == RowSummary::Count && field.isEmpty())
            return QString::number(rows);
        const ListTotals totals = ListTotalsOf(rows, sum);
        return item.summary == RowSummary::Count ? totals.countText : totals.totalText;
    }

    void startPage()
    {
        // The page restarts at the top margin with no body band on it, so its first body band is
        // placed even when it is taller than the page.
        m_page = Page();
        m_page.number = ++m_pageNumber;
        m_page.paperMm = m_paper;
        m_y = m_report.page.marginsMm.top();
        m_bodyStarted = false;
        // Headers go through place, not placeInBody, so they never break a page.
        place(BoundBand(m_report.pageHeader, nullptr), BandKind::PageHeader, -1, -1, nullptr);
        if (m_pageNumber == 1)
            place(BoundBand(m_report.title, nullptr), BandKind::Title, -1, -1, nullptr);
        if (m_pageNumber == 1 || m_report.columnHeaderRepeat == Repeat::EveryPage)
            place(BoundBand(m_report.columnHeader, nullptr), BandKind::ColumnHeader, -1, -1, nullptr);
    }

    void finishPage()
    {
        // Every page finished is counted, even those only counted or passed over.
        ++m_pagesDone;
        if (m_only == kNoPage)
            return;
        if (m_only != kEveryPage && m_page.number != m_only)
            return;
        // In single-page mode the run stops once its page is handed on, whatever pageDone returns.
        if (!m_pageDone(std::move(m_page)) || m_only != kEveryPage)
            m_stopped = true;
    }

    // Pages that are only counted or passed over get no texts: where a page
    // breaks depends on the bands' heights alone.
    bool materialising() const { return m_only == kEveryPage || m_page.number == m_only; }

    // A band of the body goes on the next page when it does not fit this
    // one; a band taller than a whole page is printed anyway, cut.
    void placeInBody(const BoundBand& bound, BandKind kind, int section, int row, const RowCursor* cursor)
    {
        const double height = bound.band->usedHeightMm();
        // Example: Letter portrait with a 10 mm bottom margin ends at 269.4; a 4.5 mm band at 266
        // reaches 270.5, so it opens the next page.
        if (m_bodyStarted && m_y + height > m_bottom + kFitToleranceMm) {
            finishPage();
            if (m_stopped)
                return;
            startPage();
            // The summary starts its page after the last section.
            m_index.starts.append({kind == BandKind::Summary ? int(m_report.body.size()) : section, std::max(0, row)});
        }
        place(bound, kind, section, row, cursor);
        m_bodyStarted = true;
    }

    void place(const BoundBand& bound, BandKind kind, int section, int row, const RowCursor* cursor)
    {
        const Band& band = *bound.band;
        if (band.isEmpty())
            return;
        // Collapsed bands and pages not materialised get no texts but still move m_y below, so
        // pages break in the same places when counting and when printing.
        if (!band.collapsed && materialising()) {
            for (int i = 0; i < band.items.size(); ++i) {
                const ReportItem& item = band.items.at(i);
                QString text;
                // A summary item wins over fixed text, and fixed text over a field; an unknown
                // field or a band without a cursor leaves the text empty, and empty texts are not
                // placed.
                if (item.summary != RowSummary::None)
                    text = summaryText(item);
                else if (item.field.isEmpty())
                    text = item.text;
                else if (cursor && bound.fieldIndexes.at(i) >= 0)
                    text = FormatValue(cursor->value(bound.fieldIndexes.at(i)), item.format);
                if (text.isEmpty())
                    continue;
                // A width of 0 runs to the right margin: content 190 mm and leftMm 150 give 40 mm;
                // a left past the margin gives 0.
                const double width = item.widthMm > 0 ? item.widthMm : std::max(0.0, m_width - item.leftMm);
                const double height = item.heightMm > 0 ? item.heightMm : std::max(0.0, band.heightMm - item.topMm);
                // Rectangles are taken from the sheet's corner: left margin plus the item's left,
                // the band's top plus the item's top.
                m_page.texts.append({QRectF(m_left + item.leftMm, m_y + item.topMm, width, height), text,
                                     item.alignment, item.style, kind, section, row});
            }
            if (band.lineBelow) {
                const double y = m_y + band.heightMm;
                m_page.lines.append({QLineF(m_left, y, m_left + m_width, y)});
            }
        }
        // A collapsed band moves down by kCollapsedBandHeightMm only.
        m_y += band.usedHeightMm();
    }

    const Report& m_report;
    const std::function<bool(Page&&)>& m_pageDone;
    const int m_only;
    const PageIndex* const m_resume;
    const QSizeF m_paper;
    const double m_left;
    const double m_width;
    const double m_bottom;

    Page m_page;
    int m_pageNumber = 0;
    int m_pagesDone = 0;
    double m_y = 0;
    bool m_bodyStarted = false;
    bool m_stopped = false;
    // Page 1 starts at section 0, row 0 without any break; every later start is appended when a
    // page breaks.
    PageIndex m_index{{PageIndex::Start{}}, {}};
    QList<QStringList> m_sumFields;  // per section: the fields the summary adds up
};

}  // namespace

QStringList Page::textsOf(BandKind band) const
{
    QList<const PlacedText*> found;
    for (const PlacedText& t : texts) {
        if (t.band == band)
            found.append(&t);
    }
    // Stable, so texts at the same top and left keep their placement order.
    std::stable_sort(found.begin(), found.end(), [](const PlacedText* a, const PlacedText* b) {
        if (a->rectMm.top() != b->rectMm.top())
            return a->rectMm.top() < b->rectMm.top();
        return a->rectMm.left() < b->rectMm.left();
    });
    QStringList out;
    for (const PlacedText* t : found)
        out.append(t->text);
    return out;
}

const PlacedText* Page::find(const QString& text) const
{
    for (const PlacedText& t : texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

int Page::rowCount() const
{
    int rows = 0;
    // -2 matches no real section or row, so the first detail text always counts; consecutive texts
    // of one row count once, and a row that placed no text is not counted.
    int lastSection = -2;
    int lastRow = -2;
    for (const PlacedText& t : texts) {
        if (t.band != BandKind::Detail || t.row < 0)
            continue;
        if (t.section != lastSection || t.row != lastRow)
            ++rows;
        lastSection = t.section;
        lastRow = t.row;
    }
    return rows;
}

int LayOutReport(const Report& report, const std::function<bool(Page&& page)>& pageDone)
{
    // Counts the page that pageDone refused too, since that page was handed on.
    return Paginator(report, pageDone).run();
}

int CountPages(const Report& report)
{
    const std::function<bool(Page &&)> none = [](Page&&) { return true; };
    // Every row is still read; only the texts are not built.
    return Paginator(report, none, kNoPage).run();
}

PageIndex IndexPages(const Report& report)
{
    const std::function<bool(Page &&)> none = [](Page&&) { return true; };
    // Not resuming, so this pass also adds up the summary's figures.
    Paginator paginator(report, none, kNoPage);
    paginator.run();
    return paginator.takeIndex();
}

Page LayOutPage(const Report& report, int number, const PageIndex& index)
{
    Page found;
    // Keeps `starts.at` within the index; any other number gives a Page of number 0.
    if (number < 1 || number > index.pageCount())
        return found;
    const std::function<bool(Page &&)> keep = [&](Page&& page) {
        found = std::move(page);
        // Returning false stops the run once this page is kept.
        return false;
    };
    Paginator(report, keep, number, &index).run();
    return found;
}

Page LayOutPage(const Report& report, int number)
{
    Page found;
    if (number < 1)
        return found;
    const std::function<bool(Page &&)> keep = [&](Page&& page) {
        found = std::move(page);
        return false;
    };
    // A number past the last page never matches; every row is read and the Page keeps number 0.
    Paginator(report, keep, number).run();
    return found;
}

QList<Page> LayOutReport(const Report& report)
{
    QList<Page> pages;
    // Holds every page in memory at once.
    LayOutReport(report, [&](Page&& page) {
        pages.append(std::move(page));
        return true;
    });
    return pages;
}

}  // namespace kestro::report
