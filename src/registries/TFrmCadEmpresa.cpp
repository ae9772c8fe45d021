/*
 * A window for the company register. It keeps all rows in m_rows and the shown row's index in
 * m_current. Its state decides what is possible: while browsing, only Inserir, Alterar and Deletar
 * (or F4 to F6) act. While inserting or editing, only Gravar and Cancelar (F7, F8) act, and the
 * data panel is enabled. Gravar builds the row from the inputs, checks the required fields and
 * each phone, then inserts or updates in one write transaction. It returns to browsing and reloads
 * with the saved row selected. Closing during an edit asks first and discards the typed data.
 */
#include "registries/TFrmCadEmpresa.h"

#include "core/Phones.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/StatusLine.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kestro {

namespace {
// This one message is shared by Alterar and Deletar when there is no row to act on.
const QString kEmptyDatabase = QStringLiteral("O Banco de Dados está vazio !!!");
}  // namespace

TFrmCadEmpresa::TFrmCadEmpresa(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCadEmpresa"));
    setWindowTitle(QStringLiteral("Manutenção da Empresa"));

    m_panel = new QGroupBox(this);
    m_panel->setObjectName(QStringLiteral("pnl_dados"));
    m_name = MakeUpper(QStringLiteral("Edit_nome_emp"), column::EMPRESA::NOMEFANTASIA, m_panel);
    m_cnpj = MakeUpper(QStringLiteral("Edit_cnpj_emp"), column::EMPRESA::CNPJ, m_panel);
    m_address = MakeUpper(QStringLiteral("Edit_logradouro_emp"), column::EMPRESA::ENDERECO, m_panel);
    m_complement = MakeUpper(QStringLiteral("Edit_complemento_emp"), column::EMPRESA::COMPLEMENTO, m_panel);
    m_district = MakeUpper(QStringLiteral("Edit_bairro_emp"), column::EMPRESA::BAIRRO, m_panel);
    m_city = MakeUpper(QStringLiteral("Edit_cidade_emp"), column::EMPRESA::CIDADE, m_panel);
    m_uf = new QComboBox(m_panel);
    m_uf->setObjectName(QStringLiteral("cmb_uf_emp"));
    m_uf->addItems(StateCodes());
    // Index -1 leaves the state blank until a row is shown.
    m_uf->setCurrentIndex(-1);
    m_cep = MaskedLineEdit::Cep(m_panel);
    m_cep->setObjectName(QStringLiteral("Edit_cep_emp"));
    auto* phones = new QGroupBox(QStringLiteral("TELEFONES"), m_panel);
    phones->setObjectName(QStringLiteral("grp_telefones"));
    m_phone = MakePhone(QStringLiteral("Edit_telefone_emp"), phones);
    m_fax = MakePhone(QStringLiteral("Edit_fax_emp"), phones);
    m_mobile = MakePhone(QStringLiteral("Edit_celular_emp"), phones);
    m_email = MakeUpper(QStringLiteral("Edit_email_emp"), column::EMPRESA::EMAIL, m_panel);
    m_contact = MakeUpper(QStringLiteral("Edit_contato_emp"), column::EMPRESA::CONTATO, m_panel);

    auto* phoneForm = new QFormLayout(phones);
    phoneForm->addRow(QStringLiteral("TELEFONE"), m_phone);
    phoneForm->addRow(QStringLiteral("FAX"), m_fax);
    phoneForm->addRow(QStringLiteral("CELULAR"), m_mobile);
    auto* form = new QFormLayout(m_panel);
    form->addRow(QStringLiteral("NOME *"), m_name);
    form->addRow(QStringLiteral("CNPJ"), m_cnpj);
    form->addRow(QStringLiteral("LOGRADOURO *"), m_address);
    form->addRow(QStringLiteral("COMPLEMENTO"), m_complement);
    form->addRow(QStringLiteral("BAIRRO *"), m_district);
    form->addRow(QStringLiteral("CIDADE *"), m_city);
    form->addRow(QStringLiteral("UF *"), m_uf);
    form->addRow(QStringLiteral("CEP"), m_cep);
    form->addRow(phones);
    form->addRow(QStringLiteral("EMAIL"), m_email);
    form->addRow(QStringLiteral("CONTATO"), m_contact);
    auto* note = new QLabel(QStringLiteral("* CAMPOS OBRIGATÓRIOS"), m_panel);
    note->setObjectName(QStringLiteral("lb_obrigatorios"));
    form->addRow(note);

    struct ButtonSpec {
        QPushButton** button;
        const char16_t* text;
        const char* name;
        const char16_t* hint;
    };
    // Each entry writes its button into its member through the stored pointer. The members
    // therefore exist before the connect calls below. The table order is the left-to-right order
    // of the buttons.
    const ButtonSpec specs[] = {
        {&m_insert, u"Inserir", "bt_inserir", u"Pemite inserir um novo registro"},
        {&m_alter, u"Alterar", "bt_alterar", u"Pemite alterar o registro selecionado no momento"},
        {&m_delete, u"Deletar", "bt_deletar", u"Apaga o registro atual"},
        {&m_save, u"Gravar", "bt_gravar", u"Grava as alterações feitas neste banco de dados"},
        {&m_cancel, u"Cancelar", "bt_cancelar", u"Cancela as alterações feitas neste registro"},
        {&m_exit, u"Sair", "bt_sair", u"Fecha esta janela de cadastro"},
    };
    auto* buttons = new QHBoxLayout;
    for (const ButtonSpec& s : specs) {
        *s.button = MakeButton(QString::fromUtf16(s.text), QString::fromLatin1(s.name), this);
        (*s.button)->setToolTip(QString::fromUtf16(s.hint));
        buttons->addWidget(*s.button);
    }
    buttons->addStretch();

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    const QStringList panels = {QStringLiteral("Utilize as seguintes Teclas de Atalho p/ as operações"),
                                QStringLiteral("<F4> Inserir"),
                                QStringLiteral("<F5> Alterar"),
                                QStringLiteral("<F6> Deletar"),
                                QStringLiteral("<F7> Gravar"),
                                QStringLiteral("<F8> Cancelar")};
    // The panels are named by position, from sb_painel0 for the hint text to sb_painel5 for F8.
    for (int i = 0; i < panels.size(); ++i) {
        auto* label = new QLabel(panels.at(i), m_status);
        label->setObjectName(QStringLiteral("sb_painel%1").arg(i));
        m_status->addWidget(label);
    }
    m_saved = new StatusLine(QStringLiteral("lb_salvo_emp"), m_status);
    m_status->addPermanentWidget(m_saved);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_panel, 1);
    layout->addWidget(m_status);

    // The loop pairs each input with the next one, so the thirteen inputs form one tab chain from
    // name to contact.
    const QList<QWidget*> order = {m_name, m_cnpj,  m_address, m_complement, m_district, m_city,   m_uf,
                                   m_cep,  m_phone, m_fax,     m_mobile,     m_email,    m_contact};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    connect(m_insert, &QPushButton::clicked, this, &TFrmCadEmpresa::Inserir);
    connect(m_alter, &QPushButton::clicked, this, &TFrmCadEmpresa::Alterar);
    connect(m_delete, &QPushButton::clicked, this, &TFrmCadEmpresa::Deletar);
    connect(m_save, &QPushButton::clicked, this, &TFrmCadEmpresa::Gravar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmCadEmpresa::Cancelar);
    connect(m_exit, &QPushButton::clicked, this, &TFrmCadEmpresa::Sair);
    // The last argument is the state in which each key acts. F4 to F6 act only while browsing, and
    // F7 and F8 act only while inserting or editing. The methods check the state again as well.
    addKey(Qt::Key_F4, &TFrmCadEmpresa::Inserir, false);
    addKey(Qt::Key_F5, &TFrmCadEmpresa::Alterar, false);
    addKey(Qt::Key_F6, &TFrmCadEmpresa::Deletar, false);
    addKey(Qt::Key_F7, &TFrmCadEmpresa::Gravar, true);
    addKey(Qt::Key_F8, &TFrmCadEmpresa::Cancelar, true);
    EscapePresses(this, m_exit);
    InstallEnterAsTab(this);

    // The browsing state is set before the first load, so the panel starts disabled.
    setState(State::Browsing);
    // With -1 the first row is shown, unless some row has that code.
    Guarded([&] { load(-1); });
}

