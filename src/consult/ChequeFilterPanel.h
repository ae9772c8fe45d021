#pragma once

#include "core/MessageSeam.h"
#include "operations/ChequeFilter.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestro {

class ClientTypeAhead;
class ControlMoves;
class DateEdit;
class PopupCombo;

// What differs between the two windows that build a cheque filter.
struct FilterPanelStyle {
    FilterWording wording;
    QString freeTextName;  // objectName of the free-text input
    // The message of a value-list criterion whose text names no row.
    struct NotFound {
        MessageKind kind = MessageKind::Information;
        QString text;
    };
    std::array<NotFound, kFilterCriterionCount> notFound;

    static FilterPanelStyle Consultation();  // TFrmChqLoc
    static FilterPanelStyle Locator();  // TFrmChqBus
};

// The filter builder of the cheque consultations: the criterion list
// `Cmb_Campo`, the prompt `lb_texto`, one value input at a time (free text,
// `editvalor`, `editdata`, `cmb_geral`), "&Monta", "&E", "&Ou", "&Consultar",
// "&Limpa Filtro", and the description `filtrove`, which the window places
// under its lists (descriptionLine).
//
// The buttons follow one state table: opened / value confirmed / criterion
// added / connector added / query run / filter cleared. A typed value is
// converted, and a value list's text resolved, when "&Monta" adds it: what
// cannot be compared is refused there with a message and the filter stays
// as it was.
class ChequeFilterPanel : public QWidget {
    Q_OBJECT
public:
    // `runQuery` runs the window's lists for the filter and says whether
    // they hold any row; `clearLists` closes them and blanks their totals.
    ChequeFilterPanel(FilterPanelStyle style, std::function<bool(const ChequeFilter&)> runQuery,
                      std::function<void()> clearLists, QWidget* parent = nullptr);

    const ChequeFilter& filter() const { return m_filter; }
    QLineEdit* descriptionLine() const { return m_description; }
    QWidget* criterionList() const;
    // The panel's controls, in tab order.
    QList<QWidget*> controls() const;
    // Value inputs: Enter confirms the value in them instead of moving on.
    QList<QWidget*> enterExceptions() const;
    // After the window's controls exist: notices the operator leaving an
    // input or entering the criterion list. The focus starts on the list.
    void start();
    void stop();

    // The buttons' work.
    void AddCriterion();
    void AddConnector(FilterConnector connector);
    void Consult();
    void ClearFilter();
    // A filter made elsewhere (a chart of the manager's panel clicked):
    // `build` adds its criteria to the emptied filter, which is then shown
    // and consulted as if the operator had built it.
    void ConsultFilter(const std::function<void(ChequeFilter&)>& build);

private:
    void build();
    void criterionEntered();
    void chooseCriterion();
    void confirmValue();
    void controlLeft(const struct ControlMove& move);
    void hideInputs();
    void focusControl(QWidget* control);
    QWidget* inputOf(FilterInput input) const;
    QWidget* currentInput() const;
    QString currentText() const;
    void fillValueList(FilterCriterion criterion);
    void showNotFound(FilterCriterion criterion);
    void criterionAdded();

    FilterPanelStyle m_style;
    std::function<bool(const ChequeFilter&)> m_runQuery;
    std::function<void()> m_clearLists;
    ChequeFilter m_filter;
    std::optional<FilterCriterion> m_criterion;  // the one whose value is being typed

    PopupCombo* m_criteria = nullptr;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_freeText = nullptr;
    QLineEdit* m_amount = nullptr;
    DateEdit* m_date = nullptr;
    PopupCombo* m_valueList = nullptr;
    ClientTypeAhead* m_clients = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_and = nullptr;
    QPushButton* m_or = nullptr;
    QPushButton* m_consult = nullptr;
    QPushButton* m_clear = nullptr;
    QLineEdit* m_description = nullptr;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
