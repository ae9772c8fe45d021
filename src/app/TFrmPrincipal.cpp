/*
 * The station's main window: an MDI area, menus and a toolbar built from the command tables, and a
 * status bar showing who is logged in, the diesel price and a clock. Every command goes through
 * runCommand, which checks that the command is usable. It then runs one of the special actions
 * (backup, logout, exit, messaging) or opens the command's window through openWindow. Commands
 * start locked; the login is asked on first activation, and ApplyRights sets rights per access
 * level. m_session is shared with each opened window, the login and the exit sequence.
 */
#include "app/TFrmPrincipal.h"

#include "app/DesktopWindows.h"
#include "app/EndOnSignal.h"
#include "app/ExitSequence.h"
#include "app/HelpWindow.h"
#include "app/Pictures.h"
#include "app/TFrmFechaCaixa.h"
#include "app/TFrmPrimeiroGerente.h"
#include "app/TFrm_bkp.h"
#include "app/TFrm_login.h"
#include "app/WindowTable.h"
#include "core/Clock.h"
#include "core/Dates.h"
#include "core/DieselPrice.h"
#include "data/Tdtm.h"
#include "operations/Audit.h"
#include "operations/ControlRow.h"
#include "operations/DieselPrice.h"
#include "operations/ExternalPrograms.h"
#include "operations/Users.h"
#include "ui/ChildFrame.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowOpener.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace kestro {

namespace {
// The requested action is appended after the carriage return.
const QString kOpenWindowsWarning = QStringLiteral("ATENÇÃO : Existe(m) uma ou mais janelas abertas no momento !!!\r");
// The title of the desktop window that the messaging program opens; it is looked up to bring that
// window forward.
const QString kMessagingWindowTitle = QStringLiteral("tvMensagens");
}  // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Kestro"));
    m_mdi = new BackgroundArea(this);
    m_mdi->setObjectName(QStringLiteral("mdi_area"));
    setCentralWidget(m_mdi);
    buildMenus();
    buildToolBar();
    buildLoginDisplay();
    // Until someone logs in, only the commands usable without a login stay enabled.
    LockCommands();
    // The manual is open to everyone: F1 is none of the commands the access
    // levels govern.
    auto* help = new QAction(QStringLiteral("Manual do Kestro"), this);
    help->setObjectName(QStringLiteral("act_manual"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { Guarded([&] { ShowManual(); }); });
    // The diesel price is read once, at start, into the session that the opened windows also
    // receive.
    m_session.setDieselPrice(Tdtm::instance().Read([](fb::Transaction& tx) { return ReadDieselPrice(tx); }));
    showDieselPrice();
    // Lets other code open a child window of this one by its class. The destructor installs an
    // empty function, so no call reaches a deleted window.
    InstallChildWindowOpener([this](const QString& windowClass, const QString& argument) {
        return openWindow(windowClass, OpenMode::Child, argument);
    });
}

TFrmPrincipal::~TFrmPrincipal() { InstallChildWindowOpener({}); }

// Each action is kept under its id in m_actions, where ApplyRights and isCommandUsable look it up.
// The id is captured by value for the click handler.
QAction* TFrmPrincipal::makeAction(const Command& command)
{
    auto* action = new QAction(command.caption, this);
    action->setObjectName(command.id);
    connect(action, &QAction::triggered, this, [this, id = command.id] { Guarded([&] { runCommand(id); }); });
    m_actions.insert(command.id, action);
    return action;
}

void TFrmPrincipal::buildMenus()
{
    QHash<QString, QMenu*> byPath;
    // Menus() must list a parent before its submenus. A submenu's parent is found by its path
    // minus the last name, joined by '\n': the path {"Relatórios", "Cliente"} looks up
    // "Relatórios". A parent not yet created would be null here.
    for (const MenuDefinition& def : Menus()) {
        const QString key = def.path.join(u'\n');
        QMenu* menu = nullptr;
        if (def.path.size() == 1)
            menu = menuBar()->addMenu(def.path.first());
        else
            menu = byPath.value(def.path.mid(0, def.path.size() - 1).join(u'\n'))->addMenu(def.path.last());
        menu->setObjectName(def.id);
        menu->menuAction()->setObjectName(def.id + QStringLiteral("_action"));
        byPath.insert(key, menu);
        m_menus.insert(def.id, menu);
    }
    // Items join their menu in table order; a submenu keeps the place it was
    // given among its parent's items.
    for (const Command& c : MenuCommands()) {
        // Each command's menu path must match a menu defined above.
        QMenu* menu = byPath.value(c.menu.join(u'\n'));
        menu->addAction(makeAction(c));
    }
    // Submenus were created before the items; move each after the item that
    // precedes it in the menu's own order.
    QMenu* opcoes = m_menus.value("mnu_opcoes");
    // The submenus were appended before the items, so each is taken out and put back just before
    // the given item. Both report submenus go before mi_rel_placa, the client one first.
    opcoes->removeAction(m_menus.value("mnu_cadastros_base")->menuAction());
    opcoes->insertMenu(m_actions.value("mi_cad_empresa"), m_menus.value("mnu_cadastros_base"));
    QMenu* relatorios = m_menus.value("mnu_relatorios");
    relatorios->removeAction(m_menus.value("mnu_rel_cliente")->menuAction());
    relatorios->removeAction(m_menus.value("mnu_rel_cheque")->menuAction());
    relatorios->insertMenu(m_actions.value("mi_rel_placa"), m_menus.value("mnu_rel_cliente"));
    relatorios->insertMenu(m_actions.value("mi_rel_placa"), m_menus.value("mnu_rel_cheque"));
}

