#pragma once

#include "lifecycle/TFrmChqAltSituacao.h"

namespace kestro {

// "Alteração de Situação de Cheques (Avançado)": the situation window for
// corrections. It warns on opening, offers every situation but those only a
// settlement sets (9, 10), warns but goes on for a cheque already closed, and
// does not empty the new deposit date when a return is chosen.
class TFrmChqAltSituacaoAvanc : public TFrmChqAltSituacao {
    Q_OBJECT
public:
    explicit TFrmChqAltSituacaoAvanc(const ChequeKey& cheque, QWidget* parent = nullptr);
};

}  // namespace kestro
