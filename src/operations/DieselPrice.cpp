/*
 * Keeps diesel prices as an append-only list in PRECO_DIESEL. The newest price is the row with the
 * highest CD_DIESEL, and a new row takes that highest plus one. ReadDieselPrice and
 * RecordDieselPrice apply the same IsSensibleDieselPrice test, on reading and on writing.
 */
#include "operations/DieselPrice.h"

#include "core/Clock.h"
#include "core/DieselPrice.h"
#include "core/UserError.h"

#include <QVariant>

namespace kestro {

double ReadDieselPrice(fb::Transaction& tx)
{
    fb::Query q(tx, "select PRECO from PRECO_DIESEL where CD_DIESEL = (select max(CD_DIESEL) from PRECO_DIESEL)");
    const QVariant v = q.scalar();
    // An empty table makes the subquery's max NULL, so no row matches and the price reads as 0.
    if (!v.isValid())
        return 0.0;
    const double price = v.toDouble();
    return IsSensibleDieselPrice(price) ? price : 0.0;
}

void RecordDieselPrice(fb::Transaction& tx, double price, std::optional<int> user)
{
    if (!IsSensibleDieselPrice(price))
        throw UserError(QStringLiteral("Preço do diesel inválido: %1 (aceito %2).")
                            .arg(QString::number(price), SensibleDieselPriceRangeText()));
    // The key is computed in the same statement. coalesce makes the first row's key 1, and after
    // keys 1 to 4 the next is 5.
    fb::Query q(tx,
                "insert into PRECO_DIESEL (CD_DIESEL, PRECO, DT_REGISTRO, CD_USUARIO) "
                "select coalesce(max(CD_DIESEL), 0) + 1, :preco, :quando, :usuario from PRECO_DIESEL");
    // Without a user the column is bound empty, so the history shows no name for that row.
    q.bind("preco", price).bind("quando", Now()).bind("usuario", user ? QVariant(*user) : QVariant());
    q.execute();
}

Rows ReadDieselPriceHistory(fb::Transaction& tx)
{
    fb::Query q(tx,
                "select P.CD_DIESEL, P.PRECO, P.DT_REGISTRO, U.NOME_USUARIO from PRECO_DIESEL P "
                "left join USUARIO U on U.CD_USUARIO = P.CD_USUARIO order by P.CD_DIESEL desc");
    q.execute();
    return ReadRows(q);
}

}  // namespace kestro
