/*
 * Lets a cashier pick the date of a new cash period and opens that period in the database.
 * openCash checks the date, writes the period in one transaction, clears the pending flag and
 * accepts. Until then, cashOpenPending answers true.
 */
#include "app/TFrmAbreCaixa.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/ControlRow.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmAbreCaixa::TFrmAbreCaixa(int cashierCode, const QString& cashierName, QWidget* parent)
    : QDialog(parent)
    , m_cashierCode(cashierCode)
{
    setObjectName(QStringLiteral("FrmAbreCaixa"));
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = new QLabel(QStringLiteral("Abertura de Caixa"), this);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    auto* cashier = new QLabel(QStringLiteral("Caixa:  ") + cashierName, this);
    cashier->setObjectName(QStringLiteral("lb_caixa"));
    auto* dateLabel = new QLabel(QStringLiteral("Data de Abertura do Caixa"), this);
    m_date = new DateEdit(this);
    m_date->setObjectName(QStringLiteral("Edit_data_caixa"));
    m_date->setDate(Today());
    dateLabel->setBuddy(m_date);
    m_open = new QPushButton(QStringLiteral("Abrir Caixa"), this);
    m_open->setObjectName(QStringLiteral("bt_abrir_caixa"));
    // Not an auto-default button, so pressing Enter in the date field does not open the cash on
    // its own.
    m_open->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(cashier);
    layout->addWidget(dateLabel);
    layout->addWidget(m_date);
    layout->addWidget(m_open, 0, Qt::AlignRight);

    connect(m_open, &QPushButton::clicked, this, [this] { Guarded([&] { openCash(); }); });
    InstallEnterAsTab(this);
    m_date->setFocus();
}

void TFrmAbreCaixa::openCash()
{
    const QDate chosen = m_date->date();
    const QDate today = Today();
    // Only today or the day before passes. With today the 10th, the 10th and the 9th are accepted;
    // the 8th or the 11th gets a warning, and focus goes back to the date.
    if (chosen != today && chosen != today.addDays(-1)) {
        Prompt::Warning(QStringLiteral("Data Inválida!"));
        m_date->setFocus();
        return;
    }
    // If the write throws, the lines after it never run, so the flag stays 'S' and the dialog
    // stays open.
    Tdtm::instance().Write([&](fb::Transaction& tx) { OpenCashPeriod(tx, chosen, m_cashierCode); });
    m_cashOpenPending = u'N';
    accept();
}

}  // namespace kestro
