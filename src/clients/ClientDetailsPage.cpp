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

// A state box: one of the 27 states picked, or typed.
QComboBox* MakeStateBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(BrazilianStates());
    MakeUpperCase(box->lineEdit());
    static_assert(column::CLIENTE::UF == column::P_FISICA::UF_CI);
    LimitToColumn(box->lineEdit(), column::CLIENTE::UF);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

void ClearState(QComboBox* box)
{
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

QString StateText(const QComboBox* box) { return box->currentText().trimmed(); }

DateEdit* MakeDate(const QString& name, QWidget* parent)
{
    auto* edit = new DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

ClientDetailsPage::ClientDetailsPage(bool person, ClientFormVariant variant, QWidget* parent)
    : QWidget(parent)
    , m_person(person)
    , m_quick(variant != ClientFormVariant::Registration)
    , m_oldEntry(variant == ClientFormVariant::QuickFromOldEntry)
{
    setObjectName(person ? QStringLiteral("pg_PF") : QStringLiteral("pg_PJ"));
    build();
    clear();
}

void ClientDetailsPage::build()
{
    const QString suffix = m_person ? QStringLiteral("_pf") : QStringLiteral("_pj");
    const auto name = [&suffix](const char* base) { return QLatin1String(base) + suffix; };

    m_endereco = MakeUpper(name("Edit_endereco"), column::CLIENTE::ENDERECO, this);
    m_bairro = MakeUpper(name("Edit_bairro"), column::CLIENTE::BAIRRO, this);
    m_cidade = MakeUpper(name("Edit_cidade"), column::CLIENTE::CIDADE, this);
    m_uf = MakeStateBox(name("cmb_uf"), this);
    m_cep = MaskedLineEdit::Cep(this);
    m_cep->setObjectName(name("Edit_cep"));
    m_fone2 = MakePhone(name("Edit_fone2"), this);
    m_situacao = new QComboBox(this);
    m_situacao->setObjectName(name("cmb_situacao"));
    m_situacao->addItems({QStringLiteral("L"), QStringLiteral("B")});
    // The quick registration's company panel offers no empty situation.
    if (m_person || !m_quick)
        m_situacao->addItem(QString());

    QList<QWidget*> chain{m_endereco, m_bairro, m_cidade, m_uf, m_cep, m_fone2, m_situacao};
    if (m_person) {
        m_ci = MakeUpper(name("Edit_ci"), column::P_FISICA::CI, this);
        m_ufCi = MakeStateBox(name("cmb_ufci"), this);
        m_nascimento = MakeDate(name("Edit_nascimento"), this);
        m_naturalidade = MakeUpper(name("Edit_naturalidade"), column::P_FISICA::NATURALIDADE, this);
        m_pai = MakeUpper(name("Edit_pai"), column::P_FISICA::NOME_PAI, this);
        m_mae = MakeUpper(name("Edit_mae"), column::P_FISICA::NOME_MAE, this);
        m_endTrabalho = MakeUpper(name("Edit_endtrabalho"), column::P_FISICA::END_TRABALHO, this);
        m_foneTrabalho = MakePhone(name("Edit_fonetrabalho"), this);
        chain << m_ci << m_ufCi << m_nascimento << m_naturalidade << m_pai << m_mae << m_endTrabalho << m_foneTrabalho;
    } else {
        m_inscEstadual = MakeUpper(name("Edit_inscestadual"), column::P_JURIDICA::INSC_ESTADUAL, this);
        m_autorizacao = MakeUpper(name("Edit_autorizacao"), column::P_JURIDICA::AUTORIZACAO, this);
        chain << m_inscEstadual << m_autorizacao;
    }
    m_obs = MakeUpper(name("Edit_obs"), column::CLIENTE::OBS, this);
    m_cadastro = MakeDate(name("Edit_cadastro"), this);
    chain << m_obs << m_cadastro;
    for (QWidget* field : chain)
        KeepValueReadable(field);

    m_save = MakeButton(QStringLiteral("&Salvar"), name("bt_salvar"), this);
    m_reference = MakeButton(QStringLiteral("&Iserir Referência"), name("bt_referencia"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), name("bt_cancelar"), this);
    chain << m_save << m_reference << m_cancel;
    if (m_oldEntry)
        m_reference->hide();
    ChainTabOrder(chain);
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
    const auto wide = [&](const QString& caption, QWidget* field) { AddRow(grid, row++, 0, caption, field, 5); };
    const auto three = [&](const QString& c1, QWidget* f1, const QString& c2, QWidget* f2, const QString& c3,
                           QWidget* f3) {
        AddRow(grid, row, 0, c1, f1);
        if (f2)
            AddRow(grid, row, 2, c2, f2);
        if (f3)
            AddRow(grid, row, 4, c3, f3);
        ++row;
    };
    wide(QStringLiteral("Endereço"), m_endereco);
    three(QStringLiteral("Bairro"), m_bairro, QStringLiteral("Cidade"), m_cidade, QStringLiteral("UF"), m_uf);
    three(QStringLiteral("CEP"), m_cep, QStringLiteral("Fone"), m_fone2, QStringLiteral("Situação"), m_situacao);
    if (m_person) {
        three(QStringLiteral("CI"), m_ci, QStringLiteral("UF"), m_ufCi, QStringLiteral("Data Nascimento"),
              m_nascimento);
        three(QStringLiteral("Naturalidade"), m_naturalidade, {}, nullptr, {}, nullptr);
        wide(QStringLiteral("Nome Pai"), m_pai);
        wide(QStringLiteral("Nome Mãe"), m_mae);
        // The work telephone follows the work address, as Tab goes.
        AddRow(grid, row, 0, QStringLiteral("Endereço Trabalho"), m_endTrabalho, 3);
        AddRow(grid, row++, 4, QStringLiteral("Fone Trabalho"), m_foneTrabalho);
    } else {
        three(QStringLiteral("Inscrição Estadual"), m_inscEstadual, QStringLiteral("Autorização"), m_autorizacao, {},
              nullptr);
    }
    wide(QStringLiteral("Obs"), m_obs);
    three(QStringLiteral("Data Cadastramento"), m_cadastro, {}, nullptr, {}, nullptr);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_reference);
    buttons->addWidget(m_cancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    box->addStretch();
}

void ClientDetailsPage::clear()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            edit->clear();
    }
    ClearState(m_uf);
    if (m_ufCi)
        ClearState(m_ufCi);
    if (m_nascimento)
        m_nascimento->clear();
    m_cadastro->clear();
    m_situacao->setCurrentIndex(0);
}

