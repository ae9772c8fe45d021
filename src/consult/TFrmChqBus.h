#pragma once

#include "operations/ChequeFilter.h"

#include <QWidget>

#include <functional>

namespace kestro {

class ChequeFilterPanel;
class Grid;

// "Localização de Cheques": the everyday cheque locator. The same filter
// builder as the general search (with its own description forms and
// messages), one condition, one list that shows more of each cheque: the
// bearer, the user who took it in, its remark, its expenses and what is
// left to settle. Read a page at a time as it scrolls; no totals, no print.
class TFrmChqBus : public QWidget {
    Q_OBJECT
public:
    explicit TFrmChqBus(QWidget* parent = nullptr);
    ~TFrmChqBus() override;

    // Lists the cheques of a filter made elsewhere (ChequeFilterPanel::ConsultFilter).
    void ConsultFilter(const std::function<void(ChequeFilter&)>& build);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool runQuery(const ChequeFilter& filter);

    ChequeFilterPanel* m_panel;
    Grid* m_list = nullptr;
};

}  // namespace kestro
