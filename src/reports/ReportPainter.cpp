#include "reports/ReportPainter.h"

#include "core/UserError.h"
#include "reports/PdfFile.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QMutex>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QTextLayout>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kestro::report {

namespace {

// One font per style, made for the device painted on, so that a page of five
// hundred texts does not build five hundred fonts.
class FontCache {
public:
    explicit FontCache(QPainter& painter)
        : m_painter(painter)
    {
    }

    const QFontMetricsF& use(const TextStyle& style)
    {
        if (m_current && m_current->pointSize == style.pointSize && m_current->bold == style.bold)
            return *m_metrics;
        QFont font;
        font.setPointSizeF(style.pointSize);
        font.setBold(style.bold);
        font.setStyleHint(QFont::SansSerif);
        m_painter.setFont(QFont(font, m_painter.device()));
        m_metrics.emplace(m_painter.font(), m_painter.device());
        m_current = style;
        return *m_metrics;
    }

private:
    QPainter& m_painter;
    std::optional<TextStyle> m_current;
    std::optional<QFontMetricsF> m_metrics;
};

// Texts shaped once for each style and kept, with their width: a report
// prints the same names, banks, dates and situations line after line, and
// shaping every text twice (once to measure it, once to draw it) was a third
// of painting a page for the printer. Kept across the pages of one print;
// dropped when it grows large, so that a long report of different texts
// costs no memory.
class ShapedTexts {
public:
    struct Shaped {
        QList<QGlyphRun> runs;
        double advance = 0;
        double ascent = 0;  // of the line the runs are placed on
    };

    explicit ShapedTexts(QPainter& painter)
        : m_painter(painter)
    {
    }

    const Shaped& shape(const TextStyle& style, const QFont& font, const QString& text)
    {
        QHash<QString, Shaped>& texts = textsOf(style);
        if (const auto found = texts.constFind(text); found != texts.cend())
            return *found;
        if (texts.size() >= kMaxTexts)
            texts.clear();
        Shaped shaped;
        QTextLayout layout(text, font, m_painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(1e9);
            shaped.advance = line.horizontalAdvance();
            shaped.ascent = line.ascent();
        }
        layout.endLayout();
        shaped.runs = layout.glyphRuns();
        return *texts.insert(text, std::move(shaped));
    }

private:
    static constexpr qsizetype kMaxTexts = 20000;

    QHash<QString, Shaped>& textsOf(const TextStyle& style)
    {
        for (auto& [known, texts] : m_byStyle) {
            if (known == style)
                return texts;
        }
        m_byStyle.emplace_back(style, QHash<QString, Shaped>());
        return m_byStyle.back().second;
    }

