#pragma once

#include "ui/GridColumn.h"

#include <QList>

namespace kestro {

// The columns of the cheque consultations' lists, over the fields of
// ChequeSearch (operations/ChequeSearch.h), titles with their leading blanks.
// Plates show as stored: a Mercosul plate has no dash to mask.

// "Relatórios de Cheques": the drawer list's and the bearer list's differ
// only in the blanks before "Valor".
enum class ConsultationList { Drawer, Bearer };
QList<GridColumn> ConsultationColumns(ConsultationList list);

// "Localização de Cheques".
QList<GridColumn> LocatorColumns();

}  // namespace kestro
