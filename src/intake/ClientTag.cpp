/*
 * Pairs a document line edit with a name label and a hidden red BLOQUEADO label. showClient
 * records the field's text at the moment of showing. A textChanged connection then clears
 * everything once the text differs from what was recorded. showSameAs copies another tag's client,
 * so two fields can show the same one.
 */
#include "intake/ClientTag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kestro {

ClientTag::ClientTag(QLineEdit* field, const QString& suffix, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
{
    setFocusPolicy(Qt::NoFocus);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lb_nome_") + suffix);
    // A long name is cut on the screen, never in the label: the fields keep
    // their widths.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->setTextFormat(Qt::PlainText);
    m_blockedLabel = new QLabel(QStringLiteral("BLOQUEADO"), this);
    m_blockedLabel->setObjectName(QStringLiteral("lb_bloq_") + suffix);
    QFont bold = m_blockedLabel->font();
    bold.setBold(true);
    m_blockedLabel->setFont(bold);
    m_blockedLabel->setStyleSheet(QStringLiteral("color: red"));
    m_blockedLabel->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_blockedLabel);
    layout->addWidget(m_name, 1);
    // The connection fires on every text change, typed or set by the program.
    connect(field, &QLineEdit::textChanged, this, &ClientTag::fieldChanged);
}

void ClientTag::showClient(const QString& name, bool blocked)
{
    m_shown = true;
    // Snapshot of the field's text: shown for "123", the tag clears when the text becomes "1234".
    m_shownFor = m_field->text();
    m_clientName = name;
    m_blocked = blocked;
    m_name->setText(name);
    // The tooltip carries the full name, since the label may cut it short.
    m_name->setToolTip(name);
    m_blockedLabel->setVisible(blocked);
}

void ClientTag::showSameAs(const ClientTag& other)
{
    // Only the name and blocked flag are copied; showClient records this tag's own field text, not
    // the other field's.
    if (!other.m_shown)
        clear();
    else
        showClient(other.m_clientName, other.m_blocked);
}

void ClientTag::clear()
{
    m_shown = false;
    m_shownFor.clear();
    m_clientName.clear();
    m_blocked = false;
    m_name->clear();
    m_name->setToolTip({});
    m_blockedLabel->hide();
}

void ClientTag::fieldChanged(const QString& text)
{
    // Setting the same text again keeps the tag. An already cleared tag is left alone.
    if (m_shown && text != m_shownFor)
        clear();
}

}  // namespace kestro
