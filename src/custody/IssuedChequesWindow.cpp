/*
 * Base widget for the windows that list the cheques one client issued. One constructor turns a
 * suffix into control names, and the other creates the client field, the two buttons and the grid.
 * The derived window must call layOut once it has made its own buttons. Buscar checks the typed
 * text, resolves the client and asks the derived window for receivedFrom. It then reads the list
 * in one read transaction and remembers the client and date, so reloadList can repeat the same
 * query later. refreshRow and showRow replace one shown row, and fall back to reloadList when that
 * fails.
 */
#include "custody/IssuedChequesWindow.h"

#include "data/Tdtm.h"
#include "operations/IssuedCheques.h"
#include "ui/ChildFrame.h"
#include "ui/ClientLookupEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/IssuedChequeColumns.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

// The four names are given in the order ControlNames declares its fields (client, search, cancel,
// grid). With suffix "exc" this yields Edit_cpf_exc, bt_buscar_exc, bt_cancelar_exc and grid_exc.
IssuedChequesWindow::IssuedChequesWindow(const QString& title, const QString& suffix, QWidget* parent)
    : IssuedChequesWindow(title,
                          {QStringLiteral("Edit_cpf_") + suffix, QStringLiteral("bt_buscar_") + suffix,
                           QStringLiteral("bt_cancelar_") + suffix, QStringLiteral("grid_") + suffix},
                          parent)
{
}

IssuedChequesWindow::IssuedChequesWindow(const QString& title, const ControlNames& names, QWidget* parent)
    : QWidget(parent)
    , m_client(new ClientLookupEdit(this))
    , m_search(MakeButton(QStringLiteral("&Buscar"), names.search, this))
    , m_cancel(MakeButton(QStringLiteral("&Cancelar"), names.cancel, this))
    , m_grid(new Grid(this))
    , m_heading(title)
{
    setWindowTitle(title);
    // The widget is deleted when closed, so no pointer to it may be used after the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Maximised like the other custody windows: the list's seven columns
    // want the whole width.
    MaximiseFrameWhenShown(this);
    m_client->setObjectName(names.client);
    m_client->setMinimumWidth(220);
    m_grid->setObjectName(names.grid);
    m_grid->setColumns(IssuedChequeColumns());
    m_grid->rows()->setBlockedRule();
    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Buscar(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancelar(); }); });
    EscapePresses(this, m_cancel);
}

// The search row is built without a parent and is owned by the vertical layout it is added to.
void IssuedChequesWindow::layOut(const QList<QPushButton*>& extraButtons, const QList<QWidget*>& enterExceptions)
{
    auto* search = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("CPF/CNPJ"), this);
    caption->setBuddy(m_client);
    search->addWidget(caption);
    search->addWidget(m_client);
    search->addWidget(m_search);
    search->addWidget(m_cancel);
    for (QPushButton* b : extraButtons)
        search->addWidget(b);
    search->addStretch();

    // Passing `this` makes this the widget's top-level layout.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(m_heading, this));
    layout->addLayout(search);
    // Stretch factor 1 gives the grid all the height the heading and search row leave.
    layout->addWidget(m_grid, 1);

    // Tab moves from the client field through the buttons, including the extra ones in the order
    // given, and ends on the grid.
    QList<QWidget*> chain = {m_client, m_search, m_cancel};
    for (QPushButton* b : extraButtons)
        chain.append(b);
    chain.append(m_grid);
    ChainTabOrder(chain);
    InstallEnterAsTab(this, enterExceptions);
}

void IssuedChequesWindow::focusControl(QWidget* control) { control->setFocus(Qt::OtherFocusReason); }

void IssuedChequesWindow::tellClientNotFound()
{
    Prompt::Warning(QStringLiteral("Cliente Não Encontrado! Digite o começo do CPF/CNPJ ou do nome e escolha o "
                                   "cliente na lista."));
}

// A grid row outside m_rows gives -1, the same as no row. This covers -1 for no selection and a
// stale index after the list shrank.
int IssuedChequesWindow::currentRow() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_rows.size() ? row : -1;
}

void IssuedChequesWindow::Buscar()
{
    // An empty or blank field beeps and warns before any client lookup is tried.
    if (m_client->text().trimmed().isEmpty()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Digite Algum Valor Para a Busca!"));
        focusControl(m_client);
        return;
    }
    const std::optional<int> client = m_client->resolveClient();
    if (!client) {
        tellClientNotFound();
        focusControl(m_client);
        return;
    }
    // A nullopt means the derived window has already told the user. The current list and the
    // remembered client stay as they were.
    const std::optional<QDate> from = receivedFrom();
    if (!from)
        return;
    // Stored before reading so reloadList and refreshRow repeat exactly this query.
    m_listedClient = *client;
    m_listedFrom = *from;
    showList(Tdtm::instance().Read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, *client, *from); }));
    focusControl(m_grid);
    // listLoaded runs even when the list is empty, so a derived window sees the empty list before
    // closeList below.
    listLoaded();
    if (m_rows.isEmpty()) {
        // An empty result closes the list and forgets the client. listClosed is not called on this
        // path, only from Cancelar.
        closeList();
        Prompt::Information(QStringLiteral("Cliente Não Emitiu Cheques !"));
        focusControl(m_client);
    }
}

void IssuedChequesWindow::Cancelar()
{
    // listClosed runs last, after the rows, the remembered client and the field are already
    // cleared.
    closeList();
    m_client->clearClient();
    focusControl(m_client);
    listClosed();
}

void IssuedChequesWindow::showList(const Rows& rows)
{
    m_rows = rows;
    m_grid->showRows(m_rows);
    m_open = true;
}

void IssuedChequesWindow::closeList()
{
    m_rows = {};
    m_grid->showRows(m_rows);
    m_open = false;
    // Zero and a null date are the "no list" state that closeList leaves behind.
    m_listedClient = 0;
    m_listedFrom = QDate();
}

void IssuedChequesWindow::reloadList()
{
    // The row is taken before the list is replaced. Row 0 or -1 is not restored, and a row past
    // the end lands on the last row: row 7 with a new 5-row list selects row 4.
    const int row = m_grid->currentRow();
    showList(Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, m_listedClient, m_listedFrom); }));
    if (row > 0 && !m_rows.isEmpty())
        m_grid->selectRow(qMin(row, m_rows.size() - 1));
}

void IssuedChequesWindow::refreshRow(int row)
{
    // Out-of-range rows are ignored silently.
    if (row < 0 || row >= m_rows.size())
        return;
    const ChequeKey key = ChequeKeyAt(m_rows, row);
    showRow(row, Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, key); }));
}

void IssuedChequesWindow::showRow(int row, const Rows& now)
{
    // The fallback reads with the remembered client and date, so it relies on a list having been
    // loaded by Buscar.
    if (!ReplaceShownRow(m_rows, m_grid, row, now))
        reloadList();
}

int IssuedChequesWindow::rowOf(const ChequeKey& key) const
{
    // Linear scan; the first matching row wins.
    for (int row = 0; row < m_rows.size(); ++row)
        if (ChequeKeyAt(m_rows, row) == key)
            return row;
    return -1;
}

}  // namespace kestro