void TFrmPrincipal::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Ferramentas"));
    m_toolBar->setObjectName(QStringLiteral("tool_bar"));
    m_toolBar->setMovable(false);
    int position = 0;
    for (const Command& c : ToolBarCommands()) {
        QAction* action = makeAction(c);
        action->setIcon(CommandIcon(c.id));
        action->setToolTip(c.caption);
        action->setStatusTip(c.caption);
        m_toolBar->addAction(action);
        // position counts buttons from 1, so a listed number n puts a separator after the n-th
        // button. No separator is added after the last button.
        if (ToolBarSeparatorsAfter().contains(++position) && position < ToolBarCommands().size())
            m_toolBar->addSeparator();
    }
}

void TFrmPrincipal::buildLoginDisplay()
{
    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        // Hidden until ShowLoginInfo shows the labels for the logged-in user.
        l->hide();
        return l;
    };
    m_managerIcon = label(QStringLiteral("img_gerente"));
    m_userIcon = label(QStringLiteral("img_usuario"));
    m_cashierIcon = label(QStringLiteral("img_caixa"));
    m_managerIcon->setPixmap(LevelPicture(AccessLevel::Manager));
    m_userIcon->setPixmap(LevelPicture(AccessLevel::User));
    m_cashierIcon->setPixmap(LevelPicture(AccessLevel::Cashier));
    m_name = label(QStringLiteral("lb_nome"));
    m_cashOpening = label(QStringLiteral("LB_ABRECAIXA"));
    m_loggedSince = label(QStringLiteral("lb_logado"));
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("lb_relogio"));
    m_dieselPrice = new QLabel(this);
    m_dieselPrice->setObjectName(QStringLiteral("lb_preco_diesel"));

    for (QLabel* l : {m_managerIcon, m_userIcon, m_cashierIcon, m_name, m_cashOpening, m_loggedSince})
        statusBar()->addWidget(l);
    statusBar()->addPermanentWidget(m_dieselPrice);
    statusBar()->addPermanentWidget(m_clock);

    auto* tick = new QTimer(this);
    auto update = [this] { m_clock->setText(Now().time().toString(QStringLiteral("hh:mm:ss"))); };
    connect(tick, &QTimer::timeout, this, update);
    // Called once right away, so the clock shows before the first tick a second later.
    update();
    tick->start(1000);
}

void TFrmPrincipal::ShowLoginInfo()
{
    // The cash date is reread from the control row at each login, so a period opened since startup
    // shows up.
    m_session.setCashDate(Tdtm::instance().Read([](fb::Transaction& tx) { return ReadControlRow(tx).cashDate; }));
    m_name->show();
    m_loggedSince->show();
    const std::optional<AccessLevel> level = m_session.accessLevel();
    // Only the logged-in level's icon is shown; the other icons stay hidden, from their creation
    // or from HideLoginInfo. A session with no level shows only the name and time labels.
    if (level == AccessLevel::Manager) {
        m_name->setText(QStringLiteral("Gerente:  ") + m_session.userName());
        m_managerIcon->show();
    } else if (level == AccessLevel::User) {
        m_name->setText(QStringLiteral("Usuário:  ") + m_session.userName());
        m_userIcon->show();
    } else if (level == AccessLevel::Cashier) {
        m_name->setText(QStringLiteral("Caixa:  ") + m_session.userName());
        // Only a cashier sees the opening date of the cash period.
        m_cashOpening->setText(QStringLiteral("Abertura Caixa:  ") + FormatDate(m_session.cashDate()));
        m_cashOpening->show();
        m_cashierIcon->show();
    }
    const QDateTime now = Now();
    m_loggedSince->setText(QStringLiteral("Logado Desde:  ") + now.time().toString(QStringLiteral("hh:mm"))
                           + QStringLiteral("  ") + FormatDate(now.date()));
}

