/*
 * Builds a client's issued-cheques window on IssuedChequesWindow. It retitles the shared grid's
 * columns and adds a right-click menu with an export command and a properties entry. The
 * properties entry opens a modal TFrmChqPropConsDados for the cheque in the current row. Closing
 * closes the base class's list, and a client who is not found gets a beep and a warning.
 */
#include "consult/TFrmChqPropCons.h"

#include "consult/TFrmChqPropConsDados.h"
#include "data/Tdtm.h"
#include "operations/IssuedCheques.h"
#include "ui/ChildFrame.h"
#include "ui/ClientLookupEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/IssuedChequeColumns.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"
#include "ui/SpreadsheetExport.h"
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
    // The leading spaces are part of the titles.
    const QStringList titles = {QStringLiteral("Banco"),
                                QStringLiteral("Nº Cheque"),
                                QStringLiteral("       Valor"),
                                QStringLiteral("                 Emitente"),
                                QStringLiteral("                 Portador"),
                                QStringLiteral("Situação"),
                                QStringLiteral("Local")};
    // Titles are matched to the shared columns by position. The loop stops at the shorter list, so
    // any further columns keep their own titles and any further titles are ignored.
    QList<GridColumn> columns = IssuedChequeColumns();
    for (int i = 0; i < columns.size() && i < titles.size(); ++i)
        columns[i].title = titles.at(i);
    return columns;
}

}  // namespace

TFrmChqPropCons::TFrmChqPropCons(QWidget* parent)
    : IssuedChequesWindow(QStringLiteral("Consulta de Prorpiedades de Cheques"),
                          {QStringLiteral("cmb_buscar"), QStringLiteral("bt_buscar"), QStringLiteral("bt_cancelar"),
                           QStringLiteral("Grid_mostra")},
                          parent)
{
    setObjectName(QStringLiteral("FrmChqPropCons"));
    clientField()->setMinimumWidth(200);
    Grid* list = grid();
    list->setColumns(PropertyColumns());
    list->setToolTip(QStringLiteral("Click Inverso para Escolher Opção"));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu_cheque"));
    m_properties = m_menu->addAction(QStringLiteral("Consutar propriedades do Cheque           "));
    m_properties->setObjectName(QStringLiteral("mi_propriedades"));
    AddExportCommand(m_menu, list, QStringLiteral("cheques do cliente.csv"));
    setHeading(QStringLiteral("Consulta de Propriedades"));
    layOut({}, {list});

    connect(m_properties, &QAction::triggered, this, [this] { Guarded([&] { ShowProperties(); }); });
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { openMenu(p); });
    clientField()->setFocus();
}

void TFrmChqPropCons::closeEvent(QCloseEvent* event)
{
    closeList();
    event->accept();
}

void TFrmChqPropCons::tellClientNotFound()
{
    Prompt::Beep();
    Prompt::Warning(QStringLiteral("Cliente Não Encontrado!"));
}

void TFrmChqPropCons::openMenu(const QPoint& position)
{
    // The properties entry is enabled only when the list has rows.
    m_properties->setEnabled(!rows().isEmpty());
    // The click position comes in viewport coordinates and is mapped to global coordinates for the
    // popup.
    m_menu->popup(grid()->viewport()->mapToGlobal(position));
}

void TFrmChqPropCons::ShowProperties()
{
    // A negative row means there is no current row, and nothing opens.
    const int row = currentRow();
    if (row < 0)
        return;
    // The key of the cheque in the current row selects the cheque whose histories the dialog
    // reads.
    RunNewModal<TFrmChqPropConsDados>(ChequeKeyAt(rows(), row), this);
}

}  // namespace kestro
