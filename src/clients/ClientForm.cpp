#include "clients/ClientForm.h"

#include "clients/TFrmCliCadRef1.h"
#include "clients/TFrmCliCadRef_ChqInc.h"
#include "core/Clock.h"
#include "core/Documents.h"
#include "core/TextRules.h"
#include "data/Tdtm.h"
#include "ui/Edits.h"
#include "ui/ErrorHandler.h"
#include "ui/Prompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

struct ClientForm::Page {
    bool person = false;
    QWidget* widget = nullptr;
    UpperLineEdit* endereco = nullptr;
    UpperLineEdit* bairro = nullptr;
    UpperLineEdit* cidade = nullptr;
    QComboBox* uf = nullptr;
    MaskedLineEdit* cep = nullptr;
    MaskedLineEdit* fone2 = nullptr;
    QComboBox* situacao = nullptr;
    // "PF"
    UpperLineEdit* ci = nullptr;
    QComboBox* ufCi = nullptr;
    DateEdit* nascimento = nullptr;
    UpperLineEdit* naturalidade = nullptr;
    UpperLineEdit* pai = nullptr;
    UpperLineEdit* mae = nullptr;
    UpperLineEdit* endTrabalho = nullptr;
    MaskedLineEdit* foneTrabalho = nullptr;
    // "PJ"
    UpperLineEdit* inscEstadual = nullptr;
    UpperLineEdit* autorizacao = nullptr;
    // both
    UpperLineEdit* obs = nullptr;
    DateEdit* cadastro = nullptr;
    QPushButton* save = nullptr;
    QPushButton* reference = nullptr;
    QPushButton* cancel = nullptr;
};

namespace {

// A button's work: whatever it throws is shown as the global error handler
// shows it, and the window goes on in the state it had.
template <class Work>
void Guarded(Work&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
    }
}

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

