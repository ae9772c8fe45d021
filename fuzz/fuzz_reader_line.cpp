// The line a cheque reader types: a finished line gives its fields or a
// clear refusal, never a crash and never fields from outside the line.
#include "FuzzInput.h"

#include "core/ChequeReader.h"
#include "core/UserError.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString line = TextOf(data, size);
    try {
        const std::optional<ReaderLine> read = ParseReaderLine(line);
        if (!read) {
            FUZZ_CHECK(line.size() != kReaderLineLength);
            return 0;
        }
        FUZZ_CHECK(line.size() == kReaderLineLength);
        FUZZ_CHECK(read->bank >= 0 && read->bank <= 999);
        FUZZ_CHECK(read->chequeNumber >= 0 && read->chequeNumber <= 999999);
        FUZZ_CHECK(read->branch == line.mid(3, 4));
        FUZZ_CHECK(read->account == line.mid(22, 7));
    } catch (const UserError& e) {
        FUZZ_CHECK(line.size() == kReaderLineLength);
        FUZZ_CHECK(!e.message().isEmpty());
    }
    return 0;
}
