#pragma once

#include <QString>
#include <QStringView>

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

// What the operator is told of a line the reader misread.
inline const QString kUnreadableCheque = QStringLiteral("Leitura inválida do cheque. Passe o cheque novamente.");

// The CMC-7 line carries three check digits, each over one group of it:
// position 8 over positions 9-18 (clearing code, cheque number, type),
// position 19 over positions 1-7 (bank and branch), position 30 over
// positions 20-29 (the account field). Each is module 10 with weights 2 and
// 1 alternating from the rightmost digit, a two-digit product counting as
// the sum of its digits, and 10 minus the remainder (0 for 10).
// The check digit of one group, which must be ASCII digits.
int ReaderCheckDigit(QStringView group);
// A line of 30 ASCII digits whose three check digits fit.
bool ReaderLineChecks(QStringView line);

// A line shorter or longer than 30 characters is not finished yet: nothing
// to do. A finished line that is not 30 digits or whose check digits do not
// fit was misread and throws UserError (kUnreadableCheque): filling it
// would record a wrong bank, branch, number or account without a word.
std::optional<ReaderLine> ParseReaderLine(const QString& line);

}  // namespace kestro
