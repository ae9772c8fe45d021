#pragma once

#include <QDate>
#include <QString>

namespace kestro {

// Who is logged in at this station. Filled by the main window (diesel price)
// and the login (the rest); read everywhere; a logout does not clear it.
struct LoginRecord {
    int UserCode = 0;           // USUARIO.CD_USUARIO
    QString UserName;
    QString AccessLevel;        // "GR", "US" or "CX"
    QDate CashDate;             // TRANSFERENCIA.D_CAIXA, read at each login
    double DieselPrice = 0.0;   // latest PRECO_DIESEL.PRECO
};

inline LoginRecord CurrentLogin;

}  // namespace kestro
