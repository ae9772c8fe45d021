#pragma once

#include "core/ChequeReader.h"

#include <QString>

namespace kestro::test {

// The CMC-7 line a cheque reader types for a cheque of `bank` numbered
// `number` at `branch` (4 digits) with `account` (7 digits): clearing code
// 001 and type 0, each group followed or preceded by its check digit as the
// printed line has it.
inline QString ReaderLineFor(int bank, int number, const QString& branch = QStringLiteral("1234"),
                             const QString& account = QStringLiteral("0056789"))
{
    const QString bankAndBranch = QStringLiteral("%1").arg(bank, 3, 10, QLatin1Char('0')) + branch;
    const QString chequeGroup =
        QStringLiteral("001") + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + QStringLiteral("0");
    const QString accountGroup = QStringLiteral("000") + account;
    const auto digit = [](const QString& group) { return QString::number(ReaderCheckDigit(group)); };
    return bankAndBranch + digit(chequeGroup) + chequeGroup + digit(bankAndBranch) + accountGroup
        + digit(accountGroup);
}

}  // namespace kestro::test
