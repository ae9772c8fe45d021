#pragma once

#include "reportwindows/ReportWindow.h"

class QComboBox;
class QLineEdit;

namespace kestro {

class ControlMoves;

// "Auditoria": the manager's reading of the audit trail. The actions of a
// period (either end may be left empty), narrowed by user, action, cheque
// number or client code, one line per value each changed, with its value
// before and after: a deleted cheque's payments, expenses and history read
// here as its "before" values. Nothing here changes the trail. "Imprimir"
// prints the lines listed (TFrmImpAuditoria).
class TFrmAuditoria : public ReportWindow {
    Q_OBJECT
public:
    explicit TFrmAuditoria(QWidget* parent = nullptr);
    ~TFrmAuditoria() override;

    void Search() override;
    void Cancel() override;
    void Print() override;

private:
    // The number typed in `edit`: 0 when empty, nothing when it is no number
    // (the operator is told and the focus goes there).
    std::optional<int> typedNumber(QLineEdit* edit, const QString& refusal);

    DateEdit* m_from;
    DateEdit* m_to;
    QComboBox* m_user;
    QComboBox* m_action;
    QLineEdit* m_cheque;
    QLineEdit* m_client;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
