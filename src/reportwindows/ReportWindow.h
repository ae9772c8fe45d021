#pragma once

#include "data/Firebird.h"
#include "data/Rows.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kestro {

class DateEdit;
class Grid;

// What the report windows share: a child of the main window that opens
// maximised, with its heading, its inputs, the list and, under it,
// "E&xportar" (`bt_exportar`, also "Exportar" in the list's pop-up menu: the
// list as a spreadsheet), "Quantidade" (`lb_quant`) and "Total"
// (`lb_total`); Enter moves to the next control and Escape presses
// "&Cancelar".
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    Grid* list() const { return m_list; }
    QString quantityText() const;
    QString totalText() const;

    // What the window's three buttons run, each under the error guard.
    virtual void Search() = 0;
    virtual void Cancel() = 0;
    virtual void Print() = 0;

protected:
    ReportWindow(const QString& objectName, const QString& title, const QString& heading, QWidget* parent);

    // The column a search goes by shows its dates in this colour.
    static QColor searchedColumnColour() { return QColor(0, 128, 0); }

    DateEdit* makeDate(const QString& objectName, const QDate& date);
    // The search, "&Cancelar" (bt_cancelar in every window) and print
    // buttons, with each window's own captions and names for the other two.
    void makeButtons(const QString& searchCaption, const QString& searchName, const QString& printCaption,
                     const QString& printName);
    // The buttons one under the other, beside the inputs.
    static QVBoxLayout* ButtonColumn(const QList<QWidget*>& buttons);
    // The inputs of a window that lists the cheques of one choice over a
    // period, laid out (finishLayout): `chooser` under `caption`, below it
    // "Data Inicial" (edit_inicial, yesterday) and "Data Final" (edit_final,
    // today), which it makes, and the buttons (makeButtons first) beside.
    void layOutChoiceAndPeriod(const QString& caption, QWidget* chooser, DateEdit*& from, DateEdit*& to);
    // Lays the window out: heading, `inputs`, the list, the totals; the tab
    // order follows `tabOrder` and then the list. `enterExceptions` get Enter
    // as usual (the list, a control with an Enter of its own).
    void finishLayout(QBoxLayout* inputs, const QList<QWidget*>& tabOrder, QAbstractButton* cancel,
                      const QList<QWidget*>& enterExceptions = {});

    // Runs the query in one read transaction, its rows going straight into
    // the list (a hundred thousand rows are never held twice), and shows
    // them. The list is empty when the query fails.
    void loadList(const std::function<void(fb::Transaction&, const RowSink&)>& query);
    // Empties the list and blanks the totals.
    void closeList();
    bool listHasRows() const;
    // "Quantidade" the count and "Total" "R$  " and the sum of `field` in
    // the mask "##.#0"; both blank when the sum is not above zero.
    void showTotalsOf(const QString& field);
    void blankTotals();

    // An input the search needs: an empty one is "Preencha os Campos! ", a
    // date that is no date "Data Inválida!" (and the focus goes to it), each
    // false. Checked in the order of the calls.
    bool requireDate(DateEdit* date);
    static bool DateIsEmpty(const DateEdit* date);

    Grid* m_list = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QLabel* m_quantity = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_heading = nullptr;
};

}  // namespace kestro
