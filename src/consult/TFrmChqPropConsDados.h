#pragma once

#include "core/ChequeKey.h"

#include <QDialog>

class QTabWidget;

namespace kestro {

// "Consulta de propriedade ": one cheque's history of situations and of
// locations, its expenses with their total and its settlement payments with
// what is still owed, read when the window is made. Opens on the last tab.
class TFrmChqPropConsDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqPropConsDados(const ChequeKey& cheque, QWidget* parent = nullptr);
};

}  // namespace kestro
