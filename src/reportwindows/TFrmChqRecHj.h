#pragma once

#include "reportwindows/ReportWindow.h"

class QCheckBox;
class QComboBox;

namespace kestro {

class ControlMoves;
class RadioChoice;

// "Relátorios de Cheques Recebidos": the cheques still to deposit that one
// user received in a period for one payment term, with or without the
// exchanged ones, with count and total; their due dates may be corrected in
// the list, and the list prints at once on the default printer through the
// cheque list report.
class TFrmChqRecHj : public ReportWindow {
    Q_OBJECT
public:
    static constexpr int kDueColumn = 8;

    explicit TFrmChqRecHj(QWidget* parent = nullptr);
    ~TFrmChqRecHj() override;

    void Search() override;
    void Cancel() override;
    void Print() override;
    // Writes the due date typed in a row of the list, with its recomputed
    // term, at once; the row shows both. False (reported) when it failed.
    bool CorrectDueDate(int row, const QDate& due);

private:
    void controlEntered(QWidget* control);

    RadioChoice* m_term;
    QComboBox* m_user;
    DateEdit* m_from;
    DateEdit* m_to;
    QCheckBox* m_exchanged;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