// The price the entry computes litres with, in sight of whoever takes a
// cheque: a price nobody updated shows here first.
void TFrmPrincipal::showDieselPrice()
{
    const double price = m_session.dieselPrice();
    // A price of zero or below is shown as no price at all.
    m_dieselPrice->setText(price > 0 ? QStringLiteral("Diesel:  R$ ") + FormatDieselPrice(price)
                                     : QStringLiteral("Diesel:  sem preço"));
}

void TFrmPrincipal::HideLoginInfo()
{
    for (QLabel* l : {m_name, m_loggedSince, m_cashOpening, m_managerIcon, m_userIcon, m_cashierIcon})
        l->hide();
}

void TFrmPrincipal::LockCommands()
{
    // Each action, and each menu's own action, is enabled only when its id is usable without a
    // login; the rest are disabled.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(UsableWithoutLogin(it.key()));
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
        it.value()->menuAction()->setEnabled(UsableWithoutLogin(it.key()));
}

void TFrmPrincipal::ApplyRights(AccessLevel accessLevel)
{
    // What the level's table leaves alone is open to every level.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(true);
    for (QMenu* m : std::as_const(m_menus))
        m->menuAction()->setEnabled(true);
    // A row whose id is neither a menu nor an action is skipped, and a menu id wins when both
    // match. A row that disables mnu_relatorios for a level disables that menu, and
    // isCommandUsable then refuses every item in it.
    for (const CommandRight& r : AccessRights()) {
        const Right right = RightFor(r, accessLevel);
        if (right == Right::Unchanged)
            continue;
        const bool enabled = right == Right::Enable;
        if (QMenu* m = m_menus.value(r.id))
            m->menuAction()->setEnabled(enabled);
        else if (QAction* a = m_actions.value(r.id))
            a->setEnabled(enabled);
    }
}

QAction* TFrmPrincipal::commandAction(const QString& id) const { return m_actions.value(id); }
QMenu* TFrmPrincipal::menu(const QString& id) const { return m_menus.value(id); }

bool TFrmPrincipal::isCommandUsable(const QString& id) const
{
    const QAction* action = m_actions.value(id);
    if (!action || !action->isEnabled())
        return false;
    // An item of a disabled menu cannot be reached either.
    for (QObject* holder : action->associatedObjects()) {
        for (auto* m = qobject_cast<QMenu*>(holder); m; m = qobject_cast<QMenu*>(m->parentWidget()))
            if (!m->menuAction()->isEnabled())
                return false;
    }
    return true;
}

// Any MDI subwindow counts, an open received message included.
bool TFrmPrincipal::hasChildWindows() const { return !m_mdi->subWindowList().isEmpty(); }

void TFrmPrincipal::warnOpenWindows(const QString& action) { Prompt::Information(kOpenWindowsWarning + action); }

void TFrmPrincipal::runCommand(const QString& id)
{
    const auto find = [&](const QList<Command>& list) -> const Command* {
        for (const Command& c : list)
            if (c.id == id)
                return &c;
        return nullptr;
    };
    // Menu commands are searched first, so an id found in both tables runs as its menu entry.
    const Command* command = find(MenuCommands());
    if (!command)
        command = find(ToolBarCommands());
    // The check is repeated here because a menu can be disabled while its item's own action is
    // still enabled.
    if (!command || !isCommandUsable(id))
        return;

    if (command->mode == OpenMode::Nothing)
        return;
    if (command->mode == OpenMode::Special) {
        // Any other Special id does nothing.
        if (id == QLatin1String("mi_backup"))
            Backup();
        else if (id == QLatin1String("mi_logout"))
            Logout();
        else if (id == QLatin1String("mi_sair"))
            close();
        else if (id == QLatin1String("tb_enviar_mensagem"))
            SendMessage();
        return;
    }
    openWindow(command->window, command->mode, command->argument);
}

