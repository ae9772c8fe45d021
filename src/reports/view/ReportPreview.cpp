#include "reports/view/ReportPreview.h"

#include "reports/ReportPainter.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QStyle>
#include <QToolBar>

namespace kestro::report {

namespace {

DefaultPrinterSource& InstalledPrinter()
{
    static DefaultPrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> SystemDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// The preview's own commands in Portuguese, whether or not Qt's translation
// was found.
const QHash<QString, QString>& PreviewTexts()
{
    static const QHash<QString, QString> texts = {
        {"Fit width", "Ajustar à largura"},
        {"Fit page", "Ajustar à página"},
        {"Zoom in", "Aumentar"},
        {"Zoom out", "Diminuir"},
        {"First page", "Primeira página"},
        {"Previous page", "Página anterior"},
        {"Next page", "Próxima página"},
        {"Last page", "Última página"},
        {"Show single page", "Uma página"},
        {"Show facing pages", "Páginas lado a lado"},
        {"Show overview of all pages", "Todas as páginas"},
        {"Print", "Imprimir"},
        {"Page setup", "Configurar página"},
        {"Portrait", "Retrato"},
        {"Landscape", "Paisagem"},
    };
    return texts;
}

void SavePdfFrom(QWidget* preview, const Report& report)
{
    QFileDialog dialog(preview, QStringLiteral("Salvar Relatório em PDF"), QDir::homePath(),
                       QStringLiteral("Arquivos PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlg_salvar_pdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Salvar"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Salvar em:"));
    if (RunModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    Guarded([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        WritePdf(report, path);
    });
}

// Puts the commands in Portuguese, takes away those that would change the
// report's paper (its layout is made for one), and adds "Salvar PDF".
void DressPreview(QPrintPreviewDialog& dialog, const Report& report)
{
    dialog.setWindowTitle(QStringLiteral("Visualizar Impressão"));
    for (QAction* action : dialog.findChildren<QAction*>()) {
        const QString english = action->text().remove(u'&');
        if (english == QLatin1String("Portrait") || english == QLatin1String("Landscape")
            || english == QLatin1String("Page setup")) {
            action->setVisible(false);
            continue;
        }
        const auto portuguese = PreviewTexts().constFind(english);
        if (portuguese != PreviewTexts().constEnd()) {
            action->setText(*portuguese);
            action->setToolTip(*portuguese);
        }
    }
    if (QToolBar* toolBar = dialog.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* save = toolBar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                           QStringLiteral("Salvar PDF"));
        save->setObjectName(QStringLiteral("act_salvar_pdf"));
        save->setToolTip(QStringLiteral("Salvar PDF"));
        QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &report] { SavePdfFrom(&dialog, report); });
    }
}

}  // namespace

QString NoPrinterMessage()
{
    return QStringLiteral("Impressão Impossível! Nenhuma impressora padrão está instalada neste computador.");
}

void InstallDefaultPrinter(DefaultPrinterSource source) { InstalledPrinter() = std::move(source); }

void ShowPrintPreview(const Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePagedDevice(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlg_visualizar_impressao"));
    DressPreview(dialog, report);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { Guarded([&] { RenderReport(*target, report); }); });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    RunModal(&dialog);
}

bool PrintOnDefaultPrinter(const Report& report, QWidget* parent)
{
    const DefaultPrinterSource& installed = InstalledPrinter();
    std::unique_ptr<QPrinter> printer = installed ? installed() : SystemDefaultPrinter();
    if (!printer) {
        Prompt::Warning(NoPrinterMessage());
        return false;
    }
    QProgressDialog progress(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("dlg_imprimindo"));
    progress.setWindowTitle(QStringLiteral("Imprimindo ") + report.documentName);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    QApplication::processEvents();
    bool completed = true;
    const bool printed = Guarded([&] {
        RenderReport(*printer, report, [&](int pages) {
            progress.setLabelText(QStringLiteral("Imprimindo página %1...").arg(pages));
            QApplication::processEvents();
            if (progress.wasCanceled()) {
                completed = false;
                return false;
            }
            return true;
        });
    });
    progress.close();
    return printed && completed;
}

}  // namespace kestro::report