void TFrmCadEmpresa::addKey(Qt::Key key, void (TFrmCadEmpresa::*action)(), bool whenEditing)
{
    // An example: F7 pressed while browsing gives false == true, so the key is ignored.
    WindowKeys::of(this)->on(key, [this, action, whenEditing] {
        if (isEditing() == whenEditing)
            (this->*action)();
    });
}

// After each read, the first row is selected, or the row whose code matches. The loop does not
// stop at a match, so with duplicate codes the last one wins. With no rows, m_current is -1 and
// the form is blank.
void TFrmCadEmpresa::load(int codeToShow)
{
    m_rows = Tdtm::instance().Read([](fb::Transaction& tx) { return Companies(tx); });
    m_current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).code == codeToShow)
            m_current = i;
    showCurrent();
}

// When m_current is -1, an empty row is shown, which clears every input.
void TFrmCadEmpresa::showCurrent() { showRow(m_current >= 0 ? m_rows.at(m_current) : CompanyRow{}); }

void TFrmCadEmpresa::showRow(const CompanyRow& row)
{
    m_name->setText(row.tradeName);
    m_cnpj->setText(row.cnpj);
    m_address->setText(row.address);
    m_complement->setText(row.complement);
    m_district->setText(row.district);
    m_city->setText(row.city);
    // findText returns -1 for an empty or unknown UF, so the combo is cleared instead of keeping
    // the previous state.
    m_uf->setCurrentIndex(m_uf->findText(row.uf));
    m_cep->setText(row.cep);
    m_phone->setText(row.phone);
    m_fax->setText(row.fax);
    m_mobile->setText(row.mobile);
    m_email->setText(row.email);
    m_contact->setText(row.contact);
}

