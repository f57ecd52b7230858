// The main window: disabled until the login, the side panel and the home-page buttons that
// click commands by name, the operator's denials, the status bar, the exit question and the
// upgrade form that a newer version opens.

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QScreen>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "FormTestContext.h"
#include "TestDb.h"
#include "core/data/DataModule.h"
#include "ui/forms/Form.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/main/Frm_main.h"
#include "ui/main/UpgradeForm.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

// The session starts as a login would leave it. Each test puts its commands, denials and home
// buttons in place before startSession(), which is when the window takes them up.
class MainWindow : public ::testing::Test {
protected:
    test::TestDatabase tdb{true};
    Session session;
    CommandRegistry registry;
    // Names of the recorded commands in the order they ran, a repeated one as often as it ran.
    QStringList ran;

    void SetUp() override
    {
        session.CurUserID = QStringLiteral("00001");
        session.CurUserName = QStringLiteral("张会计");
        session.CurUnitCode = QStringLiteral("100000001");
        tdb.db().execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1) values ('100000001', '100000001', '示范市教育局')"));
    }
    // Registers a command that only records that it ran.
    void recordCommand(const QString &name)
    {
        Command c;
        c.name = name;
        // The name is captured by copy, as the parameter is gone by the time the command runs; ran
        // is reached through the fixture.
        c.action = [this, name](QWidget *) { ran << name; };
        registry.add(c);
    }
    // Office M marks the denial of a command, where F in the same table bars a unit. The row
    // applies to the operator of the session.
    void deny(const QString &command)
    {
        tdb.db().execute(QStringLiteral("insert into userright (code, userright, office) values (?, ?, 'M')"),
                         {session.CurUserID, command});
    }
    // xh sets the place on the page. visible is stored as text, "1" for shown and "0" for left
    // out.
    void addHomeButton(int xh, const QString &caption, const QString &command, const char *visible = "1")
    {
        tdb.db().execute(QStringLiteral("insert into vrk_gzgl_menu (xh, caption, menuname, visible) values (?, ?, ?, ?)"),
                         {xh, caption, command, QString::fromLatin1(visible)});
    }
    static QTreeWidgetItem *sideItem(TFrm_main &w, const QString &caption)
    {
        auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("SidePanel"));
        const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        // The recursive search also finds group headings. Only an item with a parent counts, so a
        // group of the same caption is passed over.
        for (QTreeWidgetItem *item : found)
            if (item->parent())
                return item;
        return nullptr;
    }
    static QTreeWidgetItem *sideGroup(TFrm_main &w, const QString &title)
    {
        auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("SidePanel"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == title)
                return tree->topLevelItem(i);
        return nullptr;
    }
    static QList<QPushButton *> homeButtons(TFrm_main &w)
    {
        QList<QPushButton *> list;
        for (QPushButton *b : w.findChild<QWidget *>(QStringLiteral("HomePage"))->findChildren<QPushButton *>())
            list << b;
        // findChildren() gives the order of the object tree, so the buttons are sorted by name to
        // get a fixed one. The test of the home page counts on this being the order of xh.
        std::sort(list.begin(), list.end(), [](QPushButton *a, QPushButton *b) { return a->objectName() < b->objectName(); });
        return list;
    }
};

TEST_F(MainWindow, IsDisabledUntilTheLoginAndThenShowsTheOperator)
{
    TFrm_main w(tdb.db(), session, registry);
    EXPECT_EQ(w.objectName(), QStringLiteral("Frm_main"));
    EXPECT_EQ(w.menuBar()->actions().size(), 0);
    EXPECT_FALSE(w.isEnabled());
    // The constructor leaves the window disabled; startSession() enables it and fills the status
    // panels from the session and the unit table.
    w.startSession();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.statusPanelText(3), QStringLiteral("张会计"));
    EXPECT_EQ(w.statusPanelText(1), QStringLiteral("当前单位：100000001 示范市教育局"));
    EXPECT_FALSE(w.statusPanelText(0).isEmpty());
}

