#include "core/ChequeReader.h"

#include "core/TextRules.h"
#include "core/UserError.h"

namespace kestro {

namespace {

// Positions counted from 1, as the CMC-7 layout is documented by the banks.
QString Field(const QString& line, int firstPosition, int lastPosition)
{
    return line.mid(firstPosition - 1, lastPosition - firstPosition + 1);
}

int NumericField(const QString& line, int firstPosition, int lastPosition, const QString& what)
{
    const QString field = Field(line, firstPosition, lastPosition);
    if (!HasOnlyDigits(field)) {
        throw UserError(QStringLiteral("Leitura do cheque inválida: %1 (posições %2 a %3) "
                                       "não é numérico.")
                            .arg(what)
                            .arg(firstPosition)
                            .arg(lastPosition));
    }
    return field.toInt();
}

}  // namespace

std::optional<ReaderLine> ParseReaderLine(const QString& line)
{
    if (line.size() != kReaderLineLength)
        return std::nullopt;
    ReaderLine read;
    read.bank = NumericField(line, 1, 3, QStringLiteral("o número do banco"));
    read.branch = Field(line, 4, 7);
    read.chequeNumber = NumericField(line, 12, 17, QStringLiteral("o número do cheque"));
    read.account = Field(line, 23, 29);
    return read;
}

}  // namespace kestro
