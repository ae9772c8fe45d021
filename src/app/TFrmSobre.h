#pragma once

#include <QDialog>

class QLabel;

namespace kestro {

// "Sobre o Kestro": which version runs and where its files are, for the
// person who answers the support call. Controls: Label_versao,
// Label_banco, Label_ini, Btn_fechar.
class TFrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSobre(QWidget* parent = nullptr);
};

}  // namespace kestro
