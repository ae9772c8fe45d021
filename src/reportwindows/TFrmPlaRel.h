#pragma once

#include "reportwindows/ReportWindow.h"

class QPushButton;

namespace kestro {

class MaskedLineEdit;

// "Relatório por Placas": every cheque recorded with one vehicle plate (old or
// Mercosul), once for its drawer and once more for a bearer who is another
// client, with count and total; rows of blocking situations in red; printed
// through the cheque list report in the preview.
class TFrmPlaRel : public ReportWindow {
    Q_OBJECT
public:
    explicit TFrmPlaRel(QWidget* parent = nullptr);

    void Search();
    void Cancel();
    void Print();

private:
    MaskedLineEdit* m_plate;
    QPushButton* m_search;
    QPushButton* m_cancel;
    QPushButton* m_print;
};

}  // namespace kestro
