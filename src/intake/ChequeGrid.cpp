/*
 * Drives the one-row cheque grid. ChequeColumns defines four editable number columns plus an
 * optional display-only situation column. ChequeCellDelegate gives each cell a digits-only line
 * editor and turns Enter, Tab and the arrow keys typed in it into the grid's enterPressed and
 * step. The grid maps the same keys when no editor is open. Operator moves between columns are
 * reported through columnLeft, but not while m_moving marks a change the program makes. Values are
 * kept in rows() by field name, and an empty cell is a null QVariant.
 */
#include "intake/ChequeGrid.h"

#include "core/ChequeReader.h"
#include "ui/Prompt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace kestro {

namespace {

QList<GridColumn> ChequeColumns(bool withSituation)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn bank{QStringLiteral("   Número Banco  "), QStringLiteral("NUM_BANCO"), ColumnFormat::Integer, right,
                    110};
    GridColumn branch{QStringLiteral("  Número Agencia"), QStringLiteral("NUM_AGENCIA"), ColumnFormat::Text, right,
                      110};
    GridColumn account{QStringLiteral("         Número Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, right,
                       130};
    GridColumn number{QStringLiteral("   Número Ch"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 100};
    GridColumn situation{QStringLiteral("             Nome Situação"), QStringLiteral("NOME_SITUACAO"),
                         ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 200};
    bank.editable = branch.editable = account.editable = number.editable = true;
    // Without the situation column, the first four columns keep the same indices (0 to 3), so the
    // column constants hold for both layouts.
    if (!withSituation)
        return {bank, branch, account, number};
    return {bank, branch, account, number, situation};
}

// Digits only, as many as the column takes: branch four and account seven
// (their masks); bank and cheque number more than they should have, so that
// the length warnings can tell the operator.
QString DigitsPattern(int column)
{
    switch (column) {
    case ChequeGrid::kBranchColumn:
        return QStringLiteral("\\d{0,4}");
    case ChequeGrid::kAccountColumn:
        return QStringLiteral("\\d{0,7}");
    default:
        // For example, the bank column accepts up to nine digits, although warnOverlongNumbers
        // flags anything longer than three.
        return QStringLiteral("\\d{0,9}");
    }
}

class ChequeCellDelegate final : public QStyledItemDelegate {
public:
    explicit ChequeCellDelegate(ChequeGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        // finishEditing finds open editors in the viewport by this object name.
        edit->setObjectName(QStringLiteral("edit_cell_che_inc"));
        // The pattern is chosen by the cell's column: in the branch column a fifth digit is
        // rejected by \d{0,4}.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(DigitsPattern(index.column())), edit));
        edit->setFrame(false);
        return edit;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // An empty or blank entry is stored as an invalid QVariant, so bank() and the other
        // getters return NULL rather than "".
        const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        if (text.isEmpty())
            model->setData(index, QVariant(), Qt::EditRole);
        else
            model->setData(index, text, Qt::EditRole);
    }

protected:
    // For a key typed inside an open editor, the value is committed first so it is stored before
    // the editor closes; then the cursor moves. Shift+Down counts as left, like Shift+Tab.
    // Returning true keeps these keys from the editor and from the default handling.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int direction = 0;
            bool enter = false;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                enter = true;
                break;
            case Qt::Key_Tab:
            case Qt::Key_Down:
                direction = key->modifiers() & Qt::ShiftModifier ? -1 : 1;
                break;
            case Qt::Key_Backtab:
            case Qt::Key_Up:
                direction = -1;
                break;
            default:
                return QStyledItemDelegate::eventFilter(object, event);
            }
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (enter)
                m_grid->enterPressed();
            else
                m_grid->step(direction);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ChequeGrid* m_grid;
};

}  // namespace

ChequeGrid::ChequeGrid(QWidget* parent, Columns columns)
    : Grid(parent)
    , m_withSituation(columns == Columns::WithSituation)
{
    setColumns(ChequeColumns(m_withSituation));
    // Single-cell selection and no Tab navigation, because event() turns Tab into a move along the
    // row.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setItemDelegate(new ChequeCellDelegate(this));
    horizontalHeader()->setStretchLastSection(true);
    // Gives the grid its one row from the start, with an empty situation.
    startRow({});
    // The height fits the header, exactly one row, both frame edges and four pixels of slack.
    setFixedHeight(horizontalHeader()->sizeHint().height() + verticalHeader()->defaultSectionSize() + 2 * frameWidth()
                   + 4);
}

