/*
 * Tests exporting a cheque consultation from TFrmChqBus to a semicolon-separated file. Each test
 * builds a Consulting fixture with clients and cheques, opens the window, runs a query, then
 * starts the export from the list's context menu or the export button. The file dialog is answered
 * ahead of time through OnNextModal. The saved bytes are then read back and checked for the
 * three-byte prefix, CR LF line ends, the title row, field quoting and number and date formats,
 * next to the message the window reports.
 */
#include "ConsultFixture.h"

#include <algorithm>

#include "support/TestMain.h"

#include "consult/TFrmChqBus.h"
#include "ui/Grid.h"

#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

using C = FilterCriterion;

Grid* List(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_mostra")); }

// The next file dialog gets `path` typed as the file's name, and Enter.
void SaveAsInNextFileDialog(const QString& path)
{
    // Queued before the export starts; the handler runs once the modal appears, and
    // PendingModalActions() returning 0 afterwards shows it was used.
    OnNextModal([path](QWidget* files) {
        QCOMPARE(files->objectName(), QStringLiteral("dlg_exportar"));
        // If the modal is not a QFileDialog, name stays null and the check below fails.
        auto* name = qobject_cast<QFileDialog*>(files) ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        QVERIFY2(name, "the file dialog did not come up");
        name->setText(path);
        PressEnter(name);
    });
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so the prefix check fails instead of the
    // read failing later.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A consultation as a spreadsheet: the whole result, however little of it
// the list has scrolled to, in the form a Brazilian spreadsheet reads.
class TestSpreadsheetExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aConsultationIsExportedWhole()
    {
        Consulting s;
        const int x = s.addClient(QStringLiteral("XAVIER"), kCpfX);
        const int y = s.addClient(QStringLiteral("YARA"), kCpfY);
        constexpr int kCheques = 250;
        for (int n = 1; n <= kCheques; ++n)
            s.addCheque({.drawer = x, .bearer = y, .number = n, .value = Money::fromCents(123456),
                         .due = QDate(2027, 1, 5), .remark = n == 7 ? QStringLiteral("DOIS\nLINHAS") : QString()});
        TFrmChqBus& w = s.open<TFrmChqBus>();
        AddCriterion(&w, C::Document, kCpfX);
        KeyToWindow(&w, Qt::Key_Return);
        // Only part of the 250 rows is fetched before the export, so the file must be written from
        // the query, not from what the grid holds.
        QVERIFY(List(&w)->rows()->rowCount() < kCheques);  // a page read so far

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cheques.csv"));
        SaveAsInNextFileDialog(path);
        RightClick(List(&w)->viewport(), QPoint(20, 20));
        QTRY_VERIFY(Find<QMenu>(&w, QStringLiteral("pm_exportar"))->isVisible());
        // Down and Return pick the menu's export entry, which opens the file dialog answered
        // above.
        KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("Planilha gravada: %1 linha(s) em %2")
                                                     .arg(kCheques)
                                                     .arg(QDir::toNativeSeparators(path))});

        const QByteArray bytes = Contents(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        // The trailing CR LF is cut first so split() leaves no empty last entry: 1 title line plus
        // 250 cheques gives 251.
        const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1 + kCheques);
        QCOMPARE(lines.first(), QStringLiteral("Banco;Cheque;Conta;Agencia;Valor;Dt Recbto;Dt Venc;Dt Dep;Alinea;"
                                               "Placa;Cpf/Cnpj Emitente;Situação;Local;Dt Situação;Usuário;"
                                               "Cpf/Cnpj Portador;Nome Portador;Obs;Total Despesas;Falta Quitar"));
        // Every cheque once, with comma decimals and four-digit years.
        QList<int> numbers;
        for (const QString& line : lines.mid(1))
            numbers << line.section(u';', 1, 1).toInt();
        std::sort(numbers.begin(), numbers.end());
        QList<int> expected;
        for (int n = 1; n <= kCheques; ++n)
            expected << n;
        QCOMPARE(numbers, expected);
        const QString first = lines.at(1);
        QCOMPARE(first.section(u';', 0, 0), QStringLiteral("BANCO DO BRASIL"));
        // 123456 cents is written as "1234,56": comma decimals, no thousands separator.
        QCOMPARE(first.section(u';', 4, 4), QStringLiteral("1234,56"));
        // Sections 5 to 6 come back joined by their separator, so this checks receipt and due
        // dates together, both with four-digit years.
        QCOMPARE(first.section(u';', 5, 6), QStringLiteral("01/12/2026;05/01/2027"));
        QCOMPARE(first.section(u';', 10, 10), kCpfX);
        // After the export the grid holds every row.
        QCOMPARE(List(&w)->rows()->rowCount(), kCheques);  // the list has them all now
    }

    // What a name or a remark may hold is quoted, its quotes doubled; a
    // line break stays inside its field.
    void quotesWhatWouldSplitAField()
    {
        Consulting s;
        const int x = s.addClient(QStringLiteral("XAVIER"), kCpfX);
        const int y = s.addClient(QStringLiteral("JOSÉ \"ZÉ\"; FILHO"), kCpfY);
        s.addCheque({.drawer = x, .bearer = y, .number = 1, .remark = QStringLiteral("PAGO; \"EM DUAS\"")});
        TFrmChqBus& w = s.open<TFrmChqBus>();
        AddCriterion(&w, C::Document, kCpfX);
        KeyToWindow(&w, Qt::Key_Return);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("um.csv"));
        SaveAsInNextFileDialog(path);
        // The button starts the same export as the context menu.
        Click(Find<QPushButton>(&w, QStringLiteral("bt_exportar")));
        QCOMPARE(PendingModalActions(), 0);
        // The three-byte prefix is skipped before decoding.
        const QStringList lines = QString::fromUtf8(Contents(path).mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);  // titles, the cheque, nothing after the last CR LF
        // Each quote inside the bearer name and the remark is doubled and the whole field quoted,
        // so their semicolons do not split it; the two empty fields at the end are the expense and
        // owed columns.
        QVERIFY2(lines.at(1).endsWith(QStringLiteral(";\"JOSÉ \"\"ZÉ\"\"; FILHO\";\"PAGO; \"\"EM DUAS\"\"\";;")),
                 qPrintable(lines.at(1)));
    }

    void anEmptyListIsNotExported()
    {
        Consulting s;
        TFrmChqBus& w = s.open<TFrmChqBus>();
        // No query has been run, so the export is refused with a message.
        Click(Find<QPushButton>(&w, QStringLiteral("bt_exportar")));
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("Exportação Impossível! Consulta Sem Resultados")});
    }
};

KESTRO_TEST(TestSpreadsheetExport)

#include "TestSpreadsheetExport.moc"
