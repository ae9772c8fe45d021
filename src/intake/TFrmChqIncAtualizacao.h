#pragma once

#include "intake/TFrmChqInc.h"

class QCheckBox;
class QComboBox;

namespace kestro {

// "Inserção de Cheques", heading "Incluir Cheque  Em Lote": cheques received
// earlier or by another user, typed from a pile. It is the counter
// (TFrmChqInc) with the user who received each cheque ("Nome do Usuário")
// and the receipt date ("Data Rebimento") in front, the due date moved
// beside them, and five tick boxes: a ticked box holds its input (user,
// receipt date, due date, drawer, bearer) and carries its value, and the
// client found for it, from one cheque to the next. No cheque reader and no
// plate search. Its companions are the counter's on this window's state:
// TFrmChqAutAtualizacao, TFrmChqMaxAtualizacao, TFrmBcoCad3,
// TFrmcadcli_Atualizacao.
//
// The cheque is stored with the chosen user, received, in its cash day and
// in situation 1 on the receipt date, and its payment term counted from it.
//
// Controls besides the counter's: cbox_usu, edit_dataRec, and the boxes
// CqBox_usu, cqBox_DRec, cqBox_DVenc, CqBox_emi, CqBox_por.
class TFrmChqIncAtualizacao : public TFrmChqInc {
    Q_OBJECT
public:
    explicit TFrmChqIncAtualizacao(const Session& session, QWidget* parent = nullptr);

    void StartNewCheque() override;
    void UnlockEntry() override;

protected:
    QList<QWidget*> lockedControls() const override;
    void focusStart() override;
    bool hasMissingFields() const override;
    bool checkOwnFields() override;
    NewCheque prepareCheque() const override;
    QString historyQuestion(bool isCpf) const override;
    bool rewritesCompanyDrawer() const override { return false; }
    QWidget* focusAfterRelease(EntryRole role) const override;
    void runReleaseWindow() override;
    void runLimitWindow() override;
    void runBankRegistration() override;
    void runClientRegistration() override;

private:
    struct Carried {
        QCheckBox* box;
        QWidget* input;
    };
    QList<Carried> carried() const;
    void boxToggled(const Carried& c);
    void fillUsers();

    QComboBox* m_user = nullptr;
    DateEdit* m_received = nullptr;
    QCheckBox* m_keepUser = nullptr;
    QCheckBox* m_keepReceived = nullptr;
    QCheckBox* m_keepDue = nullptr;
    QCheckBox* m_keepDrawer = nullptr;
    QCheckBox* m_keepBearer = nullptr;
};

}  // namespace kestro
