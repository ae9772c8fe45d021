/*
 * MDI child window that lists the cheques the session user entered today, in an editable
 * CashierGrid. Edits to bank, number, value, drawer, bearer and due date are committed one cell at
 * a time by saveCell. The pop-up menu pays or exchanges a cheque, or undoes either. A save that
 * fails is kept in m_retry, and retryEdit shows its message and reopens the editor through a
 * queued call once the grid has closed the editor. After the first show, the window watches the
 * MDI area, so coming back from another child window reloads the list unless a retry or an edit is
 * pending. Totals are recomputed after each load and each refreshed row.
 */
#include "custody/TFrmChqAltSitCaixa.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Documents.h"
#include "core/ListTotals.h"
#include "core/Session.h"
#include "core/ValueFormat.h"
#include "data/Tdtm.h"
#include "operations/CashierDesk.h"
#include "operations/ChequeChanges.h"
#include "operations/ClientRegistration.h"
#include "ui/BusyCursor.h"
#include "ui/ChildFrame.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Numbers and names are read in one transaction and paired by index, stopping at the shorter list.
// Ten numbers and nine names give nine banks.
QList<BankRow> ReadBanks()
{
    return Tdtm::instance().Read([](fb::Transaction& tx) {
        const QList<int> numbers = BankNumbers(tx);
        const QStringList names = BankNames(tx);
        QList<BankRow> banks;
        for (int i = 0; i < numbers.size() && i < names.size(); ++i)
            banks.append({numbers.at(i), names.at(i)});
        return banks;
    });
}

// A client typed but not picked: a whole CPF/CNPJ is as good as a pick.
std::optional<int> ClientOfDocument(const QString& typed)
{
    // An invalid document returns nullopt without touching the database; otherwise the client is
    // looked up by the document's digits.
    const NormalizedDocument document = NormalizeDocument(typed.trimmed());
    if (document.kind == DocumentKind::Invalid)
        return std::nullopt;
    return Tdtm::instance().Read([&](fb::Transaction& tx) { return FindClientByDocument(tx, document.digits); });
}

// Text of the disabled separator entries in the pop-up menu.
const char* const kDashes = "-------------------------------------";

}  // namespace

TFrmChqAltSitCaixa::TFrmChqAltSitCaixa(const Session& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FrmChqAltSitCaixa"));
    setWindowTitle(QStringLiteral("Alteração de Situação de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);
    buildControls();
    // The grid is excluded, so Enter there keeps its own editing behaviour instead of moving
    // focus.
    InstallEnterAsTab(this, {m_grid});
    // The banks are handed to the grid once, before the first load.
    m_grid->setBanks(ReadBanks());
    m_user->setText(QStringLiteral("Ultimos Cheques Inseridos Pelo Usuário: ") + m_session.userName());
    // The first list uses the default filter, which leaves out paid and exchanged cheques.
    load(false);
}

void TFrmChqAltSitCaixa::buildControls()
{
    m_user = new QLabel(this);
    m_user->setObjectName(QStringLiteral("lb_usuario_alt_caixa"));
    m_grid = new CashierGrid(this);
    m_grid->setObjectName(QStringLiteral("grid_alt_caixa"));
    // The grid gets saveCell's result; false means the edit was not taken and a retry is queued.
    m_grid->onEdited = [this](const QModelIndex& cell, const CellInput& input) { return saveCell(cell, input); };
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("lb_total_alt_caixa"));
    m_total->setMinimumWidth(110);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lb_quant_alt_caixa"));
    m_count->setMinimumWidth(60);
    m_includePaid = new QCheckBox(QStringLiteral("Incluir Cheques Pagos e Trocados"), this);
    m_includePaid->setObjectName(QStringLiteral("cbox_incluir_alt_caixa"));
    m_refresh = MakeButton(QStringLiteral("Atualizar"), QStringLiteral("bt_atualizar_alt_caixa"), this);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu_alt_caixa"));
    const auto addCommand = [this](const QString& caption, const QString& name, CashierMark mark) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(name);
        // Each action captures its own mark by value, so the four actions share one handler shape.
        connect(action, &QAction::triggered, this, [this, mark] { Guarded([&] { Mark(mark); }); });
        return action;
    };
    const auto addDashes = [this] { m_menu->addAction(QString::fromLatin1(kDashes))->setEnabled(false); };
    m_pay = addCommand(QStringLiteral("»»  PAGAR  CHEQUE NO CAIXA      "), QStringLiteral("mi_pagar_caixa"),
                       CashierMark::Pay);
    m_exchange = addCommand(QStringLiteral("»» TROCAR CHEQUE"), QStringLiteral("mi_trocar_caixa"),
                            CashierMark::Exchange);
    addDashes();
    m_undoPayment = addCommand(QStringLiteral("»» DESFAZER PAGAMENTO DE CHEQUE"),
                               QStringLiteral("mi_desfazer_pagamento_caixa"), CashierMark::UndoPayment);
    m_undoExchange = addCommand(QStringLiteral("»» DESFAZER TROCA DE CHEQUE"),
                                QStringLiteral("mi_desfazer_troca_caixa"), CashierMark::UndoExchange);
    addDashes();

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    totals->addWidget(m_total);
    totals->addSpacing(16);
    totals->addWidget(new QLabel(QStringLiteral("Quantidade"), this));
    totals->addWidget(m_count);
    totals->addStretch();
    totals->addWidget(m_includePaid);
    totals->addWidget(m_refresh);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Manutenção de Cheques"), this));
    layout->addWidget(m_user);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);
    ChainTabOrder({m_grid, m_includePaid, m_refresh});

    connect(m_refresh, &QPushButton::clicked, this, [this] { Guarded([&] { Atualizar(); }); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TFrmChqAltSitCaixa::ShowPopupMenu);
}

