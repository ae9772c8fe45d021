#pragma once

#include <QString>

#include <optional>

namespace kestro {

// The fields the cheque reader fills, cut from the cheque's CMC-7 line as a
// keyboard-emulating reader types it (separator symbols left out).
struct ReaderLine {
    int bank = 0;
    QString branch;
    int chequeNumber = 0;
    QString account;
};

constexpr int kReaderLineLength = 30;

// A line shorter or longer than 30 characters is not finished yet: nothing
// to do. A finished line whose bank or cheque number is not numeric throws
// UserError, since the reader misread the cheque and it must be passed again.
// Check digits, clearing code and cheque type are not looked at.
std::optional<ReaderLine> ParseReaderLine(const QString& line);

}  // namespace kestro
