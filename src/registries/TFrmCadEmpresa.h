#pragma once

#include "operations/CompanyRegistry.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace kestro {

class MaskedLineEdit;
class StatusLine;

// "Manutenção da Empresa": the station's company data (EMPRESA).
// Data panel pnl_dados: Edit_nome_emp "NOME", Edit_cnpj_emp "CNPJ",
// Edit_logradouro_emp "LOGRADOURO", Edit_complemento_emp "COMPLEMENTO",
// Edit_bairro_emp "BAIRRO", Edit_cidade_emp "CIDADE", cmb_uf_emp "UF",
// Edit_cep_emp "CEP", group "TELEFONES" with Edit_telefone_emp, Edit_fax_emp,
// Edit_celular_emp, then Edit_email_emp "EMAIL" and Edit_contato_emp "CONTATO".
// Buttons bt_inserir (F4), bt_alterar (F5), bt_deletar (F6), bt_gravar (F7),
// bt_cancelar (F8), bt_sair (Escape); status bar StatusBar1, whose
// lb_salvo_emp tells the last save ("Empresa POSTO salva às 14:05").
class TFrmCadEmpresa : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCadEmpresa(QWidget* parent = nullptr);

    void Inserir();
    void Alterar();
    void Deletar();
    void Gravar();
    void Cancelar();
    void Sair();

    bool isEditing() const { return m_state != State::Browsing; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class State { Browsing, Inserting, Editing };

    void load(int codeToShow);
    void showCurrent();
    void showRow(const CompanyRow& row);
    CompanyRow typedRow() const;
    void setState(State state);
    void addKey(Qt::Key key, void (TFrmCadEmpresa::*action)(), bool whenEditing);

    QWidget* m_panel;
    QLineEdit* m_name;
    QLineEdit* m_cnpj;
    QLineEdit* m_address;
    QLineEdit* m_complement;
    QLineEdit* m_district;
    QLineEdit* m_city;
    QComboBox* m_uf;
    MaskedLineEdit* m_cep;
    MaskedLineEdit* m_phone;
    MaskedLineEdit* m_fax;
    MaskedLineEdit* m_mobile;
    QLineEdit* m_email;
    QLineEdit* m_contact;
    QPushButton* m_insert;
    QPushButton* m_alter;
    QPushButton* m_delete;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_exit;
    QStatusBar* m_status;
    StatusLine* m_saved;

    QList<CompanyRow> m_rows;
    int m_current = -1;
    State m_state = State::Browsing;
};

}  // namespace kestro
