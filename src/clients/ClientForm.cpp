/*
 * Builds and drives the client registration: a short form with name, document, phone and kind,
 * plus one details page per kind of person, shown as notebook tabs in the full registration or as
 * bare panels in the quick ones. Saving the short form checks it and inserts the client. "&Mais
 * Campos" inserts it the same way, keeps its key in m_postedCode and shows the page of its kind;
 * that page's save completes the row and its cancel deletes it. Field checks run when the operator
 * leaves a field, and the save buttons run them again. m_shownPage decides which page's fields
 * feed gatherClient and fieldOfColumn.
 */
#include "clients/ClientForm.h"

#include "clients/ClientDetailsPage.h"
#include "clients/TFrmCliCadRef1.h"
#include "clients/TFrmCliCadRef_Atualizacao.h"
#include "clients/TFrmCliCadRef_ChqInc.h"
#include "core/Clock.h"
#include "core/Documents.h"
#include "core/TextRules.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

ClientForm::ClientForm(ClientFormVariant variant, QWidget* parent)
    : QWidget(parent)
    , m_variant(variant)
{
    setObjectName(QStringLiteral("ClientForm"));
    buildShortForm();
    m_pf = buildPage(true);
    m_pj = buildPage(false);
    layOut();
    QList<QWidget*> checked;
    // Both pages' checked fields are gathered here. The document joins them only in the full
    // registration, since a quick one disables it.
    for (ClientDetailsPage* page : {m_pf, m_pj})
        checked << page->checkedFields();
    if (quick()) {
        // The kind and the document come from the cheque entry.
        SetEnabled({m_juridica, m_fisica, m_document}, false);
        ChainTabOrder({m_juridica, m_fisica, m_name, m_document, m_phone, m_save, m_more, m_cancel});
    } else {
        checked << m_document;
        ChainTabOrder({m_name, m_document, m_phone, m_save, m_more, m_cancel, m_juridica, m_fisica});
    }
    // The callback tests the control just left against its own copy of the list, so fieldLeft runs
    // only for moves off a checked field.
    new ControlMoves(this, checked, [this, checked](const ControlMove& move) {
        if (checked.contains(move.left))
            fieldLeft(move);
    });
}