// ---------------------------------------------------------------------------
// The list

void TFrmChqAltSitCaixa::load(bool includePaidAndExchanged)
{
    m_extended = includePaidAndExchanged;
    // A pending retry refers to the rows being replaced, so it is dropped with them.
    m_retry.reset();
    m_rows = Tdtm::instance().Read([&](fb::Transaction& tx) {
        return ListCashierCheques(tx, m_session.userCode(), Today(), includePaidAndExchanged);
    });
    m_grid->showRows(m_rows);
    showTotals();
}

void TFrmChqAltSitCaixa::showTotals()
{
    QList<Money> values;
    for (int row = 0; row < m_rows.size(); ++row)
        values.append(m_rows.value(row, QStringLiteral("VALOR")).value<Money>());
    const ListTotals totals = ComputeListTotals(values);
    m_count->setText(totals.countText);
    m_total->setText(totals.totalText);
}

void TFrmChqAltSitCaixa::Atualizar()
{
    // If the open cell cannot be saved, the list is not reloaded over it.
    if (!m_grid->finishEditing())
        return;
    load(m_includePaid->isChecked());
    // The box is cleared after each refresh, so including paid and exchanged cheques lasts for one
    // refresh only.
    m_includePaid->setChecked(false);
}

// Coming back from another child window, the list is read again (with the
// day's default filter): what was done there may concern these cheques.
void TFrmChqAltSitCaixa::subWindowActivated(QMdiSubWindow* window)
{
    // A null window arrives when no child window is active, and it is not recorded as the last
    // active window.
    if (!window)
        return;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // This reloads only when this window's frame becomes active after a different window, with no
    // retry pending and no cell being edited. m_lastActive is updated in every case.
    if (window == frame && m_lastActive && m_lastActive != frame && !m_retry && !m_grid->isEditing())
        Guarded([&] { load(false); });
    m_lastActive = window;
}

// ---------------------------------------------------------------------------
// Corrections typed in the grid