CompanyRow TFrmCadEmpresa::typedRow() const
{
    // In editing, the copy starts from the stored row, so fields without an input, such as the
    // code, carry over to the update. In inserting, it starts from a default row.
    CompanyRow row = m_state == State::Editing && m_current >= 0 ? m_rows.at(m_current) : CompanyRow{};
    row.tradeName = m_name->text();
    row.cnpj = m_cnpj->text();
    row.address = m_address->text();
    row.complement = m_complement->text();
    row.district = m_district->text();
    row.city = m_city->text();
    row.uf = m_uf->currentText();
    row.cep = m_cep->value();
    row.phone = m_phone->value();
    row.fax = m_fax->value();
    row.mobile = m_mobile->value();
    row.email = m_email->text();
    row.contact = m_contact->text();
    return row;
}

void TFrmCadEmpresa::setState(State state)
{
    m_state = state;
    // The line speaks of the last save until the next change begins.
    if (state != State::Browsing)
        m_saved->clear();
    const bool editing = isEditing();
    SetEnabled({m_insert, m_alter, m_delete}, !editing);
    // The keyboard stays in the window when the panel it was in goes off:
    // left to itself it would wander to whatever control comes next in the
    // main window, and the window's keys would no longer reach it.
    QWidget* focus = window()->focusWidget();
    if (!editing && focus && (m_panel->isAncestorOf(focus) || focus == m_save || focus == m_cancel))
        m_insert->setFocus();
    // The panel and buttons are disabled only after the focus has been moved out of them.
    SetEnabled({m_panel, m_save, m_cancel}, editing);
}

