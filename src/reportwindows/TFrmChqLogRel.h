#pragma once

#include "reportwindows/ReportWindow.h"

class QComboBox;

namespace kestro {

class ControlMoves;

// "Relátorios de Cheques por Data" (the consultation log, "Incidência de
// Clientes Bloqueados"): the consultations of blocked clients in a period,
// for one cashier or all, each with what the client owes now by situation,
// counted and totalled, printed through TFrmImpLog in the preview. What the
// clients owe is computed for the search and kept off the database.
class TFrmChqLogRel : public ReportWindow {
    Q_OBJECT
public:
    static constexpr int kMomentColumn = 0;

    explicit TFrmChqLogRel(QWidget* parent = nullptr);
    ~TFrmChqLogRel() override;

    void Search() override;
    void Cancel() override;
    void Print() override;

private:
    void controlEntered(QWidget* control);

    QComboBox* m_user;
    DateEdit* m_from;
    DateEdit* m_to;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
