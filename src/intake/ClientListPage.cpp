/*
 * Builds one client page of the notebook: two grids sharing the same nine columns, one for cheques
 * the client drew and one for cheques the client bears, plus a large red label that stays hidden
 * until setBlockedLabelShown. showLists fills both grids from a ClientCheques, and clear empties
 * them. isEmpty is true only when both grids have no rows.
 */
#include "intake/ClientListPage.h"

#include "ui/Grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace kestro {

QList<GridColumn> ClientChequeColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Built apart so it can be hidden. Being last, it leaves the eight visible columns at indices
    // 0 to 7.
    GridColumn resulta{QStringLiteral("Resulta"), QStringLiteral("RESULTA")};
    resulta.visible = false;
    return {
        {QStringLiteral("Nome Emitente"), QStringLiteral("NOME"), ColumnFormat::Text, left, 220},
        {QStringLiteral("Nº Ch"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 70},
        {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, left, 150},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 90},
        {QStringLiteral("Situação"), QStringLiteral("NOME_SITUACAO"), ColumnFormat::Text, left, 120},
        {QStringLiteral("Data Rec"), QStringLiteral("D_RECEBIMENTO"), ColumnFormat::Date, Qt::AlignCenter, 75},
        {QStringLiteral("Data Venc"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, Qt::AlignCenter, 75},
        {QStringLiteral("Alinea"), QStringLiteral("ALINEA"), ColumnFormat::Text, Qt::AlignCenter, 50},
        resulta,
    };
}

namespace {

Grid* MakeList(const QString& name, QWidget* parent)
{
    auto* grid = new Grid(parent);
    grid->setObjectName(name);
    grid->setColumns(ClientChequeColumns());
    // Both lists get the same columns and the same row rule.
    grid->rows()->setBlockedRule();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return grid;
}

}  // namespace

ClientListPage::ClientListPage(const QString& suffix, QWidget* parent)
    : QWidget(parent)
{
    auto* upper = new QLabel(QStringLiteral("Cheques como Emitente"), this);
    // The suffix keeps the object names distinct when several pages exist at once.
    m_asDrawer = MakeList(QStringLiteral("grid_fil_emi_DE_") + suffix, this);
    auto* lower = new QLabel(QStringLiteral("Cheques como Portador"), this);
    m_asBearer = MakeList(QStringLiteral("grid_fil_por_DE_") + suffix, this);
    m_blocked = new QLabel(QStringLiteral("Cliente Bloqueado !!!"), this);
    m_blocked->setObjectName(QStringLiteral("lb_bloqueado_") + suffix);
    QFont f = m_blocked->font();
    f.setBold(true);
    // Bold and four points above the label's default size.
    f.setPointSize(f.pointSize() + 4);
    m_blocked->setFont(f);
    m_blocked->setStyleSheet(QStringLiteral("color: red"));
    m_blocked->hide();

    // The blocked label sits centred on top. With stretch factor 1 each, the two grids share the
    // remaining height equally, while the captions keep their natural height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_blocked, 0, Qt::AlignHCenter);
    layout->addWidget(upper);
    layout->addWidget(m_asDrawer, 1);
    layout->addWidget(lower);
    layout->addWidget(m_asBearer, 1);
}

void ClientListPage::showLists(const ClientCheques& lists)
{
    m_asDrawer->showRows(lists.asDrawer);
    m_asBearer->showRows(lists.asBearer);
}

void ClientListPage::clear()
{
    m_asDrawer->rows()->clear();
    m_asBearer->rows()->clear();
}

bool ClientListPage::isEmpty() const
{
    // Both lists must be empty; one row in either makes the page non-empty.
    return m_asDrawer->rows()->rowCount() == 0 && m_asBearer->rows()->rowCount() == 0;
}

void ClientListPage::setBlockedLabelShown(bool shown) { m_blocked->setVisible(shown); }

}  // namespace kestro
