#pragma once

#include "ui/GridColumn.h"

#include <QList>

namespace kestro {

// The columns of the lists of a client's issued cheques (ListChequesIssuedBy):
// "Banco", "Nº Cheque", "Valor", "Emitente", "Portador", "Situação",
// "Local". A window with other titles changes only the titles.
QList<GridColumn> IssuedChequeColumns();

}  // namespace kestro
