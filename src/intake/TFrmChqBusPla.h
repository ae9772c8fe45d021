#pragma once

#include <QDialog>

class QPushButton;

namespace kestro {

class EntryHost;
class Grid;
class MaskedLineEdit;

// "Busca de Placas": the cheques received for a vehicle plate. Opened by the
// entry's "P" button (with the entry as host) or by the main window's tool
// button (standalone); either way, when it closes an open entry window gets
// the plate in its plate field.
class TFrmChqBusPla : public QDialog {
    Q_OBJECT
public:
    // Standalone, as the main window opens it: the host is the open entry
    // window, if any, when the search closes.
    explicit TFrmChqBusPla(QWidget* parent = nullptr);
    TFrmChqBusPla(QWidget* parent, EntryHost* host);

    // Puts `plate` in the plate field and searches.
    void SearchFor(const QString& plate);
    void Search();

    void done(int result) override;

private:
    EntryHost* m_host = nullptr;
    bool m_standalone = true;
    MaskedLineEdit* m_plate;
    QPushButton* m_search;
    Grid* m_list;
};

}  // namespace kestro
