/*
 * Helpers the lifecycle windows share: a check on an event date, the column sets of the two
 * history grids, a grid on its own tab page, location combo boxes keyed by CD_LOCAL, the amount
 * field, and the standard frame of a cheque dialog. Each helper only builds or reads widgets;
 * callers connect the buttons and supply the data.
 */
#include "lifecycle/CustodyForms.h"

#include "core/CustodyInput.h"
#include "core/Money.h"
#include "core/MoneyFormat.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FieldLimit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

bool AcceptEventDate(DateEdit* date, ControlMoves* moves)
{
    std::optional<QString> problem;
    // Unreadable text is reported first, so FutureDateProblem is only ever given a date that
    // parsed.
    if (!date->hasValidInput())
        problem = InvalidDateMessage();
    else
        problem = FutureDateProblem(date->date());
    if (!problem)
        return true;
    Prompt::Warning(*problem);
    // Sends focus back to the date so the operator can correct it before any save goes on.
    moves->moveTo(date);
    return false;
}

QList<GridColumn> SituationHistoryColumns()
{
    return {
        {QStringLiteral("Situação"), QStringLiteral("NOME"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 160},
        {QStringLiteral("Alínea"), QStringLiteral("ALINEA"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 60},
        {QStringLiteral("Até a Data"), QStringLiteral("DT_ACONTECIMENTO"), ColumnFormat::DateLong,
         Qt::AlignLeft | Qt::AlignVCenter, 100},
        {QStringLiteral("Dt Deposito"), QStringLiteral("DT_DEPOSITO"), ColumnFormat::DateLong,
         Qt::AlignLeft | Qt::AlignVCenter, 100},
    };
}

QList<GridColumn> LocationHistoryColumns()
{
    return {
        {QStringLiteral("Local"), QStringLiteral("NOME_LOCAL"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         200},
        {QStringLiteral("Até a Data"), QStringLiteral("D_LOCALIDADE"), ColumnFormat::DateLong,
         Qt::AlignLeft | Qt::AlignVCenter, 100},
    };
}

Grid* AddGridPage(QTabWidget* pages, const QString& title, const QString& pageName, const QString& objectName,
                  const QList<GridColumn>& columns)
{
    // The page is created without a parent; addTab reparents it to the tab widget, which then owns
    // it.
    auto* page = new QWidget;
    page->setObjectName(pageName);
    auto* grid = new Grid(page);
    grid->setObjectName(objectName);
    grid->setColumns(columns);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    pages->addTab(page, title);
    return grid;
}

QComboBox* MakeLocationList(const QString& objectName, int visibleRows, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setMaxVisibleItems(visibleRows);
    list->setMinimumWidth(180);
    return list;
}

void FillLocations(QComboBox* list, const QList<LocationRow>& locations)
{
    list->clear();
    for (const LocationRow& l : locations)
        list->addItem(l.name.trimmed(), l.code);
}

// findData returns -1 for a code not in the list, and index -1 leaves nothing chosen.
void ChooseLocation(QComboBox* list, int location) { list->setCurrentIndex(list->findData(location)); }

// No selection (index -1) is reported as 0.
int ChosenLocation(const QComboBox* list) { return list->currentIndex() < 0 ? 0 : list->currentData().toInt(); }

QLineEdit* MakeAmountEdit(const QString& objectName, bool readOnly, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setReadOnly(readOnly);
    // "R$ 9.999.999,99", the most a NUMERIC(9,2) column holds, and a sign;
    // a longer paste is refused whole, never cut into another amount.
    LimitToColumn(edit, 16);
    if (readOnly) {
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    }
    // Reformats only when the text parses: "15" is shown as "R$ 15,00", while unparsable text is
    // left as typed.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (const std::optional<Money> amount = Money::parse(edit->text()))
            edit->setText(FormatMoneyAmount(*amount));
    });
    return edit;
}

SaveAndCancel LayOutChequeDialog(QDialog* dialog, const QString& heading, QWidget* panel, QTabWidget* pages)
{
    // Both buttons are parented to the dialog; the caller connects what they do.
    SaveAndCancel buttons{MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar"), dialog),
                          MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), dialog)};
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.save);
    row->addWidget(buttons.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(MakeHeading(heading, dialog));
    layout->addWidget(panel);
    // Stretch factor 1 gives the pages all spare height, keeping the heading, panel and buttons at
    // their natural size.
    layout->addWidget(pages, 1);
    layout->addLayout(row);
    return buttons;
}

}  // namespace kestro