void TFrmCadEmpresa::Inserir()
{
    if (isEditing())
        return;
    // The new row's CDEMPRESA (the highest plus one) is read again when it
    // is written, in the same transaction as the insert.
    setState(State::Inserting);
    // An empty row clears the inputs left by the row that was shown.
    showRow({});
    m_name->setFocus();
}

void TFrmCadEmpresa::Alterar()
{
    if (isEditing())
        return;
    // This check guarantees m_current is 0 or more for the edit, and for the delete below.
    if (m_rows.isEmpty()) {
        Prompt::Error(kEmptyDatabase);
        return;
    }
    setState(State::Editing);
    m_name->setFocus();
}

void TFrmCadEmpresa::Deletar()
{
    if (isEditing())
        return;
    if (m_rows.isEmpty()) {
        Prompt::Error(kEmptyDatabase);
        return;
    }
    // Declining the delete shows the current row again and changes nothing.
    if (!Prompt::YesNo(QStringLiteral("Deseja realmente deletar o registro ???"))) {
        showCurrent();
        return;
    }
    const int code = m_rows.at(m_current).code;
    // The reload runs inside the same Guarded call. A failed delete therefore skips the reload and
    // leaves the list as it was. After a successful delete, the first row is shown.
    Guarded([&] {
        Tdtm::instance().Write([&](fb::Transaction& tx) { DeleteCompany(tx, code); });
        load(-1);
    });
}

void TFrmCadEmpresa::Gravar()
{
    if (!isEditing())
        return;
    const CompanyRow row = typedRow();
    if (!HasRequiredCompanyFields(row)) {
        Prompt::Information(QStringLiteral("Campos Vazios"));
        return;
    }
    // The phones are checked in order: TELEFONE, FAX, CELULAR. The first problem found is warned
    // about, focus goes to that field, and nothing is written.
    for (const auto& [edit, label] :
         {std::pair{m_phone, QStringLiteral("TELEFONE")}, std::pair{m_fax, QStringLiteral("FAX")},
          std::pair{m_mobile, QStringLiteral("CELULAR")}}) {
        if (const std::optional<QString> problem = PhoneProblem(edit->value(), label)) {
            Prompt::Warning(*problem);
            edit->setFocus();
            return;
        }
    }
    const bool inserting = m_state == State::Inserting;
    // An update keeps the row's own code. An insert replaces it with the code InsertCompany
    // returns, so the reload below can select the new row.
    int code = row.code;
    const bool saved = Guarded([&] {
        Tdtm::instance().Write([&](fb::Transaction& tx) {
            if (inserting)
                code = InsertCompany(tx, row);
            else
                UpdateCompany(tx, row);
        });
    });
    // When the write fails, the window stays in the same state with the typed data, ready for
    // another Gravar.
    if (!saved)
        return;
    // Browsing does not clear the status line, so the message set next stays until the next insert
    // or edit begins.
    setState(State::Browsing);
    m_saved->showSaved(QStringLiteral("Empresa ") + row.tradeName.trimmed() + QStringLiteral(" salva"));
    Guarded([&] { load(code); });
}

void TFrmCadEmpresa::Cancelar()
{
    if (!isEditing())
        return;
    setState(State::Browsing);
    // The typed data is discarded by showing the stored row that m_current still points to.
    showCurrent();
}

void TFrmCadEmpresa::Sair() { close(); }

void TFrmCadEmpresa::closeEvent(QCloseEvent* event)
{
    if (isEditing()) {
        // The "\r" splits the question into two lines.
        if (!Prompt::YesNo(QStringLiteral("Os dados estão sendo alterados no momento !\r"
                                          "Deseja realmente cancelar as alterações feitas ?"))) {
            // Ignoring the event keeps the window open and still in editing.
            event->ignore();
            return;
        }
        Cancelar();
    }
    QWidget::closeEvent(event);
}

}  // namespace kestro
