/*
 * Looks up alíneas in a list of return reasons and builds their captions and the question asked
 * before an unknown alínea is kept. Every comparison goes through Key, so surrounding blanks never
 * count.
 */
#include "core/ReturnReasons.h"

namespace kestro {

namespace {
// Trimming lets the padded "11 " of the CHAR(2) column match "11".
QString Key(const QString& alinea) { return alinea.trimmed(); }
}  // namespace

QString ReturnReasonCaption(const ReturnReason& reason)
{
    return reason.code + QStringLiteral(" - ") + reason.description;
}

const ReturnReason* FindReturnReason(const QList<ReturnReason>& reasons, const QString& alinea)
{
    const QString key = Key(alinea);
    if (key.isEmpty())
        return nullptr;
    // When codes repeat, the first match in the list wins.
    for (const ReturnReason& r : reasons)
        if (Key(r.code) == key)
            return &r;
    return nullptr;
}

QString DescribeAlinea(const QList<ReturnReason>& reasons, const QString& alinea)
{
    if (const ReturnReason* r = FindReturnReason(reasons, alinea))
        return ReturnReasonCaption(*r);
    return Key(alinea);
}

bool AlineaNeedsConfirmation(const QList<ReturnReason>& reasons, const QString& typed, const QString& previous)
{
    const QString key = Key(typed);
    // Example: "99" typed over a previous "99 " is not asked about, and an empty alínea never is.
    return !key.isEmpty() && key != Key(previous) && !FindReturnReason(reasons, key);
}

QString UnknownAlineaQuestion(const QString& typed)
{
    return QStringLiteral("A alínea \"%1\" não consta da tabela de motivos de devolução do Banco Central.\r\r"
                          "Deseja mantê-la assim mesmo?")
        .arg(Key(typed));
}

}  // namespace kestro
