/*
 * Checks how a report leaves the program: WritePdf to a file, the print preview dialog,
 * PrintOnDefaultPrinter and RenderReport on a printer. Cheques builds a letter report that fills
 * three pages with 120 rows. PdfPrinter sends printing into a PDF file, so every output is read
 * back with PdfPages and checked page by page. Dialogs are driven by OnNextModal callbacks
 * registered before the call that opens them, and message boxes by ScriptedMessages, whose
 * recorded texts and kinds the tests compare.
 */
#include "support/PdfText.h"
#include "support/ScriptedMessages.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "core/Money.h"
#include "core/UserError.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/view/ReportPreview.h"

#include <QAction>
#include <QDir>
#include <QScopeGuard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;
using namespace kestro::report;
using namespace kestro::test;

namespace {

// Row i is named "José da Conceição i" and is worth 1050 + i cents, so row 0 reads 10,50 and row
// 119 reads 11,69.
Report Cheques(int rowCount)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append({QStringLiteral("José da Conceição %1").arg(i), QVariant::fromValue(Money::fromCents(1050 + i))});
    Report r;
    r.documentName = QStringLiteral("Relatório de Cheques");
    r.pageHeader = Band(8,
                        {ReportItem::Text(0, 40, "Data 10/12/26"),
                         ReportItem::Text(0, 0, "AUTO POSTO AÇAÍ", Qt::AlignHCenter).bold(),
                         ReportItem::Text(150, 45.9, "Hora 09:30", Qt::AlignRight)});
    r.title = Band(10, {ReportItem::Text(0, 0, "Relatório de Cheques Recebidos").size(12).bold()});
    // No repeat is set here, and the tests expect Emitente on every page.
    r.columnHeader = Band(6, {ReportItem::Text(0, 80, "Emitente"), ReportItem::Text(80, 30, "Valor", Qt::AlignRight)});
    r.body = {Section(Band(5,
                           {ReportItem::Field(0, 80, "NOME"),
                            ReportItem::Field(80, 30, "VALOR", ValueFormat::Money, Qt::AlignRight)}),
                      RowsInMemory({"NOME", "VALOR"}, rows))};
    r.summary = Band(7, {ReportItem::Text(0, 30, "Quantidade:"), ReportItem::Text(30, 20, QString::number(rowCount))});
    return r;
}

// A high-resolution PDF at `path`, so what a printer receives can be checked by reading the file
// back.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

}  // namespace

class TestReportOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs cleanup after each test function; installing an empty factory keeps one test's
    // printer from reaching the next.
    void cleanup() { InstallDefaultPrinter({}); }

    void aPdfHoldsEveryPageWithItsTexts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cheques.pdf");
        const Report report = Cheques(120);
        // 120 rows at 47 and 49 per page leave 24 for a third page.
        QCOMPARE(WritePdf(report, path), 3);
        const QStringList pages = PdfPages(path);
        QCOMPARE(pages.size(), 3);
        for (const QString& page : pages) {
            QVERIFY(page.contains("AUTO POSTO AÇAÍ"));
            QVERIFY(page.contains("Emitente"));
        }
        QVERIFY(pages.at(0).contains("Relatório de Cheques Recebidos"));
        QVERIFY(!pages.at(1).contains("Relatório de Cheques Recebidos"));
        QVERIFY(pages.at(0).contains("José da Conceição 0"));
        QVERIFY(pages.at(0).contains("10,50"));
        QVERIFY(pages.at(2).contains("José da Conceição 119"));
        QVERIFY(pages.at(2).contains("11,69"));
        QVERIFY(pages.at(2).contains("Quantidade:"));
        QVERIFY(!pages.at(1).contains("Quantidade:"));
    }

    void aFileThatCannotBeWrittenIsSaidSo()
    {
        // The folder does not exist, so the write cannot succeed and WritePdf must throw a
        // UserError quoting the path.
        const QString path = QStringLiteral("/nonexistent-folder/x/relatorio.pdf");
        try {
            WritePdf(Cheques(1), path);
            QFAIL("no error");
        } catch (const UserError& e) {
            QCOMPARE(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
        }
    }

    // The preview holds one page at a time: it shows the one asked for, as
    // the layout lays it out, and saves the whole report as a PDF.
    void thePreviewGoesThroughThePagesInPortugueseAndSavesAPdf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("salvo.pdf");
        const Report report = Cheques(120);
        const QList<Page> laidOut = LayOutReport(report);
        QStringList shown;
        QStringList texts;
        // The callback runs once the preview is open inside ShowPrintPreview. All dialog checks
        // happen there, and what must outlive the dialog is copied into `shown` and `texts`.
        OnNextModal([&](QWidget* dialog) {
            auto* preview = qobject_cast<ReportPreviewDialog*>(dialog);
            QVERIFY(preview);
            QCOMPARE(preview->windowTitle(), QStringLiteral("Visualizar Impressão"));
            QCOMPARE(preview->pageCount(), 3);
            QCOMPARE(preview->findChild<QLabel*>("lb_paginas")->text(), QStringLiteral(" de 3 "));
            for (QAction* a : preview->findChildren<QAction*>())
                texts << a->text();
            const auto trigger = [&](const char* name) { preview->findChild<QAction*>(name)->trigger(); };
            shown << QString::number(preview->currentPage());
            // On the first page there is no previous one to go to.
            QVERIFY(!preview->findChild<QAction*>("act_anterior")->isEnabled());
            trigger("act_proxima");
            shown << QString::number(preview->currentPage());
            QCOMPARE(preview->shownPage().textsOf(BandKind::Detail), laidOut.at(1).textsOf(BandKind::Detail));
            QCOMPARE(preview->shownPage().textsOf(BandKind::Title), QStringList{});
            trigger("act_ultima");
            shown << QString::number(preview->currentPage());
            QCOMPARE(preview->shownPage().textsOf(BandKind::Summary), (QStringList{"Quantidade:", "120"}));
            QVERIFY(!preview->findChild<QAction*>("act_proxima")->isEnabled());
            // PageUp from the last page goes back one: 3 to 2.
            KeyToWindow(preview, Qt::Key_PageUp);
            shown << QString::number(preview->currentPage());

            // Registered before act_salvar_pdf fires, since the file dialog opens modally during
            // that trigger.
            OnNextModal([&](QWidget* files) {
                auto* fileDialog = qobject_cast<QFileDialog*>(files);
                QVERIFY(fileDialog);
                auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(name);
                name->setText(path);
                PressEnter(name);
            });
            trigger("act_salvar_pdf");
            // Closing ends the preview, and only then does ShowPrintPreview return.
            trigger("act_fechar");
        });
        ShowPrintPreview(report, nullptr);
        QCOMPARE(shown, (QStringList{"1", "2", "3", "2"}));
        for (const char* text : {"Primeira página", "Página anterior", "Próxima página", "Última página", "Aumentar",
                                 "Diminuir", "Imprimir", "Salvar PDF", "Fechar"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        const QStringList pages = PdfPages(path);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(0).contains("Relatório de Cheques Recebidos"));
        QVERIFY(pages.at(2).contains("José da Conceição 119"));
    }

    void printingAtOnceNeedsAPrinterAndPrintsEveryPage()
    {
        ScriptedMessages messages;
        // A factory returning an empty pointer means no printer: the warning, then the question
        // whether to preview instead.
        InstallDefaultPrinter([] { return std::unique_ptr<QPrinter>(); });
        QVERIFY(!PrintOnDefaultPrinter(Cheques(3), nullptr));  // the preview declined
        QCOMPARE(messages.texts(), (QStringList{NoPrinterMessage(), PreviewInsteadQuestion()}));
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);

        QTemporaryDir dir;
        const QString path = dir.filePath("impresso.pdf");
        InstallDefaultPrinter([&] { return PdfPrinter(path); });
        messages.clear();
        // With a printer, all three pages print and no message is shown.
        QVERIFY(PrintOnDefaultPrinter(Cheques(120), nullptr));
        QCOMPARE(messages.texts(), QStringList{});
        const QStringList pages = PdfPages(path);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(2).contains("José da Conceição 119"));
    }

    // No printer: after the message, the preview if the user wants it, and
    // from it a PDF under the report's title and the day, in the user's
    // documents, where the preview says it saved it.
    void withoutAPrinterThePreviewSavesThePdfInTheDocuments()
    {
        QTemporaryDir home;
        // HOME and XDG_CONFIG_HOME point into a temporary folder so the documents folder, and the
        // PDF saved there, live under it. The guard puts both back, unsetting XDG_CONFIG_HOME if
        // it had no value before.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        ScriptedMessages messages;
        // Ok dismisses the no-printer warning; Yes accepts the preview.
        messages.answerNext(MessageAnswer::Ok);
        messages.answerNext(MessageAnswer::Yes);
        InstallDefaultPrinter([] { return std::unique_ptr<QPrinter>(); });
        // The suggested name is the document name plus today's date as dd-MM-yyyy, in Documents
        // under the redirected home.
        const QString expected = home.filePath(QStringLiteral("Documents/Relatório de Cheques %1.pdf")
                                                   .arg(QDate::currentDate().toString("dd-MM-yyyy")));
        QString suggested;
        bool previewed = false;
        OnNextModal([&](QWidget* dialog) {
            auto* preview = qobject_cast<ReportPreviewDialog*>(dialog);
            QVERIFY(preview);
            previewed = true;
            QCOMPARE(messages.texts(), (QStringList{NoPrinterMessage(), PreviewInsteadQuestion()}));
            OnNextModal([&](QWidget* files) {
                auto* fileDialog = qobject_cast<QFileDialog*>(files);
                QVERIFY(fileDialog);
                // Enter accepts the suggested folder and name unchanged.
                suggested = QDir(fileDialog->directory()).filePath(
                    fileDialog->findChild<QLineEdit*>("fileNameEdit")->text());
                PressEnter(fileDialog->findChild<QLineEdit*>("fileNameEdit"));
            });
            preview->findChild<QAction*>("act_salvar_pdf")->trigger();
            preview->findChild<QAction*>("act_fechar")->trigger();
        });
        // Nothing was printed, so the call returns false although a PDF was saved.
        QVERIFY(!PrintOnDefaultPrinter(Cheques(3), nullptr));
        QVERIFY(previewed);
        QCOMPARE(suggested, expected);
        QVERIFY(QFileInfo::exists(expected));
        QVERIFY(PdfPages(expected).value(0).contains("José da Conceição 2"));
        QCOMPARE(messages.lastText(), PdfSavedMessage(expected));
        QCOMPARE(messages.shown().last().kind, MessageKind::Information);
        QCOMPARE(PdfSavedMessage(expected), QStringLiteral("Relatório salvo em \"%1\".").arg(expected));
    }

    void aCancelledPrintStopsAfterThePageItWasOn()
    {
        QTemporaryDir dir;
        auto printer = PdfPrinter(dir.filePath("cancelado.pdf"));
        // The callback receives the pages done so far and allows going on while fewer than 2, so
        // the 500-row report stops after 2 pages.
        QCOMPARE(RenderReport(*printer, Cheques(500), [](int pages) { return pages < 2; }), 2);
    }
};

KESTRO_TEST(TestReportOutput)
#include "TestReportOutput.moc"
