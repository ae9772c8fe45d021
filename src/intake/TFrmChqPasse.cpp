/*
 * Waits in a modal dialog for the cheque reader to type its line, parsing the whole text on every
 * change. A parse error beeps, warns and clears the field. An empty result means keep waiting. A
 * complete read clears ReaderCancelled, goes to the host through ChequeRead, and accepts. Every
 * other way out passes through reject(), which sets ReaderCancelled so the host can tell a read
 * from a give-up.
 */
#include "intake/TFrmChqPasse.h"

#include "core/ChequeReader.h"
#include "core/UserError.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "ui/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmChqPasse::TFrmChqPasse(ChequeDataHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FrmChqPasse"));
    setWindowTitle(QStringLiteral("Passe  o Cheque"));
    setModal(true);

    auto* caption = new QLabel(QStringLiteral("Passe o Cheque"), this);
    caption->setObjectName(QStringLiteral("lb_titulo_passe"));
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    caption->setFont(f);
    auto* loading = new QLabel(QStringLiteral("Carregando ..."), this);
    loading->setObjectName(QStringLiteral("lb_carregando_passe"));
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("Edit_passe"));
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("bt_can_passe"));
    // As the default button it takes Enter pressed in the line edit, so Enter cancels rather than
    // submitting a partial line.
    m_cancel->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addWidget(loading, 0, Qt::AlignHCenter);
    layout->addWidget(m_line);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);

    connect(m_line, &QLineEdit::textChanged, this, [this](const QString& line) { lineChanged(line); });
    connect(m_cancel, &QPushButton::clicked, this, &TFrmChqPasse::reject);
}

void TFrmChqPasse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared on every show, so a dialog that is shown again starts from an empty line.
    m_line->clear();
    m_line->setFocus();
}

void TFrmChqPasse::lineChanged(const QString& line)
{
    std::optional<ReaderLine> read;
    // A misread line (a character the reader could not make out, a check
    // digit that does not fit) fills nothing: the window waits for the cheque
    // to be passed again, and what was typed in the entry stays as it was.
    bool ok = true;
    try {
        read = ParseReaderLine(line);
    } catch (const UserError& e) {
        ok = false;
        Prompt::Beep();
        Prompt::Warning(e.message());
    }
    if (!ok) {
        // Without the blocker, clear() would emit textChanged and re-enter lineChanged with an
        // empty line.
        QSignalBlocker quiet(m_line);
        m_line->clear();
        m_line->setFocus();
        return;
    }
    // No error and no result: the line is not complete yet, so nothing is filled.
    if (!read)
        return;
    // Set before ChequeRead, so the host already sees the read as not cancelled.
    m_host.State().ReaderCancelled = false;
    m_host.ChequeRead(*read);
    accept();
}

void TFrmChqPasse::reject()
{
    m_host.State().ReaderCancelled = true;
    QDialog::reject();
}

}  // namespace kestro
