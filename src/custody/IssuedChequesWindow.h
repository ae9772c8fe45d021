#pragma once

#include "data/Rows.h"

#include <QWidget>

class QPushButton;

namespace kestro {

class ClientLookupEdit;
class Grid;

// What the correction (TFrmChqAlteracao) and the deletion (TFrmChqExc) windows
// share: a client chosen by the start of a CPF/CNPJ or name ("CPF/CNPJ"),
// "&Buscar" listing the cheques that client issued, "&Cancelar" (Escape), and
// the read-only list, a cheque whose situation blocks drawn in red. Controls
// are named with the window's suffix: Edit_cpf_<s>, bt_buscar_<s>,
// bt_cancelar_<s>, grid_<s>.
class IssuedChequesWindow : public QWidget {
    Q_OBJECT
public:
    void Buscar();
    void Cancelar();

    bool isListOpen() const { return m_open; }

protected:
    IssuedChequesWindow(const QString& title, const QString& suffix, QWidget* parent);

    // Lays the window out with `extraButtons` after "&Cancelar"; called by
    // the window once it has made them.
    void layOut(const QList<QPushButton*>& extraButtons);

    virtual void listLoaded() { }
    virtual void listClosed() { }
    // The window itself puts the focus on one of its controls.
    virtual void focusControl(QWidget* control);

    void closeList();
    // Reads the client's cheques again, keeping the current row where it can.
    void reloadList();
    // Reads one row again after a change, or the whole list when the cheque
    // is gone (or has another key now).
    void refreshRow(int row);

    ClientLookupEdit* clientField() const { return m_client; }
    Grid* grid() const { return m_grid; }
    const Rows& rows() const { return m_rows; }
    int currentRow() const;

private:
    void showList(const Rows& rows);

    ClientLookupEdit* m_client;
    QPushButton* m_search;
    QPushButton* m_cancel;
    Grid* m_grid;
    QString m_title;
    Rows m_rows;
    int m_listedClient = 0;
    bool m_open = false;
};

}  // namespace kestro
