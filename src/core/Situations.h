#pragma once

#include <QList>
#include <QString>

namespace kestro {

// Situation codes are fixed: windows and the daily maintenance write them as
// literals, so the SITUACAO rows 1 to 13 must exist with these meanings.
// Their names and blocking effects are user data.
namespace Situation {
constexpr int ToDeposit = 1;  // "A Depositar"
constexpr int InClearing = 2;  // "Em Compensação"
constexpr int Cleared = 3;
constexpr int Returned1 = 4;  // "Devolvido1"
constexpr int Returned2 = 5;  // "Devolvido2"
constexpr int Protested = 6;  // "Protestado"
constexpr int PaidAfterReturn = 7;  // "Pg Depois Devol"
constexpr int PaidAfterProtest = 8;  // "Pg Depois Prot"
constexpr int InSettlement = 9;  // "Em Quitação"
constexpr int PaidByEmployee = 10;
constexpr int PaidAtCashier = 11;
constexpr int Concluded = 12;  // set only by the advanced change
constexpr int WithoutSolution = 13;  // "Sem Solução"
}  // namespace Situation

// SITUACAO.RESULTA: what saving a cheque in that situation does to its clients.
inline const QString kResultaBlock = QStringLiteral("BLOQUEAR");
inline const QString kResultaRelease = QStringLiteral("DESBLOQUEAR");
inline const QString kResultaNone = QStringLiteral("SEM AÇÃO");

enum class BlockingEffect { Block, Release, None };

// RESULTA may come padded from the database; any value other than the two
// keywords neither blocks nor releases.
BlockingEffect BlockingEffectOf(const QString& resulta);

// The ordinary situation change warns and refuses for cheques already
// closed; the advanced change warns for the same codes but lets it through.
bool RefusesOrdinaryChange(int situation);

// 9 and 10 record a settlement and stand on its payment rows: only the
// settlement sets them, so not even the advanced change offers them.
bool SetOnlyBySettlement(int situation);

// Situations the ordinary change offers after `previous`, in the order of
// `allCodes` (the SITUACAO rows); codes absent from it are not offered. Past
// the returned/protested stages only the installation's own codes above 50
// remain.
QList<int> OfferedByOrdinaryChange(int previous, const QList<int>& allCodes);

bool RefusesSettlement(int situation);
bool RefusesExpenses(int situation);

// Where a settlement or an expense is entered. The properties window goes by
// the lifecycle's sets above; the old-style entry records cheques that went
// wrong elsewhere and refuses only those already paid (7, 8, 10).
enum class CustodyDesk { Properties, OldStyleEntry };
bool RefusesSettlement(CustodyDesk desk, int situation);
bool RefusesExpenses(CustodyDesk desk, int situation);

// An expense on a cheque being settled also raises what is still owed.
bool ExpensesAddToSettlementBalance(int situation);

// The old-style entry records cheques that already went wrong elsewhere.
QList<int> OfferedByOldStyleEntry();
bool OldStyleRefusesSettlementAndExpenses(int situation);

}  // namespace kestro
