/*
 * A report window for the cheques received in a period, chosen by payment term, user and whether
 * exchanged cheques are included, with count and VALOR total. Its one editable column, the due
 * date, uses DueDateDelegate. When a cell is left, the delegate defers the work through a zero
 * timer and calls CorrectDueDate. That method writes the date in a transaction and updates the
 * row, or reloads the list when the stored cheque changed. When the delegate gets false back, it
 * reopens the cell with the text typed. TermEnter sends Enter on either term button on to the user
 * combo. Print sends the list straight to the default printer through TFrmChqImp.
 */
#include "reportwindows/TFrmChqRecHj.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/PaymentTerm.h"
#include "data/Tdtm.h"
#include "operations/ChequeReports.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/Choices.h"
#include "reportlayouts/TFrmChqImp.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>

namespace kestro {

namespace {

// Index 8 here is D_VENCIMENTO, which kDueColumn names and which gets the delegate. It is the only
// column marked editable.
QList<GridColumn> ReceivedColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumn due{QStringLiteral("Dt Vencto"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, left, 80};
    due.editable = true;
    return {{QStringLiteral("Cpf/cnpj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, left, 120},
            {QStringLiteral("Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 70},
            {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, left, 170},
            {QStringLiteral("Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, left, 80},
            {QStringLiteral("Agencia"), QStringLiteral("NUM_AGENCIA"), ColumnFormat::Text, left, 70},
            {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 100},
            {QStringLiteral("Tipo"), QStringLiteral("TIPO"), ColumnFormat::Text, left, 45},
            {QStringLiteral("Dt Recbto"), QStringLiteral("D_RECEBIMENTO"), ColumnFormat::Date, left, 80},
            due,
            {QStringLiteral("Litros"), QStringLiteral("LITROS"), ColumnFormat::Double, right, 80},
            {QStringLiteral("Placa"), QStringLiteral("PLACA"), ColumnFormat::Text, left, 80}};
}

// The editor of "Dt Vencto". A date typed there is written as soon as the
// cell is left (Enter, Tab, a click elsewhere). A text that is no date, or a
// write that fails, is reported and the cell opens again with what was
// typed, so nothing typed is lost.
class DueDateDelegate final : public QStyledItemDelegate {
public:
    // The delegate is parented to the grid and keeps a plain pointer to the window. The deferred
    // work below guards that pointer with a QPointer before using it.
    DueDateDelegate(Grid* grid, TFrmChqRecHj* window)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
        , m_window(window)
    {
    }

    // The editor is a bare line edit limited to ten characters. The text is parsed only when the
    // cell is left.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edit_vencto"));
        edit->setMaxLength(10);
        edit->setFrame(false);
        return edit;
    }

    // After a failed write, the row being reopened gets back the text typed instead of the stored
    // date. The flag is cleared at once, so any later opening shows the stored value again.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        if (m_retry && m_retryRow == index.row()) {
            edit->setText(m_retryText);
            m_retry = false;
        } else {
            edit->setText(index.data(Qt::DisplayRole).toString());
        }
        edit->selectAll();
    }

    // The model is never written here. Retyping the date already stored, for example, returns at
    // once with no write. Empty or unparsable text goes on to the warning.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString typed = static_cast<QLineEdit*>(editor)->text();
        const QDate current = m_grid->rows()->value(index.row(), QStringLiteral("D_VENCIMENTO")).toDate();
        const std::optional<QDate> due = ParseDate(typed);
        if (due && !due->isNull() && *due == current)
            return;
        // The row and text are copied into the lambda because the editor no longer exists when it
        // runs. The grid is its context object, so the lambda does not run if the grid is gone,
        // and the QPointer covers a closed window.
        const int row = index.row();
        QPointer<TFrmChqRecHj> window = m_window;
        // After the editor has closed: a message box must not come up while
        // the view is still closing it.
        QTimer::singleShot(0, m_grid, [this, window, row, typed, due] {
            if (!window)
                return;
            if (!due || due->isNull()) {
                Prompt::Warning(QStringLiteral("Data de Vencimento Inválida!"));
                reopen(row, typed);
                return;
            }
            // CorrectDueDate returns false only when the value should be tried again, so only then
            // does the cell reopen.
            if (!window->CorrectDueDate(row, *due))
                reopen(row, typed);
        });
    }

private:
    // A row past the current count, as after a reload with fewer rows, is not reopened. The retry
    // state is set before edit() because edit() calls setEditorData, which reads it.
    void reopen(int row, const QString& typed) const
    {
        if (row >= m_grid->rows()->rowCount())
            return;
        m_retry = true;
        m_retryRow = row;
        m_retryText = typed;
        const QModelIndex index = m_grid->rows()->index(row, TFrmChqRecHj::kDueColumn);
        m_grid->setCurrentIndex(index);
        m_grid->setFocus();
        m_grid->edit(index);
    }

    Grid* m_grid;
    TFrmChqRecHj* m_window;
    // These fields are mutable because the delegate methods that change them are const.
    mutable bool m_retry = false;
    mutable int m_retryRow = -1;
    mutable QString m_retryText;
};

// Enter on a term button goes on to the user list.
class TermEnter final : public QObject {
public:
    TermEnter(QObject* parent, QWidget* next)
        : QObject(parent)
        , m_next(next)
    {
    }

protected:
    // Other keys and events go through untouched. Return or Enter is consumed so the radio button
    // does not act on it, and the focus moves on as if by Tab.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QWidget* m_next;
};

}  // namespace

// The period starts as yesterday to today.
TFrmChqRecHj::TFrmChqRecHj(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmChqRecHj"), QStringLiteral("Relátorios de Cheques Recebidos"),
                   QStringLiteral("Relatório de Cheques Recebidos"), parent)
{
    m_term = new RadioChoice(QStringLiteral("Tipo"), {QStringLiteral("À Vista"), QStringLiteral("À Prazo")},
                             QStringLiteral("rd_tipo"), this);
    m_term->button(0)->setObjectName(QStringLiteral("Rdb_AV"));
    m_term->button(1)->setObjectName(QStringLiteral("Rdb_AP"));
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cmb_buscar"));
    m_user->setMinimumWidth(220);
    FillWithUsers(m_user);
    m_from = makeDate(QStringLiteral("edit_inicial"), Today().addDays(-1));
    m_to = makeDate(QStringLiteral("edit_final"), Today());
    makeButtons(QStringLiteral("&Buscar"), QStringLiteral("Bt_ok"), QStringLiteral("Imprimir"),
                QStringLiteral("BitBtn1"));
    m_exchanged = new QCheckBox(QStringLiteral("Incluir Cheques TROCADOS"), this);
    m_exchanged->setObjectName(QStringLiteral("CqBox_trocado"));
    m_list->setObjectName(QStringLiteral("grid_chqrec"));
    m_list->setColumns(ReceivedColumns());
    // Only the due column gets the delegate, and the grid owns it.
    m_list->setItemDelegateForColumn(kDueColumn, new DueDateDelegate(m_list, this));

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Usuário"), m_user);
    AddRow(fields, 1, 0, QStringLiteral("Data Inicial"), m_from);
    AddRow(fields, 1, 2, QStringLiteral("Data Final"), m_to);
    QVBoxLayout* buttons = ButtonColumn({m_search, m_print, m_cancel});
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(m_term);
    inputs->addLayout(fields);
    inputs->addWidget(m_exchanged);
    inputs->addStretch();
    inputs->addLayout(buttons);
    const QList<QWidget*> terms = {m_term->button(0), m_term->button(1)};
    finishLayout(inputs,
                 {m_term->button(0), m_term->button(1), m_user, m_from, m_to, m_search, m_print, m_cancel, m_exchanged},
                 m_cancel, terms);
    // Each filter is parented to its button and is deleted with it.
    for (QWidget* term : terms)
        term->installEventFilter(new TermEnter(term, m_user));

    m_moves = new ControlMoves(this, {m_from, m_to, m_user, m_list}, {},
                               [this](const ControlMove& move) { controlEntered(move.entered); });
    m_term->button(0)->setFocus();
}

TFrmChqRecHj::~TFrmChqRecHj() { m_moves->stop(); }

// The term buttons and the exchanged check change what a search returns, so entering any of them
// closes the list shown.
void TFrmChqRecHj::controlEntered(QWidget* control)
{
    if (control == m_term->button(0) || control == m_term->button(1) || control == m_exchanged)
        closeList();
}

// The checks run in this order: term, both dates, then a user, which this window requires.
void TFrmChqRecHj::Search()
{
    const Tdtm& dtm = Tdtm::instance();
    if (m_term->chosen() < 0) {
        dtm.ShowFillFieldsMessage();
        return;
    }
    if (!requireDate(m_from) || !requireDate(m_to))
        return;
    if (m_user->currentIndex() < 0) {
        dtm.ShowFillFieldsMessage();
        return;
    }
    // The first button (index 0) maps to the at-sight term and any other choice to post-dated. The
    // exchanged check decides whether exchanged cheques are included.
    const ReceivedChequesFilter filter{m_term->chosen() == 0 ? kPaymentTermAtSight : kPaymentTermPostDated,
                                       ChosenCode(m_user), m_from->date(), m_to->date(), m_exchanged->isChecked()};
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadReceivedCheques(tx, filter, sink); });
    m_list->setFocus();
    // With rows, the focus leaves the list for the cancel button. Without rows, the list is closed
    // and the no-results message is shown.
    if (listHasRows()) {
        showTotalsOf(QStringLiteral("VALOR"));
        m_cancel->setFocus();
        return;
    }
    closeList();
    dtm.ShowNoResultsMessage();
}

// The row shown is rebuilt as a one-row Rows, with values in the model's field order, so
// ChequeStateAt reads the cheque as the user saw it. The write gets that state together with the
// new date and returns the recomputed term.
bool TFrmChqRecHj::CorrectDueDate(int row, const QDate& due)
{
    RowModel* rows = m_list->rows();
    // The inner braces make one empty row, which the loop fills field by field.
    Rows shownRow{rows->fields(), {{}}};
    for (const QString& field : shownRow.fields)
        shownRow.rows[0].append(rows->value(row, field));
    const ChequeState shown = ChequeStateAt(shownRow, 0);
    QString term;
    QString changedMeanwhile;
    try {
        term = Tdtm::instance().Write([&](fb::Transaction& tx) { return kestro::CorrectDueDate(tx, shown, due); });
    } catch (const StaleCheque& e) {
        changedMeanwhile = e.message();
    } catch (const ChequeGone& e) {
        changedMeanwhile = e.message();
    } catch (const ChequeBusy& e) {
        // Held at this moment: the date typed comes back to be tried again.
        Prompt::Warning(e.message());
        return false;
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
        return false;
    }
    if (!changedMeanwhile.isEmpty()) {
        // The row is no longer what the date was typed against: the list
        // shows the cheques as they are stored now.
        Prompt::Warning(changedMeanwhile);
        // True is returned after the reload so the delegate does not reopen a row that may now
        // hold another cheque.
        Search();
        return true;
    }
    // The row stays, whatever its new term; the totals do not change.
    rows->setValue(row, QStringLiteral("D_VENCIMENTO"), due);
    rows->setValue(row, QStringLiteral("TIPO"), term);
    return true;
}

// Every filter goes back to its empty state: no term, no dates, no user, exchanged unchecked, and
// the totals and list blank.
void TFrmChqRecHj::Cancel()
{
    m_term->clear();
    m_from->clear();
    m_to->clear();
    blankTotals();
    m_exchanged->setChecked(false);
    m_user->setCurrentIndex(-1);
    closeList();
}

// Without rows there is nothing to print. With rows, the list prints directly on the default
// printer and no preview is shown.
void TFrmChqRecHj::Print()
{
    if (!listHasRows()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    TFrmChqImp report;
    report.lb_tit = QStringLiteral("Relatório de Cheques Recebidos ");
    // Only the second button gives "À Prazo". Any other state, including no choice, prints "À
    // Vista".
    report.lb_tipo = m_term->chosen() == 1 ? QStringLiteral("À Prazo") : QStringLiteral("À Vista");
    report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    // The report's devol and alinea slots are reused for the plate and litres columns of this
    // list.
    report.devol = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
    report.alinea = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
    report.lb_quant = quantityText();
    report.lb_total = totalText();
    BindChequeReportForReceived(report, report::RowsOfList(*m_list->rows()));
    report::PrintOnDefaultPrinter(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
