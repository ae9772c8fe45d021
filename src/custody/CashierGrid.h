#pragma once

#include "operations/BankRegistry.h"
#include "operations/ClientLookup.h"
#include "ui/Grid.h"

#include <QColor>

#include <functional>
#include <optional>

namespace kestro {

class CashierCellDelegate;

// What the operator left in a cell editor: the text, the bank picked, or the
// client picked from the type-ahead list.
struct CellInput {
    QString text;
    int bank = 0;
    std::optional<ClientChoice> client;
};

// The grid of the cashier's maintenance: the day's cheques, whose bank,
// number, value, drawer, bearer and due date are corrected in place. The bank
// is picked from the banks; drawer and bearer from the clients whose name (or
// CPF/CNPJ) starts with what is typed, the list showing name and document;
// the due date is typed under the mask "99/99/00". Enter moves to the next
// column, from the last one back to the first. Exchanged cheques are drawn in
// green, cheques paid at the cashier in blue.
//
// The grid itself writes nothing: a finished edit goes to onEdited, which
// saves it and answers whether it was kept; a refused one is put back in the
// editor with what was typed (reopen).
class CashierGrid : public Grid {
    Q_OBJECT
public:
    enum Column { Bank, Number, Value, PaymentTerm, Drawer, Bearer, Due, SituationName, Exchanged, ColumnCount };

    explicit CashierGrid(QWidget* parent = nullptr);

    void setBanks(const QList<BankRow>& banks);
    const QList<BankRow>& banks() const { return m_banks; }

    std::function<bool(const QModelIndex& cell, const CellInput& input)> onEdited;

    // Hands an open editor's value to onEdited and closes it. False when
    // that edit was refused (it comes back through reopen).
    bool finishEditing();
    // Opens the editor of `cell` again, holding `input`.
    void reopen(const QModelIndex& cell, const CellInput& input);
    bool isEditing() const;

    // The colour the row's text is drawn in; invalid: the list's own.
    QColor rowColour(int row) const;
    // What Enter does: the next column of the row, the first after the last.
    void stepColumn();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CashierCellDelegate;
    CashierCellDelegate* m_delegate;
    QList<BankRow> m_banks;
    bool m_lastEditRefused = false;
};

}  // namespace kestro