void ClientDetailsPage::start(const QDate& registered, const QString& situation)
{
    clear();
    m_cadastro->setDate(registered);
    m_situacao->setCurrentText(situation);
}

void ClientDetailsPage::fillClient(ClientData& c) const
{
    c.Endereco = m_endereco->text();
    c.Bairro = m_bairro->text();
    c.Cidade = m_cidade->text();
    c.Uf = StateText(m_uf);
    c.Cep = m_cep->value();
    c.Fone2 = m_fone2->value();
    c.SituacaoCliente = m_situacao->currentText();
    c.Obs = m_obs->text();
    c.DCadastramento = m_cadastro->date();
    c.TipoCliente = m_person ? PersonKind::Natural : PersonKind::Company;
}

NaturalPersonData ClientDetailsPage::personData() const
{
    NaturalPersonData d;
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

QList<QWidget*> ClientDetailsPage::checkedFields() const
{
    if (m_person)
        return {m_uf, m_ufCi, m_nascimento, m_cadastro};
    return {m_uf, m_cadastro};
}

QString ClientDetailsPage::problemOf(QWidget* field, bool* beep) const
{
    if (beep)
        *beep = false;
    if (field == m_uf || (field && field == m_ufCi))
        return IsAcceptedState(StateText(static_cast<QComboBox*>(field))) ? QString() : QStringLiteral("UF Inválido!");
    if (field != m_cadastro && (!field || field != m_nascimento))
        return {};
    auto* date = static_cast<DateEdit*>(field);
    if (!date->hasValidInput())
        return QStringLiteral("Data Inválida!");
    if (field == m_nascimento) {
        if (IsAcceptedBirthDate(date->date(), Today()))
            return {};
        if (beep)
            *beep = m_quick && !m_oldEntry;
        return QStringLiteral("Verifique a Data de Nascimento !");
    }
    if (IsAcceptedRegistrationDate(date->date(), Today()))
        return {};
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
    const QList<std::pair<const char*, QWidget*>> fields{
        {"ENDERECO", m_endereco},
        {"BAIRRO", m_bairro},
        {"CIDADE", m_cidade},
        {"OBS", m_obs},
        {"CI", m_ci},
        {"NATURALIDADE", m_naturalidade},
        {"FONE2", m_fone2},
        {"NOME_PAI", m_pai},
        {"NOME_MAE", m_mae},
        {"END_TRABALHO", m_endTrabalho},
        {"FONE_TRABALHO", m_foneTrabalho},
        {"INSC_ESTADUAL", m_inscEstadual},
        {"AUTORIZACAO", m_autorizacao},
    };
    for (const auto& [name, field] : fields) {
        if (column == QLatin1String(name))
            return field;
    }
    return nullptr;
}

QWidget* ClientDetailsPage::firstField() const { return m_endereco; }

}  // namespace kestro
