#pragma once

#include "clients/ClientFormVariant.h"
#include "operations/ClientRegistration.h"

#include <QWidget>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kestro {

struct ControlMove;
class ClientDetailsPage;
class MaskedLineEdit;
class UpperLineEdit;

// The client registration itself, shared by both windows: the short form
// (name, document, telephone, kind of person) and the details of a natural
// person ("PF") or a company ("PJ") with their references.
//
// "&Mais Campos" stores the client at once (references need a stored client)
// and opens its details; until the details are saved the client counts as
// posted early, and every way out of the window removes it again together
// with whatever references were given meanwhile.
//
// Controls, by objectName:
//   short form  rb_juridica_cli, rb_fisica_cli, Edit_nome_cli, Edit_cpf_cli,
//               Edit_fone_cli, bt_salvar_cli, bt_maiscampos_cli, bt_cancelar_cli
//   page PF     pg_PF (ClientDetailsPage): Edit_endereco_pf, Edit_bairro_pf, Edit_cidade_pf, cmb_uf_pf,
//               Edit_cep_pf, Edit_fone2_pf, cmb_situacao_pf, Edit_ci_pf, cmb_ufci_pf,
//               Edit_nascimento_pf, Edit_naturalidade_pf, Edit_pai_pf, Edit_mae_pf,
//               Edit_endtrabalho_pf, Edit_fonetrabalho_pf, Edit_obs_pf,
//               Edit_cadastro_pf, bt_salvar_pf, bt_referencia_pf, bt_cancelar_pf
//   page PJ     pg_PJ: Edit_endereco_pj, Edit_bairro_pj, Edit_cidade_pj, cmb_uf_pj,
//               Edit_cep_pj, Edit_fone2_pj, cmb_situacao_pj, Edit_inscestadual_pj,
//               Edit_autorizacao_pj, Edit_obs_pj, Edit_cadastro_pj, bt_salvar_pj,
//               bt_referencia_pj, bt_cancelar_pj
class ClientForm : public QWidget {
    Q_OBJECT
public:
    explicit ClientForm(ClientFormVariant variant, QWidget* parent = nullptr);

    // The quick registration: the kind and the document come from the
    // cheque entry and cannot be changed here.
    void StartQuick(PersonKind kind, const QString& document);

    bool ClientPostedEarly() const { return m_postedCode != 0; }
    // The client stored by "&Mais Campos" is deleted with its details and
    // references. False (the error shown) when the database refused.
    bool DiscardPostedClient();

    // The cancel button of the moment: the details page's while one is shown.
    QPushButton* CurrentCancelButton() const;

    void FocusName();

Q_SIGNALS:
    // A client was stored for good (short form or details saved).
    void ClientSaved(int clientCode);
    // A cancel button was pressed; a client posted early is already gone.
    void Abandoned();
    // "&Mais Campos" showed the details of the client: the window is larger.
    void DetailsShown();

private:
    void buildShortForm();
    ClientDetailsPage* buildPage(bool person);
    void layOut();
    void fieldLeft(const ControlMove& move);

    // Checks the short form and stores the client row; its key, or nothing
    // when a check stopped it (and said why).
    std::optional<int> storeShortForm(ClientData& client);
    void saveShortForm();
    void moreFields();
    void saveDetails(ClientDetailsPage* page);
    void cancelDetails();
    void cancelShortForm();
    void openReferences();

    // The checks of the save buttons, each showing its own message and
    // putting the focus on the field it refuses.
    bool classifyDocumentIfChanged();
    bool classifyDocument();
    bool validateRequired();
    bool checkField(QWidget* field);
    bool checkPage(ClientDetailsPage* page);
    bool checkTexts(const ClientData& client, const NaturalPersonData* person, const CompanyData* company);
    QWidget* fieldOfColumn(const QString& column) const;

    std::optional<PersonKind> selectedKind() const;
    void selectKind(std::optional<PersonKind> kind);
    ClientData gatherClient() const;
    void showPage(ClientDetailsPage* page);
    void resetForNextClient();

    ClientFormVariant m_variant;
    bool quick() const { return m_variant != ClientFormVariant::Registration; }

    QRadioButton* m_juridica = nullptr;
    QRadioButton* m_fisica = nullptr;
    QButtonGroup* m_kinds = nullptr;
    UpperLineEdit* m_name = nullptr;
    QLineEdit* m_document = nullptr;
    MaskedLineEdit* m_phone = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_cancel = nullptr;
    QTabWidget* m_tabs = nullptr;  // the registration's notebook; the quick one shows panels
    ClientDetailsPage* m_pf = nullptr;
    ClientDetailsPage* m_pj = nullptr;
    ClientDetailsPage* m_shownPage = nullptr;

    int m_postedCode = 0;
    // The document text last classified, so that the save buttons do not
    // classify (and warn about) the same text twice.
    QString m_classifiedDocument;
};

}  // namespace kestro