void ClientForm::buildShortForm()
{
    m_juridica = new QRadioButton(QStringLiteral("Pessoa Juridica"), this);
    m_juridica->setObjectName(QStringLiteral("rb_juridica_cli"));
    m_fisica = new QRadioButton(QStringLiteral("Pessoa Fisica"), this);
    m_fisica->setObjectName(QStringLiteral("rb_fisica_cli"));
    // The group makes the two kind buttons exclusive, which is why selectKind must lift
    // exclusivity to clear both.
    m_kinds = new QButtonGroup(this);
    m_kinds->addButton(m_juridica);
    m_kinds->addButton(m_fisica);

    m_name = MakeUpper(QStringLiteral("Edit_nome_cli"), column::CLIENTE::NOME, this);
    m_document = new QLineEdit(this);
    m_document->setObjectName(QStringLiteral("Edit_cpf_cli"));
    // The limit is the typed length, not a column size, because classifyDocument rewrites the text
    // to its stored digits.
    LimitToColumn(m_document, kTypedDocumentLength);
    m_phone = MakePhone(QStringLiteral("Edit_fone_cli"), this);

    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_cli"), this);
    m_more = MakeButton(QStringLiteral("&Mais Campos"), QStringLiteral("bt_maiscampos_cli"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_cli"), this);
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([this] { saveShortForm(); }); });
    connect(m_more, &QPushButton::clicked, this, [this] { Guarded([this] { moreFields(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([this] { cancelShortForm(); }); });
}

ClientDetailsPage* ClientForm::buildPage(bool person)
{
    // Both pages are registration pages, so their three buttons exist. Each save handler passes
    // its own page, so saveDetails checks and reads the right fields.
    auto* page = new ClientDetailsPage(person, m_variant, this);
    connect(page->saveButton(), &QPushButton::clicked, this,
            [this, page] { Guarded([this, page] { saveDetails(page); }); });
    connect(page->referenceButton(), &QPushButton::clicked, this, [this] { Guarded([this] { openReferences(); }); });
    connect(page->cancelButton(), &QPushButton::clicked, this, [this] { Guarded([this] { cancelDetails(); }); });
    return page;
}

void ClientForm::layOut()
{
    auto* grid = new QGridLayout;
    AddRow(grid, 0, 0, QStringLiteral("Nome"), m_name);
    AddRow(grid, 1, 0, QStringLiteral("CPF/CNPJ"), m_document);
    AddRow(grid, 1, 2, QStringLiteral("Fone"), m_phone);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_juridica);
    kinds->addWidget(m_fisica);
    kinds->addStretch();
    grid->addLayout(kinds, 2, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_more);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Cadastro de Cliente"), this), 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // In both branches the pages start hidden: the panels sit directly in the layout, and the
    // notebook itself is hidden until showPage.
    if (quick()) {
        // Panels in place of the notebook's pages.
        layout->addWidget(m_pf);
        layout->addWidget(m_pj);
    } else {
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("pgc_detalhes"));
        m_tabs->addTab(m_pf, QStringLiteral("PF"));
        m_tabs->addTab(m_pj, QStringLiteral("PJ"));
        layout->addWidget(m_tabs);
        m_tabs->hide();
    }
    // showPage later reveals exactly one of the two.
    m_pf->hide();
    m_pj->hide();
    layout->addStretch();
}

// The checks of a field run when the operator leaves it for another control
// of the registration. A click on a button is left to the button: the save
// buttons run the same checks, the others need none.
void ClientForm::fieldLeft(const ControlMove& move)
{
    if (move.isClickOnButton())
        return;
    // An empty document is not classified when left, so the operator can move past it;
    // validateRequired refuses it on save.
    if (move.left == m_document) {
        if (!m_document->text().trimmed().isEmpty())
            classifyDocument();
    } else {
        checkField(move.left);
    }
}

bool ClientForm::classifyDocumentIfChanged()
{
    // In a quick form the document is disabled, and StartQuick has already recorded it, so there
    // is nothing to classify.
    if (quick())
        return true;
    const QString text = m_document->text().trimmed();
    // After a classification the field holds the stored digits and m_classifiedDocument holds the
    // same text, so a save with that text skips a second classification and a second "already
    // registered" warning. A retyped document differs and is classified again.
    if (text.isEmpty() || text == m_classifiedDocument)
        return true;
    return classifyDocument();
}

// The document as typed: a CPF or CNPJ that passes the counter's check (a
// client registered with another could never be found there), rewritten as
// stored, with its kind selected. A document already registered gets a
// warning; saving it is still allowed.
bool ClientForm::classifyDocument()
{
    const std::optional<NormalizedDocument> accepted = AcceptDocument(m_document->text());
    if (!accepted) {
        // Clearing the record makes the next save classify the refused text again rather than pass
        // it.
        m_classifiedDocument.clear();
        Prompt::Warning(kWrongDocument);
        m_document->setFocus();
        return false;
    }
    const NormalizedDocument& document = *accepted;
    if (m_document->text() != document.digits)
        m_document->setText(document.digits);
    // The kind follows the document: a CPF selects a natural person, a CNPJ a company. This is why
    // storeShortForm classifies before validateRequired checks the kind.
    selectKind(document.kind == DocumentKind::Cpf ? PersonKind::Natural : PersonKind::Company);
    m_classifiedDocument = document.digits;
    // No stored document has a character outside ISO 8859-1; such a text is
    // refused, with the field's name, when it is saved.
    if (!HasLatin1Form(document.digits))
        return true;
    const bool known = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return FindClientByDocument(tx, document.digits).has_value(); });
    if (known) {
        Prompt::Warning(QStringLiteral("Cliente Já Cadastrado!"));
        m_document->setFocus();
    }
    return true;
}

bool ClientForm::validateRequired()
{
    // The first missing item wins, in the order name, document, kind; a missing kind points at
    // m_fisica.
    QWidget* missing = nullptr;
    if (m_name->text().trimmed().isEmpty())
        missing = m_name;
    else if (m_document->text().trimmed().isEmpty())
        missing = m_document;
    else if (!selectedKind())
        missing = m_fisica;
    if (!missing)
        return true;
    Tdtm::instance().ShowFillFieldsMessage(quick() ? QStringLiteral("(Nome,CPF/CNPJ,Pessoa Física ou Jurídica)")
                                                   : QStringLiteral("(Nome,CPF/CNPJ,Pessoa Fisica Ou Jurídica)"));
    // In a quick form the document and kind buttons are disabled, so the focus moves only when the
    // missing control can take it.
    if (missing->isEnabled())
        missing->setFocus();
    return false;
}

// One field's check; on failure its message is shown and the focus goes
// back to it.
bool ClientForm::checkField(QWidget* field)
{
    // A field belongs to at most one page's list. A field on neither page passes.
    for (ClientDetailsPage* page : {m_pf, m_pj}) {
        if (!page->checkedFields().contains(field))
            continue;
        bool beep = false;
        const QString message = page->problemOf(field, &beep);
        if (message.isEmpty())
            return true;
        if (beep)
            Prompt::Beep();
        Prompt::Warning(message);
        field->setFocus();
        return false;
    }
    return true;
}

