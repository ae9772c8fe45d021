/*
 * Implements the print preview dialog and the path that prints at once. On opening, the dialog
 * indexes the report a single time with IndexPages. From then on it lays out only the page shown,
 * with LayOutPage, and hands it to PageView, which paints it through PaintPage at the chosen zoom.
 * The toolbar actions and the page spin box all go through showPage, which clamps the number and
 * then brings the controls into line. Printing, from the dialog or on the default printer,
 * prepares a QPrinter with the report's paper and runs RenderReport under a progress window that
 * can cancel. A printer source installed with InstallDefaultPrinter takes the place of the system
 * default.
 */
#include "reports/view/ReportPreview.h"

#include "core/Clock.h"
#include "reports/ReportPainter.h"
#include "ui/BusyCursor.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kestro::report {

namespace {

// A function-local static holding the source set by InstallDefaultPrinter; it stays empty until
// then, and empty means the system's default printer.
DefaultPrinterSource& InstalledPrinter()
{
    static DefaultPrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> SystemDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means no default printer is configured; nullptr lets
    // PrintOnDefaultPrinter offer the preview instead.
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// The report's paper on the printer, the whole sheet ours (the bands keep
// their own margins), and its title for the print queue.
void PreparePrinter(QPrinter& printer, const Report& report)
{
    PreparePagedDevice(printer, report);
    // Full page puts the painter's origin at the paper's corner rather than at the printable
    // area's, so band positions are measured from the paper edge.
    printer.setFullPage(true);
    printer.setDocName(report.documentName);
}


// Every page on the printer, with a window that follows the pages and can
// cancel. False when it did not print them all.
bool PrintWithProgress(QPrinter& printer, const Report& report, QWidget* parent)
{
    // A range of 0 to 0 makes a busy indicator, since the page count is not known before the
    // report is laid out.
    QProgressDialog progress(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("dlg_imprimindo"));
    progress.setWindowTitle(QStringLiteral("Imprimindo ") + report.documentName);
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once and never closed or reset by value changes; it is closed explicitly after
    // rendering.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    // Lets the window paint before the first layout work starts.
    QApplication::processEvents();
    // A user's cancel is recorded apart from Guarded's result, and both must hold for the print to
    // count as complete.
    bool completed = true;
    const bool printed = Guarded([&] {
        PreparePrinter(printer, report);
        RenderReport(printer, report, [&](int pages) {
            progress.setLabelText(QStringLiteral("Imprimindo página %1...").arg(pages));
            // Processing events between pages is what lets a click on Cancel reach wasCanceled.
            QApplication::processEvents();
            if (progress.wasCanceled()) {
                // Before the painter ends, or the pages done would go out.
                printer.abort();
                completed = false;
                return false;
            }
            return true;
        });
    });
    progress.close();
    return printed && completed;
}

}  // namespace

// The sheet on a grey desk, drawn at the zoom chosen.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pagina_visualizada"));
        // Fills with the grey set below, which forms the desk around the sheet.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(p);
    }

    const Page& page() const { return m_page; }
    void setPage(Page page)
    {
        m_page = std::move(page);
        resizeToSheet();
        update();
    }
    double pixelsPerMm() const { return m_pixelsPerMm; }
    void setPixelsPerMm(double pixelsPerMm)
    {
        // Keeps the zoom between 0.5 and 40 pixels per mm, so repeated zooming in or out stops at
        // those bounds.
        m_pixelsPerMm = std::clamp(pixelsPerMm, 0.5, 40.0);
        resizeToSheet();
        update();
    }
    static constexpr int kDesk = 16;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Sheet size in pixels is the paper in mm times the zoom: an A4 sheet of 210×297 mm at 3
        // px/mm gives 630×891.
        const QSizeF sheet = m_page.paperMm * m_pixelsPerMm;
        const QRectF paper(kDesk, kDesk, sheet.width(), sheet.height());
        // A darker rectangle 4 px down and right is the sheet's shadow; the white sheet drawn next
        // covers all of it but the offset edge.
        painter.fillRect(paper.translated(4, 4), QColor(64, 64, 64));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // PaintPage expects the sheet's top-left at the origin, so the painter moves in by the
        // desk margin first.
        painter.translate(paper.topLeft());
        PaintPage(painter, m_page, m_pixelsPerMm);
    }

private:
    void resizeToSheet()
    {
        const QSizeF sheet = m_page.paperMm * m_pixelsPerMm;
        // A fixed size, with the desk on both sides, lets the scroll area show scroll bars once
        // the sheet outgrows the viewport.
        setFixedSize(int(sheet.width()) + 2 * kDesk, int(sheet.height()) + 2 * kDesk);
    }

    Page m_page;
    // The starting zoom, used until the deferred fitWidth in the constructor runs.
    double m_pixelsPerMm = 3;
};

