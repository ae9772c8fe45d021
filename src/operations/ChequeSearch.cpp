/*
 * Builds and runs the cheque consultation. One statement text (kSelect, then the filter's where
 * clause, then an order) serves both the scrolled list and the reprint cursor. The count-and-sum
 * and the existence test reuse the same where clause, binding the condition's values by position.
 * RunChequeSearch counts first and lets the count choose between an engine sort and the index
 * order. The value-list helpers name tables and columns only from SourceOf's fixed strings.
 */
#include "operations/ChequeSearch.h"

#include "core/Documents.h"
#include "data/ColumnSizes.h"

#include <stdexcept>

namespace kestro {

namespace {

// Left joins keep CHEQUE the driving table, so the filter's indexes choose
// the rows and every name is one key lookup per row.
const QString kSelect = QStringLiteral(
    "select C.*, B.NOME_BANCO, S.NOME as NOME_SITUACAO, S.RESULTA, L.NOME_LOCAL, U.NOME_USUARIO, "
    "E.NOME as NOME_EMITENTE, E.CPF_CNPJ as CPF_EMITENTE, P.NOME as NOME_PORTADOR, P.CPF_CNPJ as CPF_PORTADOR "
    "from CHEQUE C "
    "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
    "left join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
    "left join LOCAL L on L.CD_LOCAL = C.CD_LOCAL "
    "left join USUARIO U on U.CD_USUARIO = C.CD_USUARIO "
    "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
    "left join CLIENTE P on P.CD_CLIENTE = C.CD_CLIENTE_PORTADOR");

// Without "+ 0" the order matches the bank-and-number index, so rows can come in index order with
// no sort.
const QString kIndexOrder = QStringLiteral(" order by C.NUM_BANCO, C.NUM_CHEQUE");
// "+ 0": the same order, given by a sort of the few matching rows.
const QString kSortedOrder = QStringLiteral(" order by C.NUM_BANCO + 0, C.NUM_CHEQUE");

// key names the id column returned, listed the text column shown and matched, table where both
// live.
struct ValueListSource {
    const char* key;
    const char* listed;
    const char* table;
    int size;  // of the listed column: a longer text is in no row
};

ValueListSource SourceOf(FilterCriterion criterion)
{
    switch (criterion) {
    case FilterCriterion::Document:
        return {"CD_CLIENTE", "CPF_CNPJ", "CLIENTE", column::CLIENTE::CPF_CNPJ};
    case FilterCriterion::BankName:
        return {"NUM_BANCO", "NOME_BANCO", "BANCO", column::BANCO::NOME_BANCO};
    case FilterCriterion::Situation:
        return {"CD_SITUACAO", "NOME", "SITUACAO", column::SITUACAO::NOME};
    case FilterCriterion::User:
        return {"CD_USUARIO", "NOME_USUARIO", "USUARIO", column::USUARIO::NOME_USUARIO};
    case FilterCriterion::Location:
        return {"CD_LOCAL", "NOME_LOCAL", "LOCAL", column::LOCAL::NOME_LOCAL};
    default:
        throw std::logic_error("not a value-list criterion");
    }
}

std::optional<int> FirstKeyWith(fb::Transaction& tx, const ValueListSource& source, const QString& text)
{
    // Empty text, or text longer than the column holds, matches no row, so no query is run.
    if (text.isEmpty() || text.size() > source.size)
        return std::nullopt;
    // %1 is key, %2 listed, %3 table. BankName gives "select first 1 NUM_BANCO from BANCO where
    // NOME_BANCO = :t order by NUM_BANCO", the lowest key when a name repeats.
    fb::Query q(tx, QStringLiteral("select first 1 %1 from %3 where %2 = :t order by %1")
                        .arg(QLatin1String(source.key), QLatin1String(source.listed), QLatin1String(source.table)));
    q.bind(QStringLiteral("t"), text);
    const QVariant key = q.scalar();
    if (!key.isValid())
        return std::nullopt;
    return key.toInt();
}

}  // namespace

QString ChequeSearchSql(const SqlCondition& condition, qint64 matches)
{
    // For example, 150 matches take the "+ 0" sort. 50000 matches, or -1 when the count is unknown
    // as from OpenChequeSearch, take the index order.
    const bool sorted = matches >= 0 && matches <= kSortedSearchLimit;
    return kSelect + condition.whereClause() + (sorted ? kSortedOrder : kIndexOrder);
}

ChequeSearch RunChequeSearch(fb::Attachment& attachment, const SqlCondition& condition)
{
    // TotalChequeSearch must use tx before make_unique moves it into the QueryCursor, which keeps
    // it; after that tx is empty.
    auto tx = std::make_unique<fb::Transaction>(attachment, fb::TxMode::Read);
    ChequeSearch search;
    search.totals = TotalChequeSearch(*tx, condition);
    search.rows = std::make_unique<QueryCursor>(std::move(tx), ChequeSearchSql(condition, search.totals.count),
                                                condition.values);
    return search;
}

std::unique_ptr<QueryCursor> OpenChequeSearch(fb::Attachment& attachment, const SqlCondition& condition)
{
    return std::make_unique<QueryCursor>(attachment, ChequeSearchSql(condition), condition.values);
}

bool AnyChequeMatches(fb::Transaction& tx, const SqlCondition& condition)
{
    // RDB$DATABASE has one row, so this returns a row when exists finds any match and none
    // otherwise.
    fb::Query q(tx, QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from CHEQUE C")
                        + condition.whereClause() + QStringLiteral(")"));
    for (int i = 0; i < condition.values.size(); ++i)
        q.bind(i, condition.values.at(i));
    return q.scalar().isValid();
}

SearchTotals TotalChequeSearch(fb::Transaction& tx, const SqlCondition& condition)
{
    fb::Query q(tx, QStringLiteral("select count(*) as QUANT, sum(C.VALOR) as TOTAL from CHEQUE C")
                        + condition.whereClause());
    for (int i = 0; i < condition.values.size(); ++i)
        q.bind(i, condition.values.at(i));
    q.execute();
    SearchTotals totals;
    // count(*) yields a row even with no match; sum is then NULL, leaving totals.sum at its zero
    // default.
    if (q.next()) {
        totals.count = q.bigint(QStringLiteral("QUANT"));
        const QVariant sum = q.value(QStringLiteral("TOTAL"));
        if (sum.isValid())
            totals.sum = sum.value<Money>();
    }
    return totals;
}

QStringList FilterValueList(fb::Transaction& tx, FilterCriterion criterion)
{
    // Document returns before SourceOf; a criterion SourceOf does not list throws logic_error.
    if (criterion == FilterCriterion::Document)
        return {};
    const ValueListSource source = SourceOf(criterion);
    fb::Query q(tx, QStringLiteral("select %2 from %3 order by %1")
                        .arg(QLatin1String(source.key), QLatin1String(source.listed), QLatin1String(source.table)));
    q.execute();
    QStringList texts;
    while (q.next())
        texts.append(q.value(0).toString());
    return texts;
}

std::optional<int> ResolveFilterValue(fb::Transaction& tx, FilterCriterion criterion, const QString& chosen)
{
    const ValueListSource source = SourceOf(criterion);
    if (std::optional<int> key = FirstKeyWith(tx, source, chosen))
        return key;
    // Only a Document retries: when the text is a valid document whose normalized digits differ
    // from it, as when typed with punctuation, those digits are looked up instead.
    if (criterion == FilterCriterion::Document) {
        const NormalizedDocument document = NormalizeDocument(chosen.trimmed());
        if (document.kind != DocumentKind::Invalid && document.digits != chosen)
            return FirstKeyWith(tx, source, document.digits);
    }
    return std::nullopt;
}

}  // namespace kestro
