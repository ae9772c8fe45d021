#pragma once

#include "reportwindows/ReportWindow.h"

namespace kestro {

class ControlMoves;
class PopupCombo;

// "Relatório de Cheques Por Situação": the cheques in one situation that
// reached it within a period, by the day they reached it, with count and
// total, printed through TFrmChqImpSit in the preview.
class TFrmChqSit : public ReportWindow {
    Q_OBJECT
public:
    static constexpr int kSituationDateColumn = 6;

    explicit TFrmChqSit(QWidget* parent = nullptr);
    ~TFrmChqSit() override;

    void Search() override;
    void Cancel() override;
    void Print() override;

private:
    void controlEntered(QWidget* control);

    PopupCombo* m_situation;
    DateEdit* m_from;
    DateEdit* m_to;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
