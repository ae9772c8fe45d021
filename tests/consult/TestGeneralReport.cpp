#include "support/TestMain.h"

#include "consult/GeneralReport.h"

#include <QTest>

using namespace kestro;

// The four ways the general search's report lays its sections out, by
// what the lists hold.
class TestGeneralReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSectionsFollowWhatTheListsHold_data()
    {
        QTest::addColumn<bool>("bearerQueried");
        QTest::addColumn<int>("drawerRows");
        QTest::addColumn<int>("bearerRows");
        // label | drawer rows | spacer collapsed | bearer heading | bearer rows | line 1 | line 2
        QTest::addColumn<QString>("expected");
        QTest::newRow("bearer list never queried")
            << false << 3 << 0
            << "|drawer|spacer||-|                   Quantidade: 3           Total ........... R$  30,00|   ";
        QTest::newRow("both lists") << true << 3 << 2
                                    << "Emitente|drawer|spacer|Portador|bearer|Quantidade Emitente: 3 Total Emitente "
                                       ".... R$  30,00|Quantidade Portador: 2 Total Portador.... R$  20,00";
        QTest::newRow("only the drawer list")
            << true << 3 << 0 << "Emitente|drawer|collapsed||-|Quantidade Emitente: 3 Total Emitente .... R$  30,00|   ";
        QTest::newRow("only the bearer list")
            << true << 0 << 2 << "Portador|-|collapsed||bearer|   |Quantidade Portador: 2 Total Portador.... R$  20,00";
    }
    void theSectionsFollowWhatTheListsHold()
    {
        QFETCH(bool, bearerQueried);
        QFETCH(int, drawerRows);
        QFETCH(int, bearerRows);
        QFETCH(QString, expected);
        GeneralReportInput input;
        input.bearerQueried = bearerQueried;
        input.drawerRows = drawerRows;
        input.bearerRows = bearerRows;
        input.drawerQuantity = QStringLiteral("3");
        input.drawerTotal = QStringLiteral("R$  30,00");
        input.bearerQuantity = QStringLiteral("2");
        input.bearerTotal = QStringLiteral("R$  20,00");
        const GeneralReportSections s = SectionsOf(input);
        const QString shown = QStringList{s.sectionLabel,
                                          s.drawerRows ? "drawer" : "-",
                                          s.spacerCollapsed ? "collapsed" : "spacer",
                                          s.bearerHeading,
                                          s.bearerRows ? "bearer" : "-",
                                          QStringList{s.quantityCaption1, s.quantity1, s.totalCaption1, s.total1}.join(u' '),
                                          QStringList{s.quantityCaption2, s.quantity2, s.totalCaption2, s.total2}.join(u' ')}
                                  .join(u'|');
        QCOMPARE(shown, expected);
    }
};

KESTRO_TEST(TestGeneralReport)
#include "TestGeneralReport.moc"
