/*
 * Opens each listed consultation or report window from the main window as a logged-in manager and
 * measures every Grid inside it. For every visible column, the header's actual section size is
 * compared with its size hint. Failures from all grids and columns are gathered and reported
 * together, one line each giving the grid, the heading, its width and the width it needs.
 */
#include "ShownMainWindow.h"

#include "support/TestMain.h"

#include "ui/Grid.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace kestro;
using namespace kestro::test;

// The lists of the consultation and report windows, opened from the main
// window on the station's screen: every column at least as wide as its
// heading, so that no title is cut.
class TestGridHeadings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyHeadingShowsWhole_data()
    {
        QTest::addColumn<QString>("command");
        // Each command id becomes its own data row, so a failure names the window whose heading
        // was cut.
        for (const char* command : {"mi_rel_cli_geral", "mi_rel_chq_datas", "mi_rel_chq_geral", "mi_rel_chq_situacao",
                                    "mi_rel_chq_incidencia", "mi_rel_placa", "tb_consulta_cliente",
                                    "tb_consulta_cheque", "mi_chq_cons_prop", "tb_consulta_cheque_cliente",
                                    "mi_chq_excluir"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }

    void everyHeadingShowsWhole()
    {
        QFETCH(QString, command);
        MainWindowStation s;
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        // The window is expected to become the MDI area's active sub-window once its action is
        // triggered.
        s.main->commandAction(command)->trigger();
        QMdiSubWindow* sub = s.main->mdiArea()->activeSubWindow();
        QVERIFY(sub);
        // A brief event-loop pause lets the layout settle and the column sizes be applied before
        // they are measured.
        QTest::qWait(20);
        const QList<Grid*> grids = sub->widget()->findChildren<Grid*>();
        QVERIFY(!grids.isEmpty());
        QStringList cut;
        for (Grid* grid : grids) {
            QHeaderView* header = grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                // Hidden columns are skipped, and a width equal to the hint counts as whole.
                if (header->isSectionHidden(c) || header->sectionSize(c) >= header->sectionSizeHint(c))
                    continue;
                cut << QStringLiteral("%1 \"%2\": %3 px, its heading needs %4")
                           .arg(grid->objectName(), grid->model()->headerData(c, Qt::Horizontal).toString())
                           .arg(header->sectionSize(c))
                           .arg(header->sectionSizeHint(c));
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The opened sub-windows are deleted before the station goes out of scope, so each data
        // row starts with none open.
        for (QMdiSubWindow* w : s.main->mdiArea()->subWindowList())
            delete w;
    }
};

KESTRO_TEST(TestGridHeadings)
#include "TestGridHeadings.moc"
