/*
 * A modal dialog that edits one stored row: three day or cheque counts and the hour for depositing
 * cheques at the bank. The constructor builds the form and fills it through load, which reads the
 * row in a read transaction. Salvar requires all four inputs, turns blank text into an absent
 * count and a typed time into a QTime, and writes the row in one write transaction. Only when the
 * write succeeds does it confirm and close with accept. Otherwise the dialog stays open with the
 * typed values.
 */
#include "registries/TFrmCadDiasDevol1.h"

#include "core/UserError.h"
#include "data/Tdtm.h"
#include "operations/DayCounts.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {
// QIntValidator keeps the text to digits within 0 to 99999, but it still lets the field be empty.
// The validator is parented to the edit, so it is destroyed along with it.
QLineEdit* countEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new QIntValidator(0, 99999, edit));
    edit->setMaximumWidth(80);
    return edit;
}

// Blank or all-space text gives no value rather than zero, so an empty field stays apart from a
// real 0. For example, " 12 " gives 12.
std::optional<int> countOf(const QLineEdit* edit)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text.toInt();
}

// This is the reverse of countOf: an absent count shows as empty text, and 7 shows as "7".
QString countText(const std::optional<int>& value) { return value ? QString::number(*value) : QString(); }
}  // namespace

// The list is built once, on the first call, and reused afterwards. Trailing spaces in the texts
// are kept as they are.
const QStringList& TFrmCadDiasDevol1::LabelTexts()
{
    // The system's own texts; its "\r\n" are the line breaks shown.
    static const QStringList texts = [] {
        QStringList raw = {
            QStringLiteral("Informe a Quantidade de Dias Para Baixar os \r\nCheques na Situação:   Devolvido1."),
            QStringLiteral("Informe a Quantidade de Dias Para Baixar os\r\nCheques na Situação:   Em Compensação."),
            QStringLiteral("Informe o Limite Máximo de Cheques na  \r\nSituação: A Depositar.   "),
            QStringLiteral("Informe o Horário para Depositar os Cheques \r\nno Banco.  \r\n  "),
        };
        // Each "\r\n" pair becomes a single "\n", so each pair shows as one line break rather than
        // two control characters.
        for (QString& t : raw)
            t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return raw;
    }();
    return texts;
}

TFrmCadDiasDevol1::TFrmCadDiasDevol1(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCadDiasDevol1"));
    setWindowTitle(QStringLiteral("Manutenção de  Cheques"));
    setModal(true);

    m_devol1 = countEdit(QStringLiteral("Edit_dias_devol1"), this);
    m_emComp = countEdit(QStringLiteral("Edit_dias_emcomp"), this);
    m_maxADep = countEdit(QStringLiteral("Edit_dias_maxadep"), this);
    m_bankTime = MaskedLineEdit::Time(this);
    m_bankTime->setObjectName(QStringLiteral("Edit_hr_comp_chq"));
    m_bankTime->setMaximumWidth(80);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_dias"), this);

    const QList<QWidget*> inputs = {m_devol1, m_emComp, m_maxADep, m_bankTime};
    const QStringList labelNames = {"lb_dias_devol1", "lb_dias_emcomp", "lb_dias_maxadep", "lb_hr_comp_chq"};
    auto* grid = new QGridLayout;
    // i walks three parallel lists together: inputs, labelNames and LabelTexts. All three must
    // keep the same length and order, four entries each. The buddy lets the label's mnemonic put
    // focus on its input.
    for (int i = 0; i < inputs.size(); ++i) {
        auto* label = new QLabel(LabelTexts().at(i), this);
        label->setObjectName(labelNames.at(i));
        label->setBuddy(inputs.at(i));
        grid->addWidget(label, i, 0);
        grid->addWidget(inputs.at(i), i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Manutenção de Cheques"), this));
    layout->addLayout(grid);
    layout->addWidget(m_save, 0, Qt::AlignRight);
    setTabOrder(m_devol1, m_emComp);
    setTabOrder(m_emComp, m_maxADep);
    setTabOrder(m_maxADep, m_bankTime);
    setTabOrder(m_bankTime, m_save);

    connect(m_save, &QPushButton::clicked, this, &TFrmCadDiasDevol1::Salvar);
    InstallEnterAsTab(this);
    CentreOnDesktop(this);
    // The read runs under Guarded, so a failed read does not abort construction. The fields are
    // simply left empty.
    Guarded([&] { load(); });
}

void TFrmCadDiasDevol1::load()
{
    const DayCountRow counts = Tdtm::instance().Read([](fb::Transaction& tx) { return ReadDayCounts(tx); });
    m_devol1->setText(countText(counts.devol1));
    m_emComp->setText(countText(counts.emComp));
    m_maxADep->setText(countText(counts.maxADep));
    // A stored time that is not valid shows as a blank field instead of a formatted "hh:mm".
    m_bankTime->setText(counts.bankTime.isValid() ? counts.bankTime.toString(QStringLiteral("hh:mm")) : QString());
}

void TFrmCadDiasDevol1::Salvar()
{
    // All four inputs are required. This check runs before any parsing, so a blank field never
    // reaches countOf as an absent value.
    if (m_devol1->text().trimmed().isEmpty() || m_emComp->text().trimmed().isEmpty()
        || m_maxADep->text().trimmed().isEmpty() || m_bankTime->isBlank()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    const bool saved = Guarded([&] {
        DayCountRow counts;
        counts.devol1 = countOf(m_devol1);
        counts.emComp = countOf(m_emComp);
        counts.maxADep = countOf(m_maxADep);
        counts.bankTime = m_bankTime->time();
        // The mask can be filled with digits that make no real time, such as 25:70. The throw
        // inside Guarded then stops before the write, so nothing is stored.
        if (!counts.bankTime.isValid())
            throw UserError(QStringLiteral("'%1' não é um horário válido (hh:mm). Nada foi gravado.")
                                .arg(m_bankTime->displayText().trimmed()));
        Tdtm::instance().Write([&](fb::Transaction& tx) { SaveDayCounts(tx, counts); });
    });
    // On failure the dialog stays open and keeps the typed values for another try.
    if (!saved)
        return;
    Prompt::Information(QStringLiteral("Operação Salva Com Sucesso !"));
    accept();
}

}  // namespace kestro