void ChequeGrid::startRow(const QString& situationName)
{
    // m_moving stays true until the function returns, so the goToColumn below emits no columnLeft.
    QScopedValueRollback moving(m_moving, true);
    // An open editor is closed first so that it cannot write into the new row afterwards.
    finishEditing();
    QStringList fields{QStringLiteral("NUM_BANCO"), QStringLiteral("NUM_AGENCIA"), QStringLiteral("NUM_CONTA"),
                       QStringLiteral("NUM_CHEQUE")};
    QList<QVariant> row{QVariant(), QVariant(), QVariant(), QVariant()};
    if (m_withSituation) {
        fields << QStringLiteral("NOME_SITUACAO");
        row << situationName;
    }
    rows()->setFields(fields);
    rows()->appendRow(row);
    goToColumn(kBankColumn);
}

void ChequeGrid::fill(const ReaderLine& line)
{
    // Closing an open editor first keeps its later commit from overwriting the values just read.
    // The situation and the current column are left as they are.
    finishEditing();
    rows()->setValue(0, QStringLiteral("NUM_BANCO"), line.bank);
    rows()->setValue(0, QStringLiteral("NUM_AGENCIA"), line.branch);
    rows()->setValue(0, QStringLiteral("NUM_CHEQUE"), line.chequeNumber);
    rows()->setValue(0, QStringLiteral("NUM_CONTA"), line.account);
}

QString ChequeGrid::cellText(int column) const
{
    // Uses the display text, so the result matches what the cell shows and not the stored variant.
    return rows()->data(rows()->index(0, column), Qt::DisplayRole).toString().trimmed();
}

void ChequeGrid::finishEditing()
{
    // Nothing to do unless a cell is being edited.
    if (state() != QAbstractItemView::EditingState)
        return;
    // The delegate's editor lives in the viewport; a closed one only waits
    // there, hidden, for its deletion.
    const auto editors = viewport()->findChildren<QLineEdit*>(QStringLiteral("edit_cell_che_inc"));
    for (QLineEdit* editor : editors) {
        if (!editor->isHidden()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void ChequeGrid::goToColumn(int column)
{
    QScopedValueRollback moving(m_moving, true);
    // With no row there is no index to select.
    if (rows()->rowCount() == 0)
        return;
    selectionModel()->setCurrentIndex(rows()->index(0, column), QItemSelectionModel::ClearAndSelect);
}

int ChequeGrid::currentColumn() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : -1;
}

void ChequeGrid::step(int direction)
{
    // With no current cell (-1) and direction +1: qMax gives 0, plus 1 gives column 1. At the last
    // column, +1 is bounded back to the same column, so nothing changes. Keyboard steps leave
    // m_moving false, so they do emit columnLeft.
    const int column = qBound(0, qMax(0, currentColumn()) + direction, lastColumn());
    if (column != currentColumn())
        selectionModel()->setCurrentIndex(rows()->index(0, column), QItemSelectionModel::ClearAndSelect);
}

void ChequeGrid::enterPressed()
{
    // The last column is 4 with a situation column and 3 without one.
    if (currentColumn() >= lastColumn())
        emit leaveForward();
    else
        step(1);
}

int ChequeGrid::lastColumn() const { return m_withSituation ? kSituationColumn : kNumberColumn; }

// The two checks are independent, so both warnings can appear one after the other.
void ChequeGrid::warnOverlongNumbers() const
{
    if (cellText(kBankColumn).size() > 3)
        Prompt::Warning(QStringLiteral("Número do Banco Maior do Que o Permitido!"));
    if (cellText(kNumberColumn).size() > 6)
        Prompt::Warning(QStringLiteral("Número do Cheque Maior do Que o Permitido!"));
}

bool ChequeGrid::event(QEvent* event)
{
    // Tab reaches event() before keyPressEvent and would otherwise move the focus out of the
    // widget; here it moves along the row instead. Shift+Tab may arrive as Backtab or as Tab with
    // Shift held.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            step(back ? -1 : 1);
            return true;
        }
    }
    return Grid::event(event);
}

void ChequeGrid::keyPressEvent(QKeyEvent* event)
{
    // Up and Down would change rows. The row never changes, so they step left or right instead.
    switch (event->key()) {
    case Qt::Key_Down:
        step(1);
        return;
    case Qt::Key_Up:
        step(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterPressed();
        return;
    default:
        Grid::keyPressEvent(event);
    }
}

void ChequeGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    Grid::currentChanged(current, previous);
    // Only an operator move between two valid cells in different columns counts. For example,
    // moving from column 1 to column 2 emits columnLeft(1).
    if (!m_moving && previous.isValid() && current.isValid() && current.column() != previous.column())
        emit columnLeft(previous.column());
}

}  // namespace kestro
