/*
 * Lets the operator move one custody cheque to another location, with a date and an optional
 * remark, and shows its past locations beside the form. The constructor builds the widgets and
 * then loads them, so every member pointer is set before load fills it. load reads the cheque,
 * then reads the location list and the history together in a single read transaction. Save checks
 * the inputs against the cheque as loaded and writes the move in one write transaction through
 * MoveCheque. The dialog then closes with accept on success, or with reject when the cheque turns
 * out to be stale.
 */
#include "lifecycle/TFrmChqLocalDados.h"

#include "core/Clock.h"
#include "core/CustodyInput.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "lifecycle/ChequePanel.h"
#include "lifecycle/CustodyForms.h"
#include "operations/ChequeHistory.h"
#include "operations/ChequeLocation.h"
#include "registries/UpperPlainTextEdit.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

TFrmChqLocalDados::TFrmChqLocalDados(const ChequeKey& cheque, QWidget* parent)
    : QDialog(parent)
    , m_key(cheque)
{
    setObjectName(QStringLiteral("FrmChqLocalDados"));
    CentreOnDesktopWhenShown(this);
    setWindowTitle(QStringLiteral("Alteração de Local"));
    setModal(true);
    // build must run before load, because load writes into the combo, date, remark and grid that
    // build creates.
    build();
    load();
}

void TFrmChqLocalDados::build()
{
    m_panel = new ChequePanel(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgc_local"));
    auto* change = new QWidget;
    change->setObjectName(QStringLiteral("ts_alteracao"));
    auto* group = new QGroupBox(QStringLiteral("Dados"), change);
    group->setObjectName(QStringLiteral("grp_dados"));
    m_location = MakeLocationList(QStringLiteral("cmb_local"), 10, group);
    m_date = new DateEdit(group);
    m_date->setObjectName(QStringLiteral("Edit_data_local"));
    m_remark = new UpperPlainTextEdit(column::CHEQUE::OBS, group);
    m_remark->setObjectName(QStringLiteral("Edit_obs_local"));
    m_remark->setMaximumHeight(60);
    auto* grid = new QGridLayout(group);
    AddRow(grid, 0, 0, QStringLiteral("Local"), m_location);
    AddRow(grid, 1, 0, QStringLiteral("Data"), m_date);
    AddRow(grid, 2, 0, QStringLiteral("Obs"), m_remark);
    grid->setColumnStretch(1, 1);
    auto* changeLayout = new QVBoxLayout(change);
    changeLayout->addWidget(group);
    changeLayout->addStretch();
    m_pages->addTab(change, QStringLiteral("Alteração"));
    m_history = AddGridPage(m_pages, QStringLiteral("Consulta"), QStringLiteral("ts_consulta"),
                            QStringLiteral("grid_hist_local"), LocationHistoryColumns());

    const SaveAndCancel buttons = LayOutChequeDialog(this, QStringLiteral("Alteração de  Local"), m_panel, m_pages);
    m_save = buttons.save;
    m_cancel = buttons.cancel;

    ChainTabOrder({m_location, m_date, m_remark, m_save, m_cancel});
    InstallEnterAsTab(this);
    EscapePresses(this, m_cancel);
    // Save uses this to send focus back to the location list after a refusal.
    m_moves = new ControlMoves(this, {m_location, m_date}, [](const ControlMove&) {});
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 460);
}

void TFrmChqLocalDados::load()
{
    // m_cheque keeps the state as shown. Save compares the chosen location against it and passes
    // it as move.shown.
    m_cheque = ReadCustodyCheque(m_key);
    m_panel->showCheque(m_cheque);
    QList<LocationRow> locations;
    Rows history;
    Tdtm::instance().Read([&](fb::Transaction& tx) {
        locations = Locations(tx);
        history = ReadLocationHistory(tx, m_key);
    });
    FillLocations(m_location, locations);
    ChooseLocation(m_location, m_cheque.state.location);
    m_history->showRows(history);
    m_originalRemark = m_cheque.text(QStringLiteral("OBS"));
    m_remark->setPlainText(m_originalRemark);
    m_date->offerDate(Today());
}

void TFrmChqLocalDados::Save()
{
    const int location = ChosenLocation(m_location);
    // A location of 0 is treated as no choice. Both it and an empty date send focus back to the
    // location list.
    if (location == 0 || m_date->isEmpty()) {
        Prompt::Information(LocationFieldsMissing());
        m_moves->moveTo(m_location);
        return;
    }
    // A location equal to the one loaded with the cheque is refused with a warning, so no move is
    // written to the place the cheque already holds.
    if (location == m_cheque.state.location) {
        Prompt::Warning(SameLocationRefusal());
        m_moves->moveTo(m_location);
        return;
    }
    if (!AcceptEventDate(m_date, m_moves))
        return;
    ChequeMove move;
    move.shown = m_cheque.state;
    move.location = location;
    move.date = m_date->date();
    // The remark goes with the move only when it differs from the loaded OBS. For example, OBS
    // loaded as "DEVOLVIDO" and left unchanged leaves move.remark at its default.
    if (m_remark->toPlainText() != m_originalRemark)
        move.remark = m_remark->toPlainText();
    try {
        Tdtm::instance().Write([&](fb::Transaction& tx) { MoveCheque(tx, move); });
    } catch (const StaleCheque& stale) {
        ShowUnhandledError(stale);
        reject();
        return;
    }
    accept();
}

}  // namespace kestro
