/*
 * Logs in to the main window through its modal login dialog, then runs each report command and
 * checks which MDI sub-window becomes active and that its title matches its widget's. Seven
 * commands open six windows, because two of them lead to FrmChqLogRel. After closing them all, it
 * searches the plate report from the menu and prints it from the preview to a PDF. The test then
 * checks the PDF's first page and that the only message shown is the PDF-saved one.
 */
#include "PreviewDriver.h"
#include "ReportFixture.h"

#include "support/PdfText.h"
#include "support/LoginDialog.h"
#include "support/TestMain.h"

#include "app/TFrmPrincipal.h"
#include "reports/view/ReportPreview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

class TestReportMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each report window comes from its menu item or tool button, once: asked
    // again, the open one comes forward.
    void theMainWindowOpensEachReportWindow()
    {
        ReportStation s;
        TFrmPrincipal main;
        // Armed before RunLogin, since the login dialog is modal and RunLogin does not return
        // until it is answered.
        OnNextModal([](QWidget* dialog) {
            LogInAtTheKeyboard(dialog, "USU", "U1");
        });
        QVERIFY(main.RunLogin());
        const QList<QPair<QString, QString>> commands = {
            {"mi_rel_cli_geral", "FrmCliRel"},       {"mi_rel_chq_datas", "FrmChqDt"},
            {"mi_rel_chq_situacao", "FrmChqSit"},    {"mi_rel_chq_incidencia", "FrmChqLogRel"},
            {"mi_rel_placa", "FrmPlaRel"},           {"tb_recebidos_hoje", "FrmChqRecHj"},
            {"tb_visita_bloqueados", "FrmChqLogRel"}};
        // tb_visita_bloqueados names a window mi_rel_chq_incidencia has already opened, so it must
        // bring that one forward rather than open another.
        for (const auto& [command, window] : commands) {
            main.runCommand(command);
            QMdiSubWindow* active = main.mdiArea()->activeSubWindow();
            QVERIFY2(active && active->widget()->objectName() == window, qPrintable(command));
            QCOMPARE(active->windowTitle(), active->widget()->windowTitle());
        }
        QCOMPARE(main.mdiArea()->subWindowList().size(), 6);
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            sub->close();
        // QTRY_COMPARE waits, because closed sub-windows may leave the list only after the event
        // loop runs.
        QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 0);

        // From the menu to the paper: the plate report searched and printed
        // from its preview.
        const int client = s.addClient("ANA", "52998224725");
        s.addCheque({.drawer = client, .number = 77, .plate = "ABC-1234"});
        main.runCommand("mi_rel_placa");
        QWidget* plate = main.mdiArea()->activeSubWindow()->widget();
        TypeText(Find<QLineEdit>(plate, "edit_bus_pla"), "ABC-1234");
        Click(Find<QPushButton>(plate, "bt_busca"));
        const QString path = s.dir.filePath("menu.pdf");
        SavePdfFromNextPreview(path);
        Click(Find<QPushButton>(plate, "bt_imprimir"));
        // Only the first page is read; the title, the trade name and the client's CPF must all be
        // on it.
        const QString text = PdfPages(path).value(0);
        QVERIFY(text.contains("Relatório de Cheques por Placa"));
        QVERIFY(text.contains(kTradeName));
        QVERIFY(text.contains("52998224725"));
        QCOMPARE(s.messages.texts(), QStringList{report::PdfSavedMessage(path)});
    }
};

KESTRO_TEST(TestReportMenus)
#include "TestReportMenus.moc"
