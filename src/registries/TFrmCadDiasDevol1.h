#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

class MaskedLineEdit;

// "Manutenção de  Cheques": the DIAS row.
//   Edit_dias_devol1 (DIAS_DEVOL1), Edit_dias_emcomp (DIAS_EMCOMP),
//   Edit_dias_maxadep (DIAS_MAXADEP), Edit_hr_comp_chq (HR_COMP_CHQ, "hh:mm"),
//   bt_salvar_dias "&Salvar"
class TFrmCadDiasDevol1 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadDiasDevol1(QWidget* parent = nullptr);

    void Salvar();

    // The labels, with their line breaks as the window shows them.
    static const QStringList& LabelTexts();

private:
    void load();

    QLineEdit* m_devol1;
    QLineEdit* m_emComp;
    QLineEdit* m_maxADep;
    MaskedLineEdit* m_bankTime;
    QPushButton* m_save;
};

}  // namespace kestro
