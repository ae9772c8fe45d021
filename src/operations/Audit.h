#pragma once

// The audit trail (AUDITORIA, AUDITORIA_VALOR): who changed the station's
// money records, when, from which station, and every changed value before
// and after, as text. An operation records its action with RecordAudit in its
// own transaction, after the change: the row commits with the change or rolls
// back with it, never one without the other.
//
// Rules the trail keeps:
// - It only grows. Nothing in the program updates or deletes a row of it, and
//   the database's triggers refuse it to anyone who tries.
// - The user is the one logged in at this station: BindAuditUser binds him to
//   each attachment when he logs in (and 0 when he leaves), and the database
//   takes him from there, as it takes the moment from its own clock. Nothing
//   an operation posts can name another user or another time. The station is
//   this machine's host name.
// - A deletion keeps everything it removes: every column of the cheque row
//   and of each of its dependent rows (payments, expenses, situation and
//   location history), as "before" values (AuditRowsRemoved).
// - A password or its hash never enters the trail: user changes record the
//   name, login and level, and a refused login the login typed, never the
//   password typed.
// - A value longer than the trail's column (200 characters) is kept cut at
//   that width; no text of the program's tables reaches it.
//
//     const ChequeState before = LockCheque(tx, key);
//     ... the change ...
//     AuditChequeChange(tx, AuditAction::SituationChange, before);

#include "core/ChequeKey.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeChanges.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kestro {

class Tdtm;

enum class AuditAction {
    SituationChange,  // a cheque's situation changed (properties, history, cashier desk)
    ClientBlocked,  // clients blocked (by a cheque's situation or by hand)
    ClientReleased,  // clients released
    Settlement,  // a payment (first one, instalment, employee)
    ExpenseAdded,
    ExpenseEdited,
    LocationChange,
    DepositWriteOff,  // deposited cheques written off as cleared
    ReturnedRedeposit,  // the returned counterpart: back to deposit
    CashierMark,  // the cashier's paid / exchanged marks
    CashierUndo,  // a mark undone
    CashierCorrection,  // the cashier's correction of his own cheque
    Correction,  // entry data corrected (each column before and after)
    Deletion,  // a cheque deleted, with every dependent row
    ClientAltered,
    ClientDeleted,
    CounterRelease,  // a blocked client released at the counter
    BatchEntry,  // a cheque saved by the batch entry
    OldStyleEntry,  // a cheque saved by the old-style entry
    UserCreated,
    UserChanged,
    LoginRefused,
};

// Every action, in the order the window offers them.
QList<AuditAction> AllAuditActions();
// The code stored in AUDITORIA.ACAO, and the words people read for it.
QString AuditActionCode(AuditAction action);
QString AuditActionName(AuditAction action);
// The words for a stored code; the code itself when it is none of ours.
QString AuditActionNameOfCode(const QString& code);

// One value an action changed: column `column` of the row `row` (empty when
// the action touched one row of `table`) of `table`, before and after.
struct AuditChange {
    QString table;
    QString row;
    QString column;
    QString before;
    QString after;
};
using AuditChanges = QList<AuditChange>;

struct AuditEntry {
    AuditAction action = AuditAction::SituationChange;
    std::optional<ChequeKey> cheque;
    int client = 0;  // CD_CLIENTE, 0 = none
    AuditChanges changes;
};

// How a value reads in the trail: amounts "1.234,56", dates "dd/MM/yyyy",
// texts without CHAR padding, NULL empty.
QString AuditText(const QVariant& value);

// The change of `column` when `before` and `after` read differently in the
// trail; nothing otherwise.
void AddAuditChange(AuditChanges& changes, const QString& table, const QString& column, const QVariant& before,
                    const QVariant& after, const QString& row = {});

// The columns of a correction that change, as written to CHEQUE.
AuditChanges AuditColumnChanges(const QList<ColumnChange>& changes);

// The change of the cheque's OBS to `remark`, against what is stored (read
// before the update that writes it).
void AddRemarkChange(AuditChanges& changes, fb::Transaction& tx, const ChequeKey& key, const QString& remark);

