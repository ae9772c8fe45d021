/*
 * Alters one stored client found by its CPF/CNPJ. Search resolves the lookup to a code, reads the
 * client through Tdtm and load fills the name, document, phone and the panel of its kind, keeping
 * the record as read in m_shown and a working copy in m_carried. unload empties everything and
 * disables editing until the next search. Leaving the document field, and Save, run checkDocument,
 * which normalises the document, refuses one used by another client and swaps the panel when the
 * kind changes. Save then checks the birth date and text sizes and writes with AlterClient,
 * recovering from StaleClient and DocumentInUse. ControlMoves reports focus leaving a control
 * until it is stopped.
 */
#include "clients/TFrmCliAlt.h"

#include "clients/ClientDetailsPage.h"
#include "clients/TFrmClicadRef_Alt.h"
#include "core/Clock.h"
#include "core/Documents.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "ui/ClientLookupEdit.h"
#include "ui/ControlMoves.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kestro {

TFrmCliAlt::TFrmCliAlt(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCliAlt"));
    setWindowTitle(QStringLiteral("Alteração de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The search box accepts as many characters as the name column holds.
    m_lookup = new ClientLookupEdit(this);
    m_lookup->setObjectName(QStringLiteral("cmb_buscar"));
    m_lookup->setMaxLength(column::CLIENTE::NOME);
    m_searchButton = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), this);
    m_name = MakeUpper(QStringLiteral("Edit_nome"), column::CLIENTE::NOME, this);
    m_document = new UpperLineEdit(this);
    m_document->setObjectName(QStringLiteral("Edit_cpf"));
    // Sized for the document as typed; checkDocument later replaces the text with its digits only.
    LimitToColumn(m_document, kTypedDocumentLength);
    m_fone2 = MakePhone(QStringLiteral("Edit_fone2"), this);
    m_company = ClientDetailsPage::ForAlteration(false, this);
    m_person = ClientDetailsPage::ForAlteration(true, this);
    m_save = MakeButton(QStringLiteral("&SALVAR"), QStringLiteral("bt_salvar"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);
    m_references = MakeButton(QStringLiteral("&Iserir Referência"), QStringLiteral("bt_referencia"), this);
    for (QWidget* field : QList<QWidget*>{m_name, m_document, m_fone2})
        KeepValueReadable(field);

    auto* search = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("CPF/CNPJ"), this);
    searchLabel->setBuddy(m_lookup);
    search->addWidget(searchLabel);
    search->addWidget(m_lookup, 1);
    search->addWidget(m_searchButton);
    auto* top = new QGridLayout;
    AddRow(top, 0, 0, QStringLiteral("Nome"), m_name, 5);
    AddRow(top, 1, 0, QStringLiteral("CPF/CNPJ"), m_document);
    AddRow(top, 1, 2, QStringLiteral("Fone"), m_fone2);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_references);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(top);
    // The panels take turns in one place that is sized for the larger of
    // them from the start: the frame the window opens in already has room
    // for whichever kind of client "&Buscar" brings.
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("pn_cliente"));
    // Page 0 is an empty placeholder that unload shows, so no panel is visible while no client is
    // loaded.
    m_panels->addWidget(new QWidget(m_panels));
    m_panels->addWidget(m_company);
    m_panels->addWidget(m_person);
    layout->addWidget(m_panels);
    layout->addLayout(buttons);
    layout->addStretch();

    QList<QWidget*> order{m_lookup, m_searchButton, m_name, m_document, m_fone2};
    // Both panels' fields are chained; only the fields of the panel currently shown can take
    // focus.
    order << m_company->fields() << m_person->fields() << m_save << m_cancel << m_references;
    ChainTabOrder(order);

    connect(m_searchButton, &QPushButton::clicked, this, [this] { Guarded([this] { Search(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([this] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([this] { Cancel(); }); });
    connect(m_references, &QPushButton::clicked, this, [this] { Guarded([this] { AddReferences(); }); });
    InstallEnterAsTab(this);
    // controlLeft is told when focus leaves a control; it acts only on the document edit and the
    // person panel's birth date.
    m_moves = new ControlMoves(this, {m_person->birthDate()},
                               [this](const ControlMove& move) { controlLeft(move); });
    // The window opens with every field empty and disabled, so only the search controls are
    // usable.
    unload();
    m_moves->moveTo(m_lookup);
}

// Stopped here as well as in closeEvent, because the window can be destroyed without being closed.
TFrmCliAlt::~TFrmCliAlt() { m_moves->stop(); }

void TFrmCliAlt::closeEvent(QCloseEvent* event)
{
    m_moves->stop();
    QWidget::closeEvent(event);
}

ClientDetailsPage* TFrmCliAlt::activePanel() const
{
    // Any page that is not the person panel counts as the company panel, including the empty page
    // 0.
    return m_panels->currentWidget() == m_person ? m_person : m_company;
}

void TFrmCliAlt::Search()
{
    // A blank search empties whatever client was shown before it warns.
    if (m_lookup->text().trimmed().isEmpty()) {
        unload();
        Prompt::Warning(QStringLiteral("Digete Algum Valor!"));
        m_moves->moveTo(m_lookup);
        return;
    }
    // No code and no stored record lead to the same "not registered" outcome.
    const std::optional<int> code = m_lookup->resolveClient();
    const std::optional<StoredClient> client =
        code ? Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadStoredClient(tx, *code); }) : std::nullopt;
    if (!client) {
        unload();
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Cliente Não Cadastrado!"));
        m_moves->moveTo(m_lookup);
        return;
    }
    load(*client);
    m_moves->moveTo(m_name);
}

void TFrmCliAlt::load(const StoredClient& client)
{
    // m_shown stays as read, for restoreDocument, the duplicate check and AlterClient; m_carried
    // starts equal and later gathers the values of a panel left behind when the kind switches.
    m_shown = client;
    m_carried = client;
    m_name->setText(client.client.Nome);
    m_document->setText(client.client.CpfCnpj);
    m_fone2->setText(client.client.Fone2);
    // Whatever is not "F" is shown as a company, as the kind was always read.
    showPanelOf(client.isPerson());
    activePanel()->showClient(client);
    SetEnabled({m_name, m_document, m_fone2, m_save, m_cancel, m_references}, true);
}

void TFrmCliAlt::unload()
{
    m_shown.reset();
    m_carried = {};
    m_name->clear();
    m_document->clear();
    m_fone2->clear();
    m_company->clear();
    m_person->clear();
    // Back to the empty page, so neither kind's panel is visible.
    m_panels->setCurrentIndex(0);
    SetEnabled({m_name, m_document, m_fone2, m_save, m_cancel, m_references}, false);
}

void TFrmCliAlt::showPanelOf(bool person) { m_panels->setCurrentWidget(person ? m_person : m_company); }

void TFrmCliAlt::controlLeft(const ControlMove& move)
{
    // A click on a button is the button's business: "&SALVAR" checks again,
    // "&Cancelar" drops what was typed.
    if (!m_shown || move.isClickOnButton())
        return;
    // The birth date check warns about the age here; Save calls it with the age warning off.
    if (move.left == m_document)
        checkDocument();
    else if (move.left == m_person->birthDate())
        checkBirthDate(true);
}

// Only reached while a client is shown: controlLeft and Save both return early when m_shown is
// empty.
void TFrmCliAlt::restoreDocument() { m_document->setText(m_shown->client.CpfCnpj); }

bool TFrmCliAlt::checkDocument()
{
    // An empty document is refused without putting the stored one back, so the field stays empty
    // and keeps focus.
    const QString typed = m_document->text().trimmed();
    if (typed.isEmpty()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Digite o CPF/CNPJ!"));
        m_document->setFocus();
        return false;
    }
    // AcceptDocument returns no value when it refuses the typed text; the stored document is then
    // restored.
    const std::optional<NormalizedDocument> accepted = AcceptDocument(typed, m_shown->client.CpfCnpj);
    if (!accepted) {
        Prompt::Warning(kWrongDocument);
        m_document->setFocus();
        restoreDocument();
        return false;
    }
    const NormalizedDocument& document = *accepted;
    // For example, a document typed with separators is replaced by document.digits.
    if (m_document->text() != document.digits)
        m_document->setText(document.digits);
    const int code = m_shown->code;
    // The duplicate lookup runs only for a changed document and passes this client's code, so the
    // client's own record is not counted as a clash.
    if (document.digits != m_shown->client.CpfCnpj) {
        const bool used = Tdtm::instance().Read(
            [&](fb::Transaction& tx) { return DocumentUsedByAnother(tx, document.digits, code); });
        if (used) {
            Prompt::Beep();
            Prompt::Beep();
            Prompt::Warning(QStringLiteral("Cliente Já Cadastrado!"));
            m_document->setFocus();
            restoreDocument();
            return false;
        }
    }
    // The kind follows the document.
    const bool person = document.kind == DocumentKind::Cpf;
    // Example: a stored person whose CPF is retyped keeps the person panel, and the check succeeds
    // with nothing to swap.
    if (person == activePanel()->isPerson())
        return true;
    // The question is asked only when leaving the stored kind. Example: a company given a CPF and
    // confirmed shows the person panel; typing a CNPJ back returns to the company panel without
    // asking.
    if (person != m_shown->isPerson()) {
        const QString question = person
            ? QStringLiteral("O documento digitado é um CPF: o cliente passará a ser Pessoa Física e os seus dados "
                             "de Pessoa Jurídica (Inscrição Estadual, Autorização) serão apagados ao salvar.\r\r"
                             "Confirma a troca do documento?")
            : QStringLiteral("O documento digitado é um CNPJ: o cliente passará a ser Pessoa Jurídica e os seus "
                             "dados de Pessoa Física (CI, Data Nascimento, Pais, Trabalho) serão apagados ao "
                             "salvar.\r\rConfirma a troca do documento?");
        if (!Prompt::YesNo(question)) {
            restoreDocument();
            m_document->setFocus();
            return false;
        }
    }
    // The values of the panel being left go into m_carried, and the other panel is filled from it,
    // so switching back and forth loses nothing typed.
    activePanel()->fillInto(m_carried);
    showPanelOf(person);
    activePanel()->showClient(m_carried);
    return true;
}

bool TFrmCliAlt::checkBirthDate(bool warnAge)
{
    // Only unreadable input refuses the date; the age warning moves focus but still returns true.
    DateEdit* birth = m_person->birthDate();
    if (!birth->hasValidInput()) {
        Prompt::Warning(QStringLiteral("Data Inválida!"));
        birth->setFocus();
        return false;
    }
    if (warnAge && !IsAcceptedBirthDate(birth->date(), Today())) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Verifique a Data de Nascimento !"));
        birth->setFocus();
    }
    return true;
}

