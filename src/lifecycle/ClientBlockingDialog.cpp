/*
 * Dialog over one cheque's drawer and bearer, each shown with whether it is blocked and how many
 * other blocked cheques it has, plus a tick. The candidates are read once, in the constructor.
 * Confirm gathers the ticked client codes, blocks or releases them in one write, marks the dialog
 * confirmed and accepts. Any other close goes through reject(), which asks first unless confirmed.
 * RunBlockingEffect opens the subclass that matches the effect.
 */
#include "lifecycle/ClientBlockingDialog.h"

#include "core/Documents.h"
#include "data/Tdtm.h"
#include "lifecycle/TFrmChqCliBloq.h"
#include "lifecycle/TFrmChqCliDesBloq.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

void ShowStatus(QLabel* label, const QString& text, bool red)
{
    label->setText(text);
    // An empty style sheet restores the default colour, so a label is black again when it is not
    // flagged.
    label->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

}  // namespace

ClientBlockingDialog::ClientBlockingDialog(const ChequeKey& cheque, BlockingEffect effect, QWidget* parent)
    : QDialog(parent)
    , m_cheque(cheque)
    , m_effect(effect)
{
    // Only Block gets blocking wording; any other effect gets the release texts throughout.
    const bool blocking = effect == BlockingEffect::Block;
    setWindowTitle(QStringLiteral("Bloqueio de Clientes"));
    setModal(true);
    m_drawer = makeSide(blocking ? QStringLiteral("Bloquear Emitente do Cheque")
                                 : QStringLiteral("Desbloquear Emitente do Cheque"),
                        QStringLiteral("emi"));
    m_drawer.group->setObjectName(QStringLiteral("grp_emitente"));
    m_drawer.tick->setObjectName(QStringLiteral("cb_emitente"));
    m_bearer = makeSide(blocking ? QStringLiteral("Bloquear Portador do Cheque")
                                 : QStringLiteral("Desbloquear Portador do Cheque"),
                        QStringLiteral("por"));
    m_bearer.group->setObjectName(QStringLiteral("grp_portador"));
    m_bearer.tick->setObjectName(QStringLiteral("cb_portador"));
    m_confirm = blocking
        ? MakeButton(QStringLiteral("&Bloquear Cliente Escolhido"), QStringLiteral("bt_bloquear"), this)
        : MakeButton(QStringLiteral("&Desbloquear Cliente Escolhido"), QStringLiteral("bt_desbloquear"), this);
    // Enter anywhere in the dialog confirms.
    m_confirm->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(blocking ? QStringLiteral("Escolha o Cliente para Bloqueio")
                                           : QStringLiteral("Escolha o Cliente para Desbloqueio"),
                                  this));
    layout->addWidget(m_drawer.group);
    layout->addWidget(m_bearer.group);
    layout->addLayout(buttons);
    // If the write inside Confirm throws, it does so before m_confirmed is set and before
    // accept(), so closing afterwards still asks.
    connect(m_confirm, &QPushButton::clicked, this, [this] { Guarded([&] { Confirm(); }); });

    // The drawer is always shown. The bearer is optional and only shown when the read found one.
    m_candidates = Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadBlockingCandidates(tx, m_cheque); });
    showCandidate(m_drawer, m_candidates.drawer);
    if (m_candidates.bearer) {
        showCandidate(m_bearer, *m_candidates.bearer);
    } else {
        // With no bearer its group is hidden and unticked. Confirm also checks that a bearer
        // exists before taking its code.
        m_bearer.group->hide();
        m_bearer.tick->setChecked(false);
    }
    m_confirm->setFocus();
}

