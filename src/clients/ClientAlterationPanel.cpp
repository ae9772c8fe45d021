/*
 * Builds the address and detail fields of a client alteration, for either a natural person or a
 * company, and moves a StoredClient into and out of them. The constructor creates only the
 * controls of its kind, so the other kind's pointers stay null. It lists every created control in
 * m_fields, in tab order. showClient copies a stored client into the fields, clear does the same
 * with a default-constructed client, and fillInto writes the fields back. fieldOfColumn lets a
 * caller find the control behind a column name.
 */
#include "clients/ClientAlterationPanel.h"

#include "data/ColumnSizes.h"
#include "ui/FormKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The 27 states to pick from, and an empty entry for a client without one.
QComboBox* MakeStateList(const QString& name, QWidget* parent)
{
    // Not editable, so only listed entries can be picked. The empty first entry is what a client
    // without a state shows.
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QString());
    box->addItems(BrazilianStates());
    return box;
}

// A state stored before the list was enforced stays as it is, one entry more.
void ShowState(QComboBox* box, const QString& state)
{
    // findText gives -1 when the state is not listed. A stored value such as "XX" is then appended
    // and selected as the last entry. An empty state matches the leading empty entry, so nothing
    // is added for it.
    if (box->findText(state) < 0)
        box->addItem(state);
    box->setCurrentIndex(box->findText(state));
}

}  // namespace

ClientAlterationPanel::ClientAlterationPanel(bool person, QWidget* parent)
    : QWidget(parent)
    , m_person(person)
{
    // Gives each control a name ending in "_pf" or "_pj", so the two kinds' controls never share
    // an object name.
    const QString suffix = person ? QStringLiteral("_pf") : QStringLiteral("_pj");
    setObjectName(person ? QStringLiteral("pn_fisica") : QStringLiteral("pn_juridica"));
    // For a person, name("Edit_endereco") yields "Edit_endereco_pf".
    const auto name = [&suffix](const char* base) { return QLatin1String(base) + suffix; };

    m_endereco = MakeUpper(name("Edit_endereco"), column::CLIENTE::ENDERECO, this);
    m_bairro = MakeUpper(name("Edit_bairro"), column::CLIENTE::BAIRRO, this);
    m_cidade = MakeUpper(name("Edit_cidade"), column::CLIENTE::CIDADE, this);
    m_uf = MakeStateList(name("cmb_uf"), this);
    m_fone1 = MakePhone(name("Edit_fone1"), this);
    // The five fields common to both kinds come first. The list's order is the tab order, and its
    // first entry is firstField().
    m_fields = {m_endereco, m_bairro, m_cidade, m_uf, m_fone1};

    auto* grid = new QGridLayout;
    // Fields that share a grid row go to columns 0, 2 and 4, and row advances only with the row's
    // last field.
    int row = 0;
    AddRow(grid, row++, 0, QStringLiteral("Endereço"), m_endereco, 5);
    AddRow(grid, row, 0, QStringLiteral("Bairro"), m_bairro);
    AddRow(grid, row, 2, QStringLiteral("Cidade"), m_cidade);
    AddRow(grid, row++, 4, QStringLiteral("UF"), m_uf);
    AddRow(grid, row++, 0, QStringLiteral("Fone"), m_fone1);
    if (person) {
        m_ci = MakeUpper(name("Edit_ci"), column::P_FISICA::CI, this);
        m_ufCi = MakeStateList(name("cmb_ufci"), this);
        m_nascimento = new DateEdit(this);
        m_nascimento->setObjectName(name("Edit_nascimento"));
        m_naturalidade = MakeUpper(name("Edit_naturalidade"), column::P_FISICA::NATURALIDADE, this);
        m_pai = MakeUpper(name("Edit_pai"), column::P_FISICA::NOME_PAI, this);
        m_mae = MakeUpper(name("Edit_mae"), column::P_FISICA::NOME_MAE, this);
        m_endTrabalho = MakeUpper(name("Edit_endtrabalho"), column::P_FISICA::END_TRABALHO, this);
        m_foneTrabalho = MakePhone(name("Edit_fonetrabalho"), this);
        m_fields << m_ci << m_ufCi << m_nascimento << m_naturalidade << m_pai << m_mae << m_endTrabalho
                 << m_foneTrabalho;
        AddRow(grid, row, 0, QStringLiteral("CI"), m_ci);
        AddRow(grid, row, 2, QStringLiteral("UF"), m_ufCi);
        AddRow(grid, row++, 4, QStringLiteral("Data Nascimento"), m_nascimento);
        AddRow(grid, row++, 0, QStringLiteral("Naturalidade"), m_naturalidade, 3);
        AddRow(grid, row++, 0, QStringLiteral("Nome Pai"), m_pai, 5);
        AddRow(grid, row++, 0, QStringLiteral("Nome Mãe"), m_mae, 5);
        AddRow(grid, row, 0, QStringLiteral("Endereço Trabalho"), m_endTrabalho, 3);
        AddRow(grid, row++, 4, QStringLiteral("Fone Trabalho"), m_foneTrabalho);
    } else {
        m_inscEstadual = MakeUpper(name("Edit_inscestadual"), column::P_JURIDICA::INSC_ESTADUAL, this);
        m_autorizacao = MakeUpper(name("Edit_autorizacao"), column::P_JURIDICA::AUTORIZACAO, this);
        m_obs = MakeUpper(name("Edit_obs"), column::CLIENTE::OBS, this);
        m_fields << m_inscEstadual << m_autorizacao << m_obs;
        AddRow(grid, row, 0, QStringLiteral("Inscrição Estadual"), m_inscEstadual);
        AddRow(grid, row++, 2, QStringLiteral("Autorização"), m_autorizacao, 3);
        AddRow(grid, row++, 0, QStringLiteral("Obs"), m_obs, 5);
    }
    // Applied to every field, of both kinds, after all of them exist.
    for (QWidget* field : std::as_const(m_fields))
        KeepValueReadable(field);
    // Only columns 1 and 3 take extra width when the panel grows. Column 5 keeps its natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(grid);
    // Chains focus in the order of m_fields: common fields first, then the kind's own.
    ChainTabOrder(m_fields);
}

