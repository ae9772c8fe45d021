/*
 * Runs a modal dialog for one custody cheque's expenses: a record page with a data panel and a
 * list page with the expense grid and the total. Insert and EditExpense first pass mayEnter, then
 * fill the panel and switch into entering mode. Save checks the entry, writes it in one
 * transaction through AddExpense or EditExpense, reloads and notifies the host. Cancel, and
 * showing the list page, discard the entry. m_entering, m_editedExpense and m_addToBalance carry
 * the entry's state between these calls, and subclasses change the desk, the refusal text and the
 * balance rule through the virtual hooks.
 */
#include "lifecycle/TFrmChqDespDados.h"

#include "core/Clock.h"
#include "core/CustodyInput.h"
#include "core/MoneyFormat.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "lifecycle/ChequePanel.h"
#include "lifecycle/CustodyForms.h"
#include "lifecycle/CustodyHost.h"
#include "operations/ChequeExpenses.h"
#include "registries/UpperPlainTextEdit.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

// The cheque key is taken from the host once, at construction, and every reload reads that key.
TFrmChqDespDados::TFrmChqDespDados(CustodyHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_key(host.CustodyCheque())
{
    setObjectName(QStringLiteral("FrmChqDespDados"));
    CentreOnDesktopWhenShown(this);
    setWindowTitle(QStringLiteral("Cadastro de Despesas"));
    setModal(true);
    build();
    reload();
    // Starts outside entering mode: the panel, Save and Cancel are disabled and Insert is enabled.
    setEntering(false);
}

void TFrmChqDespDados::build()
{
    m_panel = new ChequePanel(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgc_despesas"));

    auto* record = new QWidget;
    record->setObjectName(QStringLiteral("ts_cadastro"));
    auto* group = new QGroupBox(QStringLiteral("Dados"), record);
    group->setObjectName(QStringLiteral("grp_dados"));
    m_data = new QWidget(group);
    m_data->setObjectName(QStringLiteral("pnl_dados"));
    m_value = MakeAmountEdit(QStringLiteral("Edit_valor_despesa"), false, m_data);
    m_date = new DateEdit(m_data);
    m_date->setObjectName(QStringLiteral("Edit_data_despesa"));
    m_description = new UpperPlainTextEdit(column::DESPESA::DESCRICAO, m_data);
    m_description->setObjectName(QStringLiteral("Edit_descricao"));
    m_description->setMaximumHeight(60);
    auto* dataGrid = new QGridLayout(m_data);
    dataGrid->setContentsMargins(0, 0, 0, 0);
    AddRow(dataGrid, 0, 0, QStringLiteral("Valor"), m_value);
    AddRow(dataGrid, 1, 0, QStringLiteral("Data"), m_date);
    AddRow(dataGrid, 2, 0, QStringLiteral("Descrição"), m_description);
    dataGrid->setColumnStretch(1, 1);
    m_insert = MakeButton(QStringLiteral("&Inserir"), QStringLiteral("bt_inserir"), group);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar"), group);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), group);
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addWidget(m_insert);
    recordButtons->addWidget(m_save);
    recordButtons->addWidget(m_cancel);
    recordButtons->addStretch();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_data);
    groupLayout->addLayout(recordButtons);
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->addWidget(group);
    recordLayout->addStretch();
    m_pages->addTab(record, QStringLiteral("Cadastro"));

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("ts_consulta"));
    m_grid = new Grid(list);
    m_grid->setObjectName(QStringLiteral("grid_despesas"));
    // The code column, with width 0, carries CD_DESPESA for EditExpense to read from the selected
    // row.
    m_grid->setColumns({
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         260},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, Qt::AlignRight | Qt::AlignVCenter, 100},
        {QStringLiteral("Data"), QStringLiteral("D_DESPESA"), ColumnFormat::DateLong, Qt::AlignLeft | Qt::AlignVCenter,
         100},
        {QStringLiteral("Código"), QStringLiteral("CD_DESPESA"), ColumnFormat::Integer, Qt::AlignRight, 0, false},
    });
    auto* menu = new QMenu(m_grid);
    menu->setObjectName(QStringLiteral("menu_despesas"));
    m_edit = menu->addAction(QStringLiteral("Editar Despesa"));
    m_edit->setObjectName(QStringLiteral("mi_editar_despesa"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click first selects the row under the pointer, so Editar Despesa acts on that row.
    // On empty space the selection stays as it was.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& at) {
        const QModelIndex index = m_grid->indexAt(at);
        if (index.isValid())
            m_grid->selectRow(index.row());
        menu->popup(m_grid->viewport()->mapToGlobal(at));
    });
    m_total = new QLabel(list);
    m_total->setObjectName(QStringLiteral("lb_total_despesas"));
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("Total Despesas"), list));
    totalRow->addWidget(m_total);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_grid, 1);
    listLayout->addLayout(totalRow);
    m_pages->addTab(list, QStringLiteral("Consulta"));

    m_ok = MakeButton(QStringLiteral("&OK"), QStringLiteral("bt_ok"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Cadastrar Despesas"), this));
    layout->addWidget(m_panel);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    ChainTabOrder({m_value, m_date, m_description, m_insert, m_save, m_cancel, m_ok});
    InstallEnterAsTab(this);
    EscapePresses(this, m_cancel);
    // ControlMoves is used here only to move focus; its leave handler does nothing.
    m_moves = new ControlMoves(this, {m_date, m_grid}, [](const ControlMove&) {});

    connect(m_insert, &QPushButton::clicked, this, [this] { Guarded([&] { Insert(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancel(); }); });
    connect(m_edit, &QAction::triggered, this, [this] { Guarded([&] { EditExpense(); }); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Switching pages calls pageShown, which reloads and discards any entry when the list page
    // appears.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { Guarded([&] { pageShown(index); }); });
    resize(600, 520);
}

// The base ignores `editing`, so inserting and editing get the same refusal text.
QString TFrmChqDespDados::refusalText(bool, const QString& situationName) const
{
    return ExpensesRefusedText(situationName);
}

void TFrmChqDespDados::reload()
{
    m_cheque = ReadCustodyCheque(m_key);
    m_panel->showCheque(m_cheque);
    m_grid->showRows(Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadExpenses(tx, m_key); }));
    // The total comes from the cheque's own expense field, not from a sum of the grid rows.
    m_total->setText(FormatMoneyAmount(m_cheque.state.expenses));
}

// Leaving entering mode clears the edited code and the balance flag. Callers that start an entry
// must therefore set both after setEntering(true).
void TFrmChqDespDados::setEntering(bool entering)
{
    m_entering = entering;
    SetEnabled({m_data, m_save, m_cancel}, entering);
    m_insert->setEnabled(!entering);
    if (!entering) {
        m_editedExpense = 0;
        m_addToBalance = false;
    }
}

// Refuses when the situation refuses expenses on this desk and sends focus to OK. For a cheque
// whose expenses add to the settlement balance, the operator is asked, and Cancel refuses.
// Otherwise only an edit may add to the balance, and only when editOutsideSettlementAddsToBalance
// allows it.
bool TFrmChqDespDados::mayEnter(bool editing)
{
    const int situation = m_cheque.state.situation;
    if (RefusesExpenses(desk(), situation)) {
        Prompt::Warning(refusalText(editing, m_cheque.text(QStringLiteral("NOME_SITUACAO"))));
        m_moves->moveTo(m_ok);
        return false;
    }
    if (ExpensesAddToSettlementBalance(situation)) {
        const MessageAnswer answer = Prompt::Ask(MessageKind::Warning,
                                                 QStringLiteral(
                                                     "Este Cheque Já Está Com o Valor de Quitação Definido!\r\r"
                                                     "Deseja Adicionar Está Despesa ao Valor de Quitação do Cheque?"),
                                                 MessageButtons::OkCancel);
        if (answer != MessageAnswer::Ok)
            return false;
        m_addToBalance = true;
    } else {
        m_addToBalance = editing && editOutsideSettlementAddsToBalance();
    }
    return true;
}

void TFrmChqDespDados::Insert()
{
    // Ignored while an entry is open, so a second Insert cannot wipe values already typed.
    if (m_entering || !mayEnter(false))
        return;
    m_editedExpense = 0;
    m_value->clear();
    m_date->offerDate(Today());
    m_description->clear();
    // The flag mayEnter chose is kept across setEntering and restored, so Save uses it.
    const bool addToBalance = m_addToBalance;
    setEntering(true);
    m_addToBalance = addToBalance;
    m_pages->setCurrentIndex(0);
    m_moves->moveTo(m_value);
}

void TFrmChqDespDados::EditExpense()
{
    const int row = m_grid->currentRow();
    // Needs a selected row and no open entry. The row's CD_DESPESA becomes m_editedExpense, so
    // Save edits that expense instead of adding a new one.
    if (m_entering || row < 0)
        return;
    const int code = m_grid->rows()->value(row, QStringLiteral("CD_DESPESA")).toInt();
    if (!mayEnter(true))
        return;
    const QVariant value = m_grid->rows()->value(row, QStringLiteral("VALOR"));
    const bool addToBalance = m_addToBalance;
    // An empty VALOR leaves the field empty, and Save then refuses it.
    m_value->setText(value.isValid() ? FormatMoneyAmount(value.value<Money>()) : QString());
    m_date->setDate(m_grid->rows()->value(row, QStringLiteral("D_DESPESA")).toDate());
    // Trailing blanks of the stored description are trimmed before it is shown.
    m_description->setPlainText(TrimmedRight(m_grid->rows()->value(row, QStringLiteral("DESCRICAO")).toString()));
    m_pages->setCurrentIndex(0);
    // The code and flag are set after setEntering, so they are the values Save sees.
    setEntering(true);
    m_editedExpense = code;
    m_addToBalance = addToBalance;
    m_moves->moveTo(m_value);
}

void TFrmChqDespDados::Save()
{
    if (!m_entering)
        return;
    // Value and date are required; the description may be empty.
    if (m_value->text().trimmed().isEmpty() || m_date->isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage(QStringLiteral("(Valor, Data)"));
        m_moves->moveTo(m_value);
        return;
    }
    ExpenseInput expense;
    // The value is dereferenced only once AmountProblem has found no problem with it.
    const std::optional<Money> value = Money::parse(m_value->text());
    if (const std::optional<QString> problem = AmountProblem(value, QStringLiteral("Valor"))) {
        Prompt::Warning(*problem);
        m_moves->moveTo(m_value);
        return;
    }
    expense.value = *value;
    // AcceptEventDate gives its own warning and focus when it refuses.
    if (!AcceptEventDate(m_date, m_moves))
        return;
    expense.date = m_date->date();
    expense.description = m_description->toPlainText();

    try {
        // A positive m_editedExpense edits that expense and 0 adds a new one. Both paths receive
        // the cheque state as loaded, the desk and the balance flag.
        Tdtm::instance().Write([&](fb::Transaction& tx) {
            if (m_editedExpense > 0)
                kestro::EditExpense(tx, m_cheque.state, desk(), m_editedExpense, expense, m_addToBalance);
            else
                AddExpense(tx, m_cheque.state, desk(), expense, m_addToBalance);
        });
    } catch (const StaleCheque& stale) {
        // Nothing was written: show the cheque and its expenses as they are
        // now, for the operator to decide again.
        ShowUnhandledError(stale);
        setEntering(false);
        reload();
        m_host.CustodyChequeChanged(m_key, m_cheque.row);
        return;
    }
    // After the write, the entry closes, the cheque and list are read again, and the host is told
    // the cheque changed, with the row from the fresh read.
    setEntering(false);
    reload();
    m_host.CustodyChequeChanged(m_key, m_cheque.row);
    m_moves->moveTo(m_insert);
}

// Leaves entering mode and empties the panel. Unlike Cancel, it runs even when no entry is open.
void TFrmChqDespDados::discardEntry()
{
    setEntering(false);
    m_value->clear();
    m_date->clear();
    m_description->clear();
}

void TFrmChqDespDados::Cancel()
{
    if (!m_entering)
        return;
    discardEntry();
    m_moves->moveTo(m_insert);
}

void TFrmChqDespDados::pageShown(int index)
{
    // Only the list page, index 1, triggers this. It reloads and drops any entry left open on the
    // record page.
    if (index != 1)
        return;
    reload();
    discardEntry();
}

}  // namespace kestro
