#pragma once

#include "reports/Report.h"
#include "reports/ReportLayout.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace kestro::report {

class PageView;

// The print preview: one page at a time on the screen, laid out when it is
// shown, so that a report of thousands of pages costs the memory of one.
// The rows are read once when it opens, to learn where each page starts;
// a page shown then reads only its own rows.
// (Qt's own preview keeps every page drawn, some 90 KB a page of cheques:
// a 100 000-row list came to over 230 MB.) From it the user goes through
// the pages, zooms, prints (the print dialog, which also prints to a file)
// or saves a PDF ("Salvar PDF"). Its texts are Portuguese.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(const Report& report, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_current; }
    // What the screen shows.
    const Page& shownPage() const;
    void showPage(int number);

    // The print dialog, then every page on the printer chosen.
    void Print();
    // Asks where, suggesting SuggestedPdfPath, then writes the PDF and
    // says where it went.
    void SavePdf();

private:
    void updateControls();
    void setZoom(double zoom);
    void fitWidth();
    void fitPage();

    const Report& m_report;
    PageIndex m_index;
    int m_pageCount = 0;
    int m_current = 0;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_ofPages = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
};

// Shows the report in the print preview, modal until the user closes it.
void ShowPrintPreview(const Report& report, QWidget* parent);

// Prints at once on the default printer, with a window that follows the
// pages and can cancel. Without a printer it says so, then offers the print
// preview instead (from which the report can be saved as a PDF). Returns
// true when every page went to the printer.
bool PrintOnDefaultPrinter(const Report& report, QWidget* parent);

// What the station prints on when it prints at once: nullptr when it has no
// printer. The program asks the system for its default printer; a station
// may be pointed elsewhere (a PDF file, for tests). An empty function gives
// the system's back.
using DefaultPrinterSource = std::function<std::unique_ptr<QPrinter>()>;
void InstallDefaultPrinter(DefaultPrinterSource source);

// The text shown when there is no printer to print on, and the question
// that follows it.
QString NoPrinterMessage();
QString PreviewInsteadQuestion();

// Where "Salvar PDF" suggests saving: the user's documents folder, the
// report's title and the day, "Relatório de Cheques Geral 10-12-2026.pdf".
QString SuggestedPdfPath(const Report& report, const QDate& day);
// What the preview says once the PDF is written.
QString PdfSavedMessage(const QString& path);

}  // namespace kestro::report
