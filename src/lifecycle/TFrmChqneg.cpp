/*
 * Builds the cheque-properties window on the base's client search and cheque list, and runs five
 * commands on the list's current row from a pop-up menu and four buttons. Each command goes
 * through onSelected. It stores the row's key in m_selected, opens a modal window and, when that
 * window returns, makes sure the row shows the cheque as the database now has it. A window that
 * reports the cheque through CustodyChequeChanged sets m_chequeShown and so spares the re-read.
 * Commands whose window returns Accepted then put a saved message in the status line.
 * enableCommands gives menu items and buttons one enabled state, recomputed when the list loads,
 * closes, and when the menu opens.
 */
#include "lifecycle/TFrmChqneg.h"

#include "core/CustodyInput.h"
#include "core/ValueFormat.h"
#include "data/Tdtm.h"
#include "lifecycle/ClientBlockingDialog.h"
#include "lifecycle/TFrmChqAltSituacao.h"
#include "lifecycle/TFrmChqAltSituacaoAvanc.h"
#include "lifecycle/TFrmChqDespDados.h"
#include "lifecycle/TFrmChqLocalDados.h"
#include "lifecycle/TFrmChqQuitDados.h"
#include "operations/IssuedCheques.h"
#include "ui/ChildFrame.h"
#include "ui/ClientLookupEdit.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/IssuedChequeColumns.h"
#include "ui/StatusLine.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The menu's separators are lines of dashes that cannot be chosen.
QAction* Separator(const QString& name, QObject* parent)
{
    auto* line = new QAction(QStringLiteral("------------------------------------"), parent);
    line->setObjectName(name);
    line->setEnabled(false);
    return line;
}

}  // namespace

TFrmChqneg::TFrmChqneg(const Session& session, QWidget* parent)
    : IssuedChequesWindow(QStringLiteral("Alteração de Situação de Cheques"),
                          {QStringLiteral("Edit_busca_cliente"), QStringLiteral("bt_buscar"),
                           QStringLiteral("bt_cancelar"), QStringLiteral("grid_cheques")},
                          parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FrmChqneg"));
    build();
}

