#pragma once

#include "operations/ClientMaintenance.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kestro {

class ClientDetailsPage;
class ClientLookupEdit;
class ControlMoves;
class MaskedLineEdit;
class UpperLineEdit;
struct ControlMove;

// "Alteração de Clientes": the operator finds a client by its CPF/CNPJ
// ("&Buscar"), changes its name, document, telephones, address and the
// details of its kind, and saves ("&SALVAR"); "&Iserir Referência" adds
// references. A child window of the main window.
//
// The kind of client follows its document: a CPF changed into a CNPJ (after
// the operator confirms it) shows the company's panel, and saving makes the
// client a company and drops its person's details; the reverse likewise.
// Whatever another station changed in the client since it was shown here
// wins: the save stores nothing, says so and shows the client as stored.
//
// Controls: cmb_buscar, bt_buscar, Edit_nome, Edit_cpf, Edit_fone2, the
// panels pn_juridica and pn_fisica (ClientDetailsPage::ForAlteration), bt_salvar,
// bt_cancelar, bt_referencia.
class TFrmCliAlt : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCliAlt(QWidget* parent = nullptr);
    ~TFrmCliAlt() override;

    void Search();
    void Save();
    void Cancel();
    void AddReferences();

    // The client being altered, 0 when none.
    int clientCode() const { return m_shown ? m_shown->code : 0; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void controlLeft(const ControlMove& move);
    void load(const StoredClient& client);
    void unload();
    // The document check of leaving "CPF/CNPJ" and of "&SALVAR"; false when
    // the document was refused (said why, put the stored one back).
    bool checkDocument();
    void restoreDocument();
    bool checkBirthDate(bool warnAge);
    void showPanelOf(bool person);
    ClientDetailsPage* activePanel() const;
    StoredClient edited() const;
    bool checkTexts(const StoredClient& changed);

    ClientLookupEdit* m_lookup = nullptr;
    QPushButton* m_searchButton = nullptr;
    UpperLineEdit* m_name = nullptr;
    QLineEdit* m_document = nullptr;
    MaskedLineEdit* m_fone2 = nullptr;
    ClientDetailsPage* m_company = nullptr;
    ClientDetailsPage* m_person = nullptr;
    QStackedWidget* m_panels = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_references = nullptr;
    ControlMoves* m_moves = nullptr;

    // The client as it was read, and what the other panel holds since the
    // kind was switched.
    std::optional<StoredClient> m_shown;
    StoredClient m_carried;
};

}  // namespace kestro
