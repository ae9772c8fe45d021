// Dates as typed: a date accepted is a real date that reads back the same
// from the form the program shows it in; an empty date stays empty.
#include "FuzzInput.h"

#include "core/Dates.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<QDate> date = ParseDate(TextOf(data, size));
    if (!date || date->isNull())
        return 0;
    FUZZ_CHECK(date->isValid());
    FUZZ_CHECK(ParseDate(FormatDateLong(*date)) == date);
    const std::optional<QDate> shortForm = ParseDate(FormatDate(*date));
    FUZZ_CHECK(shortForm && shortForm->isValid() && shortForm->month() == date->month()
               && shortForm->day() == date->day());
    return 0;
}
