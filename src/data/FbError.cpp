#include "data/FbError.h"

#include <ibase.h>

#include <QRegularExpression>

namespace kestro::fb {

namespace {
bool anyOf(const QList<long>& codes, std::initializer_list<long> wanted)
{
    for (long c : wanted)
        if (codes.contains(c))
            return true;
    return false;
}

// Foreign-key violations come in two flavours that share one code: a child
// pointing at a missing parent, and a parent deleted while children remain.
// The engine's text is the only place that tells them apart.
bool isParentStillReferenced(const QString& engineText)
{
    return engineText.contains(QLatin1String("references are present"), Qt::CaseInsensitive);
}
QString SizeDetail(const QList<long>& codes, const QString& engineText)
{
    // "string right truncation / expected length 40, actual 41": the sizes,
    // in the operator's words, so that the text can be shortened to fit.
    // The wrapper's own refusal of a text longer than its parameter says
    // them already ("tem 41 caracteres; cabem no máximo 40").
    static const QRegularExpression engine(QStringLiteral("expected length (\\d+), actual (\\d+)"));
    static const QRegularExpression wrapper(QStringLiteral("tem (\\d+) caracteres; cabem no máximo (\\d+)"));
    if (!anyOf(codes, {isc_string_truncation, isc_numeric_out_of_range, isc_arith_except}))
        return {};
    QString room, size;
    if (const QRegularExpressionMatch m = engine.match(engineText); m.hasMatch()) {
        room = m.captured(1);
        size = m.captured(2);
    } else if (const QRegularExpressionMatch w = wrapper.match(engineText); w.hasMatch()) {
        size = w.captured(1);
        room = w.captured(2);
    } else {
        return {};
    }
    return QStringLiteral(" O texto tem %1 caracteres; cabem no máximo %2.").arg(size, room);
}
}  // namespace

Error::Error(const QString& engineText, QList<long> codes)
    : std::runtime_error("database error")
    , m_codes(std::move(codes))
    , m_engineText(engineText)
{
    QString lead = explain(m_codes);
    if (anyOf(m_codes, {isc_foreign_key}))
        lead = isParentStillReferenced(engineText)
            ? QStringLiteral("O registro ainda está em uso por outros registros e não pode ser excluído.")
            : QStringLiteral("O registro faz referência a um cadastro que não existe.");
    // The engine's own words ("deadlock / update conflicts with concurrent
    // update / concurrent transaction number is 441") mean nothing to the
    // operator: a failure it has words for is told in those words alone, and
    // engineText() keeps the rest for the log.
    m_message = lead.isEmpty() ? engineText : lead + SizeDetail(m_codes, engineText);
    m_what = m_message.toUtf8();
}

Error::Error(const QString& message)
    : std::runtime_error("database error")
    , m_message(message)
    , m_what(message.toUtf8())
{
}

bool Error::isLockConflict() const
{
    return anyOf(m_codes,
                 {isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_lock_timeout, isc_concurrent_transaction});
}

bool Error::isDuplicateKey() const { return anyOf(m_codes, {isc_unique_key_violation, isc_no_dup}); }
bool Error::isMissingReference() const { return hasCode(isc_foreign_key) && !isParentStillReferenced(m_engineText); }
bool Error::isInUse() const { return hasCode(isc_foreign_key) && isParentStillReferenced(m_engineText); }
bool Error::isTooLong() const
{
    return anyOf(m_codes, {isc_string_truncation, isc_numeric_out_of_range, isc_arith_except});
}
bool Error::isNotNull() const { return hasCode(isc_not_valid); }
bool Error::isCheckFailed() const { return anyOf(m_codes, {isc_check_constraint, isc_except, isc_except2}); }

QString Error::explain(const QList<long>& codes)
{
    if (anyOf(codes,
              {isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_lock_timeout, isc_concurrent_transaction}))
        return QStringLiteral("Outro terminal está alterando este mesmo registro neste momento. "
                              "Nada foi gravado; aguarde um instante e tente novamente.");
    if (anyOf(codes, {isc_unique_key_violation, isc_no_dup}))
        return QStringLiteral("Já existe um registro com esta mesma chave. Nada foi gravado.");
    if (anyOf(codes, {isc_string_truncation, isc_numeric_out_of_range, isc_arith_except}))
        return QStringLiteral("Um valor é grande demais para o seu campo. Nada foi gravado.");
    if (anyOf(codes, {isc_not_valid}))
        return QStringLiteral("Um campo obrigatório ficou vazio. Nada foi gravado.");
    return {};
}

}  // namespace kestro::fb
