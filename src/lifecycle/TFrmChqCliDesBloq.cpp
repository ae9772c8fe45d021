/*
 * A client-blocking dialog fixed to the Release effect, with its own object name.
 */
#include "lifecycle/TFrmChqCliDesBloq.h"

namespace kestro {

TFrmChqCliDesBloq::TFrmChqCliDesBloq(const ChequeKey& cheque, QWidget* parent)
    : ClientBlockingDialog(cheque, BlockingEffect::Release, parent)
{
    setObjectName(QStringLiteral("FrmChqCliDesBloq"));
}

}  // namespace kestro