bool TFrmChqAltSitCaixa::saveCell(const QModelIndex& cell, const CellInput& input)
{
    const int row = cell.row();
    // A row outside the list is treated as accepted, with nothing saved.
    if (row < 0 || row >= m_rows.size())
        return true;
    // The correction starts from the row as shown, and only the edited column's field changes
    // below.
    CashierCorrection c = CashierCorrectionAt(m_rows, row);
    QString problem;
    switch (cell.column()) {
    case CashierGrid::Bank:
        if (input.bank > 0)
            c.key.bank = input.bank;
        else
            problem = QStringLiteral("Escolha o Banco na lista!");
        break;
    case CashierGrid::Number: {
        bool ok = false;
        const int number = input.text.trimmed().toInt(&ok);
        // Text that is not a whole number, or a number of 0 or less, is refused; "0" and "12a"
        // both give the message.
        if (ok && number > 0)
            c.key.number = number;
        else
            problem = QStringLiteral("Número do Cheque Inválido! Digite o número do cheque.");
        break;
    }
    case CashierGrid::Value: {
        const std::optional<Money> value = Money::parse(input.text);
        if (value && value->cents() > 0)
            c.value = *value;
        else
            problem = QStringLiteral("Valor Inválido! Digite o valor do cheque, por exemplo 150,00.");
        break;
    }
    case CashierGrid::Drawer:
    case CashierGrid::Bearer: {
        const bool drawer = cell.column() == CashierGrid::Drawer;
        const QString shownName = TrimmedRight(
            m_rows.value(row, drawer ? QStringLiteral("NOME_EMITENTE") : QStringLiteral("NOME_PORTADOR")).toString());
        std::optional<int> client;
        // A client picked from the list wins. Text left equal to the shown name leaves c
        // unchanged, and the check after the switch then accepts it without writing.
        if (input.client)
            client = input.client->code;
        else if (input.text.trimmed() == shownName.trimmed())
            break;
        else
            client = ClientOfDocument(input.text);
        if (!client) {
            problem = QStringLiteral("Cliente Não Encontrado! Digite o começo do nome ou do CPF/CNPJ e escolha o "
                                     "cliente na lista.");
            break;
        }
        (drawer ? c.key.drawer : c.key.bearer) = *client;
        break;
    }
    case CashierGrid::Due: {
        // Unparsable text gets the format message, and a parsed but invalid date gets the
        // fill-fields message.
        const std::optional<QDate> due = ParseDate(input.text);
        if (!due)
            problem = QStringLiteral("Data Inválida! Digite a data como DD/MM/AA.");
        else if (!due->isValid())
            problem = QStringLiteral("Preencha os Campos! Dt Vencto");
        else
            c.due = *due;
        break;
    }
    // Other columns are not saved here and are always accepted.
    default:
        return true;
    }
    // A cell edited back to its shown value, with no problem, needs no write.
    if (problem.isEmpty() && c.key == c.shown.key && c.value == c.shown.value && c.due == c.shown.due)
        return true;
    if (problem.isEmpty()) {
        try {
            // Each correction is its own committed operation, which waits
            // (up to the list's lock time) for a cheque another station holds.
            const BusyCursor busy;
            // The write returns the cheque's key, which may differ from the listed one after a
            // bank, number, drawer or bearer change. The row is re-read by that key.
            const ChequeKey key = Tdtm::instance().WriteList(
                [&](fb::Transaction& tx) { return CorrectCashierCheque(tx, m_session.userCode(), c); });
            refreshRow(row, Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadCashierCheque(tx, key); }));
            return true;
        } catch (const ChequeChangedMeanwhile& e) {
            // The cell and input are left empty because the editor is not reopened; the list is
            // reloaded after the message.
            m_retry = Retry{{}, {}, e.message(), false};
            m_reloadAfterMessage = true;
        } catch (const UserError& e) {
            m_retry = Retry{cell, input, e.message(), false};
        } catch (const std::exception& e) {
            // Unexpected errors are shown as errors with composed text, while user errors and
            // field problems are shown as warnings.
            m_retry = Retry{cell, input, ErrorMessageOf(e), true};
        }
    } else {
        m_retry = Retry{cell, input, problem, false};
    }
    // The editor is closing under the grid's feet: the message and the
    // editor come back once that is over.
    QMetaObject::invokeMethod(this, &TFrmChqAltSitCaixa::retryEdit, Qt::QueuedConnection);
    return false;
}

