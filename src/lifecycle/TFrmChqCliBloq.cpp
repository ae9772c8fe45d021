/*
 * A client-blocking dialog fixed to the Block effect, with its own object name.
 */
#include "lifecycle/TFrmChqCliBloq.h"

namespace kestro {

TFrmChqCliBloq::TFrmChqCliBloq(const ChequeKey& cheque, QWidget* parent)
    : ClientBlockingDialog(cheque, BlockingEffect::Block, parent)
{
    setObjectName(QStringLiteral("FrmChqCliBloq"));
}

}  // namespace kestro
