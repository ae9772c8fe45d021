#pragma once

#include <QString>

namespace kestro::bench {

struct TwoStationLoadSettings {
    QString database;  // a generated database; a working copy is served, the file itself never changes
    QString server;  // "host/port" of a Firebird server of this machine
    QString password;  // the server's SYSDBA password
    int seconds = 10;
};

struct TwoStationLoadResult {
    int stations = 2;
    double seconds = 0;  // how long the stations actually saved
    qint64 saved[2] = {0, 0};  // cheques each station committed
    qint64 refused = 0;  // saves the program refused (none expected: every key differs)
    qint64 stored = 0;  // of those committed, how many the database holds afterwards
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;

    qint64 total() const { return saved[0] + saved[1]; }
    qint64 lost() const { return total() - stored; }
    QString Render() const;
};

// Two stations saving cheques at the same time through the server, each on
// an attachment of its own and in a thread of its own, as fast as the
// counter's save (PrepareNewCheque, DeriveLitresAndTerm, SaveCheque, commit)
// goes, for the given time. Every save is timed; afterwards the cheques are
// counted in the database.
TwoStationLoadResult RunTwoStationLoad(const TwoStationLoadSettings& settings);

}  // namespace kestro::bench
