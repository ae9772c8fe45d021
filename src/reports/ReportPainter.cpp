#include "reports/ReportPainter.h"

#include "core/UserError.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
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
        if (m_current && *m_current == style)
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
// of writing a PDF. Kept across the pages of one print; dropped when it
// grows large, so that a long report of different texts costs no memory.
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

void PaintText(QPainter& painter, const QFontMetricsF& metrics, ShapedTexts& shapedTexts, const PlacedText& text,
               double dotsPerMm)
{
    const QRectF rect = ToDevice(text.rectMm, dotsPerMm);
    const ShapedTexts::Shaped& shaped = shapedTexts.shape(text.style, painter.font(), text.text);
    const double advance = shaped.advance;
    if (advance > rect.width()) {
        // Too long for its column: cut at the column's edge, as the band
        // would; rare enough for the slower clipped drawing.
        painter.drawText(rect, int(text.alignment | Qt::AlignVCenter | Qt::TextSingleLine), text.text);
        return;
    }
    double x = rect.left();
    if (text.alignment & Qt::AlignRight)
        x = rect.right() - advance;
    else if (text.alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - advance) / 2;
    const double y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    for (const QGlyphRun& run : shaped.runs)
        painter.drawGlyphRun(QPointF(x, y - shaped.ascent), run);
}

QPageSize::PageSizeId PageSizeOf(PaperSize paper) { return paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter; }

}  // namespace

namespace {

void PaintPageWith(QPainter& painter, const Page& page, double dotsPerMm, ShapedTexts& shapedTexts)
{
    // Texts are measured in the device's own units, where a point is the
    // device's point; a page drawn larger or smaller (a zoomed preview) is
    // the same page scaled.
    const double deviceDotsPerMm = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    if (std::abs(dotsPerMm - deviceDotsPerMm) > 1e-9)
        painter.scale(dotsPerMm / deviceDotsPerMm, dotsPerMm / deviceDotsPerMm);
    FontCache fonts(painter);
    painter.setPen(QPen(Qt::black, 0.2 * deviceDotsPerMm));
    for (const PlacedLine& line : page.lines) {
        const QLineF& mm = line.lineMm;
        painter.drawLine(QLineF(mm.p1() * deviceDotsPerMm, mm.p2() * deviceDotsPerMm));
    }
    for (const PlacedText& text : page.texts)
        PaintText(painter, fonts.use(text.style), shapedTexts, text, deviceDotsPerMm);
    painter.restore();
}

}  // namespace

void PaintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    ShapedTexts shapedTexts(painter);
    PaintPageWith(painter, page, dotsPerMm, shapedTexts);
}

void PreparePagedDevice(QPagedPaintDevice& device, const Report& report)
{
    const QPageLayout::Orientation orientation = report.page.orientation == Orientation::Landscape
        ? QPageLayout::Landscape
        : QPageLayout::Portrait;
    device.setPageLayout(
        QPageLayout(QPageSize(PageSizeOf(report.page.paper)), orientation, QMarginsF(), QPageLayout::Millimeter));
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setFullPage(true);
        printer->setDocName(report.documentName);
    }
}

int RenderReport(QPagedPaintDevice& device, const Report& report, const std::function<bool(int pagesDone)>& progress)
{
    PreparePagedDevice(device, report);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    QPainter painter;
    ShapedTexts shapedTexts(painter);
    int pages = 0;
    bool failed = false;
    bool cancelled = false;
    LayOutReport(report, [&](Page&& page) {
        if (pages == 0 ? !painter.begin(&device) : !device.newPage()) {
            failed = true;
            return false;
        }
        PaintPageWith(painter, page, dotsPerMm, shapedTexts);
        ++pages;
        if (progress && !progress(pages)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    if (cancelled) {
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            printer->abort();
    }
    if (painter.isActive())
        painter.end();
    if (failed)
        throw UserError(QStringLiteral("Impressão Impossível! A impressora ou o arquivo de destino não aceitou o "
                                       "relatório."));
    return pages;
}

int WritePdf(const Report& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.documentName);
    writer.setCreator(QStringLiteral("Kestro"));
    writer.setResolution(600);
    try {
        return RenderReport(writer, report);
    } catch (const UserError&) {
        throw UserError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    }
}

}  // namespace kestro::report
