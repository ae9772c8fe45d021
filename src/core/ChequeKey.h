#pragma once

#include <QString>

namespace kestro {

// What names one cheque everywhere: CHEQUE's primary key and the four columns
// by which its history, location history, expenses and payments point to it.
struct ChequeKey {
    int drawer = 0;  // CD_CLIENTE_EMITENTE
    int bearer = 0;  // CD_CLIENTE_PORTADOR
    int bank = 0;  // NUM_BANCO
    int number = 0;  // NUM_CHEQUE

    bool operator==(const ChequeKey&) const = default;
    // A key read from a row that had none has every part 0.
    bool isNull() const { return drawer == 0 && bearer == 0 && bank == 0 && number == 0; }
};

}  // namespace kestro
