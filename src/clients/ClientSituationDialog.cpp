/*
 * Dialog that finds one client and either blocks or releases it, as chosen by `block` at
 * construction. The lookup edit reports a found client through clientChosen. showClient then reads
 * and shows the client's name and situation and enables the apply button, and any edit of the
 * lookup forgets the client and disables that button again. Apply writes the change for m_client
 * and reads the row back, so the situation shown is the one stored.
 */
#include "clients/ClientSituationDialog.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/ClientBlocking.h"
#include "operations/ClientMaintenance.h"
#include "ui/ClientLookupEdit.h"
#include "ui/ControlMoves.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QLineEdit>

namespace kestro {

ClientSituationDialog::ClientSituationDialog(const Texts& texts, bool block, QWidget* parent)
    : QDialog(parent)
    , m_block(block)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.title);
    setModal(true);

    m_lookup = new ClientLookupEdit(this);
    m_lookup->setObjectName(QStringLiteral("cmb_buscar"));
    m_lookup->setMaxLength(column::CLIENTE::NOME);
    m_lookup->setMinimumWidth(260);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome"));
    m_situation = new QLineEdit(this);
    m_situation->setObjectName(QStringLiteral("Edit_situacao"));
    // Name and situation are for display only and never take the focus.
    for (QLineEdit* shown : {m_name, m_situation}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    m_name->setMinimumWidth(300);
    m_apply = MakeButton(texts.button, texts.buttonName, this);
    LayOutForm(this, MakeHeading(texts.heading, this),
               {{QStringLiteral("CPF/CNPJ"), m_lookup},
                {QStringLiteral("Nome"), m_name},
                {QStringLiteral("Situação"), m_situation}},
               {m_apply});

    connect(m_apply, &QPushButton::clicked, this, [this] { Guarded([this] { Apply(); }); });
    connect(m_lookup, &ClientLookupEdit::clientChosen, this, [this](int code) { Guarded([&] { showClient(code); }); });
    connect(m_lookup, &QLineEdit::textEdited, this, [this] { forgetClient(); });
    // Enter in the document chooses what it holds (the pick in the list, or
    // the document typed whole); leaving it does too.
    connect(m_lookup, &QLineEdit::returnPressed, this, [this] { Guarded([this] { chooseTyped(); }); });
    InstallEnterAsTab(this, {m_lookup});
    // controlLeft acts only when the lookup edit is left.
    new ControlMoves(this, {}, [this](const ControlMove& move) { controlLeft(move); });
    // The apply button stays disabled until showClient finds a client.
    m_apply->setEnabled(false);
    m_lookup->setFocus();
}

void ClientSituationDialog::controlLeft(const ControlMove& move)
{
    if (move.left == m_lookup)
        chooseTyped();
}

void ClientSituationDialog::chooseTyped()
{
    // Once a client is chosen, Enter or leaving the lookup only moves on to the apply button.
    if (m_client != 0) {
        m_apply->setFocus();
        return;
    }
    if (m_lookup->text().trimmed().isEmpty()) {
        Prompt::Warning(QStringLiteral("Valor Invalido!"));
        return;
    }
    // A client found here comes back through clientChosen.
    if (!m_lookup->resolveClient()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Cliente Não Cadastrado!"));
    }
}

void ClientSituationDialog::showClient(int code)
{
    const Rows row = Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadClientSummary(tx, code); });
    // No row means the code has no client, so whatever was shown is forgotten.
    if (row.isEmpty()) {
        forgetClient();
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Cliente Não Cadastrado!"));
        return;
    }
    m_client = code;
    // Only the first row's columns are used, trimmed on the right for display.
    m_name->setText(TrimmedRight(row.value(0, QStringLiteral("NOME")).toString()));
    m_situation->setText(TrimmedRight(row.value(0, QStringLiteral("SITUACAO_CLIENTE")).toString()));
    m_apply->setEnabled(true);
    m_apply->setFocus();
}

void ClientSituationDialog::forgetClient()
{
    m_client = 0;
    m_name->clear();
    m_situation->clear();
    m_apply->setEnabled(false);
}

void ClientSituationDialog::Apply()
{
    // With no client chosen there is nothing to change.
    if (m_client == 0)
        return;
    const int code = m_client;
    Tdtm::instance().Write([&](fb::Transaction& tx) {
        // The construction flag picks blocking or releasing; each takes a list holding just this
        // code.
        if (m_block)
            BlockClientsKeepingPending(tx, {code});
        else
            ReleaseClients(tx, {code});
    });
    // Reading the client back shows the stored situation. showClient re-enables apply, so it is
    // disabled again to stop the same change being repeated, and the focus returns to the lookup.
    showClient(code);
    m_apply->setEnabled(false);
    m_lookup->setFocus();
}

}  // namespace kestro
