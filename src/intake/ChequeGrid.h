#pragma once

#include "ui/Grid.h"

namespace kestro {

struct ReaderLine;

// The entry's one-row grid "Cheque Inserido": bank, branch, account and
// cheque number of the cheque being entered, and its situation's name (the
// old-style entry's has no situation column). The row never changes, so the
// keys that would change it move along it: Tab and Down act as Right, Up
// (and Shift+Tab) as Left. Enter moves to the next column; on the last one
// it asks to move on to the next control.
class ChequeGrid : public Grid {
    Q_OBJECT
public:
    static constexpr int kBankColumn = 0;
    static constexpr int kBranchColumn = 1;
    static constexpr int kAccountColumn = 2;
    static constexpr int kNumberColumn = 3;
    static constexpr int kSituationColumn = 4;

    enum class Columns { WithSituation, WithoutSituation };
    explicit ChequeGrid(QWidget* parent = nullptr, Columns columns = Columns::WithSituation);

    // An empty row whose situation shows `situationName`; first column current.
    void startRow(const QString& situationName);
    void fill(const ReaderLine& line);

    // NULL (invalid) when empty.
    QVariant bank() const { return rows()->value(0, QStringLiteral("NUM_BANCO")); }
    QVariant branch() const { return rows()->value(0, QStringLiteral("NUM_AGENCIA")); }
    QVariant account() const { return rows()->value(0, QStringLiteral("NUM_CONTA")); }
    QVariant number() const { return rows()->value(0, QStringLiteral("NUM_CHEQUE")); }
    // The value as the cell shows it ("" when empty).
    QString cellText(int column) const;

    // Stores what an open editor holds and closes it.
    void finishEditing();
    void goToColumn(int column);
    int currentColumn() const;
    // Moves along the row: +1 right, -1 left; stays at either end.
    void step(int direction);
    // What Enter does.
    void enterPressed();
    // The warnings of a bank or cheque number longer than the columns the
    // cheque has for them; they stop nothing.
    void warnOverlongNumbers() const;

Q_SIGNALS:
    // The operator moved from one column to another.
    void columnLeft(int column);
    // Enter on the last column: move on to the next control.
    void leaveForward();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int lastColumn() const;

    bool m_withSituation;
    bool m_moving = false;  // a column change made by the program, not the operator
};

}  // namespace kestro
