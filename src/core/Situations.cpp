/*
 * Sorts situation codes into the sets the windows consult: which codes refuse an ordinary change,
 * a settlement or an expense, and which codes are offered next. The ordinary change's offer comes
 * from a fixed lifecycle table, filtered through the installation's SITUACAO codes so that only
 * existing rows are offered. After Cleared or Protested, only custom codes from 51 qualify. The
 * overloads that take a desk send the old-style entry to its own narrower set and the properties
 * window to the lifecycle sets. Every function here is pure and keeps no state.
 */
#include "core/Situations.h"

#include <algorithm>
#include <initializer_list>

namespace kestro {

using namespace Situation;

namespace {

// Codes from this one up belong to the installation, not to the lifecycle.
constexpr int kFirstCustomCode = 51;

bool IsOneOf(int situation, std::initializer_list<int> codes)
{
    // A linear scan over a short literal list; each list passed here has at most seven codes.
    return std::find(codes.begin(), codes.end(), situation) != codes.end();
}

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    // Only U+0020 is stripped, so "BLOQUEAR   " matches kResultaBlock, while a trailing tab or
    // newline makes the keyword read as no effect.
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

// The lifecycle's next steps; empty when only custom codes may follow.
QList<int> LifecycleSuccessors(int previous)
{
    // Only codes from ToDeposit (1) to Protested (6) have successors here; any other code gives an
    // empty list.
    switch (previous) {
    case ToDeposit:
        return {InClearing, Returned1, WithoutSolution};
    case InClearing:
        return {Cleared, Returned1, WithoutSolution};
    case Returned1:
        return {Returned2, Protested, PaidAfterReturn, WithoutSolution};
    case Returned2:
        return {Protested, PaidAfterReturn, WithoutSolution};
    case Protested:
        return {PaidAfterProtest, WithoutSolution};
    default:
        return {};
    }
}

// Cleared (3) and every code above Protested (6) leave only custom codes. A code of 0 or below is
// neither, and its successor list is empty, so nothing is offered for it.
bool OnlyCustomCodesFollow(int previous) { return previous == Cleared || previous > Protested; }

}  // namespace

BlockingEffect BlockingEffectOf(const QString& resulta)
{
    const QString keyword = WithoutTrailingBlanks(resulta);
    if (keyword == kResultaBlock)
        return BlockingEffect::Block;
    if (keyword == kResultaRelease)
        return BlockingEffect::Release;
    return BlockingEffect::None;
}

bool RefusesOrdinaryChange(int situation)
{
    return IsOneOf(situation, {Cleared, PaidAfterReturn, PaidAfterProtest, PaidAtCashier, Concluded, WithoutSolution});
}

bool SetOnlyBySettlement(int situation) { return situation == InSettlement || situation == PaidByEmployee; }

QList<int> OfferedByOrdinaryChange(int previous, const QList<int>& allCodes)
{
    const QList<int> successors = LifecycleSuccessors(previous);
    const bool customOnly = OnlyCustomCodesFollow(previous);
    QList<int> offered;
    for (int code : allCodes) {
        // Example: previous 4 with allCodes {1..13, 51} offers {5, 6, 7, 13}; previous 3 offers
        // {51}. Iterating allCodes keeps the SITUACAO order and drops lifecycle codes missing from
        // it.
        if (customOnly ? code >= kFirstCustomCode : successors.contains(code))
            offered.append(code);
    }
    return offered;
}

bool RefusesSettlement(int situation)
{
    // This list differs from RefusesExpenses only by PaidByEmployee (10): an expense may still be
    // entered on such a cheque, but a settlement may not.
    return IsOneOf(situation,
                   {InClearing, Cleared, PaidAfterReturn, PaidAfterProtest, PaidByEmployee, PaidAtCashier, Concluded});
}

bool RefusesExpenses(int situation)
{
    return IsOneOf(situation, {InClearing, Cleared, PaidAfterReturn, PaidAfterProtest, PaidAtCashier, Concluded});
}

bool RefusesSettlement(CustodyDesk desk, int situation)
{
    // The old-style desk uses one set for both settlements and expenses.
    return desk == CustodyDesk::OldStyleEntry ? OldStyleRefusesSettlementAndExpenses(situation)
                                              : RefusesSettlement(situation);
}

bool RefusesExpenses(CustodyDesk desk, int situation)
{
    return desk == CustodyDesk::OldStyleEntry ? OldStyleRefusesSettlementAndExpenses(situation)
                                              : RefusesExpenses(situation);
}

bool ExpensesAddToSettlementBalance(int situation) { return situation == InSettlement; }

QList<int> OfferedByOldStyleEntry()
{
    return {Returned1, Returned2, Protested, InSettlement, PaidByEmployee, WithoutSolution};
}

bool OldStyleRefusesSettlementAndExpenses(int situation)
{
    return IsOneOf(situation, {PaidAfterReturn, PaidAfterProtest, PaidByEmployee});
}

}  // namespace kestro
