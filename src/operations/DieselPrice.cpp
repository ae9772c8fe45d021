#include "operations/DieselPrice.h"

#include <QVariant>

namespace kestro {

double ReadDieselPrice(fb::Transaction& tx)
{
    fb::Query q(tx, "select PRECO from PRECO_DIESEL where CD_DIESEL = (select max(CD_DIESEL) from PRECO_DIESEL)");
    const QVariant v = q.scalar();
    return v.isValid() ? v.toDouble() : 0.0;
}

void RecordDieselPrice(fb::Transaction& tx, double price)
{
    fb::Query q(tx,
                "insert into PRECO_DIESEL (CD_DIESEL, PRECO) "
                "select coalesce(max(CD_DIESEL), 0) + 1, :preco from PRECO_DIESEL");
    q.bind("preco", price).execute();
}

}  // namespace kestro
