#pragma once

#include "core/Codes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestro {

// How a command shows its window.
enum class OpenMode {
    Child,  // inside the main window, one of each, brought forward when asked again
    Modal,  // a dialog run on top of everything until it closes
    Special,  // the main window handles it itself (backup, logout, exit, messages)
    Nothing,  // kept in the menu, does nothing
};

// One menu item or tool-bar button of the main window.
struct Command {
    QString id;  // objectName of its QAction
    QStringList menu;  // menu path ("&Relatórios", "Cheque"); empty for tool-bar buttons
    QString caption;  // menu caption, or the button's hint
    QString window;  // class of the window it opens (empty when none)
    OpenMode mode;
    QString argument;  // what the window is opened for, when it needs to know
};

// Rights of an access level over one command or one whole menu.
enum class Right { Enable, Disable, Unchanged };

struct CommandRight {
    QString id;  // a command id or a menu's objectName
    Right manager;
    Right user;
    Right cashier;
};

const QList<Command>& MenuCommands();
const QList<Command>& ToolBarCommands();
// Tool-bar positions after which a separator stands.
const QList<int>& ToolBarSeparatorsAfter();
// Menus by objectName and caption path, in menu-bar order.
struct MenuDefinition {
    QString id;
    QStringList path;
};
const QList<MenuDefinition>& Menus();
const QList<CommandRight>& AccessRights();

Right RightFor(const CommandRight& right, AccessLevel accessLevel);

// The commands (and menus) that stay usable while nobody is logged in: only
// the way out.
bool UsableWithoutLogin(const QString& id);

}  // namespace kestro
