#pragma once

#include "intake/TFrmBcoCad.h"

namespace kestro {

// The quick bank registration of the old-style entry: saved, the entry goes
// on at "Data Recebimento"; left, it goes back to the bank number.
class TFrmBcoCad2 : public TFrmBcoCad {
    Q_OBJECT
public:
    explicit TFrmBcoCad2(ChequeDataHost& host, QWidget* parent = nullptr)
        : TFrmBcoCad(host, parent)
    {
        setObjectName(QStringLiteral("FrmBcoCad2"));
    }
};

}  // namespace kestro
