#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

class EntryHost;

// "CLIENTE BLOQUEADO !": a manager ("GR") or user ("US") releases the blocked
// client for the cheque being entered with login and password. "&Liberar"
// with a valid login releases and closes; a wrong one or a cashier's keeps
// the window open; "&Cancelar" refuses the release. Closing it any other way
// leaves the entry as it was, locked.
class TFrmChqAut : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqAut(EntryHost& host, QWidget* parent = nullptr);

    void Release();
    void Cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    EntryHost& m_host;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QPushButton* m_release;
    QPushButton* m_cancel;
};

}  // namespace kestro
