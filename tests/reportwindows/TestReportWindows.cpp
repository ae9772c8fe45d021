/*
 * Drives four report windows (plates, cheque situation, consultation log and clients) through
 * their buttons against a ReportStation fixture, and checks the grid rows, the count and total
 * labels, the messages shown and the text of the PDF printed from the preview. Each test seeds
 * clients and cheques, opens one window, searches with empty fields to get the fill-in message,
 * then searches for real. To print, it calls SavePdfFromNextPreview before clicking the print
 * button, waits until the window is active again and reads the pages back with PdfPages. The
 * helpers read one grid column, read a label's text and check that a text holds several parts.
 */
#include "PreviewDriver.h"
#include "ReportFixture.h"

#include "support/PdfText.h"
#include "support/TestMain.h"

#include "core/Money.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/TFrmChqLogRel.h"
#include "reportwindows/TFrmChqSit.h"
#include "reportwindows/TFrmCliRel.h"
#include "reportwindows/TFrmPlaRel.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"
#include "ui/MaskedLineEdit.h"
#include "ui/UpperLineEdit.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Document numbers for the seeded clients; the plate and consultation tests expect them back in
// the grid's first column and in the printed text.
const QString kCpfA = QStringLiteral("52998224725");
const QString kCpfB = QStringLiteral("11144477735");
// The message expected whenever a search is made with its required field empty. The trailing space
// is part of the expected text.
const QString kFill = QStringLiteral("Preencha os Campos! ");
const QString kNothingToPrint = QStringLiteral("Impressão Impossível! Consulta Sem Resultados");

// Reads the display text of one column for every row of the grid's model, top to bottom, so an
// empty grid gives an empty list.
QStringList ColumnTexts(Grid* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rows()->rowCount(); ++r)
        out << grid->rows()->index(r, column).data().toString();
    return out;
}

QString Label(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }

// Returns false at the first part that is not found, and writes that part to missing; missing is
// written only on failure.
bool Contains(const QString& text, const QStringList& parts, QString* missing)
{
    for (const QString& p : parts) {
        if (!text.contains(p)) {
            *missing = p;
            return false;
        }
    }
    return true;
}

}  // namespace

// The do/while wrapper lets the macro stand as one statement after an if. The failure message
// names the first missing part, not all of them.
#define VERIFY_CONTAINS(text, ...)                                                                                     \
    do {                                                                                                               \
        QString missing;                                                                                               \
        QVERIFY2(Contains((text), QStringList{__VA_ARGS__}, &missing), qPrintable("missing: " + missing));             \
    } while (false)

class TestReportWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A report window's list as a spreadsheet, from the button under it.
    void theListIsExportedWithItsTitles()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        // A single cheque of 10000 cents, so the exported row should carry it as 100,00, with a
        // comma as the decimal separator.
        s.addCheque({.drawer = a, .number = 1, .value = Money::fromCents(10000), .plate = "ABC-1234"});
        auto& w = s.open<TFrmPlaRel>();
        TypeText(Find<MaskedLineEdit>(&w, "edit_bus_pla"), "abc1234");
        Click(Find<QPushButton>(&w, "bt_busca"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("placas.csv"));
        // Registers the answer to the file dialog before the click that opens it.
        // PendingModalActions() == 0 afterwards proves that the dialog came up and took the path.
        OnNextModal([path](QWidget* files) {
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY2(name, "the file dialog did not come up");
            name->setText(path);
            PressEnter(name);
        });
        Click(Find<QPushButton>(&w, "bt_exportar"));
        QCOMPARE(PendingModalActions(), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Drops the first three bytes of the file before decoding, then splits on CRLF. The test
        // expects three pieces: the header starting with Cpf/Cnpj, the row of the one cheque
        // starting with the drawer's document, and one more piece.
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("Cpf/Cnpj;")), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(kCpfA + u';'), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(1).contains(QStringLiteral(";100,00;")), qPrintable(lines.at(1)));
    }

    void plateListsEachPartyAndPrintsInThePreview()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        const int b = s.addClient("BETO", kCpfB);
        s.addCheque({.drawer = a,
                     .bearer = b,
                     .number = 1,
                     .situation = 4,
                     .value = Money::fromCents(10000),
                     .plate = "ABC-1234"});
        s.addCheque({.drawer = a, .number = 2, .value = Money::fromCents(5050), .plate = "ABC-1234"});
        s.addCheque({.drawer = b, .number = 3, .value = Money::fromCents(700), .plate = "ABC1D23"});
        auto& w = s.open<TFrmPlaRel>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Relatório por Placas"));
        auto* plate = Find<MaskedLineEdit>(&w, "edit_bus_pla");
        auto* search = Find<QPushButton>(&w, "bt_busca");
        // Searching with an empty plate gives only the fill-in message and puts focus back on the
        // plate field.
        Click(search);
        QCOMPARE(s.messages.texts(), QStringList{kFill});
        QVERIFY(plate->hasFocus());

        TypeText(plate, "abc1234");
        Click(search);
        // Plate ABC-1234 matches cheque 1, which is listed once for drawer A and once for bearer
        // B, and cheque 2. The total is 100,00 + 100,00 + 50,50 = 250,50. Only the two rows of
        // cheque 1, which is in situation 4, are drawn red.
        QCOMPARE(ColumnTexts(w.list(), 0), (QStringList{kCpfA, kCpfB, kCpfA}));
        QCOMPARE(Label(&w, "lb_quant"), QStringLiteral("3"));
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  250,50"));  // the shared cheque twice
        QVERIFY(w.list()->rows()->isRed(0) && w.list()->rows()->isRed(1) && !w.list()->rows()->isRed(2));

        ReplaceText(plate, "abc1d23");  // the Mercosul plate of another car
        Click(search);
        // Column 1 holds the cheque number, so only cheque 3 carries the second plate.
        QCOMPARE(ColumnTexts(w.list(), 1), QStringList{"3"});
        ReplaceText(plate, "AB 1");  // half a plate: nothing, and nothing said
        Click(search);
        QCOMPARE(w.list()->rows()->rowCount(), 0);
        QCOMPARE(Label(&w, "lb_total"), QString());
        // Printing with an empty list adds the nothing-to-print message after the earlier fill-in
        // message.
        Click(Find<QPushButton>(&w, "bt_imprimir"));
        QCOMPARE(s.messages.texts(), (QStringList{kFill, kNothingToPrint}));

        ReplaceText(plate, "ABC-1234");
        Click(search);
        const QString path = s.dir.filePath("placa.pdf");
        SavePdfFromNextPreview(path);
        Click(Find<QPushButton>(&w, "bt_imprimir"));
        QTRY_VERIFY(w.isActiveWindow());  // the keyboard is back once the preview closed
        // Takes the text of the first page, or an empty string if the PDF has no pages.
        const QString text = PdfPages(path).value(0);
        VERIFY_CONTAINS(text, "Relatório de Cheques por Placa", kTradeName, "CPF/CNPJ", "Recebim", "Vencim", "Usuário",
                        kCpfA, kCpfB, "CARLA", "250,50");
        QVERIFY(!text.contains("Litros"));

        // Cancel empties the plate field, gives it focus and clears the grid.
        Click(Find<QPushButton>(&w, "bt_cancelar"));
        QVERIFY(plate->text().isEmpty() && plate->hasFocus());
        QCOMPARE(w.list()->rows()->rowCount(), 0);
    }

    // The situation list: the period's last day included, by the day the
    // situation was reached; the report's heading line once.
    void situationListsByDateAndPrintsItsHeadingOnce()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA);
        // Seventy cheques of 10,00 each, all protested 40 days after receipt. Cheque 1 reached its
        // situation today and the others yesterday, so the total is 700,00 and the list needs two
        // printed pages.
        for (int n = 1; n <= 70; ++n)
            s.addCheque({.drawer = a,
                         .number = n,
                         .situation = 6,
                         .value = Money::fromCents(1000),
                         .received = kToday.addDays(-40),
                         .situationDate = n == 1 ? kToday : kYesterday});
        auto& w = s.open<TFrmChqSit>();
        // The start date opens on yesterday, so both situation dates fall inside the period.
        QCOMPARE(Find<DateEdit>(&w, "edit_inicial")->date(), kYesterday);
        auto* search = Find<QPushButton>(&w, "bt_buscar");
        Click(search);  // no situation
        QCOMPARE(s.messages.texts(), QStringList{kFill});
        ChooseInList(Find<QComboBox>(&w, "cmb_situacao"), "Devolvido1");
        Click(search);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Nenhum Resultado Encontrado!"));
        QVERIFY(Find<QComboBox>(&w, "cmb_situacao")->hasFocus());

        ChooseInList(Find<QComboBox>(&w, "cmb_situacao"), "Protestado");
        Click(search);
        QCOMPARE(w.list()->rows()->rowCount(), 70);
        // Rows are ordered by situation date, so cheque 1, dated today, comes last.
        QCOMPARE(ColumnTexts(w.list(), 1).last(), QStringLiteral("1"));  // reached it last
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  700,00"));
        // The situation date column of a listed row is drawn in green.
        QCOMPARE(w.list()->rows()->index(0, TFrmChqSit::kSituationDateColumn).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0, 128, 0));
        QVERIFY(Find<QPushButton>(&w, "bt_cancelar")->hasFocus());

        const QString path = s.dir.filePath("situacao.pdf");
        int pages = 0;
        SavePdfFromNextPreview(path, &pages);
        Click(Find<QPushButton>(&w, "bt_imprimir"));
        QTRY_VERIFY(w.isActiveWindow());
        const QStringList text = PdfPages(path);
        // Both the PDF text and the preview report two pages. The column headings are only on page
        // 1, the trade name is on both pages, and the quantity and total are on page 2.
        QCOMPARE(text.size(), 2);
        QCOMPARE(pages, 2);
        VERIFY_CONTAINS(text.at(0), "Relatório de cheques por Situação = ( Protestado )", kTradeName, "CPF/CNPJ",
                        "Dt Situação", "Alinea", "Local", "COFRE DO POSTO");
        QVERIFY(!text.at(1).contains("CPF/CNPJ"));
        QVERIFY(text.at(1).contains(kTradeName));
        VERIFY_CONTAINS(text.at(1), "Quantidade:", "70", "R$ 700,00");

        // Entering a date closes the list.
        Find<DateEdit>(&w, "edit_final")->setFocus();
        // QTRY polls the event loop because the list is cleared in reaction to the focus change,
        // not at once.
        QTRY_COMPARE(w.list()->rows()->rowCount(), 0);
        QCOMPARE(Label(&w, "lb_quant"), QString());
    }

    void consultationLogListsWhatEachClientOwesAndPrints()
    {
        ReportStation s;
        const int a = s.addClient("ANA", kCpfA, "B");
        // Two cheques owed by the blocked client: 123,45 in situation 4 and 0,55 in situation 13.
        s.addCheque({.drawer = a, .number = 1, .situation = 4, .value = Money::fromCents(12345)});
        s.addCheque({.drawer = a, .number = 2, .situation = 13, .value = Money::fromCents(55)});
        s.addConsultation(a, s.cashier, QDateTime(kToday, QTime(23, 30)), "S", s.manager);
        s.addConsultation(a, s.otherCashier, QDateTime(kYesterday, QTime(10, 0)));
        s.addConsultation(a, s.cashier, QDateTime(kToday, QTime(23, 59, 30)));
        auto& w = s.open<TFrmChqLogRel>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Relátorios de Cheques por Data"));
        Click(Find<QPushButton>(&w, "bt_buscar"));
        // Only two of the three consultations are listed, newest first. The one at 23:59:30 today
        // does not appear.
        QCOMPARE(ColumnTexts(w.list(), 0), (QStringList{"10/12/2026 23:30", "09/12/2026 10:00"}));
        QCOMPARE(ColumnTexts(w.list(), 4), (QStringList{"123,45", "123,45"}));
        // Column 10 sums what the client owes: 123,45 + 0,55 = 124,00. The total label adds it
        // once per row, 2 × 124,00 = 248,00.
        QCOMPARE(ColumnTexts(w.list(), 10), (QStringList{"124,00", "124,00"}));
        // Column 11 names the manager only on the accepted consultation, yet the test requires
        // that this name is absent from the printed text.
        QCOMPARE(ColumnTexts(w.list(), 11), (QStringList{"GERALDO", ""}));
        QCOMPARE(Label(&w, "lb_quant"), QStringLiteral("2"));
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  248,00"));

        const QString path = s.dir.filePath("incidencia.pdf");
        SavePdfFromNextPreview(path);
        Click(Find<QPushButton>(&w, "bt_imprimir"));
        QTRY_VERIFY(w.isActiveWindow());  // the keyboard is back once the preview closed
        const QString text = PdfPages(path).value(0);
        VERIFY_CONTAINS(text, "Relatório de Incidência de Clientes Bloqueados", kTradeName, "Data/Hora", "Aceitou",
                        "Nome Emitente", "Devolvido", "Protestado", "Em Compens", "S/ Solução", "ANA", "CARLA", "CAIO",
                        "123,45", "Quantidade:", "248,00");
        QVERIFY(!text.contains("GERALDO"));

        // Entering "Usuário" drops the result; a period without consultations says so.
        Find<QComboBox>(&w, "cmb_buscar")->setFocus();
        QTRY_COMPARE(w.list()->rows()->rowCount(), 0);
        ReplaceText(Find<DateEdit>(&w, "edit_inicial"), "01/01/2025");
        ReplaceText(Find<DateEdit>(&w, "edit_final"), "02/01/2025");
        Click(Find<QPushButton>(&w, "bt_buscar"));
        // The earlier print left the PDF-saved message. The search over a period without
        // consultations adds an information message and puts focus back on cmb_buscar.
        QCOMPARE(s.messages.texts(), (QStringList{report::PdfSavedMessage(path), "Consulta Sem Resultados "}));
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Information);
        QVERIFY(Find<QComboBox>(&w, "cmb_buscar")->hasFocus());
        Click(Find<QPushButton>(&w, "bt_cancelar"));
        Click(Find<QPushButton>(&w, "bt_buscar"));
        QCOMPARE(s.messages.lastText(), kFill);
        // After these searches RELATORIO holds three rows, none of them with a TOTAL.
        QCOMPARE(s.count("RELATORIO"), 3);
        QCOMPARE(s.scalar("select count(*) from RELATORIO where TOTAL is not null").toInt(), 0);
    }

    // The item chosen shows its input; a prefix finds the names that begin
    // with it; an empty input or a future registration date gives the choice
    // up.
    void clientReportByTheItemChosen()
    {
        ReportStation s;
        s.addClient("TRANSPORTES ALFA", kCpfA);
        s.addClient("AUTO TRANS", kCpfB);
        // AUTO TRANS gets the only pending flag, so the Com Pendencias choice should list it
        // alone.
        s.addClient("TRANSLOG", "11222333000181", "L", {}, "J");
        s.scalar("update CLIENTE set PENDENCIA = 'S' where NOME = 'AUTO TRANS'");
        auto& w = s.open<TFrmCliRel>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Relátorio de Clientes"));
        auto* item = Find<QComboBox>(&w, "cmb_buscar");
        auto* text = Find<UpperLineEdit>(&w, "edit_buscar");
        auto* date = Find<DateEdit>(&w, "edit_data");
        // Both inputs stay hidden until an item is chosen and confirmed with Enter.
        QVERIFY(text->isHidden() && date->isHidden());
        Click(Find<QPushButton>(&w, "bt_buscar"));
        QCOMPARE(s.messages.texts(), QStringList{kFill});

        ChooseInList(item, "Nome");
        PressEnter(item);
        QVERIFY(text->isVisible() && text->hasFocus() && date->isHidden());
        // Typed in lower case into an upper-case edit. The prefix matches TRANSLOG and TRANSPORTES
        // ALFA in name order, but not AUTO TRANS, where TRANS does not come first.
        TypeToWindow(&w, "trans");
        Click(Find<QPushButton>(&w, "bt_buscar"));
        QCOMPARE(ColumnTexts(w.list(), 0), (QStringList{"TRANSLOG", "TRANSPORTES ALFA"}));

        const QString path = s.dir.filePath("clientes.pdf");
        SavePdfFromNextPreview(path);
        Click(Find<QPushButton>(&w, "bt_imprimir"));
        QTRY_VERIFY(w.isActiveWindow());
        const QString printed = PdfPages(path).value(0);
        VERIFY_CONTAINS(printed, "Relatório de Clientes", "Data:", "Hora:", kTradeName, "Nome", "CPF/CNPJ", "Sit",
                        "Pend", "Cidade", "UF", "Fone", "TRANSLOG", "TRANSPORTES ALFA", "11222333000181");
        QVERIFY(!printed.contains("AUTO TRANS"));

        // A registration date of tomorrow gives the choice up when left.
        ChooseInList(item, "Data Cadastramento");
        PressEnter(item);
        QVERIFY(date->isVisible());
        // One day after the fixture's today (10/12/2026). Leaving the field with Tab hides it and
        // resets the item combo to no choice (-1).
        TypeText(date, "11/12/2026");
        PressKey(date, Qt::Key_Tab);
        QTRY_VERIFY(date->isHidden());
        QCOMPARE(item->currentIndex(), -1);

        ChooseInList(item, "Com Pendencias");
        PressEnter(item);
        QVERIFY(text->isHidden() && date->isHidden());
        Click(Find<QPushButton>(&w, "bt_buscar"));
        QCOMPARE(ColumnTexts(w.list(), 0), QStringList{"AUTO TRANS"});

        // Cancel clears the grid and the chosen item, so a later print finds nothing to print.
        Click(Find<QPushButton>(&w, "bt_cancelar"));
        QCOMPARE(w.list()->rows()->rowCount(), 0);
        QCOMPARE(item->currentIndex(), -1);
        QVERIFY(item->hasFocus());
        Click(Find<QPushButton>(&w, "bt_imprimir"));
        QCOMPARE(s.messages.lastText(), kNothingToPrint);
    }
};

KESTRO_TEST(TestReportWindows)
#include "TestReportWindows.moc"
