#pragma once

// The filter of the cheque consultations (the general consultation and the
// locator): criteria added one at a time, joined by "E" or "Ou", described
// in words as the operator builds it, and turned into the condition of a
// query on CHEQUE. Pure: no database, so every rule here is tested alone.
//
// The condition is made only of this file's fixed pieces, each value a "?"
// bound in order: nothing the operator typed ever becomes query text, so a
// quote or a "%" is only a character to compare. AND binds tighter than OR
// and there is no other grouping: A Ou B E C selects A or (B and C).
//
// Where criteria joined by "E" include one that leaves few cheques (a
// client, a number, an account, a branch, an amount, a day), the broad ones
// (a bank, a situation, a user, a location, an alínea) are checked on the
// rows found instead of being read from their indexes: the index of three
// locations or thirteen situations costs more to read than it saves, and
// Firebird reads every index a condition can use whenever the indexes'
// statistics were never computed, as on a database that grew at a station.

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace kestro {

// In the order of the criterion list.
enum class FilterCriterion {
    Document,  // "CPF/CNPJ": the client (code) whose CPF_CNPJ was chosen
    ChequeNumber,
    BankName,  // the bank (number) whose name was chosen
    Account,
    Branch,
    Value,
    Received,
    Due,
    Deposit,
    Alinea,
    Situation,  // the situation (code) whose name was chosen
    User,  // the user (code) whose name was chosen
    Location,  // the location (code) whose name was chosen
};
inline constexpr int kFilterCriterionCount = 13;

// What the operator gives a criterion with.
enum class FilterInput { FreeText, Amount, Date, ValueList };

struct FilterCriterionInfo {
    FilterCriterion criterion;
    QString caption;  // in the criterion list and the description
    QString prompt;  // above the input while the value is typed
    FilterInput input;
};

// The thirteen criteria, in list order.
const QList<FilterCriterionInfo>& FilterCriteria();
const FilterCriterionInfo& InfoOf(FilterCriterion criterion);

// How a criterion appears in the description, `value` being what its input
// shows:
//   A  "( " caption " " " = " value " )"    "( Nº Cheque  = 123 )"
//   B  "( " caption " = " " " value " )"    "( CPF/CNPJ =  52998224725 )"
//   C  caption "= " value                   "Data Deposito= 05/12/2026"
//   D  caption " =" value                   "Alinea =11"
enum class DescriptionForm { A, B, C, D };
QString DescribeCriterion(const QString& caption, const QString& value, DescriptionForm form);

// What differs between the windows in the words of the description.
struct FilterWording {
    std::array<DescriptionForm, kFilterCriterionCount> forms;
    QString andWords;  // "   E   "
    QString orWords;  // "   Ou   " or "   OU   "

    // "Relatórios de Cheques" (drawer and bearer lists).
    static FilterWording Consultation();
    // "Localização de Cheques".
    static FilterWording Locator();
};

// A typed value as the query compares it, or why it cannot be compared.
struct TypedFilterValue {
    QVariant value;  // int (cheque number), Money, QDate or QString
    QString problem;  // empty when the value is good

    bool ok() const { return problem.isEmpty(); }
};

// Why what was typed for any criterion can never be compared: a character
// ISO 8859-1 lacks, which the database cannot take ("ΩЖ漢"), the criterion
// named; nothing when it can.
std::optional<QString> FilterValueProblem(FilterCriterion criterion, const QString& typed);

// Converts what was typed for a criterion with a free text, an amount or a
// date (refusing what FilterValueProblem finds): a cheque number must be digits that fit an INTEGER, an amount is read
// as people type it ("1.500,00"), a date as "dd/mm/yy" or "dd/mm/yyyy"; a
// text must fit its column. Value-list criteria are resolved in the database
// and not converted here.
TypedFilterValue ConvertTypedValue(FilterCriterion criterion, const QString& typed);

// A condition on CHEQUE (alias C) and the values of its "?" in order. An
// empty text selects every cheque.
struct SqlCondition {
    QString text;
    QList<QVariant> values;

    // " where " and the text, or nothing for an empty condition.
    QString whereClause() const;
};

enum class FilterConnector { And, Or };

class ChequeFilter {
public:
    explicit ChequeFilter(FilterWording wording = FilterWording::Consultation());

    // Appends a criterion with the value to compare (already converted, or
    // the code a value list resolved to) and the value as its input showed
    // it. A criterion must follow a connector, or start the filter.
    void addCriterion(FilterCriterion criterion, const QVariant& value, const QString& shown);
    // A connector must follow a criterion.
    void addConnector(FilterConnector connector);
    void clear();

    bool isEmpty() const { return m_terms.isEmpty(); }
    // Ends with a criterion, so it can be run.
    bool isComplete() const { return !m_terms.isEmpty() && m_connectors.size() < m_terms.size(); }
    bool expectsCriterion() const { return m_terms.size() == m_connectors.size(); }
    // At least one CPF/CNPJ criterion: the consultation then also lists the
    // cheques the client bore.
    bool namesDocument() const;

    const QString& description() const { return m_description; }

    // The cheques the criteria select as they name them: a CPF/CNPJ is the
    // drawer.
    SqlCondition drawerCondition() const;
    // The same, except that a CPF/CNPJ is the bearer of a cheque someone
    // else drew.
    SqlCondition bearerCondition() const;

private:
    struct Term {
        FilterCriterion criterion;
        QVariant value;
    };
    SqlCondition condition(bool bearer) const;

    FilterWording m_wording;
    QList<Term> m_terms;
    QList<FilterConnector> m_connectors;  // m_connectors[i] follows m_terms[i]
    QString m_description;
};

}  // namespace kestro
