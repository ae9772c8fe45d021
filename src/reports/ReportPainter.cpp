#include "reports/ReportPainter.h"

#include "core/UserError.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QPrinter>

#include <cmath>
#include <optional>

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

QRectF ToDevice(const QRectF& mm, double dotsPerMm)
{
    return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

void PaintText(QPainter& painter, const QFontMetricsF& metrics, const PlacedText& text, double dotsPerMm)
{
    const QRectF rect = ToDevice(text.rectMm, dotsPerMm);
    const double advance = metrics.horizontalAdvance(text.text);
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
    painter.drawText(QPointF(x, y), text.text);
}

QPageSize::PageSizeId PageSizeOf(PaperSize paper) { return paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter; }

}  // namespace

void PaintPage(QPainter& painter, const Page& page, double dotsPerMm)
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
        PaintText(painter, fonts.use(text.style), text, deviceDotsPerMm);
    painter.restore();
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
    int pages = 0;
    bool failed = false;
    bool cancelled = false;
    LayOutReport(report, [&](Page&& page) {
        if (pages == 0 ? !painter.begin(&device) : !device.newPage()) {
            failed = true;
            return false;
        }
        PaintPage(painter, page, dotsPerMm);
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
