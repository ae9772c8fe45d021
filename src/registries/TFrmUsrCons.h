#pragma once

#include <QWidget>

class QLineEdit;

namespace kestro {

class Grid;

// "Consulta de Usuarios": the users whose name begins with what is typed.
// Passwords are not shown.
//   Edit_busca_usr_cons, grid_usr_cons ("Nome do Usuário", "Nivel")
class TFrmUsrCons : public QWidget {
    Q_OBJECT
public:
    explicit TFrmUsrCons(QWidget* parent = nullptr);

private:
    void filter(const QString& text);

    QLineEdit* m_search;
    Grid* m_grid;
    bool m_opened = false;
};

}  // namespace kestro
