#pragma once

#include <QString>

namespace kestro {

enum class DocumentKind { Invalid, Cpf, Cnpj };

struct NormalizedDocument {
    DocumentKind kind = DocumentKind::Invalid;
    QString digits;  // the document as stored in CLIENTE.CPF_CNPJ
};

// Classifies a CPF/CNPJ as the operator typed it, by length and punctuation
// only. The client registration relies on it not looking at the characters
// themselves, so check digits are a separate step (IsValidDocument).
NormalizedDocument NormalizeDocument(const QString& typed);

// "999.999.999-99" -> 11 characters; "99.999.999/9999-99" -> 14 characters.
// Only the punctuation positions are dropped; the rest is taken as it is.
QString StripCpfMask(const QString& masked);
QString StripCnpjMask(const QString& masked);

// Check-digit tests. Anything that is not exactly 11 (CPF) or 14 (CNPJ) ASCII
// digits fails. Repeated digits ("00000000000") pass when the digits fit.
bool IsValidCpf(const QString& digits);
bool IsValidCnpj(const QString& digits);
bool IsValidDocument(const NormalizedDocument& document);

// Display form of a stored document; other lengths come back unchanged.
QString FormatCpfCnpj(const QString& digits);

}  // namespace kestro
