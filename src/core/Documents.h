#pragma once

#include <QString>

#include <optional>

namespace kestro {

enum class DocumentKind { Invalid, Cpf, Cnpj };

struct NormalizedDocument {
    DocumentKind kind = DocumentKind::Invalid;
    QString digits;  // the document as stored in CLIENTE.CPF_CNPJ
};

// What a document field takes: a masked CNPJ (18 characters) with room for
// the blanks a paste brings around it, which a shorter field would cut.
constexpr int kTypedDocumentLength = 24;

// Classifies a CPF/CNPJ as the operator typed or pasted it, by length and
// punctuation only; blanks around it (a pasted " 52998224725") are not part
// of the document. Check digits are a separate step (IsValidDocument).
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

// The counter's check, which every window that stores or looks a client up
// by a typed document applies: classified and with fitting check digits, or
// nothing. A document that fails it could never be found at the counter.
std::optional<NormalizedDocument> AcceptDocument(const QString& typed);

// What the operator is told of a document AcceptDocument refuses.
inline const QString kWrongDocument = QStringLiteral("CPF/CNPJ INCORRETO!");

// Display form of a stored document; other lengths come back unchanged.
QString FormatCpfCnpj(const QString& digits);

}  // namespace kestro
