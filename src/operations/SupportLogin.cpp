/*
 * Decides whether typed credentials belong to the support user: it authenticates through
 * AuthenticateUser, then also requires manager level and the support login. It also builds the
 * refusal text.
 */
#include "operations/SupportLogin.h"

#include "core/TextRules.h"
#include "operations/Users.h"

namespace kestro {

bool SupportLoginAccepted(fb::Transaction& tx, const QString& login, const QString& password)
{
    const QString typedLogin = UpperCaseForStorage(login);
    if (typedLogin.isEmpty())
        return false;
    const auto user = AuthenticateUser(tx, typedLogin, UpperCaseForStorage(password));
    return user && user->level == AccessLevel::Manager && user->login == kSupportLogin;
}

QString SupportLoginRefusal(const QString& contact)
{
    return QStringLiteral("Login ou Senha Inválidos!\r\rSuporte:\r") + contact;
}

}  // namespace kestro
