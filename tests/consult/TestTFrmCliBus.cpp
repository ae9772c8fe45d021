#include "ConsultFixture.h"

#include "support/TestMain.h"

#include "consult/TFrmCliBus.h"
#include "consult/TFrmClienteDeve.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

Grid* Clients(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_mostra")); }

// Reads the NOME field from the row model rather than the displayed cell, so the check does not
// depend on column order or formatting.
QStringList Names(Grid* grid)
{
    QStringList names;
    for (int r = 0; r < grid->rows()->rowCount(); ++r)
        names << grid->rows()->value(r, QStringLiteral("NOME")).toString();
    return names;
}

QStringList Titles(Grid* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// The field list's drop-down opened with F4, an item chosen with the arrows
// and Enter: the focus is then in the search text.
void ChooseField(QWidget* w, int item)
{
    // Field indexes as the tests use them: 0 matches the document, 1 the name, 2 the city and 3
    // the state.
    auto* fields = Find<QComboBox>(w, QStringLiteral("CBox_escolhe_locCad_cli"));
    fields->setFocus(Qt::TabFocusReason);
    KeyToWindow(w, Qt::Key_F4);
    QTRY_VERIFY(fields->view()->isVisible());
    // Home makes the Down count absolute. Without it, Downs would move from the previous choice
    // and pick the wrong field.
    KeyToWindow(w, Qt::Key_Home);  // the list opens on the item chosen last
    for (int i = 0; i < item; ++i)
        KeyToWindow(w, Qt::Key_Down);
    KeyToWindow(w, Qt::Key_Return);
    // Choosing a field must move focus to the search text, which SearchFor relies on when it
    // types.
    QTRY_VERIFY(Find<QLineEdit>(w, QStringLiteral("edit_loc_cli"))->hasFocus());
}

// Types the search text and presses Enter twice: to "&Buscar", and on it.
void SearchFor(QWidget* w, const QString& text)
{
    TypeToWindow(w, text);
    // The first Return leaves the text for "&Buscar", and the second presses it.
    KeyToWindow(w, Qt::Key_Return);
    KeyToWindow(w, Qt::Key_Return);
}

// A right click on the selected row of the list (or on its empty area),
// then item `item` (from 0) of its menu chosen with the arrows and Enter.
void OpenListMenu(Grid* grid)
{
    const int row = grid->currentRow();
    // On an empty list there is no current row (-1), so the click goes to a point in the
    // viewport's empty area.
    const QPoint at = row >= 0 ? grid->visualRect(grid->model()->index(row, 0)).center() : QPoint(20, 20);
    RightClick(grid->viewport(), at);
}

void ChooseFromListMenu(TFrmCliBus& w, int item)
{
    OpenListMenu(Clients(&w));
    QTRY_VERIFY(Find<QMenu>(&w, QStringLiteral("menu_cliente"))->isVisible());
    // item + 1 Downs, because the first Down only highlights item 0. For example, item 1 takes two
    // Downs.
    for (int i = 0; i <= item; ++i)
        KeyToWindow(&w, Qt::Key_Down);
    KeyToWindow(&w, Qt::Key_Return);
}

}  // namespace

// "Localização de Clientes" and the debt window, driven with keys.
class TestTFrmCliBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // SAO finds SAO PAULO and SAO JOSE, not OSASCO, by client name.
    void aCityPrefixFindsItsClientsByName()
    {
        Consulting s;
        // Each client's CPF_CNPJ is set to its own name, and all live in state SP.
        for (const auto& [name, city] : {std::pair{"MARIA", "SAO PAULO"}, std::pair{"BETO", "SAO JOSE"},
                                         std::pair{"CARLOS", "OSASCO"}, std::pair{"ANA", "SAO PAULO"}})
            s.db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, CIDADE, UF, TIPO_CLIENTE) "
                      "values (1, :n, :d, :c, 'SP', 'F')",
                      {{"n", QString::fromLatin1(name)}, {"d", QString::fromLatin1(name)}, {"c", QString::fromLatin1(city)}});
        TFrmCliBus& w = s.open<TFrmCliBus>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Localização de Clientes"));
        ChooseField(&w, 2);
        // Typed in lower case and shown upper case. The prefix match takes SAO PAULO and SAO JOSE
        // but not OSASCO, where SAO is not at the start. Results come sorted by name.
        SearchFor(&w, QStringLiteral("sao"));
        QCOMPARE(Find<QLineEdit>(&w, QStringLiteral("edit_loc_cli"))->text(), QStringLiteral("SAO"));
        QCOMPARE(Names(Clients(&w)), (QStringList{"ANA", "BETO", "MARIA"}));
        QCOMPARE(Titles(Clients(&w)), (QStringList{"Nome do Cliente", "Cpf/Cnpj", "Situação", "Pendencia",
                                                   "Dt Cadastro", "Fone", "Fax", "Cidade", "UF", "Obs:"}));
        QVERIFY(s.messages.texts().isEmpty());

        // A state finds them all; no match is an empty list without a word.
        ChooseField(&w, 3);
        // Choosing a field empties the list until the next search runs.
        QCOMPARE(Clients(&w)->rows()->rowCount(), 0);  // choosing a field closes the list
        SearchFor(&w, QStringLiteral("SP"));
        QCOMPARE(Names(Clients(&w)), (QStringList{"ANA", "BETO", "CARLOS", "MARIA"}));
        ChooseField(&w, 1);
        // ZE begins no name, so the list is empty, and no message is given for a search with no
        // matches.
        SearchFor(&w, QStringLiteral("ZE"));
        QCOMPARE(Clients(&w)->rows()->rowCount(), 0);
        QVERIFY(s.messages.texts().isEmpty());
    }

    // The text is matched with LIKE: "%" and "_" stand for any characters,
    // a quote is a quote.
    void wildcardsWorkAndQuotesAreData()
    {
        Consulting s;
        s.addClient("JOAO", kCpfX);
        s.addClient("JOANA", kCpfY);
        s.addClient("JULIA", kCpfZ);
        s.addClient("D'AVILA", kCnpjW);
        TFrmCliBus& w = s.open<TFrmCliBus>();
        ChooseField(&w, 1);
        // `_` stands for one character and the match is anchored at the start. JOAO and JOANA fit
        // J?A, but JULIA does not.
        SearchFor(&w, QStringLiteral("J_A"));
        QCOMPARE(Names(Clients(&w)), (QStringList{"JOANA", "JOAO"}));
        ChooseField(&w, 1);
        // A leading `%` lets L occur anywhere, which finds D'AVILA and JULIA but neither JOAO nor
        // JOANA.
        SearchFor(&w, QStringLiteral("%L"));
        QCOMPARE(Names(Clients(&w)), (QStringList{"D'AVILA", "JULIA"}));
        ChooseField(&w, 1);
        // The quote is matched as a literal character and does not break the query.
        SearchFor(&w, QStringLiteral("D'A"));
        QCOMPARE(Names(Clients(&w)), (QStringList{"D'AVILA"}));
        ChooseField(&w, 0);
        // Field 0 compares the document, and a five-character prefix of kCpfX matches JOAO alone.
        SearchFor(&w, kCpfX.left(5));
        QCOMPARE(Names(Clients(&w)), (QStringList{"JOAO"}));
        QVERIFY(s.messages.texts().isEmpty());
    }

    // Nothing to search with: the message, the list closed. "&Todos" lists
    // everyone; Escape presses "&Cancelar".
    void emptySearchAllAndCancel()
    {
        Consulting s;
        s.addClient("JOAO", kCpfX);
        s.addClient("ANA", kCpfY);
        TFrmCliBus& w = s.open<TFrmCliBus>();
        s.messages.showRealBoxes();
        ClickButton(&w, "bt_todos");
        QCOMPARE(Names(Clients(&w)), (QStringList{"ANA", "JOAO"}));

        ClickButton(&w, "bt_buscar");
        QCOMPARE(s.messages.texts(), QStringList{"Nenhum Resultado Encontrado!"});
        QCOMPARE(Clients(&w)->rows()->rowCount(), 0);

        s.activate(&w);
        ClickButton(&w, "bt_todos");
        ChooseField(&w, 1);
        TypeToWindow(&w, QStringLiteral("JO"));
        // Escape acts as "&Cancelar": it clears the text, deselects the field (index -1) and
        // empties the list.
        KeyToWindow(&w, Qt::Key_Escape);
        QCOMPARE(Find<QLineEdit>(&w, QStringLiteral("edit_loc_cli"))->text(), QString());
        QCOMPARE(Find<QComboBox>(&w, QStringLiteral("CBox_escolhe_locCad_cli"))->currentIndex(), -1);
        QCOMPARE(Clients(&w)->rows()->rowCount(), 0);
    }

    // A station's whole client table comes a page at a time.
    void allClientsArriveAsTheListScrolls()
    {
        Consulting s;
        // All 260 inserts share one transaction and one prepared query, re-bound per row.
        s.write([&](fb::Transaction& tx) {
            fb::Query q(tx, "insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ) values (1, :n, :n)");
            for (int i = 0; i < 260; ++i)
                q.bind("n", QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'))).execute();
        });
        TFrmCliBus& w = s.open<TFrmCliBus>();
        ClickButton(&w, "bt_todos");
        RowModel* rows = Clients(&w)->rows();
        // Fewer than 260 rows after the first fetch shows that the list loads in pages.
        QVERIFY(rows->rowCount() < 260);
        QCOMPARE(rows->value(0, QStringLiteral("NOME")).toString(), QStringLiteral("CLIENTE 000"));
        Clients(&w)->setFocus();
        // Each Ctrl+End jumps to the last loaded row, which makes the model fetch the next page.
        // The loop stops once nothing is left or after 10 presses.
        for (int i = 0; i < 10 && rows->canFetchMore({}); ++i)
            KeyToWindow(&w, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(rows->rowCount(), 260);
    }

    // The details and references follow the list once shown; the kind of
    // details stays the one chosen with the command.
    void detailsAndReferencesFollowTheSelectedClient()
    {
        Consulting s;
        const int ana = s.addClient("ANA", kCpfX);
        // Added with the extra arguments that make BRAVO LTDA a company. Its details come from
        // P_JURIDICA, while ANA's and CARLA's come from P_FISICA.
        const int firm = s.addClient("BRAVO LTDA", kCnpjW, QStringLiteral("L"), {}, QStringLiteral("J"));
        const int carla = s.addClient("CARLA", kCpfY);
        s.db.exec("insert into P_FISICA (CD_CLIENTE, CI, UF_CI, NATURALIDADE, NOME_MAE) "
                  "values (:c, '1234567', 'SP', 'CAMPINAS', 'DIRCE')", {{"c", ana}});
        s.db.exec("insert into P_FISICA (CD_CLIENTE, CI, UF_CI) values (:c, '7654321', 'MG')", {{"c", carla}});
        s.db.exec("insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL, AUTORIZACAO) values (:c, '123', 'SOCIO')",
                  {{"c", firm}});
        s.db.exec("insert into REFERENCIA (CD_REFERENCIA, CD_CLIENTE, NOME, NOME_CONTATO, FONE, CONFIRMAR) "
                  "values (1, :c, 'LOJA X', 'PEDRO', '(19)3456-7890', 'S')", {{"c", ana}});
        s.db.exec("insert into REFERENCIA (CD_REFERENCIA, CD_CLIENTE, NOME) values (1, :c, 'BANCO Y')", {{"c", firm}});
        TFrmCliBus& w = s.open<TFrmCliBus>();
        auto* details = Find<Grid>(&w, QStringLiteral("grid_detalhes"));
        auto* references = Find<Grid>(&w, QStringLiteral("grid_referencias"));
        // The details panel stays hidden until the menu command asks for it.
        QVERIFY(Find<QGroupBox>(&w, QStringLiteral("pn_detalhes"))->isHidden());

        ClickButton(&w, "bt_todos");
        // With the list sorted by name, ANA is current, so her person details and her reference
        // are shown.
        ChooseFromListMenu(w, 1);  // "Ver Mais Dados do Cliente"
        QVERIFY(Find<QGroupBox>(&w, QStringLiteral("pn_detalhes"))->isVisible());
        QVERIFY(Find<QGroupBox>(&w, QStringLiteral("pn_referencias"))->isVisible());
        QCOMPARE(Titles(details), (QStringList{"RG", "SSP", "Naturalidade", "Dt Nascimento", "End Trabalho",
                                               "Fone Trabalho", "Nome Mãe", "Nome Pai"}));
        QCOMPARE(details->rows()->value(0, QStringLiteral("NATURALIDADE")).toString(), QStringLiteral("CAMPINAS"));
        QCOMPARE(Titles(references), (QStringList{"Nome", "Nome Contato", "Fone", "Confirmado"}));
        QCOMPARE(references->model()->index(0, 2).data().toString(), QStringLiteral("(19)3456-7890"));

        // Down to the company: the person's columns stay, empty; its reference shows.
        KeyToWindow(&w, Qt::Key_Down);
        QCOMPARE(Titles(details).first(), QStringLiteral("RG"));
        // The details keep the person columns chosen with the command, and the company has no
        // P_FISICA row, so none are shown. References do follow the selection.
        QCOMPARE(details->rows()->rowCount(), 0);
        QCOMPARE(references->rows()->value(0, QStringLiteral("NOME")).toString(), QStringLiteral("BANCO Y"));
        ChooseFromListMenu(w, 1);
        // Running the command on the company switches the details to company columns.
        QCOMPARE(Titles(details), (QStringList{"Insc estadual", "Autorização"}));
        QCOMPARE(details->rows()->value(0, QStringLiteral("AUTORIZACAO")).toString(), QStringLiteral("SOCIO"));
        Clients(&w)->setFocus();
        KeyToWindow(&w, Qt::Key_Down);
        QCOMPARE(details->rows()->rowCount(), 0);  // a person, under the company's columns
        // CARLA has no references, so that grid empties too.
        QCOMPARE(references->rows()->rowCount(), 0);

        // A new search hides them.
        ClickButton(&w, "bt_todos");
        QVERIFY(Find<QGroupBox>(&w, QStringLiteral("pn_detalhes"))->isHidden());
    }

    // Both menu items need a client in the list.
    void theListsMenuWantsAClient()
    {
        Consulting s;
        TFrmCliBus& w = s.open<TFrmCliBus>();
        OpenListMenu(Clients(&w));
        auto* menu = Find<QMenu>(&w, QStringLiteral("menu_cliente"));
        QTRY_VERIFY(menu->isVisible());
        // Every menu action is disabled while the list is empty.
        for (QAction* action : menu->actions())
            QVERIFY(!action->isEnabled());
        KeyToWindow(&w, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    // What the client owes, drawer or bearer, tab by tab; totals in the
    // window's forms.
    void theDebtWindowTotalsEachSituation()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        const auto cents = [](qint64 c) { return Money::fromCents(c); };
        // XAVIER's tabs: cheques 1 and 2 are A Depositar, 10000 + 2550 cents making R$ 125,50.
        s.addCheque({.drawer = x, .number = 1, .situation = 1, .value = cents(10000)});
        s.addCheque({.drawer = x, .number = 2, .bank = 341, .situation = 1, .value = cents(2550)});
        // Situation 4 with XAVIER only as bearer still counts for him, giving 50 cents shown as
        // "R$ ,50", with no leading zero.
        s.addCheque({.drawer = y, .bearer = x, .number = 3, .situation = 4, .value = cents(50), .alinea = "21"});  // only bore it
        s.addCheque({.drawer = x, .number = 4, .situation = 5, .value = cents(20000)});
        s.addCheque({.drawer = x, .number = 5, .situation = 6, .value = cents(123450)});
        // Cheque 6 has no tab, yet its expense of 15 is added to cheque 3's 2.5 to make the total
        // expenses of R$ 17,50.
        s.addCheque({.drawer = x, .number = 6, .situation = 3, .value = cents(99900)});  // cleared: no tab
        // YARA is drawer and bearer, so cheque 7 never enters XAVIER's totals.
        s.addCheque({.drawer = y, .bearer = y, .number = 7, .situation = 13, .value = cents(700)});  // not X's
        s.db.exec("update CHEQUE set TOTAL_DESPESA = 15 where NUM_CHEQUE = 6");
        s.db.exec("update CHEQUE set TOTAL_DESPESA = 2.5 where NUM_CHEQUE = 3");
        TFrmCliBus& w = s.open<TFrmCliBus>();
        ClickButton(&w, "bt_todos");
        // XAVIER sorts before YARA, so he is row 0 and the current row when the menu opens.
        QCOMPARE(Names(Clients(&w)).first(), QStringLiteral("XAVIER"));

        QMap<QString, QString> shown;
        QString openTab, name;
        QStringList returnedRow;
        OnNextModal([&](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmClienteDeve*>(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Débito de Clientes Por Situação"));
            auto* pages = Find<QTabWidget>(dialog, QStringLiteral("pg_debitos"));
            openTab = pages->tabText(pages->currentIndex());
            name = Find<QLabel>(dialog, QStringLiteral("lb_nome"))->text();
            for (const char* label : {"lb_adep", "lb_emcomp", "lb_devol1", "lb_devol2", "lb_prot", "lb_pdd", "lb_pdp",
                                      "lb_emquit", "lb_semsol", "lb_total_adep", "lb_total_devol", "lb_total_prot",
                                      "lb_total_desp"})
                shown[QLatin1String(label)] = Find<QLabel>(dialog, QLatin1String(label))->text();
            auto* returned = Find<Grid>(dialog, QStringLiteral("grid_devol1"));
            for (int c = 0; c < returned->model()->columnCount(); ++c)
                returnedRow << returned->model()->headerData(c, Qt::Horizontal).toString() + u'='
                        + returned->model()->index(0, c).data().toString();
            // The A Depositar grid holds cheques 1 and 2 only.
            QCOMPARE(ChequeNumbers(Find<Grid>(dialog, QStringLiteral("grid_adep"))), (QList<int>{1, 2}));
            KeyToWindow(dialog, Qt::Key_Escape);
        });
        ChooseFromListMenu(w, 0);  // "Ver Débitos dos Cliente"
        QCOMPARE(PendingModalActions(), 0);

        // The dialog opens on the first tab that has cheques.
        QCOMPARE(openTab, QStringLiteral("A Depositar"));  // the first tab with cheques
        QCOMPARE(name, QStringLiteral("XAVIER"));
        QCOMPARE(shown.value("lb_adep"), QStringLiteral("R$ 125,50"));
        QCOMPARE(shown.value("lb_emcomp"), QStringLiteral("R$ 0,00"));
        QCOMPARE(shown.value("lb_devol1"), QStringLiteral("R$ ,50"));
        QCOMPARE(shown.value("lb_devol2"), QStringLiteral("R$ 200,00"));
        QCOMPARE(shown.value("lb_prot"), QStringLiteral("R$ 1234,50"));
        QCOMPARE(shown.value("lb_semsol"), QStringLiteral("R$ 0,00"));
        QCOMPARE(shown.value("lb_total_adep"), QStringLiteral("R$ 125,50"));
        // Returned total is 0,50 from situation 4 plus 200,00 from situation 5.
        QCOMPARE(shown.value("lb_total_devol"), QStringLiteral("R$ 200,50"));
        QCOMPARE(shown.value("lb_total_prot"), QStringLiteral("R$ 1234,50"));
        QCOMPARE(shown.value("lb_total_desp"), QStringLiteral("R$ 17,50"));
        // Cheque 3 was added without a bank or account, so this row shows the fixture's defaults.
        // The alínea is shown with its description.
        QCOMPARE(returnedRow, (QStringList{"Banco=BANCO DO BRASIL", "Nº Chq=3", "Conta=12345", "Valor=0,50",
                                           "Devolução=01/12/2026", "Alínea=21 - Cheque sustado ou revogado",
                                           "Nome Emitente=YARA", "Nome Portador=XAVIER"}));

        // A client without cheques: every total "R$ 0,00".
        Clients(&w)->selectRow(1);
        QCOMPARE(Clients(&w)->rows()->value(1, QStringLiteral("NOME")).toString(), QStringLiteral("YARA"));
        // Deleting every cheque after the list is loaded means the dialog must query afresh rather
        // than reuse earlier totals.
        s.db.exec("delete from CHEQUE");
        QStringList totals;
        OnNextModal([&](QWidget* dialog) {
            // Every total label is gathered by its lb_ prefix, leaving out the name and title, so
            // a label missed by the list above still gets checked.
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (label->objectName().startsWith(QLatin1String("lb_")) && label->objectName() != QLatin1String("lb_nome")
                    && label->objectName() != QLatin1String("lb_titulo"))
                    totals << label->text();
            KeyToWindow(dialog, Qt::Key_Escape);
        });
        ChooseFromListMenu(w, 0);
        // Fourteen totals, each shown as "R$ 0,00" rather than blank.
        QCOMPARE(totals.size(), 14);
        QCOMPARE(totals, QStringList(14, QStringLiteral("R$ 0,00")));
    }
};

KESTRO_TEST(TestTFrmCliBus)
#include "TestTFrmCliBus.moc"
