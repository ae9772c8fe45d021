#include "operations/ChequeEntry.h"

#include "core/PausePoint.h"
#include "core/PaymentTerm.h"
#include "core/Session.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/Audit.h"
#include "operations/BankRegistry.h"

namespace kestro {

namespace {

// The columns every list of cheques beside the entry shows, from a cheque
// table aliased T joined with its drawer C, bank B and situation S. The key
// columns come last, hidden, for whoever wants to open a cheque from a list.
const QString kListColumns = QStringLiteral(
    "select C.NOME, T.NUM_CHEQUE, B.NOME_BANCO, T.VALOR, S.NOME as NOME_SITUACAO, T.D_RECEBIMENTO, "
    "T.D_VENCIMENTO, T.ALINEA, S.RESULTA, T.CD_CLIENTE_EMITENTE, T.CD_CLIENTE_PORTADOR, T.NUM_BANCO ");

// Left joins on purpose, although the foreign keys make every join find its
// row: they fix the join order. With inner joins Firebird may start from
// BANCO and reach the cheques through FK_CHEQUE_BANCO, every cheque of the
// bank, where the client's own handful through its key is what is wanted.
const QString kJoins = QStringLiteral("left join CLIENTE C on C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE "
                                      "left join BANCO B on B.NUM_BANCO = T.NUM_BANCO "
                                      "left join SITUACAO S on S.CD_SITUACAO = T.CD_SITUACAO ");

QString ListFrom(const QString& table) { return QStringLiteral("from %1 T ").arg(table) + kJoins; }

// The orders are written as expressions ("+ 0") on purpose: an ORDER BY on a
// bare indexed column tempts Firebird into walking that index over the whole
// table (INDXCD_SITUACAO, INDX_DRECEBIMENTO) instead of fetching the few rows
// of one client through its key and sorting them.
const QString kBySituation = QStringLiteral("order by T.CD_SITUACAO + 0 desc");
const QString kByReceipt = QStringLiteral("order by T.D_RECEBIMENTO + 0 desc");
const QString kAsDrawer = QStringLiteral("where T.CD_CLIENTE_EMITENTE = :client ");
const QString kAsBearer = QStringLiteral(
    "where T.CD_CLIENTE_PORTADOR = :client and T.CD_CLIENTE_EMITENTE <> T.CD_CLIENTE_PORTADOR ");
const QString kBlocking = QStringLiteral("and S.RESULTA = 'BLOQUEAR' ");

struct ListSql {
    QString asDrawer;
    QString asBearer;
};

const ListSql& SqlFor(ClientListKind kind)
{
    static const ListSql current{kListColumns + ListFrom("CHEQUE") + kAsDrawer + kBySituation,
                                 kListColumns + ListFrom("CHEQUE") + kAsBearer + kBySituation};
    static const ListSql blocked{kListColumns + ListFrom("CHEQUE") + kAsDrawer + kBlocking + kByReceipt,
                                 kListColumns + ListFrom("CHEQUE") + kAsBearer + kBlocking + kByReceipt};
    static const ListSql archive{kListColumns + ListFrom("CHEQUE_PAGO") + kAsDrawer + kBySituation,
                                 kListColumns + ListFrom("CHEQUE_PAGO") + kAsBearer + kBySituation};
    switch (kind) {
    case ClientListKind::Blocked:
        return blocked;
    case ClientListKind::Archive:
        return archive;
    case ClientListKind::Current:
        break;
    }
    return current;
}

Rows ReadList(fb::Transaction& tx, const QString& sql, int client)
{
    fb::Query q(tx, sql);
    q.bind("client", client).execute();
    return ReadRows(q);
}

QVariant NullIfZero(int code) { return code == 0 ? QVariant() : QVariant(code); }

void CheckText(const QString& text, int maxLength, const QString& what)
{
    if (text.size() > maxLength)
        throw UserError(
            QStringLiteral("%1 Maior do Que o Permitido! (no máximo %2 caracteres)").arg(what).arg(maxLength));
    if (!HasLatin1Form(text))
        throw UserError(QStringLiteral("%1 contém o caractere \"%2\", que não pode ser gravado.")
                            .arg(what, FirstCharWithoutLatin1Form(text)));
}

// Whether `table` (CHEQUE or CHEQUE_PAGO) holds a cheque with the key of
// `c` that this transaction can read, through the table's primary key.
bool HoldsCheque(fb::Transaction& tx, const QString& table, const NewCheque& c)
{
    fb::Query q(tx,
                QStringLiteral("select 1 from %1 where NUM_CHEQUE = :number and CD_CLIENTE_EMITENTE = :drawer "
                               "and CD_CLIENTE_PORTADOR = :bearer and NUM_BANCO = :bank")
                    .arg(table));
    q.bind("number", c.chequeNumber).bind("drawer", c.drawer).bind("bearer", c.bearer).bind("bank", c.bank);
    return q.scalar().isValid();
}

}  // namespace

ClientCheques ReadClientLists(fb::Transaction& tx, int client, ClientListKind kind)
{
    const ListSql& sql = SqlFor(kind);
    ClientCheques out;
    out.asDrawer = ReadList(tx, sql.asDrawer, client);
    out.asBearer = ReadList(tx, sql.asBearer, client);
    return out;
}

DepositCounts CountToDeposit(fb::Transaction& tx, int client)
{
    fb::Query q(tx,
                "select X.ADEP, X.EMCOMP, (select DIAS_MAXADEP from DIAS where CD_DIAS = 1) as LIMITE "
                "from (select count(iif(T.CD_SITUACAO = 1, 1, null)) as ADEP, "
                "count(iif(T.CD_SITUACAO = 2, 1, null)) as EMCOMP "
                "from CHEQUE T where T.CD_CLIENTE_EMITENTE = :client) X");
    q.bind("client", client).execute();
    DepositCounts counts;
    if (q.next()) {
        counts.toDeposit = q.integer("ADEP");
        counts.inClearing = q.integer("EMCOMP");
        counts.limit = q.integer("LIMITE");
    }
    return counts;
}

Identification IdentifyClient(fb::Transaction& tx, const QString& digits)
{
    Identification id;
    id.client = FindClient(tx, digits);
    if (!id.client)
        return id;
    if (id.client->isBlocked()) {
        id.lists = ReadClientLists(tx, id.client->code, ClientListKind::Blocked);
    } else {
        id.lists = ReadClientLists(tx, id.client->code, ClientListKind::Current);
        id.counts = CountToDeposit(tx, id.client->code);
    }
    return id;
}

int LogBlockedConsultation(fb::Transaction& tx, int client, int cashier, const QDateTime& at)
{
    fb::Query q(tx,
                "insert into RELATORIO (CD_RELATORIO, CD_CLIENTE, CD_USUARIO_CX, H_CONSULTA, RECEBEU) "
                "values (1, :client, :cashier, :at, 'N') returning CD_RELATORIO");
    q.bind("client", client).bind("cashier", cashier).bind("at", at).execute();
    q.next();
    return q.integer("CD_RELATORIO");
}

int LogLimitConsultation(fb::Transaction& tx, const LimitConsultation& row)
{
    fb::Query q(tx,
                "insert into RELATORIO_CHQ_MAX (CD_CHQ_MAX, CD_USUARIO_CX, CD_CLIENTE, H_CONSULTA, RECEBEU, "
                "CONSULTOU, NOME_CONSULTA, QUANT_ADEP, QUANT_EMCOMP) "
                "values (1, :cashier, :client, :at, 'N', :consulted, :name, :adep, :emcomp) "
                "returning CD_CHQ_MAX");
    const QString name = row.managerName.left(column::RELATORIO_CHQ_MAX::NOME_CONSULTA);
    CheckText(name, column::RELATORIO_CHQ_MAX::NOME_CONSULTA, QStringLiteral("Nome do Gerente Consultado"));
    q.bind("cashier", row.cashier)
        .bind("client", row.client)
        .bind("at", row.at)
        .bind("consulted", row.consulted ? QStringLiteral("S") : QStringLiteral("N"))
        .bind("name", NullIfEmpty(name))
        .bind("adep", row.toDeposit)
        .bind("emcomp", row.inClearing)
        .execute();
    q.next();
    return q.integer("CD_CHQ_MAX");
}

NewCheque PrepareNewCheque(const Session& session, const QDate& today)
{
    NewCheque c;
    c.user = session.userCode();
    c.due = today;
    c.received = today;
    c.situationDate = today;
    c.cashDate = session.cashDate();
    return c;
}

void DeriveLitresAndTerm(NewCheque& cheque, double dieselPrice)
{
    // Without a sensible price there are no litres to speak of: NULL, not a
    // division by zero and not a zero that reads as "no fuel".
    cheque.litres.reset();
    if (const std::optional<Money> litres = LitresFor(cheque.value, dieselPrice); litres && litres->fitsNumeric9_2())
        cheque.litres = litres;
    cheque.paymentTerm = ClassifyPaymentTerm(cheque.cashDate, cheque.due);
}

void CheckChequeValue(Money value)
{
    if (value.cents() <= 0)
        throw UserError(QStringLiteral("Valor Inválido! O valor do cheque deve ser maior que zero."));
    if (!value.fitsNumeric9_2())
        throw UserError(QStringLiteral("Valor Maior do Que o Permitido! (no máximo 9999999,99)"));
}

void CheckNewCheque(const NewCheque& c)
{
    CheckChequeValue(c.value);
    if (c.bank <= 0)
        throw UserError(QStringLiteral("Número do Banco Inválido!"));
    if (c.chequeNumber <= 0)
        throw UserError(QStringLiteral("Número do Cheque Inválido!"));
    if (c.drawer <= 0 || c.bearer <= 0)
        throw UserError(QStringLiteral("Emitente ou Portador não identificado! Informe o CPF/CNPJ novamente."));
    if (!c.due.isValid())
        throw UserError(QStringLiteral("Data de Vencimento Inválida!"));
    CheckText(c.branch, column::CHEQUE::NUM_AGENCIA, QStringLiteral("Número da Agência"));
    CheckText(c.account, column::CHEQUE::NUM_CONTA, QStringLiteral("Número da Conta"));
    CheckText(c.plate, column::CHEQUE::PLACA, QStringLiteral("Placa"));
    CheckText(c.remark, column::CHEQUE::OBS, QStringLiteral("Obs"));
    CheckText(c.alinea, column::CHEQUE::ALINEA, QStringLiteral("Alínea"));
    if (c.litres && !c.litres->fitsNumeric9_2())
        throw UserError(QStringLiteral("Litros Maior do Que o Permitido! (no máximo 9999999,99)"));
}

void SaveCheque(fb::Transaction& tx, const NewCheque& c, const ReceivedMarks& marks)
{
    CheckNewCheque(c);
    try {
        fb::Query q(tx,
                    "insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                    "CD_SITUACAO, CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, "
                    "D_VENCIMENTO, OBS, TIPO, PLACA, LITROS, D_SITUACAO, TROCADO, D_CAIXA, D_DEPOSITO, ALINEA) "
                    "values (:drawer, :bearer, :number, :bank, :situation, :location, :user, :account, "
                    ":branch, :value, :received, :due, :remark, :term, :plate, :litres, :situationDate, 'N', "
                    ":cashDate, :deposit, :alinea)");
        q.bind("drawer", c.drawer)
            .bind("bearer", c.bearer)
            .bind("number", c.chequeNumber)
            .bind("bank", c.bank)
            .bind("situation", c.situation)
            .bind("location", c.location)
            .bind("user", c.user)
            .bind("account", c.account)
            .bind("branch", c.branch)
            .bind("value", QVariant::fromValue(c.value))
            .bind("received", c.received)
            .bind("due", c.due)
            .bind("remark", NullIfEmpty(c.remark))
            .bind("term", NullIfEmpty(c.paymentTerm))
            .bind("plate", NullIfEmpty(c.plate))
            .bind("litres", c.litres ? QVariant::fromValue(*c.litres) : QVariant())
            .bind("situationDate", c.situationDate)
            .bind("cashDate", c.cashDate.isValid() ? QVariant(c.cashDate) : QVariant())
            .bind("deposit", c.deposit.isValid() ? QVariant(c.deposit) : QVariant())
            .bind("alinea", NullIfEmpty(c.alinea))
            .execute();
    } catch (const fb::Error& e) {
        // The primary key refuses a cheque that another station has inserted
        // but not committed with the same error as a stored one. That insert
        // may still roll back: only a cheque this transaction can read is
        // already stored.
        if (e.isLockConflict() || (e.isDuplicateKey() && !HoldsCheque(tx, QStringLiteral("CHEQUE"), c)))
            throw UserError(QStringLiteral("Outro terminal está gravando este mesmo cheque neste momento. "
                                           "Nada foi gravado; aguarde um instante e tente novamente."));
        if (e.isDuplicateKey())
            throw UserError(QStringLiteral("Cheque Já Cadastrado! Já existe um cheque com este emitente, portador, "
                                           "número e banco. Nada foi gravado."));
        throw;
    }
    // CHEQUE_PAGO's key is CHEQUE's: a cheque entered with the key of an
    // archived one could never be archived itself. Looked up after the
    // insert, so that a cheque being archived by another station at this
    // moment is either seen here or makes the insert above fail.
    if (HoldsCheque(tx, QStringLiteral("CHEQUE_PAGO"), c))
        throw UserError(QStringLiteral("Cheque Já Cadastrado!\rEste cheque (mesmo emitente, portador, número e banco) "
                                       "está entre os cheques arquivados. Nada foi gravado."));
    for (const ReceivedMarks::Consultation& m : marks.consultations) {
        fb::Query q(tx, "update RELATORIO set RECEBEU = 'S', CD_USUARIO_GR = :authorizer where CD_RELATORIO = :key");
        q.bind("authorizer", NullIfZero(m.authorizer)).bind("key", m.key).execute();
    }
    for (int key : marks.limitConsultations) {
        fb::Query q(tx, "update RELATORIO_CHQ_MAX set RECEBEU = 'S' where CD_CHQ_MAX = :key");
        q.bind("key", key).execute();
    }
    PausePointForTests("cheque-save");
}

void SaveBatchCheque(fb::Transaction& tx, const NewCheque& c, const ReceivedMarks& marks)
{
    SaveCheque(tx, c, marks);
    const ChequeKey key{c.drawer, c.bearer, c.bank, c.chequeNumber};
    RecordAudit(tx, {AuditAction::BatchEntry, key, 0, AuditRowsInserted(tx, QStringLiteral("CHEQUE"), key)});
}

void RecordCounterRelease(fb::Transaction& tx, int client, int authorizer, const QString& authorizerName)
{
    RecordAudit(tx, {AuditAction::CounterRelease, std::nullopt, client,
                     {{QStringLiteral("CLIENTE"), {}, QStringLiteral("LIBERADO_POR"), {},
                       QStringLiteral("%1 %2").arg(authorizer).arg(authorizerName.trimmed())}}});
}

void RegisterBank(fb::Transaction& tx, int bank, const QString& name)
{
    const QString stored = UpperCaseForStorage(name.trimmed());
    if (stored.isEmpty())
        throw UserError(QStringLiteral("Preencha os Campos! "));
    CheckText(stored, column::BANCO::NOME_BANCO, QStringLiteral("Nome do Banco"));
    AddBank(tx, bank, stored);
}

QString SituationName(fb::Transaction& tx, int code)
{
    fb::Query q(tx, "select NOME from SITUACAO where CD_SITUACAO = :code");
    q.bind("code", code).execute();
    return q.next() ? q.text("NOME").trimmed() : QString();
}

Rows SearchByPlate(fb::Transaction& tx, const QString& plate)
{
    fb::Query q(tx,
                "select C.NOME, T.NUM_CHEQUE, B.NOME_BANCO, T.VALOR, S.NOME as NOME_SITUACAO, T.D_RECEBIMENTO, "
                "S.RESULTA, T.PLACA, T.CD_CLIENTE_EMITENTE, T.CD_CLIENTE_PORTADOR, T.NUM_BANCO "
                "from CHEQUE T "
                    + kJoins + "where T.PLACA = :plate order by T.CD_SITUACAO + 0 desc");
    q.bind("plate", plate).execute();
    return ReadRows(q);
}

}  // namespace kestro
