/*
 * Leads the operator through the exchange with the inventory software: configure the databases,
 * then open the card or the report interface. Buttons, menu items and toolbar actions hold no
 * logic of their own but pass a command name to the registry, so those names must match the
 * registered ones. The constructor builds the window part by part. A timer then refreshes the
 * status bar, and the configuration step's label changes once its command has been run.
 */
#include "dalvent/forms/TForm1.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/DalventSettings.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

QLabel *NamedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *StepButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    // The size is relative to the button's own font: 9 points become 13.
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    button->setFont(font);
    button->setMinimumHeight(56);
    return button;
}

}  // namespace

TForm1::TForm1(DalventData &data, ui::CommandRegistry &commands, const ui::FormPrompts &prompts, QWidget *parent)
    : QMainWindow(parent), m_data(data), m_commands(commands), m_prompts(prompts)
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"资产清查软件数据接口"_s);
    buildMenus();
    buildToolBar();
    buildSteps();
    buildStatusBar();
    resize(1024, 714);
}

void TForm1::buildMenus()
{
    // the three menus stay hidden: their items are reached by the steps and by name
    const struct {
        // The menu titles are plain UTF-16 pointers, converted when the menu is made; the items
        // are QStrings, as the closures keep them.
        const char16_t *menu;
        QStringList items;
    } menus[] = {
        {u"系统", {u"计算器"_s, u"无软件接收数据"_s, u"退出系统"_s}},
        {u"数据接口",
         {u"数据库配置"_s, u"与资产清查软件数据升级"_s, u"资产数据分类号整理"_s, u"与资产清查卡片软件数据接口"_s,
          u"与资产清查报表软件数据接口"_s}},
        {u"帮助", {u"帮助"_s}},
    };
    for (const auto &m : menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf16(m.menu));
        for (const QString &item : m.items) {
            QAction *action = menu->addAction(item);
            // One text serves as caption, object name and command name. Rewording an item
            // therefore also changes the command it asks for.
            action->setObjectName(item);
            // The item is captured by value, since the closure runs long after the loop and its
            // list are gone.
            connect(action, &QAction::triggered, this, [this, item] { m_commands.runCommand(item); });
        }
    }
    menuBar()->setVisible(false);
}

