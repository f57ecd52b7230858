/*
 * Builds the toolbar, the current-unit line, the sheet list with the hint below, and the period
 * bar, and leaves pointers to their widgets in one shared QuickReportWindowWidgets. The period bar
 * also carries behaviour: showQuarter fills its boxes silently, while a choice by the operator
 * emits periodChanged. Its boxes start locked, and a single button unlocks them and later confirms
 * the period.
 */
#include "workbench/forms/QuickReportWindowParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "summary/logic/QuickReportStore.h"
#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

QFrame *NamedFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

}  // namespace

void BuildQuickReportToolBar(QWidget *window, QuickReportWindowWidgets &w, QBoxLayout *into)
{
    auto *bar = new QToolBar(window);
    bar->setObjectName(u"ToolBar1"_s);
    // Each entry joins the address of a pointer in w to an object name and a caption, and the
    // order of entries is the order in the bar. A button added outside this table would lack the
    // toolAction property and ShowTool could not hide it.
    const QList<std::tuple<QToolButton **, const char *, QString>> tools = {
        {&w.ToolButton1, "ToolButton1", u"   统  计  "_s}, {&w.ToolButton19, "ToolButton19", u"全屏浏览"_s},
        {&w.ToolButton5, "ToolButton5", u"删除单位"_s},     {&w.ToolButton17, "ToolButton17", u"打  印"_s},
        {&w.ToolButton18, "ToolButton18", u"预  览"_s},     {&w.ToolButton16, "ToolButton16", u"导EXCEL"_s},
        {&w.ToolButton2, "ToolButton2", u"数据接收"_s},     {&w.ToolButton14, "ToolButton14", u"数据汇总"_s},
        {&w.ToolButton11, "ToolButton11", u"整   理"_s},    {&w.ToolButton10, "ToolButton10", u"退   出"_s},
        {&w.Button8, "Button8", u"编辑清查单位"_s},         {&w.ToolButton4, "ToolButton4", u"保存当前页"_s},
        {&w.ToolButton6, "ToolButton6", u"增加行"_s},       {&w.ToolButton7, "ToolButton7", u"减少行"_s}};
    for (const auto &[button, name, caption] : tools) {
        *button = new QToolButton(bar);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setText(caption);
        (*button)->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // a toolbar shows and hides its widgets through their actions
        (*button)->setProperty("toolAction", QVariant::fromValue(bar->addWidget(*button)));
    }
    into->addWidget(bar);
}

// Works through the action that BuildQuickReportToolBar stored on the button, so the toolbar must
// be built first. A button without that property gives a null action and is left as it is.
void ShowTool(QToolButton *button, bool shown)
{
    if (auto *action = button->property("toolAction").value<QAction *>())
        action->setVisible(shown);
}

void BuildCurrentUnitLine(QWidget *window, QuickReportWindowWidgets &w, QBoxLayout *into)
{
    auto *current = new QHBoxLayout;
    current->addWidget(new QLabel(u"单位编码："_s, window));
    w.dwdm = ui::NamedLineEdit("dwdm", window);
    w.dwdm->setReadOnly(true);
    current->addWidget(w.dwdm);
    current->addWidget(new QLabel(u"单位名称："_s, window));
    w.dwname = ui::NamedLineEdit("dwname", window);
    w.dwname->setReadOnly(true);
    current->addWidget(w.dwname, 1);
    // This box and hzdwname are hidden and join no layout, so they take no room in the line
    // although they can be read and written like the visible ones.
    w.updwdm = ui::NamedLineEdit("updwdm", window);
    w.updwdm->hide();
    w.hzdwname = ui::NamedLineEdit("hzdwname", window);
    w.hzdwname->hide();
    into->addLayout(current);
    w.TabControl1 = new QTabBar(window);
    w.TabControl1->setObjectName(u"TabControl1"_s);
    w.TabControl1->setExpanding(false);
    into->addWidget(w.TabControl1);
    w.Panel8 = new QLabel(u"正在处理数据........."_s, window);
    w.Panel8->setObjectName(u"Panel8"_s);
    // A hidden widget takes no room in its layout, so the line with the message opens up only
    // while the label is shown.
    w.Panel8->hide();
    into->addWidget(w.Panel8);
}

void BuildSheetListAndHint(QWidget *window, QuickReportWindowWidgets &w, QBoxLayout *into)
{
    // Panel9 is not added to the layout, so it lies over the window's other content. It gets a
    // size here but no position, and stays hidden until other code shows it; BitBtn3 hides it
    // again.
    w.Panel9 = NamedFrame("Panel9", window);
    w.Panel9->setFrameShape(QFrame::Box);
    auto *listBox = new QVBoxLayout(w.Panel9);
    w.BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"×"_s, w.Panel9);
    listBox->addWidget(w.BitBtn3, 0, Qt::AlignRight);
    w.ListBox1 = new QListWidget(w.Panel9);
    w.ListBox1->setObjectName(u"ListBox1"_s);
    listBox->addWidget(w.ListBox1);
    w.Panel9->resize(260, 360);
    w.Panel9->hide();
    QObject::connect(w.BitBtn3, &QPushButton::clicked, w.Panel9, &QWidget::hide);

    w.bottomPanel = NamedFrame("Panel3", window);
    auto *bottom = new QHBoxLayout(w.bottomPanel);
    bottom->addWidget(new QLabel(u"提示：单击左侧单位查看其快报，红色单位下有下级单位。"_s, w.bottomPanel));
    into->addWidget(w.bottomPanel);
}

