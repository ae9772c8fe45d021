/*
 * Adds a one-item pop-up menu to the grid of the shared issued-cheques window. The item opens the
 * current cheque in a modal correction dialog and then refreshes that row from storage.
 */
#include "custody/TFrmChqAlteracao.h"

#include "custody/TFrmChqAlt.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Modal.h"

#include <QAction>
#include <QMenu>

namespace kestro {

TFrmChqAlteracao::TFrmChqAlteracao(QWidget* parent)
    : IssuedChequesWindow(QStringLiteral("Alteração de Cheque"), QStringLiteral("alt_chq"), parent)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("FrmChqAlteracao"));
    layOut({});
    m_menu->setObjectName(QStringLiteral("PopupMenu_alt_chq"));
    m_correct = m_menu->addAction(QStringLiteral("Alterar Dados do Cheque                 "));
    m_correct->setObjectName(QStringLiteral("mi_alterar_dados_chq"));
    connect(m_correct, &QAction::triggered, this, [this] { Guarded([&] { AlterarDados(); }); });
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, &TFrmChqAlteracao::ShowPopupMenu);
}

void TFrmChqAlteracao::ShowPopupMenu(const QPoint& position)
{
    // With no list open the menu still pops up, but its only item is disabled.
    m_correct->setEnabled(isListOpen());
    m_menu->popup(grid()->viewport()->mapToGlobal(position));
}

void TFrmChqAlteracao::AlterarDados()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The dialog gets a one-row Rows with the same fields, holding only the current cheque; the
    // list's own rows are left for refreshRow to update.
    Rows cheque{rows().fields, {rows().rows.at(row)}};
    RunNewModal<TFrmChqAlt>(cheque, this);
    // Saved, refused or left: the row shows the cheque as it is stored.
    refreshRow(row);
}

}  // namespace kestro
