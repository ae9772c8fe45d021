#include "ConsultFixture.h"

#include "support/TestMain.h"

#include "consult/TFrmChqImpgeral.h"
#include "consult/TFrmChqLoc.h"
#include "core/ListTotals.h"
#include "reports/ReportLayout.h"
#include "reports/view/ReportPreview.h"

#include <QSet>
#include <QTest>

#include <cmath>

using namespace kestro;
using namespace kestro::test;

namespace {

using C = FilterCriterion;

const ReportHeading kHeading{QStringLiteral("AUTO POSTO BOA VIAGEM"), QDateTime(kToday, QTime(9, 30))};

// What a print says of one list: the rows it prints, what their values add
// up to, and the summary's count and total for them.
struct ListPrinted {
    int rows = 0;
    QString rowsTotal;
    QString count;
    QString total;
};

// The list of body section `section` as the pages print it; the summary's
// line under `quantityCaption`.
ListPrinted PrintedList(const QList<report::Page>& pages, int section, const QString& quantityCaption)
{
    ListPrinted printed;
    QSet<int> rows;
    Money sum;
    for (const report::Page& page : pages) {
        const report::PlacedText* heading = page.find(QStringLiteral("Valor"));
        if (!heading)
            continue;
        for (const report::PlacedText& text : page.texts) {
            if (text.band != report::BandKind::Detail || text.section != section)
                continue;
            rows.insert(text.row);
            if (std::abs(text.rectMm.left() - heading->rectMm.left()) < 0.01)
                sum += Money::parse(text.text).value_or(Money());
        }
        const QStringList summary = page.textsOf(report::BandKind::Summary);
        const qsizetype at = summary.indexOf(quantityCaption);
        if (at >= 0 && at + 3 < summary.size()) {
            printed.count = summary.at(at + 1);
            printed.total = summary.at(at + 3);
        }
    }
    printed.rows = int(rows.size());
    printed.rowsTotal = ListTotalsOf(printed.rows, sum).totalText;
    return printed;
}

}  // namespace

// The general consultation's print reads both lists in one view of the
// database held while its preview is open.
class TestGeneralReportSnapshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Another station changes a cheque's value and adds a cheque while the
    // preview is open: every page the preview shows, and the print made
    // from it, have the rows as they were when it opened, and counts and
    // totals that are those rows'. The next print has the change.
    void aChangeElsewhereWhileThePreviewIsOpenPrintsNowhere()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        for (int n = 1; n <= 120; ++n)
            s.addCheque({.drawer = x, .bearer = x, .number = n, .value = Money::fromCents(10000)});
        for (int n = 1; n <= 60; ++n)
            s.addCheque({.drawer = y, .bearer = x, .number = 1000 + n, .value = Money::fromCents(5000)});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        AddCriterion(&w, C::Document, kCpfX);
        KeyToWindow(&w, Qt::Key_Return);  // "&Consultar"
        QCOMPARE(LabelText(&w, "lb_quant"), QStringLiteral("120"));

        QList<report::Page> shown;
        QList<report::Page> printed;
        OnNextModal([&](QWidget* dialog) {
            auto* preview = qobject_cast<report::ReportPreviewDialog*>(dialog);
            QVERIFY(preview);
            s.write([&](fb::Transaction& tx) {
                fb::Query(tx, QStringLiteral("update CHEQUE set VALOR = :v where CD_CLIENTE_EMITENTE = :x and "
                                             "NUM_CHEQUE = 7"))
                    .bind(QStringLiteral("v"), QVariant::fromValue(Money::fromCents(77700)))
                    .bind(QStringLiteral("x"), x)
                    .execute();
            });
            s.addCheque({.drawer = x, .bearer = x, .number = 500, .value = Money::fromCents(20000)});
            // The operator goes to the last page first, then back through them all.
            for (int page = preview->pageCount(); page >= 1; --page) {
                preview->showPage(page);
                shown.prepend(preview->shownPage());
            }
            printed = report::LayOutReport(TFrmChqImpgeral::instance().Layout(kHeading));
            CloseActiveModal();
        });
        ClickButton(&w, "bt_imprimir");
        QVERIFY(shown.size() > 3);
        QCOMPARE(printed.size(), shown.size());

        for (const QList<report::Page>& pages : {shown, printed}) {
            const ListPrinted drawer = PrintedList(pages, 0, QStringLiteral("Quantidade Emitente:"));
            QCOMPARE(drawer.rows, 120);
            QCOMPARE(drawer.rowsTotal, QStringLiteral("R$  12000,00"));
            QCOMPARE(drawer.count, QStringLiteral("120"));
            QCOMPARE(drawer.total, drawer.rowsTotal);
            const ListPrinted bearer = PrintedList(pages, 2, QStringLiteral("Quantidade Portador:"));
            QCOMPARE(bearer.rows, 60);
            QCOMPARE(bearer.count, QStringLiteral("60"));
            QCOMPARE(bearer.total, QStringLiteral("R$  3000,00"));
            QCOMPARE(bearer.total, bearer.rowsTotal);
        }

        // A print made afterwards reads the database as it is now.
        const ListPrinted after = PrintedList(report::LayOutReport(TFrmChqImpgeral::instance().Layout(kHeading)), 0,
                                              QStringLiteral("Quantidade Emitente:"));
        QCOMPARE(after.rows, 121);
        QCOMPARE(after.count, QStringLiteral("121"));
        QCOMPARE(after.total, QStringLiteral("R$  12877,00"));
        QCOMPARE(after.total, after.rowsTotal);
    }
};

KESTRO_TEST(TestGeneralReportSnapshot)
#include "TestGeneralReportSnapshot.moc"
