/*
 * Builds the refusal texts for what the operator typed in a cheque-custody window. Each check
 * returns the message when the value is wrong and nullopt when it passes, so a caller either shows
 * the text or goes on. Dates are compared with the clock's Today(), and amounts and results are
 * tested against the NUMERIC(9,2) bound that Money reports.
 */
#include "core/CustodyInput.h"

#include "core/Clock.h"
#include "core/Dates.h"

namespace kestro {

std::optional<QString> FutureDateProblem(const QDate& date)
{
    const QDate today = Today();
    // An invalid date passes here as well, and today itself is allowed; only a day strictly after
    // today is refused.
    if (!date.isValid() || date <= today)
        return std::nullopt;
    return QStringLiteral("Data Inválida! A data %1 é posterior a hoje (%2): informe a data em que o fato aconteceu.")
        .arg(FormatDateLong(date), FormatDateLong(today));
}

std::optional<QString> AmountProblem(const std::optional<Money>& amount, const QString& fieldLabel)
{
    if (!amount)
        return QStringLiteral("%1 Inválido! Digite o valor em reais, por exemplo 150,00.").arg(fieldLabel);
    if (amount->cents() <= 0)
        return QStringLiteral("%1 Inválido! O valor deve ser maior que zero.").arg(fieldLabel);
    if (!amount->fitsNumeric9_2())
        return QStringLiteral("%1 Maior do Que o Permitido! (no máximo 9999999,99)").arg(fieldLabel);
    return std::nullopt;
}

std::optional<QString> ResultProblem(Money result, const QString& columnLabel)
{
    if (result.fitsNumeric9_2())
        return std::nullopt;
    return QStringLiteral("%1 do cheque passaria do máximo permitido (9999999,99). Nada foi gravado.").arg(columnLabel);
}

QString InvalidInterestMessage()
{
    return QStringLiteral("Juros Inválido! Digite a taxa em porcentagem, por exemplo 2,5 (até quatro casas decimais).");
}

}  // namespace kestro
