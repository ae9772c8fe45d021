/*
 * Records who logged in and clears the cash date; logging out resets every field except the diesel
 * price.
 */
#include "core/Session.h"

namespace kestro {

void Session::logIn(int userCode, const QString& userName, AccessLevel level)
{
    m_userCode = userCode;
    m_userName = userName;
    m_level = level;
    m_cashDate = {};
}

void Session::logOut()
{
    // The price is saved before the whole session is reset and is then put back.
    const double price = m_dieselPrice;
    *this = {};
    m_dieselPrice = price;
}

}  // namespace kestro