bool ClientForm::checkPage(ClientDetailsPage* page)
{
    // The check stops at the first failing field, so only one message shows and the focus lands
    // there.
    for (QWidget* field : page->checkedFields()) {
        if (!checkField(field))
            return false;
    }
    return true;
}

bool ClientForm::checkTexts(const ClientData& client, const NaturalPersonData* person, const CompanyData* company)
{
    // The client columns are checked first, then the person's or the company's data; the first
    // problem found is the one reported.
    std::optional<TextProblem> problem = FindTextProblem(client);
    if (!problem && person)
        problem = FindTextProblem(*person);
    if (!problem && company)
        problem = FindTextProblem(*company);
    if (!problem)
        return true;
    Prompt::Warning(problem->message);
    // A column whose field is hidden, for example on the page not shown, or disabled, like a quick
    // form's document, gets its message without moving the focus.
    if (QWidget* field = fieldOfColumn(problem->column); field && field->isVisible() && field->isEnabled())
        field->setFocus();
    return false;
}

QWidget* ClientForm::fieldOfColumn(const QString& column) const
{
    // The short form's own columns are resolved here. Every other column goes to the shown page,
    // and gets nullptr while no page is shown.
    if (column == QLatin1String("NOME"))
        return m_name;
    if (column == QLatin1String("CPF_CNPJ"))
        return m_document;
    if (column == QLatin1String("FONE1"))
        return m_phone;
    return m_shownPage ? m_shownPage->fieldOfColumn(column) : nullptr;
}

std::optional<PersonKind> ClientForm::selectedKind() const
{
    if (m_fisica->isChecked())
        return PersonKind::Natural;
    if (m_juridica->isChecked())
        return PersonKind::Company;
    return std::nullopt;
}

void ClientForm::selectKind(std::optional<PersonKind> kind)
{
    if (kind == PersonKind::Natural) {
        m_fisica->setChecked(true);
    } else if (kind == PersonKind::Company) {
        m_juridica->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // dropped while both are cleared and then restored.
        m_kinds->setExclusive(false);
        m_fisica->setChecked(false);
        m_juridica->setChecked(false);
        m_kinds->setExclusive(true);
    }
}

ClientData ClientForm::gatherClient() const
{
    ClientData c;
    c.Nome = m_name->text().trimmed();
    c.CpfCnpj = m_document->text().trimmed();
    c.Fone1 = m_phone->value();
    c.TipoCliente = selectedKind();
    // The registration date is always today. The page's columns are added only once a page is
    // shown, so the short form's save leaves them as a fresh ClientData holds them.
    c.DCadastramento = Today();
    if (m_shownPage)
        m_shownPage->fillClient(c);
    return c;
}

void ClientForm::showPage(ClientDetailsPage* page)
{
    m_shownPage = page;
    ClientDetailsPage* other = page == m_pf ? m_pj : m_pf;
    // Only the full registration has tabs. The other kind's tab is hidden so the operator cannot
    // switch to the wrong page.
    if (m_tabs) {
        m_tabs->setTabVisible(m_tabs->indexOf(page), true);
        m_tabs->setTabVisible(m_tabs->indexOf(other), false);
        m_tabs->setCurrentWidget(page);
        m_tabs->show();
    }
    other->hide();
    page->show();
    // The short form's buttons give way to the page's own save, reference and cancel buttons.
    for (QWidget* w : QList<QWidget*>{m_save, m_more, m_cancel})
        w->hide();
    // The stored client keeps its document and kind.
    SetEnabled({m_document, m_juridica, m_fisica}, false);
}

void ClientForm::resetForNextClient()
{
    // Without a shown page, gatherClient and fieldOfColumn fall back to the short form alone.
    m_shownPage = nullptr;
    if (m_tabs)
        m_tabs->hide();
    for (ClientDetailsPage* page : {m_pf, m_pj}) {
        page->hide();
        page->clear();
    }
    for (QWidget* w : QList<QWidget*>{m_save, m_more, m_cancel})
        w->show();
    m_name->clear();
    m_phone->clear();
    m_document->clear();
    SetEnabled({m_document, m_juridica, m_fisica}, true);
    selectKind(std::nullopt);
    m_classifiedDocument.clear();
    m_name->setFocus();
}

void ClientForm::StartQuick(PersonKind kind, const QString& document)
{
    selectKind(kind);
    m_document->setText(document);
    // Recorded as classified, like a text classifyDocument has accepted.
    m_classifiedDocument = document;
    m_name->setFocus();
}

void ClientForm::FocusName() { m_name->setFocus(); }

QPushButton* ClientForm::CurrentCancelButton() const { return m_shownPage ? m_shownPage->cancelButton() : m_cancel; }

