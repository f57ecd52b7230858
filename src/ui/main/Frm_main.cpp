/*
 * Builds the main window and turns clicks on its side panel, top buttons and home-page buttons
 * into commands run by name through the registry. The constructor lays the window out from the
 * commands registered at that moment and leaves it disabled. startSession then applies the
 * operator's denials, loads the home-page buttons, enables the window and starts the clock.
 * Side-panel items and buttons also carry their command name as data, so offeredCommands can read
 * back what the window offers. The registry holds pointers to the window, its database copy and
 * the session, which is why setDatabase and the destructor both deal with that registration.
 */
#include "ui/main/Frm_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/HomeButtons.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/settings/Settings.h"
#include "ui/account/AccountSwitch.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FlowLayout.h"
#include "ui/forms/TabOrder.h"
#include "core/data/Login.h"
#include "ui/main/SidePanel.h"
#include "ui/main/UpgradeForm.h"
#include "core/util/Text.h"

namespace quorin::ui {

namespace {
// Side-panel items keep their command name under this role. Group headings have no value there,
// which is how a click on a heading is told from a click on a command.
constexpr int kCommandRole = Qt::UserRole + 1;

QString title() { return QStringLiteral("资产管理系统"); }

// A picture named by the table is looked for in the program folder only, by its file name.
QIcon homeIcon(const QString &picture)
{
    if (picture.trimmed().isEmpty())
        return {};
    // Only the last part of the path is kept, so "img/a.png" is looked up as "a.png". When the
    // file does not exist the icon is null and the button shows its caption alone.
    const QString path = ProgramPath(QFileInfo(picture.trimmed()).fileName());
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}
}  // namespace

TFrm_main::TFrm_main(const db::Database &db, Session &session, CommandRegistry &registry, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("Frm_main"));
    setWindowTitle(title());
    // The registry gets the address of the window's own copy, not of the caller's db, so the
    // pointer holds for as long as the window lives.
    m_registry.setHost(this, &m_db, &m_session);

    m_side = new QTreeWidget(this);
    m_side->setObjectName(QStringLiteral("SidePanel"));
    m_side->setHeaderHidden(true);
    m_side->setRootIsDecorated(true);
    m_side->setMinimumWidth(180);
    m_side->setMaximumWidth(260);
    buildSidePanel();

    m_home = new QWidget(this);
    m_home->setObjectName(QStringLiteral("HomePage"));
    auto *homeLayout = new QVBoxLayout(m_home);
    auto *heading = new QLabel(title(), m_home);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    homeLayout->addWidget(heading);
    // the buttons wrap to new rows in a narrow window; the page scrolls only downwards
    m_homeButtons = new FlowLayout;
    homeLayout->addLayout(m_homeButtons);
    homeLayout->addStretch();
    auto *scroll = new QScrollArea(this);
    // The scroll area fits the page to its own width, which gives the flow layout a width to wrap
    // at.
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_home);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_side);
    layout->addWidget(scroll, 1);
    setCentralWidget(central);

    buildTopButtons();
    buildStatusBar();
    m_timer = new QTimer(this);
    // The timer is only prepared here; it first runs when startSession starts it.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TFrm_main::refreshStatus);
    // the window takes the screen's room even where no window manager maximises it
    if (const QScreen *room = screen()) {
        setGeometry(room->availableGeometry());
    } else {
        resize(1100, 720);
    }
    setEnabled(false);
}

TFrm_main::~TFrm_main()
{
    // Another window may have become the host since, and its registration must not be cleared by
    // this one going away.
    if (m_registry.hostWindow() == this)
        m_registry.setHost(nullptr, nullptr, nullptr);
}

// Finds a group by its exact title or appends a new one. Commands from different sources that name
// the same title therefore end up in one group.
QTreeWidgetItem *TFrm_main::sideGroup(const QString &title)
{
    for (int i = 0; i < m_side->topLevelItemCount(); ++i)
        if (m_side->topLevelItem(i)->text(0) == title)
            return m_side->topLevelItem(i);
    auto *top = new QTreeWidgetItem(m_side, {title});
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    // Enabled without the selectable flag: a heading can be opened and closed but not selected.
    top->setFlags(Qt::ItemIsEnabled);
    return top;
}

void TFrm_main::addSideItem(QTreeWidgetItem *group, const QString &caption, const QString &command)
{
    auto *child = new QTreeWidgetItem(group, {caption});
    child->setData(0, kCommandRole, command);
}

