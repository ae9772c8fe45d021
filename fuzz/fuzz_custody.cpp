// What the custody windows read from the operator: an amount ("Valor",
// "Total a Pagar") on the first line and the interest ("Juros") on the
// second. An amount the windows accept is above zero and fits the column; a
// rate they accept is never negative nor 1000 % and above; what the client
// owes is never less than the base and is what the rate makes of it.
#include "FuzzInput.h"

#include "core/CustodyInput.h"
#include "core/Money.h"
#include "core/Settlement.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = TextOf(data, size);
    const qsizetype newline = text.indexOf(u'\n');
    const QString amountText = newline < 0 ? text : text.left(newline);
    const QString rateText = newline < 0 ? QString() : text.mid(newline + 1);

    const std::optional<Money> amount = Money::parse(amountText);
    const bool amountAccepted = !AmountProblem(amount, QStringLiteral("Valor")).has_value();
    if (amountAccepted) {
        FUZZ_CHECK(amount.has_value());
        FUZZ_CHECK(amount->cents() > 0 && amount->cents() <= 999'999'999);
    }
    const std::optional<InterestRate> rate = InterestRate::parse(rateText);
    if (!rate)
        return 0;
    FUZZ_CHECK(rate->scaled() >= 0 && rate->scaled() < 1000 * InterestRate::kScale);
    if (!amountAccepted)
        return 0;
    const Money due = AmountDue(*amount, *rate);
    FUZZ_CHECK(due.cents() >= amount->cents());
    // base × (1 + rate), rounded to the cent: within half a cent of the exact sum.
    const long double exact = static_cast<long double>(amount->cents())
        * (1.0L + static_cast<long double>(rate->scaled()) / (100.0L * InterestRate::kScale));
    FUZZ_CHECK(static_cast<long double>(due.cents()) - exact <= 0.5L + 1e-6L
               && exact - static_cast<long double>(due.cents()) <= 0.5L + 1e-6L);
    return 0;
}
