#pragma once

// The client report's query (TFrmCliRel), callable without any window: the
// clients that match one chosen item, by NOME, streamed into a RowSink (the
// situation "L" lists nearly every client). Prefixes use STARTING WITH, which
// the indexes on NOME and CPF_CNPJ serve; values are bound parameters.
//
// Fields: NOME, CPF_CNPJ, SITUACAO_CLIENTE, PENDENCIA, D_CADASTRAMENTO,
// FONE1, FONE2, CIDADE, UF, OBS.

#include "data/Firebird.h"
#include "data/Rows.h"

#include <QDate>
#include <QString>

namespace kestro {

enum class ClientReportItem { Name, City, Document, RegistrationDate, Kind, Situation, WithPendingIssues };

struct ClientReportFilter {
    ClientReportItem item = ClientReportItem::Name;
    QString text;  // the prefix, the kind ("F"/"J") or the situation ("L"/"B")
    QDate date;  // the registration date
};

void ReadClientReport(fb::Transaction& tx, const ClientReportFilter& filter, const RowSink& sink);

}  // namespace kestro
