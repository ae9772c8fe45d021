/*
 * Lets the operator build a cheque filter one criterion at a time and run the window's query with
 * it. Choosing a criterion shows the one input that suits it. Enter, a calendar pick or leaving
 * that input confirms the value, which enables "&Monta". AddCriterion then checks the text,
 * converts it or looks it up in the database, and appends it to m_filter. "&E" and "&Ou" join
 * criteria, "&Consultar" hands m_filter to m_runQuery, and "&Limpa Filtro" starts over.
 * m_criterion holds the criterion whose value is being typed; while it is empty, the value steps
 * do nothing. start() must run once the window's controls exist, because leaving an input is only
 * noticed through the ControlMoves it creates.
 */
#include "consult/ChequeFilterPanel.h"

#include "core/Dates.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/ChequeSearch.h"
#include "ui/ClientTypeAhead.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/PopupCombo.h"
#include "ui/Prompt.h"
#include "ui/UpperLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Hands the typed text to the client type-ahead unchanged, as the document to match.
QString DigitsAsStored(const QString& digits) { return digits; }

// True only for a key press of Return or of the keypad Enter; key releases and every other event
// give false.
bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Calls `action` when Enter is pressed in the watched widget, which then
// does nothing else with it.
class EnterFilter final : public QObject {
public:
    // The filter is parented to the watched widget and is destroyed with it, so the caller can
    // drop the pointer that `new` returns.
    EnterFilter(QWidget* watched, std::function<void()> action)
        : QObject(watched)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returning true swallows Enter, so the watched combo does nothing else with it; every other
    // event passes on untouched. The action runs inside Guarded.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!IsEnter(event))
            return false;
        Guarded(m_action);
        return true;
    }

private:
    std::function<void()> m_action;
};

// fromUtf8 keeps the accented letters of the literal; the message is always of the information
// kind.
FilterPanelStyle::NotFound Info(const char* text) { return {MessageKind::Information, QString::fromUtf8(text)}; }

}  // namespace

// Only the five value-list criteria get a message here; every other entry keeps NotFound's
// default, an information message with empty text.
FilterPanelStyle FilterPanelStyle::Consultation()
{
    FilterPanelStyle style{FilterWording::Consultation(), QStringLiteral("edit_bus"), {}};
    style.notFound[size_t(FilterCriterion::Document)] = Info("Cliente Não Cadastrado!");
    style.notFound[size_t(FilterCriterion::BankName)] = Info("Banco Não Cadastrado ");
    style.notFound[size_t(FilterCriterion::Situation)] = Info("Situação Inexistente ");
    style.notFound[size_t(FilterCriterion::User)] = Info("Usuario Não Cadastrado ");
    style.notFound[size_t(FilterCriterion::Location)] = Info("Local Não Cadastrado ");
    return style;
}

// Differs from Consultation in the free-text input's object name, in the client message being a
// warning, and in some trailing blanks.
FilterPanelStyle FilterPanelStyle::Locator()
{
    FilterPanelStyle style{FilterWording::Locator(), QStringLiteral("Edit_Bus"), {}};
    style.notFound[size_t(FilterCriterion::Document)] = {MessageKind::Warning,
                                                         QStringLiteral("Cliente Não Cadastrado ")};
    style.notFound[size_t(FilterCriterion::BankName)] = Info("Banco Não Cadastrado");
    style.notFound[size_t(FilterCriterion::Situation)] = Info("Situação Inexistente ");
    style.notFound[size_t(FilterCriterion::User)] = Info("Usuario Não Cadastrado ");
    style.notFound[size_t(FilterCriterion::Location)] = Info("Local Não Cadastrado ");
    return style;
}

