#pragma once

#include "reportwindows/ReportWindow.h"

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

    void Search() override;
    void Cancel() override;
    void Print() override;

private:
    MaskedLineEdit* m_plate;
};

}  // namespace kestro
