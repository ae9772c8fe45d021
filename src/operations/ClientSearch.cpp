#include "operations/ClientSearch.h"

#include "core/Documents.h"

namespace kestro {

namespace {

const QString kColumns = QStringLiteral(
    "select C.CD_CLIENTE, C.NOME, C.CPF_CNPJ, C.SITUACAO_CLIENTE, C.PENDENCIA, C.D_CADASTRAMENTO, C.FONE1, C.FONE2, "
    "C.CIDADE, C.UF, C.OBS, C.TIPO_CLIENTE from CLIENTE C");

QString ColumnOf(ClientSearchField field)
{
    switch (field) {
    case ClientSearchField::Document:
        return QStringLiteral("C.CPF_CNPJ");
    case ClientSearchField::Name:
        return QStringLiteral("C.NOME");
    case ClientSearchField::City:
        return QStringLiteral("C.CIDADE");
    case ClientSearchField::State:
        return QStringLiteral("C.UF");
    }
    return {};
}

}  // namespace

QString LikePrefix(const QString& typed)
{
    qsizetype end = 0;
    while (end < typed.size() && typed.at(end) != u'%' && typed.at(end) != u'_')
        ++end;
    return typed.left(end);
}

QString ClientSearchSql(ClientSearchField field)
{
    // The values are cast so that a text longer than the column compares
    // (and matches nothing) instead of being refused as too long for it.
    const QString column = ColumnOf(field);
    return kColumns
        + QStringLiteral(" where %1 starting with cast(? as varchar(%2)) and %1 like cast(? as varchar(%3))")
              .arg(column)
              .arg(kClientSearchMaxLength)
              .arg(kClientSearchMaxLength + 1)
        + QStringLiteral(" order by C.NOME");
}

std::unique_ptr<QueryCursor> OpenClientSearch(fb::Attachment& attachment, ClientSearchField field,
                                              const QString& typed)
{
    // A document typed with its mask ("12.ABC.345/") searches the stored
    // form; one with a wildcard is taken as typed.
    const QString text = field == ClientSearchField::Document ? DocumentPrefix(typed).value_or(typed) : typed;
    return std::make_unique<QueryCursor>(attachment, ClientSearchSql(field),
                                         QList<QVariant>{LikePrefix(text), text + u'%'});
}

std::unique_ptr<QueryCursor> OpenAllClients(fb::Attachment& attachment)
{
    // By the name index: the first page comes at once, without sorting them all.
    return std::make_unique<QueryCursor>(attachment, kColumns + QStringLiteral(" order by C.NOME"));
}

Rows ReadClientDetails(fb::Transaction& tx, int clientCode, bool naturalPerson)
{
    fb::Query q(tx, naturalPerson ? QStringLiteral("select CI, UF_CI, NATURALIDADE, D_NASCIMENTO, END_TRABALHO, "
                                                   "FONE_TRABALHO, NOME_MAE, NOME_PAI from P_FISICA where CD_CLIENTE = :c")
                                  : QStringLiteral("select INSC_ESTADUAL, AUTORIZACAO from P_JURIDICA where CD_CLIENTE = :c"));
    q.bind(QStringLiteral("c"), clientCode).execute();
    return ReadRows(q);
}

Rows ReadClientReferences(fb::Transaction& tx, int clientCode)
{
    fb::Query q(tx, QStringLiteral("select NOME, NOME_CONTATO, FONE, CONFIRMAR from REFERENCIA where CD_CLIENTE = :c "
                                   "order by CD_REFERENCIA"));
    q.bind(QStringLiteral("c"), clientCode).execute();
    return ReadRows(q);
}

}  // namespace kestro