QWidget* TFrmPrincipal::openWindow(const QString& windowClass, OpenMode mode, const QString& argument)
{
    if (mode == OpenMode::Child) {
        // One window per class: an open child of the same class is brought forward and returned
        // instead of a second one being opened.
        for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
            if (sub->widget() && sub->widget()->property("kestroWindowClass").toString() == windowClass) {
                BringFrameForward(sub);
                return sub->widget();
            }
        }
    }
    const WindowFactory factory = FindWindowFactory(windowClass);
    // A class without a factory is reported, and nothing opens.
    if (!factory) {
        Prompt::Information(QStringLiteral("Esta função ainda não está disponível nesta versão do Kestro."));
        return nullptr;
    }
    // A child window gets no parent, since addSubWindow makes the frame its parent.
    QWidget* window = factory(mode == OpenMode::Child ? nullptr : this, argument, m_session);
    window->setProperty("kestroWindowClass", windowClass);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (mode == OpenMode::Child) {
        QMdiSubWindow* sub = m_mdi->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        TrackFrameState(sub);
        GiveChildMnemonicsPrecedence(window);
        sub->setWindowTitle(window->windowTitle());
        // A window that closes itself (its "Fechar" button) takes its frame along.
        connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        window->show();
        sub->show();
        m_mdi->setActiveSubWindow(sub);
        return window;
    }
    // A dialog runs modally to its end right here. nullptr is returned, so no caller keeps a
    // pointer to a window that is set to delete itself on close.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        // A manager may have recorded a new diesel price there.
        showDieselPrice();
        return nullptr;
    }
    // Any other top-level window blocks the whole application while it is open, but this call
    // returns at once.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

void TFrmPrincipal::Logout()
{
    // Refused while any child window is open; nothing changes in that case.
    if (hasChildWindows()) {
        warnOpenWindows(QStringLiteral("Feche todas as janelas antes de fazer Logoff no Sistema"));
        return;
    }
    // The date this call answers is not needed here.
    OfferCashClosing(this, m_session);
    // The user who leaves takes his rights along: until the next login
    // nobody is logged in.
    m_session.logOut();
    // Audit records made after the logout are bound to user 0.
    BindAuditUser(Tdtm::instance(), 0);
    HideLoginInfo();
    LockCommands();
    // The next login starts at once; cancelling it closes the program.
    LoginOrClose();
}

void TFrmPrincipal::Backup()
{
    if (hasChildWindows()) {
        warnOpenWindows(QStringLiteral("Feche todas as janelas antes de fazer um BACKUP DO SISTEMA."));
        return;
    }
    // The backup window is kept and shown again rather than made anew.
    if (!m_backup)
        m_backup = new TFrm_bkp(this);
    // exec blocks until the backup window is closed.
    m_backup->exec();
}

void TFrmPrincipal::SendMessage()
{
    if (ActivateDesktopWindow(kMessagingWindowTitle))
        return;
    if (!RunHidden(Tdtm::instance().config().messagingProgramPath()))
        return;
    // The program opens its window in its own time; a later click shows it.
    ActivateDesktopWindow(kMessagingWindowTitle);
}

void TFrmPrincipal::ShowManual()
{
    // One manual window is kept, so pressing F1 again brings it forward rather than opening
    // another.
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

bool TFrmPrincipal::RunLogin()
{
    // With no user at all, the first manager must be created first; cancelling that counts as a
    // failed login.
    const bool noUser = !Tdtm::instance().Read([](fb::Transaction& tx) { return HasAnyUser(tx); });
    if (noUser) {
        TFrmPrimeiroGerente first(this);
        if (first.exec() != QDialog::Accepted)
            return false;
    }
    // The login dialog is given m_session.
    TFrm_login login(this, m_session);
    return login.exec() == QDialog::Accepted;
}

void TFrmPrincipal::LoginOrClose()
{
    // Closing the login without logging in ends the program.
    if (!RunLogin())
        QTimer::singleShot(0, this, &QWidget::close);
}

bool TFrmPrincipal::event(QEvent* e)
{
    // The first activation asks for the login. Shown on a desktop without a
    // window manager the window is never activated, so showing it counts too.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !m_loginAsked) {
        // The flag is set before the login is posted, so a later activation or show does not ask
        // again. The login is deferred so the window finishes showing before the modal login runs.
        m_loginAsked = true;
        QTimer::singleShot(0, this, [this] { Guarded([&] { LoginOrClose(); }); });
    }
    return QMainWindow::event(e);
}

void TFrmPrincipal::closeEvent(QCloseEvent* e)
{
    // Ended by the desktop's logout or shutdown: no questions, no maintenance.
    if (EndingOnSignal()) {
        e->accept();
        return;
    }
    // Any open child window stops the exit and keeps the program running.
    if (hasChildWindows()) {
        warnOpenWindows(QStringLiteral("Feche todas as janelas antes de encerrar a execução do Sistema"));
        e->ignore();
        return;
    }
    // With nobody logged in the window is of no use to anyone: a failed exit
    // (already reported; the maintenance runs again at the next exit) must
    // not leave it open.
    if (m_closing || RunExitSequence(this, m_session) || !m_session.isLoggedIn()) {
        m_closing = true;
        e->accept();
        return;
    }
    e->ignore();
}

}  // namespace kestro
