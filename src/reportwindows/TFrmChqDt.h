#pragma once

#include "reportwindows/ReportWindow.h"

class QComboBox;
class QGroupBox;

namespace kestro {

class ControlMoves;
class RadioChoice;

// "Relátorios de Cheques por Data": every cheque whose receipt or due date
// lies in a period, for one payment term or both, for one user or all, with
// count and total, printed through the cheque list report in the preview.
class TFrmChqDt : public ReportWindow {
    Q_OBJECT
public:
    static constexpr int kReceivedColumn = 7;
    static constexpr int kDueColumn = 8;

    explicit TFrmChqDt(QWidget* parent = nullptr);
    ~TFrmChqDt() override;

    void Search() override;
    void Cancel() override;
    void Print() override;

private:
    void controlEntered(QWidget* control);

    RadioChoice* m_term;
    RadioChoice* m_date;
    QGroupBox* m_period;
    DateEdit* m_from;
    DateEdit* m_to;
    QComboBox* m_user;
    ControlMoves* m_moves = nullptr;
    bool m_searched = false;  // since the window opened or "&Cancelar"
};

}  // namespace kestro
