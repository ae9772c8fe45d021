/*
 * Turns the operator's cheque filter into words and into an SQL condition with bound values.
 * FilterCriteria holds each criterion's caption, prompt and input kind. FilterWording chooses how
 * each one reads in the description. ConvertTypedValue checks and converts typed values before
 * they are added. ChequeFilter keeps terms and connectors alternating, one criterion then one
 * connector. condition() then groups the terms joined by "E" and joins the groups with OR, and it
 * appends the values in the same order as the "?" marks. Inside each group it decides term by term
 * whether a comparison may use an index.
 */
#include "operations/ChequeFilter.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "core/TextRules.h"
#include "data/ColumnSizes.h"

#include <stdexcept>

namespace kestro {

namespace {

// 2147483647 is the largest value a cheque number may take before conversion to int.
constexpr qint64 kMaxInteger = 2147483647;  // an INTEGER column holds no more

// The one column each criterion compares, for the drawer's view of it.
QString ColumnOf(FilterCriterion criterion)
{
    // Each criterion maps to one column of CHEQUE under alias C. For Document this is the drawer;
    // TermText writes the bearer form itself.
    switch (criterion) {
    case FilterCriterion::Document:
        return QStringLiteral("C.CD_CLIENTE_EMITENTE");
    case FilterCriterion::ChequeNumber:
        return QStringLiteral("C.NUM_CHEQUE");
    case FilterCriterion::BankName:
        return QStringLiteral("C.NUM_BANCO");
    case FilterCriterion::Account:
        return QStringLiteral("C.NUM_CONTA");
    case FilterCriterion::Branch:
        return QStringLiteral("C.NUM_AGENCIA");
    case FilterCriterion::Value:
        return QStringLiteral("C.VALOR");
    case FilterCriterion::Received:
        return QStringLiteral("C.D_RECEBIMENTO");
    case FilterCriterion::Due:
        return QStringLiteral("C.D_VENCIMENTO");
    case FilterCriterion::Deposit:
        return QStringLiteral("C.D_DEPOSITO");
    case FilterCriterion::Alinea:
        return QStringLiteral("C.ALINEA");
    case FilterCriterion::Situation:
        return QStringLiteral("C.CD_SITUACAO");
    case FilterCriterion::User:
        return QStringLiteral("C.CD_USUARIO");
    case FilterCriterion::Location:
        return QStringLiteral("C.CD_LOCAL");
    }
    // Reached only for a value outside the enum, since every enumerator returns above.
    throw std::logic_error("unknown filter criterion");
}

// Criteria that leave few cheques: a client, a number, an account, a
// branch, an amount, a day. The others (a bank, a situation, a user, a
// location, an alínea) each hold a large share of the table.
bool NarrowsTheSearch(FilterCriterion criterion)
{
    // The five broad criteria return false, and all the others count as narrowing.
    switch (criterion) {
    case FilterCriterion::BankName:
    case FilterCriterion::Situation:
    case FilterCriterion::User:
    case FilterCriterion::Location:
    case FilterCriterion::Alinea:
        return false;
    default:
        return true;
    }
}

// `viaIndex` false: the same comparison written so that no index serves it
// ("+ 0", "|| ''"); the rows the narrow criteria found are checked instead.
QString TermText(FilterCriterion criterion, bool bearer, bool viaIndex)
{
    // The client as bearer of a cheque someone else drew: one conjunction,
    // which combines like any other term.
    if (bearer && criterion == FilterCriterion::Document)
        return QStringLiteral("(C.CD_CLIENTE_PORTADOR = ? and C.CD_CLIENTE_EMITENTE <> C.CD_CLIENTE_PORTADOR)");
    // A term that may use an index is a plain equality on its column.
    if (viaIndex)
        return ColumnOf(criterion) + QStringLiteral(" = ?");
    // ALINEA is a text column, so it is hidden from its index with "|| ''" while the code columns
    // use "+ 0": "C.ALINEA || '' = ?" against "C.CD_SITUACAO + 0 = ?".
    if (criterion == FilterCriterion::Alinea)
        return ColumnOf(criterion) + QStringLiteral(" || '' = ?");
    return ColumnOf(criterion) + QStringLiteral(" + 0 = ?");
}

// A null value together with a problem, so ok() is false.
TypedFilterValue Refused(const QString& problem) { return {QVariant(), problem}; }

TypedFilterValue TextOfAtMost(const QString& typed, int size, const QString& field)
{
    // The length is counted in QChars of the untrimmed text, so leading or trailing blanks count
    // toward the column size.
    if (typed.size() > size)
        return Refused(QStringLiteral("%1 tem no máximo %2 caracteres.").arg(field).arg(size));
    return {QVariant(typed), {}};
}

}  // namespace

const QList<FilterCriterionInfo>& FilterCriteria()
{
    using C = FilterCriterion;
    using I = FilterInput;
    // Built once; the order must match the enum, because InfoOf indexes this list by
    // int(criterion).
    static const QList<FilterCriterionInfo> criteria = {
        {C::Document, QStringLiteral("CPF/CNPJ"), QStringLiteral("Digite o CPF/CNPJ do Emitente"), I::ValueList},
        {C::ChequeNumber, QStringLiteral("Nº Cheque"), QStringLiteral("Digite o Nº Cheque"), I::FreeText},
        {C::BankName, QStringLiteral("Nome Banco"), QStringLiteral("Escolha o Nome do Banco"), I::ValueList},
        {C::Account, QStringLiteral("Nº Conta"), QStringLiteral("Digite Nº da Conta"), I::FreeText},
        {C::Branch, QStringLiteral("Nº Agencia"), QStringLiteral("Digite Nº da Agencia"), I::FreeText},
        {C::Value, QStringLiteral("Valor"), QStringLiteral("Digite Valor"), I::Amount},
        {C::Received, QStringLiteral("Data Recebimento"), QStringLiteral("Digite Dt Recbto"), I::Date},
        // The blank at the end is the caption's own and shows in the description.
        {C::Due, QStringLiteral("Data Vencimento "), QStringLiteral("Digite Dt Vencto"), I::Date},
        {C::Deposit, QStringLiteral("Data Deposito"), QStringLiteral("Digite Dt Depsto"), I::Date},
        {C::Alinea, QStringLiteral("Alinea"), QStringLiteral("Digite a Alinea"), I::FreeText},
        {C::Situation, QStringLiteral("Situação"), QStringLiteral("Escolha a Situação"), I::ValueList},
        {C::User, QStringLiteral("Usuário"), QStringLiteral("Escolha o Usuário"), I::ValueList},
        {C::Location, QStringLiteral("Local"), QStringLiteral("Escolha o Local"), I::ValueList},
    };
    return criteria;
}

// Relies on list order matching the enum; at() asserts on an index out of range.
const FilterCriterionInfo& InfoOf(FilterCriterion criterion) { return FilterCriteria().at(int(criterion)); }

QString DescribeCriterion(const QString& caption, const QString& value, DescriptionForm form)
{
    switch (form) {
    case DescriptionForm::A:
        return QStringLiteral("( ") + caption + QStringLiteral(" ") + QStringLiteral(" = ") + value
            + QStringLiteral(" )");
    case DescriptionForm::B:
        return QStringLiteral("( ") + caption + QStringLiteral(" = ") + QStringLiteral(" ") + value
            + QStringLiteral(" )");
    case DescriptionForm::C:
        return caption + QStringLiteral("= ") + value;
    case DescriptionForm::D:
        return caption + QStringLiteral(" =") + value;
    }
    // Reached only for a DescriptionForm outside the enum.
    return {};
}

FilterWording FilterWording::Consultation()
{
    using F = DescriptionForm;
    // One form per criterion, in enum order. The consultation writes Due and Deposit with form C
    // and Alinea with D, while the locator uses B for every date and A for Alinea.
    return {{F::B, F::A, F::A, F::A, F::A, F::A, F::B, F::C, F::C, F::D, F::A, F::A, F::A},
            QStringLiteral("   E   "),
            QStringLiteral("   Ou   ")};
}

FilterWording FilterWording::Locator()
{
    using F = DescriptionForm;
    return {{F::B, F::A, F::A, F::A, F::A, F::A, F::B, F::B, F::B, F::A, F::A, F::A, F::A},
            QStringLiteral("   E   "),
            QStringLiteral("   OU   ")};
}

std::optional<QString> FilterValueProblem(FilterCriterion criterion, const QString& typed)
{
    // An empty result means every character has a Latin-1 form.
    const QString bad = FirstCharWithoutLatin1Form(typed);
    if (bad.isEmpty())
        return std::nullopt;
    return QStringLiteral("O valor de \"%1\" contém o caractere \"%2\", que o banco de dados não aceita. "
                          "Corrija o valor e tente novamente.")
        .arg(InfoOf(criterion).caption.trimmed(), bad);
}

TypedFilterValue ConvertTypedValue(FilterCriterion criterion, const QString& typed)
{
    // The character check runs first for every criterion, value-list ones included, before any of
    // them reaches the throw below.
    if (const std::optional<QString> problem = FilterValueProblem(criterion, typed))
        return Refused(*problem);
    switch (criterion) {
    case FilterCriterion::ChequeNumber: {
        const QString digits = typed.trimmed();
        // At most 10 characters, all digits: "2147483648" is refused by the bound and
        // "00000000012" by the length, though its value is 12.
        bool onlyDigits = !digits.isEmpty() && digits.size() <= 10;
        for (QChar c : digits)
            onlyDigits = onlyDigits && c >= u'0' && c <= u'9';
        if (!onlyDigits || digits.toLongLong() > kMaxInteger)
            return Refused(QStringLiteral("Número do Cheque Inválido! Digite só algarismos, até 2147483647."));
        // toInt cannot overflow here, because the value was checked against kMaxInteger.
        return {QVariant(digits.toInt()), {}};
    }
    case FilterCriterion::Value: {
        const std::optional<Money> value = Money::parse(typed);
        // The amount must both parse and fit fitsNumeric9_2; the example "1.500,00" is the form
        // the message asks for.
        if (!value || !value->fitsNumeric9_2())
            return Refused(QStringLiteral("Valor Inválido! Digite o valor, por exemplo 1.500,00."));
        return {QVariant::fromValue(*value), {}};
    }
    case FilterCriterion::Received:
    case FilterCriterion::Due:
    case FilterCriterion::Deposit: {
        const std::optional<QDate> date = ParseDate(typed.trimmed());
        // Both a failed parse and a parsed but invalid date are refused.
        if (!date || !date->isValid())
            return Refused(QStringLiteral("Data Inválida!"));
        return {QVariant(*date), {}};
    }
    case FilterCriterion::Account:
        // Account, branch and alínea are kept as typed, untrimmed, while numbers and dates are
        // trimmed first.
        return TextOfAtMost(typed, column::CHEQUE::NUM_CONTA, QStringLiteral("O Nº da Conta"));
    case FilterCriterion::Branch:
        return TextOfAtMost(typed, column::CHEQUE::NUM_AGENCIA, QStringLiteral("O Nº da Agência"));
    case FilterCriterion::Alinea:
        return TextOfAtMost(typed, column::CHEQUE::ALINEA, QStringLiteral("A Alínea"));
    case FilterCriterion::Document:
    case FilterCriterion::BankName:
    case FilterCriterion::Situation:
    case FilterCriterion::User:
    case FilterCriterion::Location:
        break;
    }
    // Value-list criteria break out of the switch to this throw; their codes come from the
    // database and go straight to addCriterion.
    throw std::logic_error("a value-list criterion is resolved in the database");
}

// An empty condition gives no clause at all, so the query selects every cheque.
QString SqlCondition::whereClause() const { return text.isEmpty() ? QString() : QStringLiteral(" where ") + text; }

ChequeFilter::ChequeFilter(FilterWording wording)
    : m_wording(std::move(wording))
{
}

void ChequeFilter::addCriterion(FilterCriterion criterion, const QVariant& value, const QString& shown)
{
    // The filter expects a criterion only while it has as many connectors as terms, which keeps
    // the two lists alternating.
    if (!expectsCriterion())
        throw std::logic_error("a criterion follows a connector");
    m_terms.append({criterion, value});
    // The form is chosen by the criterion's position in the wording's array.
    m_description += DescribeCriterion(InfoOf(criterion).caption, shown, m_wording.forms.at(size_t(criterion)));
}

void ChequeFilter::addConnector(FilterConnector connector)
{
    // isComplete requires more terms than connectors, so two connectors in a row, or a leading
    // connector, are refused.
    if (!isComplete())
        throw std::logic_error("a connector follows a criterion");
    m_connectors.append(connector);
    m_description += connector == FilterConnector::And ? m_wording.andWords : m_wording.orWords;
}

void ChequeFilter::clear()
{
    // The wording is kept, so a cleared filter describes itself as before.
    m_terms.clear();
    m_connectors.clear();
    m_description.clear();
}

bool ChequeFilter::namesDocument() const
{
    for (const Term& t : m_terms)
        if (t.criterion == FilterCriterion::Document)
            return true;
    return false;
}

SqlCondition ChequeFilter::drawerCondition() const { return condition(false); }

SqlCondition ChequeFilter::bearerCondition() const { return condition(true); }

// The terms joined by AND form groups that OR joins; each group is
// parenthesised so the grouping reads in the text as it is meant.
SqlCondition ChequeFilter::condition(bool bearer) const
{
    SqlCondition out;
    QStringList groups;
    qsizetype first = 0;
    for (qsizetype i = 0; i < m_terms.size(); ++i) {
        // A group ends at the last term or where the connector after term i is Or. For A Ou B E C
        // the connectors are [Or, And]: i=0 closes (A), i=1 continues, and i=2 closes (B and C).
        const bool groupEnds = i >= m_connectors.size() || m_connectors.at(i) == FilterConnector::Or;
        if (!groupEnds)
            continue;
        // A group is narrowed if any one of its terms narrows the search.
        bool narrowed = false;
        for (qsizetype t = first; t <= i; ++t)
            narrowed = narrowed || NarrowsTheSearch(m_terms.at(t).criterion);
        QStringList group;
        for (qsizetype t = first; t <= i; ++t) {
            const Term& term = m_terms.at(t);
            // Broad terms lose their index only in a narrowed group: Situation E ChequeNumber
            // gives "C.CD_SITUACAO + 0 = ?" and "C.NUM_CHEQUE = ?", while Situation E User keeps
            // both indexes.
            group.append(TermText(term.criterion, bearer, !narrowed || NarrowsTheSearch(term.criterion)));
            // Each term has exactly one "?", the bearer conjunction included, so the values line
            // up with the marks in text order.
            out.values.append(term.value);
        }
        groups.append(QStringLiteral("(") + group.join(QStringLiteral(" and ")) + QStringLiteral(")"));
        first = i + 1;
    }
    // With no terms no group is built, so the text is empty.
    out.text = groups.join(QStringLiteral(" or "));
    return out;
}

}  // namespace kestro
