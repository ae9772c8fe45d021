#pragma once

#include "data/ColumnSizes.h"
#include "data/Firebird.h"

#include <QList>
#include <QString>
#include <optional>

namespace kestro {

// BANCO: a bank is named by its official number (typed, the key) and kept
// with its name in upper case, at most 25 characters.
struct BankRow {
    int number = 0;
    QString name;
};

constexpr int kBankNameLength = column::BANCO::NOME_BANCO;

// The number as typed, read as an integer. Throws UserError with the
// conversion message when the text is no integer ("12a", "", "1.5").
int ParseBankNumber(const QString& typed);

bool BankExists(fb::Transaction& tx, int number);
std::optional<QString> FindBankName(fb::Transaction& tx, int number);

// Stores a new bank: the name upper-cased and cut to 25 characters. An empty
// name, or a number some bank already has, is refused with a UserError and
// nothing is written.
void AddBank(fb::Transaction& tx, int number, const QString& name);

// Gives the bank a new name (upper case, cut to 25). Throws UserError
// "Banco Não Cadastrado!" when no bank has the number, or for an empty name.
void RenameBank(fb::Transaction& tx, int number, const QString& name);

// Every bank number, and every bank name (repeated names included), in the
// table's own order: by number.
QList<int> BankNumbers(fb::Transaction& tx);
QStringList BankNames(fb::Transaction& tx);

// The banks whose name is exactly `name`, by number.
QList<BankRow> BanksNamed(fb::Transaction& tx, const QString& name);

}  // namespace kestro