ReportPreviewDialog::ReportPreviewDialog(const Report& report, QWidget* parent)
    : QDialog(parent)
    , m_report(report)
{
    setObjectName(QStringLiteral("dlg_visualizar_impressao"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    setModal(true);
    resize(900, 700);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* toolBar = new QToolBar(this);
    const auto add = [&](const QString& name, const QString& text, QStyle::StandardPixmap icon, auto slot,
                         const QString& themeIcon = {}) {
        QAction* action = toolBar->addAction(QIcon::fromTheme(themeIcon, style()->standardIcon(icon)), text);
        action->setObjectName(name);
        action->setToolTip(text);
        // Each action's slot runs inside Guarded, like the spin box's handler below.
        connect(action, &QAction::triggered, this, [this, slot] { Guarded([&] { slot(); }); });
        return action;
    };
    m_first = add(QStringLiteral("act_primeira"), QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward,
                  [this] { showPage(1); });
    m_previous = add(QStringLiteral("act_anterior"), QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward,
                     [this] { showPage(m_current - 1); });
    m_pageBox = new QSpinBox(toolBar);
    m_pageBox->setObjectName(QStringLiteral("edit_pagina"));
    // Without keyboard tracking, valueChanged fires only on Enter or loss of focus, so typing 123
    // does not first lay out pages 1 and 12.
    m_pageBox->setKeyboardTracking(false);
    m_ofPages = new QLabel(toolBar);
    m_ofPages->setObjectName(QStringLiteral("lb_paginas"));
    toolBar->addWidget(new QLabel(QStringLiteral(" Página "), toolBar));
    toolBar->addWidget(m_pageBox);
    toolBar->addWidget(m_ofPages);
    m_next = add(QStringLiteral("act_proxima"), QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward,
                 [this] { showPage(m_current + 1); });
    m_last = add(QStringLiteral("act_ultima"), QStringLiteral("Última página"), QStyle::SP_MediaSkipForward,
                 [this] { showPage(m_pageCount); });
    // The keys a reader pages with, wherever the focus is.
    m_first->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_last->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    toolBar->addSeparator();
    add(
        QStringLiteral("act_diminuir"), QStringLiteral("Diminuir"), QStyle::SP_ArrowDown,
        [this] { setZoom(m_view->pixelsPerMm() / 1.25); }, QStringLiteral("zoom-out"));
    add(
        QStringLiteral("act_aumentar"), QStringLiteral("Aumentar"), QStyle::SP_ArrowUp,
        [this] { setZoom(m_view->pixelsPerMm() * 1.25); }, QStringLiteral("zoom-in"));
    add(QStringLiteral("act_largura"), QStringLiteral("Ajustar à largura"), QStyle::SP_TitleBarMaxButton,
        [this] { fitWidth(); });
    add(QStringLiteral("act_pagina_inteira"), QStringLiteral("Página inteira"), QStyle::SP_TitleBarNormalButton,
        [this] { fitPage(); });
    toolBar->addSeparator();
    add(
        QStringLiteral("act_imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileIcon, [this] { Print(); },
        QStringLiteral("document-print"));
    add(QStringLiteral("act_salvar_pdf"), QStringLiteral("Salvar PDF"), QStyle::SP_DialogSaveButton,
        [this] { SavePdf(); });
    toolBar->addSeparator();
    add(QStringLiteral("act_fechar"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, [this] { reject(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("area_pagina"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(m_scroll, 1);

    {
        BusyCursor wait;
        // One reading of the rows: where every page starts, so that turning
        // to a page reads only its rows.
        m_index = IndexPages(report);
        m_pageCount = m_index.pageCount();
    }
    // At least 1, so a report with no pages still gives the spin box a valid range.
    m_pageBox->setRange(1, std::max(1, m_pageCount));
    m_ofPages->setText(QStringLiteral(" de %1 ").arg(m_pageCount));
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        // updateControls sets the box under a signal blocker, so this runs for the user's own
        // entries; the check skips the page already shown.
        if (page != m_current)
            Guarded([&] { showPage(page); });
    });
    // m_current starts at 0, so this first call is never skipped as the page already shown.
    showPage(1);
    m_scroll->setFocus();
    // The whole width of the sheet once the window has its size.
    QTimer::singleShot(0, this, [this] { fitWidth(); });
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

const Page& ReportPreviewDialog::shownPage() const { return m_view->page(); }

void ReportPreviewDialog::showPage(int number)
{
    // Clamping holds the navigation at the ends: with 10 pages, showPage(11) shows page 10, and a
    // repeat of it then returns early.
    number = std::clamp(number, 1, std::max(1, m_pageCount));
    if (number == m_current)
        return;
    BusyCursor wait;
    // Each page is laid out afresh from the index, reading only its own rows. It replaces the
    // previous Page, so one page is held in memory.
    m_view->setPage(LayOutPage(m_report, number, m_index));
    m_current = number;
    // A newly shown page opens at its top.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportPreviewDialog::updateControls()
{
    m_first->setEnabled(m_current > 1);
    m_previous->setEnabled(m_current > 1);
    m_next->setEnabled(m_current < m_pageCount);
    m_last->setEnabled(m_current < m_pageCount);
    // Blocks valueChanged so that setting the box does not call showPage a second time.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_current);
}

void ReportPreviewDialog::setZoom(double pixelsPerMm) { m_view->setPixelsPerMm(pixelsPerMm); }

void ReportPreviewDialog::fitWidth()
{
    const QSizeF paper = m_view->page().paperMm;
    if (paper.width() <= 0)
        return;
    // The room is the viewport width less the desk on both sides and a vertical scroll bar's
    // width, reserved whether or not the bar shows.
    const int room = m_scroll->viewport()->width() - 2 * PageView::kDesk
        - m_scroll->verticalScrollBar()->sizeHint().width();
    // max(1, …) keeps a tiny window from giving a zero or negative zoom. For example, 700 px of
    // room over 210 mm gives about 3.33 px/mm.
    setZoom(std::max(1, room) / paper.width());
}

void ReportPreviewDialog::fitPage()
{
    const QSizeF paper = m_view->page().paperMm;
    if (paper.width() <= 0 || paper.height() <= 0)
        return;
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PageView::kDesk, 2 * PageView::kDesk);
    // Taking the smaller of the width and height ratios makes the whole sheet fit the viewport.
    setZoom(std::min(std::max(1, room.width()) / paper.width(), std::max(1, room.height()) / paper.height()));
}

void ReportPreviewDialog::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Prepared before the dialog, so the dialog opens with the report's paper and orientation.
    PreparePrinter(printer, m_report);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // The page-range option is off, so every page is printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunModal(&dialog) != QDialog::Accepted)
        return;
    PrintWithProgress(printer, m_report, this);
}

void ReportPreviewDialog::SavePdf()
{
    const QString suggested = SuggestedPdfPath(m_report, Today());
    // The suggested folder is created so the save dialog can open in it.
    QDir().mkpath(QFileInfo(suggested).absolutePath());
    const QString path = AskPathToSave(this, QStringLiteral("dlg_salvar_pdf"), QStringLiteral("Salvar Relatório em PDF"),
                                       suggested, QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    {
        BusyCursor wait;
        // WritePdf throws UserError when the file cannot be written. The throw skips the message
        // below and reaches the action's Guarded wrapper.
        WritePdf(m_report, path);
    }
    Prompt::Information(PdfSavedMessage(path));
}

QString SuggestedPdfPath(const Report& report, const QDate& day)
{
    // simplified trims the ends and collapses inner runs of whitespace to single spaces.
    QString title = report.documentName.simplified();
    // Characters no file system of a station takes in a name.
    static const QRegularExpression forbidden(QStringLiteral("[\\/:*?\"<>|]"));
    // Each forbidden character becomes a hyphen: "A/B: C" becomes "A-B- C".
    title.replace(forbidden, QStringLiteral("-"));
    if (title.isEmpty())
        title = QStringLiteral("Relatório");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system reports no documents folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The file name is the title, a space, the day as dd-MM-yyyy, and ".pdf".
    return QDir(folder).filePath(title + u' ' + day.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".pdf"));
}

QString PdfSavedMessage(const QString& path)
{
    return QStringLiteral("Relatório salvo em \"%1\".").arg(QDir::toNativeSeparators(path));
}

QString NoPrinterMessage()
{
    return QStringLiteral("Impressão Impossível! Nenhuma impressora padrão está instalada neste computador.");
}

QString PreviewInsteadQuestion()
{
    return QStringLiteral("Deseja visualizar o relatório na tela? Da visualização ele pode ser salvo em PDF.");
}

// An empty function brings back the system default, because PrintOnDefaultPrinter tests the
// installed source for emptiness.
void InstallDefaultPrinter(DefaultPrinterSource source) { InstalledPrinter() = std::move(source); }

void ShowPrintPreview(const Report& report, QWidget* parent)
{
    ReportPreviewDialog dialog(report, parent);
    RunModal(&dialog);
}

bool PrintOnDefaultPrinter(const Report& report, QWidget* parent)
{
    const DefaultPrinterSource& installed = InstalledPrinter();
    std::unique_ptr<QPrinter> printer = installed ? installed() : SystemDefaultPrinter();
    if (!printer) {
        Prompt::Warning(NoPrinterMessage());
        // Returns false whether or not the preview is shown, since nothing went to a printer.
        if (Prompt::YesNo(PreviewInsteadQuestion()))
            ShowPrintPreview(report, parent);
        return false;
    }
    return PrintWithProgress(*printer, report, parent);
}

}  // namespace kestro::report
