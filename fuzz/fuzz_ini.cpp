// KESTRO.INI as found on a station, whatever its bytes: every lookup answers,
// and a value found is one line of the file without its surrounding blanks.
#include "FuzzInput.h"

#include "data/IniFile.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const IniFile ini = IniFile::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // The default holds a line break, which no value found can: any other
    // text (a lone control character included) may be a station's value.
    const QString absent = QStringLiteral("\n");
    for (const char* key : {"SERVIDOR", "USUARIO", "SENHA", "PASTA", "SUPORTE"}) {
        const QString value = ini.value(QStringLiteral("DADOS"), QString::fromLatin1(key), absent);
        FUZZ_CHECK(ini.contains(QStringLiteral("dados"), QString::fromLatin1(key).toLower()) == (value != absent));
        if (value == absent)
            continue;
        FUZZ_CHECK(!value.contains(u'\n'));
        FUZZ_CHECK(value == value.trimmed());
    }
    return 0;
}
