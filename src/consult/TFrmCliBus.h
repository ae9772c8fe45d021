#pragma once

#include <QWidget>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kestro {

class Grid;
class PopupCombo;

// "Localização de Clientes": clients found by the beginning of their
// CPF/CNPJ, name, city or state, or all of them, by name; on demand the
// chosen client's details and references, which then follow the list, and
// what the client owes (TFrmClienteDeve). The list is read a page at a time
// as it scrolls. Nothing is written.
class TFrmCliBus : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCliBus(QWidget* parent = nullptr);

    void Search();
    void ListAll();
    void Cancel();
    void ShowMoreData();
    void ShowDebts();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void fieldChosen();
    void closeList();
    void hideDetails();
    void showDetailsOf(int row);
    void openMenu(const QPoint& position);

    PopupCombo* m_field = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_cancel = nullptr;
    Grid* m_list = nullptr;
    QGroupBox* m_detailsBox = nullptr;
    QGroupBox* m_referencesBox = nullptr;
    Grid* m_details = nullptr;
    Grid* m_references = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_debts = nullptr;
    QAction* m_moreData = nullptr;
    bool m_detailsOfPerson = true;  // the kind of details chosen with the command
};

}  // namespace kestro