StoredClient TFrmCliAlt::edited() const
{
    // Starts from m_carried so the values of the hidden kind travel with it, then overlays the
    // visible fields and takes the kind from the active panel.
    StoredClient s = m_carried;
    s.code = m_shown->code;
    s.client.Nome = m_name->text().trimmed();
    s.client.CpfCnpj = m_document->text().trimmed();
    s.client.Fone2 = m_fone2->value();
    activePanel()->fillInto(s);
    s.client.TipoCliente = activePanel()->isPerson() ? PersonKind::Natural : PersonKind::Company;
    return s;
}

bool TFrmCliAlt::checkTexts(const StoredClient& changed)
{
    // The common columns are checked first, then only the details of the client's kind; only the
    // first problem found is reported.
    std::optional<TextProblem> problem = FindTextProblem(changed.client);
    if (!problem)
        problem = changed.client.TipoCliente == PersonKind::Natural ? FindTextProblem(changed.person)
                                                                      : FindTextProblem(changed.company);
    if (!problem)
        return true;
    Prompt::Warning(problem->message);
    QWidget* field = nullptr;
    // The reported column picks the field to focus; if the panel knows no field for it, focus
    // stays where it is.
    if (problem->column == QLatin1String("NOME"))
        field = m_name;
    else if (problem->column == QLatin1String("CPF_CNPJ"))
        field = m_document;
    else if (problem->column == QLatin1String("FONE2"))
        field = m_fone2;
    else
        field = activePanel()->fieldOfColumn(problem->column);
    if (field)
        field->setFocus();
    return false;
}

