#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

class ClientLookupEdit;
struct ControlMove;

// The blocking and the release of a client by hand (TFrmCliBloq,
// TFrmCliDbloq): the operator picks the client by its CPF/CNPJ, sees its
// name and situation, and presses the window's one button, which writes the
// situation ("B" or "L") and leaves the pending mark as it is. Modal.
//
// Controls: cmb_buscar, Edit_nome, Edit_situacao, and bt_bloquear or
// bt_desbloquear.
class ClientSituationDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString title;
        QString heading;
        QString button;
        QString buttonName;
    };

    ClientSituationDialog(const Texts& texts, bool block, QWidget* parent);

    // The window's button.
    void Apply();

private:
    void controlLeft(const ControlMove& move);
    // The client picked, or the whole document typed; says why when neither.
    void chooseTyped();
    void showClient(int code);
    void forgetClient();

    bool m_block;
    ClientLookupEdit* m_lookup;
    QLineEdit* m_name;
    QLineEdit* m_situation;
    QPushButton* m_apply;
    int m_client = 0;
};

}  // namespace kestro
