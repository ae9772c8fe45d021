/*
 * Shows one cheque's four histories in a modal dialog of tabs. The histories are read once, in the
 * constructor, through Tdtm::Read. Each history becomes a tab built by the addPage lambda: a grid,
 * its export menu, and for expenses and payments a caption with its value. The dialog opens on the
 * last tab, payments, and OK accepts it.
 */
#include "consult/TFrmChqPropConsDados.h"

#include "core/MoneyFormat.h"
#include "data/Tdtm.h"
#include "operations/ChequeHistories.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/ReturnReasonList.h"
#include "ui/SpreadsheetExport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Date columns are shown in the long date format, centred, 95 pixels wide.
GridColumn Day(const QString& title, const QString& field)
{
    return {title, field, ColumnFormat::DateLong, Qt::AlignCenter, 95};
}

GridColumn Amount(const QString& field) { return {QStringLiteral("Valor"), field, ColumnFormat::Money, kRight, 95}; }

// An absent amount shows as an empty label rather than as zero.
QString MoneyOrBlank(const std::optional<Money>& value) { return value ? FormatMoneyDisplay(*value) : QString(); }

}  // namespace

TFrmChqPropConsDados::TFrmChqPropConsDados(const ChequeKey& cheque, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChqPropConsDados"));
    setWindowTitle(QStringLiteral("Consulta de propriedade "));
    setModal(true);
    resize(640, 420);

    // All four histories are read before any widget is built.
    const ChequeHistories h = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ReadChequeHistories(tx, cheque); });

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pg_propriedades"));
    // pages is captured by value and everything else by reference. The caption line is added only
    // when a caption is given, and valueName becomes the value label's object name.
    const auto addPage = [&, pages](const QString& title, const QString& name, const QList<GridColumn>& columns,
                             const Rows& rows, const QString& caption = {}, const QString& value = {},
                             const QString& valueName = {}) {
        auto* page = new QWidget(pages);
        auto* grid = new Grid(page);
        grid->setObjectName(name);
        grid->setColumns(columns);
        grid->showRows(rows);
        // The export file is named after the grid's object name; for example, the expenses grid
        // exports to "grid_despesas.csv".
        GiveExportMenu(grid, name + QStringLiteral(".csv"));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(grid, 1);
        if (!caption.isEmpty()) {
            auto* label = new QLabel(value, page);
            label->setObjectName(valueName);
            auto* row = new QHBoxLayout;
            row->addStretch();
            row->addWidget(new QLabel(caption, page));
            row->addWidget(label);
            layout->addLayout(row);
        }
        pages->addTab(page, title);
    };
    QList<GridColumn> situationColumns = {
        {QStringLiteral("Situação"), QStringLiteral("NOME"), ColumnFormat::Text, kLeft, 160},
        {QStringLiteral("Alínea"), QStringLiteral("ALINEA"), ColumnFormat::Text, Qt::AlignCenter, 55},
        Day(QStringLiteral("Até a Data"), QStringLiteral("DT_ACONTECIMENTO")),
        Day(QStringLiteral("Dt Deposito"), QStringLiteral("DT_DEPOSITO"))};
    // Like the cheque lists, the situation history shows its return reasons from the current list.
    ShowReturnReasons(situationColumns, CurrentReturnReasons());
    addPage(QStringLiteral("Hitórico de Situações"), QStringLiteral("grid_situacoes"), situationColumns, h.situations);
    addPage(QStringLiteral("Histórico de Locais"), QStringLiteral("grid_locais"),
            {{QStringLiteral("Local"), QStringLiteral("NOME_LOCAL"), ColumnFormat::Text, kLeft, 180},
             Day(QStringLiteral("Até a Data"), QStringLiteral("D_LOCALIDADE"))},
            h.locations);
    addPage(QStringLiteral("Histórico de Despesas"), QStringLiteral("grid_despesas"),
            {{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), ColumnFormat::Text, kLeft, 260},
             Amount(QStringLiteral("VALOR")),
             Day(QStringLiteral("Data"), QStringLiteral("D_DESPESA"))},
            h.expenses, QStringLiteral("Total Despesas:"), MoneyOrBlank(h.totalExpenses),
            QStringLiteral("lb_total_despesas"));
    addPage(QStringLiteral("Histórico de Quitações"), QStringLiteral("grid_quitacoes"),
            {Day(QStringLiteral("Data Pagamento"), QStringLiteral("DT_PAGAMENTO")), Amount(QStringLiteral("VALOR"))},
            h.payments, QStringLiteral("Falta Pagar:"), MoneyOrBlank(h.stillOwed), QStringLiteral("lb_falta_pagar"));
    // With four tabs, count() - 1 is 3, the payments tab.
    pages->setCurrentIndex(pages->count() - 1);

    auto* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("bt_ok"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Consulta de Propriedades"), this), 0, Qt::AlignHCenter);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    InstallEnterAsTab(this);
    // The OK button takes focus when the dialog opens.
    ok->setFocus();
}

}  // namespace kestro
