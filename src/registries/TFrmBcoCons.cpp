/*
 * Looks up banks by name. The name combo lists the bank names, read from the database the first
 * time the combo gains focus. Enter in the combo, or the Buscar button, runs the search. The
 * search reads the banks matching the typed name and shows their numbers and names in the grid. An
 * empty name shows the fill-fields message instead.
 */
#include "registries/TFrmBcoCons.h"

#include "data/Tdtm.h"
#include "operations/BankRegistry.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmBcoCons::TFrmBcoCons(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBcoCons"));
    setWindowTitle(QStringLiteral("Consultas de Bancos"));
    setModal(true);

    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("cmb_nome_bco_cons"));
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    MakeUpperCase(m_name->lineEdit());
    m_name->setMinimumContentsLength(25);
    m_search = new QPushButton(QStringLiteral("&Buscar"), this);
    m_search->setObjectName(QStringLiteral("bt_buscar_bco_cons"));
    m_search->setDefault(true);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("grid_bco_cons"));
    // These fields must match the field names of the Rows that Buscar builds.
    m_grid->setColumns({
        {QStringLiteral("Nº Banco"), QStringLiteral("NUM_BANCO"), ColumnFormat::Integer,
         Qt::AlignRight | Qt::AlignVCenter, 80},
        {QStringLiteral("Nome Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text,
         Qt::AlignLeft | Qt::AlignVCenter, 220},
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome do Banco"), m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Consulta Banco"), this));
    layout->addLayout(form);
    layout->addWidget(m_search, 0, Qt::AlignRight);
    layout->addWidget(m_grid);
    setTabOrder(m_name, m_search);
    setTabOrder(m_search, m_grid);

    connect(m_search, &QPushButton::clicked, this, &TFrmBcoCons::Buscar);
    // Key presses are watched on both the combo and its line edit, whichever receives them; focus
    // is watched on the combo only.
    m_name->installEventFilter(this);
    m_name->lineEdit()->installEventFilter(this);
    // Enter in the name runs the default button, as everywhere else it moves on.
    InstallEnterAsTab(this, {m_name});
    resize(420, 360);
    CentreOnDesktop(this);
}

bool TFrmBcoCons::eventFilter(QObject* watched, QEvent* event)
{
    // Runs on every focus, but fillNames returns at once after a fill. After a failed read the
    // combo is still empty, so the next focus tries again.
    if (watched == m_name && event->type() == QEvent::FocusIn)
        fillNames();
    if ((watched == m_name || watched == m_name->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_search->click();
            // Returning true consumes the Enter, so the search runs once and the key goes no
            // further.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The typed text is saved and restored, because adding items and resetting the index would replace
// it.
void TFrmBcoCons::fillNames()
{
    if (m_name->count() > 0)
        return;
    Guarded([&] {
        const QStringList names = Tdtm::instance().Read([](fb::Transaction& tx) { return BankNames(tx); });
        const QString typed = m_name->currentText();
        m_name->addItems(names);
        m_name->setCurrentIndex(-1);
        m_name->setEditText(typed);
    });
}

// Each search replaces what the grid shows, and when no bank matches the grid is left empty.
void TFrmBcoCons::Buscar()
{
    const QString name = m_name->currentText().trimmed();
    if (name.isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    Guarded([&] {
        const QList<BankRow> banks = Tdtm::instance().Read([&](fb::Transaction& tx) { return BanksNamed(tx, name); });
        // The first list names the fields, in the order that each appended row gives its values;
        // the second starts the rows empty.
        Rows rows{{QStringLiteral("NUM_BANCO"), QStringLiteral("NOME_BANCO")}, {}};
        for (const BankRow& b : banks)
            rows.rows.append({b.number, b.name});
        m_grid->showRows(rows);
    });
}

}  // namespace kestro
