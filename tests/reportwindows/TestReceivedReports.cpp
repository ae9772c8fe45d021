/*
 * Drives the TFrmChqRecHj and TFrmChqDt windows against the station's real database. The tests
 * search by term, user and dates, correct a due date in the list, and print either straight to the
 * PDF printer or through the preview. The Received fixture adds client ANA and four cheques. Each
 * test opens a window with open(), works it through the click and key helpers, then checks grid
 * columns, the lb_quant and lb_total labels, the messages shown, rows read back with row(), and
 * the text of the printed PDF.
 */
#include "PreviewDriver.h"
#include "ReportFixture.h"

#include "support/PdfText.h"
#include "support/TestMain.h"

#include "core/Money.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/TFrmChqDt.h"
#include "reportwindows/TFrmChqRecHj.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QString kCpfA = QStringLiteral("52998224725");
const QString kFill = QStringLiteral("Preencha os Campos! ");
const QString kNothingToPrint = QStringLiteral("Impressão Impossível! Consulta Sem Resultados");

// Reads the display text of one column for every row of the grid's list. Column 1 holds the cheque
// number, 5 the value and 6 the term.
QStringList ColumnTexts(Grid* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rows()->rowCount(); ++r)
        out << grid->rows()->index(r, column).data().toString();
    return out;
}

QString Label(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }

// Three cheques to deposit that CARLA took "à prazo" yesterday and today,
// one exchanged, and others the search must leave out.
struct Received : ReportStation {
    // The client id from addClient, kept so later cheques, such as cheque 15 in the by-date test,
    // can name the same drawer.
    int drawer = 0;
    Received()
    {
        drawer = addClient("ANA", kCpfA);
        // Each cheque falls due 30 days after receipt and carries 43,21 litres. Its D_CAIXA is
        // then set equal to its receipt date.
        const auto cheque = [&](int number, qint64 cents, QDate received, const QString& term = "AP") {
            addCheque({.drawer = drawer,
                       .number = number,
                       .value = Money::fromCents(cents),
                       .received = received,
                       .due = received.addDays(30),
                       .plate = "ABC-1234",
                       .litres = Money::fromCents(4321),
                       .paymentTerm = term});
            setCheque(number, "D_CAIXA = D_RECEBIMENTO");
        };
        // Cheque 11 is 250,00 received today on "AP", 12 is 100,00 yesterday on "AP", 13 is 300,00
        // today on "AP" and exchanged, and 14 is 999,00 today on "AV". An "AP" search without
        // exchanged cheques finds 12 and 11, which total 350,00.
        cheque(11, 25000, kToday);
        cheque(12, 10000, kYesterday);
        cheque(13, 30000, kToday);
        setCheque(13, "TROCADO = 'S'");
        cheque(14, 99900, kToday, "AV");
    }

    // The dates are left as the window opened them, yesterday to today, so the search covers all
    // four cheques' receipt dates.
    void chooseTermUserAndSearch(TFrmChqRecHj& w, bool postDated = true)
    {
        Click(Find<QRadioButton>(&w, postDated ? "Rdb_AP" : "Rdb_AV"));
        ChooseInList(Find<QComboBox>(&w, "cmb_buscar"), "CARLA");
        Click(Find<QPushButton>(&w, "Bt_ok"));
    }
};

}  // namespace

class TestReceivedReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void receivedOpensEmptyAndAsksForEachChoice()
    {
        Received s;
        auto& w = s.open<TFrmChqRecHj>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Relátorios de Cheques Recebidos"));
        // Neither term is chosen at first. Each missing choice then yields kFill and no search.
        QVERIFY(!Find<QRadioButton>(&w, "Rdb_AV")->isChecked() && !Find<QRadioButton>(&w, "Rdb_AP")->isChecked());
        QCOMPARE(Find<DateEdit>(&w, "edit_inicial")->date(), kYesterday);
        QCOMPARE(Find<DateEdit>(&w, "edit_final")->date(), kToday);
        QVERIFY(!Find<QCheckBox>(&w, "CqBox_trocado")->isChecked());
        QCOMPARE(Find<QComboBox>(&w, "cmb_buscar")->currentIndex(), -1);
        auto* search = Find<QPushButton>(&w, "Bt_ok");

        Click(search);  // no term
        QCOMPARE(s.messages.texts(), QStringList{kFill});
        Click(Find<QRadioButton>(&w, "Rdb_AP"));
        Click(search);  // no user
        QCOMPARE(s.messages.texts(), (QStringList{kFill, kFill}));
        ChooseInList(Find<QComboBox>(&w, "cmb_buscar"), "CARLA");
        // The impossible date 31/02/2026 is refused before any search, so the list stays empty.
        ReplaceText(Find<DateEdit>(&w, "edit_final"), "31/02/2026");
        Click(search);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Data Inválida!"));
        QCOMPARE(w.list()->rows()->rowCount(), 0);

        // "&Cancelar" empties the dates for good, and clears every choice.
        Click(Find<QPushButton>(&w, "bt_cancelar"));
        // With both dates emptied, a full choice of term and user still gets kFill.
        QVERIFY(Find<DateEdit>(&w, "edit_inicial")->isEmpty() && Find<DateEdit>(&w, "edit_final")->isEmpty());
        QCOMPARE(Find<QComboBox>(&w, "cmb_buscar")->currentIndex(), -1);
        s.messages.clear();
        s.chooseTermUserAndSearch(w);
        QCOMPARE(s.messages.texts(), QStringList{kFill});
    }

    // Enter on a term goes to the user list, then to each date and to
    // "&Buscar", which Enter presses; Escape presses "&Cancelar".
    void receivedIsWorkedFromTheKeyboard()
    {
        Received s;
        auto& w = s.open<TFrmChqRecHj>();
        Click(Find<QRadioButton>(&w, "Rdb_AP"));
        KeyToWindow(&w, Qt::Key_Return);
        auto* user = Find<QComboBox>(&w, "cmb_buscar");
        QVERIFY(user->hasFocus());
        // Home then two Downs lands on CARLA, which relies on CARLA being third in the user list.
        KeyToWindow(&w, Qt::Key_Home);
        KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Down);
        QCOMPARE(user->currentText(), QStringLiteral("CARLA"));
        KeyToWindow(&w, Qt::Key_Return);
        QVERIFY(Find<DateEdit>(&w, "edit_inicial")->lineEdit()->hasFocus());
        KeyToWindow(&w, Qt::Key_Return);
        QVERIFY(Find<DateEdit>(&w, "edit_final")->lineEdit()->hasFocus());
        KeyToWindow(&w, Qt::Key_Return);
        QVERIFY(Find<QPushButton>(&w, "Bt_ok")->hasFocus());
        // After the search, focus moves to "&Cancelar", so the next Escape or Enter acts on it.
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(w.list()->rows()->rowCount(), 2);
        QVERIFY(Find<QPushButton>(&w, "bt_cancelar")->hasFocus());
        KeyToWindow(&w, Qt::Key_Escape);
        QCOMPARE(w.list()->rows()->rowCount(), 0);
        QVERIFY(!Find<QRadioButton>(&w, "Rdb_AP")->isChecked());
        QCOMPARE(user->currentIndex(), -1);
        QVERIFY(Find<DateEdit>(&w, "edit_final")->isEmpty());
        // Clearing with Escape shows no message.
        QCOMPARE(s.messages.texts(), QStringList{});
    }

    void receivedListsTheUsersChequesByValueWithTheirTotal()
    {
        Received s;
        auto& w = s.open<TFrmChqRecHj>();
        s.chooseTermUserAndSearch(w);
        QCOMPARE(s.messages.texts(), QStringList{});
        // Rows are ordered by value, so 12 (100,00) comes before 11 (250,00). The total is printed
        // with two spaces after "R$".
        QCOMPARE(ColumnTexts(w.list(), 1), (QStringList{"12", "11"}));
        QCOMPARE(ColumnTexts(w.list(), 5), (QStringList{"100,00", "250,00"}));
        QCOMPARE(Label(&w, "lb_quant"), QStringLiteral("2"));
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  350,00"));
        QVERIFY(Find<QPushButton>(&w, "bt_cancelar")->hasFocus());

        // Ticking the box closes the list; the exchanged cheque comes along.
        Click(Find<QCheckBox>(&w, "CqBox_trocado"));
        // Ticking the box empties the list and the totals until Bt_ok searches again. Then 13
        // (300,00) follows as the largest, and 250 + 100 + 300 gives 650,00.
        QCOMPARE(w.list()->rows()->rowCount(), 0);
        QCOMPARE(Label(&w, "lb_total"), QString());
        Click(Find<QPushButton>(&w, "Bt_ok"));
        QCOMPARE(ColumnTexts(w.list(), 1), (QStringList{"12", "11", "13"}));
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  650,00"));

        // Nothing for the other user.
        Click(Find<QRadioButton>(&w, "Rdb_AV"));
        ChooseInList(Find<QComboBox>(&w, "cmb_buscar"), "CAIO");
        Click(Find<QPushButton>(&w, "Bt_ok"));
        // The earlier searches showed no message, so this is the only one, and it also clears the
        // list and the quantity.
        QCOMPARE(s.messages.texts(), QStringList{"Nenhum Resultado Encontrado!"});
        QCOMPARE(w.list()->rows()->rowCount(), 0);
        QCOMPARE(Label(&w, "lb_quant"), QString());
    }

    // The due date typed in the list is written at once with its term; the
    // row stays in the list and the totals stand. A text that is no date is
    // refused and stays to be corrected.
    void aDueDateCorrectedInTheListIsCommittedWithItsTerm()
    {
        Received s;
        auto& w = s.open<TFrmChqRecHj>();
        s.chooseTermUserAndSearch(w);
        Grid* list = w.list();
        // Cheque 11, taken today (Thursday), due in 30 days: make it due tomorrow.
        list->setCurrentIndex(list->rows()->index(1, TFrmChqRecHj::kDueColumn));
        list->setFocus();
        KeyToWindow(&w, Qt::Key_F2);
        auto* editor = list->findChild<QLineEdit*>("edit_vencto");
        QVERIFY(editor && editor->hasFocus());
        TypeToWindow(&w, "11/12/2026");
        KeyToWindow(&w, Qt::Key_Return);
        // QTRY_COMPARE polls because the write may land only after events are processed. A due
        // date of 11/12/2026, one day after today, stores the term "AV" along with the date.
        QTRY_COMPARE(s.row("select TIPO from CHEQUE where NUM_CHEQUE = 11")["TIPO"].toString(), QStringLiteral("AV"));
        QCOMPARE(s.row("select D_VENCIMENTO from CHEQUE where NUM_CHEQUE = 11")["D_VENCIMENTO"].toDate(),
                 QDate(2026, 12, 11));
        // Cheque 11 stays listed even though its term is now "AV", and the total stays at 350,00.
        QCOMPARE(ColumnTexts(list, 1), (QStringList{"12", "11"}));
        QCOMPARE(ColumnTexts(list, 6).at(1), QStringLiteral("AV"));
        QCOMPARE(ColumnTexts(list, TFrmChqRecHj::kDueColumn).at(1), QStringLiteral("11/12/26"));
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  350,00"));
        QCOMPARE(s.messages.texts(), QStringList{});

        // Row 0 is cheque 12. Its refused date leaves the editor open with the typed text and the
        // stored due date unchanged (yesterday plus 30 days).
        list->setCurrentIndex(list->rows()->index(0, TFrmChqRecHj::kDueColumn));
        KeyToWindow(&w, Qt::Key_F2);
        TypeToWindow(&w, "31/02/2026");
        KeyToWindow(&w, Qt::Key_Return);
        QTRY_COMPARE(s.messages.texts(), QStringList{"Data de Vencimento Inválida!"});
        QTRY_VERIFY(list->findChild<QLineEdit*>("edit_vencto")
                    && list->findChild<QLineEdit*>("edit_vencto")->isVisible());
        QCOMPARE(list->findChild<QLineEdit*>("edit_vencto")->text(), QStringLiteral("31/02/2026"));
        QCOMPARE(s.row("select D_VENCIMENTO from CHEQUE where NUM_CHEQUE = 12")["D_VENCIMENTO"].toDate(),
                 kYesterday.addDays(30));
    }

    // Another station changed the cheque after the list was read: its due
    // date, or its situation. The date typed here is refused, what the other
    // station committed stays, and the list is read again.
    void aDueDateTypedOnAStaleRowWritesNothing_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QStringList>("listedAfter");
        // Once only the due date has changed elsewhere, cheque 11 still matches the search and is
        // listed again. Once it is deposited elsewhere, it drops out of the re-read list.
        QTest::newRow("due date corrected elsewhere") << "D_VENCIMENTO = '2027-01-20'" << QStringList{"12", "11"};
        QTest::newRow("deposited elsewhere") << "CD_SITUACAO = 2, D_DEPOSITO = '2026-12-10'" << QStringList{"12"};
    }
    void aDueDateTypedOnAStaleRowWritesNothing()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QStringList, listedAfter);
        Received s;
        auto& w = s.open<TFrmChqRecHj>();
        s.chooseTermUserAndSearch(w);
        // The whole row is read before and after the outside change. The committed != before check
        // makes sure the change took effect, so the later equality proves the typed date wrote
        // nothing.
        const QVariantMap before = s.row("select * from CHEQUE where NUM_CHEQUE = 11");
        s.setCheque(11, elsewhere);
        const QVariantMap committed = s.row("select * from CHEQUE where NUM_CHEQUE = 11");
        QVERIFY(committed != before);

        Grid* list = w.list();
        list->setCurrentIndex(list->rows()->index(1, TFrmChqRecHj::kDueColumn));
        list->setFocus();
        KeyToWindow(&w, Qt::Key_F2);
        TypeToWindow(&w, "11/12/2026");
        KeyToWindow(&w, Qt::Key_Return);
        // Exactly one message is expected, a warning whose text starts with the stale-row wording.
        QTRY_COMPARE(s.messages.texts().size(), 1);
        QVERIFY2(s.messages.lastText().startsWith(QStringLiteral("Este cheque foi alterado em outra estação")),
                 qPrintable(s.messages.lastText()));
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
        QCOMPARE(s.row("select * from CHEQUE where NUM_CHEQUE = 11"), committed);
        QCOMPARE(ColumnTexts(list, 1), listedAfter);
    }

    // Straight to the printer: the list with its captions and the company;
    // nothing without rows, and a clear word without a printer.
    void receivedPrintsAtOnceOnTheDefaultPrinter()
    {
        Received s;
        auto& w = s.open<TFrmChqRecHj>();
        auto* print = Find<QPushButton>(&w, "BitBtn1");
        Click(print);
        // With no rows, printing shows kNothingToPrint and the PDF file is never created.
        QCOMPARE(s.messages.texts(), QStringList{kNothingToPrint});
        QVERIFY(!QFile::exists(s.printedPdf()));

        s.chooseTermUserAndSearch(w);
        Click(print);
        // One page of the default-printer PDF, checked for the captions, the company, the summary
        // and cheque values such as 350,00 and 43,21.
        const QStringList pages = PdfPages(s.printedPdf());
        QCOMPARE(pages.size(), 1);
        for (const char* text : {"Relatório de Cheques Recebidos", "À Prazo", "AUTO POSTO BOA VIAGEM", "CPF/CNPJ",
                                 "Agencia", "Recbto", "Vencto", "Placa", "Litros", "Quantidade:", "350,00",
                                 "52998224725", "ABC-1234", "43,21", "BANCO DO BRASIL"})
            QVERIFY2(pages.first().contains(QString::fromUtf8(text)), text);

        s.messages.clear();
        // A factory that returns no printer stands until the station's destructor resets it.
        report::InstallDefaultPrinter([] { return std::unique_ptr<QPrinter>(); });
        Click(print);  // the preview offered instead, and declined
        QCOMPARE(s.messages.texts(), (QStringList{report::NoPrinterMessage(), report::PreviewInsteadQuestion()}));
    }

    void byDateListsAtSightFirstEachFromTheLatestDate()
    {
        Received s;
        // With no value given, cheque 15 adds 100,00, so 250 + 100 + 300 + 999 + 100 gives the
        // 1749,00 total. Its situation is 3, and it is received yesterday on "AV".
        s.addCheque({.drawer = s.drawer,
                     .number = 15,
                     .situation = 3,
                     .user = s.user,
                     .received = kYesterday,
                     .paymentTerm = "AV"});
        auto& w = s.open<TFrmChqDt>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Relátorios de Cheques por Data"));
        Click(Find<QPushButton>(&w, "Bt_imprimir"));  // no search yet
        QCOMPARE(s.messages.texts(), QStringList{kNothingToPrint});
        Click(Find<QPushButton>(&w, "Bt_ok"));  // neither "Tipo" nor "Data"
        QCOMPARE(s.messages.lastText(), kFill);

        Click(Find<QRadioButton>(&w, "rd_tipo_2"));  // "Todos"
        Click(Find<QRadioButton>(&w, "rd_data_0"));  // by receipt
        Click(Find<QPushButton>(&w, "Bt_ok"));
        // "AV" cheques come first and each group runs from the latest receipt date. So 14 (today)
        // comes before 15 (yesterday), then 11 and 13 (today) before 12 (yesterday).
        QCOMPARE(ColumnTexts(w.list(), 1), (QStringList{"14", "15", "11", "13", "12"}));
        // Row 1 is cheque 15, so column 11 shows the name of its user, s.user.
        QCOMPARE(ColumnTexts(w.list(), 11).at(1), QStringLiteral("ULISSES"));
        QCOMPARE(Label(&w, "lb_quant"), QStringLiteral("5"));
        QCOMPARE(Label(&w, "lb_total"), QStringLiteral("R$  1749,00"));
        const auto colour = [&](int column) {
            return w.list()->rows()->index(0, column).data(Qt::ForegroundRole).value<QColor>();
        };
        // The date column that the search ran on is painted green (0, 128, 0), and the other date
        // column has no foreground colour.
        QCOMPARE(colour(TFrmChqDt::kReceivedColumn), QColor(0, 128, 0));
        QVERIFY(!colour(TFrmChqDt::kDueColumn).isValid());

        Click(Find<QRadioButton>(&w, "rd_data_1"));  // by due date: the other column goes green
        Click(Find<QPushButton>(&w, "Bt_ok"));
        QVERIFY(!colour(TFrmChqDt::kReceivedColumn).isValid());
        QCOMPARE(colour(TFrmChqDt::kDueColumn), QColor(0, 128, 0));
        // The other four cheques fall due 30 days after receipt, outside the yesterday-to-today
        // period.
        QCOMPARE(ColumnTexts(w.list(), 1), QStringList{"15"});  // only 15 falls due in the period
    }

    // A search that found nothing still prints: the report without lines.
    void byDatePrintsEvenAnEmptySearchInThePreview()
    {
        Received s;
        auto& w = s.open<TFrmChqDt>();
        // rd_tipo_0 gives the "À Vista" caption that the printed page is checked for.
        Click(Find<QRadioButton>(&w, "rd_tipo_0"));
        Click(Find<QRadioButton>(&w, "rd_data_1"));
        ReplaceText(Find<DateEdit>(&w, "edit_inicial"), "01/01/2020");
        ReplaceText(Find<DateEdit>(&w, "edit_final"), "02/01/2020");
        Click(Find<QPushButton>(&w, "Bt_ok"));
        QCOMPARE(w.list()->rows()->rowCount(), 0);
        QCOMPARE(s.messages.texts(), QStringList{});
        const QString path = s.dir.filePath("datas.pdf");
        int pages = 0;
        // The preview is armed before the click that opens it, and it saves the preview to path
        // and reports the page count.
        SavePdfFromNextPreview(path, &pages);
        Click(Find<QPushButton>(&w, "Bt_imprimir"));
        QCOMPARE(pages, 1);
        const QString text = PdfPages(path).value(0);
        QVERIFY(text.contains("Relatório de Cheques Recebidos"));
        QVERIFY(text.contains("À Vista"));
        QVERIFY(text.contains("Litros"));
        QVERIFY(text.contains("Quantidade:"));
        QVERIFY(!text.contains(kCpfA));

        // After "&Cancelar" nothing is printed until the next search.
        Click(Find<QPushButton>(&w, "bt_cancelar"));
        Click(Find<QPushButton>(&w, "Bt_imprimir"));
        // The first message comes from the preview's save. The second comes from the print attempt
        // after "&Cancelar", which the empty dates confirm.
        QCOMPARE(s.messages.texts(), (QStringList{report::PdfSavedMessage(path), kNothingToPrint}));
        QVERIFY(Find<DateEdit>(&w, "edit_inicial")->isEmpty());
    }
};

KESTRO_TEST(TestReceivedReports)
#include "TestReceivedReports.moc"
