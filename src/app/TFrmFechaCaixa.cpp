#include "app/TFrmFechaCaixa.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/CashClosing.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kestro {

TFrmFechaCaixa::TFrmFechaCaixa(const QString& cashierName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFechaCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Encerramento de Caixa"));

    QLabel* heading = MakeHeading(QStringLiteral("Encerramento de Caixa"), this);

    auto* question = new QLabel(QStringLiteral("Deseja Fazer o Encerramento do Seu Caixa ?"), this);
    question->setObjectName(QStringLiteral("lb_pergunta"));
    question->setAlignment(Qt::AlignCenter);

    auto* cashier = new QLabel(QStringLiteral("Caixa:  ") + cashierName, this);
    cashier->setObjectName(QStringLiteral("lb_caixa"));
    cashier->setAlignment(Qt::AlignCenter);

    bt_fechar_caixa = new QPushButton(QStringLiteral(" Fechar Caixa"), this);
    bt_fechar_caixa->setObjectName(QStringLiteral("bt_fechar_caixa"));
    bt_nao_fechar = new QPushButton(QStringLiteral("Não Fechar"), this);
    bt_nao_fechar->setObjectName(QStringLiteral("bt_nao_fechar"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_fechar_caixa);
    buttons->addWidget(bt_nao_fechar);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(question);
    layout->addWidget(cashier);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(bt_fechar_caixa, &QPushButton::clicked, this, &TFrmFechaCaixa::closeCash);
    // Escape rejects the dialog, which is what "Não Fechar" does.
    connect(bt_nao_fechar, &QPushButton::clicked, this, &QDialog::reject);

    InstallEnterAsTab(this);
}

void TFrmFechaCaixa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TFrmFechaCaixa::closeCash()
{
    Tdtm& dtm = Tdtm::instance();
    dtm.Write([](fb::Transaction& tx) { CloseCashAndRequestBackup(tx, Now()); });
    // The cash is closed whatever happens to the backup; the cashier is told
    // both, so a backup that never started is not taken for done.
    if (!StartBackupScript(dtm.config()))
        Prompt::Error(BackupNotStartedMessage(dtm.config().backupScriptPath()));
    Prompt::Confirmation(QStringLiteral("Caixa Encerrado Com Sucesso!"));
    accept();
}

}  // namespace kestro
