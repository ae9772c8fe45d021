#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kestro {

// The one- and two-letter codes the database keeps are these types inside
// the program; ToCode and the ...FromCode functions convert where a value
// meets the database (or a text the operator chose). A code that is none of
// a type's gives no value rather than a guess.

// USUARIO.NIVEL_ACESSO.
enum class AccessLevel {
    Manager,  // "GR"
    User,  // "US"
    Cashier,  // "CX"
};

// Which of the cheque's two clients the entry is identifying.
enum class EntryRole {
    Drawer,  // "E", emitente
    Bearer,  // "P", portador
};

// CLIENTE.TIPO_CLIENTE.
enum class PersonKind {
    Natural,  // "F", pessoa física (CPF)
    Company,  // "J", pessoa jurídica (CNPJ)
};

QString ToCode(AccessLevel level);
QString ToCode(EntryRole role);
QString ToCode(PersonKind kind);

std::optional<AccessLevel> AccessLevelFromCode(QStringView code);
std::optional<EntryRole> EntryRoleFromCode(QStringView code);
std::optional<PersonKind> PersonKindFromCode(QStringView code);

}  // namespace kestro
