/*
 * Classifies, checks and formats CPF and CNPJ documents. Typed text is trimmed and its small ASCII
 * letters made capitals, then it is recognised by its length or mask shape and unmasked.
 * IsValidDocument runs the modulo-11 test through CheckDigitsFit with each kind's weight tables,
 * and AcceptDocument adds the refusal of repeated digits. DocumentPrefix and FormatCpfCnpj serve
 * searching and display and check no digits.
 */
#include "core/Documents.h"

#include "core/TextRules.h"

#include <array>
#include <span>
#include <vector>

namespace kestro {

namespace {

constexpr int kCpfLength = 11;
constexpr int kCnpjLength = 14;
constexpr int kMaskedCpfLength = 14;
constexpr int kMaskedCnpjLength = 18;

// Positions are 1-based, as the masks are usually spelled out.
bool HasCharAt(const QString& text, int position, QChar expected) { return text.at(position - 1) == expected; }

// The size is tested first, so HasCharAt only reads positions that exist. Only the punctuation is
// checked here; the digit positions are left to IsValidCpf, which refuses anything else.
bool LooksLikeMaskedCpf(const QString& text)
{
    return text.size() == kMaskedCpfLength && HasCharAt(text, 4, u'.') && HasCharAt(text, 8, u'.')
        && HasCharAt(text, 12, u'-');
}

bool LooksLikeMaskedCnpj(const QString& text)
{
    return text.size() == kMaskedCnpjLength && HasCharAt(text, 3, u'.') && HasCharAt(text, 7, u'.')
        && HasCharAt(text, 11, u'/') && HasCharAt(text, 16, u'-');
}

// Character code minus 48: a digit weighs its value, a capital letter 17
// ("A") to 42 ("Z"), as the Receita Federal weighs an alphanumeric CNPJ.
std::vector<int> DigitValues(const QString& digits)
{
    std::vector<int> values;
    values.reserve(digits.size());
    for (QChar c : digits)
        values.push_back(c.unicode() - u'0');
    return values;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsCapital(QChar c) { return c >= u'A' && c <= u'Z'; }
bool IsSmallLetter(QChar c) { return c >= u'a' && c <= u'z'; }

// Only the 26 ASCII letters: toUpper() would make "ß" "SS" and a Turkish
// dotless "ı" an "I", changing the document's length or its characters.
QString WithCapitals(QString text)
{
    for (QChar& c : text)
        if (IsSmallLetter(c))
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

bool IsMaskCharacter(QChar c) { return c == u'.' || c == u'/' || c == u'-' || c == u' '; }

// Modulo-11 check digit shared by CPF and CNPJ: only the weights differ.
// The weights cover the leading digits that take part in this round.
int CheckDigit(const std::vector<int>& values, std::span<const int> weights)
{
    int sum = 0;
    // The loop runs over the weights, not the values, so the first round leaves out both check
    // positions and the second round reaches the first check digit.
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += weights[i] * values[i];
    // A remainder of 0 or 1 gives 11 or 10, and both become 0. For 52998224725, the first round
    // sums 295, which leaves 9 and gives the check 2; the second round, with that 2 included, sums
    // 347, which leaves 6 and gives 5.
    const int check = 11 - sum % 11;
    return check >= 10 ? 0 : check;
}

// The second round weighs the computed first digit, not the typed one, so a
// wrong first digit cannot make the second one fit by accident.
bool CheckDigitsFit(const QString& digits, std::span<const int> firstWeights, std::span<const int> secondWeights)
{
    std::vector<int> values = DigitValues(digits);
    // Callers pass exactly 11 or 14 characters, so bodyLength is 9 or 12 and both check positions
    // exist.
    const std::size_t bodyLength = values.size() - 2;
    const int typedFirst = values[bodyLength];
    const int typedSecond = values[bodyLength + 1];
    const int first = CheckDigit(values, firstWeights);
    values[bodyLength] = first;
    const int second = CheckDigit(values, secondWeights);
    return typedFirst == first && typedSecond == second;
}

}  // namespace

NormalizedDocument NormalizeDocument(const QString& pasted)
{
    const QString typed = WithCapitals(pasted.trimmed());
    const qsizetype length = typed.size();
    // Any 11 characters are taken as a CPF, whatever they contain; letters or stray characters are
    // caught later by IsValidCpf.
    if (length == kCpfLength)
        return {DocumentKind::Cpf, typed};
    // The masked CPF shape is tested before the bare 14-character CNPJ because both are 14 long:
    // "529.982.247-25" becomes a CPF, while fourteen plain characters become a CNPJ.
    if (LooksLikeMaskedCpf(typed))
        return {DocumentKind::Cpf, StripCpfMask(typed)};
    if (length == kCnpjLength)
        return {DocumentKind::Cnpj, typed};
    if (LooksLikeMaskedCnpj(typed))
        return {DocumentKind::Cnpj, StripCnpjMask(typed)};
    return {DocumentKind::Invalid, QString()};
}

QString StripCpfMask(const QString& masked)
{
    // Keeps indices 0-2, 4-6, 8-10 and 12-13, skipping the dot, dot and dash at indices 3, 7 and
    // 11 that LooksLikeMaskedCpf checked.
    return masked.mid(0, 3) + masked.mid(4, 3) + masked.mid(8, 3) + masked.mid(12, 2);
}

QString StripCnpjMask(const QString& masked)
{
    return masked.mid(0, 2) + masked.mid(3, 3) + masked.mid(7, 3) + masked.mid(11, 4) + masked.mid(16, 2);
}

bool IsValidCpf(const QString& digits)
{
    if (digits.size() != kCpfLength || !HasOnlyDigits(digits))
        return false;
    static constexpr std::array firstWeights{10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array secondWeights{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return CheckDigitsFit(digits, firstWeights, secondWeights);
}

bool IsValidCnpj(const QString& digits)
{
    if (digits.size() != kCnpjLength)
        return false;
    // Small letters fail here; for typed input, NormalizeDocument has already made them capitals.
    for (qsizetype i = 0; i < kCnpjLength - 2; ++i)
        if (!IsAsciiDigit(digits.at(i)) && !IsCapital(digits.at(i)))
            return false;
    if (!HasOnlyDigits(QStringView(digits).right(2)))
        return false;
    static constexpr std::array firstWeights{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array secondWeights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return CheckDigitsFit(digits, firstWeights, secondWeights);
}

bool IsValidDocument(const NormalizedDocument& document)
{
    switch (document.kind) {
    case DocumentKind::Cpf:
        return IsValidCpf(document.digits);
    case DocumentKind::Cnpj:
        return IsValidCnpj(document.digits);
    case DocumentKind::Invalid:
        break;
    }
    return false;
}

bool IsRepeatedDigit(const QString& digits)
{
    return !digits.isEmpty() && digits.count(digits.front()) == digits.size();
}

std::optional<NormalizedDocument> AcceptDocument(const QString& typed, const QString& keptDigits)
{
    NormalizedDocument document = NormalizeDocument(typed);
    if (!IsValidDocument(document))
        return std::nullopt;
    // The exception compares the normalized form, so a kept document typed again with its mask,
    // such as "000.000.000-00", still matches a kept "00000000000".
    if (IsRepeatedDigit(document.digits) && document.digits != keptDigits)
        return std::nullopt;
    return document;
}

std::optional<QString> DocumentPrefix(const QString& typed)
{
    QString prefix;
    bool digit = false;
    for (QChar c : WithCapitals(typed.trimmed())) {
        if (IsMaskCharacter(c))
            continue;
        if (!IsAsciiDigit(c) && !IsCapital(c))
            return std::nullopt;
        digit = digit || IsAsciiDigit(c);
        prefix.append(c);
    }
    // Letters alone give nothing, and so does a text longer than fourteen characters, which no
    // stored document is.
    if (!digit || prefix.size() > kCnpjLength)
        return std::nullopt;
    return prefix;
}

QString FormatCpfCnpj(const QString& digits)
{
    if (digits.size() == kCpfLength) {
        return digits.mid(0, 3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3) + u'-' + digits.mid(9, 2);
    }
    if (digits.size() == kCnpjLength) {
        return digits.mid(0, 2) + u'.' + digits.mid(2, 3) + u'.' + digits.mid(5, 3) + u'/' + digits.mid(8, 4) + u'-'
            + digits.mid(12, 2);
    }
    return digits;
}

}  // namespace kestro