void TForm1::buildToolBar()
{
    QToolBar *bar = addToolBar(u"工具栏"_s);
    bar->setObjectName(u"ToolBar1"_s);
    bar->setMovable(false);
    // These actions are hidden one by one instead of hiding the bar, because the exit action added
    // below shares the bar and stays visible.
    for (const QString &command : {u"数据库升级"_s, u"清查卡片软件数据接口"_s, u"清查报表软件数据接口"_s, u"连接装备软件"_s}) {
        QAction *action = bar->addAction(command);
        action->setObjectName(command);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, command] { m_commands.runCommand(command); });
    }
    QAction *exit = bar->addAction(u"退出"_s);
    exit->setObjectName(u"exitButton"_s);
    // Closes the window directly, without going through the registry.
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TForm1::buildSteps()
{
    auto *central = new QWidget(this);
    central->setObjectName(u"Panel1"_s);
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(40, 24, 40, 24);
    grid->setVerticalSpacing(18);

    QLabel *title = NamedLabel(u"Label1"_s, u" 资 产 清 查 数 据 接 口"_s, central);
    QFont titleFont = title->font();
    // Three times the default size: 9 points become 27.
    titleFont.setPointSize(titleFont.pointSize() * 3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(u"color: #808080;"_s);
    title->setAlignment(Qt::AlignCenter);
    // The title spans the grid's three columns. Columns 0 and 1 carry the step buttons, column 2
    // the state of the first step.
    grid->addWidget(title, 0, 0, 1, 3);

    QPushButton *configure = StepButton(u"stepConfigure"_s, u"第一步：资产清查软件数据库配置"_s, central);
    connect(configure, &QPushButton::clicked, this, &TForm1::configureClick);
    grid->addWidget(configure, 1, 0, 1, 2);
    // Kept as a member because configureClick() rewrites its text.
    Label5 = NamedLabel(u"Label5"_s, u"（未完成）"_s, central);
    // room for the longer text it turns into, so that the steps do not move
    Label5->setMinimumWidth(Label5->fontMetrics().horizontalAdvance(u"（已完成此步）"_s) + 8);
    grid->addWidget(Label5, 1, 2);

    grid->addWidget(NamedLabel(u"Label2"_s, u"第二步："_s, central), 2, 0, 1, 3);
    // One arrow stands in each of the two columns, above the second step's button of that column.
    for (int column : {0, 1}) {
        QLabel *arrow = NamedLabel(column == 0 ? u"Label3"_s : u"Label4"_s, u"↓"_s, central);
        QFont arrowFont = arrow->font();
        arrowFont.setPointSize(arrowFont.pointSize() * 3);
        arrow->setFont(arrowFont);
        arrow->setAlignment(Qt::AlignCenter);
        grid->addWidget(arrow, 3, column);
    }
    QPushButton *cards = StepButton(u"stepCards"_s, u"与资产清查卡片系统接口"_s, central);
    connect(cards, &QPushButton::clicked, this, &TForm1::cardsClick);
    grid->addWidget(cards, 4, 0);
    QPushButton *reports = StepButton(u"stepReports"_s, u"与资产清查报表系统接口"_s, central);
    connect(reports, &QPushButton::clicked, this, &TForm1::reportsClick);
    grid->addWidget(reports, 4, 1);

    // whom to call when the inventory software is missing or empty; no number configured, no note
    const QString telephone = MakerTelephone();
    QLabel *note = NamedLabel(u"Label6"_s, u"如未安装资产清查软件或软件中没有数据，请与厂家联系。电话：%1"_s.arg(telephone),
                              central);
    note->setStyleSheet(u"color: red;"_s);
    note->setWordWrap(true);
    note->setVisible(!telephone.isEmpty());
    grid->addWidget(note, 5, 1);
    // The empty row 6 takes the spare height, which keeps the steps together at the top. Columns 0
    // and 1 share the spare width equally, and column 2 stays as wide as its label needs.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    setCentralWidget(central);
}

void TForm1::buildStatusBar()
{
    statusBar()->setObjectName(u"StatusBar1"_s);
    statusBar()->setSizeGripEnabled(false);
    for (int width : {100, 100, 150, 100, 100}) {
        auto *panel = new QLabel(statusBar());
        // The size is read before the panel is appended, so the names run from Panel1 to Panel5
        // while the indexes run from 0 to 4.
        panel->setObjectName(u"Panel%1"_s.arg(m_panels.size() + 1));
        panel->setMinimumWidth(width);
        statusBar()->addWidget(panel);
        m_panels << panel;
    }
    // Index 3 holds this fixed caption and index 4 the time beside it. showClock() writes to 0, 2
    // and 4, so the five panels must exist before it is called.
    m_panels[3]->setText(u"系统时间："_s);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::showClock);
    Timer1->start();
    // The first tick comes a second after the start; this call fills the panels until then.
    showClock();
}

void TForm1::showClock()
{
    m_panels[0]->setText(u"  【 弦安岚曜 】"_s);
    // The date is written again at each tick, so it moves on at midnight while the window stays
    // open.
    m_panels[2]->setText(u"  操作日期: "_s + QDate::currentDate().toString(Qt::ISODate));
    m_panels[4]->setText(u" "_s + QTime::currentTime().toString(u"HH:mm:ss"_s));
}

void TForm1::configureClick()
{
    m_commands.runCommand(u"数据库配置"_s);
    // the step counts as done once the dialog was opened, whatever was done in it
    Label5->setText(u"（已完成此步）"_s);
}

void TForm1::cardsClick()
{
    // Tested at each click, not when the window is built. The report step has no such test: TForm7
    // also opens without the system database and leaves the server name empty. Without an inform
    // prompt the click ends silently.
    if (!m_data.system()) {
        if (m_prompts.inform)
            m_prompts.inform(this, u"使用该功能请先安装资产清查系统"_s);
        return;
    }
    m_commands.runCommand(u"与资产清查卡片软件数据接口"_s);
}

void TForm1::reportsClick()
{
    m_commands.runCommand(u"与资产清查报表软件数据接口"_s);
}

}  // namespace quorin::dalvent

#include "moc_TForm1.cpp"
