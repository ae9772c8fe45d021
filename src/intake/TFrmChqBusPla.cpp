/*
 * Searches the cheques received for a vehicle plate and lists them in a grid whose columns are
 * taken from the entry's client cheque columns. Search reads rows through SearchByPlate for the
 * plate field's value. Whenever the dialog closes, done passes that value to a host: the entry
 * given at construction or, for a standalone search, whichever entry window is open at that
 * moment.
 */
#include "intake/TFrmChqBusPla.h"

#include "data/Tdtm.h"
#include "intake/ClientListPage.h"
#include "intake/EntryHost.h"
#include "intake/TFrmChqInc.h"
#include "operations/ChequeEntry.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The entry's lists of a client's cheques, with the search's own titles and
// without the due date and the alínea.
QList<GridColumn> PlateColumns()
{
    QList<GridColumn> columns;
    // Each column is a copy, so retitling here leaves the shared column list unchanged; the
    // remaining columns keep their order.
    for (GridColumn c : ClientChequeColumns()) {
        if (c.field == QLatin1String("D_VENCIMENTO") || c.field == QLatin1String("ALINEA"))
            continue;
        if (c.field == QLatin1String("NUM_CHEQUE")) {
            c.title = QStringLiteral("Nº Cheque");
            c.width = 80;
        } else if (c.field == QLatin1String("D_RECEBIMENTO")) {
            c.title = QStringLiteral("Recebimento");
            c.width = 90;
        }
        columns << c;
    }
    return columns;
}

}  // namespace

TFrmChqBusPla::TFrmChqBusPla(QWidget* parent)
    : TFrmChqBusPla(parent, nullptr)
{
}

TFrmChqBusPla::TFrmChqBusPla(QWidget* parent, EntryHost* host)
    : QDialog(parent)
    , m_host(host)
    , m_standalone(host == nullptr)
{
    setObjectName(QStringLiteral("FrmChqBusPla"));
    setWindowTitle(QStringLiteral("Busca de Placas"));
    setModal(true);
    resize(820, 420);

    auto* heading = new QLabel(QStringLiteral("Buscas Por Placas"), this);
    heading->setObjectName(QStringLiteral("lb_titulo_bus"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    m_plate = MaskedLineEdit::Plate(this);
    m_plate->setObjectName(QStringLiteral("Edit_placa_bus"));
    auto* plateLabel = new QLabel(QStringLiteral("Placa"), this);
    plateLabel->setBuddy(m_plate);
    m_search = MakeButton(QStringLiteral("&Busca"), QStringLiteral("bt_busca_bus"), this);
    m_list = new Grid(this);
    m_list->setObjectName(QStringLiteral("grid_placa_bus"));
    m_list->setColumns(PlateColumns());
    m_list->rows()->setBlockedRule();
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(plateLabel);
    top->addWidget(m_plate);
    top->addWidget(m_search);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    setTabOrder(m_plate, m_search);
    setTabOrder(m_search, m_list);
    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Search(); }); });
    InstallEnterAsTab(this);
    m_plate->setFocus();
}

void TFrmChqBusPla::SearchFor(const QString& plate)
{
    // Whatever the field held is replaced before the search.
    m_plate->setText(plate);
    Search();
}

void TFrmChqBusPla::Search()
{
    // The plate as stored, either form; a text that is no plate is searched
    // as typed, which still finds rows kept before plates were checked. An
    // empty field finds nothing.
    const QString plate = m_plate->value();
    // The rows shown are only those matching the field's value; each search replaces the previous
    // list.
    const Rows rows = Tdtm::instance().Read([&](fb::Transaction& tx) { return SearchByPlate(tx, plate); });
    m_list->showRows(rows);
}

void TFrmChqBusPla::done(int result)
{
    // A standalone search looks the entry up only at close, so an entry opened during the search
    // still gets the plate, and with none open nothing is passed.
    EntryHost* host = m_standalone ? TFrmChqInc::OpenInstance() : m_host;
    if (host)
        host->PlateSearchClosed(m_plate->value());
    QDialog::done(result);
}

}  // namespace kestro
