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

ChequeKey KeyOfRow(const RowModel* rows, int row)
{
    return {rows->value(row, QStringLiteral("CD_CLIENTE_EMITENTE")).toInt(),
            rows->value(row, QStringLiteral("CD_CLIENTE_PORTADOR")).toInt(),
            rows->value(row, QStringLiteral("NUM_BANCO")).toInt(),
            rows->value(row, QStringLiteral("NUM_CHEQUE")).toInt()};
}

}  // namespace

TFrmChqneg::TFrmChqneg(const Session& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FrmChqneg"));
    setWindowTitle(QStringLiteral("Alteração de Situação de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);
    build();
}

void TFrmChqneg::build()
{
    m_client = new ClientLookupEdit(this);
    m_client->setObjectName(QStringLiteral("Edit_busca_cliente"));
    m_client->setMinimumWidth(220);
    m_from = new DateEdit(this);
    m_from->setObjectName(QStringLiteral("dt_recbto_inicial"));
    m_search = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("grid_cheques"));
    m_grid->setColumns(IssuedChequeColumns());
    m_grid->rows()->setBlockedRule();
    // A list chosen by rows: Tab leaves it for the buttons under it.
    m_grid->setTabKeyNavigation(false);

    m_menu = new QMenu(m_grid);
    m_menu->setObjectName(QStringLiteral("menu_cheques"));
    const auto command = [this](const QString& caption, const QString& name, void (TFrmChqneg::*run)()) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, run] { Guarded([&] { (this->*run)(); }); });
        m_commands << action;
        return action;
    };
    // A button runs its menu item and is usable when the item is.
    QList<QPushButton*> buttons;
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
    m_menu->addAction(Separator(QStringLiteral("mi_separador1"), m_menu));
    command(QStringLiteral("Alterar Situação do Cheque (Avançado)"), QStringLiteral("mi_alterar_situacao_avancado"),
            &TFrmChqneg::ChangeSituationAdvanced);
    m_menu->addAction(Separator(QStringLiteral("mi_separador2"), m_menu));
    connect(m_menu, &QMenu::aboutToShow, this, &TFrmChqneg::enableCommands);
    button(situation, QStringLiteral("Alterar &Situação do Cheque"), QStringLiteral("bt_alterar_situacao"));
    button(location, QStringLiteral("Alterar &Local do Cheque"), QStringLiteral("bt_alterar_local"));
    button(expenses, QStringLiteral("Cadastro de &Despesas"), QStringLiteral("bt_despesas"));
    button(settle, QStringLiteral("&Quitar Cheque"), QStringLiteral("bt_quitar"));
    m_status = new StatusLine(QStringLiteral("lb_status_chqneg"), this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The row under the pointer is the one the commands work on.
        const QModelIndex index = m_grid->indexAt(at);
        if (index.isValid())
            m_grid->selectRow(index.row());
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Buscar Cliente"), m_client);
    AddRow(fields, 0, 2, QStringLiteral("Dt Recbto Inicial"), m_from);
    fields->addWidget(m_search, 0, 4);
    fields->addWidget(m_cancel, 0, 5);
    fields->setColumnStretch(1, 1);

    auto* commands = new QHBoxLayout;
    commands->addWidget(m_status, 1);
    for (QPushButton* b : std::as_const(buttons))
        commands->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Alteração de Propriedades"), this));
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);

    ChainTabOrder(QList<QWidget*>{m_client, m_from, m_search, m_cancel, m_grid}
                  + QList<QWidget*>(buttons.cbegin(), buttons.cend()));
    enableCommands();
    InstallEnterAsTab(this);
    EscapePresses(this, m_cancel);
    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Search(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { CancelSearch(); }); });
}

void TFrmChqneg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_client->setFocus();
    }
}

