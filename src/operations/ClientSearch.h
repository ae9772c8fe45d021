#pragma once

// The client search ("Localização de Clientes"): clients whose CPF/CNPJ,
// name, city or state begins with what was typed, or all of them, ordered by
// name, each list on a cursor that hands it over a page at a time (a station
// has a hundred thousand clients); and the details and references of one.
//
// The typed text is matched with LIKE followed by "%", so a "%" or "_" the
// operator types still acts as a wildcard; the text up to its first wildcard
// is also given to STARTING WITH, which the column's index serves. Both are
// bound values.
//
// List fields: CD_CLIENTE, NOME, CPF_CNPJ, SITUACAO_CLIENTE, PENDENCIA,
// D_CADASTRAMENTO, FONE1, FONE2, CIDADE, UF, OBS, TIPO_CLIENTE.

#include "data/Firebird.h"
#include "data/QueryCursor.h"
#include "data/Rows.h"

#include <memory>

namespace kestro {

// In the order of the field list: "CPF/CNPJ", "NOME", "CIDADE", "UF".
enum class ClientSearchField { Document, Name, City, State };

// The text before the first "%" or "_".
QString LikePrefix(const QString& typed);

// The statement a search runs (the benchmarks run it bare); the values are
// LikePrefix(typed) and typed + "%".
QString ClientSearchSql(ClientSearchField field);

// Longest text a search takes: beyond the longest column searched nothing
// could match anyway.
inline constexpr int kClientSearchMaxLength = 60;

std::unique_ptr<QueryCursor> OpenClientSearch(fb::Attachment& attachment, ClientSearchField field,
                                              const QString& typed);
std::unique_ptr<QueryCursor> OpenAllClients(fb::Attachment& attachment);

// The client's P_FISICA row (CI, UF_CI, NATURALIDADE, D_NASCIMENTO,
// END_TRABALHO, FONE_TRABALHO, NOME_MAE, NOME_PAI) or P_JURIDICA row
// (INSC_ESTADUAL, AUTORIZACAO); no row when it has none.
Rows ReadClientDetails(fb::Transaction& tx, int clientCode, bool naturalPerson);
// Its REFERENCIA rows: NOME, NOME_CONTATO, FONE, CONFIRMAR, by CD_REFERENCIA.
Rows ReadClientReferences(fb::Transaction& tx, int clientCode);

}  // namespace kestro