    QPainter& m_painter;
    std::vector<std::pair<TextStyle, QHash<QString, Shaped>>> m_byStyle;
};

QRectF ToDevice(const QRectF& mm, double dotsPerMm)
{
    return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

// A hair's breadth: glyphs end in a little blank of their own, so a text
// that reaches its cell's edge by this much still prints apart from the next.
constexpr double kOverflowToleranceMm = 0.05;

struct OverflowRecord {
    QMutex mutex;
    QList<TextOverflow> overflows;
};

OverflowRecord& Record()
{
    static OverflowRecord record;
    return record;
}

void RecordOverflows(QList<TextOverflow>&& found)
{
    if (found.isEmpty())
        return;
    OverflowRecord& record = Record();
    const QMutexLocker lock(&record.mutex);
    for (TextOverflow& overflow : found) {
        if (record.overflows.size() >= kMaxRecordedOverflows)
            break;
        record.overflows.append(std::move(overflow));
    }
}

// What one page painted found too wide for its cell; measured only when
// painting for paper, where the fonts are not hinted to a screen's pixels.
struct OverflowFinder {
    QList<TextOverflow>* found = nullptr;
    int page = 0;
    double dotsPerMm = 1;

    void check(const PlacedText& text, double advance, double cellWidth) const
    {
        if (!found || found->size() >= kMaxRecordedOverflows || advance <= cellWidth + kOverflowToleranceMm * dotsPerMm)
            return;
        found->append({QString(), page, text.band, text.text, advance / dotsPerMm, cellWidth / dotsPerMm});
    }
};

// Where a text `advance` wide starts in its cell, as it is aligned there.
double StartOf(const QRectF& cell, double advance, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return cell.right() - advance;
    if (alignment & Qt::AlignHCenter)
        return cell.left() + (cell.width() - advance) / 2;
    return cell.left();
}

// The rules under bands.
constexpr double kRuleWidthMm = 0.2;

void PaintText(QPainter& painter, const QFontMetricsF& metrics, ShapedTexts& shapedTexts, const PlacedText& text,
               double dotsPerMm, const OverflowFinder& overflows)
{
    const QRectF rect = ToDevice(text.rectMm, dotsPerMm);
    QString shown = text.text;
    const ShapedTexts::Shaped* shaped = &shapedTexts.shape(text.style, painter.font(), shown);
    if (shaped->advance > rect.width() && text.style.elide) {
        shown = metrics.elidedText(shown, Qt::ElideRight, rect.width());
        shaped = &shapedTexts.shape(text.style, painter.font(), shown);
    }
    const double advance = shaped->advance;
    overflows.check(text, advance, rect.width());
    if (advance > rect.width()) {
        // Too long for its column: cut at the column's edge, as the band
        // would; rare enough for the slower clipped drawing.
        painter.drawText(rect, int(text.alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
        return;
    }
    const double x = StartOf(rect, advance, text.alignment);
    const double y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    for (const QGlyphRun& run : shaped->runs)
        painter.drawGlyphRun(QPointF(x, y - shaped->ascent), run);
}

// The same placement for a PDF, in its standard fonts' measures.
void WriteText(PdfFile& pdf, const PlacedText& text, const OverflowFinder& overflows)
{
    const QRectF& rect = text.rectMm;
    PdfText shown = PdfText::Of(text.text, text.style.pointSize, text.style.bold);
    double advance = shown.widthMm();
    if (advance > rect.width() && text.style.elide) {
        shown = shown.elided(rect.width());
        advance = shown.widthMm();
    }
    overflows.check(text, advance, rect.width());
    const double size = text.style.pointSize;
    const QPointF baseline(StartOf(rect, advance, text.alignment),
                           rect.top() + (rect.height() - PdfLineHeightMm(size)) / 2 + PdfAscentMm(size));
    if (advance > rect.width())
        pdf.clippedText(rect, baseline, shown);
    else
        pdf.text(baseline, shown);
}

QPageSize::PageSizeId PageSizeOf(PaperSize paper) { return paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter; }

}  // namespace

namespace {

void PaintPageWith(QPainter& painter, const Page& page, double dotsPerMm, ShapedTexts& shapedTexts,
                   QList<TextOverflow>* overflows)
{
    // Texts are measured in the device's own units, where a point is the
    // device's point; a page drawn larger or smaller (a zoomed preview) is
    // the same page scaled.
    const double deviceDotsPerMm = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    if (std::abs(dotsPerMm - deviceDotsPerMm) > 1e-9)
        painter.scale(dotsPerMm / deviceDotsPerMm, dotsPerMm / deviceDotsPerMm);
    FontCache fonts(painter);
    painter.setPen(QPen(Qt::black, kRuleWidthMm * deviceDotsPerMm));
    for (const PlacedLine& line : page.lines) {
        const QLineF& mm = line.lineMm;
        painter.drawLine(QLineF(mm.p1() * deviceDotsPerMm, mm.p2() * deviceDotsPerMm));
    }
    const OverflowFinder finder{overflows, page.number, deviceDotsPerMm};
    for (const PlacedText& text : page.texts)
        PaintText(painter, fonts.use(text.style), shapedTexts, text, deviceDotsPerMm, finder);
    painter.restore();
}

}  // namespace

void PaintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    ShapedTexts shapedTexts(painter);
    PaintPageWith(painter, page, dotsPerMm, shapedTexts, nullptr);
}

void PreparePagedDevice(QPagedPaintDevice& device, const Report& report)
{
    const QPageLayout::Orientation orientation = report.page.orientation == Orientation::Landscape
        ? QPageLayout::Landscape
        : QPageLayout::Portrait;
    device.setPageLayout(
        QPageLayout(QPageSize(PageSizeOf(report.page.paper)), orientation, QMarginsF(), QPageLayout::Millimeter));
}

int RenderReport(QPagedPaintDevice& device, const Report& report, const std::function<bool(int pagesDone)>& progress)
{
    PreparePagedDevice(device, report);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    QPainter painter;
    ShapedTexts shapedTexts(painter);
    int pages = 0;
    bool failed = false;
    QList<TextOverflow> overflows;
    LayOutReport(report, [&](Page&& page) {
        if (pages == 0 ? !painter.begin(&device) : !device.newPage()) {
            failed = true;
            return false;
        }
        PaintPageWith(painter, page, dotsPerMm, shapedTexts, &overflows);
        ++pages;
        return !progress || progress(pages);
    });
    if (painter.isActive())
        painter.end();
    for (TextOverflow& overflow : overflows)
        overflow.document = report.documentName;
    RecordOverflows(std::move(overflows));
    if (failed)
        throw UserError(QStringLiteral("Impressão Impossível! A impressora ou o arquivo de destino não aceitou o "
                                       "relatório."));
    return pages;
}

QList<TextOverflow> TakeTextOverflows()
{
    OverflowRecord& record = Record();
    const QMutexLocker lock(&record.mutex);
    return std::exchange(record.overflows, {});
}

int WritePdf(const Report& report, const QString& path)
{
    // Written beside the chosen name and renamed once complete: a program
    // killed half-way leaves no truncated PDF there, and an older file of
    // that name stays whole until the new one replaces it.
    QSaveFile file(path);
    const UserError notWritten(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    if (!file.open(QIODevice::WriteOnly))
        throw notWritten;
    PdfFile pdf(file, report.documentName);
    QList<TextOverflow> overflows;
    LayOutReport(report, [&](Page&& page) {
        pdf.beginPage(page.paperMm);
        for (const PlacedLine& line : std::as_const(page.lines))
            pdf.line(line.lineMm, kRuleWidthMm);
        const OverflowFinder finder{&overflows, page.number, 1.0};
        for (const PlacedText& text : std::as_const(page.texts))
            WriteText(pdf, text, finder);
        pdf.endPage();
        return true;
    });
    for (TextOverflow& overflow : overflows)
        overflow.document = report.documentName;
    RecordOverflows(std::move(overflows));
    if (!pdf.finish() || !file.commit())
        throw notWritten;
    return pdf.pageCount();
}

}  // namespace kestro::report
