/*
 * Builds the shared station for the report-window tests. The constructor fixes the clock, staff,
 * data module and company row, and routes the default printer to a PDF in the station's temporary
 * directory. The destructor undoes that route and deletes whatever window open() left. setCheque
 * and addConsultation write rows through scalar, and Column turns gathered rows into text that
 * tests compare.
 */
#include "ReportFixture.h"

#include "core/Money.h"
#include "reports/view/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QTest>

namespace kestro::test {

ReportStation::ReportStation()
{
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    // The company row with code 1 gives the page headers their trade name, so reports print
    // kTradeName as the company.
    scalar("insert into EMPRESA (CDEMPRESA, NOMEFANTASIA) values (1, :name)", {{"name", kTradeName}});
    const QString pdf = printedPdf();
    // Every call of the factory makes a fresh high-resolution PDF printer. The path is captured by
    // value, so the lambda owns its copy of the string.
    report::InstallDefaultPrinter([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
}

ReportStation::~ReportStation()
{
    // An empty factory takes the route to this station's file away again, since QTemporaryDir
    // removes the directory when the station goes.
    report::InstallDefaultPrinter({});
    // window is a QPointer, so data() is null once the window has been destroyed, and deleting
    // null does nothing.
    delete window.data();
}

void ReportStation::activate()
{
    if (!window)
        return;
    QApplication::processEvents();
    window->activateWindow();
    // A window that does not become active only warns; the test goes on and fails later on its own
    // checks.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the report window did not become active");
}

QString ReportStation::printedPdf() const { return dir.filePath(QStringLiteral("impressora.pdf")); }

// assignments is pasted into the SQL text as it stands, and params go as bound values with number
// appended last. For example, setCheque(13, "TROCADO = 'S'") runs "update CHEQUE set TROCADO = 'S'
// where NUM_CHEQUE = :number" with number 13.
void ReportStation::setCheque(int number, const QString& assignments, const QList<QPair<QString, QVariant>>& params)
{
    QList<QPair<QString, QVariant>> all = params;
    all.append({QStringLiteral("number"), number});
    scalar(QStringLiteral("update CHEQUE set %1 where NUM_CHEQUE = :number").arg(assignments), all);
}

// CD_RELATORIO is written as 1 and read back through the returning clause. A releasedBy of 0
// stores NULL as the manager.
int ReportStation::addConsultation(int client, int cashier, const QDateTime& at, const QString& received,
                                   int releasedBy)
{
    return scalar("insert into RELATORIO (CD_RELATORIO, CD_CLIENTE, CD_USUARIO_CX, H_CONSULTA, RECEBEU, "
                  "CD_USUARIO_GR) values (1, :client, :cashier, :at, :received, :manager) returning CD_RELATORIO",
                  {{"client", client},
                   {"cashier", cashier},
                   {"at", at},
                   {"received", received},
                   {"manager", releasedBy ? QVariant(releasedBy) : QVariant()}})
        .toInt();
}

// Money goes through Money::toString, and a QDate prints as dd/MM/yyyy, so QDate(2026, 12, 9)
// gives "09/12/2026". Any other value is turned to text and trimmed.
QStringList Column(const Rows& rows, const QString& field)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariant v = rows.value(r, field);
        out.append(v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString()
                       : v.metaType().id() == QMetaType::QDate  ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                                : v.toString().trimmed());
    }
    return out;
}

}  // namespace kestro::test
