/*
 * Keeps the audit trail: it turns values into trail text, works out what changed between two
 * states, writes the changes and reads them back filtered. Writers build an AuditChanges list with
 * AddAuditChange, ChequeStateChanges, AuditRowChanges or the AuditRows helpers, then hand it to
 * RecordAudit. RecordAudit inserts one AUDITORIA header, gets its CD_AUDITORIA and inserts one
 * AUDITORIA_VALOR row per change. Readers share one select list and a pair of helpers that build
 * and bind the same filter. WithActionNames adds a readable action name beside each stored code.
 */
#include "operations/Audit.h"

#include "core/Money.h"
#include "core/ValueFormat.h"
#include "data/Tdtm.h"
#include "operations/ChequeKeySql.h"

#include <QDateTime>
#include <QSysInfo>
#include <QTime>

#include <memory>

namespace kestro {

namespace {

// Cut truncates text to these column widths before inserting it.
constexpr int kValueWidth = 200;  // AUDITORIA_VALOR.ANTES and DEPOIS
constexpr int kStationWidth = 60;  // AUDITORIA.ESTACAO
constexpr int kRowWidth = 40;  // AUDITORIA_VALOR.REGISTRO

struct ActionText {
    AuditAction action;
    const char* code;
    const char* name;
};

// The order here is the order AllAuditActions returns; the first entry is also TextOf's fallback.
const ActionText kActions[] = {
    {AuditAction::SituationChange, "SITUACAO", "Mudança de situação"},
    {AuditAction::ClientBlocked, "CLIENTE_BLOQUEIO", "Bloqueio de cliente"},
    {AuditAction::ClientReleased, "CLIENTE_LIBERACAO", "Liberação de cliente"},
    {AuditAction::Settlement, "QUITACAO", "Quitação"},
    {AuditAction::ExpenseAdded, "DESPESA_INCLUSAO", "Despesa incluída"},
    {AuditAction::ExpenseEdited, "DESPESA_ALTERACAO", "Despesa alterada"},
    {AuditAction::LocationChange, "LOCAL", "Mudança de local"},
    {AuditAction::DepositWriteOff, "DEPOSITO_BAIXA", "Baixa de depósito"},
    {AuditAction::ReturnedRedeposit, "DEVOLVIDO_REDEPOSITO", "Devolvido a redepositar"},
    {AuditAction::CashierMark, "CAIXA_MARCA", "Marca do caixa"},
    {AuditAction::CashierUndo, "CAIXA_DESFAZ", "Marca do caixa desfeita"},
    {AuditAction::CashierCorrection, "CAIXA_CORRECAO", "Correção pelo caixa"},
    {AuditAction::Correction, "CORRECAO", "Correção de cheque"},
    {AuditAction::Deletion, "EXCLUSAO", "Exclusão de cheque"},
    {AuditAction::ClientAltered, "CLIENTE_ALTERACAO", "Alteração de cliente"},
    {AuditAction::ClientDeleted, "CLIENTE_EXCLUSAO", "Exclusão de cliente"},
    {AuditAction::CounterRelease, "BALCAO_LIBERACAO", "Liberação no balcão"},
    {AuditAction::BatchEntry, "ENTRADA_LOTE", "Entrada em lote"},
    {AuditAction::OldStyleEntry, "ENTRADA_ANTIGA", "Entrada antiga"},
    {AuditAction::UserCreated, "USUARIO_INCLUSAO", "Usuário incluído"},
    {AuditAction::UserChanged, "USUARIO_ALTERACAO", "Usuário alterado"},
    {AuditAction::LoginRefused, "LOGIN_RECUSADO", "Login recusado"},
};

// Linear search over the table. An action missing from it gets the first entry's code and name.
const ActionText& TextOf(AuditAction action)
{
    for (const ActionText& t : kActions)
        if (t.action == action)
            return t;
    return kActions[0];
}

// Zero becomes NULL, so an absent key part or client is stored as NULL rather than 0.
QVariant NullIfZero(int v) { return v ? QVariant(v) : QVariant(); }

// The width counts UTF-16 code units, as QString::left does.
QString Cut(const QString& text, int width) { return text.size() > width ? text.left(width) : text; }

// Empty text is stored as NULL, so the missing side of an insert or a deletion is NULL in
// AUDITORIA_VALOR.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(Cut(text, kValueWidth)); }

AuditChanges RowsRemoved(fb::Query& q, const QString& table)
{
    // Each row is named by its first column's name and text, so column CD_X with 17 gives "CD_X
    // 17". Every non-empty column, the first included, becomes a change with the text as "before"
    // and "after" empty. Empty or NULL columns are left out.
    AuditChanges changes;
    while (q.next()) {
        const QString row = q.columnName(0) + u' ' + AuditText(q.value(0));
        for (int c = 0; c < q.columnCount(); ++c) {
            const QString text = AuditText(q.value(c));
            if (!text.isEmpty())
                changes.append({table, row, q.columnName(c), text, {}});
        }
    }
    return changes;
}

AuditRow FirstRow(fb::Query& q)
{
    AuditRow row;
    // Only the first row is read; no row gives an empty AuditRow.
    if (q.next())
        for (int c = 0; c < q.columnCount(); ++c)
            row.append({q.columnName(c), AuditText(q.value(c))});
    return row;
}

QString TrailSelect()
{
    // CD_CLIENTE_AUDITADO is the action's own client when set, otherwise the cheque's drawer.
    return QStringLiteral("select A.CD_AUDITORIA, A.MOMENTO, A.CD_USUARIO, U.NOME_USUARIO, A.ESTACAO, A.ACAO, "
                          "A.CD_CLIENTE_EMITENTE, A.CD_CLIENTE_PORTADOR, A.NUM_BANCO, A.NUM_CHEQUE, A.CD_CLIENTE, "
                          "coalesce(A.CD_CLIENTE, A.CD_CLIENTE_EMITENTE) as CD_CLIENTE_AUDITADO");
}

QString TrailConditions(const AuditFilter& f)
{
    // The always-true start lets every condition below begin with " and".
    QString sql = QStringLiteral(" where 1 = 1");
    if (f.from.isValid())
        sql += QStringLiteral(" and A.MOMENTO >= :de");
    if (f.to.isValid())
        sql += QStringLiteral(" and A.MOMENTO < :ate");
    if (f.user)
        sql += QStringLiteral(" and A.CD_USUARIO = :usuario");
    if (!f.action.isEmpty())
        sql += QStringLiteral(" and A.ACAO = :acao");
    if (f.chequeNumber)
        sql += QStringLiteral(" and A.NUM_CHEQUE = :numero");
    if (f.client)
        sql += QStringLiteral(" and (A.CD_CLIENTE = :cliente or A.CD_CLIENTE_EMITENTE = :cliente "
                              "or A.CD_CLIENTE_PORTADOR = :cliente)");
    return sql;
}

// Must make the same tests as TrailConditions, in the same way. A parameter added in one helper
// and not the other leaves the query unbound or over-bound.
void BindTrailFilter(fb::Query& q, const AuditFilter& f)
{
    if (f.from.isValid())
        q.bind(QStringLiteral("de"), QDateTime(f.from, QTime(0, 0)));
    if (f.to.isValid())
        q.bind(QStringLiteral("ate"), QDateTime(f.to.addDays(1), QTime(0, 0)));
    if (f.user)
        q.bind(QStringLiteral("usuario"), f.user);
    if (!f.action.isEmpty())
        q.bind(QStringLiteral("acao"), f.action);
    if (f.chequeNumber)
        q.bind(QStringLiteral("numero"), f.chequeNumber);
    if (f.client)
        q.bind(QStringLiteral("cliente"), f.client);
}

// The action's words beside its code, for every reader of the trail.
RowSink WithActionNames(const RowSink& sink)
{
    // The position is shared between the two lambdas, so begin must run before any row. With the
    // select list above ACAO is field 5: begin inserts ACAO_NOME at 6, and each row looks up its
    // value 5.
    auto at = std::make_shared<qsizetype>(0);
    return {[=](const QStringList& fields) {
                *at = fields.indexOf(QStringLiteral("ACAO")) + 1;
                QStringList named = fields;
                named.insert(*at, QStringLiteral("ACAO_NOME"));
                sink.begin(named);
            },
            [=](const QList<QVariant>& values) {
                QList<QVariant> named = values;
                named.insert(*at, AuditActionNameOfCode(values.at(*at - 1).toString()));
                sink.row(named);
            }};
}

QString CsvField(const QVariant& value)
{
    // Timestamps carry seconds here, unlike AuditText's hh:mm. A field holding ";", a quote or a
    // line break is quoted with inner quotes doubled, so a"b becomes "a""b".
    QString text = value.metaType() == QMetaType::fromType<QDateTime>()
        ? value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
        : AuditText(value);
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

}  // namespace

QList<AuditAction> AllAuditActions()
{
    QList<AuditAction> all;
    for (const ActionText& t : kActions)
        all.append(t.action);
    return all;
}

QString AuditActionCode(AuditAction action) { return QLatin1String(TextOf(action).code); }

QString AuditActionName(AuditAction action) { return QString::fromUtf8(TextOf(action).name); }

QString AuditActionNameOfCode(const QString& code)
{
    // Trimmed because the stored code may carry CHAR padding; an unknown code comes back trimmed
    // as it is.
    const QString trimmed = code.trimmed();
    for (const ActionText& t : kActions)
        if (trimmed == QLatin1String(t.code))
            return QString::fromUtf8(t.name);
    return trimmed;
}

QString AuditText(const QVariant& value)
{
    // NULL and an empty string both read as empty, so a change between them is never recorded. A
    // double is written with 3 decimals, and any other type is trimmed on the right.
    if (!value.isValid())
        return {};
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Money>())
        return FormatValue(value, ValueFormat::Money);
    if (type == QMetaType::fromType<QDate>())
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (type == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (type == QMetaType::fromType<QTime>())
        return value.toTime().toString(QStringLiteral("hh:mm"));
    if (type == QMetaType::fromType<double>())
        return FormatValue(value, ValueFormat::Double, 3);
    return TrimmedRight(value.toString());
}

void AddAuditChange(AuditChanges& changes, const QString& table, const QString& column, const QVariant& before,
                    const QVariant& after, const QString& row)
{
    const QString b = AuditText(before);
    const QString a = AuditText(after);
    // Values are compared by their trail text, so two values that format alike count as unchanged.
    if (b != a)
        changes.append({table, row, column, b, a});
}

AuditChanges AuditColumnChanges(const QList<ColumnChange>& changes)
{
    AuditChanges audit;
    // ChangedOnly filters first; AddAuditChange then drops any whose texts match, with the shown
    // value as "before" and the wanted one as "after".
    for (const ColumnChange& c : ChangedOnly(changes))
        AddAuditChange(audit, QStringLiteral("CHEQUE"), c.column, c.shown, c.wanted);
    return audit;
}

void AddRemarkChange(AuditChanges& changes, fb::Transaction& tx, const ChequeKey& key, const QString& remark)
{
    // Has to run before the update that writes OBS, or the stored value read here would already be
    // `remark`.
    fb::Query q(tx, QStringLiteral("select OBS from CHEQUE where ") + ChequeKeyCondition());
    AddAuditChange(changes, QStringLiteral("CHEQUE"), QStringLiteral("OBS"), BindChequeKey(q, key).scalar(), remark);
}

void RecordAudit(fb::Transaction& tx, const AuditEntry& entry)
{
    // An entry naming a cheque or client but with no changes still writes its header row.
    if (entry.changes.isEmpty() && !entry.cheque && !entry.client)
        return;
    // Without a cheque, each part of the default key goes through NullIfZero when bound.
    const ChequeKey key = entry.cheque.value_or(ChequeKey{});
    fb::Query header(tx,
                     QStringLiteral("insert into AUDITORIA (ESTACAO, ACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                                    "NUM_BANCO, NUM_CHEQUE, CD_CLIENTE, MOMENTO) "
                                    "values (:estacao, :acao, :e, :p, :b, :n, :cliente, current_timestamp) "
                                    "returning CD_AUDITORIA"));
    // MOMENTO comes from the database clock in the insert itself; the station name is cut to 60
    // characters.
    header.bind(QStringLiteral("estacao"), Cut(QSysInfo::machineHostName(), kStationWidth))
        .bind(QStringLiteral("acao"), AuditActionCode(entry.action))
        .bind(QStringLiteral("e"), NullIfZero(key.drawer))
        .bind(QStringLiteral("p"), NullIfZero(key.bearer))
        .bind(QStringLiteral("b"), NullIfZero(key.bank))
        .bind(QStringLiteral("n"), NullIfZero(key.number))
        .bind(QStringLiteral("cliente"), NullIfZero(entry.client));
    // Runs the insert and returns the CD_AUDITORIA that its returning clause yields.
    const QVariant code = header.scalar();
    if (entry.changes.isEmpty())
        return;
    fb::Query value(tx,
                    QStringLiteral("insert into AUDITORIA_VALOR (CD_AUDITORIA, ORDEM, TABELA, REGISTRO, CAMPO, "
                                   "ANTES, DEPOIS) values (:a, :o, :t, :r, :c, :antes, :depois)"));
    // ORDEM starts at 1 and follows the list, and ReadAuditValues sorts by it.
    int order = 0;
    for (const AuditChange& change : entry.changes) {
        // One prepared insert, rebound and executed for each change.
        value.bind(QStringLiteral("a"), code)
            .bind(QStringLiteral("o"), ++order)
            .bind(QStringLiteral("t"), change.table)
            .bind(QStringLiteral("r"), change.row.isEmpty() ? QVariant() : QVariant(Cut(change.row, kRowWidth)))
            .bind(QStringLiteral("c"), change.column)
            .bind(QStringLiteral("antes"), TextOrNull(change.before))
            .bind(QStringLiteral("depois"), TextOrNull(change.after))
            .execute();
    }
}

AuditChanges ChequeStateChanges(const ChequeState& b, const ChequeState& a)
{
    const QString t = QStringLiteral("CHEQUE");
    AuditChanges c;
    // Wrapping the amounts as Money makes AuditText format them as money.
    const auto money = [](Money m) { return QVariant::fromValue(m); };
    AddAuditChange(c, t, QStringLiteral("CD_CLIENTE_EMITENTE"), b.key.drawer, a.key.drawer);
    AddAuditChange(c, t, QStringLiteral("CD_CLIENTE_PORTADOR"), b.key.bearer, a.key.bearer);
    AddAuditChange(c, t, QStringLiteral("NUM_BANCO"), b.key.bank, a.key.bank);
    AddAuditChange(c, t, QStringLiteral("NUM_CHEQUE"), b.key.number, a.key.number);
    AddAuditChange(c, t, QStringLiteral("CD_SITUACAO"), b.situation, a.situation);
    AddAuditChange(c, t, QStringLiteral("D_SITUACAO"), b.situationDate, a.situationDate);
    AddAuditChange(c, t, QStringLiteral("ALINEA"), b.alinea, a.alinea);
    AddAuditChange(c, t, QStringLiteral("CD_LOCAL"), b.location, a.location);
    AddAuditChange(c, t, QStringLiteral("CD_USUARIO"), b.user, a.user);
    AddAuditChange(c, t, QStringLiteral("VALOR"), money(b.value), money(a.value));
    AddAuditChange(c, t, QStringLiteral("TOTAL_DESPESA"), money(b.expenses), money(a.expenses));
    AddAuditChange(c, t, QStringLiteral("VALOR_ATUAL"), money(b.currentValue), money(a.currentValue));
    AddAuditChange(c, t, QStringLiteral("FALTA"), money(b.owed), money(a.owed));
    AddAuditChange(c, t, QStringLiteral("D_RECEBIMENTO"), b.received, a.received);
    AddAuditChange(c, t, QStringLiteral("D_VENCIMENTO"), b.due, a.due);
    AddAuditChange(c, t, QStringLiteral("D_DEPOSITO"), b.deposit, a.deposit);
    AddAuditChange(c, t, QStringLiteral("TROCADO"), b.exchanged, a.exchanged);
    return c;
}

void AuditChequeChange(fb::Transaction& tx, AuditAction action, const ChequeState& before, const AuditChanges& extra,
                       std::optional<ChequeKey> nowKey)
{
    // nowKey is needed when the change rewrote key columns; the old key no longer finds the row.
    const ChequeKey key = nowKey.value_or(before.key);
    // The row is locked by this transaction already: reading it again costs
    // one look-up by its key.
    const ChequeState after = LockCheque(tx, key);
    // The state's differences come first, then `extra`; the entry names no client.
    AuditEntry entry{action, key, 0, ChequeStateChanges(before, after) + extra};
    RecordAudit(tx, entry);
}

AuditChanges AuditRowsRemoved(fb::Transaction& tx, const QString& table, const ChequeKey& key)
{
    // The table name is pasted into the SQL, and only the key is bound.
    fb::Query q(tx, QStringLiteral("select * from %1 where ").arg(table) + ChequeKeyCondition());
    BindChequeKey(q, key).execute();
    return RowsRemoved(q, table);
}

AuditChanges AuditRowsInserted(fb::Transaction& tx, const QString& table, const ChequeKey& key)
{
    // Reads the rows as they stand, so it must follow the insert in the same transaction. Swapping
    // moves each text to "after".
    AuditChanges changes = AuditRowsRemoved(tx, table, key);
    for (AuditChange& c : changes)
        std::swap(c.before, c.after);
    return changes;
}

AuditChanges AuditRowsRemovedWhere(fb::Transaction& tx, const QString& table, const QString& column,
                                   const QVariant& value)
{
    // Table and column are pasted into the SQL; only the value is bound.
    fb::Query q(tx, QStringLiteral("select * from %1 where %2 = :v").arg(table, column));
    q.bind(QStringLiteral("v"), value).execute();
    return RowsRemoved(q, table);
}

AuditRow ReadAuditRow(fb::Transaction& tx, const QString& table, const QString& column, const QVariant& value)
{
    fb::Query q(tx, QStringLiteral("select * from %1 where %2 = :v").arg(table, column));
    q.bind(QStringLiteral("v"), value).execute();
    return FirstRow(q);
}

AuditRow ReadAuditChequeRow(fb::Transaction& tx, const ChequeKey& key)
{
    fb::Query q(tx, QStringLiteral("select * from CHEQUE where ") + ChequeKeyCondition());
    BindChequeKey(q, key).execute();
    return FirstRow(q);
}

AuditChanges AuditRowChanges(const QString& table, const AuditRow& before, const AuditRow& after)
{
    // A column missing from one reading compares as empty text.
    const auto textOf = [](const AuditRow& row, const QString& column) {
        for (const auto& [name, text] : row)
            if (name == column)
                return text;
        return QString();
    };
    AuditChanges changes;
    // Columns come from `after`, or from `before` when `after` is empty (a removed row). A column
    // present only in `before` is not compared when `after` has rows.
    const AuditRow& columns = after.isEmpty() ? before : after;
    for (const auto& column : columns) {
        const QString b = textOf(before, column.first);
        const QString a = textOf(after, column.first);
        if (b != a)
            changes.append({table, {}, column.first, b, a});
    }
    return changes;
}

void BindAuditUser(fb::Attachment& attachment, int userCode)
{
    // USER_SESSION values belong to the attachment and outlive the
    // transaction that sets them.
    fb::Transaction tx(attachment, fb::TxMode::Read);
    // Sets a session context variable to the code as text, e.g. 42 as '42'; a code of 0 or less
    // sets NULL.
    fb::Query q(tx,
                QStringLiteral("select RDB$SET_CONTEXT('USER_SESSION', 'KESTRO_USUARIO', cast(:u as varchar(12))) "
                               "from RDB$DATABASE"));
    q.bind(QStringLiteral("u"), userCode > 0 ? QVariant(QString::number(userCode)) : QVariant()).scalar();
    tx.commit();
}

void BindAuditUser(Tdtm& dataModule, int userCode)
{
    // Both attachments get the same user, so writes through either name him.
    BindAuditUser(dataModule.dtb_kestro(), userCode);
    BindAuditUser(dataModule.DB_KESTRO(), userCode);
}

Rows ReadAuditTrail(fb::Transaction& tx, const AuditFilter& filter)
{
    fb::Query q(tx,
                TrailSelect() + QStringLiteral(" from AUDITORIA A left join USUARIO U on U.CD_USUARIO = A.CD_USUARIO")
                    + TrailConditions(filter) + QStringLiteral(" order by A.CD_AUDITORIA"));
    BindTrailFilter(q, filter);
    q.execute();
    Rows rows;
    // Rows pass through WithActionNames, which adds ACAO_NOME before CollectInto stores them.
    StreamRows(q, WithActionNames(CollectInto(rows)));
    return rows;
}

Rows ReadAuditValues(fb::Transaction& tx, qint64 auditCode)
{
    fb::Query q(tx,
                QStringLiteral("select TABELA, REGISTRO, CAMPO, ANTES, DEPOIS from AUDITORIA_VALOR "
                               "where CD_AUDITORIA = :a order by ORDEM"));
    q.bind(QStringLiteral("a"), auditCode).execute();
    return ReadRows(q);
}

void ReadAuditLines(fb::Transaction& tx, const AuditFilter& filter, const RowSink& sink)
{
    // The left join keeps an action without values as one line whose V columns are NULL.
    fb::Query q(tx,
                TrailSelect()
                    + QStringLiteral(", V.TABELA, V.REGISTRO, V.CAMPO, V.ANTES, V.DEPOIS from AUDITORIA A "
                                     "left join USUARIO U on U.CD_USUARIO = A.CD_USUARIO "
                                     "left join AUDITORIA_VALOR V on V.CD_AUDITORIA = A.CD_AUDITORIA")
                    + TrailConditions(filter) + QStringLiteral(" order by A.CD_AUDITORIA, V.ORDEM"));
    BindTrailFilter(q, filter);
    q.execute();
    StreamRows(q, WithActionNames(sink));
}

Rows ReadAuditLines(fb::Transaction& tx, const AuditFilter& filter)
{
    Rows rows;
    ReadAuditLines(tx, filter, CollectInto(rows));
    return rows;
}

QString AuditLinesCsv(const Rows& lines)
{
    // The header line is the field names joined unquoted; every line ends in CR LF.
    QString csv = lines.fields.join(u';') + QStringLiteral("\r\n");
    for (const QList<QVariant>& row : lines.rows) {
        QStringList fields;
        for (const QVariant& v : row)
            fields << CsvField(v);
        csv += fields.join(u';') + QStringLiteral("\r\n");
    }
    return csv;
}

}  // namespace kestro