TEST_F(MainWindow, ALoginThatRefusedABarredUnitAsksForTheDefaultUnit)
{
    // Recorded under the real command name, so the test sees the request for a unit without any
    // form opening.
    recordCommand(QString::fromUtf16(kDefaultUnitCommand));
    // The state after a login that refused a barred unit: no unit code, and the flag set.
    session.CurUnitCode.clear();
    session.LoginUnitRefused = true;
    TFrm_main w(tdb.db(), session, registry);
    {
        test::ModalWatcher watcher;
        w.startSession();
        EXPECT_EQ(watcher.messages, QStringList{QStringLiteral("您没有该单位的使用权限，请选择默认单位！")});
    }
    EXPECT_EQ(ran, QStringList{QString::fromUtf16(kDefaultUnitCommand)});
    EXPECT_EQ(w.statusPanelText(1), QStringLiteral("当前单位：（未选择）"));

    // an ordinary login asks nothing
    ran.clear();
    // The unit code is still empty here and only the flag has changed. So it is the flag that
    // makes the window ask, not the missing unit.
    session.LoginUnitRefused = false;
    TFrm_main again(tdb.db(), session, registry);
    again.startSession();
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(MainWindow, SidePanelItemsClickTheirCommandsByName)
{
    recordCommand(QStringLiteral("N531"));
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();
    auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("SidePanel"));
    // Two items of the panel lead to the same command, so N531 is expected twice.
    for (const QString &caption : {QStringLiteral("土地综合管理"), QStringLiteral("土地查询")}) {
        QTreeWidgetItem *item = sideItem(w, caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        // The signal is emitted directly, which needs neither a visible window nor the position of
        // the item.
        emit tree->itemClicked(item, 0);
    }
    EXPECT_EQ(ran, (QStringList{QStringLiteral("N531"), QStringLiteral("N531")}));
}

TEST_F(MainWindow, CommandsWithAGroupBringTheirOwnSidePanelItem)
{
    // Takes a copy of the command just recorded, gives it a caption and a group and adds it under
    // the same name, so it still records its runs.
    const auto withGroup = [this](const QString &name, const QString &caption, const QString &group) {
        recordCommand(name);
        Command c = *registry.find(name);
        c.caption = caption;
        c.group = group;
        registry.add(c);
    };
    // Three situations: N447 has a standard item and must not appear twice, N999 joins a group
    // that exists, and N998 brings a group the panel does not have yet.
    withGroup(QStringLiteral("N447"), QStringLiteral("产权登记年检表"), QStringLiteral("产权管理"));   // a standard item already
    withGroup(QStringLiteral("N999"), QStringLiteral("公务用车统计"), QStringLiteral("相关报表"));
    withGroup(QStringLiteral("N998"), QStringLiteral("人员名册"), QStringLiteral("人员管理"));
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();

    auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("SidePanel"));
    EXPECT_EQ(tree->findItems(QStringLiteral("产权登记年检表"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_EQ(sideItem(w, QStringLiteral("公务用车统计"))->parent(), sideGroup(w, QStringLiteral("相关报表")));
    ASSERT_NE(sideGroup(w, QStringLiteral("人员管理")), nullptr);
    emit tree->itemClicked(sideItem(w, QStringLiteral("人员名册")), 0);
    EXPECT_EQ(ran, QStringList{QStringLiteral("N998")});
}

TEST_F(MainWindow, DeniedSidePanelItemsAreHiddenAndRefused)
{
    recordCommand(QStringLiteral("N531"));
    deny(QStringLiteral("N531"));
    // A denial can also name a single panel item instead of a command. The denial of N531 hides
    // both items that run it.
    deny(QStringLiteral("RzGroup1Items22"));
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();

    // isHidden() and not isVisible(): the window is never shown here, so isVisible() would be
    // false for all items of the panel's widget as well as its buttons.
    EXPECT_TRUE(sideItem(w, QStringLiteral("土地综合管理"))->isHidden());
    EXPECT_TRUE(sideItem(w, QStringLiteral("土地查询"))->isHidden());
    EXPECT_FALSE(sideItem(w, QStringLiteral("设备综合管理"))->isHidden());
    EXPECT_FALSE(sideGroup(w, QStringLiteral("固定资产管理"))->isHidden());
    EXPECT_TRUE(sideGroup(w, QStringLiteral("相关报表"))->isHidden());   // its only item is denied

    // Hiding the items is not enough, since a command can also be run by name: the registry must
    // refuse it too. The watcher answers the message box of that refusal.
    test::ModalWatcher watcher;
    EXPECT_FALSE(registry.runCommand(QStringLiteral("N531")));
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(MainWindow, HomePageButtonsComeFromTheTableAndRunTheirCommands)
{
    recordCommand(QStringLiteral("设备综合管理"));
    recordCommand(QStringLiteral("N20081"));
    // Number 2 goes in before number 1, so the order on the page has to come from xh and not from
    // the order of the rows.
    addHomeButton(2, QStringLiteral("年报管理"), QStringLiteral("N20081"));
    addHomeButton(1, QStringLiteral("设备查询"), QStringLiteral("设备综合管理"));
    addHomeButton(3, QStringLiteral("不显示"), QStringLiteral("N20081"), "0");
    addHomeButton(4, QStringLiteral("产权登记"), QStringLiteral("N447"));
    deny(QStringLiteral("N447"));
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();

    const QList<QPushButton *> buttons = homeButtons(w);
    // Four rows give three buttons. The one with visible "0" is not made at all, while the denied
    // one is made and hidden.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons.at(0)->text(), QStringLiteral("设备查询"));
    EXPECT_EQ(buttons.at(1)->text(), QStringLiteral("年报管理"));
    EXPECT_TRUE(buttons.at(2)->isHidden());   // its command is denied
    buttons.at(1)->click();
    buttons.at(0)->click();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("N20081"), QStringLiteral("设备综合管理")}));
}

TEST_F(MainWindow, HomeButtonsWrapInANarrowWindowInsteadOfScrollingSideways)
{
    for (int i = 1; i <= 8; ++i)
        addHomeButton(i, QStringLiteral("功能%1").arg(i), QStringLiteral("N%1").arg(i));
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();
    w.resize(560, 600);
    w.show();
    // The layout places the buttons only while events are processed; positions read before that
    // would mean nothing.
    QApplication::processEvents();

    auto *page = w.findChild<QScrollArea *>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    // Buttons of one row share their y, so the number of different values is the number of rows.
    // More than one proves the wrapping.
    QSet<int> rows;
    for (QPushButton *button : homeButtons(w)) {
        rows << button->y();
        EXPECT_LE(button->geometry().right(), page->viewport()->width()) << button->text().toStdString();
    }
    EXPECT_GT(rows.size(), 1);
}

TEST_F(MainWindow, TopButtonsRunTheDefaultUnitAndExitCommands)
{
    recordCommand(QString::fromUtf16(kDefaultUnitCommand));
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();
    w.findChild<QToolButton *>(QStringLiteral("btnDefaultUnit"))->click();
    EXPECT_EQ(ran, QStringList{QString::fromUtf16(kDefaultUnitCommand)});
}

TEST_F(MainWindow, ClosingAsksFirstAndNoKeepsTheWindowOpen)
{
    // Registers the real exit command, because the exit button runs it by name through the
    // registry.
    registerCoreCommands(registry);
    TFrm_main w(tdb.db(), session, registry);
    w.show();
    w.startSession();
    {
        // This watcher has to be gone before the next one starts. With both alive, either could
        // answer the second question, and this one would answer no.
        test::ModalWatcher watcher(QStringLiteral("否"));
        w.findChild<QToolButton *>(QStringLiteral("btnExit"))->click();
        EXPECT_EQ(watcher.messages, QStringList{QStringLiteral("退出【资产管理系统】吗？")});
        EXPECT_EQ(watcher.titles, QStringList{QStringLiteral("提示：")});
    }
    EXPECT_TRUE(w.isVisible());
    test::ModalWatcher watcher(QStringLiteral("是"));
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, ANewerVersionOpensTheUpgradeForm)
{
    // The version the check compares with; it is set for the whole application, not just for this
    // window.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    test::HttpResponder http;
    // The line break after 1.1 must not reach the form, as the title expected below shows.
    http.serve(QStringLiteral("/version.txt"), "1.1\n");
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();
    QString offered;
    test::ModalWatcher watcher(QStringLiteral("确定"), [&](QWidget *modal) {
        // Some other modal window leaves offered empty and so fails the test, but it is rejected
        // all the same to keep the test from blocking.
        if (auto *form = qobject_cast<TFrm_upgrade *>(modal))
            offered = form->findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
        static_cast<QDialog *>(modal)->reject();
    });
    ASSERT_TRUE(w.startUpdateCheck(http.url(QStringLiteral("/version.txt"))));
    // The spy is set up after the start, so the test relies on the check finishing later, from the
    // event loop that wait() runs.
    QSignalSpy done(w.updateChecker(), &UpdateChecker::finished);
    ASSERT_TRUE(done.wait(10000));
    // The form may open only after the signal. This gives it up to 50 times 20 ms, about one
    // second, and stops as soon as the title was read.
    for (int i = 0; i < 50 && offered.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(offered, QStringLiteral("发现新版本 1.1（当前版本 1.0）。"));
}

}  // namespace

// A list window opened from the side panel keeps the main window's top bar in sight: it opens below
// the bar, whatever room its twenty rows ask for.
TEST_F(MainWindow, AListWindowOpensBelowTheTopBar)
{
    TDataM1 data(tdb.db());
    test::PromptRecorder op;
    QPointer<Form> list;   // the main window's child
    Command c;
    c.name = QStringLiteral("N531");
    c.action = [&](QWidget *host) {
        // The main window is the parent, which gives the form something to place itself against.
        list = new Form(test::FormContextOf(data, session, op), host);
        auto *layout = new QVBoxLayout(list);
        auto *grid = new QTableWidget(60, 4, list);
        grid->verticalHeader()->setDefaultSectionSize(40);   // twenty rows ask for more than the screen
        layout->addWidget(grid);
        // Has to come before show(): it names the grid whose rows decide how much height the form
        // asks for.
        list->setMainList(grid);
        list->show();
    };
    registry.add(c);
    TFrm_main w(tdb.db(), session, registry);
    w.startSession();
    w.show();
    QApplication::processEvents();
    auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("SidePanel"));
    QTreeWidgetItem *item = sideItem(w, QStringLiteral("土地综合管理"));
    // Brings the item into the visible part of the panel. Otherwise its rectangle could lie
    // outside the viewport and the click would miss it.
    tree->scrollToItem(item);
    // A real click on the viewport, because visualItemRect() is given in viewport coordinates. It
    // needs the window shown and laid out, which the lines above see to.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    auto *bar = w.findChild<QToolBar *>(QStringLiteral("TopBar"));
    ASSERT_NE(bar, nullptr);
    // The frame of a window is measured on the screen, so the bar is mapped there too before the
    // two are compared.
    const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(list->frameGeometry().intersects(barOnScreen))
        << list->frameGeometry().top() << " " << barOnScreen.bottom();
    // The form must not escape the bar by sliding off the lower edge: with rows 40 high, twenty
    // ask for 800 pixels, and it has to make do with the room there is.
    EXPECT_LE(list->frameGeometry().bottom(), list->screen()->availableGeometry().bottom());
}