std::optional<int> ClientForm::storeShortForm(ClientData& client)
{
    // Classification runs first because it selects the kind that validateRequired then requires.
    if (!classifyDocumentIfChanged() || !validateRequired())
        return std::nullopt;
    // The caller's client is filled so that moreFields can read the kind and the registration date
    // stored.
    client = gatherClient();
    if (!checkTexts(client, nullptr, nullptr))
        return std::nullopt;
    try {
        // Write returns InsertClient's key. Only DocumentInUse is caught here; any other exception
        // leaves this method.
        return Tdtm::instance().Write([&](fb::Transaction& tx) { return InsertClient(tx, client); });
    } catch (const DocumentInUse& inUse) {
        // Everything typed stays, to correct the document or cancel.
        Prompt::Warning(inUse.message());
        m_document->setFocus();
        return std::nullopt;
    }
}

void ClientForm::saveShortForm()
{
    ClientData client;
    const std::optional<int> code = storeShortForm(client);
    if (!code)
        return;
    // A quick form keeps its contents; the window that holds it acts on ClientSaved.
    if (!quick())
        resetForNextClient();
    emit ClientSaved(*code);
}

void ClientForm::moreFields()
{
    ClientData client;
    const std::optional<int> code = storeShortForm(client);
    if (!code)
        return;
    // The key is kept so that the details save completes this row, and cancelling or leaving
    // deletes it.
    m_postedCode = *code;
    // validateRequired has ensured a kind. For example, a CPF that selected a natural person opens
    // m_pf.
    ClientDetailsPage* page = client.TipoCliente == PersonKind::Natural ? m_pf : m_pj;
    // The page shows the registration date and situation the row was stored with.
    page->start(client.DCadastramento, client.SituacaoCliente);
    showPage(page);
    page->firstField()->setFocus();
    emit DetailsShown();
}

void ClientForm::saveDetails(ClientDetailsPage* page)
{
    // The name stays editable after "&Mais Campos", so the short form is checked again along with
    // the page.
    if (!validateRequired() || !checkPage(page))
        return;
    const ClientData client = gatherClient();
    const NaturalPersonData person = page->personData();
    const CompanyData company = page->companyData();
    // Only the data of the page's kind is passed; the other pointer is null, so CompleteClient and
    // checkTexts ignore that kind.
    const NaturalPersonData* personPart = page->isPerson() ? &person : nullptr;
    const CompanyData* companyPart = page->isPerson() ? nullptr : &company;
    if (!checkTexts(client, personPart, companyPart))
        return;
    // The key is copied before it is cleared, for the signal below.
    const int code = m_postedCode;
    Tdtm::instance().Write([&](fb::Transaction& tx) { CompleteClient(tx, code, client, personPart, companyPart); });
    // It is cleared only after the write returns; if the write throws, the client still counts as
    // posted early.
    m_postedCode = 0;
    if (!quick())
        resetForNextClient();
    emit ClientSaved(code);
}

void ClientForm::cancelDetails()
{
    // If the deletion fails, the form stays as it is and Abandoned is not emitted.
    if (!DiscardPostedClient())
        return;
    if (!quick())
        resetForNextClient();
    emit Abandoned();
}

void ClientForm::cancelShortForm()
{
    if (!quick())
        resetForNextClient();
    emit Abandoned();
}

bool ClientForm::DiscardPostedClient()
{
    // Zero means nothing was posted early, so there is nothing to delete.
    if (m_postedCode == 0)
        return true;
    const int code = m_postedCode;
    try {
        Tdtm::instance().Write([&](fb::Transaction& tx) { DeleteClient(tx, code); });
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
        return false;
    }
    m_postedCode = 0;
    return true;
}

void ClientForm::openReferences()
{
    // References need a stored client, so the button does nothing before "&Mais Campos".
    if (m_postedCode == 0)
        return;
    // Each variant opens its own reference window modally on the posted key. The old-style entry
    // returns before the focus is restored.
    switch (m_variant) {
    case ClientFormVariant::QuickFromEntry:
        RunNewModal<TFrmCliCadRef_ChqInc>(m_postedCode, window());
        break;
    case ClientFormVariant::QuickFromBatch:
        RunNewModal<TFrmCliCadRef_Atualizacao>(m_postedCode, window());
        break;
    case ClientFormVariant::QuickFromOldEntry:
        return;  // registers no references
    case ClientFormVariant::Registration:
        RunNewModal<TFrmCliCadRef1>(m_postedCode, window());
        break;
    }
    // The registration comes back with its page as it was.
    if (m_shownPage)
        m_shownPage->referenceButton()->setFocus();
}

}  // namespace kestro
