#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestro {

class EntryHost;

// "CLIENTE BLOQUEADO !" for a client holding at least DIAS_MAXADEP cheques
// still to deposit: records which manager, if any, was consulted. However it
// closes ("&Consultou", "&Não Consultou", Escape, the title bar) it writes
// one RELATORIO_CHQ_MAX row, which the saved cheque marks received.
class TFrmChqMax : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqMax(EntryHost& host, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void logConsultation();

    EntryHost& m_host;
    QLineEdit* m_manager;
    QPushButton* m_consulted;
    QPushButton* m_notConsulted;
    bool m_managerConsulted = false;  // ManagerConsulted
    bool m_logged = false;
};

}  // namespace kestro
