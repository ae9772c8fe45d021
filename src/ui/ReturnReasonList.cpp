/*
 * This file ties a combo box of return reasons to the line edit that holds the alínea code,
 * keeping the two in step both ways. Choosing an item writes its code into the edit, and each
 * change to the edit's text reselects the matching item. An event filter on the edit opens the
 * drop-down from the keyboard. The free functions read the reasons from the database, make ALINEA
 * grid columns show reason names, and ask before an unknown alínea is kept.
 */
#include "ui/ReturnReasonList.h"

#include "data/Tdtm.h"
#include "operations/ReturnReasons.h"
#include "ui/Prompt.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace kestro {

namespace {
constexpr int kCharactersShown = 34;
constexpr int kPopupWidth = 640;
}  // namespace

ReturnReasonList::ReturnReasonList(QLineEdit* code, const QList<ReturnReason>& reasons, QWidget* parent)
    : QComboBox(parent)
    , m_code(code)
    , m_reasons(reasons)
{
    // With click focus only, Tab never stops on the list, so the edit stays the field the keyboard
    // works in.
    setFocusPolicy(Qt::ClickFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kCharactersShown);
    // The drop-down is wider than the closed box, which is sized for 34 characters. Long captions
    // are cut at the right, and each item's tooltip holds the whole caption.
    view()->setMinimumWidth(kPopupWidth);
    view()->setTextElideMode(Qt::ElideRight);
    for (const ReturnReason& r : reasons) {
        addItem(ReturnReasonCaption(r), r.code);
        setItemData(count() - 1, ReturnReasonCaption(r), Qt::ToolTipRole);
    }
    // This syncs with the edit's current text before the signals are connected, so an edit opened
    // with a code already shows its reason.
    follow(code->text());
    // activated fires only for a user's choice, never for setCurrentIndex, so follow() does not
    // write back into the edit. The setText here triggers textChanged, which reselects the same
    // item.
    connect(this, &QComboBox::activated, this, [this](int index) { m_code->setText(itemData(index).toString()); });
    connect(code, &QLineEdit::textChanged, this, [this](const QString& typed) { follow(typed); });
    code->installEventFilter(this);
}

void ReturnReasonList::follow(const QString& typed)
{
    // The typed text is trimmed before comparing, so " 11" selects the item whose code is "11". If
    // two items share a code, the last one wins. No match gives -1, which leaves the box blank.
    int index = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == typed.trimmed())
            index = i;
    setCurrentIndex(index);
    setToolTip(index >= 0 ? itemText(index) : QString());
}

bool ReturnReasonList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_code && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // && binds tighter than ||, so Down opens the list only with Alt held, while F4 opens it
        // alone. Returning true keeps the key from reaching the edit.
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            showPopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

QList<ReturnReason> CurrentReturnReasons()
{
    return Tdtm::instance().Read([](fb::Transaction& tx) { return ReadReturnReasons(tx); });
}

void ShowReturnReasons(QList<GridColumn>& columns, const QList<ReturnReason>& reasons)
{
    for (GridColumn& c : columns) {
        if (c.field != QLatin1String("ALINEA"))
            continue;
        // The lambda captures a copy of the reasons, so the formatter keeps working after the
        // caller's list is gone.
        c.formatter = [reasons](const QVariant& value) { return DescribeAlinea(reasons, value.toString()); };
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Its width stays the code's: the grid widens it to the names shown
        // while the list has room, and a name still cut shows whole in its
        // tooltip, rather than pushing the columns after it off the screen.
    }
}

bool ConfirmAlinea(const QList<ReturnReason>& reasons, const QString& typed, const QString& previous)
{
    // A known code, or one unchanged from the cheque, passes without a beep or a question.
    if (!AlineaNeedsConfirmation(reasons, typed, previous))
        return true;
    Prompt::Beep();
    return Prompt::YesNo(UnknownAlineaQuestion(typed));
}

}  // namespace kestro
