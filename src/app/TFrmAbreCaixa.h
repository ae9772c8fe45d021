#pragma once

#include <QDialog>

class QPushButton;

namespace kestro {

class DateEdit;

// "Abertura de Caixa": the cashier opens a cash period dated today or
// yesterday. Accepted only when the period was opened; deletes itself on close.
class TFrmAbreCaixa : public QDialog {
    Q_OBJECT

public:
    TFrmAbreCaixa(int cashierCode, const QString& cashierName, QWidget* parent = nullptr);

    void openCash();
    bool cashOpenPending() const { return m_cashOpenPending == u'S'; }

private:
    DateEdit* m_date;
    QPushButton* m_open;
    int m_cashierCode;
    QChar m_cashOpenPending = u'S';
};

}  // namespace kestro
