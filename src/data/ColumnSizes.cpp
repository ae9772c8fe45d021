/*
 * Builds the runtime table of column sizes from the same list that defines the constants.
 */
#include "data/ColumnSizes.h"

namespace kestro {

const QList<ColumnSize>& AllColumnSizes()
{
#define KESTRO_COLUMN_ENTRY(table, name, size) {#table, #name, size},
    static const QList<ColumnSize> all = {KESTRO_COLUMN_SIZES(KESTRO_COLUMN_ENTRY)};
#undef KESTRO_COLUMN_ENTRY
    return all;
}

}  // namespace kestro
