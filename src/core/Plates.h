#pragma once

#include <QString>

#include <optional>

namespace kestro {

// Vehicle plates come in two forms: the old Brazilian one, three letters and
// four digits, written and stored with its dash ("ABC-1234"), and the
// Mercosul one that every car registered since 2018 carries, three letters,
// a digit, a letter and two digits, written and stored without a dash
// ("ABC1D23"). CHEQUE.PLACA holds either; searching compares this form.
//
// The form to store for a plate as typed: case does not matter, surrounding
// blanks are ignored, and a dash or a blank after the letters is optional
// ("abc1234" and "ABC 1234" -> "ABC-1234", "abc1d23" and "ABC-1D23" ->
// "ABC1D23"). Nothing when the text is no plate of either form.
std::optional<QString> NormalizePlate(const QString& typed);

}  // namespace kestro
