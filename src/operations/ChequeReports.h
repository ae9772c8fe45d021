#pragma once

// The queries of the cheque report windows, callable without any window.
// Each streams its rows into a RowSink as they are fetched (a report may
// list a hundred thousand cheques), inside the caller's transaction; every
// typed value is a bound parameter. Cheques whose money or dates a list shows
// come with their values as the Firebird layer gives them (VALOR as Money).
//
// ReadReceivedCheques(tx, filter, sink)            TFrmChqRecHj
//     The cheques to deposit (situation 1) one user received between two
//     dates (inclusive) for one payment term, TROCADO "N", or "N" and "S"
//     when exchanged cheques are included (an empty TROCADO never); by VALOR
//     ascending. Fields: CPF_CNPJ (drawer), NUM_CHEQUE, NOME_BANCO,
//     NUM_CONTA, NUM_AGENCIA, VALOR, TIPO, D_RECEBIMENTO, D_VENCIMENTO,
//     LITROS, PLACA, D_CAIXA, then the key CD_CLIENTE_EMITENTE,
//     CD_CLIENTE_PORTADOR, NUM_BANCO, and what ChequeStateAt reads of it
//     (CD_SITUACAO, CD_LOCAL, FALTA, TOTAL_DESPESA, VALOR_ATUAL, D_DEPOSITO).
// CorrectDueDate(tx, shown, due)                   TFrmChqRecHj's list
//     Writes a cheque's new D_VENCIMENTO and its TIPO recomputed by
//     ClassifyPaymentTerm from its D_CAIXA; returns the TIPO. Like every
//     change to a cheque in custody it locks the cheque and compares it with
//     the row the list showed (LockCheque, RequireUnchanged), its due date
//     included. A due date outside what the column takes is refused with
//     UserError; a cheque another station removed, holds or changed with
//     ChequeGone, ChequeBusy or StaleCheque.
// ReadChequesByDate(tx, filter, sink)              TFrmChqDt
//     The cheques (any situation) whose receipt or due date lies between two
//     dates (inclusive), for one term or both, for one user or all; by TIPO
//     descending, then that date descending. Fields: CPF_CNPJ (drawer), NUM_CHEQUE, NOME_BANCO,
//     NUM_CONTA, NUM_AGENCIA, VALOR, TIPO, D_RECEBIMENTO, D_VENCIMENTO,
//     LITROS, PLACA, NOME_USUARIO.
// ReadChequesByPlate(tx, plate, sink)              TFrmPlaRel
//     The cheques whose PLACA is `plate` as stored, once for the drawer and
//     once more for a bearer who is another client. Fields: CPF_CNPJ (of
//     that party), NUM_CHEQUE, NOME_BANCO, NUM_CONTA, NUM_AGENCIA, VALOR,
//     TIPO, D_RECEBIMENTO, D_VENCIMENTO, NOME_USUARIO (who received it),
//     RESULTA (of its situation).
// ReadChequesInSituation(tx, situation, from, to, sink)   TFrmChqSit
//     The cheques in a situation whose D_SITUACAO lies between two dates
//     (inclusive), by D_SITUACAO. Fields: CPF_CNPJ (drawer), NUM_CHEQUE,
//     NOME_BANCO, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_SITUACAO, ALINEA,
//     NOME_LOCAL.

#include "core/ChequeKey.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QString>

namespace kestro {

struct ReceivedChequesFilter {
    QString paymentTerm;  // "AV" or "AP"
    int user = 0;  // CD_USUARIO
    QDate from;
    QDate to;
    bool includeExchanged = false;
};

enum class TermChoice { AtSight, PostDated, Both };
enum class DateChoice { Received, Due };

struct ChequesByDateFilter {
    TermChoice term = TermChoice::Both;
    DateChoice date = DateChoice::Received;
    QDate from;
    QDate to;
    int user = 0;  // 0: every user
};

void ReadReceivedCheques(fb::Transaction& tx, const ReceivedChequesFilter& filter, const RowSink& sink);
QString CorrectDueDate(fb::Transaction& tx, const ChequeState& shown, const QDate& due);
void ReadChequesByDate(fb::Transaction& tx, const ChequesByDateFilter& filter, const RowSink& sink);
void ReadChequesByPlate(fb::Transaction& tx, const QString& plate, const RowSink& sink);
void ReadChequesInSituation(fb::Transaction& tx, int situation, const QDate& from, const QDate& to,
                            const RowSink& sink);

}  // namespace kestro
