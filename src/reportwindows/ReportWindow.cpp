/*
 * Builds and runs the frame that every report window shares. The constructor makes the heading,
 * the list with its export menu and button, and the two total labels. A subclass then makes its
 * inputs, calls makeButtons, and ends with finishLayout, which places everything and sets up the
 * keys. makeButtons must come before layOutChoiceAndPeriod or finishLayout, because both place
 * m_search, m_cancel and m_print. A search goes through loadList, which clears the list and totals
 * first; showTotalsOf or the subclass then fills the two labels, and closeList and blankTotals
 * empty them again.
 */
#include "reportwindows/ReportWindow.h"

#include "core/Clock.h"
#include "core/ListTotals.h"
#include "core/ValueFormat.h"
#include "data/Tdtm.h"
#include "ui/ChildFrame.h"
#include "ui/DateEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/RowStore.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowKeys.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kestro {

ReportWindow::ReportWindow(const QString& objectName, const QString& title, const QString& heading, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // Closing the window deletes it, and with it every child made here.
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);
    m_heading = MakeHeading(heading, this);
    m_list = new Grid(this);
    // The export file name comes from the trimmed title, so "Auditoria" gives "Auditoria.csv". The
    // pop-up menu and the button use the same name.
    GiveExportMenu(m_list, title.trimmed() + QStringLiteral(".csv"));
    m_export = MakeExportButton(m_list, title.trimmed() + QStringLiteral(".csv"), this);
    m_quantity = new QLabel(this);
    m_quantity->setObjectName(QStringLiteral("lb_quant"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("lb_total"));
}

QString ReportWindow::quantityText() const { return m_quantity->text(); }
QString ReportWindow::totalText() const { return m_total->text(); }

DateEdit* ReportWindow::makeDate(const QString& objectName, const QDate& date)
{
    auto* edit = new DateEdit(this);
    edit->setObjectName(objectName);
    edit->setDate(date);
    KeepValueReadable(edit);
    return edit;
}

void ReportWindow::makeButtons(const QString& searchCaption, const QString& searchName, const QString& printCaption,
                               const QString& printName)
{
    // Each click runs the subclass's override inside Guarded, so what goes wrong in Search, Cancel
    // or Print is handled there and not in the click handler.
    m_search = MakeButton(searchCaption, searchName, this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);
    m_print = MakeButton(printCaption, printName, this);
    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Search(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancel(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { Guarded([&] { Print(); }); });
}

QVBoxLayout* ReportWindow::ButtonColumn(const QList<QWidget*>& buttons)
{
    auto* column = new QVBoxLayout;
    for (QWidget* b : buttons)
        column->addWidget(b);
    return column;
}

void ReportWindow::layOutChoiceAndPeriod(const QString& caption, QWidget* chooser, DateEdit*& from, DateEdit*& to)
{
    // The default period runs from yesterday to today: opened on the 10th, it shows the 9th to the
    // 10th.
    from = makeDate(QStringLiteral("edit_inicial"), Today().addDays(-1));
    to = makeDate(QStringLiteral("edit_final"), Today());
    auto* fields = new QGridLayout;
    // The chooser spans three columns, so it reaches across the row above both date pairs, which
    // start at columns 0 and 2.
    AddRow(fields, 0, 0, caption, chooser, 3);
    AddRow(fields, 1, 0, QStringLiteral("Data Inicial"), from);
    AddRow(fields, 1, 2, QStringLiteral("Data Final"), to);
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(fields);
    inputs->addStretch();
    inputs->addLayout(ButtonColumn({m_search, m_cancel, m_print}));
    // The chooser comes first in the tab chain, then the dates, then the three buttons, and
    // finishLayout adds the list last.
    finishLayout(inputs, {chooser, from, to, m_search, m_cancel, m_print}, m_cancel);
}

void ReportWindow::finishLayout(QBoxLayout* inputs, const QList<QWidget*>& tabOrder, QAbstractButton* cancel,
                                const QList<QWidget*>& enterExceptions)
{
    auto* totals = new QHBoxLayout;
    auto* quantityCaption = new QLabel(QStringLiteral("Quantidade"), this);
    // Making the labels buddies ties each caption to the value it names.
    quantityCaption->setBuddy(m_quantity);
    auto* totalCaption = new QLabel(QStringLiteral("Total"), this);
    totalCaption->setBuddy(m_total);
    m_quantity->setMinimumWidth(80);
    m_total->setMinimumWidth(160);
    totals->addWidget(m_export);
    totals->addStretch();
    totals->addWidget(quantityCaption);
    totals->addWidget(m_quantity);
    totals->addSpacing(24);
    totals->addWidget(totalCaption);
    totals->addWidget(m_total);

    // Stretch 1 gives the list all the height that the heading, the inputs and the totals leave
    // free.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading, 0, Qt::AlignHCenter);
    layout->addLayout(inputs);
    layout->addWidget(m_list, 1);
    layout->addLayout(totals);

    QList<QWidget*> chain = tabOrder;
    // The list goes at the end of the chain, so Tab from the last control moves into it.
    chain.append(m_list);
    ChainTabOrder(chain);
    // The list always keeps its own Enter, whatever the subclass passes, so Enter in the rows is
    // not turned into a move to the next control.
    InstallEnterAsTab(this, QList<QWidget*>{m_list} + enterExceptions);
    EscapePresses(this, cancel);
}

void ReportWindow::loadList(const std::function<void(fb::Transaction&, const RowSink&)>& query)
{
    // The list is cleared before the read. If the query throws before showRows is reached, the
    // list is already empty and the totals are blank.
    closeList();
    RowStore store;
    Tdtm::instance().Read([&](fb::Transaction& tx) {
        // The sink's first callback takes the field names and resets the store, and the second
        // appends each row. The store is handed to the list only after the transaction's work is
        // done.
        query(tx,
              {[&](const QStringList& fields) { store.reset(fields); },
               [&](const QList<QVariant>& values) { store.appendRow(values); }});
    });
    m_list->showRows(std::move(store));
}

void ReportWindow::closeList()
{
    m_list->rows()->clear();
    blankTotals();
}

bool ReportWindow::listHasRows() const { return m_list->rows()->rowCount() > 0; }

void ReportWindow::showTotalsOf(const QString& field)
{
    const RowModel* rows = m_list->rows();
    QList<Money> values;
    values.reserve(rows->rowCount());
    for (int r = 0; r < rows->rowCount(); ++r)
        values.append(MoneyOfValue(rows->value(r, field)).value_or(Money()));
    const ListTotals totals = ComputeListTotals(values);
    m_quantity->setText(totals.countText);
    m_total->setText(totals.totalText);
}

void ReportWindow::blankTotals()
{
    m_quantity->clear();
    m_total->clear();
}

bool ReportWindow::DateIsEmpty(const DateEdit* date) { return date->isEmpty(); }

bool ReportWindow::requireDate(DateEdit* date)
{
    // Validity is checked before emptiness. Only the invalid case moves the focus; an empty date
    // leaves the focus where it is.
    if (!date->hasValidInput()) {
        Prompt::Warning(QStringLiteral("Data Inválida!"));
        date->setFocus();
        return false;
    }
    if (date->isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return false;
    }
    return true;
}

}  // namespace kestro
