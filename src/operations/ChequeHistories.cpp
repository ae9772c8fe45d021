#include "operations/ChequeHistories.h"

namespace kestro {

namespace {

const QString kOfCheque = QStringLiteral(
    "H.CD_CLIENTE_EMITENTE = :drawer and H.CD_CLIENTE_PORTADOR = :bearer and H.NUM_CHEQUE = :number "
    "and H.NUM_BANCO = :bank");

Rows ReadOfCheque(fb::Transaction& tx, const QString& sql, const ChequeKey& key)
{
    fb::Query q(tx, sql);
    q.bind(QStringLiteral("drawer"), key.drawer)
        .bind(QStringLiteral("bearer"), key.bearer)
        .bind(QStringLiteral("number"), key.number)
        .bind(QStringLiteral("bank"), key.bank)
        .execute();
    return ReadRows(q);
}

std::optional<Money> MoneyOrNothing(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    return value.value<Money>();
}

}  // namespace

ChequeHistories ReadChequeHistories(fb::Transaction& tx, const ChequeKey& key)
{
    // The key's own index finds the rows; equal dates keep the order they
    // were written in.
    ChequeHistories h;
    h.situations = ReadOfCheque(tx,
                                QStringLiteral("select S.NOME as NOME_SITUACAO, H.ALINEA, H.DT_ACONTECIMENTO, "
                                               "H.DT_DEPOSITO from HISTORICO_CHEQUE H "
                                               "left join SITUACAO S on S.CD_SITUACAO = H.CD_SITUACAO where ")
                                    + kOfCheque
                                    + QStringLiteral(" order by H.DT_ACONTECIMENTO + 0, H.CD_HISTORICO_CHEQUE"),
                                key);
    h.locations = ReadOfCheque(tx,
                               QStringLiteral("select L.NOME_LOCAL, H.D_LOCALIDADE from HISTORICO_LOCAL H "
                                              "left join LOCAL L on L.CD_LOCAL = H.CD_LOCAL where ")
                                   + kOfCheque + QStringLiteral(" order by H.D_LOCALIDADE + 0, H.CD_HISTORICO_LOCAL"),
                               key);
    h.expenses = ReadOfCheque(tx,
                              QStringLiteral("select H.DESCRICAO, H.VALOR, H.D_DESPESA from DESPESA H where ")
                                  + kOfCheque + QStringLiteral(" order by H.D_DESPESA + 0, H.CD_DESPESA"),
                              key);
    h.payments = ReadOfCheque(tx,
                              QStringLiteral("select H.DT_PAGAMENTO, H.VALOR from QUITACAO H where ") + kOfCheque
                                  + QStringLiteral(" order by H.DT_PAGAMENTO + 0, H.CD_QUITACAO"),
                              key);
    const Rows cheque
        = ReadOfCheque(tx, QStringLiteral("select H.TOTAL_DESPESA, H.FALTA from CHEQUE H where ") + kOfCheque, key);
    if (!cheque.isEmpty()) {
        h.totalExpenses = MoneyOrNothing(cheque.value(0, QStringLiteral("TOTAL_DESPESA")));
        h.stillOwed = MoneyOrNothing(cheque.value(0, QStringLiteral("FALTA")));
    }
    return h;
}

}  // namespace kestro