void TFrmChqneg::build()
{
    m_from = new DateEdit(this);
    m_from->setObjectName(QStringLiteral("dt_recbto_inicial"));
    Grid* list = grid();
    // A list chosen by rows: Tab leaves it for the buttons under it.
    list->setTabKeyNavigation(false);

    m_menu = new QMenu(list);
    m_menu->setObjectName(QStringLiteral("menu_cheques"));
    // Adds one menu item and runs its member function inside Guarded. Collecting it in m_commands
    // puts it under enableCommands, including the advanced item, which has no button.
    const auto command = [this](const QString& caption, const QString& name, void (TFrmChqneg::*run)()) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, run] { Guarded([&] { (this->*run)(); }); });
        m_commands << action;
        return action;
    };
    // A button runs its menu item and is usable when the item is.
    QList<QPushButton*> buttons;
    // The starting state is copied because enabledChanged only reports later changes. A click
    // triggers the action, so a button and its menu item take the same path.
    const auto button = [this, &buttons](QAction* action, const QString& caption, const QString& name) {
        QPushButton* b = MakeButton(caption, name, this);
        b->setEnabled(action->isEnabled());
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
        buttons << b;
    };
    QAction* situation = command(QStringLiteral("Alterar Situação do Cheque"), QStringLiteral("mi_alterar_situacao"),
                                 &TFrmChqneg::ChangeSituation);
    QAction* location = command(QStringLiteral("Alterar Local do Cheque"), QStringLiteral("mi_alterar_local"),
                                &TFrmChqneg::ChangeLocation);
    QAction* expenses = command(QStringLiteral("Cadastro de Despesas"), QStringLiteral("mi_despesas"),
                                &TFrmChqneg::Expenses);
    QAction* settle = command(QStringLiteral("Quitar Cheque"), QStringLiteral("mi_quitar"), &TFrmChqneg::Settle);
    // Separators are not in m_commands, so enableCommands never enables them.
    m_menu->addAction(Separator(QStringLiteral("mi_separador1"), m_menu));
    command(QStringLiteral("Alterar Situação do Cheque (Avançado)"), QStringLiteral("mi_alterar_situacao_avancado"),
            &TFrmChqneg::ChangeSituationAdvanced);
    m_menu->addAction(Separator(QStringLiteral("mi_separador2"), m_menu));
    // Recomputes the items each time the menu opens, not only when the list loads or closes.
    connect(m_menu, &QMenu::aboutToShow, this, &TFrmChqneg::enableCommands);
    button(situation, QStringLiteral("Alterar &Situação do Cheque"), QStringLiteral("bt_alterar_situacao"));
    button(location, QStringLiteral("Alterar &Local do Cheque"), QStringLiteral("bt_alterar_local"));
    button(expenses, QStringLiteral("Cadastro de &Despesas"), QStringLiteral("bt_despesas"));
    button(settle, QStringLiteral("&Quitar Cheque"), QStringLiteral("bt_quitar"));
    m_status = new StatusLine(QStringLiteral("lb_status_chqneg"), this);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Selecting the row under the pointer makes it the currentRow that selectCheque reads. A click
    // on empty space keeps the previous selection and still opens the menu.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        // The row under the pointer is the one the commands work on.
        const QModelIndex index = list->indexAt(at);
        if (index.isValid())
            list->selectRow(index.row());
        m_menu->popup(list->viewport()->mapToGlobal(at));
    });

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Buscar Cliente"), clientField());
    AddRow(fields, 0, 2, QStringLiteral("Dt Recbto Inicial"), m_from);
    fields->addWidget(searchButton(), 0, 4);
    fields->addWidget(cancelButton(), 0, 5);
    // Column 1 holds the client field, which takes the spare width.
    fields->setColumnStretch(1, 1);

    auto* commands = new QHBoxLayout;
    commands->addWidget(m_status, 1);
    for (QPushButton* b : std::as_const(buttons))
        commands->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Alteração de Propriedades"), this));
    layout->addLayout(fields);
    layout->addWidget(list, 1);
    layout->addLayout(commands);

    // Tab runs through the search fields, the search and cancel buttons, the list, then the
    // command buttons in the order they were made.
    ChainTabOrder(QList<QWidget*>{clientField(), m_from, searchButton(), cancelButton(), list}
                  + QList<QWidget*>(buttons.cbegin(), buttons.cend()));
    // Sets the commands from the list as it stands before any search.
    enableCommands();
    InstallEnterAsTab(this);
    // "&Cancelar" starts the search afresh: the date goes with the client.
    connect(cancelButton(), &QPushButton::clicked, m_from, &DateEdit::clear);
}

void TFrmChqneg::showEvent(QShowEvent* event)
{
    IssuedChequesWindow::showEvent(event);
    // Only the first show moves focus to the client field; later shows leave focus where it was.
    if (!m_shownOnce) {
        m_shownOnce = true;
        clientField()->setFocus();
    }
}

void TFrmChqneg::tellClientNotFound()
{
    Prompt::Beep();
    Prompt::Warning(QStringLiteral("Cliente Não Encontrado! Escolha o cliente na lista ou digite o CPF/CNPJ "
                                   "completo."));
}

std::optional<QDate> TFrmChqneg::receivedFrom()
{
    // On unreadable input the operator is warned, focus returns to the date and no date is
    // returned.
    if (!m_from->hasValidInput()) {
        Prompt::Warning(InvalidDateMessage());
        m_from->setFocus();
        return std::nullopt;
    }
    return m_from->date();
}

void TFrmChqneg::listLoaded()
{
    m_status->clear();
    enableCommands();
}

void TFrmChqneg::listClosed()
{
    m_status->clear();
    enableCommands();
}

void TFrmChqneg::enableCommands()
{
    // The same test for every command; each button follows its action through enabledChanged.
    for (QAction* command : std::as_const(m_commands))
        command->setEnabled(isListOpen() && !rows().isEmpty());
}

bool TFrmChqneg::selectCheque()
{
    const int row = currentRow();
    // With no current row or a closed list, m_selected keeps its old value.
    if (!isListOpen() || row < 0)
        return false;
    m_selected = ChequeKeyAt(rows(), row);
    return true;
}

