#pragma once

#include <QString>

#include <optional>

namespace kestro {

// A CEP is stored as "99999-999", the form the clients' CEP always had and
// the company's now has too; "14025-700" and "14025700" are one CEP.
inline constexpr int kCepLength = 9;

// The stored form of a typed CEP; nothing when it is not eight digits, with
// or without the hyphen in its place.
std::optional<QString> NormalizeCep(const QString& typed);

// Why a typed CEP cannot be stored, naming the field as the window labels
// it; nothing when it can (an empty one included).
std::optional<QString> CepProblem(const QString& typed, const QString& fieldLabel);

// What to store for a CEP that CepProblem passed: its normal form, or ""
// for nothing typed.
QString CepForStorage(const QString& typed);

}  // namespace kestro
