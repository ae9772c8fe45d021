/*
 * Builds a client's detail page in one of two modes: registration, with a plain, quick or
 * quick-from-old-entry variant, or alteration. The mode and the person/company kind decide which
 * controls exist, and the others stay null. The constructor sets the mode flags, build() creates
 * the controls in tab order into m_fields, layOut() places them, and clear() resets them.
 * showClient and fillInto move a StoredClient in and out, with fillClient, personData and
 * companyData filling its parts. problemOf checks the fields that checkedFields names, and
 * fieldOfColumn maps a column name to its control.
 */
#include "clients/ClientDetailsPage.h"

#include "core/Clock.h"
#include "data/ColumnSizes.h"
#include "ui/FormKit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// A state box: at a registration one of the 27 states picked, or typed; at
// the alteration one picked from the list, or none.
QComboBox* MakeStateBox(const QString& name, bool typed, QWidget* parent)
{
    // At the alteration (typed false), the box is a fixed list with an empty first entry, as in
    // ClientAlterationPanel.
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    if (!typed) {
        box->addItem(QString());
        box->addItems(BrazilianStates());
        return box;
    }
    // Editable, but NoInsert keeps typed text out of the list. Its text is upper-cased and limited
    // to the column's width.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(BrazilianStates());
    MakeUpperCase(box->lineEdit());
    // One limit serves both state boxes only while the two columns are equally wide. This
    // assertion stops the build if they ever differ.
    static_assert(column::CLIENTE::UF == column::P_FISICA::UF_CI);
    LimitToColumn(box->lineEdit(), column::CLIENTE::UF);
    // Starts with no entry selected and no text, so a new registration shows no state.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

// A state stored before the list was enforced stays as it is, one entry more.
void ShowState(QComboBox* box, const QString& state)
{
    // An editable box shows any stored text as typed. findText gives -1 for an unlisted value,
    // which leaves no entry selected, and no entry is ever added.
    if (box->isEditable()) {
        box->setCurrentIndex(box->findText(state));
        box->setEditText(state);
        return;
    }
    // A list box appends a stored value that is not listed. An empty value selects the leading
    // empty entry.
    if (box->findText(state) < 0)
        box->addItem(state);
    box->setCurrentIndex(box->findText(state));
}

// What was typed is the state, but for the blanks around it; what was
// picked is taken as it is.
QString StateText(const QComboBox* box) { return box->isEditable() ? box->currentText().trimmed() : box->currentText(); }

DateEdit* MakeDate(const QString& name, QWidget* parent)
{
    auto* edit = new DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

// A registration page in the given variant. It differs from ForAlteration only in passing a
// variant rather than none.
ClientDetailsPage::ClientDetailsPage(bool person, ClientFormVariant variant, QWidget* parent)
    : ClientDetailsPage(person, std::optional<ClientFormVariant>(variant), parent)
{
}

// Passing no variant is what sets m_alteration.
ClientDetailsPage* ClientDetailsPage::ForAlteration(bool person, QWidget* parent)
{
    return new ClientDetailsPage(person, std::nullopt, parent);
}

// An empty optional means alteration. A variant other than Registration sets m_quick, and
// QuickFromOldEntry alone sets m_oldEntry too, so that variant is both quick and old entry.
// Comparing an empty optional with a value is false, so alteration sets neither flag.
ClientDetailsPage::ClientDetailsPage(bool person, std::optional<ClientFormVariant> registration, QWidget* parent)
    : QWidget(parent)
    , m_person(person)
    , m_alteration(!registration)
    , m_quick(registration && *registration != ClientFormVariant::Registration)
    , m_oldEntry(registration == ClientFormVariant::QuickFromOldEntry)
{
    // The object names differ by mode: pn_fisica/pn_juridica at the alteration, pg_PF/pg_PJ at a
    // registration.
    if (m_alteration)
        setObjectName(person ? QStringLiteral("pn_fisica") : QStringLiteral("pn_juridica"));
    else
        setObjectName(person ? QStringLiteral("pg_PF") : QStringLiteral("pg_PJ"));
    // build() must run first, because clear() walks m_fields and the combo pointers it fills.
    build();
    clear();
}

QString ClientDetailsPage::phoneColumn() const
{
    // The page's one phone control holds FONE1 at the alteration and FONE2 at a registration.
    return m_alteration ? QStringLiteral("FONE1") : QStringLiteral("FONE2");
}

void ClientDetailsPage::build()
{
    const QString suffix = m_person ? QStringLiteral("_pf") : QStringLiteral("_pj");
    const auto name = [&suffix](const char* base) { return QLatin1String(base) + suffix; };
    const bool registration = !m_alteration;

    m_endereco = MakeUpper(name("Edit_endereco"), column::CLIENTE::ENDERECO, this);
    m_bairro = MakeUpper(name("Edit_bairro"), column::CLIENTE::BAIRRO, this);
    m_cidade = MakeUpper(name("Edit_cidade"), column::CLIENTE::CIDADE, this);
    // Typed state boxes at a registration, list boxes at the alteration.
    m_uf = MakeStateBox(name("cmb_uf"), registration, this);
    m_fields = {m_endereco, m_bairro, m_cidade, m_uf};
    if (registration) {
        m_cep = MaskedLineEdit::Cep(this);
        m_cep->setObjectName(name("Edit_cep"));
        m_fields << m_cep;
    }
    // Named after the phone column it holds in this mode.
    m_phone = MakePhone(m_alteration ? name("Edit_fone1") : name("Edit_fone2"), this);
    m_fields << m_phone;
    if (registration) {
        m_situacao = new QComboBox(this);
        m_situacao->setObjectName(name("cmb_situacao"));
        // "L" is index 0, the entry that clear() selects. The empty entry, when it is present,
        // comes last.
        m_situacao->addItems({QStringLiteral("L"), QStringLiteral("B")});
        // The quick registration's company panel offers no empty situation.
        if (m_person || !m_quick)
            m_situacao->addItem(QString());
        m_fields << m_situacao;
    }
    if (m_person) {
        m_ci = MakeUpper(name("Edit_ci"), column::P_FISICA::CI, this);
        m_ufCi = MakeStateBox(name("cmb_ufci"), registration, this);
        m_nascimento = MakeDate(name("Edit_nascimento"), this);
        m_naturalidade = MakeUpper(name("Edit_naturalidade"), column::P_FISICA::NATURALIDADE, this);
        m_pai = MakeUpper(name("Edit_pai"), column::P_FISICA::NOME_PAI, this);
        m_mae = MakeUpper(name("Edit_mae"), column::P_FISICA::NOME_MAE, this);
        m_endTrabalho = MakeUpper(name("Edit_endtrabalho"), column::P_FISICA::END_TRABALHO, this);
        m_foneTrabalho = MakePhone(name("Edit_fonetrabalho"), this);
        m_fields << m_ci << m_ufCi << m_nascimento << m_naturalidade << m_pai << m_mae << m_endTrabalho
                 << m_foneTrabalho;
    } else {
        m_inscEstadual = MakeUpper(name("Edit_inscestadual"), column::P_JURIDICA::INSC_ESTADUAL, this);
        m_autorizacao = MakeUpper(name("Edit_autorizacao"), column::P_JURIDICA::AUTORIZACAO, this);
        m_fields << m_inscEstadual << m_autorizacao;
    }
    // A person's remark is given at the registration only.
    if (registration || !m_person) {
        // A person's alteration page has no remark control. showClient and fillClient then skip
        // it, and c.Obs keeps whatever it held.
        m_obs = MakeUpper(name("Edit_obs"), column::CLIENTE::OBS, this);
        m_fields << m_obs;
    }
    if (registration) {
        m_cadastro = MakeDate(name("Edit_cadastro"), this);
        m_fields << m_cadastro;
    }
    for (QWidget* field : std::as_const(m_fields))
        KeepValueReadable(field);

    if (registration) {
        m_save = MakeButton(QStringLiteral("&Salvar"), name("bt_salvar"), this);
        m_reference = MakeButton(QStringLiteral("&Iserir Referência"), name("bt_referencia"), this);
        m_cancel = MakeButton(QStringLiteral("&Cancelar"), name("bt_cancelar"), this);
        // The buttons join m_fields only for the tab order. clear() passes over them because they
        // are neither line edits nor dates.
        m_fields << m_save << m_reference << m_cancel;
        if (m_oldEntry)
            m_reference->hide();
    }
    ChainTabOrder(m_fields);
    layOut();
}

// Long texts (addresses, names, the remark) have a row of their own, the
// short ones share theirs three to a row, so that every field shows its
// whole value on a 1366 x 768 screen. The fields read in their tab order,
// row by row, left to right.
void ClientDetailsPage::layOut()
{
    auto* grid = new QGridLayout;
    int row = 0;
    // A wide field spans five grid columns from column 0, alone on its row.
    const auto wide = [&](const QString& caption, QWidget* field) { AddRow(grid, row++, 0, caption, field, 5); };
    // Up to three to a row, from the left; the last one may be given the
    // width of two.
    const auto shortOnes = [&](const QList<std::pair<QString, QWidget*>>& fields, int lastSpan = 1) {
        // A null field is skipped without moving the column on, so the next field closes the gap.
        // At the alteration the row "CEP, Fone, Situação" holds only Fone, at column 0. lastSpan
        // applies only when the list's last entry exists.
        int column = 0;
        for (int i = 0; i < fields.size(); ++i) {
            if (!fields.at(i).second)
                continue;
            AddRow(grid, row, column, fields.at(i).first, fields.at(i).second, i == fields.size() - 1 ? lastSpan : 1);
            column += 2;
        }
        ++row;
    };
    wide(QStringLiteral("Endereço"), m_endereco);
    shortOnes({{QStringLiteral("Bairro"), m_bairro}, {QStringLiteral("Cidade"), m_cidade}, {QStringLiteral("UF"), m_uf}});
    // At a registration all three exist. At the alteration CEP and Situação are null.
    shortOnes({{QStringLiteral("CEP"), m_cep}, {QStringLiteral("Fone"), m_phone}, {QStringLiteral("Situação"), m_situacao}});
    if (m_person) {
        shortOnes({{QStringLiteral("CI"), m_ci}, {QStringLiteral("UF"), m_ufCi},
                   {QStringLiteral("Data Nascimento"), m_nascimento}});
        // The single field is also the last, so it spans three columns.
        shortOnes({{QStringLiteral("Naturalidade"), m_naturalidade}}, 3);
        wide(QStringLiteral("Nome Pai"), m_pai);
        wide(QStringLiteral("Nome Mãe"), m_mae);
        // The work telephone follows the work address, as Tab goes.
        AddRow(grid, row, 0, QStringLiteral("Endereço Trabalho"), m_endTrabalho, 3);
        AddRow(grid, row++, 4, QStringLiteral("Fone Trabalho"), m_foneTrabalho);
    } else {
        shortOnes({{QStringLiteral("Inscrição Estadual"), m_inscEstadual}, {QStringLiteral("Autorização"), m_autorizacao}},
                  3);
    }
    if (m_obs)
        wide(QStringLiteral("Obs"), m_obs);
    // The registration date exists only at a registration and gets a row of its own.
    if (m_cadastro)
        shortOnes({{QStringLiteral("Data Cadastramento"), m_cadastro}});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    if (m_alteration) {
        // A panel of the alteration lines up with the window's own fields.
        box->setContentsMargins(0, 0, 0, 0);
        return;
    }
    // Registration only: the buttons sit right-aligned below the grid.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_reference);
    buttons->addWidget(m_cancel);
    box->addLayout(buttons);
    // Keeps the fields at the top when the page is taller than its content.
    box->addStretch();
}

void ClientDetailsPage::clear()
{
    // Only line edits and dates are emptied here. The state and situation boxes are reset below.
    for (QWidget* field : std::as_const(m_fields)) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->clear();
        else if (auto* date = qobject_cast<DateEdit*>(field))
            date->clear();
    }
    // m_ufCi is null on a company page and is skipped.
    for (QComboBox* box : {m_uf, m_ufCi}) {
        if (box)
            ShowState(box, QString());
    }
    // Selects "L", the first entry.
    if (m_situacao)
        m_situacao->setCurrentIndex(0);
}

// Starts a blank registration with its date and situation. On a non-editable combo, setCurrentText
// selects only a listed text. A situation not listed leaves "L" from clear().
void ClientDetailsPage::start(const QDate& registered, const QString& situation)
{
    clear();
    if (m_cadastro)
        m_cadastro->setDate(registered);
    if (m_situacao)
        m_situacao->setCurrentText(situation);
}

void ClientDetailsPage::showClient(const StoredClient& s)
{
    const ClientData& c = s.client;
    m_endereco->setText(c.Endereco);
    m_bairro->setText(c.Bairro);
    m_cidade->setText(c.Cidade);
    ShowState(m_uf, c.Uf);
    if (m_cep)
        m_cep->setText(c.Cep);
    // The same control shows FONE1 at the alteration and FONE2 at a registration.
    m_phone->setText(m_alteration ? c.Fone1 : c.Fone2);
    if (m_situacao)
        m_situacao->setCurrentText(c.SituacaoCliente);
    if (m_obs)
        m_obs->setText(c.Obs);
    if (m_cadastro)
        m_cadastro->setDate(c.DCadastramento);
    if (m_person) {
        m_ci->setText(s.person.Ci);
        ShowState(m_ufCi, s.person.UfCi);
        m_nascimento->setDate(s.person.DNascimento);
        m_naturalidade->setText(s.person.Naturalidade);
        m_pai->setText(s.person.NomePai);
        m_mae->setText(s.person.NomeMae);
        m_endTrabalho->setText(s.person.EndTrabalho);
        m_foneTrabalho->setText(s.person.FoneTrabalho);
    } else {
        m_inscEstadual->setText(s.company.InscEstadual);
        m_autorizacao->setText(s.company.Autorizacao);
    }
}

// Writes only what this page has controls for. The other phone, CEP, situation, remark and date
// keep their values in `c` when the page lacks them.
void ClientDetailsPage::fillClient(ClientData& c) const
{
    c.Endereco = m_endereco->text();
    c.Bairro = m_bairro->text();
    c.Cidade = m_cidade->text();
    c.Uf = StateText(m_uf);
    if (m_cep)
        c.Cep = m_cep->value();
    (m_alteration ? c.Fone1 : c.Fone2) = m_phone->value();
    if (m_situacao)
        c.SituacaoCliente = m_situacao->currentText();
    if (m_obs)
        c.Obs = m_obs->text();
    if (m_cadastro)
        c.DCadastramento = m_cadastro->date();
    // The kind always follows the page, whatever `c` held before.
    c.TipoCliente = m_person ? PersonKind::Natural : PersonKind::Company;
}

NaturalPersonData ClientDetailsPage::personData() const
{
    NaturalPersonData d;
    // A company page returns a default-constructed value. fillInto never uses it.
    if (!m_person)
        return d;
    d.Ci = m_ci->text();
    d.UfCi = StateText(m_ufCi);
    d.DNascimento = m_nascimento->date();
    d.Naturalidade = m_naturalidade->text();
    d.NomePai = m_pai->text();
    d.NomeMae = m_mae->text();
    d.EndTrabalho = m_endTrabalho->text();
    d.FoneTrabalho = m_foneTrabalho->value();
    return d;
}

CompanyData ClientDetailsPage::companyData() const
{
    CompanyData d;
    if (m_person)
        return d;
    d.InscEstadual = m_inscEstadual->text();
    d.Autorizacao = m_autorizacao->text();
    return d;
}

void ClientDetailsPage::fillInto(StoredClient& s) const
{
    fillClient(s.client);
    // Only the part of the page's kind is replaced, and the other kind's part of `s` is left as it
    // was.
    if (m_person)
        s.person = personData();
    else
        s.company = companyData();
}

QList<QWidget*> ClientDetailsPage::checkedFields() const
{
    // The alteration checks nothing, so problemOf always returns empty there.
    if (m_alteration)
        return {};
    if (m_person)
        return {m_uf, m_ufCi, m_nascimento, m_cadastro};
    return {m_uf, m_cadastro};
}

// beep is reset first, so it is false on every path that does not set it. Only a birth date out of
// range can set it, and only in the quick variant without old entry.
QString ClientDetailsPage::problemOf(QWidget* field, bool* beep) const
{
    if (beep)
        *beep = false;
    // A null field, a field not checked in this mode, or a field of the other kind gives no
    // problem.
    if (!field || !checkedFields().contains(field))
        return {};
    if (field == m_uf || field == m_ufCi)
        return IsAcceptedState(StateText(static_cast<QComboBox*>(field))) ? QString() : QStringLiteral("UF Inválido!");
    // Past the state test only dates remain in the checked list, so the cast holds.
    auto* date = static_cast<DateEdit*>(field);
    if (!date->hasValidInput())
        return QStringLiteral("Data Inválida!");
    // A date typed so that it cannot be read is reported before its range is tested.
    if (field == m_nascimento) {
        if (IsAcceptedBirthDate(date->date(), Today()))
            return {};
        if (beep)
            *beep = m_quick && !m_oldEntry;
        return QStringLiteral("Verifique a Data de Nascimento !");
    }
    if (IsAcceptedRegistrationDate(date->date(), Today()))
        return {};
    // The message's wording depends on the variant. The old entry is tested first, because it is
    // also quick. A quick person therefore gets the quick wording, not the person's.
    if (m_oldEntry)
        return QStringLiteral("Data de Cadastramento Não Pode Ser Maior que o Dia Atual!!");
    if (m_quick)
        return QStringLiteral("Data de Cadastramento Não Pode Ser Maior que o Dia Atual!");
    if (m_person)
        return QStringLiteral("Data de Cadastramento Não Pode Ser Maior Que o Dia Atual!");
    return QStringLiteral("Data de Cadastramento Não Pode Ser Maior Que a Data Atual !");
}

QWidget* ClientDetailsPage::fieldOfColumn(const QString& column) const
{
    // The phone's column depends on the mode and is not in the table below. At a registration
    // "FONE1" finds nothing, and at the alteration "FONE2" finds nothing.
    if (column == phoneColumn())
        return m_phone;
    const QList<std::pair<const char*, QWidget*>> fields{
        {"ENDERECO", m_endereco},         {"BAIRRO", m_bairro},
        {"CIDADE", m_cidade},             {"UF", m_uf},
        {"CEP", m_cep},                   {"OBS", m_obs},
        {"CI", m_ci},                     {"UF_CI", m_ufCi},
        {"NATURALIDADE", m_naturalidade}, {"NOME_PAI", m_pai},
        {"NOME_MAE", m_mae},              {"END_TRABALHO", m_endTrabalho},
        {"FONE_TRABALHO", m_foneTrabalho}, {"INSC_ESTADUAL", m_inscEstadual},
        {"AUTORIZACAO", m_autorizacao},
    };
    // A null control of the other kind or mode also comes back as nullptr, just like an unknown
    // name.
    for (const auto& [name, field] : fields) {
        if (column == QLatin1String(name))
            return field;
    }
    return nullptr;
}

// The address is also the first entry of m_fields in every mode.
QWidget* ClientDetailsPage::firstField() const { return m_endereco; }

}  // namespace kestro
