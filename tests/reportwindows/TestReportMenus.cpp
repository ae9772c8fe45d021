#include "ReportFixture.h"

#include "support/TestMain.h"

#include "app/TFrmPrincipal.h"

#include <QLineEdit>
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
        OnNextModal([](QWidget* dialog) {
            TypeText(Find<QLineEdit>(dialog, "edit_login"), "USU");
            PressEnter(Find<QLineEdit>(dialog, "edit_login"));
            TypeText(Find<QLineEdit>(dialog, "Edit_senha"), "U1");
            PressEnter(Find<QLineEdit>(dialog, "Edit_senha"));
        });
        QVERIFY(main.RunLogin());
        const QList<QPair<QString, QString>> commands = {
            {"mi_rel_cli_geral", "FrmCliRel"},       {"mi_rel_chq_datas", "FrmChqDt"},
            {"mi_rel_chq_situacao", "FrmChqSit"},    {"mi_rel_chq_incidencia", "FrmChqLogRel"},
            {"mi_rel_placa", "FrmPlaRel"},           {"tb_recebidos_hoje", "FrmChqRecHj"},
            {"tb_visita_bloqueados", "FrmChqLogRel"}};
        for (const auto& [command, window] : commands) {
            main.runCommand(command);
            QMdiSubWindow* active = main.mdiArea()->activeSubWindow();
            QVERIFY2(active && active->widget()->objectName() == window, qPrintable(command));
            QCOMPARE(active->windowTitle(), active->widget()->windowTitle());
        }
        QCOMPARE(main.mdiArea()->subWindowList().size(), 6);
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            sub->close();
        QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 0);
    }
};

KESTRO_TEST(TestReportMenus)
#include "TestReportMenus.moc"
