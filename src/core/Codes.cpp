/*
 * Maps access levels, entry roles and person kinds to their stored short codes and back. Each
 * reverse lookup tries the listed values through the matching ToCode, so a code is accepted only
 * if ToCode produces it.
 */
#include "core/Codes.h"

namespace kestro {

namespace {

// A linear search over the values passed, with exact comparison: "f" or "F " matches nothing and
// gives nullopt.
template <class Code, std::size_t N> std::optional<Code> fromCode(QStringView code, const Code (&all)[N])
{
    for (Code c : all)
        if (code == ToCode(c))
            return c;
    return std::nullopt;
}

}  // namespace

QString ToCode(AccessLevel level)
{
    switch (level) {
    case AccessLevel::Manager:
        return QStringLiteral("GR");
    case AccessLevel::User:
        return QStringLiteral("US");
    case AccessLevel::Cashier:
        return QStringLiteral("CX");
    }
    return {};
}

QString ToCode(EntryRole role)
{
    switch (role) {
    case EntryRole::Drawer:
        return QStringLiteral("E");
    case EntryRole::Bearer:
        return QStringLiteral("P");
    }
    return {};
}

QString ToCode(PersonKind kind)
{
    switch (kind) {
    case PersonKind::Natural:
        return QStringLiteral("F");
    case PersonKind::Company:
        return QStringLiteral("J");
    }
    return {};
}

// The list names the three levels whose codes ToCode(AccessLevel) returns, GR, US and CX.
std::optional<AccessLevel> AccessLevelFromCode(QStringView code)
{
    return fromCode(code, {AccessLevel::Manager, AccessLevel::User, AccessLevel::Cashier});
}

std::optional<EntryRole> EntryRoleFromCode(QStringView code)
{
    return fromCode(code, {EntryRole::Drawer, EntryRole::Bearer});
}

std::optional<PersonKind> PersonKindFromCode(QStringView code)
{
    return fromCode(code, {PersonKind::Natural, PersonKind::Company});
}

}  // namespace kestro
