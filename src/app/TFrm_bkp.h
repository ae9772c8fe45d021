#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

namespace kestro {

// "Backup": the backup on request. The main window keeps one and shows it
// again each time, so the dates are read whenever it is shown.
class TFrm_bkp : public QDialog {
    Q_OBJECT

public:
    explicit TFrm_bkp(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshDates();
    void backup();

    QLabel* lb_data_atual;
    QLabel* lb_ultimo_backup;
    QToolButton* bt_backup;
};

}  // namespace kestro
