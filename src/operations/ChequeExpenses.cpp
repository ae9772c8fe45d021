/*
 * Records expenses against a cheque and keeps the cheque's totals matching them, all inside the
 * caller's transaction tx. AddExpense and EditExpense share one order of steps. Prepare locks and
 * re-reads the cheque and checks the input, then the DESPESA row is written. MoveTotals then
 * shifts TOTAL_DESPESA, and FALTA when asked, by the amount or the change in amount. Last, an
 * audit row records each column's old and new value. ReadExpenses only lists the rows, and
 * ExpenseRefusal words the refusal that Prepare also raises.
 */
#include "operations/ChequeExpenses.h"

#include "core/CustodyInput.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/Audit.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeSituation.h"
#include "operations/ChequeUpdate.h"

namespace kestro {

namespace {

// Locks the cheque, refuses a stale copy or a situation the desk refuses,
// and checks the expense; returns the cheque as it now is and the
// description as it is stored.
std::pair<ChequeState, QString> Prepare(fb::Transaction& tx, const ChequeState& shown, CustodyDesk desk,
                                        const ExpenseInput& expense)
{
    // The cheque is locked and re-read before any check, so the refusal and the totals MoveTotals
    // adds to use its current state, and RequireUnchanged refuses the copy the window showed if it
    // no longer matches.
    const ChequeState now = LockCheque(tx, shown.key);
    RequireUnchanged(shown, now);
    if (RefusesExpenses(desk, now.situation)) {
        // The situation's name is read only when a refusal is about to be raised; a situation row
        // that cannot be read gives an empty name inside the message.
        const std::optional<SituationInfo> info = ReadSituation(tx, now.situation);
        RequireNoProblem(ExpenseRefusal(desk, now.situation, info ? info->name : QString()));
    }
    // An invalid date is refused here, before FutureDateProblem, which would otherwise be handed a
    // date that has no value.
    if (!expense.date.isValid())
        throw UserError(QStringLiteral("Preencha os Campos! (Valor, Data)"));
    RequireNoProblem(FutureDateProblem(expense.date));
    RequireNoProblem(AmountProblem(expense.value, QStringLiteral("Valor")));
    // The description is normalised before its size is checked, so the column limit applies to the
    // stored text: "taxa" and "banco" on two lines become "TAXA BANCO".
    const QString description = UpperCaseForStorage(JoinLines(expense.description).trimmed());
    RequireNoProblem(TextColumnProblem(description, column::DESPESA::DESCRICAO, QStringLiteral("Descrição")));
    return {now, description};
}

void MoveTotals(fb::Transaction& tx, const ChequeState& now, Money difference, bool addToBalance)
{
    // A zero difference writes nothing and skips the range checks, as when an edit changes only
    // the date or the description.
    if (difference.cents() == 0)
        return;
    // The new total is checked before the update: stored expenses of 100,00 plus a difference of
    // -30,00 give 70,00, which must pass ResultProblem. On an edit the difference may be negative.
    RequireNoProblem(ResultProblem(now.expenses + difference, QStringLiteral("O Total de Despesas")));
    ChequeUpdate update(now.key);
    update.add(QStringLiteral("TOTAL_DESPESA"), difference);
    // FALTA moves only when the operator agreed, and its own new value is checked the same way.
    if (addToBalance) {
        RequireNoProblem(ResultProblem(now.owed + difference, QStringLiteral("O valor que Falta")));
        update.add(QStringLiteral("FALTA"), difference);
    }
    update.execute(tx);
}

}  // namespace

QString ExpensesRefusedText(const QString& situationName)
{
    return QStringLiteral("Não é Possível Cadastrar mais Despesas!\r\r Pois a Situação Atual do Cheque é ( ")
        + situationName + QStringLiteral(" )");
}

std::optional<QString> ExpenseRefusal(CustodyDesk desk, int situation, const QString& situationName)
{
    // Nothing is returned when the desk accepts expenses in this situation, so callers can test
    // the optional alone.
    if (!RefusesExpenses(desk, situation))
        return std::nullopt;
    return ExpensesRefusedText(situationName);
}

Rows ReadExpenses(fb::Transaction& tx, const ChequeKey& key)
{
    fb::Query q(tx,
                QStringLiteral("select CD_DESPESA, DESCRICAO, VALOR, D_DESPESA from DESPESA where ")
                    + ChequeKeyCondition() + QStringLiteral(" order by D_DESPESA + 0, CD_DESPESA"));
    BindChequeKey(q, key);
    q.execute();
    return ReadRows(q);
}

int AddExpense(fb::Transaction& tx, const ChequeState& shown, CustodyDesk desk, const ExpenseInput& expense,
               bool addToBalance)
{
    const auto [now, description] = Prepare(tx, shown, desk, expense);
    fb::Query q(tx,
                QStringLiteral("insert into DESPESA (CD_DESPESA, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, "
                               "NUM_BANCO, DESCRICAO, VALOR, D_DESPESA) "
                               "values (1, :e, :p, :n, :b, :description, :value, :date) returning CD_DESPESA"));
    BindChequeKey(q, now.key);
    // An empty description is stored as NULL rather than as an empty string.
    q.bind(QStringLiteral("description"), NullIfEmpty(description))
        .bind(QStringLiteral("value"), QVariant::fromValue(expense.value))
        .bind(QStringLiteral("date"), expense.date)
        .execute();
    q.next();
    // The code the caller and the audit get is the one the returning clause gives back, not the
    // literal in the values list.
    const int code = q.integer(QStringLiteral("CD_DESPESA"));
    // On an add, the totals rise by the whole amount of the new expense.
    MoveTotals(tx, now, expense.value, addToBalance);
    AuditChanges row;
    const QString table = QStringLiteral("DESPESA");
    const QString named = QStringLiteral("CD_DESPESA %1").arg(code);
    // An added expense has no old values, so each audit change pairs an empty old value with the
    // stored one.
    AddAuditChange(row, table, QStringLiteral("DESCRICAO"), {}, description, named);
    AddAuditChange(row, table, QStringLiteral("VALOR"), {}, QVariant::fromValue(expense.value), named);
    AddAuditChange(row, table, QStringLiteral("D_DESPESA"), {}, expense.date, named);
    AuditChequeChange(tx, AuditAction::ExpenseAdded, now, row);
    return code;
}

void EditExpense(fb::Transaction& tx, const ChequeState& shown, CustodyDesk desk, int expenseCode,
                 const ExpenseInput& expense, bool addToBalance)
{
    // The same locking and checks as for an add run before the old row is read.
    const auto [now, description] = Prepare(tx, shown, desk, expense);
    // The expense is locked with its cheque: its old amount cannot change
    // under this edit.
    fb::Query old(tx,
                  QStringLiteral("select DESCRICAO, VALOR, D_DESPESA from DESPESA where CD_DESPESA = :code and ") + ChequeKeyCondition()
                      + QStringLiteral(" with lock"));
    old.bind(QStringLiteral("code"), expenseCode);
    BindChequeKey(old, now.key);
    old.execute();
    // Prepare has only locked and read by now, so this refusal leaves nothing written by this
    // call.
    if (!old.next())
        throw UserError(QStringLiteral("Esta despesa não existe mais: outra estação a excluiu. Nada foi gravado."));
    const QVariant oldValue = old.value(QStringLiteral("VALOR"));
    const QVariant oldDescription = old.value(QStringLiteral("DESCRICAO"));
    const QVariant oldDate = old.value(QStringLiteral("D_DESPESA"));
    // A NULL old amount counts as zero: old NULL and new 30,00 move the totals by 30,00.
    const Money previous = oldValue.isValid() ? oldValue.value<Money>() : Money();

    fb::Query q(tx,
                QStringLiteral("update DESPESA set DESCRICAO = :description, VALOR = :value, D_DESPESA = :date "
                               "where CD_DESPESA = :code"));
    q.bind(QStringLiteral("description"), NullIfEmpty(description))
        .bind(QStringLiteral("value"), QVariant::fromValue(expense.value))
        .bind(QStringLiteral("date"), expense.date)
        .bind(QStringLiteral("code"), expenseCode)
        .execute();
    // Only the difference moves the totals: old 80,00 and new 50,00 give -30,00, lowering
    // TOTAL_DESPESA, and FALTA when addToBalance, by 30,00.
    MoveTotals(tx, now, expense.value - previous, addToBalance);
    AuditChanges row;
    const QString table = QStringLiteral("DESPESA");
    const QString named = QStringLiteral("CD_DESPESA %1").arg(expenseCode);
    // The audit pairs each column's value read under lock with its new value.
    AddAuditChange(row, table, QStringLiteral("DESCRICAO"), oldDescription, description, named);
    AddAuditChange(row, table, QStringLiteral("VALOR"), oldValue, QVariant::fromValue(expense.value), named);
    AddAuditChange(row, table, QStringLiteral("D_DESPESA"), oldDate, expense.date, named);
    AuditChequeChange(tx, AuditAction::ExpenseEdited, now, row);
}

}  // namespace kestro
