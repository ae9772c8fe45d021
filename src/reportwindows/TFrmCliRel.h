#pragma once

#include "reportwindows/ReportWindow.h"

class QComboBox;

namespace kestro {

class ControlMoves;
class PopupCombo;
class UpperLineEdit;

// "Relátorio de Clientes": the clients that match one chosen item (name,
// city or document beginning with a text, registration date, person type,
// blocking situation, pending issues), by name, printed through TFrmCliImp
// in the preview.
class TFrmCliRel : public ReportWindow {
    Q_OBJECT
public:
    enum Item { Name, City, Document, RegistrationDate, Kind, Situation, WithPendingIssues };

    explicit TFrmCliRel(QWidget* parent = nullptr);
    ~TFrmCliRel() override;

    void Search() override;
    void Cancel() override;
    void Print() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Nothing chosen, no value, no value input shown; the list closed when
    // `closeTheList`.
    void resetChoices(bool closeTheList);
    // Shows the input of the item chosen and moves to it.
    void showChosenInput();
    QWidget* inputOf(int item) const;
    void controlLeft(QWidget* control);
    void controlEntered(QWidget* control);

    PopupCombo* m_item;
    UpperLineEdit* m_text;
    DateEdit* m_date;
    QComboBox* m_kind;
    QComboBox* m_situation;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