template <class Command> int TFrmChqneg::onSelected(Command&& command)
{
    if (!selectCheque())
        return QDialog::Rejected;
    // Refresh keeps its own copy of the key rather than reading m_selected when it runs.
    const ChequeKey key = m_selected;
    // Whatever the window did, or failed to do, the row shows the cheque as
    // it is in the database afterwards: as the window told, or read here.
    m_chequeShown = false;
    // Refresh's destructor runs however onSelected is left, after command() returns or throws. It
    // skips the read when the command's window already reported the cheque. Otherwise the read and
    // the row update run inside Guarded.
    struct Refresh {
        TFrmChqneg* window;
        ChequeKey key;
        ~Refresh()
        {
            if (window->m_chequeShown)
                return;
            Guarded([&] {
                window->showCheque(
                    key, Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, key); }));
            });
        }
    } refresh{this, key};
    // The destructor runs after command() yields its result but before the caller continues, so
    // tellSaved reads the refreshed row.
    return command();
}

void TFrmChqneg::tellSaved(const QString& done, const QString& field)
{
    // A cheque no longer in the list gets no message.
    const int row = rowOf(m_selected);
    if (row < 0)
        return;
    const QString drawer = TrimmedRight(rows().value(row, QStringLiteral("NOME_EMITENTE")).toString());
    // With done "situação %1 salva" and field NOME_SITUACAO holding "X   ", the text handed to
    // ChequeSavedText is "situação X salva", along with the cheque number and the trimmed drawer
    // name.
    m_status->showSaved(
        ChequeSavedText(m_selected.number, drawer, done.arg(TrimmedRight(rows().value(row, field).toString()))));
}

// The situation, location and settlement windows close on saving and the
// list shows only the outcome; the status line says it was saved. The
// expense window stays open over its own list.

void TFrmChqneg::ChangeSituation()
{
    // The lambda captures by reference, so it reads m_selected only after onSelected has stored
    // the current row's key.
    if (onSelected([&] { return RunNewModal<TFrmChqAltSituacao>(m_selected, this); }) == QDialog::Accepted)
        tellSaved(QStringLiteral("situação %1 salva"), QStringLiteral("NOME_SITUACAO"));
}

void TFrmChqneg::ChangeSituationAdvanced()
{
    if (onSelected([&] { return RunNewModal<TFrmChqAltSituacaoAvanc>(m_selected, this); }) == QDialog::Accepted)
        tellSaved(QStringLiteral("situação %1 salva"), QStringLiteral("NOME_SITUACAO"));
}

void TFrmChqneg::ChangeLocation()
{
    if (onSelected([&] { return RunNewModal<TFrmChqLocalDados>(m_selected, this); }) == QDialog::Accepted)
        tellSaved(QStringLiteral("local %1 salvo"), QStringLiteral("NOME_LOCAL"));
}

void TFrmChqneg::Expenses()
{
    // The result is ignored, so this command never writes a status message. The window gets this
    // object as CustodyHost, which gives it the key and session and receives its changes.
    onSelected([&] { return RunNewModal<TFrmChqDespDados>(static_cast<CustodyHost&>(*this), this); });
}

void TFrmChqneg::Settle()
{
    // The message names the situation the row shows after settlement.
    if (onSelected([&] { return RunNewModal<TFrmChqQuitDados>(static_cast<CustodyHost&>(*this), this); })
        == QDialog::Accepted)
        tellSaved(QStringLiteral("quitação salva, situação %1"), QStringLiteral("NOME_SITUACAO"));
}

void TFrmChqneg::CustodyChequeChanged(const ChequeKey& key, const Rows& now)
{
    // Setting the flag after the row is shown tells onSelected's Refresh that no re-read is
    // needed.
    showCheque(key, now);
    m_chequeShown = true;
}

void TFrmChqneg::showCheque(const ChequeKey& key, const Rows& now)
{
    // With the list closed nothing is shown, though the caller still marks the cheque as shown.
    if (!isListOpen())
        return;
    const int row = rowOf(key);
    if (row >= 0)
        showRow(row, now);
}

void TFrmChqneg::ChequeSettled(const ChequeKey& key, int, BlockingEffect effect)
{
    // The blocking dialog goes over whatever modal window is active, such as the settlement
    // window, so it stacks above it; otherwise it goes over this window.
    QWidget* over = QApplication::activeModalWidget();
    RunBlockingEffect(over ? over : this, key, effect);
}

}  // namespace kestro
