/*
 * Gives the child windows of an MDI area their behaviour. Two event-filter objects are each
 * parented to their window, so they live as long as it does. One maximises the frame on the first
 * show and then removes itself. The other lets Alt+letter reach the window's own controls before
 * anything else sees it. TrackFrameState keeps a frame's state from before a minimise in a dynamic
 * property, and BringFrameForward reads it back. The state is only known if TrackFrameState ran
 * first.
 */
#include "ui/ChildFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QTabBar>
#include <QWidget>

namespace kestro {

namespace {

// The filter acts on the first Show only, because it then uninstalls itself and is deleted later.
// The maximise is queued, so it runs after the show has been handled.
class MaximiseOnFirstShow final : public QObject {
public:
    explicit MaximiseOnFirstShow(QWidget* window)
        : QObject(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
                QMetaObject::invokeMethod(frame, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
            window->removeEventFilter(this);
            deleteLater();
        }
        // It returns false so the Show still reaches the window.
        return false;
    }
};

// The control of `window` that Alt+`key` stands for, when exactly one usable
// control has that mnemonic; what it is asked to do when the key comes.
class ChildMnemonics final : public QObject {
public:
    explicit ChildMnemonics(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    // The window's ShortcutOverride is where a mnemonic gets claimed. Accepting it makes Qt
    // deliver the key as an ordinary press instead of a shortcut. The filter is then put on the
    // whole application to catch that press. The first key event afterwards, press or release,
    // ends the wait. It is swallowed only if it is a press of the claimed key.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            // The key press that follows a claimed key would reach the
            // focused control (a line edit would take the letter): it goes
            // nowhere, as a mnemonic's key does.
            if (m_swallowing == 0)
                return false;
            const bool swallow = event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent*>(event)->key() == m_swallowing;
            m_swallowing = 0;
            qApp->removeEventFilter(this);
            return swallow;
        }
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored. Any other modifier next to Alt, Shift for example, leaves
        // the key to Qt.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::AltModifier || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z)
            return false;
        QWidget* target = nullptr;
        int index = -1;
        // The key code is compared as Alt+key with QKeySequence::mnemonic of each text. A
        // "&Cancelar" button, for example, yields Alt+C.
        if (!findTarget(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key()))), &target, &index))
            return false;
        // Claimed: the menu bar does not see the key.
        key->accept();
        activate(target, index);
        m_swallowing = key->key();
        qApp->installEventFilter(this);
        return true;
    }

private:
    static bool usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

    // Every visible, enabled descendant is searched, so controls on hidden pages are excluded. A
    // label counts only if it has a buddy. Each usable tab of a tab bar counts on its own. The
    // last match found is the one kept.
    bool findTarget(const QKeySequence& wanted, QWidget** target, int* index) const
    {
        int found = 0;
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (!usable(w))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && QKeySequence::mnemonic(b->text()) == wanted) {
                ++found;
                *target = b;
            } else if (auto* l = qobject_cast<QLabel*>(w);
                       l && l->buddy() && QKeySequence::mnemonic(l->text()) == wanted) {
                ++found;
                *target = l;
            } else if (auto* g = qobject_cast<QGroupBox*>(w); g && QKeySequence::mnemonic(g->title()) == wanted) {
                ++found;
                *target = g;
            } else if (auto* t = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < t->count(); ++i) {
                    if (t->isTabEnabled(i) && t->isTabVisible(i) && QKeySequence::mnemonic(t->tabText(i)) == wanted) {
                        ++found;
                        *target = t;
                        *index = i;
                    }
                }
            }
        }
        // Two controls of the window with one letter: Qt's own turn-taking.
        return found == 1;
    }

    // What Qt does for an unambiguous mnemonic of each kind of control.
    static void activate(QWidget* target, int index)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(target)) {
            b->animateClick();
        } else if (auto* l = qobject_cast<QLabel*>(target)) {
            // It follows the buddy's focus proxies to the end of the chain. It gives focus only if
            // that last widget accepts focus.
            QWidget* buddy = l->buddy();
            while (buddy && buddy->focusProxy())
                buddy = buddy->focusProxy();
            if (buddy && buddy->focusPolicy() != Qt::NoFocus)
                buddy->setFocus(Qt::ShortcutFocusReason);
        } else if (auto* g = qobject_cast<QGroupBox*>(target)) {
            // A checkable group is toggled. Otherwise the focus goes to the next widget in the
            // focus chain, but only if that widget lies inside the group.
            if (g->isCheckable())
                g->setChecked(!g->isChecked());
            else if (QWidget* first = g->nextInFocusChain(); first && g->isAncestorOf(first))
                first->setFocus(Qt::ShortcutFocusReason);
        } else if (auto* t = qobject_cast<QTabBar*>(target)) {
            t->setCurrentIndex(index);
        }
    }

    QWidget* m_window;
    int m_swallowing = 0;  // the key of a claimed mnemonic, until its press has passed
};

}  // namespace

// The filter object is a child of the window, so removing it is never needed.
void GiveChildMnemonicsPrecedence(QWidget* window) { window->installEventFilter(new ChildMnemonics(window)); }

void MaximiseFrameWhenShown(QWidget* window) { window->installEventFilter(new MaximiseOnFirstShow(window)); }

namespace {
// The name of the dynamic property, kept on the frame, that holds its state from before the last
// minimise.
constexpr char kStateBeforeMinimise[] = "kestroStateBeforeMinimise";
}

void TrackFrameState(QMdiSubWindow* frame)
{
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, frame,
                     [frame](Qt::WindowStates before, Qt::WindowStates now) {
                         // The state is recorded only on the change into minimised, with the
                         // Minimized and Active bits taken off. For example, an active maximised
                         // frame stores Maximized.
                         if (now.testFlag(Qt::WindowMinimized) && !before.testFlag(Qt::WindowMinimized))
                             frame->setProperty(kStateBeforeMinimise,
                                                int(before & ~(Qt::WindowMinimized | Qt::WindowActive)));
                     });
}

void BringFrameForward(QMdiSubWindow* frame)
{
    if (frame->isMinimized()) {
        // A frame never tracked has no property. toInt then gives 0, and the frame comes back
        // normal.
        const auto before = Qt::WindowStates(frame->property(kStateBeforeMinimise).toInt());
        if (before.testFlag(Qt::WindowMaximized))
            frame->showMaximized();
        else
            frame->showNormal();
    } else if (frame->isHidden()) {
        frame->show();
    }
    // The frame is made the active child however it was found, whether minimised, hidden or
    // already showing.
    if (QMdiArea* area = frame->mdiArea())
        area->setActiveSubWindow(frame);
}

void BringChildWindowToFront(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
    // Only a widget that is not a top-level window is raised. The window is then activated in
    // either case.
    if (!window->isWindow())
        window->raise();
    window->activateWindow();
}

}  // namespace kestro
