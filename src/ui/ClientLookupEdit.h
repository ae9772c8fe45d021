#pragma once

#include "operations/ClientLookup.h"
#include "ui/UpperLineEdit.h"

#include <optional>

class QAbstractItemView;

namespace kestro {

class ClientTypeAhead;

// The client chooser of the lists that work on one client's cheques ("Buscar
// Cliente"): the operator types the start of a CPF/CNPJ or of a name and a
// list of at most a screenful of clients drops down, read through the index
// at each keystroke (FindClientsStartingWith); the arrows and Enter, or a
// click, choose one. The list shows "CPF/CNPJ" and "NOME"; the field then
// shows the chosen client's CPF/CNPJ.
//
// There is no "current client" apart from the one chosen: editing the text
// forgets the choice, so a search never runs for a client the operator did
// not pick. A complete document typed without picking is looked up exactly
// when the window asks (resolveClient).
//
// One Enter picks the client marked in the list and moves on, as Enter does
// in any field (see ClientTypeAhead); a grid's cell editor keeps the pick to
// itself (setEnterGoesOnAfterPick).
class ClientLookupEdit : public UpperLineEdit {
    Q_OBJECT
public:
    explicit ClientLookupEdit(QWidget* parent = nullptr);

    // The client chosen since the text last changed.
    std::optional<int> clientCode() const;
    std::optional<ClientChoice> client() const { return m_chosen; }
    // The chosen client, or the one whose whole CPF/CNPJ the field holds
    // (which then counts as chosen); nullopt when neither.
    std::optional<int> resolveClient();
    // Chooses `client` as if picked from the list.
    void chooseClient(const ClientChoice& client);
    // Empties the field and forgets the choice.
    void clearClient();
    // Whether the Enter that picks a client from the list goes on to the
    // window and the field afterwards (it does unless told otherwise).
    void setEnterGoesOnAfterPick(bool goesOn);

    // The drop-down list (for the windows' tests and key handling).
    QAbstractItemView* choicesView() const;
    int choiceCount() const;

Q_SIGNALS:
    void clientChosen(int clientCode);

private:
    ClientTypeAhead* m_typeAhead;
    std::optional<ClientChoice> m_chosen;
};

}  // namespace kestro
