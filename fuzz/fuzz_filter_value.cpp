// A value typed for a criterion of the cheque consultations' filter, as
// "&Monta" converts it: for every criterion with a typed input, a value
// accepted is of the criterion's kind and reads back as itself; a refused
// one says why. Never a crash, whatever the text.
#include "FuzzInput.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "operations/ChequeFilter.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString typed = TextOf(data, size);
    for (const FilterCriterionInfo& info : FilterCriteria()) {
        if (info.input == FilterInput::ValueList)
            continue;
        const TypedFilterValue converted = ConvertTypedValue(info.criterion, typed);
        if (!converted.ok()) {
            FUZZ_CHECK(!converted.problem.trimmed().isEmpty());
            continue;
        }
        FUZZ_CHECK(converted.value.isValid());
        switch (info.input) {
        case FilterInput::Amount: {
            FUZZ_CHECK(converted.value.canConvert<Money>());
            const Money amount = converted.value.value<Money>();
            FUZZ_CHECK(Money::parse(amount.toString()) == amount);
            break;
        }
        case FilterInput::Date: {
            const QDate date = converted.value.toDate();
            FUZZ_CHECK(date.isValid());
            FUZZ_CHECK(ParseDate(FormatDateLong(date)) == date);
            break;
        }
        case FilterInput::FreeText:
            if (info.criterion == FilterCriterion::ChequeNumber)
                FUZZ_CHECK(converted.value.toLongLong() >= 0 && converted.value.toLongLong() <= 2147483647);
            break;
        case FilterInput::ValueList:
            break;
        }
    }
    return 0;
}
