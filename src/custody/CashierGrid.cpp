/*
 * Edits the cheque cells of the cashier grid in place without writing to the model. The delegate
 * builds a combo, a client lookup or a line edit for each column. It fills that editor from the
 * grid's rows, or from input held back for a reopen. On commit it hands the editor's CellInput to
 * the grid's onEdited and records in m_lastEditRefused whether the edit was kept. Enter in an
 * editor commits, closes and, unless the edit was refused, moves to the next column; Enter outside
 * an editor only moves. The delegate also colours each row's text from its CD_SITUACAO and TROCADO
 * values.
 */
#include "custody/CashierGrid.h"

#include "core/CashierMarks.h"
#include "core/Dates.h"
#include "core/Money.h"
#include "core/Situations.h"
#include "ui/ClientLookupEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace kestro {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

QList<GridColumn> CashierColumns()
{
    // The order must match the Column enum, because columns[c] is indexed by it: "Tipo" is
    // PaymentTerm, "Situação" is SituationName and "Trocado" is Exchanged.
    QList<GridColumn> columns = {
        {QStringLiteral("       Nome Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, kLeft, 170},
        {QStringLiteral("Nº Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, kRight, 80},
        {QStringLiteral("          Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, kRight, 100},
        {QStringLiteral("Tipo"), QStringLiteral("TIPO"), ColumnFormat::Text, kCentre, 45},
        {QStringLiteral("                 Emitente"), QStringLiteral("NOME_EMITENTE"), ColumnFormat::Text, kLeft, 220},
        {QStringLiteral("                 Portador"), QStringLiteral("NOME_PORTADOR"), ColumnFormat::Text, kLeft, 220},
        {QStringLiteral("Dt Vencto"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, kCentre, 80},
        {QStringLiteral("Situação"), QStringLiteral("NOME_SITUACAO"), ColumnFormat::Text, kLeft, 120},
        {QStringLiteral("Trocado"), QStringLiteral("TROCADO"), ColumnFormat::Text, kCentre, 60},
    };
    // PaymentTerm, SituationName and Exchanged stay read-only.
    for (int c : {CashierGrid::Bank, CashierGrid::Number, CashierGrid::Value, CashierGrid::Drawer, CashierGrid::Bearer,
                  CashierGrid::Due})
        columns[c].editable = true;
    return columns;
}

}  // namespace

// The editors of the grid's cells, and the row colours.
class CashierCellDelegate final : public QStyledItemDelegate {
public:
    explicit CashierCellDelegate(CashierGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        switch (index.column()) {
        case CashierGrid::Bank: {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cmb_banco_alt_caixa"));
            for (const BankRow& bank : m_grid->banks())
                combo->addItem(bank.name, bank.number);
            // m_open always holds the editor made last. Being a QPointer, it reads null once that
            // editor is destroyed.
            m_open = combo;
            return combo;
        }
        case CashierGrid::Drawer:
        case CashierGrid::Bearer: {
            auto* client = new ClientLookupEdit(parent);
            // Enter saves a cell: the one that picks a client only fills it.
            client->setEnterGoesOnAfterPick(false);
            client->setObjectName(index.column() == CashierGrid::Drawer ? QStringLiteral("edit_emitente_alt_caixa")
                                                                        : QStringLiteral("edit_portador_alt_caixa"));
            m_open = client;
            return client;
        }
        default:
            break;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (index.column() == CashierGrid::Number) {
            edit->setObjectName(QStringLiteral("edit_numero_alt_caixa"));
            // The validator takes up to nine digits, or none at all.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
        } else if (index.column() == CashierGrid::Value) {
            edit->setObjectName(QStringLiteral("edit_valor_alt_caixa"));
            edit->setAlignment(kRight);
            // Only the length is limited here; whether the amount is valid is for onEdited to
            // judge.
            edit->setMaxLength(16);
        } else {
            edit->setObjectName(QStringLiteral("edit_vencto_alt_caixa"));
            // Day, month and two-digit year; unfilled places show as '_'.
            edit->setInputMask(QStringLiteral("99/99/00;_"));
        }
        m_open = edit;
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Input held for this very cell wins once over the stored value. It is then cleared, so
        // later openings show the row's value again.
        if (m_restore && m_restoreCell == index) {
            put(editor, *m_restore);
            m_restore.reset();
            return;
        }
        const RowModel* rows = m_grid->rows();
        CellInput shown;
        switch (index.column()) {
        case CashierGrid::Bank:
            shown.bank = rows->value(index.row(), QStringLiteral("NUM_BANCO")).toInt();
            break;
        case CashierGrid::Value:
            // Value and Due are read from their stored columns, not from the displayed text, so
            // the editor starts from the amount and the date themselves.
            shown.text = rows->value(index.row(), QStringLiteral("VALOR")).value<Money>().toString();
            break;
        case CashierGrid::Due:
            shown.text = FormatDate(rows->value(index.row(), QStringLiteral("D_VENCIMENTO")).toDate());
            break;
        default:
            // Number, Drawer and Bearer start from the cell's own edit text.
            shown.text = index.data(Qt::EditRole).toString();
            break;
        }
        put(editor, shown);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // With no onEdited handler every edit counts as kept. The model passed in is never written
        // here.
        const bool kept = m_grid->onEdited ? m_grid->onEdited(index, take(editor)) : true;
        // eventFilter and finishEditing read this flag right after commitData, which reaches this
        // method before it returns.
        m_grid->m_lastEditRefused = !kept;
    }

    void restore(const QModelIndex& cell, const CellInput& input)
    {
        m_restoreCell = cell;
        // The input is held until setEditorData runs for this cell. The persistent index follows
        // the cell if rows are inserted or removed.
        m_restore = input;
    }

    QWidget* openEditor() const { return m_open; }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // An invalid colour keeps the palette. Selected text is drawn lighter so that it still
        // reads on the highlight.
        const QColor colour = m_grid->rowColour(index.row());
        if (colour.isValid()) {
            option->palette.setColor(QPalette::Text, colour);
            option->palette.setColor(QPalette::HighlightedText, colour.lighter(170));
        }
    }

    // Enter ends the edit and moves to the next column; Escape drops it.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                const bool refused = m_grid->m_lastEditRefused;
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // After a refused edit the current cell stays where it is, so that reopen can put
                // the input back in that same cell.
                if (!refused)
                    m_grid->stepColumn();
                // The key is swallowed so that the base filter does not commit and close the
                // editor a second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static void put(QWidget* editor, const CellInput& input)
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // findData gives -1 for a bank not in the list, which leaves the combo with nothing
            // chosen.
            combo->setCurrentIndex(combo->findData(input.bank));
        } else if (auto* client = qobject_cast<ClientLookupEdit*>(editor)) {
            // A picked client is restored as the choice itself, not only its text.
            if (input.client)
                client->chooseClient(*input.client);
            else
                client->setText(input.text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(input.text);
            // Selecting all the text lets typing replace it.
            edit->selectAll();
        }
    }

    static CellInput take(QWidget* editor)
    {
        CellInput input;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            input.bank = combo->currentData().toInt();
            input.text = combo->currentText();
        } else if (auto* client = qobject_cast<ClientLookupEdit*>(editor)) {
            input.text = client->text();
            input.client = client->client();
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            input.text = edit->text();
        }
        return input;
    }

    CashierGrid* m_grid;
    // mutable because createEditor and setEditorData are const overrides that set it.
    mutable QPointer<QWidget> m_open;
    mutable std::optional<CellInput> m_restore;
    QPersistentModelIndex m_restoreCell;
};

CashierGrid::CashierGrid(QWidget* parent)
    : Grid(parent)
    , m_delegate(new CashierCellDelegate(this))
{
    setColumns(CashierColumns());
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setToolTip(QStringLiteral("Click Inverso para Escolher Opção"));
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void CashierGrid::setBanks(const QList<BankRow>& banks) { m_banks = banks; }

bool CashierGrid::isEditing() const
{
    QWidget* editor = m_delegate->openEditor();
    // The view's state alone is not enough: the last editor made must still exist and be shown.
    return state() == QAbstractItemView::EditingState && editor && editor->isVisible();
}

bool CashierGrid::finishEditing()
{
    if (!isEditing())
        return true;
    QWidget* editor = m_delegate->openEditor();
    // The flag is reset first, so that a refusal left over from an earlier edit is not reported
    // here.
    m_lastEditRefused = false;
    commitData(editor);
    const bool refused = m_lastEditRefused;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

void CashierGrid::reopen(const QModelIndex& cell, const CellInput& input)
{
    // An invalid cell leaves the grid as it is.
    if (!cell.isValid())
        return;
    // Focus and the current cell come first, and restore is called before edit, so that
    // setEditorData finds the held input when the editor opens.
    setFocus(Qt::OtherFocusReason);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    m_delegate->restore(cell, input);
    edit(cell);
}

QColor CashierGrid::rowColour(int row) const
{
    // Paid at the cashier is tested first: a row that is both paid at the cashier and exchanged is
    // drawn in blue.
    if (rows()->value(row, QStringLiteral("CD_SITUACAO")).toInt() == Situation::PaidAtCashier)
        return QColor(Qt::blue);
    // TROCADO is trimmed because a CHAR column pads it.
    if (rows()->value(row, QStringLiteral("TROCADO")).toString().trimmed() == kExchanged)
        return QColor(Qt::darkGreen);
    return {};
}

void CashierGrid::stepColumn()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Example: from Exchanged (8) the next column is (8 + 1) % 9 = 0, Bank. Read-only columns are
    // stepped onto as well.
    const int next = (current.column() + 1) % ColumnCount;
    // Only the current cell moves; no editor is opened.
    selectionModel()->setCurrentIndex(model()->index(current.row(), next), QItemSelectionModel::ClearAndSelect);
}

void CashierGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter with no editor open only moves the current cell and is not passed to Grid.
        stepColumn();
        return;
    }
    Grid::keyPressEvent(event);
}

}  // namespace kestro