void TFrmCliAlt::Save()
{
    // Nothing is saved while no client is loaded.
    if (!m_shown)
        return;
    if (m_name->text().trimmed().isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage(QStringLiteral("(Nome)"));
        m_name->setFocus();
        return;
    }
    // Captured before checkDocument, which can swap the active panel.
    const bool wasPerson = activePanel()->isPerson();
    if (!checkDocument())
        return;
    if (activePanel()->isPerson() != wasPerson) {
        // The document changed the kind just now: the operator sees the
        // other panel before it is saved.
        activePanel()->firstField()->setFocus();
        return;
    }
    // No age warning on save; only an unreadable date stops it.
    if (activePanel()->isPerson() && !checkBirthDate(false))
        return;
    const StoredClient changed = edited();
    if (!checkTexts(changed))
        return;
    const StoredClient shown = *m_shown;
    try {
        // AlterClient receives the client as read and as edited. On StaleClient the record is read
        // again and shown, or the window is emptied if the client is gone; on DocumentInUse the
        // stored document is put back.
        Tdtm::instance().Write([&](fb::Transaction& tx) { AlterClient(tx, shown, changed); });
    } catch (const StaleClient& stale) {
        Prompt::Warning(stale.message());
        const std::optional<StoredClient> now =
            Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadStoredClient(tx, shown.code); });
        if (now) {
            load(*now);
            m_moves->moveTo(m_name);
        } else {
            Cancel();
        }
        return;
    } catch (const DocumentInUse& inUse) {
        Prompt::Beep();
        Prompt::Beep();
        Prompt::Warning(inUse.message());
        restoreDocument();
        m_document->setFocus();
        return;
    }
    // A successful save empties the window and returns to the search box.
    unload();
    m_lookup->clearClient();
    m_moves->moveTo(m_lookup);
}

void TFrmCliAlt::Cancel()
{
    unload();
    m_lookup->clearClient();
    m_moves->moveTo(m_lookup);
}

void TFrmCliAlt::AddReferences()
{
    if (!m_shown)
        return;
    // The references dialog works on the code of the client as read; focus returns to the button
    // after it closes.
    RunNewModal<TFrmClicadRef_Alt>(m_shown->code, this);
    m_references->setFocus();
}

}  // namespace kestro
