/*
 * Wraps a line edit whose only client is the one held in m_chosen. A pick from the type-ahead list
 * comes through chooseClient, and any edit by the operator forgets it. resolveClient is the one
 * other way a client gets chosen: it looks up a whole CPF/CNPJ the operator typed without picking
 * from the list.
 */
#include "ui/ClientLookupEdit.h"

#include "core/Documents.h"
#include "data/Tdtm.h"
#include "operations/ClientRegistration.h"
#include "ui/ClientTypeAhead.h"

namespace kestro {

ClientLookupEdit::ClientLookupEdit(QWidget* parent)
    : UpperLineEdit(parent)
    , m_typeAhead(new ClientTypeAhead(this, &FormatCpfCnpj))
{
    // Editing the text forgets the choice.
    connect(this, &QLineEdit::textEdited, this, [this] { m_chosen.reset(); });
    // A pick from the drop-down and a call from the window both go through chooseClient, so the
    // field and the signal behave the same either way.
    connect(m_typeAhead, &ClientTypeAhead::picked, this, &ClientLookupEdit::chooseClient);
}

std::optional<int> ClientLookupEdit::clientCode() const
{
    if (!m_chosen)
        return std::nullopt;
    return m_chosen->code;
}

std::optional<int> ClientLookupEdit::resolveClient()
{
    if (m_chosen)
        return m_chosen->code;
    const NormalizedDocument document = NormalizeDocument(text());
    // A text that is not a whole, valid document returns nothing without reading the database.
    if (document.kind == DocumentKind::Invalid)
        return std::nullopt;
    // In one read, the document gives a code and the code gives the full choice. A missing code
    // skips the second lookup.
    const std::optional<ClientChoice> found = Tdtm::instance().Read([&](fb::Transaction& tx) {
        const std::optional<int> code = FindClientByDocument(tx, document.digits);
        return code ? FindClientByCode(tx, *code) : std::nullopt;
    });
    if (!found)
        return std::nullopt;
    chooseClient(*found);
    return found->code;
}

void ClientLookupEdit::chooseClient(const ClientChoice& client)
{
    m_chosen = client;
    // setText does not emit textEdited, so the choice just stored survives its own text.
    setText(FormatCpfCnpj(client.document));
    m_typeAhead->hide();
    Q_EMIT clientChosen(client.code);
}

void ClientLookupEdit::clearClient()
{
    m_chosen.reset();
    m_typeAhead->clear();
    // clear() does not emit textEdited either, which is why the choice is reset explicitly above.
    clear();
}

void ClientLookupEdit::setEnterGoesOnAfterPick(bool goesOn) { m_typeAhead->setEnterGoesOnAfterPick(goesOn); }

QAbstractItemView* ClientLookupEdit::choicesView() const { return m_typeAhead->view(); }

int ClientLookupEdit::choiceCount() const { return m_typeAhead->count(); }

}  // namespace kestro
