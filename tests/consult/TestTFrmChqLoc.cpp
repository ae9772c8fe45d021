#include "ConsultFixture.h"

#include "support/TestMain.h"

#include "consult/ChequeFilterPanel.h"
#include "consult/TFrmChqImpgeral.h"
#include "consult/TFrmChqLoc.h"
#include "reports/ReportLayout.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

using C = FilterCriterion;

Grid* Drawers(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_mostra_emi")); }
Grid* Bearers(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_mostra_por")); }
QString Description(QWidget* w) { return Find<QLineEdit>(w, QStringLiteral("filtrove"))->text(); }
QPushButton* Button(QWidget* w, const char* name) { return Find<QPushButton>(w, QString::fromLatin1(name)); }

// Which of "&Monta", "&E", "&Ou", "&Consultar" are enabled, and whether the
// criterion list is.
QString ButtonStates(QWidget* w)
{
    QString states;
    states += Find<QComboBox>(w, QStringLiteral("Cmb_Campo"))->isEnabled() ? u'C' : u'-';
    for (const char* name : {"bt_monta", "bt_e", "bt_ou", "bt_consultar"})
        states += Button(w, name)->isEnabled() ? u'1' : u'0';
    return states;
}

// "Imprimir" opens the print preview, which the operator closes; the
// report it showed, laid out again under a fixed heading.
QList<report::Page> PrintAndLayOut(QWidget* w)
{
    bool previewed = false;
    OnNextModal([&](QWidget*) {
        previewed = true;
        CloseActiveModal();
    });
    ClickButton(w, "bt_imprimir");
    if (!previewed)
        qWarning("no print preview came up");
    const ReportHeading heading{QStringLiteral("AUTO POSTO BOA VIAGEM"), QDateTime(kToday, QTime(9, 30))};
    return report::LayOutReport(TFrmChqImpgeral::instance().Layout(heading));
}

int PrintedRows(const QList<report::Page>& pages, int section)
{
    QSet<int> rows;
    for (const report::Page& page : pages)
        for (const report::PlacedText& text : page.texts)
            if (text.band == report::BandKind::Detail && text.section == section)
                rows.insert(text.row);
    return int(rows.size());
}

QStringList TextsOf(const QList<report::Page>& pages, report::BandKind band)
{
    QStringList texts;
    for (const report::Page& page : pages)
        texts << page.textsOf(band);
    return texts;
}

QString FocusName(QWidget* w)
{
    QWidget* focus = WindowFocus(w);
    // A date field's or a combo box's line edit stands for its control.
    while (focus && (focus->objectName().isEmpty() || qobject_cast<DateEdit*>(focus->parentWidget())))
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

}  // namespace

// "Relatórios de Cheques" driven with keys as a manager uses it.
class TestTFrmChqLoc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The filter "CPF/CNPJ = X" E "Situação = Devolvido1": X's returned
    // cheques in the drawer list, the returned cheques X bore for others in
    // the bearer list (a cheque X drew and bore only once, as drawer); the
    // buttons follow the state table; description and totals as the
    // operator reads them.
    void documentAndSituationFillBothLists()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.addCheque({.drawer = x, .bearer = x, .number = 5, .bank = 341, .situation = 4,
                     .value = Money::fromCents(10000)});
        s.addCheque({.drawer = x, .bearer = y, .number = 2, .bank = 341, .situation = 4,
                     .value = Money::fromCents(3050)});
        s.addCheque({.drawer = x, .bearer = x, .number = 3, .bank = 1, .situation = 1});
        s.addCheque({.drawer = y, .bearer = x, .number = 9, .bank = 1, .situation = 4,
                     .value = Money::fromCents(5000)});
        s.addCheque({.drawer = y, .bearer = y, .number = 8, .bank = 1, .situation = 4});
        s.addCheque({.drawer = y, .bearer = x, .number = 7, .bank = 1, .situation = 2});

        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Relatórios de Cheques"));
        QCOMPARE(ButtonStates(&w), QStringLiteral("C0000"));
        QCOMPARE(FocusName(&w), QStringLiteral("Cmb_Campo"));

        ChooseAndType(&w, C::Document, kCpfX);
        QCOMPARE(ButtonStates(&w), QStringLiteral("-1000"));  // value confirmed
        QCOMPARE(FocusName(&w), QStringLiteral("bt_monta"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ButtonStates(&w), QStringLiteral("-0111"));  // criterion added
        QCOMPARE(FocusName(&w), QStringLiteral("bt_consultar"));
        QVERIFY(Find<QComboBox>(&w, QStringLiteral("cmb_geral"))->isHidden());
        QCOMPARE(LabelText(&w, "lb_texto"), QString());

        ClickButton(&w, "bt_e");
        QCOMPARE(ButtonStates(&w), QStringLiteral("C0000"));  // connector added
        QCOMPARE(FocusName(&w), QStringLiteral("Cmb_Campo"));
        ChooseAndType(&w, C::Situation, QStringLiteral("Devolvido1"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(Description(&w), QStringLiteral("( CPF/CNPJ =  52998224725 )   E   ( Situação  = Devolvido1 )"));

        KeyToWindow(&w, Qt::Key_Return);  // "&Consultar" has the focus
        QCOMPARE(ButtonStates(&w), QStringLiteral("-0110"));  // query run
        QCOMPARE(FocusName(&w), QStringLiteral("bt_e"));
        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{2, 5}));
        QCOMPARE(ChequeNumbers(Bearers(&w)), (QList<int>{9}));
        QCOMPARE(LabelText(&w, "lb_quant"), QStringLiteral("2"));
        QCOMPARE(LabelText(&w, "lb_total"), QStringLiteral("R$  130,50"));
        QCOMPARE(LabelText(&w, "lb_quantP"), QStringLiteral("1"));
        QCOMPARE(LabelText(&w, "lb_totalP"), QStringLiteral("R$  50,00"));
        QVERIFY(s.messages.texts().isEmpty());
        // Returned cheques block their clients: red rows.
        QVERIFY(Drawers(&w)->rows()->isRed(0));

        // Both lists print, the drawer's under "Emitente", the bearer's
        // under the spacer's "Portador".
        const QList<report::Page> pages = PrintAndLayOut(&w);
        QCOMPARE(pages.first().textsOf(report::BandKind::Title).last(), QStringLiteral("Emitente"));
        QCOMPARE(pages.first().textsOf(report::BandKind::Spacer), QStringList{"Portador"});
        QCOMPARE(PrintedRows(pages, 0), 2);
        QCOMPARE(PrintedRows(pages, 2), 1);

        ClickButton(&w, "bt_limpa");
        QCOMPARE(ButtonStates(&w), QStringLiteral("C0000"));  // filter cleared
        QCOMPARE(Description(&w), QString());
        QCOMPARE(Drawers(&w)->rows()->rowCount(), 0);
        QCOMPARE(Bearers(&w)->rows()->rowCount(), 0);
        for (const char* label : {"lb_quant", "lb_total", "lb_quantP", "lb_totalP"})
            QCOMPARE(LabelText(&w, label), QString());
    }

    void listsShowTheirColumnsWithTheirTitles()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 5, .bank = 341, .plate = QStringLiteral("ABC1D23")});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        QStringList drawerTitles, bearerTitles;
        for (int c = 0; c < Drawers(&w)->model()->columnCount(); ++c) {
            drawerTitles << Drawers(&w)->model()->headerData(c, Qt::Horizontal).toString();
            bearerTitles << Bearers(&w)->model()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(drawerTitles, (QStringList{"Banco", "Cheque", "  Conta", "Agencia", "          Valor", " Dt Recbto",
                                            "  Dt Venc", "Dt Situação", " Dt Depto", "Alinea", "Placa",
                                            "Cpf/Cnpj Emitente", "      Situação", "Local"}));
        QCOMPARE(bearerTitles.at(4), QStringLiteral("         Valor"));

        AddCriterion(&w, C::ChequeNumber, QStringLiteral("5"));
        KeyToWindow(&w, Qt::Key_Return);
        auto* m = Drawers(&w)->model();
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("ITAU UNIBANCO"));
        QCOMPARE(m->index(0, 10).data().toString(), QStringLiteral("ABC1D23"));  // a Mercosul plate, as stored
        QCOMPARE(m->index(0, 11).data().toString(), kCpfX);
        QCOMPARE(m->index(0, 12).data().toString(), QStringLiteral("A Depositar"));
        QCOMPARE(m->index(0, 13).data().toString(), QStringLiteral("COFRE DO POSTO"));
    }

    // A Ou B E C lists A, and B only together with C.
    void andBindsTighterThanOr()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 1, .situation = 1});  // A only
        s.addCheque({.drawer = x, .number = 2, .situation = 4, .location = s.notary});  // B and C
        s.addCheque({.drawer = x, .number = 3, .situation = 4});  // B only
        s.addCheque({.drawer = x, .number = 4, .situation = 1, .location = s.notary});  // C only
        TFrmChqLoc& w = s.open<TFrmChqLoc>();

        AddCriterion(&w, C::ChequeNumber, QStringLiteral("1"));
        ClickButton(&w, "bt_ou");
        AddCriterion(&w, C::Situation, QStringLiteral("Devolvido1"));
        ClickButton(&w, "bt_e");
        AddCriterion(&w, C::Location, QStringLiteral("CARTÓRIO"));
        KeyToWindow(&w, Qt::Key_Return);

        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{1, 2}));
        QCOMPARE(Description(&w), QStringLiteral("( Nº Cheque  = 1 )   Ou   ( Situação  = Devolvido1 )   E   "
                                                 "( Local  = CARTÓRIO )"));
        // No CPF/CNPJ: the bearer list is not queried and its totals stay blank.
        QCOMPARE(Bearers(&w)->rows()->rowCount(), 0);
        QCOMPARE(LabelText(&w, "lb_quantP"), QString());
        QCOMPARE(LabelText(&w, "lb_totalP"), QString());
    }

    // A CPF/CNPJ Ou a situation: the bearer list holds what the client bore
    // for others or what is in the situation.
    void documentOrSituationFillsTheBearerListToo()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.addCheque({.drawer = y, .bearer = x, .number = 1, .situation = 1});
        s.addCheque({.drawer = y, .bearer = y, .number = 2, .situation = 6});
        s.addCheque({.drawer = y, .bearer = y, .number = 3, .situation = 1});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        AddCriterion(&w, C::Document, kCpfX);
        ClickButton(&w, "bt_ou");
        AddCriterion(&w, C::Situation, QStringLiteral("Protestado"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{2}));
        QCOMPARE(ChequeNumbers(Bearers(&w)), (QList<int>{1, 2}));
    }

    // Rows whose values add up to nothing leave count and total blank.
    void zeroTotalsStayBlank()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 1, .value = Money()});
        s.addCheque({.drawer = x, .number = 2, .value = Money()});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        AddCriterion(&w, C::Value, QStringLiteral("0,00"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(Drawers(&w)->rows()->rowCount(), 2);
        QCOMPARE(LabelText(&w, "lb_quant"), QString());
        QCOMPARE(LabelText(&w, "lb_total"), QString());
        QVERIFY(s.messages.texts().isEmpty());
    }

    // No match: the message, and the filter stays to be extended.
    void aQueryWithoutMatchKeepsTheFilter()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 1, .situation = 6});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        s.messages.showRealBoxes();
        AddCriterion(&w, C::Situation, QStringLiteral("Devolvido1"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList{"Nenhum Resultado Encontrado!"});
        QCOMPARE(Description(&w), QStringLiteral("( Situação  = Devolvido1 )"));
        QCOMPARE(ButtonStates(&w), QStringLiteral("-0110"));

        // After the box, the operator goes on with the keyboard: Tab to
        // "&Ou" and Enter.
        s.activate(&w);
        QCOMPARE(FocusName(&w), QStringLiteral("bt_e"));
        KeyToWindow(&w, Qt::Key_Tab);
        KeyToWindow(&w, Qt::Key_Return);
        AddCriterion(&w, C::Situation, QStringLiteral("Protestado"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{1}));
        QCOMPARE(Description(&w), QStringLiteral("( Situação  = Devolvido1 )   Ou   ( Situação  = Protestado )"));
    }

    // A value that cannot be compared is refused at "&Monta" with a
    // message; the filter stays as it was and the value can be corrected.
    void badValuesAreRefusedWhenAdded_data()
    {
        QTest::addColumn<FilterCriterion>("criterion");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("good");
        QTest::newRow("cheque number with letters")
            << C::ChequeNumber << "12A" << "Número do Cheque Inválido! Digite só algarismos, até 2147483647."
            << "edit_bus" << "12";
        QTest::newRow("cheque number beyond an INTEGER")
            << C::ChequeNumber << "9999999999" << "Número do Cheque Inválido! Digite só algarismos, até 2147483647."
            << "edit_bus" << "12";
        QTest::newRow("amount in words") << C::Value << "MIL" << "Valor Inválido! Digite o valor, por exemplo 1.500,00."
                                         << "editvalor" << "1.500,00";
        QTest::newRow("no such day") << C::Due << "31022026" << "Data Inválida!" << "editdata" << "15122026";
    }
    void badValuesAreRefusedWhenAdded()
    {
        QFETCH(FilterCriterion, criterion);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, input);
        QFETCH(QString, good);
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 12, .value = Money::fromCents(150000), .due = QDate(2026, 12, 15)});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        s.messages.showRealBoxes();

        AddCriterion(&w, criterion, typed);
        QCOMPARE(s.messages.texts(), QStringList{message});
        QCOMPARE(Description(&w), QString());
        s.activate(&w);
        QCOMPARE(FocusName(&w), input);
        QCOMPARE(ButtonStates(&w), QStringLiteral("-1000"));

        // The operator corrects the value with the keys and goes on.
        QWidget* field = WindowFocus(&w);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        if (criterion == C::Due)
            KeyToWindow(&w, Qt::Key_Home);
        else
            KeyToWindow(&w, Qt::Key_Backspace);
        TypeToWindow(&w, good);
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{12}));
        QCOMPARE(s.messages.texts().size(), 1);
    }

    // A quote or a percent sign typed is a character to compare, no more.
    void quotesAndPercentSignsAreData()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 1, .account = QStringLiteral("1'2%")});
        s.addCheque({.drawer = x, .number = 2, .account = QStringLiteral("1'2345")});
        s.addCheque({.drawer = x, .number = 3, .account = QStringLiteral("1X2Y")});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        AddCriterion(&w, C::Account, QStringLiteral("1'2%"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{1}));
        QCOMPARE(Description(&w), QStringLiteral("( Nº Conta  = 1'2% )"));

        ClickButton(&w, "bt_ou");
        AddCriterion(&w, C::Account, QStringLiteral("%"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(Drawers(&w)), (QList<int>{1}));
        QVERIFY(s.messages.texts().isEmpty());
    }

    // A CPF/CNPJ nobody has, or a list entry deleted meanwhile: the
    // criterion's message and nothing added. A client who drew no cheque is
    // a criterion like any other; the query then finds nothing.
    void valuesThatNameNoRowAreRefused()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addClient("ZULMIRA", kCpfZ);
        s.addCheque({.drawer = x, .number = 1});
        s.db.exec("insert into BANCO (NUM_BANCO, NOME_BANCO) values (999, 'BANCO QUE SAI')");
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        s.messages.showRealBoxes();

        ChooseAndType(&w, C::Document, kCpfY);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList{"Cliente Não Cadastrado!"});
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Information);
        s.activate(&w);
        QCOMPARE(FocusName(&w), QStringLiteral("cmb_geral"));
        QCOMPARE(ButtonStates(&w), QStringLiteral("-0000"));  // "&Monta" off for a CPF/CNPJ
        QCOMPARE(Description(&w), QString());

        // The operator types the client's document instead and chooses it
        // from what the list offers as he types.
        auto* list = Find<QComboBox>(&w, QStringLiteral("cmb_geral"));
        list->lineEdit()->selectAll();
        KeyToWindow(&w, Qt::Key_Backspace);
        TypeToWindow(&w, kCpfZ.left(6));
        KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(list->currentText(), kCpfZ);
        QCOMPARE(FocusName(&w), QStringLiteral("bt_monta"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(Description(&w), QStringLiteral("( CPF/CNPJ =  12345678909 )"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Nenhum Resultado Encontrado!"));
        QCOMPARE(Description(&w), QStringLiteral("( CPF/CNPJ =  12345678909 )"));

        // A bank deleted while the operator looked at the list.
        s.activate(&w);
        ClickButton(&w, "bt_limpa");
        for (int i = 0; i <= int(C::BankName); ++i)
            KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Return);
        QVERIFY(list->findText(QStringLiteral("BANCO QUE SAI")) >= 0);
        s.db.exec("delete from BANCO where NUM_BANCO = 999");
        TypeToWindow(&w, QStringLiteral("BANCO QUE SAI"));
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Banco Não Cadastrado "));
        s.activate(&w);
        QCOMPARE(FocusName(&w), QStringLiteral("cmb_geral"));
        QCOMPARE(ButtonStates(&w), QStringLiteral("-1000"));
        QCOMPARE(Description(&w), QString());
    }

    // Rows come as the list scrolls; count and total are the whole
    // result's, and the print runs over the whole result.
    void longResultsArriveAsTheListScrolls()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.write([&](fb::Transaction& tx) {
            fb::Query q(tx, "insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                            "CD_SITUACAO, CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, "
                            "D_VENCIMENTO) values (:d, :b, :n, 1, 4, 1, :u, '1', '1', 1, :r, :r)");
            for (int n = 1; n <= 350; ++n)
                q.bind("d", n <= 250 ? x : y).bind("b", x).bind("n", n).bind("u", s.cashier)
                    .bind("r", kToday).execute();
        });
        TFrmChqLoc& w = s.open<TFrmChqLoc>();
        AddCriterion(&w, C::Document, kCpfX);
        KeyToWindow(&w, Qt::Key_Return);

        RowModel* drawers = Drawers(&w)->rows();
        QVERIFY(drawers->rowCount() < 250);
        QVERIFY(drawers->canFetchMore({}));
        QCOMPARE(LabelText(&w, "lb_quant"), QStringLiteral("250"));
        QCOMPARE(LabelText(&w, "lb_total"), QStringLiteral("R$  250,00"));
        QCOMPARE(LabelText(&w, "lb_quantP"), QStringLiteral("100"));

        // The operator scrolls down to the end.
        auto* grid = Drawers(&w);
        grid->setFocus();
        for (int i = 0; i < 10 && drawers->canFetchMore({}); ++i) {
            KeyToWindow(&w, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        QCOMPARE(drawers->rowCount(), 250);
        QCOMPARE(ChequeNumbers(grid).last(), 250);

        const QList<report::Page> pages = PrintAndLayOut(&w);
        // Both lists whole, however little of the bearer list was looked at.
        QVERIFY(Bearers(&w)->rows()->rowCount() <= 100);
        QCOMPARE(PrintedRows(pages, 0), 250);
        QCOMPARE(PrintedRows(pages, 2), 100);
        QVERIFY(pages.size() > 5);
        QCOMPARE(pages.first().paperMm.width() > pages.first().paperMm.height(), true);  // landscape
        QCOMPARE(TextsOf(pages, report::BandKind::Summary),
                 (QStringList{"Quantidade Emitente:", "250", "Total Emitente ....", "R$  250,00",
                              "Quantidade Portador:", "100", "Total Portador....", "R$  100,00"}));
    }

    // The report's four cases, by what the lists hold.
    void printingFollowsWhatTheListsHold()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.addCheque({.drawer = y, .bearer = x, .number = 1, .situation = 4});
        s.addCheque({.drawer = x, .bearer = x, .number = 2, .situation = 1});
        TFrmChqLoc& w = s.open<TFrmChqLoc>();

        ClickButton(&w, "bt_imprimir");
        QCOMPARE(s.messages.texts(), QStringList{"Impressão Impossível! Consulta Sem Resultados"});

        // Only the bearer list: no "nothing found", printed as "Portador".
        KeyToWindow(&w, Qt::Key_Tab);  // from "Imprimir" round to the criterion list
        QCOMPARE(FocusName(&w), QStringLiteral("Cmb_Campo"));
        AddCriterion(&w, C::Document, kCpfX);
        ClickButton(&w, "bt_e");
        AddCriterion(&w, C::Situation, QStringLiteral("Devolvido1"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts().size(), 1);
        QList<report::Page> pages = PrintAndLayOut(&w);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().textsOf(report::BandKind::Title),
                 (QStringList{"Relatório de Cheques Geral",
                              "( CPF/CNPJ =  52998224725 )   E   ( Situação  = Devolvido1 )", "Portador"}));
        QCOMPARE(pages.first().textsOf(report::BandKind::ColumnHeader),
                 (QStringList{"Nome Emitente", "Cheque", "Banco", "Conta", "Agencia", "Valor", "Vencto", "Recbto",
                              "Alinea", "Placa", "CPF/CNPJ", "Situação", "Local", "Nome Portador",
                              "Emitente"}));  // small, under "CPF/CNPJ"
        QCOMPARE(PrintedRows(pages, 0), 0);
        QCOMPARE(PrintedRows(pages, 2), 1);
        QVERIFY(pages.first().textsOf(report::BandKind::Detail).contains("YARA"));
        QCOMPARE(pages.first().textsOf(report::BandKind::Summary),
                 (QStringList{"Quantidade Portador:", "1", "Total Portador....", "R$  100,00"}));

        // No CPF/CNPJ: the plain captions.
        ClickButton(&w, "bt_limpa");
        AddCriterion(&w, C::ChequeNumber, QStringLiteral("2"));
        KeyToWindow(&w, Qt::Key_Return);
        pages = PrintAndLayOut(&w);
        QCOMPARE(pages.first().textsOf(report::BandKind::Title),
                 (QStringList{"Relatório de Cheques Geral", "( Nº Cheque  = 2 )"}));  // no section label
        QCOMPARE(PrintedRows(pages, 0), 1);
        QCOMPARE(pages.first().textsOf(report::BandKind::Summary),
                 (QStringList{"                   Quantidade:", "1", "          Total ...........", "R$  100,00"}));
        QCOMPARE(s.messages.texts().size(), 1);
    }
};

KESTRO_TEST(TestTFrmChqLoc)
#include "TestTFrmChqLoc.moc"
