/*
 * Checks that SectionsOf sets the general search report's section labels, spacer, bearer heading
 * and summary captions from whether the bearer list was queried and how many rows each list holds.
 * A data-driven test runs four cases, each with its expected result flattened into one
 * '|'-separated string.
 */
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
        // label | drawer rows | spacer collapsed | bearer heading | bearer rows | captions 1 | captions 2
        QTest::addColumn<QString>("expected");
        // When the bearer list was never queried, the section label and the heading are empty and
        // the generic captions are used, even though the drawer list has rows.
        QTest::newRow("bearer list never queried")
            << false << 3 << 0
            << "|drawer|spacer||-|                   Quantidade:           Total ...........| ";
        QTest::newRow("both lists") << true << 3 << 2
                                    << "Emitente|drawer|spacer|Portador|bearer|Quantidade Emitente: Total Emitente "
                                       "....|Quantidade Portador: Total Portador....";
        QTest::newRow("only the drawer list")
            << true << 3 << 0 << "Emitente|drawer|collapsed||-|Quantidade Emitente: Total Emitente ....| ";
        QTest::newRow("only the bearer list")
            << true << 0 << 2 << "Portador|-|collapsed||bearer| |Quantidade Portador: Total Portador....";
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
        const GeneralReportSections s = SectionsOf(input);
        // The fields are flattened in the order of the column comment. A row count becomes
        // "drawer", "bearer" or "-", and each caption pair is joined with a space, so two empty
        // captions show as a single space.
        const QString shown = QStringList{s.sectionLabel,
                                          s.drawerRows ? "drawer" : "-",
                                          s.spacerCollapsed ? "collapsed" : "spacer",
                                          s.bearerHeading,
                                          s.bearerRows ? "bearer" : "-",
                                          QStringList{s.quantityCaption1, s.totalCaption1}.join(u' '),
                                          QStringList{s.quantityCaption2, s.totalCaption2}.join(u' ')}
                                  .join(u'|');
        QCOMPARE(shown, expected);
    }
};

KESTRO_TEST(TestGeneralReport)
#include "TestGeneralReport.moc"
