#pragma once

#include "core/ChequeKey.h"
#include "core/Situations.h"
#include "operations/ClientBlocking.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kestro {

// The dialog that follows a change of a cheque's situation whose RESULTA
// blocks (TFrmChqCliBloq) or releases (TFrmChqCliDesBloq) clients: the
// cheque's drawer and bearer, each with whether it is blocked now and how
// many other blocked cheques it has, ticked to be blocked (released). The
// button writes and commits at once; closing without it asks first.
//   grp_emitente: lb_nome_emi, lb_cpf_emi, lb_situacao_emi, lb_cheques_emi, cb_emitente
//   grp_portador: lb_nome_por, lb_cpf_por, lb_situacao_por, lb_cheques_por, cb_portador
//   bt_bloquear (bt_desbloquear)
class ClientBlockingDialog : public QDialog {
    Q_OBJECT
public:
    // The button: writes what is ticked and closes.
    void Confirm();

protected:
    // `effect`: Block or Release.
    ClientBlockingDialog(const ChequeKey& cheque, BlockingEffect effect, QWidget* parent);

    void reject() override;

private:
    struct Side {
        QGroupBox* group = nullptr;
        QLabel* name = nullptr;
        QLabel* document = nullptr;
        QLabel* state = nullptr;
        QLabel* cheques = nullptr;
        QCheckBox* tick = nullptr;
    };
    Side makeSide(const QString& title, const QString& suffix);
    void showCandidate(Side& side, const BlockingCandidate& candidate);
    bool mayLeave();

    ChequeKey m_cheque;
    BlockingEffect m_effect;
    BlockingCandidates m_candidates;
    Side m_drawer;
    Side m_bearer;
    QPushButton* m_confirm = nullptr;
    bool m_confirmed = false;
};

// Opens the dialog the new situation's blocking effect calls for, modally,
// over `parent`; nothing for a situation that neither blocks nor releases.
void RunBlockingEffect(QWidget* parent, const ChequeKey& cheque, BlockingEffect effect);

}  // namespace kestro
