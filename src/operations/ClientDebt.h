#pragma once

// What a client owes the station ("Débito de Clientes Por Situação"): the
// cheques the client drew or bore, in the situations that still matter, and
// their totals. Read when the window opens; nothing is written.

#include "core/Money.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <QList>
#include <QMap>

#include <optional>

namespace kestro {

// The situations the debt window has a tab for, in tab order: to deposit,
// in clearing, returned once and twice, protested, paid after a return or a
// protest, being settled, without solution.
const QList<int>& DebtSituations();

// The client's cheques (drawer or bearer) in those situations, ordered by
// NUM_BANCO, then NUM_CHEQUE. Fields: NOME_BANCO, NUM_CHEQUE, NUM_CONTA,
// VALOR, D_SITUACAO, NOME_EMITENTE, NOME_PORTADOR, CD_SITUACAO, RESULTA and
// the cheque key (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_BANCO).
Rows ListClientDebts(fb::Transaction& tx, int clientCode);

// The totals, from one aggregate query over all the client's cheques. A
// total is nothing when there was nothing to add up (no cheque, or only
// NULL expenses), which the window shows as "R$ 0,00".
struct DebtSummary {
    QMap<int, Money> bySituation;  // only situations that have a cheque
    // What is left to pay in each situation: FALTA where a settlement left a
    // balance, else VALOR.
    QMap<int, Money> unpaidBySituation;
    std::optional<Money> expenses;  // TOTAL_DESPESA of every cheque, whatever its situation

    // The total of one tab.
    std::optional<Money> ofSituation(int situation) const;
    // "Devolvido:": returned once and twice together; nothing when that is zero.
    std::optional<Money> returned() const;
    // What the client still owes: the rest of every cheque of the window's
    // situations except those paid after a return or a protest; nothing when
    // that is zero.
    std::optional<Money> stillOwed() const;
};

DebtSummary SummariseClientDebt(fb::Transaction& tx, int clientCode);

}  // namespace kestro
