/*
 * Looks up clients for a type-ahead chooser. ClassifyClientSearch decides from the typed text
 * whether documents, names or both are searched. FindClientsStartingWith then runs one prefix
 * query per kind and gathers the results into a single list capped at the limit, documents first.
 * FindClientByCode reloads one client by key, and ReadChoices turns any of these result sets into
 * trimmed choices.
 */
#include "operations/ClientLookup.h"

#include "core/Documents.h"

#include <algorithm>

namespace kestro {

namespace {

// Reads every remaining row of an executed query into choices, in the query's order; no row gives
// an empty list.
QList<ClientChoice> ReadChoices(fb::Query& q)
{
    QList<ClientChoice> choices;
    while (q.next())
        choices.append({q.integer(QStringLiteral("CD_CLIENTE")), q.text(QStringLiteral("NOME")).trimmed(),
                        q.text(QStringLiteral("CPF_CNPJ")).trimmed()});
    return choices;
}

}  // namespace

ClientSearchKind ClassifyClientSearch(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return ClientSearchKind::None;
    // Text that DocumentPrefix cannot read as the start of a document is searched as a name only.
    if (!DocumentPrefix(text))
        return ClientSearchKind::Name;
    // Letters as well as digits: the start of an alphanumeric CNPJ, or of
    // a name such as "3M".
    for (QChar c : text)
        if (c.isLetter())
            return ClientSearchKind::DocumentOrName;
    return ClientSearchKind::Document;
}

QList<ClientChoice> FindClientsStartingWith(fb::Transaction& tx, const QString& typed, int limit)
{
    const ClientSearchKind kind = ClassifyClientSearch(typed);
    if (kind == ClientSearchKind::None || limit <= 0)
        return {};
    QList<ClientChoice> found;
    // The limit is ours, never typed, so it is part of the statement's text.
    const auto first = [&] {
        // Built at each call, so the name query asks only for what is left: with a limit of 20 and
        // 15 documents already found it selects the first 5 names.
        return QStringLiteral("select first %1 CD_CLIENTE, NOME, CPF_CNPJ from CLIENTE ").arg(limit - found.size());
    };
    if (kind != ClientSearchKind::Name) {
        fb::Query q(tx, first() + QStringLiteral("where CPF_CNPJ starting with :p order by CPF_CNPJ, CD_CLIENTE"));
        q.bind(QStringLiteral("p"), *DocumentPrefix(typed)).execute();
        found = ReadChoices(q);
    }
    if (kind != ClientSearchKind::Document && found.size() < limit) {
        fb::Query q(tx, first() + QStringLiteral("where NOME starting with :p order by NOME, CD_CLIENTE"));
        q.bind(QStringLiteral("p"), typed.trimmed().toUpper()).execute();
        // A name match for a client already found by document is dropped, so that client keeps its
        // place among the documents.
        for (const ClientChoice& byName : ReadChoices(q))
            if (std::none_of(found.cbegin(), found.cend(), [&](const ClientChoice& c) { return c.code == byName.code; }))
                found.append(byName);
    }
    return found;
}

std::optional<ClientChoice> FindClientByCode(fb::Transaction& tx, int clientCode)
{
    fb::Query q(tx, QStringLiteral("select CD_CLIENTE, NOME, CPF_CNPJ from CLIENTE where CD_CLIENTE = :c"));
    q.bind(QStringLiteral("c"), clientCode).execute();
    const QList<ClientChoice> found = ReadChoices(q);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

}  // namespace kestro