void TFrmChqneg::Search()
{
    // Only a client the operator chose is searched: the lookup has no
    // client of its own to fall back on.
    if (m_client->text().trimmed().isEmpty()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Digite Algum Valor Para a Busca!"));
        m_client->setFocus();
        return;
    }
    const std::optional<int> client = m_client->resolveClient();
    if (!client) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Cliente Não Encontrado! Escolha o cliente na lista ou digite o CPF/CNPJ "
                                       "completo."));
        m_client->setFocus();
        return;
    }
    if (!m_from->hasValidInput()) {
        Prompt::Warning(InvalidDateMessage());
        m_from->setFocus();
        return;
    }
    const QDate from = m_from->date();
    const Rows rows = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, *client, from); });
    m_listedClient = *client;
    m_listedFrom = from;
    openList(rows);
    m_grid->setFocus();
    if (rows.isEmpty()) {
        closeList();
        Prompt::Information(QStringLiteral("Cliente Não Emitiu Cheques !"));
        m_client->setFocus();
    }
}

void TFrmChqneg::openList(const Rows& rows)
{
    m_grid->showRows(rows);
    m_listOpen = true;
    m_status->clear();
    enableCommands();
}

void TFrmChqneg::closeList()
{
    m_grid->rows()->clear();
    m_listOpen = false;
    m_listedClient = 0;
    m_listedFrom = QDate();
    m_status->clear();
    enableCommands();
}

void TFrmChqneg::CancelSearch()
{
    closeList();
    m_client->clearClient();
    m_from->clear();
    m_client->setFocus();
}

void TFrmChqneg::enableCommands()
{
    for (QAction* command : std::as_const(m_commands))
        command->setEnabled(m_listOpen);
}

bool TFrmChqneg::selectCheque()
{
    const int row = m_grid->currentRow();
    if (!m_listOpen || row < 0)
        return false;
    m_selected = KeyOfRow(m_grid->rows(), row);
    return true;
}

template <class Command> int TFrmChqneg::onSelected(Command&& command)
{
    if (!selectCheque())
        return QDialog::Rejected;
    const ChequeKey key = m_selected;
    // Whatever the window did, or failed to do, the row shows the cheque as
    // it is in the database afterwards.
    struct Refresh {
        TFrmChqneg* window;
        ChequeKey key;
        ~Refresh()
        {
            Guarded([&] { window->CustodyChequeChanged(key); });
        }
    } refresh{this, key};
    return command();
}

void TFrmChqneg::tellSaved(const QString& done, const QString& field)
{
    const RowModel* model = m_grid->rows();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (KeyOfRow(model, r) != m_selected)
            continue;
        const QString drawer = TrimmedRight(model->value(r, QStringLiteral("NOME_EMITENTE")).toString());
        m_status->showSaved(
            ChequeSavedText(m_selected.number, drawer, done.arg(TrimmedRight(model->value(r, field).toString()))));
        return;
    }
}

// The situation, location and settlement windows close on saving and the
// list shows only the outcome; the status line says it was saved. The
// expense window stays open over its own list.

void TFrmChqneg::ChangeSituation()
{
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
    onSelected([&] { return RunNewModal<TFrmChqDespDados>(static_cast<CustodyHost&>(*this), this); });
}

void TFrmChqneg::Settle()
{
    if (onSelected([&] { return RunNewModal<TFrmChqQuitDados>(static_cast<CustodyHost&>(*this), this); })
        == QDialog::Accepted)
        tellSaved(QStringLiteral("quitação salva, situação %1"), QStringLiteral("NOME_SITUACAO"));
}

void TFrmChqneg::CustodyChequeChanged(const ChequeKey& key)
{
    if (!m_listOpen)
        return;
    RowModel* model = m_grid->rows();
    int row = -1;
    for (int r = 0; r < model->rowCount() && row < 0; ++r) {
        if (KeyOfRow(model, r) == key)
            row = r;
    }
    if (row < 0)
        return;
    const Rows now = Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, key); });
    if (now.isEmpty()) {
        // Gone from custody meanwhile (deleted, archived): list again.
        const int current = m_grid->currentRow();
        m_grid->showRows(Tdtm::instance().Read(
            [&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, m_listedClient, m_listedFrom); }));
        m_grid->selectRow(qMin(current, model->rowCount() - 1));
        return;
    }
    for (const QString& field : now.fields)
        model->setValue(row, field, now.value(0, field));
}

void TFrmChqneg::ChequeSettled(const ChequeKey& key, int, BlockingEffect effect)
{
    QWidget* over = QApplication::activeModalWidget();
    RunBlockingEffect(over ? over : this, key, effect);
}

}  // namespace kestro
