#pragma once

// The expenses charged on a cheque (bank fees, protest costs), one DESPESA
// row each, and the cheque's TOTAL_DESPESA (and, when the operator agrees
// for a cheque in settlement, its FALTA) kept in step, in one transaction.
// Totals move by the amount added, or for an edited expense by the
// difference between its new and its old amount, on top of what is stored.

#include "core/Situations.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kestro {

struct ExpenseInput {
    Money value;  // VALOR
    QDate date;  // D_DESPESA
    QString description;  // DESCRICAO as typed: upper case, line breaks as blanks, when stored
};

// The cheque's expenses: CD_DESPESA, DESCRICAO, VALOR, D_DESPESA, by date
// and, for equal dates, in the order they were charged.
Rows ReadExpenses(fb::Transaction& tx, const ChequeKey& key);

// Charges a new expense; returns its CD_DESPESA. `addToBalance`: FALTA rises
// by it as well.
int AddExpense(fb::Transaction& tx, const ChequeState& shown, CustodyDesk desk, const ExpenseInput& expense,
               bool addToBalance);

// Rewrites expense `expenseCode` of the cheque; the totals follow the
// difference of its amount.
void EditExpense(fb::Transaction& tx, const ChequeState& shown, CustodyDesk desk, int expenseCode,
                 const ExpenseInput& expense, bool addToBalance);

// Why expenses cannot be charged at `desk` on a cheque in `situation`,
// worded as the expense window warns; nothing when they can.
std::optional<QString> ExpenseRefusal(CustodyDesk desk, int situation, const QString& situationName);
// "Não é Possível Cadastrar mais Despesas! ... ( name )".
QString ExpensesRefusedText(const QString& situationName);

}  // namespace kestro