// Writes the action in `tx` (not when it has nothing to record: a change
// that changed no value and names no cheque, client or value is no action).
void RecordAudit(fb::Transaction& tx, const AuditEntry& entry);

// The columns of a cheque's state that differ between `before` and `after`.
AuditChanges ChequeStateChanges(const ChequeState& before, const ChequeState& after);

// Records `action` on the cheque `before.key` (or `after`: a key changed):
// what the cheque's state is now against `before`, then `extra`.
void AuditChequeChange(fb::Transaction& tx, AuditAction action, const ChequeState& before,
                       const AuditChanges& extra = {}, std::optional<ChequeKey> nowKey = std::nullopt);

// Every column of the rows of `table` that belong to the cheque `key`, as
// values before a deletion (after empty), each row named by its first column
// (its key). For CHEQUE itself, the one row.
AuditChanges AuditRowsRemoved(fb::Transaction& tx, const QString& table, const ChequeKey& key);
// The same row as written by an insert: every column as an "after" value.
AuditChanges AuditRowsInserted(fb::Transaction& tx, const QString& table, const ChequeKey& key);
// The same for the rows of `table` whose `column` is `value` (a client's rows).
AuditChanges AuditRowsRemovedWhere(fb::Transaction& tx, const QString& table, const QString& column,
                                   const QVariant& value);

// One row of a table as the trail reads it: each column with its text, in
// the table's order; empty when there is no such row.
using AuditRow = QList<QPair<QString, QString>>;
AuditRow ReadAuditRow(fb::Transaction& tx, const QString& table, const QString& column, const QVariant& value);
// The cheque's row.
AuditRow ReadAuditChequeRow(fb::Transaction& tx, const ChequeKey& key);
// The columns that differ between two readings of one row of `table`.
AuditChanges AuditRowChanges(const QString& table, const AuditRow& before, const AuditRow& after);

// Binds the user who works at this station to the attachment: every audit
// row and history row written through it from now on names him. 0: nobody.
void BindAuditUser(fb::Attachment& attachment, int userCode);
// Both attachments of the data module: at login, and 0 at logoff.
void BindAuditUser(Tdtm& dataModule, int userCode);

// What the manager's window, the printed trail and `kestro-admin audit`
// read: the actions from `from` to `to` (days, both included; a null day
// leaves that end open), narrowed by whatever else is set.
struct AuditFilter {
    QDate from;
    QDate to;
    int user = 0;  // CD_USUARIO, 0: any
    QString action;  // AuditActionCode, empty: any
    int chequeNumber = 0;  // NUM_CHEQUE, 0: any
    int client = 0;  // CD_CLIENTE, as the action's client, drawer or bearer; 0: any
};

// The actions, newest last: CD_AUDITORIA, MOMENTO, CD_USUARIO, NOME_USUARIO,
// ESTACAO, ACAO, ACAO_NOME, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR,
// NUM_BANCO, NUM_CHEQUE, CD_CLIENTE, CD_CLIENTE_AUDITADO (the client, or the
// cheque's drawer).
Rows ReadAuditTrail(fb::Transaction& tx, const AuditFilter& filter);
// The values of one action, in the order recorded: TABELA, REGISTRO, CAMPO,
// ANTES, DEPOIS.
Rows ReadAuditValues(fb::Transaction& tx, qint64 auditCode);
// The actions with their values, one line per value (an action without
// values has one line with them empty): ReadAuditTrail's fields then
// ReadAuditValues'. What the manager's window lists and prints, and what is
// exported; handed to `sink` as they are fetched.
void ReadAuditLines(fb::Transaction& tx, const AuditFilter& filter, const RowSink& sink);
Rows ReadAuditLines(fb::Transaction& tx, const AuditFilter& filter);

// The lines as CSV (";" between fields, a header line first, texts quoted
// when they hold ";", quotes or line breaks), as a spreadsheet in Brazil
// opens it.
QString AuditLinesCsv(const Rows& lines);

}  // namespace kestro