// m_filter reads m_style.wording and not the moved-from parameter; this works because m_style is
// declared, and so initialised, before m_filter.
ChequeFilterPanel::ChequeFilterPanel(FilterPanelStyle style, std::function<bool(const ChequeFilter&)> runQuery,
                                     std::function<void()> clearLists, QWidget* parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_runQuery(std::move(runQuery))
    , m_clearLists(std::move(clearLists))
    , m_filter(m_style.wording)
{
    build();
}

void ChequeFilterPanel::build()
{
    m_criteria = new PopupCombo(this);
    m_criteria->setObjectName(QStringLiteral("Cmb_Campo"));
    for (const FilterCriterionInfo& info : FilterCriteria())
        m_criteria->addItem(info.caption);
    // With no item selected, chooseCriterion returns early until the operator picks a criterion.
    m_criteria->setCurrentIndex(-1);
    m_criteria->setMinimumWidth(170);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("lb_texto"));
    m_prompt->setMinimumWidth(220);

    m_freeText = new UpperLineEdit(this);
    m_freeText->setObjectName(m_style.freeTextName);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("editvalor"));
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_amount->setMaxLength(20);
    m_date = new DateEdit(this);
    m_date->setObjectName(QStringLiteral("editdata"));
    m_valueList = new PopupCombo(this);
    m_valueList->setObjectName(QStringLiteral("cmb_geral"));
    m_valueList->setEditable(true);
    m_valueList->setInsertPolicy(QComboBox::NoInsert);
    // The text is compared whole when the criterion is added; completing it
    // from the items would change what the operator typed.
    m_valueList->setCompleter(nullptr);
    m_valueList->setMinimumWidth(260);
    // The type-ahead drives the value list's own line edit. It stays inactive until fillValueList
    // turns it on for the Document criterion.
    m_clients = new ClientTypeAhead(m_valueList->lineEdit(), &DigitsAsStored);
    m_clients->setActive(false);

    m_add = MakeButton(QStringLiteral("&Monta"), QStringLiteral("bt_monta"), this);
    m_and = MakeButton(QStringLiteral("&E"), QStringLiteral("bt_e"), this);
    m_and->setToolTip(QStringLiteral("UM \"e\" outro"));
    m_or = MakeButton(QStringLiteral("&Ou"), QStringLiteral("bt_ou"), this);
    m_or->setToolTip(QStringLiteral("Um \"ou\" outro"));
    m_consult = MakeButton(QStringLiteral("&Consultar"), QStringLiteral("bt_consultar"), this);
    m_clear = MakeButton(QStringLiteral("&Limpa Filtro"), QStringLiteral("bt_limpa"), this);

    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("filtrove"));
    m_description->setReadOnly(true);
    m_description->setFocusPolicy(Qt::NoFocus);

    auto* fields = new QGridLayout;
    auto* fieldCaption = new QLabel(QStringLiteral("Campo"), this);
    fieldCaption->setBuddy(m_criteria);
    fields->addWidget(fieldCaption, 0, 0);
    fields->addWidget(m_prompt, 0, 1);
    fields->addWidget(m_criteria, 1, 0);
    auto* inputs = new QHBoxLayout;
    inputs->setContentsMargins(0, 0, 0, 0);
    // All four inputs share one grid cell; hideInputs and chooseCriterion keep at most one of them
    // visible.
    for (QWidget* input : {static_cast<QWidget*>(m_freeText), static_cast<QWidget*>(m_amount),
                           static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_valueList)})
        inputs->addWidget(input);
    fields->addLayout(inputs, 1, 1);
    fields->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_and, m_or, m_consult, m_clear})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The starting state is all inputs hidden and only the criterion list and "&Limpa Filtro"
    // enabled.
    ChainTabOrder(controls());
    hideInputs();
    SetEnabled({m_add, m_and, m_or, m_consult}, false);

    // A criterion takes effect when the popup closes or when Enter is pressed in the list,
    // whichever comes first.
    connect(m_criteria, &PopupCombo::popupClosed, this, [this] { Guarded([&] { chooseCriterion(); }); });
    new EnterFilter(m_criteria, [this] { chooseCriterion(); });
    connect(m_freeText, &QLineEdit::returnPressed, this, [this] { confirmValue(); });
    connect(m_amount, &QLineEdit::returnPressed, this, [this] { confirmValue(); });
    // Enter and a day picked in the calendar; leaving the field is a
    // control move like any other.
    connect(m_date, &DateEdit::editingFinished, this, [this] {
        // editingFinished also fires when the focus leaves. Confirming only while the line edit
        // still has focus leaves departures to controlLeft, so a value is not confirmed twice.
        if (m_date->lineEdit()->hasFocus())
            confirmValue();
    });
    connect(m_valueList->lineEdit(), &QLineEdit::returnPressed, this, [this] { confirmValue(); });
    connect(m_valueList, &PopupCombo::popupClosed, this, [this] { confirmValue(); });
    // A picked client's document is written into the edit text and confirmed exactly as if it had
    // been typed.
    connect(m_clients, &ClientTypeAhead::picked, this, [this](const ClientChoice& client) {
        m_valueList->setEditText(client.document);
        confirmValue();
    });

    connect(m_add, &QPushButton::clicked, this, [this] { Guarded([&] { AddCriterion(); }); });
    connect(m_and, &QPushButton::clicked, this, [this] { Guarded([&] { AddConnector(FilterConnector::And); }); });
    connect(m_or, &QPushButton::clicked, this, [this] { Guarded([&] { AddConnector(FilterConnector::Or); }); });
    connect(m_consult, &QPushButton::clicked, this, [this] { Consult(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { Guarded([&] { ClearFilter(); }); });
}

QWidget* ChequeFilterPanel::criterionList() const { return m_criteria; }

QList<QWidget*> ChequeFilterPanel::controls() const
{
    return {m_criteria, m_freeText, m_amount, m_date, m_valueList, m_add, m_and, m_or, m_consult, m_clear};
}

QList<QWidget*> ChequeFilterPanel::enterExceptions() const
{
    return {m_criteria, m_freeText, m_amount, m_date, m_valueList};
}

void ChequeFilterPanel::start()
{
    // The control-move watcher covers only the criterion list, the date and the value list.
    // Leaving one of them goes to controlLeft, and entering the criterion list throws away any
    // half-typed value.
    m_moves = new ControlMoves(
        window(), {m_criteria, m_date, m_valueList}, [this](const ControlMove& move) { controlLeft(move); },
        [this](const ControlMove& move) {
            if (move.entered == m_criteria)
                criterionEntered();
        });
    focusControl(m_criteria);
}

void ChequeFilterPanel::stop()
{
    // m_moves stays set after stop(), so focusControl keeps routing through it.
    if (m_moves)
        m_moves->stop();
}

void ChequeFilterPanel::focusControl(QWidget* control)
{
    // Before start() no watcher exists, so the focus is set directly.
    if (m_moves)
        m_moves->moveTo(control);
    else
        control->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Choosing a criterion and typing its value

void ChequeFilterPanel::hideInputs()
{
    // Resetting m_criterion makes currentInput null, so confirmValue and AddCriterion ignore input
    // until a criterion is chosen again. The value list's items are left for fillValueList or
    // criterionAdded to clear.
    m_criterion.reset();
    m_clients->setActive(false);
    for (QWidget* input : {static_cast<QWidget*>(m_freeText), static_cast<QWidget*>(m_amount),
                           static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_valueList)})
        input->hide();
    m_freeText->clear();
    m_amount->clear();
    m_date->clear();
    m_prompt->clear();
}

void ChequeFilterPanel::criterionEntered() { hideInputs(); }

QWidget* ChequeFilterPanel::inputOf(FilterInput input) const
{
    switch (input) {
    case FilterInput::FreeText:
        return m_freeText;
    case FilterInput::Amount:
        return m_amount;
    case FilterInput::Date:
        return m_date;
    case FilterInput::ValueList:
        return m_valueList;
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

QWidget* ChequeFilterPanel::currentInput() const { return m_criterion ? inputOf(InfoOf(*m_criterion).input) : nullptr; }

QString ChequeFilterPanel::currentText() const
{
    QWidget* input = currentInput();
    if (input == m_freeText)
        return m_freeText->text();
    if (input == m_amount)
        return m_amount->text();
    // An empty date gives an empty string whatever its line edit shows, so confirmValue refuses
    // it.
    if (input == m_date)
        return m_date->isEmpty() ? QString() : m_date->lineEdit()->text();
    if (input == m_valueList)
        return m_valueList->currentText();
    return {};
}

void ChequeFilterPanel::chooseCriterion()
{
    const int index = m_criteria->currentIndex();
    // Once a value is confirmed the list is disabled, and popup closes or Enter in it are ignored.
    // The range check also covers index -1 after a reset.
    if (!m_criteria->isEnabled() || index < 0 || index >= kFilterCriterionCount)
        return;
    hideInputs();
    const FilterCriterion criterion = FilterCriteria().at(index).criterion;
    const FilterCriterionInfo& info = InfoOf(criterion);
    m_criterion = criterion;
    if (info.input == FilterInput::ValueList)
        fillValueList(criterion);
    // Account, branch and alinea are capped at their column sizes; every other free-text criterion
    // is capped at 10 characters.
    if (info.input == FilterInput::FreeText) {
        // A longer text is in no row: the field holds what its column holds.
        m_freeText->setMaxLength(criterion == FilterCriterion::Account      ? column::CHEQUE::NUM_CONTA
                                     : criterion == FilterCriterion::Branch ? column::CHEQUE::NUM_AGENCIA
                                     : criterion == FilterCriterion::Alinea ? column::CHEQUE::ALINEA
                                                                            : 10);
    }
    QWidget* input = inputOf(info.input);
    input->show();
    m_prompt->setText(info.prompt);
    focusControl(input);
}

void ChequeFilterPanel::fillValueList(FilterCriterion criterion)
{
    m_valueList->clear();
    // The list is read again each time a value-list criterion is chosen, so it shows the rows as
    // they are at that moment.
    m_valueList->addItems(Tdtm::instance().Read([&](fb::Transaction& tx) { return FilterValueList(tx, criterion); }));
    m_valueList->setCurrentIndex(-1);
    m_valueList->clearEditText();
    m_clients->setActive(criterion == FilterCriterion::Document);
}

void ChequeFilterPanel::confirmValue()
{
    // An empty value confirms nothing, and "&Monta" stays disabled.
    if (!m_criterion || currentText().isEmpty())
        return;
    m_clients->hide();
    m_add->setEnabled(true);
    // The criterion list stays locked until AddConnector or ClearFilter enables it again, so after
    // a criterion the operator must join with "&E"/"&Ou", consult or clear.
    m_criteria->setEnabled(false);
    focusControl(m_add);
}

// A click on a button skips the confirmation, so that button's own work is what runs.
void ChequeFilterPanel::controlLeft(const ControlMove& move)
{
    // A button clicked away from the value does its own work.
    if (move.left == currentInput() && !move.isClickOnButton())
        confirmValue();
}

// ---------------------------------------------------------------------------
// The buttons

void ChequeFilterPanel::AddCriterion()
{
    if (!m_criterion)
        return;
    const FilterCriterion criterion = *m_criterion;
    const FilterInput input = InfoOf(criterion).input;
    QVariant value;
    QString shown = currentText();
    // Refused here, where it was typed: the database could never compare it.
    if (const std::optional<QString> problem = FilterValueProblem(criterion, shown)) {
        Prompt::Warning(*problem);
        focusControl(currentInput());
        return;
    }
    if (input == FilterInput::ValueList) {
        const std::optional<int> key = Tdtm::instance().Read(
            [&](fb::Transaction& tx) { return ResolveFilterValue(tx, criterion, shown); });
        // A text that resolves to no row leaves the filter unchanged; showNotFound explains why.
        if (!key) {
            showNotFound(criterion);
            return;
        }
        // A value-list criterion stores the resolved integer key, while `shown` keeps the text as
        // typed for the description.
        value = *key;
    } else {
        const TypedFilterValue typed = ConvertTypedValue(criterion, shown);
        if (!typed.ok()) {
            Prompt::Warning(typed.problem);
            focusControl(currentInput());
            return;
        }
        value = typed.value;
        // For a date, the description shows the converted date in long form rather than the text
        // as typed.
        if (input == FilterInput::Date)
            shown = FormatDateLong(value.toDate());
    }
    m_filter.addCriterion(criterion, value, shown);
    m_description->setText(m_filter.description());
    criterionAdded();
}

void ChequeFilterPanel::showNotFound(FilterCriterion criterion)
{
    // Only value-list criteria reach this point, and each has an entry because the array holds
    // kFilterCriterionCount messages. For Document, "&Monta" is disabled until confirmValue
    // enables it again.
    const FilterPanelStyle::NotFound& message = m_style.notFound.at(size_t(criterion));
    if (criterion == FilterCriterion::Document)
        m_add->setEnabled(false);
    Messages().show(message.kind, message.text, MessageButtons::Ok);
    focusControl(m_valueList);
}

void ChequeFilterPanel::criterionAdded()
{
    // Read before hideInputs resets m_criterion.
    const bool document = m_criterion == FilterCriterion::Document;
    hideInputs();
    if (document) {
        // Only the Document list is emptied, together with its typed text. Other value lists keep
        // their items until the next fillValueList.
        m_valueList->clear();
        m_valueList->clearEditText();
    }
    m_criteria->setCurrentIndex(-1);
    m_add->setEnabled(false);
    // From here the operator can join, consult or clear; "&Monta" waits for the next confirmed
    // value.
    SetEnabled({m_and, m_or, m_consult}, true);
    focusControl(m_consult);
}

void ChequeFilterPanel::AddConnector(FilterConnector connector)
{
    // While m_filter reports itself incomplete, the connector is refused and nothing changes.
    if (!m_filter.isComplete())
        return;
    m_filter.addConnector(connector);
    m_description->setText(m_filter.description());
    m_criteria->setEnabled(true);
    // Joining, consulting and adding connectors stay off until criterionAdded turns them on again.
    SetEnabled({m_consult, m_and, m_or}, false);
    hideInputs();
    focusControl(m_criteria);
}

void ChequeFilterPanel::Consult()
{
    if (!m_filter.isComplete())
        return;
    bool found = false;
    // When Guarded reports failure, the buttons and focus stay as they were, so "&Consultar" can
    // be pressed again.
    if (!Guarded([&] { found = m_runQuery(m_filter); }))
        return;
    // After a run "&Consultar" stays off until another criterion is added or the filter is
    // cleared. The focus goes to "&E" for narrowing.
    m_consult->setEnabled(false);
    focusControl(m_and);
    if (!found)
        Tdtm::instance().ShowNoResultsMessage();
}

void ChequeFilterPanel::ConsultFilter(const std::function<void(ChequeFilter&)>& build)
{
    // The order matters: ClearFilter first empties the filter and the lists, `build` adds the
    // criteria, and criterionAdded sets the buttons. Consult runs only if `build` left the filter
    // complete.
    ClearFilter();
    build(m_filter);
    m_description->setText(m_filter.description());
    criterionAdded();
    Consult();
}

void ChequeFilterPanel::ClearFilter()
{
    m_filter.clear();
    m_description->clear();
    hideInputs();
    // The window's lists are cleared even when the filter was already empty.
    m_clearLists();
    m_criteria->setEnabled(true);
    m_criteria->setCurrentIndex(-1);
    SetEnabled({m_or, m_and, m_consult, m_add}, false);
    focusControl(m_criteria);
}

}  // namespace kestro