UpperLineEdit* MakeUpper(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new UpperLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

MaskedLineEdit* MakePhone(const QString& name, QWidget* parent)
{
    MaskedLineEdit* edit = MaskedLineEdit::Phone(parent);
    edit->setObjectName(name);
    return edit;
}

// A state box: the 27 states to pick from, or typed.
QComboBox* MakeStateBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(BrazilianStates());
    MakeUpperCase(box->lineEdit());
    box->lineEdit()->setMaxLength(2);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

QComboBox* MakeSituationBox(const QString& name, bool withEmpty, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems({QStringLiteral("L"), QStringLiteral("B")});
    if (withEmpty)
        box->addItem(QString());
    return box;
}

DateEdit* MakeDate(const QString& name, QWidget* parent)
{
    auto* edit = new DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

void SetStateText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

QString StateText(const QComboBox* box) { return box->currentText().trimmed(); }

void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
}

void ChainTabOrder(const QList<QWidget*>& chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

ClientForm::ClientForm(ClientFormVariant variant, QWidget* parent) : QWidget(parent), m_variant(variant)
{
    setObjectName(QStringLiteral("ClientForm"));
    buildShortForm();
    m_pf = buildPage(QStringLiteral("pf"), true);
    m_pj = buildPage(QStringLiteral("pj"), false);
    layOut();
    setTabOrders();
    for (Page* page : {m_pf, m_pj}) {
        watchLeaving(page->uf);
        watchLeaving(page->cadastro);
        if (page->person) {
            watchLeaving(page->ufCi);
            watchLeaving(page->nascimento);
        }
    }
    if (quick()) {
        // The kind and the document come from the cheque entry.
        m_juridica->setEnabled(false);
        m_fisica->setEnabled(false);
        m_document->setEnabled(false);
    } else {
        watchLeaving(m_document);
    }
}

void ClientForm::buildShortForm()
{
    m_juridica = new QRadioButton(QStringLiteral("Pessoa Juridica"), this);
    m_juridica->setObjectName(QStringLiteral("rb_juridica_cli"));
    m_fisica = new QRadioButton(QStringLiteral("Pessoa Fisica"), this);
    m_fisica->setObjectName(QStringLiteral("rb_fisica_cli"));
    m_kinds = new QButtonGroup(this);
    m_kinds->addButton(m_juridica);
    m_kinds->addButton(m_fisica);

    m_name = MakeUpper(QStringLiteral("Edit_nome_cli"), 50, this);
    m_document = new QLineEdit(this);
    m_document->setObjectName(QStringLiteral("Edit_cpf_cli"));
    m_document->setMaxLength(18);
    m_phone = MakePhone(QStringLiteral("Edit_fone_cli"), this);

    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_cli"), this);
    m_more = MakeButton(QStringLiteral("&Mais Campos"), QStringLiteral("bt_maiscampos_cli"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_cli"), this);
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([this] { saveShortForm(); }); });
    connect(m_more, &QPushButton::clicked, this, [this] { Guarded([this] { moreFields(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([this] { cancelShortForm(); }); });
}

ClientForm::Page* ClientForm::buildPage(const QString& suffix, bool person)
{
    auto* page = new Page;
    page->person = person;
    page->widget = new QWidget(this);
    page->widget->setObjectName(QStringLiteral("pg_") + suffix.toUpper());
    // The page lives as long as the form.
    connect(this, &QObject::destroyed, [page] { delete page; });
    QWidget* w = page->widget;
    const auto name = [&suffix](const char* base) { return QLatin1String(base) + QLatin1Char('_') + suffix; };

    page->endereco = MakeUpper(name("Edit_endereco"), 60, w);
    page->bairro = MakeUpper(name("Edit_bairro"), 25, w);
    page->cidade = MakeUpper(name("Edit_cidade"), 30, w);
    page->uf = MakeStateBox(name("cmb_uf"), w);
    page->cep = MaskedLineEdit::Cep(w);
    page->cep->setObjectName(name("Edit_cep"));
    page->fone2 = MakePhone(name("Edit_fone2"), w);
    // The quick registration's company panel offers no empty situation.
    page->situacao = MakeSituationBox(name("cmb_situacao"), person || !quick(), w);

    auto* grid = new QGridLayout;
    AddRow(grid, 0, 0, QStringLiteral("Endereço"), page->endereco);
    AddRow(grid, 0, 2, QStringLiteral("Bairro"), page->bairro);
    AddRow(grid, 1, 0, QStringLiteral("Cidade"), page->cidade);
    AddRow(grid, 1, 2, QStringLiteral("UF"), page->uf);
    AddRow(grid, 2, 0, QStringLiteral("CEP"), page->cep);
    AddRow(grid, 2, 2, QStringLiteral("Fone"), page->fone2);
    AddRow(grid, 3, 0, QStringLiteral("Situação"), page->situacao);
    int row = 3;
    if (person) {
        page->ci = MakeUpper(name("Edit_ci"), 10, w);
        page->ufCi = MakeStateBox(name("cmb_ufci"), w);
        page->nascimento = MakeDate(name("Edit_nascimento"), w);
        page->naturalidade = MakeUpper(name("Edit_naturalidade"), 35, w);
        page->pai = MakeUpper(name("Edit_pai"), 50, w);
        page->mae = MakeUpper(name("Edit_mae"), 50, w);
        page->endTrabalho = MakeUpper(name("Edit_endtrabalho"), 60, w);
        page->foneTrabalho = MakePhone(name("Edit_fonetrabalho"), w);
        AddRow(grid, 3, 2, QStringLiteral("CI"), page->ci);
        AddRow(grid, 4, 0, QStringLiteral("UF"), page->ufCi);
        AddRow(grid, 4, 2, QStringLiteral("Data Nascimento"), page->nascimento);
        AddRow(grid, 5, 0, QStringLiteral("Naturalidade"), page->naturalidade);
        AddRow(grid, 5, 2, QStringLiteral("Nome Pai"), page->pai);
        AddRow(grid, 6, 0, QStringLiteral("Nome Mãe"), page->mae);
        AddRow(grid, 6, 2, QStringLiteral("Endereço Trabalho"), page->endTrabalho);
        AddRow(grid, 7, 0, QStringLiteral("Fone Trabalho"), page->foneTrabalho);
        row = 7;
    } else {
        page->inscEstadual = MakeUpper(name("Edit_inscestadual"), 13, w);
        page->autorizacao = MakeUpper(name("Edit_autorizacao"), 30, w);
        AddRow(grid, 3, 2, QStringLiteral("Inscrição Estadual"), page->inscEstadual);
        AddRow(grid, 4, 0, QStringLiteral("Autorização"), page->autorizacao);
        row = 4;
    }
    page->obs = MakeUpper(name("Edit_obs"), 60, w);
    page->cadastro = MakeDate(name("Edit_cadastro"), w);
    AddRow(grid, row + 1, 0, QStringLiteral("Obs"), page->obs);
    AddRow(grid, row + 1, 2, QStringLiteral("Data Cadastramento"), page->cadastro);

    page->save = MakeButton(QStringLiteral("&Salvar"), name("bt_salvar"), w);
    page->reference = MakeButton(QStringLiteral("&Iserir Referência"), name("bt_referencia"), w);
    page->cancel = MakeButton(QStringLiteral("&Cancelar"), name("bt_cancelar"), w);
    connect(page->save, &QPushButton::clicked, this, [this, page] { Guarded([this, page] { saveDetails(page); }); });
    connect(page->reference, &QPushButton::clicked, this, [this] { Guarded([this] { openReferences(); }); });
    connect(page->cancel, &QPushButton::clicked, this, [this] { Guarded([this] { cancelDetails(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(page->save);
    buttons->addWidget(page->reference);
    buttons->addWidget(page->cancel);
    auto* box = new QVBoxLayout(w);
    box->addLayout(grid);
    box->addLayout(buttons);
    box->addStretch();
    return page;
}

void ClientForm::layOut()
{
    auto* heading = new QLabel(QStringLiteral("Cadastro de Cliente"), this);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);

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
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    if (quick()) {
        // Panels in place of the notebook's pages.
        layout->addWidget(m_pf->widget);
        layout->addWidget(m_pj->widget);
    } else {
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("pgc_detalhes"));
        m_tabs->addTab(m_pf->widget, QStringLiteral("PF"));
        m_tabs->addTab(m_pj->widget, QStringLiteral("PJ"));
        layout->addWidget(m_tabs);
        m_tabs->hide();
    }
    m_pf->widget->hide();
    m_pj->widget->hide();
    layout->addStretch();
}

void ClientForm::setTabOrders()
{
    if (quick())
        ChainTabOrder({m_juridica, m_fisica, m_name, m_document, m_phone, m_save, m_more, m_cancel});
    else
        ChainTabOrder({m_name, m_document, m_phone, m_save, m_more, m_cancel, m_juridica, m_fisica});
    for (Page* p : {m_pf, m_pj}) {
        QList<QWidget*> chain{p->endereco, p->bairro, p->cidade, p->uf, p->cep, p->fone2, p->situacao};
        if (p->person)
            chain << p->ci << p->ufCi << p->nascimento << p->naturalidade << p->pai << p->mae << p->endTrabalho
                  << p->foneTrabalho;
        else
            chain << p->inscEstadual << p->autorizacao;
        chain << p->obs << p->cadastro << p->save << p->reference << p->cancel;
        ChainTabOrder(chain);
    }
}

void ClientForm::watchLeaving(QWidget* field)
{
    field->installEventFilter(this);
    if (auto* date = qobject_cast<DateEdit*>(field))
        date->lineEdit()->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(field))
        box->lineEdit()->installEventFilter(this);
}

// The checks of a field run when the operator leaves it for another control
// of the window. A click on a button is left to the button: the save buttons
// run the same checks, the others need none.
bool ClientForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* field = widget;
    while (field && field != this && !qobject_cast<DateEdit*>(field) && !qobject_cast<QComboBox*>(field)
           && field != m_document)
        field = field->parentWidget();
    if (!field || field == this)
        return QWidget::eventFilter(watched, event);

    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QWidget* next = QApplication::focusWidget();
    const bool inWindow = next && (next == window() || window()->isAncestorOf(next));
    const bool stillInField = next && (next == field || field->isAncestorOf(next));
    const bool clickOnButton = reason == Qt::MouseFocusReason && qobject_cast<QPushButton*>(next);
    if (inWindow && !stillInField && !clickOnButton && reason != Qt::PopupFocusReason
        && reason != Qt::ActiveWindowFocusReason && !m_checking) {
        m_checking = true;
        Guarded([&] {
            if (field == m_document) {
                if (!m_document->text().trimmed().isEmpty())
                    classifyDocument();
            } else {
                checkField(field);
            }
        });
        m_checking = false;
    }
    return QWidget::eventFilter(watched, event);
}

bool ClientForm::classifyDocumentIfChanged()
{
    if (quick())
        return true;
    const QString text = m_document->text().trimmed();
    if (text.isEmpty() || text == m_classifiedDocument)
        return true;
    return classifyDocument();
}

// The document as typed: a CPF or CNPJ by its length and punctuation only
// (no check digits here), rewritten as stored, with its kind selected. A
// document already registered gets a warning; saving it is still allowed.
bool ClientForm::classifyDocument()
{
    const NormalizedDocument document = NormalizeDocument(m_document->text().trimmed());
    if (document.kind == DocumentKind::Invalid) {
        m_classifiedDocument.clear();
        Prompt::Warning(QStringLiteral("CPF/CNPJ INCORRETO!"));
        m_document->setFocus();
        return false;
    }
    if (m_document->text() != document.digits)
        m_document->setText(document.digits);
    selectKind(document.kind == DocumentKind::Cpf ? QStringLiteral("F") : QStringLiteral("J"));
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
    QWidget* missing = nullptr;
    if (m_name->text().trimmed().isEmpty())
        missing = m_name;
    else if (m_document->text().trimmed().isEmpty())
        missing = m_document;
    else if (selectedKind().isEmpty())
        missing = m_fisica;
    if (!missing)
        return true;
    Tdtm::instance().ShowFillFieldsMessage(quick() ? QStringLiteral("(Nome,CPF/CNPJ,Pessoa Física ou Jurídica)")
                                                   : QStringLiteral("(Nome,CPF/CNPJ,Pessoa Fisica Ou Jurídica)"));
    if (missing->isEnabled())
        missing->setFocus();
    return false;
}

// One field's check; on failure its message is shown and the focus goes
// back to it.
bool ClientForm::checkField(QWidget* field)
{
    QString message;
    for (Page* p : {m_pf, m_pj}) {
        if (field == p->uf || field == p->ufCi) {
            if (!IsAcceptedState(StateText(static_cast<QComboBox*>(field))))
                message = QStringLiteral("UF Inválido!");
        } else if (field == p->nascimento || field == p->cadastro) {
            auto* date = static_cast<DateEdit*>(field);
            if (!date->hasValidInput()) {
                message = QStringLiteral("Data Inválida!");
            } else if (field == p->nascimento) {
                if (!IsAcceptedBirthDate(date->date(), Today())) {
                    if (quick())
                        Prompt::Beep();
                    message = QStringLiteral("Verifique a Data de Nascimento !");
                }
            } else if (!IsAcceptedRegistrationDate(date->date(), Today())) {
                if (quick())
                    message = QStringLiteral("Data de Cadastramento Não Pode Ser Maior que o Dia Atual!");
                else if (p->person)
                    message = QStringLiteral("Data de Cadastramento Não Pode Ser Maior Que o Dia Atual!");
                else
                    message = QStringLiteral("Data de Cadastramento Não Pode Ser Maior Que a Data Atual !");
            }
        }
    }
    if (message.isEmpty())
        return true;
    Prompt::Warning(message);
    field->setFocus();
    return false;
}

bool ClientForm::checkPage(Page* page)
{
    QList<QWidget*> fields{page->uf};
    if (page->person)
        fields << page->ufCi << page->nascimento;
    fields << page->cadastro;
    for (QWidget* field : fields) {
        if (!checkField(field))
            return false;
    }
    return true;
}

bool ClientForm::checkTexts(const ClientData& client, const NaturalPersonData* person, const CompanyData* company)
{
    std::optional<TextProblem> problem = FindTextProblem(client);
    if (!problem && person)
        problem = FindTextProblem(*person);
    if (!problem && company)
        problem = FindTextProblem(*company);
    if (!problem)
        return true;
    Prompt::Warning(problem->message);
    if (QWidget* field = fieldOfColumn(problem->column); field && field->isVisible() && field->isEnabled())
        field->setFocus();
    return false;
}

QWidget* ClientForm::fieldOfColumn(const QString& column) const
{
    QList<std::pair<const char*, QWidget*>> fields{{"NOME", m_name}, {"CPF_CNPJ", m_document}, {"FONE1", m_phone}};
    if (Page* p = m_shownPage) {
        fields << std::pair<const char*, QWidget*>{"ENDERECO", p->endereco}
               << std::pair<const char*, QWidget*>{"BAIRRO", p->bairro}
               << std::pair<const char*, QWidget*>{"CIDADE", p->cidade}
               << std::pair<const char*, QWidget*>{"OBS", p->obs}
               << std::pair<const char*, QWidget*>{"CI", p->ci}
               << std::pair<const char*, QWidget*>{"NATURALIDADE", p->naturalidade}
               << std::pair<const char*, QWidget*>{"NOME_PAI", p->pai}
               << std::pair<const char*, QWidget*>{"NOME_MAE", p->mae}
               << std::pair<const char*, QWidget*>{"END_TRABALHO", p->endTrabalho}
               << std::pair<const char*, QWidget*>{"INSC_ESTADUAL", p->inscEstadual}
               << std::pair<const char*, QWidget*>{"AUTORIZACAO", p->autorizacao};
    }
    for (const auto& [name, field] : fields) {
        if (column == QLatin1String(name))
            return field;
    }
    return nullptr;
}

QString ClientForm::selectedKind() const
{
    if (m_fisica->isChecked())
        return QStringLiteral("F");
    if (m_juridica->isChecked())
        return QStringLiteral("J");
    return {};
}

void ClientForm::selectKind(const QString& kind)
{
    if (kind == QLatin1String("F")) {
        m_fisica->setChecked(true);
    } else if (kind == QLatin1String("J")) {
        m_juridica->setChecked(true);
    } else {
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
    c.DCadastramento = Today();
    if (Page* p = m_shownPage) {
        c.Endereco = p->endereco->text();
        c.Bairro = p->bairro->text();
        c.Cidade = p->cidade->text();
        c.Uf = StateText(p->uf);
        c.Cep = p->cep->value();
        c.Fone2 = p->fone2->value();
        c.SituacaoCliente = p->situacao->currentText();
        c.Obs = p->obs->text();
        c.DCadastramento = p->cadastro->date();
        c.TipoCliente = p->person ? QStringLiteral("F") : QStringLiteral("J");
    }
    return c;
}

NaturalPersonData ClientForm::gatherPerson() const
{
    NaturalPersonData d;
    d.Ci = m_pf->ci->text();
    d.UfCi = StateText(m_pf->ufCi);
    d.DNascimento = m_pf->nascimento->date();
    d.Naturalidade = m_pf->naturalidade->text();
    d.NomePai = m_pf->pai->text();
    d.NomeMae = m_pf->mae->text();
    d.EndTrabalho = m_pf->endTrabalho->text();
    d.FoneTrabalho = m_pf->foneTrabalho->value();
    return d;
}

CompanyData ClientForm::gatherCompany() const
{
    CompanyData d;
    d.InscEstadual = m_pj->inscEstadual->text();
    d.Autorizacao = m_pj->autorizacao->text();
    return d;
}

ClientForm::Page* ClientForm::pageOfKind(const QString& kind) const
{
    return kind == QLatin1String("F") ? m_pf : m_pj;
}

void ClientForm::showPage(Page* page)
{
    m_shownPage = page;
    Page* other = page == m_pf ? m_pj : m_pf;
    if (m_tabs) {
        m_tabs->setTabVisible(m_tabs->indexOf(page->widget), true);
        m_tabs->setTabVisible(m_tabs->indexOf(other->widget), false);
        m_tabs->setCurrentWidget(page->widget);
        m_tabs->show();
    }
    other->widget->hide();
    page->widget->show();
    for (QWidget* w : QList<QWidget*>{m_save, m_more, m_cancel})
        w->hide();
    m_document->setEnabled(false);
    m_juridica->setEnabled(false);
    m_fisica->setEnabled(false);
}

void ClientForm::clearPage(Page* p)
{
    for (QLineEdit* edit : p->widget->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            edit->clear();
    }
    SetStateText(p->uf, {});
    if (p->ufCi)
        SetStateText(p->ufCi, {});
    if (p->nascimento)
        p->nascimento->clear();
    p->cadastro->clear();
    p->situacao->setCurrentIndex(0);
}

void ClientForm::resetForNextClient()
{
    m_shownPage = nullptr;
    if (m_tabs)
        m_tabs->hide();
    for (Page* p : {m_pf, m_pj}) {
        p->widget->hide();
        clearPage(p);
    }
    for (QWidget* w : QList<QWidget*>{m_save, m_more, m_cancel})
        w->show();
    m_name->clear();
    m_phone->clear();
    if (!quick()) {
        m_document->clear();
        m_document->setEnabled(true);
        m_juridica->setEnabled(true);
        m_fisica->setEnabled(true);
        selectKind({});
        m_classifiedDocument.clear();
    }
    m_name->setFocus();
}

void ClientForm::StartQuick(const QString& kind, const QString& document)
{
    selectKind(kind == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("J"));
    m_document->setText(document);
    m_classifiedDocument = document;
    m_name->setFocus();
}

void ClientForm::FocusName() { m_name->setFocus(); }

QPushButton* ClientForm::CurrentCancelButton() const { return m_shownPage ? m_shownPage->cancel : m_cancel; }

void ClientForm::saveShortForm()
{
    if (!classifyDocumentIfChanged() || !validateRequired())
        return;
    const ClientData client = gatherClient();
    if (!checkTexts(client, nullptr, nullptr))
        return;
    const int code = Tdtm::instance().Write([&](fb::Transaction& tx) { return InsertClient(tx, client); });
    if (!quick())
        resetForNextClient();
    emit ClientSaved(code);
}

void ClientForm::moreFields()
{
    if (!classifyDocumentIfChanged() || !validateRequired())
        return;
    const ClientData client = gatherClient();
    if (!checkTexts(client, nullptr, nullptr))
        return;
    const int code = Tdtm::instance().Write([&](fb::Transaction& tx) { return InsertClient(tx, client); });
    m_postedCode = code;
    Page* page = pageOfKind(client.TipoCliente);
    clearPage(page);
    page->cadastro->setDate(client.DCadastramento);
    page->situacao->setCurrentText(client.SituacaoCliente);
    showPage(page);
    page->endereco->setFocus();
}

void ClientForm::saveDetails(Page* page)
{
    if (!validateRequired() || !checkPage(page))
        return;
    const ClientData client = gatherClient();
    const NaturalPersonData person = gatherPerson();
    const CompanyData company = gatherCompany();
    const NaturalPersonData* personPart = page->person ? &person : nullptr;
    const CompanyData* companyPart = page->person ? nullptr : &company;
    if (!checkTexts(client, personPart, companyPart))
        return;
    const int code = m_postedCode;
    Tdtm::instance().Write(
        [&](fb::Transaction& tx) { CompleteClient(tx, code, client, personPart, companyPart); });
    m_postedCode = 0;
    if (!quick())
        resetForNextClient();
    emit ClientSaved(code);
}

void ClientForm::cancelDetails()
{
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
    if (m_postedCode == 0)
        return;
    if (quick()) {
        TFrmCliCadRef_ChqInc references(m_postedCode, window());
        references.exec();
    } else {
        TFrmCliCadRef1 references(m_postedCode, window());
        references.exec();
    }
    // The registration comes back to the front with its page as it was.
    window()->activateWindow();
    if (m_shownPage)
        m_shownPage->reference->setFocus();
}

}  // namespace kestro
