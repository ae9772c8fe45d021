#pragma once

#include "data/Firebird.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <functional>

namespace kestro::bench {

// The shape of a busy station after ten years of work, scaled by the number
// of cheques still in CHEQUE. Every other count follows from it, so a small
// database has the same proportions (and the same cheques per client) as the
// full one.
struct StationShape {
    int cheques = 1'000'000;

    int clients() const { return std::max(cheques / 10, 20); }
    int archived() const { return cheques; }
    // Cheques in clearing whose deposit is old enough for the next daily
    // maintenance to clear them: 10 000 at the full size.
    int dueForClearing() const { return std::max(cheques / 100, 1); }
    // Consultations of blocked clients logged at the counter.
    int consultations() const { return std::max(cheques / 50, 1); }
};

struct GeneratorOptions {
    StationShape shape;
    // The station's "today": the last daily maintenance ran the day before,
    // so the next exit on this day moves exactly shape.dueForClearing().
    QDate today;
    quint64 seed = 20261212;
    std::function<void(const QString&)> progress;  // one line per stage
};

struct GeneratedCounts {
    qint64 clients = 0;
    qint64 blockedClients = 0;
    qint64 cheques = 0;
    qint64 archived = 0;
    qint64 chequeHistory = 0;
    qint64 locationHistory = 0;
    qint64 expenses = 0;
    qint64 payments = 0;
    qint64 consultations = 0;
    qint64 dueForClearing = 0;
};

// Fills a database just made by CreateKestroDatabase (no clients, no cheques)
// with users, locations, clients, cheques in every situation with their
// situation and location history, expenses and payments, archived cheques
// with their history, and the log of consultations of blocked clients. The
// same seed and options give the same database.
GeneratedCounts GenerateStation(fb::Attachment& attachment, const GeneratorOptions& options);

// Creates the database file at `path` (which must not exist) and fills it.
// The load runs with forced writes off; when `forcedWrites` is set they are
// switched on at the end (gfix), as a production database has them.
GeneratedCounts CreateStationDatabase(const QString& path, const GeneratorOptions& options, bool forcedWrites);

// Switches forced writes of a database file that nobody has open (gfix).
void SetForcedWrites(const QString& path, bool on);

// The password of every user the generator registers (logins GERENTE,
// USUARIO1, CAIXA1...), so that the program can be opened on the database.
QString GeneratedUserPassword();

}  // namespace kestro::bench
