/*
 * Builds the batch entry window on top of the counter window. It adds a user list, a receipt date
 * and five keep boxes in a grid placed inside the base window's vertical layout. carried() pairs
 * each box with the input it holds, and toggling, first focus, locking and unlocking all walk that
 * one list in the same order, so a new pair added there takes part in all four. StartNewCheque
 * clears only unticked inputs, checkOwnFields checks the receipt date, and prepareCheque copies
 * the user and the receipt date into the new cheque.
 */
#include "intake/TFrmChqIncAtualizacao.h"

#include "clients/TFrmcadcli_Atualizacao.h"
#include "core/Clock.h"
#include "data/Tdtm.h"
#include "intake/TFrmBcoCad3.h"
#include "intake/TFrmChqAutAtualizacao.h"
#include "intake/TFrmChqMaxAtualizacao.h"
#include "operations/UserRegistry.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestro {

namespace {

// A box without caption beside its input. The operator ticks it with the
// mouse: it takes no place in the tab order, which stays the inputs' own.
QCheckBox* MakeBox(const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TFrmChqIncAtualizacao::TFrmChqIncAtualizacao(const Session& session, QWidget* parent)
    : TFrmChqInc(session, Variant::Batch, parent)
{
    setObjectName(QStringLiteral("FrmChqIncAtualizacao"));
    setWindowTitle(QStringLiteral("Inserção de Cheques"));
    m_heading->setText(QStringLiteral("Incluir Cheque  Em Lote"));

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cbox_usu"));
    m_user->setMinimumWidth(220);
    m_received = new DateEdit(this);
    m_received->setObjectName(QStringLiteral("edit_dataRec"));
    m_keepUser = MakeBox(QStringLiteral("CqBox_usu"), this);
    m_keepReceived = MakeBox(QStringLiteral("cqBox_DRec"), this);
    m_keepDue = MakeBox(QStringLiteral("cqBox_DVenc"), this);
    m_keepDrawer = MakeBox(QStringLiteral("CqBox_emi"), this);
    m_keepBearer = MakeBox(QStringLiteral("CqBox_por"), this);

    auto* leading = new QGridLayout;
    leading->addWidget(Caption(QStringLiteral("Nome do Usuário"), m_user, this), 0, 0);
    leading->addWidget(Caption(QStringLiteral("Data Rebimento"), m_received, this), 0, 2);
    leading->addWidget(Caption(QStringLiteral("Data Vencimento"), m_due, this), 0, 4);
    leading->addWidget(m_user, 1, 0);
    leading->addWidget(m_keepUser, 1, 1);
    leading->addWidget(m_received, 1, 2);
    leading->addWidget(m_keepReceived, 1, 3);
    leading->addWidget(m_due, 1, 4);
    leading->addWidget(m_keepDue, 1, 5);
    leading->setColumnStretch(6, 1);
    // Index 1 places the grid right after the base layout's first item. The static_cast relies on
    // the base window's layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, leading);
    m_fields->addWidget(m_keepDrawer, 1, 1);
    m_fields->addWidget(m_keepBearer, 1, 3);

    // Only the user and receipt inputs are chained here, ahead of the due date. The boxes take no
    // focus, so they stay out of the tab order.
    setTabOrder(m_user, m_received);
    setTabOrder(m_received, m_due);
    // Each pair is captured by value, because carried() returns a fresh list on every call.
    for (const Carried& c : carried())
        connect(c.box, &QCheckBox::toggled, this, [this, c] { boxToggled(c); });

    fillUsers();
    StartNewCheque();
    focusStart();
}

QList<TFrmChqIncAtualizacao::Carried> TFrmChqIncAtualizacao::carried() const
{
    return {{m_keepUser, m_user},
            {m_keepReceived, m_received},
            {m_keepDue, m_due},
            {m_keepDrawer, m_drawer},
            {m_keepBearer, m_bearer}};
}

void TFrmChqIncAtualizacao::fillUsers()
{
    // The empty filter lists users by name, with each user's code kept as item data; prepareCheque
    // reads that code back.
    const QList<UserRow> users = Tdtm::instance().Read([](fb::Transaction& tx) { return UsersNamedFrom(tx, {}); });
    for (const UserRow& u : users)
        m_user->addItem(u.name, u.code);
    // Index -1 leaves no user chosen, which hasMissingFields counts as missing until the operator
    // picks one.
    m_user->setCurrentIndex(-1);
}

void TFrmChqIncAtualizacao::boxToggled(const Carried& c)
{
    // A ticked input keeps its value; leaving it by the tick (the focus moves
    // on) identifies a document typed there, as leaving it any way does.
    c.input->setEnabled(!c.box->isChecked());
}

// A ticked input keeps its value. For the drawer and bearer, the found client code is kept too, so
// a kept document carries its client into the next cheque. Unticked ones drop the code to 0 along
// with the text.
void TFrmChqIncAtualizacao::StartNewCheque()
{
    if (!m_keepUser->isChecked())
        m_user->setCurrentIndex(-1);
    if (!m_keepReceived->isChecked())
        m_received->clear();
    if (!m_keepDue->isChecked())
        m_due->clear();
    if (!m_keepDrawer->isChecked()) {
        m_drawer->clear();
        m_drawerCode = 0;
    }
    if (!m_keepBearer->isChecked()) {
        m_bearer->clear();
        m_bearerCode = 0;
    }
    startNewRow();
}

// Focus goes to the first unticked input in carried() order: user, receipt, due, drawer, bearer.
// With all five ticked, for example a pile from one drawer and bearer received on one day, it goes
// straight to the value.
void TFrmChqIncAtualizacao::focusStart()
{
    for (const Carried& c : carried()) {
        if (!c.box->isChecked()) {
            focusControl(c.input);
            return;
        }
    }
    focusControl(m_value);
}

QList<QWidget*> TFrmChqIncAtualizacao::lockedControls() const
{
    // Each box and its input are added to the base window's list, so they lock along with the
    // counter's own controls.
    QList<QWidget*> controls = TFrmChqInc::lockedControls();
    for (const Carried& c : carried())
        controls << c.box << c.input;
    return controls;
}

void TFrmChqIncAtualizacao::UnlockEntry()
{
    TFrmChqInc::UnlockEntry();
    // After the base unlock, an input is enabled again only while its box is unticked, keeping the
    // hold that boxToggled set.
    for (const Carried& c : carried())
        c.input->setEnabled(!c.box->isChecked());
}

bool TFrmChqIncAtualizacao::hasMissingFields() const
{
    // An unchosen user (index -1) or an empty receipt date counts as missing, alongside the base
    // window's fields.
    return TFrmChqInc::hasMissingFields() || m_received->isEmpty() || m_user->currentIndex() < 0;
}

bool TFrmChqIncAtualizacao::checkOwnFields()
{
    const QDate received = m_received->date();
    if (!received.isValid()) {
        Prompt::Warning(QStringLiteral("Data de Recebimento Inválida!"));
        focusControl(m_received);
        return false;
    }
    // A cheque cannot have been received on a day still to come.
    if (received > Today()) {
        Prompt::Warning(QStringLiteral("Data de Recebimento Não Pode Ser Maior Que o Dia Atual!"));
        focusControl(m_received);
        return false;
    }
    return true;
}

NewCheque TFrmChqIncAtualizacao::prepareCheque() const
{
    NewCheque c;
    c.user = m_user->currentData().toInt();
    c.received = m_received->date();
    // The situation date and the cash date both take the receipt date, so all three dates of the
    // stored cheque are the same day.
    c.situationDate = c.received;
    // The cheque belongs to the cash of the day it was received: its payment
    // term counts from that day too.
    c.cashDate = c.received;
    return c;
}

QString TFrmChqIncAtualizacao::historyQuestion(bool isCpf) const
{
    return isCpf ? QStringLiteral("Cliente Não Emitiu Cheques Atualmete.\r\r          Fazer Busca no Histórico?")
                 : QStringLiteral("Cliente Não Emitiu Cheques Atualmete.\r\r          Fazer busca no Histórico?");
}

// Whichever role was released, the keyboard returns to the value field.
QWidget* TFrmChqIncAtualizacao::focusAfterRelease(EntryRole) const { return m_value; }

void TFrmChqIncAtualizacao::runReleaseWindow()
{
    // The cast selects the EntryHost base, which is how the release window receives this window.
    RunNewModal<TFrmChqAutAtualizacao>(static_cast<EntryHost&>(*this), this);
}

void TFrmChqIncAtualizacao::runLimitWindow()
{
    RunNewModal<TFrmChqMaxAtualizacao>(static_cast<EntryHost&>(*this), this);
}

void TFrmChqIncAtualizacao::runBankRegistration()
{
    RunNewModal<TFrmBcoCad3>(static_cast<EntryHost&>(*this), this);
}

void TFrmChqIncAtualizacao::runClientRegistration()
{
    RunNewModal<TFrmcadcli_Atualizacao>(static_cast<ClientRegistrationHost&>(*this), this);
}

}  // namespace kestro
