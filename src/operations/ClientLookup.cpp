#include "operations/ClientLookup.h"

namespace kestro {

namespace {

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
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return ClientSearchKind::Name;
    }
    return digit ? ClientSearchKind::Document : ClientSearchKind::Name;
}

QList<ClientChoice> FindClientsStartingWith(fb::Transaction& tx, const QString& typed, int limit)
{
    const ClientSearchKind kind = ClassifyClientSearch(typed);
    if (kind == ClientSearchKind::None || limit <= 0)
        return {};
    // The limit is ours, never typed, so it is part of the statement's text.
    const QString first = QStringLiteral("select first %1 CD_CLIENTE, NOME, CPF_CNPJ from CLIENTE ").arg(limit);
    if (kind == ClientSearchKind::Document) {
        QString digits;
        for (QChar c : typed)
            if (c.isDigit())
                digits.append(c);
        fb::Query q(tx, first + QStringLiteral("where CPF_CNPJ starting with :p order by CPF_CNPJ, CD_CLIENTE"));
        q.bind(QStringLiteral("p"), digits).execute();
        return ReadChoices(q);
    }
    fb::Query q(tx, first + QStringLiteral("where NOME starting with :p order by NOME, CD_CLIENTE"));
    q.bind(QStringLiteral("p"), typed.trimmed().toUpper()).execute();
    return ReadChoices(q);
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
