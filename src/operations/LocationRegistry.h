#pragma once

#include "data/Firebird.h"
#include "operations/SituationRegistry.h"

#include <QList>
#include <QString>

namespace kestro {

// LOCAL: where a cheque can physically be. The code comes from the database.
struct LocationRow {
    int code = 0;
    QString name;
    QString description;
};

QList<LocationRow> Locations(fb::Transaction& tx);

// Stores a new location (the name is required, the description may be
// empty) and returns the code the database gave it.
int InsertLocation(fb::Transaction& tx, const LocationRow& row);
void UpdateLocation(fb::Transaction& tx, const LocationRow& row);
// Deletes the location unless a cheque is there or a history row names it.
DeleteOutcome DeleteLocation(fb::Transaction& tx, int code);

inline const QString kLocationUsedByCheques = QStringLiteral("Impossivel Apagar. Existe cheques Neste Local!");
inline const QString kLocationUsedByHistory = QStringLiteral(
    "Impossivel Apagar. Existe cheques do Histórico Neste Local");

}  // namespace kestro
