#include "reports/ReportPainter.h"

#include "core/UserError.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>
#include <optional>
#include <utility>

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

void PaintText(QPainter& painter, const QFontMetricsF& metrics, const PlacedText& text, double dotsPerMm,
               const OverflowFinder& overflows)
{
    const QRectF rect = ToDevice(text.rectMm, dotsPerMm);
    QString shown = text.text;
    double advance = metrics.horizontalAdvance(shown);
    if (advance > rect.width() && text.style.elide) {
        shown = metrics.elidedText(shown, Qt::ElideRight, rect.width());
        advance = metrics.horizontalAdvance(shown);
    }
    overflows.check(text, advance, rect.width());
    if (advance > rect.width()) {
        // Too long for its column: cut at the column's edge, as the band
        // would; rare enough for the slower clipped drawing.
        painter.drawText(rect, int(text.alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
        return;
    }
    double x = rect.left();
    if (text.alignment & Qt::AlignRight)
        x = rect.right() - advance;
    else if (text.alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - advance) / 2;
    const double y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(x, y), shown);
}

void PaintPageTexts(QPainter& painter, const Page& page, double dotsPerMm, QList<TextOverflow>* overflows)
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
    const OverflowFinder finder{overflows, page.number, deviceDotsPerMm};
    for (const PlacedText& text : page.texts)
        PaintText(painter, fonts.use(text.style), text, deviceDotsPerMm, finder);
    painter.restore();
}

QPageSize::PageSizeId PageSizeOf(PaperSize paper) { return paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter; }

}  // namespace

void PaintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    PaintPageTexts(painter, page, dotsPerMm, nullptr);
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
    int pages = 0;
    bool failed = false;
    QList<TextOverflow> overflows;
    LayOutReport(report, [&](Page&& page) {
        if (pages == 0 ? !painter.begin(&device) : !device.newPage()) {
            failed = true;
            return false;
        }
        PaintPageTexts(painter, page, dotsPerMm, &overflows);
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
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.documentName);
        writer.setCreator(QStringLiteral("Kestro"));
        writer.setResolution(600);
        try {
            pages = RenderReport(writer, report);
        } catch (const UserError&) {
            file.cancelWriting();
            throw notWritten;
        }
    }
    if (!file.commit())
        throw notWritten;
    return pages;
}

}  // namespace kestro::report
