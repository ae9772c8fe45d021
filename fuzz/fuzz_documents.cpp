// CPF/CNPJ as typed: classification, masks, check digits and display form.
#include "FuzzInput.h"

#include "core/Documents.h"
#include "core/TextRules.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString typed = TextOf(data, size);
    const NormalizedDocument document = NormalizeDocument(typed);
    const bool valid = IsValidDocument(document);
    StripCpfMask(typed);
    StripCnpjMask(typed);
    for (const QString& digits : {typed, document.digits}) {
        // A document that passes its check digits is a CPF of 11 ASCII digits
        // or a CNPJ of 14 characters ending in two ASCII digits, and its
        // display form reads back as the same document.
        if (IsValidCpf(digits)) {
            FUZZ_CHECK(digits.size() == 11 && HasOnlyDigits(digits));
            FUZZ_CHECK(StripCpfMask(FormatCpfCnpj(digits)) == digits);
        }
        if (IsValidCnpj(digits)) {
            FUZZ_CHECK(digits.size() == 14 && HasOnlyDigits(QStringView(digits).right(2)));
            FUZZ_CHECK(DocumentPrefix(digits) == digits);
            FUZZ_CHECK(StripCnpjMask(FormatCpfCnpj(digits)) == digits);
        }
    }
    if (valid)
        FUZZ_CHECK(document.kind != DocumentKind::Invalid);
    if (AcceptDocument(typed))
        FUZZ_CHECK(valid && !IsRepeatedDigit(document.digits));
    return 0;
}
