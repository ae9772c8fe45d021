// The period of the report windows ("De" on the first line, "Até" on the
// second), each read as its date field reads it: a period whose two ends are
// accepted has real dates that read back the same, and the days it spans
// are what the two dates say, in either order.
#include "FuzzInput.h"

#include "core/Dates.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = TextOf(data, size);
    const qsizetype newline = text.indexOf(u'\n');
    if (newline < 0)
        return 0;
    const std::optional<QDate> from = ParseDate(text.left(newline));
    const std::optional<QDate> to = ParseDate(text.mid(newline + 1));
    if (!from || !to || from->isNull() || to->isNull())
        return 0;
    FUZZ_CHECK(from->isValid() && to->isValid());
    FUZZ_CHECK(ParseDate(FormatDateLong(*from)) == from && ParseDate(FormatDateLong(*to)) == to);
    FUZZ_CHECK(from->daysTo(*to) == -to->daysTo(*from));
    FUZZ_CHECK(from->addDays(from->daysTo(*to)) == *to);
    return 0;
}
