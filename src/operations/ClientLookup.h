#pragma once

// Finding a client as the operator types, for every client chooser that is
// not the counter's document field. Both searches use STARTING WITH, which
// Firebird serves from an index even with a parameter, and walk an index in
// the order they show (IDX_CLIENTE_DOC_CODIGO, IDX_CLIENTE_NOME_CODIGO:
// document or name, then key), stopping after a screenful: three letters
// that begin thousands of names read twenty, so a station with 100 000
// clients answers as fast as one with ten.

#include "data/Firebird.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestro {

struct ClientChoice {
    int code = 0;  // CD_CLIENTE
    QString name;  // NOME
    QString document;  // CPF_CNPJ, digits as stored
};

// How many clients a type-ahead list shows at most.
constexpr int kClientChoicesShown = 20;

// What the typed text searches: a document when it holds digits and nothing
// but the mask's punctuation ("123.456", "12345678"); documents, then names,
// when it holds letters too and could be the start of an alphanumeric CNPJ
// ("12.ABC", but also "3M"); otherwise a name.
enum class ClientSearchKind { None, Document, DocumentOrName, Name };
ClientSearchKind ClassifyClientSearch(const QString& typed);

// Clients whose CPF_CNPJ (as stored, DocumentPrefix) or NOME (in upper case,
// as names are stored) starts with what was typed, ordered by that column
// then by key, at most `limit`; for DocumentOrName the documents come first.
// Nothing typed finds nothing.
QList<ClientChoice> FindClientsStartingWith(fb::Transaction& tx, const QString& typed, int limit = kClientChoicesShown);

// The client with this key, nullopt when it no longer exists.
std::optional<ClientChoice> FindClientByCode(fb::Transaction& tx, int clientCode);

}  // namespace kestro
