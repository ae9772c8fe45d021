#include "consult/TFrmChqPropCons.h"

#include "consult/TFrmChqPropConsDados.h"
#include "data/Tdtm.h"
#include "operations/IssuedCheques.h"
#include "ui/ChildFrame.h"
#include "ui/ClientLookupEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/SpreadsheetExport.h"
#include "ui/Guard.h"
#include "ui/IssuedChequeColumns.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The shared list of a client's issued cheques, with this window's titles.
QList<GridColumn> PropertyColumns()
{
    const QStringList titles = {QStringLiteral("Banco"),
                                QStringLiteral("Nº Cheque"),
                                QStringLiteral("       Valor"),
                                QStringLiteral("                 Emitente"),
                                QStringLiteral("                 Portador"),
                                QStringLiteral("Situação"),
                                QStringLiteral("Local")};
    QList<GridColumn> columns = IssuedChequeColumns();
    for (int i = 0; i < columns.size() && i < titles.size(); ++i)
        columns[i].title = titles.at(i);
    return columns;
}

}  // namespace

TFrmChqPropCons::TFrmChqPropCons(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmChqPropCons"));
    setWindowTitle(QStringLiteral("Consulta de Prorpiedades de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);

    m_client = new ClientLookupEdit(this);
    m_client->setObjectName(QStringLiteral("cmb_buscar"));
    m_client->setMinimumWidth(200);
    m_search = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);
    m_list = new Grid(this);
    m_list->setObjectName(QStringLiteral("Grid_mostra"));
    m_list->setColumns(PropertyColumns());
    m_list->rows()->setBlockedRule();
    m_list->setToolTip(QStringLiteral("Click Inverso para Escolher Opção"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu_cheque"));
    m_properties = m_menu->addAction(QStringLiteral("Consutar propriedades do Cheque           "));
    m_properties->setObjectName(QStringLiteral("mi_propriedades"));
    AddExportCommand(m_menu, m_list, QStringLiteral("cheques do cliente.csv"));

    auto* caption = new QLabel(QStringLiteral("CPF/CNPJ"), this);
    caption->setBuddy(m_client);
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(m_client);
    top->addWidget(m_search);
    top->addWidget(m_cancel);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Consulta de Propriedades"), this), 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    ChainTabOrder({m_client, m_search, m_cancel, m_list});

    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Search(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancel(); }); });
    connect(m_properties, &QAction::triggered, this, [this] { Guarded([&] { ShowProperties(); }); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { openMenu(p); });
    InstallEnterAsTab(this, {m_list});
    EscapePresses(this, m_cancel);
    m_client->setFocus();
}

void TFrmChqPropCons::closeEvent(QCloseEvent* event)
{
    m_list->rows()->clear();
    m_rows = {};
    event->accept();
}

void TFrmChqPropCons::Search()
{
    // Nothing typed asks for a value; a text that names no client says so.
    const bool typed = !m_client->text().trimmed().isEmpty();
    const std::optional<int> client = typed ? m_client->resolveClient() : std::nullopt;
    if (!client) {
        Prompt::Beep();
        Prompt::Warning(typed ? QStringLiteral("Cliente Não Encontrado!")
                              : QStringLiteral("Digite Algum Valor Para a Busca!"));
        m_client->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_rows = Tdtm::instance().Read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, *client); });
    m_list->showRows(m_rows);
    m_list->setFocus(Qt::OtherFocusReason);
    if (m_rows.isEmpty()) {
        m_list->rows()->clear();
        Prompt::Information(QStringLiteral("Cliente Não Emitiu Cheques !"));
        m_client->setFocus(Qt::OtherFocusReason);
    }
}

void TFrmChqPropCons::Cancel()
{
    m_list->rows()->clear();
    m_rows = {};
    m_client->clearClient();
    m_client->setFocus(Qt::OtherFocusReason);
}

void TFrmChqPropCons::openMenu(const QPoint& position)
{
    m_properties->setEnabled(!m_rows.isEmpty());
    m_menu->popup(m_list->viewport()->mapToGlobal(position));
}

void TFrmChqPropCons::ShowProperties()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    RunNewModal<TFrmChqPropConsDados>(ChequeKeyAt(m_rows, row), this);
}

}  // namespace kestro
