/*
 * Arranges for the next print preview to save its report as a PDF at `path` and then close,
 * storing its page count in `*pages` when given. Call it before the code that opens the preview.
 */
#include "PreviewDriver.h"

#include "support/WidgetDriver.h"

#include "reports/view/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace kestro::test {

void SavePdfFromNextPreview(const QString& path, int* pages)
{
    // `path` is copied because the callback runs later, when the dialog opens; `*pages` must
    // outlive that moment.
    OnNextModal([path, pages](QWidget* dialog) {
        auto* preview = qobject_cast<report::ReportPreviewDialog*>(dialog);
        QVERIFY2(preview, "the print preview did not come up");
        if (pages)
            *pages = preview->pageCount();
        // Registered before the save action fires, since its file dialog opens modally during the
        // trigger.
        OnNextModal([path](QWidget* files) {
            auto* name = qobject_cast<QFileDialog*>(files) ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            QVERIFY2(name, "the file dialog did not come up");
            name->setText(path);
            PressEnter(name);
        });
        QAction* save = preview->findChild<QAction*>("act_salvar_pdf");
        QVERIFY(save);
        save->trigger();
        preview->findChild<QAction*>("act_fechar")->trigger();
    });
}

}  // namespace kestro::test
