#include "ui/DateEdit.h"

#include "core/Clock.h"
#include "core/Dates.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace kestro {

namespace {

constexpr QChar kBlank = u'_';

// Every digit optional: a masked line edit only reports editingFinished for
// acceptable input, and an empty date or a two-digit year must be acceptable.
// Whether the text is a date is decided here, not by the mask.
const QString kMask = QStringLiteral("00/00/0000;_");

QString WithoutBlanks(QString part) { return part.remove(kBlank).remove(u' '); }

bool IsBlankText(const QString& display)
{
    for (QChar c : display) {
        if (c != kBlank && c != u' ' && c != u'/')
            return false;
    }
    return true;
}

// The mask keeps day, month and year at fixed places; whatever was left
// blank inside a part is dropped, so "5_/3_/26__" reads as 5/3/26.
std::optional<QDate> ParseDisplay(const QString& display)
{
    if (IsBlankText(display))
        return QDate();
    const QString text = WithoutBlanks(display.mid(0, 2)) + u'/' + WithoutBlanks(display.mid(3, 2)) + u'/'
        + WithoutBlanks(display.mid(6, 4));
    return ParseDate(text);
}

}  // namespace

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setInputMask(kMask);
    m_button = new QToolButton(this);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Calendário"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);

    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    setSizePolicy(m_edit->sizePolicy());

    connect(m_edit, &QLineEdit::editingFinished, this, &DateEdit::onEditingFinished);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(this, &QObject::objectNameChanged, this, &DateEdit::nameEdit);
    m_edit->installEventFilter(this);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A masked edit entered from the keyboard puts its cursor on the first
    // blank, which a filled date does not have: typing would go nowhere.
    // Start at the first position instead, so a typed date overwrites; a
    // date offered and still there is selected whole, so a typed one
    // replaces it.
    if (watched == m_edit && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                m_edit,
                [this] {
                    if (m_offered.isValid() && date() == m_offered)
                        m_edit->selectAll();
                    else
                        m_edit->setCursorPosition(0);
                },
                Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

QDate DateEdit::date() const
{
    const std::optional<QDate> parsed = ParseDisplay(m_edit->displayText());
    return parsed ? *parsed : QDate();
}

void DateEdit::setDate(const QDate& date)
{
    const QDate shown = DateOrEmpty(date);
    if (shown.isNull())
        m_edit->clear();
    else
        m_edit->setText(shown.toString(QStringLiteral("dd/MM/yyyy")));
}

void DateEdit::clear() { m_edit->clear(); }

void DateEdit::offerDate(const QDate& date)
{
    setDate(date);
    m_offered = date;
}

bool DateEdit::isEmpty() const { return IsBlankText(m_edit->displayText()); }

bool DateEdit::hasValidInput() const { return ParseDisplay(m_edit->displayText()).has_value(); }

void DateEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
}

bool DateEdit::isReadOnly() const { return m_edit->isReadOnly(); }

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setGridVisible(true);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::onCalendarPicked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::onCalendarPicked);
    }
    const QDate current = date();
    m_calendar->setSelectedDate(current.isValid() ? current : Today());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::onCalendarPicked(const QDate& picked)
{
    if (m_popup)
        m_popup->hide();
    setDate(picked);
    m_edit->setFocus(Qt::OtherFocusReason);
    emit editingFinished();
}

void DateEdit::onEditingFinished()
{
    const QDate current = date();
    if (current.isValid()) {
        const QString full = current.toString(QStringLiteral("dd/MM/yyyy"));
        if (m_edit->displayText() != full)
            m_edit->setText(full);
    }
    emit editingFinished();
}

void DateEdit::nameEdit()
{
    m_edit->setObjectName(objectName().isEmpty() ? QString() : objectName() + QStringLiteral("_edit"));
}

}  // namespace kestro
