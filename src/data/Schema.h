#pragma once

#include "data/Firebird.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace kestro {

// Splits an isql-style script into statements: ";" ends a statement unless
// "SET TERM" chose another terminator; comments and blank lines are dropped.
QStringList SplitSqlScript(const QString& script);

// Tables, keys, indexes, sequences and triggers, each definition committed
// on its own, then the initial rows in one transaction.
void InstallSchema(fb::Attachment& attachment);

// Brings a database made by an earlier version of the program up to this
// one's schema, in place and keeping every row: widens the telephone columns
// that could not hold a mobile's nine digits with their area code, the
// identity card and the company's CEP that cut what was typed, and adds
// the indexes the consultations and the consultation log search by, and the
// unique index on the client's document when no document is repeated, and
// the audit trail with the history's CD_USUARIO. Checks the data dictionary
// first, so it changes nothing (and costs a few queries) on a database that
// is up to date; the data module runs it whenever it opens a database.
void UpgradeSchema(fb::Attachment& attachment);

// The unique index on CLIENTE.CPF_CNPJ. UpgradeSchema adds it to a database
// made before it once no document is repeated there.
inline constexpr const char* kUniqueDocumentIndex = "UNQ_CLIENTE_CPF_CNPJ";

// A CPF/CNPJ that several clients of a database made before that index
// share, with those clients by key.
struct RepeatedDocument {
    struct Client {
        int code = 0;  // CD_CLIENTE
        QString name;  // NOME
        QString situation;  // SITUACAO_CLIENTE
    };
    QString document;
    QList<Client> clients;
};
// Every repeated document, by document.
QList<RepeatedDocument> RepeatedDocuments(fb::Attachment& attachment);
bool HasUniqueDocumentIndex(fb::Attachment& attachment);

// Creates a new database at params.database (refusing a local file that
// already exists) and installs the schema and initial rows.
std::unique_ptr<fb::Attachment> CreateKestroDatabase(const fb::ConnectParams& params);

// True when the database name is a local file rather than "host:path".
bool IsLocalDatabasePath(const QString& database);

}  // namespace kestro
