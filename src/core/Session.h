#pragma once

#include "core/Codes.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kestro {

// Who works at this station and the values of the day the windows go by.
// The main window owns the one session of the program and hands it to the
// windows that need it; only the main window and the login change it.
class Session {
public:
    bool isLoggedIn() const { return m_level.has_value(); }
    int userCode() const { return m_userCode; }  // USUARIO.CD_USUARIO; 0 while nobody is logged in
    const QString& userName() const { return m_userName; }  // USUARIO.NOME_USUARIO
    std::optional<AccessLevel> accessLevel() const { return m_level; }
    QDate cashDate() const { return m_cashDate; }  // TRANSFERENCIA.D_CAIXA, read at each login
    double dieselPrice() const { return m_dieselPrice; }  // latest PRECO_DIESEL.PRECO; 0 when none

    void logIn(int userCode, const QString& userName, AccessLevel level);
    void setCashDate(const QDate& date) { m_cashDate = date; }
    void setDieselPrice(double price) { m_dieselPrice = price; }
    // Nothing of the user who leaves stays behind, his rights least of all.
    // The diesel price is the station's and stays.
    void logOut();

private:
    int m_userCode = 0;
    QString m_userName;
    std::optional<AccessLevel> m_level;
    QDate m_cashDate;
    double m_dieselPrice = 0.0;
};

}  // namespace kestro
