#pragma once

#include <QWidget>

namespace kestro {

class ClientForm;
class StatusLine;

// "Cadastro de Clientes": registers one client after another, natural
// persons and companies, with their details and references (ClientForm).
// A child window of the main window, shown maximised. Each client saved is
// named with the time in the status line (lb_status_cli). Closing it while a
// client stored by "&Mais Campos" is still open removes that client.
class TFrmCliCad : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCliCad(QWidget* parent = nullptr);
    ~TFrmCliCad() override;

    ClientForm* form() const { return m_form; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSaved(int clientCode);

    ClientForm* m_form;
    StatusLine* m_status;
    bool m_maximised = false;
};

}  // namespace kestro
