/*
 * Renames a registered bank. The number combo is filled from the database on its first entry, and
 * the text already typed is kept. Leaving the number looks up the typed bank and fills its name,
 * or warns and returns focus when the bank is not found. Saving needs both fields and reads the
 * number again. A successful rename clears the form for the next bank; Cancelar only clears it.
 */
#include "registries/TFrmBcoAlt.h"

#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/BankRegistry.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FieldLimit.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kestro {

namespace {
// Turns the UserError from ParseBankNumber into an empty optional, so unparsable text is treated
// as an unregistered bank and not reported as a parse error. Other exceptions still pass through.
std::optional<int> typedNumber(const QString& text)
{
    try {
        return ParseBankNumber(text);
    } catch (const UserError&) {
        return std::nullopt;
    }
}
}  // namespace

TFrmBcoAlt::TFrmBcoAlt(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBcoAlt"));
    setWindowTitle(QStringLiteral("Alteração de Bancos"));
    setModal(true);

    m_number = new QComboBox(this);
    m_number->setObjectName(QStringLiteral("cmb_num_bco_alt"));
    m_number->setEditable(true);
    m_number->setInsertPolicy(QComboBox::NoInsert);
    MakeUpperCase(m_number->lineEdit());
    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome_bco_alt"));
    LimitToColumn(m_name, column::BANCO::NOME_BANCO);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_bco_alt"), this);
    m_cancel = MakeButton(QStringLiteral("Cancelar"), QStringLiteral("bt_cancelar_bco_alt"), this);

    LayOutForm(this, MakeHeading(QStringLiteral("Alteração de Banco"), this),
               {{QStringLiteral("Número"), m_number}, {QStringLiteral("Nome"), m_name}}, {m_save, m_cancel});

    connect(m_save, &QPushButton::clicked, this, &TFrmBcoAlt::Salvar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmBcoAlt::Cancelar);
    // Leaving the number triggers its lookup, and entering it triggers loading the list.
    new ControlMoves(
        this, {m_number},
        [this](const ControlMove& move) {
            if (move.left == m_number)
                numberLeft();
        },
        [this](const ControlMove& move) {
            if (move.entered == m_number)
                numberEntered();
        });
    EscapePresses(this, m_cancel);
    InstallEnterAsTab(this);
    CentreOnDesktop(this);
}

// The name is cleared on every entry, so a name looked up for one number is not saved with
// another. The numbers are read only while the combo is empty. The typed text is restored because
// adding items and resetting the index would replace it.
void TFrmBcoAlt::numberEntered()
{
    m_name->clear();
    if (m_number->count() > 0)
        return;
    Guarded([&] {
        const QList<int> numbers = Tdtm::instance().Read([](fb::Transaction& tx) { return BankNumbers(tx); });
        const QString typed = m_number->currentText();
        for (int n : numbers)
            m_number->addItem(QString::number(n));
        m_number->setCurrentIndex(-1);
        m_number->setEditText(typed);
    });
}

// Leaving a blank number does nothing. Text that is not a number skips the read and gets the same
// warning as a number that is not registered.
void TFrmBcoAlt::numberLeft()
{
    const QString text = m_number->currentText().trimmed();
    if (text.isEmpty())
        return;
    Guarded([&] {
        const std::optional<int> number = typedNumber(text);
        const std::optional<QString> name = number
            ? Tdtm::instance().Read([&](fb::Transaction& tx) { return FindBankName(tx, *number); })
            : std::nullopt;
        if (name) {
            m_name->setText(*name);
            m_name->setFocus();
            return;
        }
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Banco Não Cadastrado!"));
        m_number->setFocus();
    });
}

// The number is parsed again here, because the save can run without the number field ever being
// left. When the rename fails, the form is kept so the user can correct it.
void TFrmBcoAlt::Salvar()
{
    if (m_number->currentText().trimmed().isEmpty() || m_name->text().trimmed().isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    const bool saved = Guarded([&] {
        const std::optional<int> number = typedNumber(m_number->currentText());
        if (!number)
            throw UserError(QStringLiteral("Banco Não Cadastrado!"));
        Tdtm::instance().Write([&](fb::Transaction& tx) { RenameBank(tx, *number, m_name->text()); });
    });
    if (saved)
        clearSelection();
}

void TFrmBcoAlt::Cancelar() { clearSelection(); }

// Clears both fields and puts focus back on the number for the next rename; the loaded list of
// numbers stays in the combo.
void TFrmBcoAlt::clearSelection()
{
    m_number->setCurrentIndex(-1);
    m_number->clearEditText();
    m_name->clear();
    m_number->setFocus(Qt::OtherFocusReason);
}

}  // namespace kestro