QuickReportPeriodBar::QuickReportPeriodBar(ui::Form &form, QuickReportWindowWidgets &w, QWidget *parent)
    : QFrame(parent), m_form(form), m_w(w)
{
    setObjectName(u"Panel1"_s);
    w.banner = this;
    auto *row = new QHBoxLayout(this);
    auto *title = ui::HeadingLabel(u"国有资产快报数据分析"_s, this, font().pointSize() + 6);
    title->setObjectName(u"Label1"_s);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(new QLabel(u"年度："_s, this));
    w.ndnow = new QComboBox(this);
    w.ndnow->setObjectName(u"ndnow"_s);
    // The years run to 2012 at least and to the current year after that: in 2010 the last entry is
    // 2012, in 2025 it is 2025.
    for (int year = 2007; year <= std::max(2012, QDate::currentDate().year()); ++year)
        w.ndnow->addItem(QString::number(year) + u"年"_s);
    row->addWidget(w.ndnow);
    row->addWidget(new QLabel(u"季度："_s, this));
    w.jdnow = new QComboBox(this);
    w.jdnow->setObjectName(u"jdnow"_s);
    w.jdnow->addItems(summary::QuickReportQuarterTexts());
    row->addWidget(w.jdnow);
    // Disabling a box stops only the operator's input; showQuarter can still change its text while
    // it is locked.
    w.ndnow->setEnabled(false);
    w.jdnow->setEnabled(false);
    w.BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"修改"_s, this);
    w.CheckBox1 = new QCheckBox(u"时时统计"_s, this);
    w.CheckBox1->setObjectName(u"CheckBox1"_s);
    w.CheckBox1->setChecked(true);
    // The two radio buttons share this bar as parent, so Qt lets only one of them be on at a time.
    // Neither is checked here, so the first state has to be set from outside.
    w.RadioButton1 = new QRadioButton(u"汇总"_s, this);
    w.RadioButton1->setObjectName(u"RadioButton1"_s);
    w.RadioButton2 = new QRadioButton(u"明细"_s, this);
    w.RadioButton2->setObjectName(u"RadioButton2"_s);
    w.BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"····"_s, this);
    for (QWidget *widget : std::initializer_list<QWidget *>{w.BitBtn1, w.CheckBox1, w.RadioButton1, w.RadioButton2, w.BitBtn2})
        row->addWidget(widget);

    connect(w.BitBtn1, &QPushButton::clicked, this, [this] { editOrConfirm(); });
    // The boxes are connected after they are filled, because the first item added to an empty
    // combo box already changes its index and would emit periodChanged during construction.
    for (QComboBox *box : {w.ndnow, w.jdnow})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_setting)
                emit periodChanged();
        });
}

void QuickReportPeriodBar::showQuarter(const QuarterState &quarter)
{
    // The boxes change one after the other. Without the flag a listener would be told of a
    // half-set period, such as the new year with the old quarter.
    m_setting = true;
    // A year missing from the list is appended at its end and not sorted in, so "2005年" would
    // follow the latest year. An empty year text leaves the box on its present choice.
    if (!quarter.yearText.isEmpty() && m_w.ndnow->findText(quarter.yearText) < 0)
        m_w.ndnow->addItem(quarter.yearText);
    if (!quarter.yearText.isEmpty())
        m_w.ndnow->setCurrentText(quarter.yearText);
    // A quarter text that is not among the known ones is passed over, and the box keeps the
    // quarter it shows.
    if (summary::QuickReportQuarterTexts().contains(quarter.quarter))
        m_w.jdnow->setCurrentText(quarter.quarter);
    m_setting = false;
}

void QuickReportPeriodBar::editOrConfirm()
{
    // The button's caption is the only record of the state: "修改" means the boxes are locked. The
    // constructor, this test and the switch below must use the same text, or the boxes could no
    // longer be unlocked.
    const bool editing = m_w.BitBtn1->text() == u"修改"_s;
    // The recomputation runs only on the way into editing. If it fails, the boxes stay locked and
    // the caption stays "修改", so the next click tries again.
    if (editing && !m_form.run([&] { RecomputeDataKinds(m_form.db()); }))
        return;
    m_w.ndnow->setEnabled(editing);
    m_w.jdnow->setEnabled(editing);
    m_w.BitBtn1->setText(editing ? u"确定"_s : u"修改"_s);
    // The signal comes last, when the boxes are locked again and the caption is back, so listeners
    // meet the bar in its settled state.
    if (!editing)
        emit periodConfirmed();
}

}  // namespace quorin::workbench

#include "moc_QuickReportWindowParts.cpp"
