#pragma once

#include "core/ChequeKey.h"
#include "data/Rows.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QPushButton;

namespace kestro {

class ClientLookupEdit;
class Grid;

// What the windows that work on the cheques one client issued share: the
// correction (TFrmChqAlteracao), the deletion (TFrmChqExc), the properties
// window (TFrmChqneg) and the properties consultation (TFrmChqPropCons). A
// client chosen by the start of a CPF/CNPJ or name, "&Buscar" listing the
// cheques that client issued, "&Cancelar" (Escape) closing the list, and the
// read-only list, a cheque whose situation blocks drawn in red; after a
// change, one row shown as the cheque now is, or the list read again when
// the cheque is gone.
class IssuedChequesWindow : public QWidget {
    Q_OBJECT
public:
    void Buscar();
    void Cancelar();

    bool isListOpen() const { return m_open; }

protected:
    // The object names of the controls.
    struct ControlNames {
        QString client;
        QString search;
        QString cancel;
        QString grid;
    };
    IssuedChequesWindow(const QString& title, const ControlNames& names, QWidget* parent);
    // Named with the window's suffix: Edit_cpf_<s>, bt_buscar_<s>,
    // bt_cancelar_<s>, grid_<s>.
    IssuedChequesWindow(const QString& title, const QString& suffix, QWidget* parent);

    // The heading over the fields, when it is not the window's caption;
    // before layOut.
    void setHeading(const QString& heading) { m_heading = heading; }
    // Lays the window out with `extraButtons` after "&Cancelar"; called by
    // the window once it has made them. Enter moves on everywhere but in
    // `enterExceptions`.
    void layOut(const QList<QPushButton*>& extraButtons, const QList<QWidget*>& enterExceptions = {});

    virtual void listLoaded() { }
    virtual void listClosed() { }
    // The window itself puts the focus on one of its controls.
    virtual void focusControl(QWidget* control);
    // What the window says when the text typed names no client.
    virtual void tellClientNotFound();
    // The window's own part of the search, checked once the client is known:
    // the first receipt date listed (null: every cheque); nullopt when the
    // window's own filter is not valid, which the window has said.
    virtual std::optional<QDate> receivedFrom() { return QDate(); }

    void closeList();
    // Reads the client's cheques again, keeping the current row where it can.
    void reloadList();
    // Reads one row again after a change, or the whole list when the cheque
    // is gone (or has another key now).
    void refreshRow(int row);
    // Row `row` as `now` (ReadIssuedCheque's one row) has it; the whole list
    // read again when `now` is empty.
    void showRow(int row, const Rows& now);
    // The row that shows the cheque `key`, or -1.
    int rowOf(const ChequeKey& key) const;

    ClientLookupEdit* clientField() const { return m_client; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* cancelButton() const { return m_cancel; }
    Grid* grid() const { return m_grid; }
    const Rows& rows() const { return m_rows; }
    int currentRow() const;

private:
    void showList(const Rows& rows);

    ClientLookupEdit* m_client;
    QPushButton* m_search;
    QPushButton* m_cancel;
    Grid* m_grid;
    QString m_heading;
    Rows m_rows;
    int m_listedClient = 0;
    QDate m_listedFrom;
    bool m_open = false;
};

}  // namespace kestro
