/*
 * Builds the two-page window that the registries share and runs its browse and edit cycle. The
 * grid's current row picks the record, and the subclass shows that record through showRecord.
 * m_editing switches the buttons between browsing (insert, alter, delete, navigate) and editing
 * (save, cancel, data panel). Subclasses supply columns, reading, saving and removing through the
 * pure virtual hooks, and must call finishSetup once their inputs are built. The table is first
 * read on the first Show event. After each save or delete, every row is read again and the saved
 * key, or the previous position, is selected.
 */
#include "registries/RecordMaintenanceWindow.h"

#include "data/Tdtm.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestro {

// Only widgets and connections are made here; no virtual hook is called, because the subclass is
// not yet built while this runs, so finishSetup does that part.
RecordMaintenanceWindow::RecordMaintenanceWindow(const QString& caption, const QString& heading, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(caption);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgc_manutencao"));
    auto* record = new QWidget;
    record->setObjectName(QStringLiteral("ts_cadastro"));
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("ts_consulta"));
    m_pages->addTab(record, QStringLiteral("Cadastro"));
    m_pages->addTab(list, QStringLiteral("Consulta"));

    m_insert = MakeButton(QStringLiteral("&Inserir"), QStringLiteral("bt_inserir"), record);
    m_alter = MakeButton(QStringLiteral("&Alterar"), QStringLiteral("bt_alterar"), record);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar"), record);
    m_delete = MakeButton(QStringLiteral("&Excluir"), QStringLiteral("bt_excluir"), record);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), record);
    m_previous = new QToolButton(record);
    m_previous->setObjectName(QStringLiteral("bt_anterior"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setToolTip(QStringLiteral("Registro anterior"));
    m_next = new QToolButton(record);
    m_next->setObjectName(QStringLiteral("bt_proximo"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setToolTip(QStringLiteral("Próximo registro"));
    m_panel = new QGroupBox(record);
    m_panel->setObjectName(QStringLiteral("pnl_dados"));

    auto* buttons = new QHBoxLayout;
    // The casts give the initializer list one element type, since the buttons are of two classes.
    for (QWidget* b : {static_cast<QWidget*>(m_insert), static_cast<QWidget*>(m_alter), static_cast<QWidget*>(m_save),
                       static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_cancel)})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->addLayout(buttons);
    recordLayout->addWidget(m_panel, 1);

    m_grid = new Grid(list);
    m_grid->setObjectName(QStringLiteral("grid_consulta"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(heading, this));
    layout->addWidget(m_pages, 1);

    connect(m_insert, &QPushButton::clicked, this, &RecordMaintenanceWindow::Inserir);
    connect(m_alter, &QPushButton::clicked, this, &RecordMaintenanceWindow::Alterar);
    connect(m_save, &QPushButton::clicked, this, &RecordMaintenanceWindow::Salvar);
    connect(m_delete, &QPushButton::clicked, this, &RecordMaintenanceWindow::Excluir);
    connect(m_cancel, &QPushButton::clicked, this, &RecordMaintenanceWindow::Cancelar);
    connect(m_previous, &QToolButton::clicked, this, &RecordMaintenanceWindow::Anterior);
    connect(m_next, &QToolButton::clicked, this, &RecordMaintenanceWindow::Proximo);
    // While editing, a row change does not refresh the inputs, so the values being typed are not
    // overwritten.
    connect(m_grid, &Grid::currentRowChanged, this, [this](int row) {
        if (!m_editing)
            showRecord(row);
    });
}

// Runs after the subclass has filled panel(): it takes the columns from the subclass, fixes the
// tab order across the buttons and navigator, and starts in browse mode with the data panel
// disabled.
void RecordMaintenanceWindow::finishSetup()
{
    m_grid->setColumns(columns());
    setTabOrder(m_insert, m_alter);
    setTabOrder(m_alter, m_save);
    setTabOrder(m_save, m_delete);
    setTabOrder(m_delete, m_cancel);
    setTabOrder(m_cancel, m_previous);
    setTabOrder(m_previous, m_next);
    InstallEnterAsTab(this);
    setEditing(false);
}

bool RecordMaintenanceWindow::event(QEvent* event)
{
    // The base handling runs first and its result is returned unchanged; the first read only
    // follows it.
    const bool result = QWidget::event(event);
    // The table opens when the window is first shown.
    if (event->type() == QEvent::Show && !m_opened) {
        // The flag is set before the read, so a first read that fails is not repeated on a later
        // show.
        m_opened = true;
        Guarded([&] { reload({}); });
    }
    return result;
}

// Reads every row in one read call, then selects the row whose keyField equals keyToShow. Without
// such a row it keeps the previous position clamped into range: previous row 7 with 5 rows left
// gives qBound(0, 7, 4) = 4, the last row. On an empty table the row stays -1 and showRecord(-1)
// empties the inputs.
void RecordMaintenanceWindow::reload(const QVariant& keyToShow)
{
    const Rows rows = Tdtm::instance().Read([&](fb::Transaction& tx) { return readRows(tx); });
    // Taken before showRows replaces the rows.
    const int previous = m_grid->currentRow();
    m_grid->showRows(rows);
    int row = keyToShow.isValid() ? m_grid->rows()->findRow(keyField(), keyToShow) : -1;
    if (row < 0 && !rows.isEmpty())
        row = qBound(0, previous, int(rows.size()) - 1);
    m_grid->selectRow(row);
    showRecord(row);
}

// The two button groups are always in opposite states, and the data panel is enabled only while
// editing, so the inputs cannot change while browsing.
void RecordMaintenanceWindow::setEditing(bool editing)
{
    m_editing = editing;
    SetEnabled({m_insert, m_alter, m_delete, m_previous, m_next}, !editing);
    SetEnabled({m_save, m_cancel, m_panel}, editing);
}

// An invalid QVariant means no row is selected; Excluir takes that to mean there is nothing to
// delete.
QVariant RecordMaintenanceWindow::currentKey() const
{
    const int row = m_grid->currentRow();
    return row < 0 ? QVariant() : m_grid->rows()->value(row, keyField());
}

// m_inserting tells save() to add a row. Page 0 is "Cadastro", so the emptied inputs are visible
// when focus lands on the first of them.
void RecordMaintenanceWindow::Inserir()
{
    if (m_editing)
        return;
    m_inserting = true;
    showRecord(-1);
    setEditing(true);
    m_pages->setCurrentIndex(0);
    firstInput()->setFocus();
}

void RecordMaintenanceWindow::Alterar()
{
    if (m_editing)
        return;
    // As a data set does, editing an empty table starts a new row.
    m_inserting = m_grid->currentRow() < 0;
    if (m_inserting)
        showRecord(-1);
    setEditing(true);
    m_pages->setCurrentIndex(0);
    firstInput()->setFocus();
}

// validate() runs before anything is written. The key of the current row is passed even when
// inserting, and save() decides by the flag whether to use it. The key that save() returns is the
// row that reload then selects.
void RecordMaintenanceWindow::Salvar()
{
    if (!m_editing || !validate())
        return;
    QVariant saved;
    const bool ok = Guarded([&] {
        const QVariant key = currentKey();
        saved = Tdtm::instance().Write([&](fb::Transaction& tx) { return save(tx, m_inserting, key); });
    });
    if (!ok)
        return;  // still editing: the user corrects or cancels
    setEditing(false);
    m_inserting = false;
    // The reread is guarded on its own: by now the row is written and the window has left edit
    // mode, so a failed read cannot send it back to editing.
    Guarded([&] { reload(saved); });
    m_insert->setFocus();
}

// Nothing is written. Showing the current row again discards the typed values. After a cancelled
// insert, that is the row that was selected before Inserir.
void RecordMaintenanceWindow::Cancelar()
{
    if (!m_editing)
        return;
    setEditing(false);
    m_inserting = false;
    showRecord(m_grid->currentRow());
}

// Works only while browsing and with a selected row. remove() reports whether the row was deleted.
// When it was not, the window beeps and shows usedByChequesText for UsedByCheques and
// usedByHistoryText for any other outcome, and the grid is not reread.
void RecordMaintenanceWindow::Excluir()
{
    if (m_editing)
        return;
    const QVariant key = currentKey();
    if (!key.isValid())
        return;
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    if (!Guarded([&] { outcome = Tdtm::instance().Write([&](fb::Transaction& tx) { return remove(tx, key); }); }))
        return;
    if (outcome != DeleteOutcome::Deleted) {
        Prompt::Beep();
        Prompt::Error(outcome == DeleteOutcome::UsedByCheques ? usedByChequesText() : usedByHistoryText());
        return;
    }
    setEditing(false);
    Guarded([&] { reload({}); });
}

// Only while browsing; nothing moves at row 0, or when no row is selected (-1).
void RecordMaintenanceWindow::Anterior()
{
    if (!m_editing && m_grid->currentRow() > 0)
        m_grid->selectRow(m_grid->currentRow() - 1);
}

// With no row selected, -1 + 1 = 0, so the first row is selected whenever the grid has any rows.
void RecordMaintenanceWindow::Proximo()
{
    if (!m_editing && m_grid->currentRow() + 1 < m_grid->rows()->rowCount())
        m_grid->selectRow(m_grid->currentRow() + 1);
}

}  // namespace kestro
