#pragma once

#include "data/Firebird.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kestro {

// The single TRANSFERENCIA row: the cash period, the last daily maintenance
// and the last backup request. Every station works on its first row.
struct ControlRow {
    int key = 0;  // CD_TRANSF
    QDate lastMaintenance;  // ULT_DATA (null when empty)
    QDateTime lastBackup;  // DATA_BKP (null when empty)
    bool cashClosed = true;  // FECHOU_CAIXA == "S"
    QDate cashDate;  // D_CAIXA
    int cashierCode = 0;  // CD_CAIXA (0 when empty)
};

ControlRow ReadControlRow(fb::Transaction& tx);

// "Abrir Caixa": D_CAIXA, CD_CAIXA and FECHOU_CAIXA "N".
void OpenCashPeriod(fb::Transaction& tx, const QDate& cashDate, int cashierCode);
// " Fechar Caixa": FECHOU_CAIXA "S"; D_CAIXA and CD_CAIXA stay.
void CloseCashPeriod(fb::Transaction& tx);
// DATA_BKP := the moment of the request.
void RecordBackupRequest(fb::Transaction& tx, const QDateTime& moment);

}  // namespace kestro
