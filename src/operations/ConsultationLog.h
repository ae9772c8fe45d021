#pragma once

// The log of consultations of blocked clients (RELATORIO) as the report
// window lists it, with what each client owes now, callable without any
// window.
//
// What a client owes is computed when the log is read and never written back:
// RELATORIO's value columns are floating point, and the counter updates the
// same rows (the received mark) at any moment, so a report writing them could
// make a cashier's save wait on a lock. The sums are exact, over CHEQUE only
// (the client as drawer or as bearer), one grouped query for every client of
// the period.

#include "core/Money.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <QDate>
#include <QDateTime>

namespace kestro {

// What a client owes by situation (VALOR of the cheques the client drew or
// bears): the value columns of the log.
struct ClientOwing {
    Money returned;  // VALDEVOL: situations 4 and 5
    Money protested;  // VALPROT: 6
    Money withoutSolution;  // VALADEP: 13
    Money inClearing;  // VALDEP: 2
    Money paidAfterReturn;  // VALPDD: 7
    Money paidAfterProtest;  // VALPDP: 8
    Money total() const
    {
        return returned + protested + withoutSolution + inClearing + paidAfterReturn + paidAfterProtest;
    }
};

struct ConsultationLogFilter {
    QDateTime from;  // inclusive
    QDateTime to;  // inclusive
    int user = 0;  // CD_USUARIO_CX; 0: every user
};

// The window's period: from the start date at the time of day given (the
// window gives midnight) to the end date at 23:59, to the minute, so that a
// consultation at 23:59:30 of the end date is outside.
ConsultationLogFilter ConsultationPeriod(const QDateTime& from, const QDate& lastDay, int user);

// The log rows of the period by CD_USUARIO_CX, then H_CONSULTA. Fields:
// H_CONSULTA, RECEBEU, NOME (the client), NOME_USUARIO (the cashier),
// VALDEVOL, VALPROT, VALADEP, VALDEP, VALPDD, VALPDP, TOTAL (what the client
// owes now, as Money), NOME_GERENTE (who released the client), CD_RELATORIO,
// CD_CLIENTE, CD_USUARIO_CX.
void ReadConsultationLog(fb::Transaction& tx, const ConsultationLogFilter& filter, const RowSink& sink);

}  // namespace kestro
