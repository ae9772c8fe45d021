/*
 * A client report window in which the user picks one search item and then fills the single input
 * that belongs to it. inputOf maps the item to the text line, date, kind combo or situation combo,
 * and showChosenInput shows only that input and moves the focus there. If the item needs no value,
 * the focus goes straight to the search button. ControlMoves reports controls being left and
 * entered: leaving a visible input that is empty resets the choices, and entering the item combo
 * also clears the list. Search maps the item to a ClientReportItem, builds the filter from the
 * matching input and loads the rows. Print previews them through TFrmCliImp.
 */
#include "reportwindows/TFrmCliRel.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/ClientReport.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/Choices.h"
#include "reportlayouts/TFrmCliImp.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/PopupCombo.h"
#include "ui/UpperLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kestro {

namespace {

// The columns cover name, document, situation, pending flag, registration date, two phones, city,
// UF and notes. No total is taken from them.
QList<GridColumn> ClientColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    return {{QStringLiteral("Nome"), QStringLiteral("NOME"), ColumnFormat::Text, left, 260},
            {QStringLiteral("Cfp/Cnpj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, centre, 120},
            {QStringLiteral("Situação"), QStringLiteral("SITUACAO_CLIENTE"), ColumnFormat::Text, centre, 65},
            {QStringLiteral("Pend"), QStringLiteral("PENDENCIA"), ColumnFormat::Text, centre, 45},
            {QStringLiteral("Dt Cadastro"), QStringLiteral("D_CADASTRAMENTO"), ColumnFormat::Date, centre, 85},
            {QStringLiteral("Fone"), QStringLiteral("FONE1"), ColumnFormat::Text, left, 110},
            {QStringLiteral("Fone"), QStringLiteral("FONE2"), ColumnFormat::Text, left, 110},
            {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), ColumnFormat::Text, centre, 150},
            {QStringLiteral("UF"), QStringLiteral("UF"), ColumnFormat::Text, left, 35},
            {QStringLiteral("Obs:"), QStringLiteral("OBS"), ColumnFormat::Text, left, 250}};
}

}  // namespace

// The item texts are listed in the order of the item values used by inputOf and of the items array
// in Search, so a new entry must be added at the same place in all three.
TFrmCliRel::TFrmCliRel(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmCliRel"), QStringLiteral("Relátorio de Clientes"),
                   QStringLiteral("Relatórios de Clientes"), parent)
{
    m_item = new PopupCombo(this);
    m_item->setObjectName(QStringLiteral("cmb_buscar"));
    m_item->addItems({QStringLiteral("Nome"), QStringLiteral("Cidade"), QStringLiteral("CPF/CNPJ"),
                      QStringLiteral("Data Cadastramento"), QStringLiteral("Tipo"), QStringLiteral("Situação"),
                      QStringLiteral("Com Pendencias")});
    m_item->setCurrentIndex(-1);
    m_item->setMinimumWidth(180);
    auto* itemCaption = new QLabel(QStringLiteral("Selecione um Item"), this);
    itemCaption->setBuddy(m_item);
    m_text = new UpperLineEdit(this);
    m_text->setObjectName(QStringLiteral("edit_buscar"));
    m_text->setMaxLength(50);
    m_text->setMinimumWidth(260);
    m_date = makeDate(QStringLiteral("edit_data"), {});
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cmb_tipo"));
    // The kind combo takes typed text in upper case, but NoInsert keeps that text out of its list
    // of F and J.
    m_kind->setEditable(true);
    m_kind->setLineEdit(new UpperLineEdit(m_kind));
    m_kind->setInsertPolicy(QComboBox::NoInsert);
    m_kind->addItems({QStringLiteral("F"), QStringLiteral("J")});
    m_situation = new QComboBox(this);
    m_situation->setObjectName(QStringLiteral("cmb_situacao"));
    m_situation->addItems({QStringLiteral("L"), QStringLiteral("B")});
    makeButtons(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), QStringLiteral("Imprimir"),
                QStringLiteral("bt_imprimir"));
    m_list->setObjectName(QStringLiteral("grid_mostra"));
    m_list->setColumns(ClientColumns());

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(itemCaption);
    inputs->addWidget(m_item);
    for (QWidget* input : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_kind),
                           static_cast<QWidget*>(m_situation)})
        inputs->addWidget(input);
    inputs->addStretch();
    inputs->addWidget(m_search);
    inputs->addWidget(m_cancel);
    inputs->addWidget(m_print);
    finishLayout(inputs, {m_item, m_text, m_date, m_kind, m_situation, m_search, m_cancel, m_print}, m_cancel,
                 {m_item});
    // The window filters the item combo's keys itself so that Enter picks the item.
    m_item->installEventFilter(this);

    m_moves = new ControlMoves(
        this, {m_item, m_date, m_kind, m_situation, m_list},
        [this](const ControlMove& move) { controlLeft(move.left); },
        [this](const ControlMove& move) { controlEntered(move.entered); });
    // Closing the popup after a choice shows its input, and the call goes through Guarded like the
    // Enter path.
    connect(m_item, &PopupCombo::popupClosed, this, [this] { Guarded([&] { showChosenInput(); }); });
    // Every input starts hidden until an item is chosen.
    resetChoices(true);
    m_item->setFocus();
}

