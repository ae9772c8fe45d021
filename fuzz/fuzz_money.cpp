// Amounts as typed: whatever is accepted reads back as the same amount from
// each of the forms the program shows it in.
#include "FuzzInput.h"

#include "core/Money.h"
#include "core/MoneyFormat.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Money> value = Money::parse(TextOf(data, size));
    if (!value)
        return 0;
    FUZZ_CHECK(Money::parse(value->toString()) == value);
    FUZZ_CHECK(Money::parse(FormatMoneyDisplay(*value)) == value);
    FUZZ_CHECK(Money::parse(FormatMoneyTotal(*value)) == value);
    FUZZ_CHECK(Money::fromDouble(value->toDouble()).has_value());
    return 0;
}
