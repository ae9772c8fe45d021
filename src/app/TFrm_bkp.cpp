/*
 * Modal backup dialog that shows the current moment and the moment of the last recorded backup,
 * plus one button that starts a backup. The dates are read again on every show, so a dialog that
 * is kept and shown again never displays stale values. Pressing the button first records the
 * request in the control row and then launches the configured backup script. The message shown
 * afterwards depends only on whether the script could be started.
 */
#include "app/TFrm_bkp.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/CashClosing.h"
#include "operations/ControlRow.h"
#include "ui/FormKit.h"
#include "ui/Prompt.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestro {

namespace {
// An invalid moment, for example when no backup has been recorded yet, gives an empty label. A
// valid one shows a two-digit day, month and year, three spaces, and then the time with seconds.
QString backupMoment(const QDateTime& moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yy   hh:mm:ss")) : QString();
}
}  // namespace

TFrm_bkp::TFrm_bkp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_bkp"));
    setModal(true);
    setWindowTitle(QStringLiteral("Backup"));

    QLabel* heading = MakeHeading(QStringLiteral("Backup de Segurança"), this);

    lb_data_atual = new QLabel(this);
    lb_data_atual->setObjectName(QStringLiteral("lb_data_atual"));
    lb_ultimo_backup = new QLabel(this);
    lb_ultimo_backup->setObjectName(QStringLiteral("lb_ultimo_backup"));

    bt_backup = new QToolButton(this);
    bt_backup->setObjectName(QStringLiteral("bt_backup"));
    bt_backup->setIcon(
        QIcon::fromTheme(QStringLiteral("document-save"), style()->standardIcon(QStyle::SP_DialogSaveButton)));
    bt_backup->setIconSize(QSize(48, 48));
    bt_backup->setToolTip(QStringLiteral("Backup"));
    bt_backup->setAutoRaise(false);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Data Atal :"), this), 0, 0, Qt::AlignRight);
    dates->addWidget(lb_data_atual, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Data Último Backup:"), this), 1, 0, Qt::AlignRight);
    dates->addWidget(lb_ultimo_backup, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addLayout(dates);
    layout->addSpacing(8);
    layout->addWidget(bt_backup, 0, Qt::AlignHCenter);

    connect(bt_backup, &QToolButton::clicked, this, &TFrm_bkp::backup);
}

void TFrm_bkp::showEvent(QShowEvent* event)
{
    // The labels are refreshed before the base class shows the dialog, so they already hold
    // current values when it appears.
    refreshDates();
    QDialog::showEvent(event);
}

void TFrm_bkp::refreshDates()
{
    lb_data_atual->setText(backupMoment(Now()));
    // The last backup moment is taken from the control row in a read transaction of its own.
    const QDateTime lastBackup = Tdtm::instance().Read(
        [](fb::Transaction& tx) { return ReadControlRow(tx).lastBackup; });
    lb_ultimo_backup->setText(backupMoment(lastBackup));
}

void TFrm_bkp::backup()
{
    Tdtm& dtm = Tdtm::instance();
    // The request is committed in its own write transaction before the script is launched, so it
    // is stored even when the script cannot be started.
    dtm.Write([](fb::Transaction& tx) { RecordBackupRequest(tx, Now()); });
    // On false, the error message names the configured script path.
    if (StartBackupScript(dtm.config()))
        Prompt::Information(QStringLiteral("Copia De Segurança ExecuTada Com Sucesso!"));
    else
        Prompt::Error(BackupNotStartedMessage(dtm.config().backupScriptPath()));
}

}  // namespace kestro