// Makes one side's group, labels and tick. It reads m_effect, which is already set in the
// initializer list before the constructor body runs.
ClientBlockingDialog::Side ClientBlockingDialog::makeSide(const QString& title, const QString& suffix)
{
    Side side;
    side.group = new QGroupBox(title, this);
    auto label = [&](const QString& name) {
        auto* l = new QLabel(side.group);
        // The suffix completes each label's object name: "lb_nome_" plus "emi" gives
        // "lb_nome_emi".
        l->setObjectName(name + suffix);
        return l;
    };
    side.name = label(QStringLiteral("lb_nome_"));
    side.document = label(QStringLiteral("lb_cpf_"));
    side.state = label(QStringLiteral("lb_situacao_"));
    side.cheques = label(QStringLiteral("lb_cheques_"));
    side.tick = new QCheckBox(m_effect == BlockingEffect::Block ? QStringLiteral("Bloquear") : QStringLiteral("Desbloquear"),
                              side.group);
    // Both sides start ticked, so confirming at once acts on the drawer and on the bearer (if
    // any).
    side.tick->setChecked(true);
    auto* grid = new QGridLayout(side.group);
    grid->addWidget(new QLabel(QStringLiteral("Nome"), side.group), 0, 0);
    grid->addWidget(side.name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("CPF"), side.group), 1, 0);
    grid->addWidget(side.document, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Situação"), side.group), 2, 0);
    grid->addWidget(side.state, 2, 1);
    grid->addWidget(side.cheques, 3, 1);
    // The tick spans all four rows in the third column.
    grid->addWidget(side.tick, 0, 2, 4, 1);
    grid->setColumnStretch(1, 1);
    return side;
}

void ClientBlockingDialog::showCandidate(Side& side, const BlockingCandidate& candidate)
{
    side.name->setText(candidate.name);
    side.document->setText(FormatCpfCnpj(candidate.document));
    if (candidate.isBlocked())
        ShowStatus(side.state, QStringLiteral("Cliente Já Está Bloqueado"), true);
    else
        ShowStatus(side.state, QStringLiteral("Cliente Não Bloqueado"), false);
    // A positive count is shown in red with its number; for example, 2 reads "» Possui Outros 2
    // Cheque(s) Bloqueado(s)".
    if (candidate.otherBlockedCheques > 0)
        ShowStatus(side.cheques,
                   QStringLiteral("» Possui Outros ") + QString::number(candidate.otherBlockedCheques)
                       + QStringLiteral(" Cheque(s) Bloqueado(s)"),
                   true);
    else
        ShowStatus(side.cheques, QStringLiteral("» Não Possui Outros Cheques Bloqueados"), false);
}

void ClientBlockingDialog::Confirm()
{
    QList<int> clients;
    // With nothing ticked the list is empty, and the write below still runs with it.
    if (m_drawer.tick->isChecked())
        clients << m_candidates.drawer.code;
    if (m_candidates.bearer && m_bearer.tick->isChecked())
        clients << m_candidates.bearer->code;
    Tdtm::instance().Write([&](fb::Transaction& tx) {
        if (m_effect == BlockingEffect::Block)
            BlockClients(tx, clients);
        else
            ReleaseClients(tx, clients);
    });
    m_confirmed = true;
    accept();
}

// Once confirmed it lets the dialog go without asking. Otherwise it beeps and returns the
// operator's yes or no.
bool ClientBlockingDialog::mayLeave()
{
    if (m_confirmed)
        return true;
    Prompt::Beep();
    return Prompt::YesNo(m_effect == BlockingEffect::Block
                             ? QStringLiteral("Deseja Realmente \"SAIR\" Sem Bloquear os Clientes ?")
                             : QStringLiteral("Deseja Realmente \"SAIR\" Sem Desbloquear os Clientes ?"),
                         MessageKind::Warning);
}

// Escape and the title bar's close both come here.
void ClientBlockingDialog::reject()
{
    // accept() from Confirm does not pass through here, so only a close without confirming asks.
    if (mayLeave())
        QDialog::reject();
}

void RunBlockingEffect(QWidget* parent, const ChequeKey& cheque, BlockingEffect effect)
{
    // An effect that is neither Block nor Release opens nothing.
    if (effect == BlockingEffect::Block)
        RunNewModal<TFrmChqCliBloq>(cheque, parent);
    else if (effect == BlockingEffect::Release)
        RunNewModal<TFrmChqCliDesBloq>(cheque, parent);
}

}  // namespace kestro