// Never empty, since the constructor always adds the five common fields.
QWidget* ClientAlterationPanel::firstField() const { return m_fields.first(); }

void ClientAlterationPanel::showClient(const StoredClient& s)
{
    // Reads only this panel's kind. The other kind's part of the stored client is ignored.
    const ClientData& c = s.client;
    m_endereco->setText(c.Endereco);
    m_bairro->setText(c.Bairro);
    m_cidade->setText(c.Cidade);
    ShowState(m_uf, c.Uf);
    m_fone1->setText(c.Fone1);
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
        m_obs->setText(c.Obs);
    }
}

// A default StoredClient empties every text, selects the empty state entry through ShowState, and
// gives the birth date a default date.
void ClientAlterationPanel::clear() { showClient(StoredClient{}); }

// The other kind's part of `s` and any column this panel lacks keep the values `s` already had.
// The phones are read with value(), while showClient sets them with setText.
void ClientAlterationPanel::fillInto(StoredClient& s) const
{
    ClientData& c = s.client;
    c.Endereco = m_endereco->text();
    c.Bairro = m_bairro->text();
    c.Cidade = m_cidade->text();
    // This may be a legacy state that ShowState appended, so a value outside the 27 states can be
    // written back unchanged.
    c.Uf = m_uf->currentText();
    c.Fone1 = m_fone1->value();
    if (m_person) {
        s.person.Ci = m_ci->text();
        s.person.UfCi = m_ufCi->currentText();
        s.person.DNascimento = m_nascimento->date();
        s.person.Naturalidade = m_naturalidade->text();
        s.person.NomePai = m_pai->text();
        s.person.NomeMae = m_mae->text();
        s.person.EndTrabalho = m_endTrabalho->text();
        s.person.FoneTrabalho = m_foneTrabalho->value();
    } else {
        s.company.InscEstadual = m_inscEstadual->text();
        s.company.Autorizacao = m_autorizacao->text();
        c.Obs = m_obs->text();
    }
}

// Holds both kinds' pointers, and the other kind's are null. On a company panel "CI" therefore
// gives nullptr, just like an unknown column. The birth date has no entry here and is reached
// through birthDate().
QWidget* ClientAlterationPanel::fieldOfColumn(const QString& column) const
{
    const QList<std::pair<const char*, QWidget*>> fields{
        {"ENDERECO", m_endereco},         {"BAIRRO", m_bairro},
        {"CIDADE", m_cidade},             {"UF", m_uf},
        {"FONE1", m_fone1},               {"CI", m_ci},
        {"UF_CI", m_ufCi},                {"NATURALIDADE", m_naturalidade},
        {"NOME_PAI", m_pai},              {"NOME_MAE", m_mae},
        {"END_TRABALHO", m_endTrabalho},  {"FONE_TRABALHO", m_foneTrabalho},
        {"INSC_ESTADUAL", m_inscEstadual}, {"AUTORIZACAO", m_autorizacao},
        {"OBS", m_obs},
    };
    // A linear, case-sensitive comparison with each name, so "ci" finds nothing.
    for (const auto& [name, field] : fields) {
        if (column == QLatin1String(name))
            return field;
    }
    return nullptr;
}

}  // namespace kestro
