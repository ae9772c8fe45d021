#pragma once

#include "data/Firebird.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestro {

// EMPRESA: the station's own company data, normally one row. The report
// headers print NOMEFANTASIA.
struct CompanyRow {
    int code = 0;  // CDEMPRESA
    QString tradeName;  // NOMEFANTASIA
    QString cnpj;
    QString address;  // ENDERECO ("LOGRADOURO")
    QString complement;
    QString district;  // BAIRRO
    QString city;
    QString uf;
    QString cep;
    QString phone;  // TELEFONE
    QString fax;
    QString mobile;  // CELULAR
    QString email;
    QString contact;
    QString stateRegistration;  // INSCRICAOESTADUAL (not on the window; kept)
};

QStringList StateCodes();  // the 27 codes "AC" to "TO"

// The company rows by CDEMPRESA.
QList<CompanyRow> Companies(fb::Transaction& tx);

// "select max(CDEMPRESA) as MAXCD from EMPRESA" plus one; 1 for an empty table.
int NextCompanyCode(fb::Transaction& tx);

// True when NOME, LOGRADOURO, BAIRRO, CIDADE and UF are all filled.
bool HasRequiredCompanyFields(const CompanyRow& row);

// Stores a new company row with the next CDEMPRESA (read in the same
// transaction) and returns that code. Missing required fields: UserError
// "Campos Vazios"; a text longer than its column or a telephone that is no
// number in use (PhoneProblem; stored in its normal form): UserError naming it.
int InsertCompany(fb::Transaction& tx, const CompanyRow& row);
void UpdateCompany(fb::Transaction& tx, const CompanyRow& row);
void DeleteCompany(fb::Transaction& tx, int code);

// The trade name the report headers print: NOMEFANTASIA of the first company
// row, empty when there is none.
QString CompanyTradeName(fb::Transaction& tx);

}  // namespace kestro
