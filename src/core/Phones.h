#pragma once

#include <QString>

#include <optional>

namespace kestro {

// Telephones are stored with their area code (DDD) in the form the station
// has always written them: "(19)3456-7890" for a landline's eight digits,
// "(19)99876-5432" for a mobile's nine, which since 2016 all begin with 9.
// The longest form is kPhoneLength characters, the width of every telephone
// column (FONE1, FONE2, FONE_TRABALHO, REFERENCIA.FONE, EMPRESA.TELEFONE and
// FAX; CELULAR was always wider).
inline constexpr int kPhoneLength = 14;

// The form to store for a telephone as typed: only its digits count, so
// "19987654321", "(19) 99876-5432", "19.3456.7890" and "19 3456–7890" (the
// en dash a word processor makes of "-") all do; the country code as a
// number is written from abroad or copied from a contact ("+55 19 ...",
// "55 19 ...") and a leading trunk zero ("019 ...") are dropped. Nothing
// when the digits are no number in use: an area code (DDD) Anatel never
// assigned, eight digits not beginning with 2 to 5 (a landline's; eight
// beginning with 9 are a mobile that lost its ninth digit), nine not
// beginning with 9, a letter, too few or too many digits.
std::optional<QString> NormalizePhone(const QString& typed);

// Why a typed telephone cannot be stored, naming the field as the window
// labels it; nothing when it can (an empty one included).
std::optional<QString> PhoneProblem(const QString& typed, const QString& fieldLabel);

// What to store for a telephone checked by PhoneProblem: its normal form,
// or "" for nothing typed.
QString PhoneForStorage(const QString& typed);

}  // namespace kestro
