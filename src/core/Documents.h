#pragma once

#include <QString>

#include <optional>

namespace kestro {

enum class DocumentKind { Invalid, Cpf, Cnpj };

struct NormalizedDocument {
    DocumentKind kind = DocumentKind::Invalid;
    // The document as stored in CLIENTE.CPF_CNPJ. Called digits since that
    // is what documents were until the alphanumeric CNPJ, whose first twelve
    // characters may be capital letters: it is text, never a number.
    QString digits;
};

// What a document field takes: a masked CNPJ (18 characters) with room for
// the blanks a paste brings around it, which a shorter field would cut.
constexpr int kTypedDocumentLength = 24;

// Classifies a CPF/CNPJ as the operator typed or pasted it, by length and
// punctuation only; blanks around it (a pasted " 52998224725") are not part
// of the document, and small ASCII letters are the capitals a CNPJ is
// issued with ("12abc34501de35" -> "12ABC34501DE35"). Check digits are a
// separate step (IsValidDocument).
NormalizedDocument NormalizeDocument(const QString& typed);

// "999.999.999-99" -> 11 characters; "99.999.999/9999-99" -> 14 characters.
// Only the punctuation positions are dropped; the rest is taken as it is.
QString StripCpfMask(const QString& masked);
QString StripCnpjMask(const QString& masked);

// Check-digit tests (module 11). A CPF is 11 ASCII digits. A CNPJ is 14
// characters: since July 2026 the Receita Federal issues CNPJs whose first
// twelve may be capital letters as well as digits, the last two staying
// digits; every character weighs its character code minus 48 ("0" is 0,
// "A" is 17), so a numeric CNPJ checks as it always did. Anything else
// fails. Repeated digits ("00000000000") pass when the digits fit.
bool IsValidCpf(const QString& digits);
bool IsValidCnpj(const QString& digits);
bool IsValidDocument(const NormalizedDocument& document);

// One digit repeated throughout ("11111111111", "00000000000000"): its check
// digits fit, but no such CPF or CNPJ is ever issued.
bool IsRepeatedDigit(const QString& digits);

// The counter's check, which every window that stores or looks a client up
// by a typed document applies: classified, with fitting check digits and not
// one repeated digit, or nothing. A document that fails it could never be
// found at the counter. `keptDigits` is the document the record being saved
// already holds: kept unchanged, it passes although of one repeated digit,
// since it was stored before such documents were refused and its client
// must stay editable.
std::optional<NormalizedDocument> AcceptDocument(const QString& typed, const QString& keptDigits = QString());

// What the stored documents that begin as `typed` begin with, for finding
// clients as a document is typed: the mask's punctuation and blanks left
// out, small ASCII letters made capitals ("12.abc" -> "12ABC"). Nothing when
// the text cannot be the start of a document: no digit at all, or a
// character no document has.
std::optional<QString> DocumentPrefix(const QString& typed);

// What the operator is told of a document AcceptDocument refuses.
inline const QString kWrongDocument = QStringLiteral("CPF/CNPJ INCORRETO!");

// Display form of a stored document ("12.ABC.345/01DE-35"); other lengths
// come back unchanged.
QString FormatCpfCnpj(const QString& digits);

}  // namespace kestro
