/*
 * Tests the "Localização de Cheques" window (TFrmChqBus) as it builds a filter and lists cheques.
 * Each test fills a Consulting fixture with clients and cheques, opens the window, adds criteria
 * joined by "&E" or "&Ou", and runs the query with keys and clicks. The cheque numbers in
 * grid_mostra, the filter description in filtrove and the messages the fixture records are then
 * compared. The tests cover operator precedence, matching by drawer document, the list's columns
 * and formats, not-found messages, and refusal of values that have no Latin-1 form.
 */
#include "ConsultFixture.h"

#include "support/TestMain.h"

#include "consult/TFrmChqBus.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

using C = FilterCriterion;

Grid* List(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_mostra")); }
// filtrove holds the readable form of the filter, rebuilt as criteria and connectors are added.
QString Description(QWidget* w) { return Find<QLineEdit>(w, QStringLiteral("filtrove"))->text(); }

}  // namespace

// "Localização de Cheques": the same builder with its own words, one list.
class TestTFrmChqBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "Situação" E "Usuário": the cheques in that situation that user took
    // in; "&Ou" reads "   OU   ".
    void situationAndUserListTheUsersChequesInThatSituation()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        // Only cheque 1 has situation 4 and the cashier, so "Devolvido1" E "CARLA" gives {1}.
        // Cheque 2 fails on the user and cheque 3 on the situation; cheque 4's situation 6 is
        // added once "Protestado" is ORed in.
        s.addCheque({.drawer = x, .number = 1, .situation = 4, .user = s.cashier});
        s.addCheque({.drawer = x, .number = 2, .situation = 4, .user = s.otherCashier});
        s.addCheque({.drawer = x, .number = 3, .situation = 1, .user = s.cashier});
        s.addCheque({.drawer = x, .number = 4, .situation = 6, .user = s.otherCashier});
        TFrmChqBus& w = s.open<TFrmChqBus>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Localização de Cheques"));

        AddCriterion(&w, C::Situation, QStringLiteral("Devolvido1"));
        ClickButton(&w, "bt_e");
        AddCriterion(&w, C::User, QStringLiteral("CARLA"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(List(&w)), (QList<int>{1}));

        ClickButton(&w, "bt_ou");
        AddCriterion(&w, C::Situation, QStringLiteral("Protestado"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(List(&w)), (QList<int>{1, 4}));
        // Criterion labels carry two spaces before "=", and this window's connectors read "E" and
        // "OU" with three spaces on each side.
        QCOMPARE(Description(&w), QStringLiteral("( Situação  = Devolvido1 )   E   ( Usuário  = CARLA )   OU   "
                                                 "( Situação  = Protestado )"));
        QVERIFY(s.messages.texts().isEmpty());
    }

    // A CPF/CNPJ selects the cheques the client drew, those it also bore
    // included, never the ones it only bore.
    void aDocumentSelectsTheChequesTheClientDrew()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.addCheque({.drawer = x, .bearer = x, .number = 1});
        s.addCheque({.drawer = x, .bearer = y, .number = 2});
        s.addCheque({.drawer = y, .bearer = x, .number = 3});
        TFrmChqBus& w = s.open<TFrmChqBus>();
        AddCriterion(&w, C::Document, kCpfX);
        KeyToWindow(&w, Qt::Key_Return);
        // Cheque 3 has X only as bearer and is left out; cheque 1, drawn and borne by X, appears
        // once.
        QCOMPARE(ChequeNumbers(List(&w)), (QList<int>{1, 2}));
        // A document criterion is described with two spaces after "=".
        QCOMPARE(Description(&w), QStringLiteral("( CPF/CNPJ =  52998224725 )"));
    }

    // The list shows more of each cheque; plates as stored; dates in the
    // locator's own form.
    void theListShowsBearerUserRemarkAndWhatIsOwed()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.addCheque({.drawer = x, .bearer = y, .number = 1, .situation = 9, .due = QDate(2026, 12, 15),
                     .plate = QStringLiteral("ABC1D23"), .remark = QStringLiteral("PAGA EM PARCELAS")});
        s.addCheque({.drawer = x, .bearer = y, .number = 2, .due = QDate(2026, 12, 15),
                     .plate = QStringLiteral("ABC-1234")});
        // Set directly in the table so the last two columns show "12,50" and "40,00" with comma
        // decimals.
        s.db.exec("update CHEQUE set TOTAL_DESPESA = 12.5, FALTA = 40 where NUM_CHEQUE = 1");
        TFrmChqBus& w = s.open<TFrmChqBus>();
        // The eight typed digits come back as a slashed date in the description.
        AddCriterion(&w, C::Due, QStringLiteral("15122026"));
        QCOMPARE(Description(&w), QStringLiteral("( Data Vencimento  =  15/12/2026 )"));
        KeyToWindow(&w, Qt::Key_Return);

        auto* m = List(&w)->model();
        QStringList titles;
        for (int c = 0; c < m->columnCount(); ++c)
            titles << m->headerData(c, Qt::Horizontal).toString();
        // The leading spaces are part of the header texts and are compared exactly.
        QCOMPARE(titles, (QStringList{"Banco", " Cheque", "  Conta", "Agencia", "       Valor", " Dt Recbto", "  Dt Venc",
                                      "   Dt Dep", "Alinea", "Placa", "Cpf/Cnpj Emitente", "      Situação",
                                      "       Local", "Dt Situação", "      Usuário", "Cpf/Cnpj Portador",
                                      "Nome Portador", "Obs", "Total Despesas", "Falta Quitar"}));
        QStringList first, second;
        for (int c = 0; c < m->columnCount(); ++c) {
            first << m->index(0, c).data().toString();
            second << m->index(1, c).data().toString();
        }
        // Situation 9 shows as "Em Quitação"; the deposit date and the alínea are empty for this
        // cheque.
        QCOMPARE(first, (QStringList{"BANCO DO BRASIL", "1", "12345", "0001", "100,00", "01/12/2026", "15/12/2026", "",
                                     "", "ABC1D23", kCpfX, "Em Quitação", "COFRE DO POSTO", "01/12/2026", "CARLA", kCpfY,
                                     "YARA", "PAGA EM PARCELAS", "12,50", "40,00"}));
        // The older plate form keeps its hyphen; plates are not reformatted.
        QCOMPARE(second.at(9), QStringLiteral("ABC-1234"));
    }

    // The locator's own not-found messages, and the criterion list's
    // drop-down: closing it on an item chooses that criterion.
    void notFoundMessagesAreTheLocators()
    {
        Consulting s;
        TFrmChqBus& w = s.open<TFrmChqBus>();
        // Real boxes are shown, so the window must be activated again afterwards before more keys
        // reach it.
        s.messages.showRealBoxes();
        ChooseAndType(&w, C::Document, kCpfY);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Warning);
        // This window's client message ends in a space and is a warning.
        QCOMPARE(s.messages.lastText(), QStringLiteral("Cliente Não Cadastrado "));
        s.activate(&w);

        ClickButton(&w, "bt_limpa");
        auto* criteria = Find<QComboBox>(&w, QStringLiteral("Cmb_Campo"));
        KeyToWindow(&w, Qt::Key_F4);  // the drop-down opens
        QTRY_VERIFY(criteria->view()->isVisible());
        // Pressing Down int(C::BankName) times from index 0 lands on the bank-name entry, so this
        // loop relies on the enum order matching the combo order.
        for (int i = 0; i < int(C::BankName); ++i)  // the list opens on its first item
            KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Return);
        QTRY_VERIFY(Find<QComboBox>(&w, QStringLiteral("cmb_geral"))->isVisible());
        QCOMPARE(Find<QLabel>(&w, QStringLiteral("lb_texto"))->text(), QStringLiteral("Escolha o Nome do Banco"));
        TypeToWindow(&w, QStringLiteral("BANCO NENHUM"));
        KeyToWindow(&w, Qt::Key_Return);
        // One Return confirms the typed name and the next tries to add it; the unknown bank gets
        // an information box and nothing joins the filter.
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Banco Não Cadastrado"));
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Information);
        QVERIFY(Description(&w).isEmpty());
    }

    // A value with a character the database cannot take is refused at
    // "&Monta", the criterion named; nothing joins the filter, "&Consultar"
    // stays off, and what was typed stays in its input to be corrected.
    void aValueWithoutLatin1FormIsRefusedAtMonta_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("field");
        QTest::newRow("account, typed") << int(C::Account) << "Nº Conta";
        // The field name in each row is the one the refusal message must quote.
        QTest::newRow("alínea, typed") << int(C::Alinea) << "Alinea";
        QTest::newRow("bank, from a list") << int(C::BankName) << "Nome Banco";
        QTest::newRow("location, from a list") << int(C::Location) << "Local";
    }
    void aValueWithoutLatin1FormIsRefusedAtMonta()
    {
        QFETCH(int, criterion);
        QFETCH(QString, field);
        Consulting s;
        s.addCheque({.drawer = s.addClient("XAVIER", kCpfX), .number = 1});
        TFrmChqBus& w = s.open<TFrmChqBus>();
        // None of these characters has a Latin-1 form.
        const QString typed = QStringLiteral("ΩЖ漢");
        ChooseAndType(&w, C(criterion), typed);
        const bool fromList = C(criterion) == C::BankName || C(criterion) == C::Location;
        QLineEdit* input = fromList ? Find<QComboBox>(&w, QStringLiteral("cmb_geral"))->lineEdit()
                                    : Find<QLineEdit>(&w, QStringLiteral("Edit_Bus"));
        const QString shown = input->text();  // the alínea's two characters at most
        // The alínea input keeps at most two characters, so only the first two typed are compared.
        QVERIFY(shown.startsWith(typed.left(2)));
        KeyToWindow(&w, Qt::Key_Return);  // "&Monta"
        // Only the first character that cannot be stored, "Ω", is named in the message.
        QCOMPARE(s.messages.texts(),
                 QStringList{QStringLiteral("O valor de \"%1\" contém o caractere \"Ω\", que o banco de dados não "
                                            "aceita. Corrija o valor e tente novamente.")
                                 .arg(field)});
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
        QVERIFY(Description(&w).isEmpty());
        QVERIFY(!Find<QPushButton>(&w, "bt_consultar")->isEnabled());
        QWidget* focus = QApplication::focusWidget();
        // For the list criteria the focus may be the combo box that owns the line edit.
        QVERIFY(focus == input || (focus && focus->isAncestorOf(input)));
        QCOMPARE(input->text(), shown);

        // Corrected, the criterion joins the filter.
        input->selectAll();
        // Each replacement has a Latin-1 form and, for the lists, matches an existing entry.
        TypeToWindow(&w, C(criterion) == C::BankName ? QStringLiteral("BANCO DO BRASIL")
                             : C(criterion) == C::Location ? QStringLiteral("CARTÓRIO")
                                                           : QStringLiteral("1"));
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);
        // The corrected value is accepted without a second message.
        QCOMPARE(s.messages.texts().size(), 1);
        QVERIFY(!Description(&w).isEmpty());
        QVERIFY(Find<QPushButton>(&w, "bt_consultar")->isEnabled());
    }

    // A broad criterion joined to a narrow one is checked on the narrow
    // one's rows: the same cheques, the alínea's blank padding included.
    void aBroadCriterionNextToANarrowOneFindsTheSameCheques()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        // Cheque 1's alínea "12" begins with "1" yet must not match "1"; only an equal value
        // counts.
        s.addCheque({.drawer = x, .number = 1, .situation = 4, .alinea = QStringLiteral("12")});
        s.addCheque({.drawer = x, .number = 2, .situation = 4, .alinea = QStringLiteral("1")});
        // Cheque 3 has the right alínea but another drawer, so the document criterion excludes it.
        s.addCheque({.drawer = y, .number = 3, .situation = 4, .alinea = QStringLiteral("1")});
        s.addCheque({.drawer = x, .number = 4, .situation = 1, .location = s.notary});
        TFrmChqBus& w = s.open<TFrmChqBus>();
        AddCriterion(&w, C::Document, kCpfX);
        ClickButton(&w, "bt_e");
        AddCriterion(&w, C::Alinea, QStringLiteral("1"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(List(&w)), (QList<int>{2}));
        ClickButton(&w, "bt_ou");
        AddCriterion(&w, C::Document, kCpfX);
        ClickButton(&w, "bt_e");
        // s.notary is the location named "CARTÓRIO", so cheque 4 joins through this branch and the
        // result becomes {2, 4}.
        AddCriterion(&w, C::Location, QStringLiteral("CARTÓRIO"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(ChequeNumbers(List(&w)), (QList<int>{2, 4}));
    }

    void aQueryWithoutMatchSaysSo()
    {
        Consulting s;
        TFrmChqBus& w = s.open<TFrmChqBus>();
        AddCriterion(&w, C::Alinea, QStringLiteral("12"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList{"Nenhum Resultado Encontrado!"});
        // The filter stays in the description after an empty result, while the list is left empty.
        QCOMPARE(Description(&w), QStringLiteral("( Alinea  = 12 )"));
        QCOMPARE(List(&w)->rows()->rowCount(), 0);
    }
};

KESTRO_TEST(TestTFrmChqBus)
#include "TestTFrmChqBus.moc"
