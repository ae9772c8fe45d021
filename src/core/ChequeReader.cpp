/*
 * Checks and cuts a reader's 30-digit CMC-7 line. ParseReaderLine passes over lines of the wrong
 * length, verifies the three check digits through ReaderLineChecks and only then slices out the
 * bank, branch, cheque number and account by their 1-based positions.
 */
#include "core/ChequeReader.h"

#include "core/TextRules.h"
#include "core/UserError.h"

namespace kestro {

namespace {

// Positions counted from 1, as the CMC-7 layout is documented by the banks.
QStringView Field(QStringView line, int firstPosition, int lastPosition)
{
    return line.mid(firstPosition - 1, lastPosition - firstPosition + 1);
}

int DigitAt(QStringView line, int position) { return line.at(position - 1).unicode() - u'0'; }

}  // namespace

// Worked example: the group "7" gives 7 × 2 = 14, which counts as 1 + 4 = 5, so the digit is (10 −
// 5) % 10 = 5.
int ReaderCheckDigit(QStringView group)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = group.size() - 1; i >= 0; --i) {
        const int product = (group.at(i).unicode() - u'0') * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

bool ReaderLineChecks(QStringView line)
{
    if (line.size() != kReaderLineLength || !HasOnlyDigits(line))
        return false;
    return DigitAt(line, 8) == ReaderCheckDigit(Field(line, 9, 18))
        && DigitAt(line, 19) == ReaderCheckDigit(Field(line, 1, 7))
        && DigitAt(line, 30) == ReaderCheckDigit(Field(line, 20, 29));
}

std::optional<ReaderLine> ParseReaderLine(const QString& line)
{
    // Length is tested before content, so a line still being typed returns nothing instead of
    // throwing.
    if (line.size() != kReaderLineLength)
        return std::nullopt;
    if (!ReaderLineChecks(line))
        throw UserError(kUnreadableCheque);
    ReaderLine read;
    read.bank = Field(line, 1, 3).toInt();
    read.branch = Field(line, 4, 7).toString();
    read.chequeNumber = Field(line, 12, 17).toInt();
    read.account = Field(line, 23, 29).toString();
    return read;
}

}  // namespace kestro