void TFrmChqAltSitCaixa::retryEdit()
{
    if (!m_retry)
        return;
    // The retry is copied before being reset, so its cell and input survive for the reopen.
    const Retry retry = *m_retry;
    if (retry.asError)
        Prompt::Error(ComposeErrorText(retry.message));
    else
        Prompt::Warning(retry.message);
    // On this path the editor is not reopened, and the list is reloaded once the message has been
    // shown.
    if (m_reloadAfterMessage) {
        m_reloadAfterMessage = false;
        Guarded([&] { reload(); });
        return;
    }
    m_retry.reset();
    m_grid->reopen(retry.cell, retry.input);
}

void TFrmChqAltSitCaixa::refreshRow(int row, const Rows& now)
{
    // When the row cannot be replaced the list is reloaded; totals are recomputed only when the
    // row was replaced.
    if (!ReplaceShownRow(m_rows, m_grid, row, now)) {
        reload();
        return;
    }
    showTotals();
}

// ---------------------------------------------------------------------------
// The pop-up menu

void TFrmChqAltSitCaixa::enableMenu()
{
    const int row = m_grid->currentRow();
    // With no listed row selected, all four commands are disabled.
    const bool listed = row >= 0 && row < m_rows.size();
    const int situation = listed ? m_rows.value(row, QStringLiteral("CD_SITUACAO")).toInt() : 0;
    const QString exchanged = listed ? TrimmedRight(m_rows.value(row, QStringLiteral("TROCADO")).toString())
                                     : QString();
    m_pay->setEnabled(listed && CashierMarkAllowed(CashierMark::Pay, situation, exchanged));
    m_exchange->setEnabled(listed && CashierMarkAllowed(CashierMark::Exchange, situation, exchanged));
    m_undoPayment->setEnabled(listed && CashierMarkAllowed(CashierMark::UndoPayment, situation, exchanged));
    m_undoExchange->setEnabled(listed && CashierMarkAllowed(CashierMark::UndoExchange, situation, exchanged));
}

void TFrmChqAltSitCaixa::ShowPopupMenu(const QPoint& position)
{
    enableMenu();
    // The request position is in viewport coordinates and is mapped to the screen for the pop-up.
    m_menu->popup(m_grid->viewport()->mapToGlobal(position));
}

void TFrmChqAltSitCaixa::Mark(CashierMark mark)
{
    // A pending cell edit is saved first; if it cannot be, no mark is applied.
    if (!m_grid->finishEditing())
        return;
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    // The state as listed goes to ApplyCashierMark. A ChequeChangedMeanwhile from the write shows
    // its message and reloads, without the success message.
    const ChequeState shown = ChequeStateAt(m_rows, row);
    try {
        const BusyCursor busy;
        Tdtm::instance().WriteList(
            [&](fb::Transaction& tx) { ApplyCashierMark(tx, shown, m_session.userCode(), mark); });
    } catch (const ChequeChangedMeanwhile& e) {
        Prompt::Warning(e.message());
        reload();
        return;
    }
    // Pay and UndoPayment share one message, while exchange and undoing it each have their own.
    switch (mark) {
    case CashierMark::Pay:
    case CashierMark::UndoPayment:
        Prompt::Information(QStringLiteral("Ateração Realizada!"));
        break;
    case CashierMark::Exchange:
        Prompt::Information(QStringLiteral("Cheque Trocado!"));
        break;
    case CashierMark::UndoExchange:
        Prompt::Information(QStringLiteral("Cheque Destrocado!"));
        break;
    }
    reload();
}

// ---------------------------------------------------------------------------

void TFrmChqAltSitCaixa::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show connects to the MDI area, so hiding and showing again adds no second
    // connection.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = frame->mdiArea()) {
            // The active window at first show is recorded, so the first activation has something
            // to compare with.
            m_lastActive = area->activeSubWindow();
            connect(area, &QMdiArea::subWindowActivated, this, &TFrmChqAltSitCaixa::subWindowActivated);
        }
    }
}

void TFrmChqAltSitCaixa::closeEvent(QCloseEvent* event)
{
    // A correction still in its cell is saved; one that cannot be is not lost.
    if (!m_grid->finishEditing()) {
        // Ignoring the event keeps the window open with the editor still in its cell.
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace kestro