// Fills the panel in three passes: the standard groups, then commands that name a group, then
// commands that only name a menu. The set of shown names keeps the later passes from listing a
// command that an earlier one has placed. It runs once, so commands registered afterwards do not
// appear.
void TFrm_main::buildSidePanel()
{
    QSet<QString> shown;
    for (const SidePanelGroup &group : standardSidePanel()) {
        QTreeWidgetItem *top = sideGroup(group.title);
        for (const SidePanelItem &item : group.items) {
            // No check against the set here: the standard panel may list one command under two
            // captions, as it does with N531.
            addSideItem(top, item.caption, item.command);
            shown.insert(item.command);
        }
    }
    // Commands that bring an item of their own, under their group (made when it is new).
    for (const Command &c : m_registry.commands())
        if (!c.group.isEmpty() && !shown.contains(c.name)) {
            addSideItem(sideGroup(c.group), c.caption.isEmpty() ? c.name : c.caption, c.name);
            shown.insert(c.name);
        }
    // Commands on a menu alone: the window has no menu bar, so the menu's last level becomes a
    // group of the side panel ("资产基础管理 / 固定资产管理 / 资产报废" gives "资产报废"). A second
    // name of a command the group already lists under its caption is not listed again.
    for (const Command &c : m_registry.commands())
        if (c.group.isEmpty() && !c.menu.isEmpty() && (c.factory || c.action) && !shown.contains(c.name)) {
            QTreeWidgetItem *group = sideGroup(c.menu.section(QLatin1Char('/'), -1).trimmed());
            const QString caption = c.caption.isEmpty() ? c.name : c.caption;
            bool listed = false;
            for (int i = 0; i < group->childCount() && !listed; ++i)
                listed = group->child(i)->text(0) == caption;
            if (!listed)
                addSideItem(group, caption, c.name);
            // Recorded even when the caption was already listed, so the name counts as dealt with
            // either way.
            shown.insert(c.name);
        }
    m_side->expandAll();
    connect(m_side, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { onSideItemClicked(item); });
}

void TFrm_main::onSideItemClicked(QTreeWidgetItem *item)
{
    const QString command = item ? item->data(0, kCommandRole).toString() : QString();
    if (!command.isEmpty())
        m_registry.runCommand(command);
}

void TFrm_main::buildTopButtons()
{
    auto *bar = new QToolBar(QStringLiteral("工具栏"), this);
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each button gets its command twice: captured by value for the click, since the caption and
    // name arguments are gone by then, and as a property for offeredCommands.
    const auto addButton = [this, bar](const QString &objectName, const QString &caption, const QString &command) {
        auto *button = new QToolButton(bar);
        button->setObjectName(objectName);
        button->setText(caption);
        button->setProperty("command", command);
        connect(button, &QToolButton::clicked, this, [this, command] { m_registry.runCommand(command); });
        bar->addWidget(button);
    };
    addButton(QStringLiteral("btnDefaultUnit"), QStringLiteral("默认单位"), QString::fromUtf16(kDefaultUnitCommand));
    // the account sets, where the program offers their switch
    if (m_registry.contains(QString::fromUtf16(kAccountSwitchCommand)))
        addButton(QStringLiteral("btnAccountSwitch"), QStringLiteral("套帐切换"), QString::fromUtf16(kAccountSwitchCommand));
    addButton(QStringLiteral("btnExit"), QStringLiteral("退出"), QString::fromUtf16(kExitCommand));
    addToolBar(Qt::TopToolBarArea, bar);
}

void TFrm_main::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StB_main"));
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StB_main_%1").arg(i));
        label->setMinimumWidth(i == 2 ? 60 : 160);
        // Only panel 1, the unit, stretches; the others keep to the width their text and minimum
        // need.
        bar->addWidget(label, i == 1 ? 1 : 0);
        m_panels << label;
    }
    // This label is fixed text for the name in panel 3; refreshStatus leaves it alone.
    m_panels[2]->setText(QStringLiteral("操作员："));
}

// Throws away the present buttons and builds new ones from the table. After a database error the
// message is shown and the page stays without buttons. The denials must already be in the
// registry, because each button's visibility is decided once, as it is made.
void TFrm_main::reloadHomeButtons()
{
    // Taking an item out of the layout does not delete its widget, so both are deleted here.
    while (QLayoutItem *item = m_homeButtons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<HomeButton> buttons;
    try {
        buttons = LoadHomeButtons(m_db);
    } catch (const db::DbError &e) {
        ShowError(this, e.message());
    }
    int n = 0;
    for (const HomeButton &b : buttons) {
        auto *button = new QPushButton(b.caption, m_home);
        button->setObjectName(QStringLiteral("HomeButton%1").arg(n + 1));
        button->setProperty("command", b.command);
        button->setIcon(homeIcon(b.picture));
        button->setMinimumSize(150, 56);
        // A denied button is hidden rather than left out, so offeredCommands still reports its
        // command.
        button->setHidden(m_registry.isDenied(b.command));
        connect(button, &QPushButton::clicked, this, [this, command = b.command] { m_registry.runCommand(command); });
        m_homeButtons->addWidget(button);
        ++n;
    }
    SetTabOrderFromLayout(this);
}

void TFrm_main::applyDenials()
{
    QStringList denied;
    try {
        denied = DeniedCommands(m_db, m_session.CurUserID);
    } catch (const db::DbError &e) {
        ShowError(this, e.message());
    }
    // Must come before the loop, which asks the registry about each item.
    m_registry.setDenied(denied);
    for (int g = 0; g < m_side->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_side->topLevelItem(g);
        bool anyShown = false;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *item = group->child(i);
            const bool hide = m_registry.isDenied(item->data(0, kCommandRole).toString());
            item->setHidden(hide);
            anyShown = anyShown || !hide;
        }
        // A group whose items are all hidden disappears with them, so no empty heading remains.
        group->setHidden(!anyShown);
    }
}

