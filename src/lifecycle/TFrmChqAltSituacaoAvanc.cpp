/*
 * Opens the base situation dialog in its advanced kind and gives it its own object name and title.
 */
#include "lifecycle/TFrmChqAltSituacaoAvanc.h"

namespace kestro {

TFrmChqAltSituacaoAvanc::TFrmChqAltSituacaoAvanc(const ChequeKey& cheque, QWidget* parent)
    : TFrmChqAltSituacao(cheque, SituationChangeKind::Advanced, parent)
{
    setObjectName(QStringLiteral("FrmChqAltSituacaoAvanc"));
    setWindowTitle(QStringLiteral("Alteração de Situação de Cheques (Avançado)"));
}

}  // namespace kestro
