/*
 * Keeps every sized text column in one X-macro list and expands that list twice: into compile-time
 * int constants under kestro::column, and into a runtime table of ColumnSize records that
 * AllColumnSizes returns. Both come from the same list, so changing a size changes the constant a
 * form uses and the entry compared with the database together. Adding a column takes one X(TABLE,
 * COLUMN, size) line. Each table and column name serves both as a C++ identifier and, through
 * stringizing, as the text stored in ColumnSize. A table may appear on many lines because C++
 * namespaces can be reopened.
 */
#pragma once

#include <QList>

namespace kestro {

// How many characters each text column that a form fills holds, as the
// schema (sql/schema.sql) declares it: the forms limit their fields with
// these and the operations check with them that a text fits its column
// before anything is written. Read as column::TABLE::COLUMN.
#define KESTRO_COLUMN_SIZES(X)                                                                                         \
    X(BANCO, NOME_BANCO, 25)                                                                                           \
    X(SITUACAO, NOME, 25)                                                                                              \
    X(SITUACAO, DESCRICAO, 40)                                                                                         \
    X(SITUACAO, RESULTA, 15)                                                                                           \
    X(LOCAL, NOME_LOCAL, 20)                                                                                           \
    X(LOCAL, DESCRICAO_LOCAL, 40)                                                                                      \
    X(USUARIO, NOME_USUARIO, 40)                                                                                       \
    X(USUARIO, LOGIN, 10)                                                                                              \
    X(CLIENTE, NOME, 50)                                                                                               \
    X(CLIENTE, CPF_CNPJ, 18)                                                                                           \
    X(CLIENTE, ENDERECO, 60)                                                                                           \
    X(CLIENTE, BAIRRO, 25)                                                                                             \
    X(CLIENTE, CIDADE, 30)                                                                                             \
    X(CLIENTE, UF, 2)                                                                                                  \
    X(CLIENTE, CEP, 9)                                                                                                 \
    X(CLIENTE, FONE1, 14)                                                                                              \
    X(CLIENTE, FONE2, 14)                                                                                              \
    X(CLIENTE, OBS, 60)                                                                                                \
    X(CLIENTE, TIPO_CLIENTE, 1)                                                                                        \
    X(CLIENTE, SITUACAO_CLIENTE, 1)                                                                                    \
    X(CLIENTE, PENDENCIA, 1)                                                                                           \
    X(P_FISICA, CI, 15)                                                                                                \
    X(P_FISICA, UF_CI, 2)                                                                                              \
    X(P_FISICA, NOME_PAI, 50)                                                                                          \
    X(P_FISICA, NOME_MAE, 50)                                                                                          \
    X(P_FISICA, NATURALIDADE, 35)                                                                                      \
    X(P_FISICA, END_TRABALHO, 60)                                                                                      \
    X(P_FISICA, FONE_TRABALHO, 14)                                                                                     \
    X(P_JURIDICA, INSC_ESTADUAL, 13)                                                                                   \
    X(P_JURIDICA, AUTORIZACAO, 30)                                                                                     \
    X(REFERENCIA, NOME, 50)                                                                                            \
    X(REFERENCIA, NOME_CONTATO, 30)                                                                                    \
    X(REFERENCIA, FONE, 14)                                                                                            \
    X(REFERENCIA, CONFIRMAR, 1)                                                                                        \
    X(CHEQUE, NUM_AGENCIA, 8)                                                                                          \
    X(CHEQUE, NUM_CONTA, 8)                                                                                            \
    X(CHEQUE, PLACA, 8)                                                                                                \
    X(CHEQUE, ALINEA, 2)                                                                                               \
    X(CHEQUE, OBS, 60)                                                                                                 \
    X(DESPESA, DESCRICAO, 50)                                                                                          \
    X(RELATORIO_CHQ_MAX, NOME_CONSULTA, 30)                                                                            \
    X(EMPRESA, CNPJ, 18)                                                                                               \
    X(EMPRESA, INSCRICAOESTADUAL, 14)                                                                                  \
    X(EMPRESA, NOMEFANTASIA, 35)                                                                                       \
    X(EMPRESA, ENDERECO, 34)                                                                                           \
    X(EMPRESA, COMPLEMENTO, 22)                                                                                        \
    X(EMPRESA, BAIRRO, 15)                                                                                             \
    X(EMPRESA, CIDADE, 30)                                                                                             \
    X(EMPRESA, UF, 2)                                                                                                  \
    X(EMPRESA, CEP, 9)                                                                                                 \
    X(EMPRESA, TELEFONE, 14)                                                                                           \
    X(EMPRESA, FAX, 14)                                                                                                \
    X(EMPRESA, CELULAR, 20)                                                                                            \
    X(EMPRESA, EMAIL, 40)                                                                                              \
    X(EMPRESA, CONTATO, 28)

namespace column {
// Each entry opens a namespace named after the table and defines an inline constexpr int named
// after the column. For example, X(CLIENTE, UF, 2) yields column::CLIENTE::UF equal to 2, usable
// wherever a constant expression is needed. The table and column names must therefore be valid C++
// identifiers. A column listed twice under one table would define the same variable twice in one
// namespace and fail to compile. That catches duplicate lines at build time rather than at run
// time.
#define KESTRO_COLUMN_SIZE(table, name, size)                                                                          \
    namespace table {                                                                                                  \
    inline constexpr int name = size;                                                                                  \
    }
// Expands the whole list at this point, inside namespace column, so every constant lands under
// kestro::column. The helper macro is undefined right after, which leaves the name free for any
// other expansion of the list. The same list is expanded again, with a different helper, in
// AllColumnSizes.
KESTRO_COLUMN_SIZES(KESTRO_COLUMN_SIZE)
#undef KESTRO_COLUMN_SIZE
}  // namespace column

// Every entry of the table, for comparing it with the database.
struct ColumnSize {
    // The table name exactly as spelled in the list, made by stringizing, e.g. "CLIENTE". It
    // points at a string literal, so it stays valid for the whole run of the program.
    const char* table;
    // The column name, stringized the same way, e.g. "UF" for the X(CLIENTE, UF, 2) line.
    const char* column;
    // The same number as the matching column:: constant, e.g. 2 for CLIENTE/UF, counted in
    // characters.
    int size;
};
// Returns one entry per X line, in list order, including tables that appear on several lines. The
// list is a function-local static, built on the first call and shared by every later call, so the
// reference stays valid for the rest of the run.
const QList<ColumnSize>& AllColumnSizes();

}  // namespace kestro