// The order matters: reloadHomeButtons depends on the denials that applyDenials has just set, and
// the explicit refreshStatus fills the bar at once instead of after the timer's first second.
void TFrm_main::startSession()
{
    applyDenials();
    reloadHomeButtons();
    setEnabled(true);
    refreshStatus();
    m_timer->start();
    startUpdateCheck(UpgradeAddress());
    if (m_session.LoginUnitRefused) {
        Inform(this, QStringLiteral("您没有该单位的使用权限，请选择默认单位！"));
        m_registry.runCommand(QString::fromUtf16(kDefaultUnitCommand));
        // The command may have changed the current unit, so the bar is brought up to date without
        // waiting for a tick.
        refreshStatus();
    }
}

// Returns false for an empty address, leaving any earlier checker in place; otherwise the result
// is that of UpdateChecker::start, which refuses addresses that are not http or https.
bool TFrm_main::startUpdateCheck(const QUrl &address)
{
    if (address.isEmpty())
        return false;
    // A check still running is dropped: the checker's destructor disconnects and aborts its reply.
    // Deleting a null pointer on the first call does nothing.
    delete m_checker;
    m_checker = new UpdateChecker(QCoreApplication::applicationVersion(), this);
    connect(m_checker, &UpdateChecker::upgradeAvailable, this, [this](const UpgradeInfo &info) {
        // Leave the network handler before the modal form runs.
        QTimer::singleShot(0, this, [this, info] { openUpgrade(info); });
    });
    return m_checker->start(address);
}

void TFrm_main::openUpgrade(const UpgradeInfo &info)
{
    TFrm_upgrade form(info, QCoreApplication::applicationVersion(), this);
    form.exec();
}

// Runs on every tick, so it avoids the database where it can: first the session's name, then the
// last name looked up, and only then a query.
QString TFrm_main::unitName(const QString &code)
{
    if (m_session.CurUnitCode == code && !m_session.CurUnitName.isEmpty())
        return m_session.CurUnitName;
    if (code == m_unitCodeShown)
        return m_unitNameShown;
    QString name;
    if (!code.isEmpty()) {
        try {
            name = UnitNameOf(m_db, code);
        } catch (const db::DbError &) {
            // the status bar is informative only; the next tick tries again
            return {};
        }
    }
    // An empty result is remembered too, so a code without a name is not queried every second. A
    // failed query returns earlier and is not remembered.
    m_unitCodeShown = code;
    m_unitNameShown = name;
    return name;
}

void TFrm_main::setDatabase(const db::Database &db)
{
    // Assigned in place, so the address the registry holds stays the same. It has to precede
    // reloadHomeButtons, which reads through m_db.
    m_db = db;
    m_registry.setHost(this, &m_db, &m_session);
    reloadHomeButtons();
    refreshStatus();
}

void TFrm_main::refreshStatus()
{
    m_panels[0]->setText(NowText());
    const QString code = m_session.CurUnitCode;
    // Both values go into one arg call, so a "%2" inside the code would not be taken for a
    // placeholder.
    m_panels[1]->setText(code.isEmpty() ? QStringLiteral("当前单位：（未选择）")
                                        : QStringLiteral("当前单位：%1 %2").arg(code, unitName(code)));
    m_panels[3]->setText(m_session.CurUserName);
}

QStringList TFrm_main::offeredCommands() const
{
    QStringList names;
    for (int g = 0; g < m_side->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *group = m_side->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            names << group->child(i)->data(0, kCommandRole).toString();
    }
    // The search covers the whole window and can meet tool buttons Qt adds itself; those have no
    // command property and are skipped.
    for (const QToolButton *button : findChildren<QToolButton *>())
        if (const QString command = button->property("command").toString(); !command.isEmpty())
            names << command;
    for (const QPushButton *button : m_home->findChildren<QPushButton *>())
        if (const QString command = button->property("command").toString(); !command.isEmpty())
            names << command;
    // One command may sit in several places, such as N531 under two captions; its first position
    // is kept.
    names.removeDuplicates();
    return names;
}

// An index outside the panels gives an empty string instead of failing.
QString TFrm_main::statusPanelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

// Refusing the question ignores the event, so the window stays open and the clock keeps running;
// agreeing stops the timer first.
void TFrm_main::closeEvent(QCloseEvent *event)
{
    if (Confirm(this, Question::Change, QStringLiteral("退出【资产管理系统】吗？"), QStringLiteral("提示："))) {
        m_timer->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace quorin::ui

#include "moc_Frm_main.cpp"
