#include "ui/FieldLimit.h"

#include "core/TextRules.h"
#include "ui/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QValidator>

namespace kestro {

namespace {

constexpr char kLimitProperty[] = "kestroColumnLimit";
constexpr char kLabelProperty[] = "kestroFieldLabel";

// The warning waits until the key or the paste being handled is over: the
// field is back to what it held by then, and a box opened in the middle of
// the line edit's own change would run inside it. Keys typed meanwhile are
// refused the same way and told once.
class TooLongNotice : public QObject {
public:
    explicit TooLongNotice(QWidget* field)
        : QObject(field)
        , m_field(field)
    {
    }

    void tell(int limit)
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this, limit] {
                m_pending = false;
                if (m_field)
                    Prompt::Warning(TooLongForColumnText(limit, FieldCaption(m_field)));
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<QWidget> m_field;
    bool m_pending = false;
};

// One validator per line edit does the kit's part: upper case and the
// column's limit. A validator the edit had before (digits only, say) still
// has the last word on what fits.
class FieldValidator final : public QValidator {
public:
    explicit FieldValidator(QLineEdit* edit)
        : QValidator(edit)
        , m_notice(new TooLongNotice(edit))
    {
    }

    static FieldValidator* of(QLineEdit* edit)
    {
        if (auto* own = dynamic_cast<FieldValidator*>(const_cast<QValidator*>(edit->validator())))
            return own;
        auto* own = new FieldValidator(edit);
        if (auto* before = const_cast<QValidator*>(edit->validator())) {
            before->setParent(own);
            own->m_inner = before;
        }
        edit->setValidator(own);
        return own;
    }

    bool upperCase = false;
    int limit = 0;

    State validate(QString& input, int& pos) const override
    {
        if (upperCase) {
            const QString upper = UpperCaseForStorage(input);
            if (upper != input)
                input = upper;
        }
        if (limit > 0 && input.size() > limit) {
            m_notice->tell(limit);
            return Invalid;
        }
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (upperCase)
            input = UpperCaseForStorage(input);
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    TooLongNotice* m_notice;
    QPointer<QValidator> m_inner;
};

// The plain-text edit has no validator: the change is taken back after the
// fact, the cursor where the operator had it.
class PlainTextRule final : public QObject {
public:
    explicit PlainTextRule(QPlainTextEdit* edit)
        : QObject(edit)
        , m_edit(edit)
        , m_notice(new TooLongNotice(edit))
        , m_accepted(edit->toPlainText())
    {
        connect(edit, &QPlainTextEdit::textChanged, this, &PlainTextRule::enforce);
    }

    static PlainTextRule* of(QPlainTextEdit* edit)
    {
        for (QObject* child : edit->children())
            if (auto* rule = dynamic_cast<PlainTextRule*>(child))
                return rule;
        return new PlainTextRule(edit);
    }

    bool upperCase = false;
    int limit = 0;

    void enforce()
    {
        if (m_enforcing)
            return;
        const QString text = m_edit->toPlainText();
        QString wanted = upperCase ? UpperCaseForStorage(text) : text;
        int position = m_edit->textCursor().position();
        if (limit > 0 && wanted.size() > limit) {
            // What was inserted ends at the cursor.
            position = qBound(0, position - int(wanted.size() - m_accepted.size()), int(m_accepted.size()));
            wanted = m_accepted;
            m_notice->tell(limit);
        }
        m_accepted = wanted;
        if (wanted == text)
            return;
        m_enforcing = true;
        m_edit->setPlainText(wanted);
        QTextCursor cursor = m_edit->textCursor();
        cursor.setPosition(qMin(position, int(wanted.size())));
        m_edit->setTextCursor(cursor);
        m_enforcing = false;
    }

private:
    QPlainTextEdit* m_edit;
    TooLongNotice* m_notice;
    QString m_accepted;
    bool m_enforcing = false;
};

void Remember(QWidget* field, int columnSize, const QString& fieldLabel)
{
    field->setProperty(kLimitProperty, columnSize);
    if (!fieldLabel.isEmpty())
        field->setProperty(kLabelProperty, fieldLabel);
}

QString CaptionText(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'*'))
        text = text.chopped(1).trimmed();
    return text;
}

}  // namespace

void LimitToColumn(QLineEdit* edit, int columnSize, const QString& fieldLabel)
{
    if (!edit || columnSize <= 0)
        return;
    Remember(edit, columnSize, fieldLabel);
    FieldValidator::of(edit)->limit = columnSize;
    // One more than the column: the line edit itself would cut a longer
    // paste to its maximum without a word; this way anything longer reaches
    // the validator, which refuses it whole.
    edit->setMaxLength(columnSize + 1);
}

void LimitToColumn(QPlainTextEdit* edit, int columnSize, const QString& fieldLabel)
{
    if (!edit || columnSize <= 0)
        return;
    Remember(edit, columnSize, fieldLabel);
    PlainTextRule::of(edit)->limit = columnSize;
}

int ColumnLimit(const QWidget* field) { return field ? field->property(kLimitProperty).toInt() : 0; }

QString FieldCaption(const QWidget* field)
{
    if (!field)
        return {};
    const QString given = field->property(kLabelProperty).toString();
    if (!given.isEmpty())
        return given;
    // A date's or a combo's line edit is captioned through its owner.
    for (const QWidget* w = field; w && !w->isWindow(); w = w->parentWidget()) {
        for (const QLabel* label : w->window()->findChildren<QLabel*>()) {
            if (label->buddy() == w) {
                const QString caption = CaptionText(label->text());
                if (!caption.isEmpty())
                    return caption;
            }
        }
        if (w != field)
            break;
    }
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    return field->objectName();
}

namespace detail {

void SetUpperCase(QLineEdit* edit)
{
    if (edit)
        FieldValidator::of(edit)->upperCase = true;
}

void SetUpperCase(QPlainTextEdit* edit)
{
    if (edit) {
        PlainTextRule::of(edit)->upperCase = true;
        PlainTextRule::of(edit)->enforce();
    }
}

}  // namespace detail

}  // namespace kestro
