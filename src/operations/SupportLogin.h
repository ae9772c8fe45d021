#pragma once

#include "data/Firebird.h"

#include <QString>

namespace kestro {

// The support user: the one USUARIO with LOGIN "ZELADOR" at level "GR".
inline const QString kSupportLogin = QStringLiteral("ZELADOR");

// The registries behind the support login, by the argument the command
// passes.
inline const QString kSupportTargetSituation = QStringLiteral("SITUAÇÃO");

// The support login: the first user (by code) with this login whose stored
// hash matches the password must be the support user. A manager with any
// other login, the support login at another level, or a wrong password:
// false. Login and password are compared upper case, as they are typed.
bool SupportLoginAccepted(fb::Transaction& tx, const QString& login, const QString& password);

// "Login ou Senha Inválidos!\r\rSuporte:\r" and the support contact.
QString SupportLoginRefusal(const QString& contact);

}  // namespace kestro
