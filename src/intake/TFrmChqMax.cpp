/*
 * Shows a modal warning with the current entry's counts of cheques to deposit and in clearing,
 * asks for the consulted manager's name, and logs one consultation row when it closes. The two
 * buttons only set m_managerConsulted and accept. done() is the single exit every close passes
 * through, so Escape or the title bar also log, with m_managerConsulted still false. The key
 * returned by the write is appended to the entry state's LimitConsultations.
 */
#include "intake/TFrmChqMax.h"

#include "core/Clock.h"
#include "core/Session.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "operations/ChequeEntry.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmChqMax::TFrmChqMax(EntryHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FrmChqMax"));
    setWindowTitle(QStringLiteral("CLIENTE BLOQUEADO !"));
    setModal(true);

    // The counts are read once, here; the labels do not follow later changes to the state while
    // the dialog is open.
    const EntryState& state = host.State();
    auto* caption = new QLabel(QStringLiteral("Cliente Excedeu o Máximo de Cheques Pré-datados "), this);
    caption->setObjectName(QStringLiteral("lb_titulo_max"));
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    caption->setFont(f);
    auto* toDeposit = new QLabel(
        QStringLiteral("»» Cliente Possui ( %1 ) Cheques A Depositar").arg(state.ToDepositCount), this);
    toDeposit->setObjectName(QStringLiteral("lb_adep_max"));
    auto* inClearing = new QLabel(
        QStringLiteral("»» Cliente Possui ( %1 ) Cheques Em Compensação").arg(state.InClearingCount), this);
    inClearing->setObjectName(QStringLiteral("lb_emcomp_max"));
    auto* managerLabel = new QLabel(QStringLiteral("Nome do Gerente Consultado"), this);
    m_manager = new UpperLineEdit(this);
    m_manager->setObjectName(QStringLiteral("Edit_gerente_max"));
    LimitToColumn(m_manager, column::RELATORIO_CHQ_MAX::NOME_CONSULTA);
    managerLabel->setBuddy(m_manager);
    m_consulted = MakeButton(QStringLiteral("&Consultou"), QStringLiteral("bt_consultou_max"), this);
    m_notConsulted = MakeButton(QStringLiteral("&Não Consultou"), QStringLiteral("bt_nao_consultou_max"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_consulted);
    buttons->addWidget(m_notConsulted);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addWidget(toDeposit);
    layout->addWidget(inClearing);
    layout->addWidget(managerLabel);
    layout->addWidget(m_manager);
    layout->addLayout(buttons);

    setTabOrder(m_manager, m_consulted);
    setTabOrder(m_consulted, m_notConsulted);
    // The flag must be set before accept(), because accept() reaches done(), whose log reads
    // m_managerConsulted.
    connect(m_consulted, &QPushButton::clicked, this, [this] {
        m_managerConsulted = true;
        accept();
    });
    connect(m_notConsulted, &QPushButton::clicked, this, [this] {
        m_managerConsulted = false;
        accept();
    });
    InstallEnterAsTab(this);
    m_manager->setFocus();
}

void TFrmChqMax::done(int result)
{
    // The flag is set before the write is tried, so a second done(), or one after a failed write,
    // never writes another row.
    if (!m_logged) {
        m_logged = true;
        Guarded([&] { logConsultation(); });
    }
    QDialog::done(result);
}

void TFrmChqMax::logConsultation()
{
    // Taken non-const because the new row's key is appended to it below.
    EntryState& state = m_host.State();
    LimitConsultation row;
    row.client = state.CurrentClient;
    row.cashier = m_host.CurrentSession().userCode();
    row.at = Now();
    row.consulted = m_managerConsulted;
    // Trimmed, so "  SILVA " is stored as "SILVA"; it is empty when "Não Consultou" is pressed
    // with nothing typed.
    row.managerName = m_manager->text().trimmed();
    row.toDeposit = state.ToDepositCount;
    row.inClearing = state.InClearingCount;
    // The write returns the key LogLimitConsultation produces, and that key is what the state
    // keeps.
    const int key = Tdtm::instance().Write([&](fb::Transaction& tx) { return LogLimitConsultation(tx, row); });
    state.LimitConsultations.append(key);
}

}  // namespace kestro