TFrmCliRel::~TFrmCliRel() { m_moves->stop(); }

// Enter on the item combo is consumed after the chosen input is shown. All other events go to the
// base class.
bool TFrmCliRel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_item && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([&] { showChosenInput(); });
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

// Name, City and Document share the text line. WithPendingIssues and any index with no input,
// including -1, give nullptr.
QWidget* TFrmCliRel::inputOf(int item) const
{
    switch (item) {
    case Name:
    case City:
    case Document:
        return m_text;
    case RegistrationDate:
        return m_date;
    case Kind:
        return m_kind;
    case Situation:
        return m_situation;
    default:
        return nullptr;
    }
}

// Passing false keeps the rows already listed. controlLeft does this so that leaving an empty
// input hides the inputs without losing a result.
void TFrmCliRel::resetChoices(bool closeTheList)
{
    if (closeTheList)
        m_list->rows()->clear();
    m_item->setCurrentIndex(-1);
    m_kind->setCurrentIndex(-1);
    m_kind->clearEditText();
    m_situation->setCurrentIndex(-1);
    m_text->clear();
    m_date->clear();
    for (QWidget* input : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_kind),
                           static_cast<QWidget*>(m_situation)})
        input->hide();
}

// An item index of -1 changes nothing. Otherwise each of the four inputs is shown only if it is
// the one for the item, so at most one is visible.
void TFrmCliRel::showChosenInput()
{
    const int item = m_item->currentIndex();
    if (item < 0)
        return;
    for (QWidget* input : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_kind),
                           static_cast<QWidget*>(m_situation)})
        input->setVisible(input == inputOf(item));
    // "Com Pendencias" needs no value: on to the search.
    m_moves->moveTo(inputOf(item) ? inputOf(item) : m_search);
}

// Only the four inputs are judged here, and leaving any other control returns at once.
void TFrmCliRel::controlLeft(QWidget* control)
{
    bool empty = false;
    if (control == m_text)
        empty = m_text->text().trimmed().isEmpty();
    else if (control == m_kind)
        empty = m_kind->currentText().trimmed().isEmpty();
    else if (control == m_situation)
        empty = m_situation->currentIndex() < 0;
    else if (control == m_date)
        // A registration date in the future cannot be searched.
        empty = (m_date->isEmpty() && m_date->hasValidInput()) || (!m_date->isEmpty() && m_date->date() > Today());
    else
        return;
    // Hidden inputs that lose focus are ignored, so only the input the user was filling can reset
    // the choices.
    if (empty && control->isVisible())
        resetChoices(false);
}

// Entering the item combo starts a new search from nothing: the list is cleared and every input is
// emptied and hidden.
void TFrmCliRel::controlEntered(QWidget* control)
{
    if (control == m_item)
        resetChoices(true);
}

void TFrmCliRel::Search()
{
    // The list is cleared first, so any check that fails below leaves it empty.
    m_list->rows()->clear();
    const int item = m_item->currentIndex();
    if (item < 0) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    // The array is indexed by the combo index, in the same order as the items added in the
    // constructor.
    static const ClientReportItem items[] = {ClientReportItem::Name,
                                             ClientReportItem::City,
                                             ClientReportItem::Document,
                                             ClientReportItem::RegistrationDate,
                                             ClientReportItem::Kind,
                                             ClientReportItem::Situation,
                                             ClientReportItem::WithPendingIssues};
    // The filter starts with empty text and an empty date, and the switch fills in only the value
    // that belongs to the item.
    ClientReportFilter filter{items[item], {}, {}};
    switch (item) {
    case RegistrationDate:
        if (!requireDate(m_date))
            return;
        filter.date = m_date->date();
        break;
    case Kind:
        filter.text = m_kind->currentText();
        break;
    case Situation:
        filter.text = m_situation->currentText();
        break;
    case WithPendingIssues:
        break;
    default:
        filter.text = m_text->text();
        break;
    }
    // Every item except pending issues and registration date needs text. For example, Cidade with
    // only spaces gives the fill-fields message.
    if (item != WithPendingIssues && item != RegistrationDate && filter.text.trimmed().isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    // Unlike the cheque windows, this window shows no count or total after the rows load.
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadClientReport(tx, filter, sink); });
}

// Cancel clears the list and every input, then puts the focus back on the item combo.
void TFrmCliRel::Cancel()
{
    resetChoices(true);
    m_moves->moveTo(m_item);
}

// The rows are printed as the grid shows them, in a preview, and only when there are some.
void TFrmCliRel::Print()
{
    if (!listHasRows()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    TFrmCliImp report;
    report.rows = report::RowsOfList(*m_list->rows());
    report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
