#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kestro {

class MaskedLineEdit;
class UpperLineEdit;

// "CADASTRO DE REFERENCIAS DE CLIENTES": the references of one stored
// client, entered one after the other. Each "&Salvar" stores one; "&Cancelar"
// (Escape) empties the fields for the next; "&Fechar" or the title bar closes,
// dropping what was not saved.
//
// Controls: Edit_referencia_ref, Edit_contato_ref, Edit_fone_ref,
// cmb_confirmado_ref, bt_salvar_ref, bt_cancelar_ref, bt_fechar_ref.
class TFrmCliCadRef1 : public QDialog {
    Q_OBJECT
public:
    TFrmCliCadRef1(int clientCode, QWidget* parent = nullptr);

    int clientCode() const { return m_clientCode; }

private:
    void save();
    void startNewReference();

    int m_clientCode;
    UpperLineEdit* m_name;
    UpperLineEdit* m_contact;
    MaskedLineEdit* m_phone;
    QComboBox* m_confirmed;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_close;
};

}  // namespace kestro
