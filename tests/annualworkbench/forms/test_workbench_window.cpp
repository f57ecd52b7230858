// The annual-report workbench window driven offscreen by object name: the year it opens on and what
// the year decides, the unit list walked down, up and by search, the lazy unit tree, and the
// temporary summary unit of the tree's checked units with its codes and messages.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "../AnnualWorkbenchDb.h"
#include "FormDriver.h"
#include "SchoolOperator.h"
#include "annualworkbench/forms/ScanViewer.h"
#include "annualworkbench/forms/Tfrm_cqnb.h"
#include "annualworkbench/forms/WordReportActions.h"
#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/module/Module.h"
#include "core/settings/Settings.h"
#include "office/DocxTemplate.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench::test {

namespace {

using namespace Qt::StringLiterals;

const QString kWindowYear = u"2013"_s;

class WorkbenchWindow : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        previousDir = ProgramDir();
        SetProgramDir(home.path());
        setIni(u"nd"_s, kWindowYear + u"-12-31"_s);
        seedUnitLibrary();
        for (const char *table : {"hzfmb_nb", "lsh", "n_zcfzb", "n_gdzcb", "n_thousemxb", "n_tvehiclemxb"})
            db().execute(u"delete from "_s + QLatin1String(table));
        db().execute(u"delete from hzfmb where dwdm like 'U1-%'"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(previousDir);
    }

    static void setIni(const QString &key, const QString &value)
    {
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, key, value));
    }
    static void unit(const QString &code, const QString &parent, const QString &level, const QString &name,
                     const QString &type = u"填报单位"_s, const QString &year = kWindowYear)
    {
        db().execute(u"insert into hzfmb_nb (dwdm, a7, updwdm, xx_1, a1, tblx, nd, yl2) values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {code, code, parent, level, name, type, year, level});
    }
    // The own unit U1 with the education office A (two schools below it) and the health office B;
    // a school of another year under A.
    static void threeLevels()
    {
        unit(u"U1"_s, u""_s, u"000"_s, u"第一中学"_s, u"汇总单位"_s);
        unit(u"A"_s, u"U1"_s, u"001"_s, u"教育厅"_s, u"汇总单位"_s);
        unit(u"A1"_s, u"A"_s, u"001001"_s, u"O'Brien学校"_s);
        unit(u"A2"_s, u"A"_s, u"001002"_s, u"实验学校"_s);
        unit(u"B"_s, u"U1"_s, u"002"_s, u"卫生厅"_s);
        unit(u"A3"_s, u"A"_s, u"001003"_s, u"往年学校"_s, u"填报单位"_s, u"2012"_s);
    }

    static QStringList listed(Tfrm_cqnb &form) { return column(form.DBGrid3, u"dwdm"_s); }
    static void clickUnit(Tfrm_cqnb &form, const QString &code)
    {
        const int row = listed(form).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        clickGridRow(form.DBGrid3, row, u"a1"_s);
    }
    // The unit the cover shows: its code (cell 3,2) and name (cell 1,0).
    static QString coverCode(Tfrm_cqnb &form) { return form.adv_fmb->cell(3, 2); }
    static QString coverName(Tfrm_cqnb &form) { return form.adv_fmb->cell(1, 0); }
    static void check(Tfrm_cqnb &form, const QString &code)
    {
        QTreeWidgetItem *item = form.treeItem(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        item->setCheckState(0, Qt::Checked);
    }
    static void expand(Tfrm_cqnb &form, const QString &code)
    {
        QTreeWidgetItem *item = form.treeItem(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        item->setExpanded(false);
        item->setExpanded(true);
    }
    static QStringList lsh()
    {
        QStringList codes;
        for (const QVariantMap &r : db().rows(u"select lsh from lsh where djh='00001' order by lsh"_s))
            codes << r.value(u"lsh"_s).toString();
        return codes;
    }

    QTemporaryDir home;
    QString previousDir;
};

}  // namespace

TEST_F(WorkbenchWindow, OpensFromItsCommandsOnTheOwnUnit)
{
    assets::test::ExpectCommands(db(), annualworkbenchModule(), u"国资年报表"_s,
                                 {{"N20081", u"2008年国资年报", "frm_cqnb", u"岭东省直行政事业单位国有资产年度报表", false}});
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    EXPECT_EQ(listed(*form), QStringList{u"U1"_s});
    EXPECT_TRUE(form->shownUnit().own);
    EXPECT_EQ(coverName(*form), u"第一中学"_s);
    EXPECT_EQ(form->adv_fmb->cell(0, 0), u"单位名称"_s);   // captions stay
    // supervising departments: the units under the own code; units: the year's reporting units
    EXPECT_EQ(form->Label32->text(), u"  主管部门：2  单位数：3"_s);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->rz_hztree->topLevelItem(0)->text(0), u"1.第一中学.[U1"_s);
    // 工具 in the clerks' order, with 负债表导出 a drop-down of its own; the unit list's own menu
    QStringList tools;
    for (QAction *item : form->ToolButton7->menu()->actions())
        tools << item->text();
    EXPECT_EQ(tools, (QStringList{u"查询分析"_s, u"数据验证"_s, u"代码整理"_s, u"收益导出"_s, u"负债表导出"_s,
                                  u"批量验证"_s, u"更新在城状态"_s}));
    QStringList exports;
    for (QAction *item : form->ToolButton7->menu()->findChild<QMenu *>(u"N_fzbdc"_s)->actions())
        exports << item->text();
    EXPECT_EQ(exports, (QStringList{u"自动"_s, u"导至行政"_s, u"自动修复"_s}));
    QStringList unitCommands;
    for (QAction *item : form->DBGrid3->findChild<QMenu *>(u"PopupMenu_units"_s)->actions())
        unitCommands << item->text();
    EXPECT_EQ(unitCommands, (QStringList{u"修改层次码"_s, u"修改上级代码"_s}));
    // 工具 holds the query list's command, which shows its panel
    QWidget *queryPanel = form->findChild<QWidget *>(u"Panel17"_s);
    ASSERT_NE(queryPanel, nullptr);
    EXPECT_FALSE(queryPanel->isVisible());
    QAction *query = form->ToolButton7->menu()->findChild<QAction *>(u"N7"_s);
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(query->isEnabled());
    query->trigger();
    EXPECT_TRUE(queryPanel->isVisible());
}

// The operator of a school below the own unit, barred from it, starts on his school's row of the
// year: the list, the cover and the tree's root are his school's, and 上级 keeps him there. A school
// the year's list does not hold is said so, not left as an empty window.
TEST_F(WorkbenchWindow, ASchoolOperatorStartsOnHisSchool)
{
    threeLevels();
    unit(u"U2"_s, u"U1"_s, u"003"_s, u"第二中学"_s);
    const assets::test::SchoolOperator school(db(), session);
    {
        auto form = open<Tfrm_cqnb>();
        QApplication::processEvents();
        EXPECT_EQ(listed(*form), QStringList{u"U2"_s});
        EXPECT_EQ(coverName(*form), u"第二中学"_s);
        ASSERT_EQ(form->rz_hztree->topLevelItemCount(), 1);
        EXPECT_EQ(form->rz_hztree->topLevelItem(0)->text(0), u"003.第二中学.[U2"_s);
        click(form.get(), "BitBtn6");
        EXPECT_EQ(listed(*form), QStringList{u"U2"_s});
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u' ').toStdString();
    }
    db().execute(u"delete from hzfmb_nb where dwdm='U2'"_s);
    auto form = open<Tfrm_cqnb>();
    QApplication::processEvents();   // the notice comes once the window is up
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_EQ(op.messages, QStringList{u"2013年的年报单位中没有本单位（第二中学），请先接收本单位的年报数据。"_s});
}

// The unit shown is the unit the list highlights: the keys move both, the cover and the unit the
// prints and commands take following the row highlighted, and the list marks no other unit.
TEST_F(WorkbenchWindow, TheKeysOnTheListShowTheUnitTheyHighlight)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    QApplication::processEvents();
    click(form.get(), "BitBtn7");
    ASSERT_EQ(listed(*form), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(coverName(*form), u"教育厅"_s);
    form->DBGrid3->setFocus();
    QTest::keyClick(form->DBGrid3, Qt::Key_Down);
    EXPECT_EQ(coverName(*form), u"卫生厅"_s);
    EXPECT_EQ(form->shownUnit().code(), u"B"_s);
    QTest::keyClick(form->DBGrid3, Qt::Key_Up);
    EXPECT_EQ(coverName(*form), u"教育厅"_s);
    EXPECT_EQ(form->shownUnit().code(), u"A"_s);
}

TEST_F(WorkbenchWindow, YearComesFromTheSettingsAndAChosenYearStays)
{
    struct Case {
        QString nd;
        QString year;
    };
    for (const Case &c : {Case{u"2012-12-31"_s, u"2012"_s}, Case{u"2015"_s, u"2015"_s}, Case{u""_s, u"2013"_s}}) {
        setIni(u"nd"_s, c.nd);
        auto form = open<Tfrm_cqnb>();
        EXPECT_EQ(form->year(), c.year) << c.nd.toStdString();
        EXPECT_EQ(form->sb_years->currentText(), c.year);
    }
    threeLevels();
    unit(u"C"_s, u"U1"_s, u"003"_s, u"旧年单位"_s, u"填报单位"_s, u"2012"_s);
    auto form = open<Tfrm_cqnb>();
    form->sb_years->setCurrentText(u"2012"_s);
    EXPECT_EQ(form->year(), u"2012"_s);
    EXPECT_EQ(form->sb_years->currentText(), u"2012"_s);
    EXPECT_EQ(form->Label32->text(), u"  主管部门：1  单位数：2"_s);
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), QStringList{u"C"_s});
    // a key in the year box is discarded
    QTest::keyClick(form->sb_years, Qt::Key_Down);
    EXPECT_EQ(form->year(), u"2012"_s);
    // a letter typed in the cover changes nothing; Escape there closes the window
    form->show();
    const QString name = form->adv_fmb->cell(1, 0);
    QTest::mouseClick(form->adv_fmb->viewport(), Qt::LeftButton, {},
                      form->adv_fmb->visualRect(form->adv_fmb->model()->index(0, 1)).center());
    QTest::keyClick(form->adv_fmb, Qt::Key_A);
    EXPECT_EQ(form->adv_fmb->cell(1, 0), name);
    QTest::keyClick(form->adv_fmb, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// The year box lists the years from 2008 to this one as the box shows them, opening on the
// configured year.
TEST_F(WorkbenchWindow, TheYearBoxRunsToThisYear)
{
    auto form = open<Tfrm_cqnb>();
    const QString thisYear = QString::number(QDate::currentDate().year());
    ASSERT_GT(form->sb_years->count(), 0);
    EXPECT_EQ(form->sb_years->itemText(0), u"2008"_s);
    EXPECT_EQ(form->sb_years->itemText(form->sb_years->count() - 1), thisYear);
    EXPECT_EQ(form->sb_years->currentText(), kWindowYear);
    EXPECT_EQ(form->sb_years->findText(kWindowYear), form->sb_years->currentIndex());
    form->sb_years->setCurrentIndex(form->sb_years->count() - 1);
    EXPECT_EQ(form->year(), thisYear);
}

TEST_F(WorkbenchWindow, TheYearDecidesTheTabsAndTheListOrder)
{
    struct Case {
        QString year;
        bool statistics;
        bool decoupling;
        QString statisticsCaption;
        QString order;
    };
    for (const Case &c : {Case{u"2010"_s, false, true, u"四、资产统计报表"_s, u" order by yl2 "_s},
                          Case{u"2012"_s, false, true, u"四、资产统计报表"_s, u" order by xx_1 "_s},
                          Case{u"2013"_s, true, true, u"四、资产统计报表"_s, u" order by xx_1 "_s},
                          Case{u"2015"_s, true, false, u"三、资产统计报表"_s, u" order by xx_1 "_s}}) {
        const YearLayout layout = YearLayoutOf(c.year);
        EXPECT_EQ(layout.statisticsShown, c.statistics) << c.year.toStdString();
        EXPECT_EQ(layout.decouplingShown, c.decoupling) << c.year.toStdString();
        EXPECT_EQ(layout.statisticsCaption, c.statisticsCaption) << c.year.toStdString();
        EXPECT_EQ(layout.orderClause(), c.order) << c.year.toStdString();
    }
    EXPECT_EQ(YearLayoutOf(u"2015"_s).transactionsCaption, u"二、进场交易执行情况表"_s);

    // 2010 lists the finance code, by which the list is ordered
    threeLevels();
    unit(u"P"_s, u"U1"_s, u"009"_s, u"甲单位"_s, u"填报单位"_s, u"2010"_s);
    unit(u"Q"_s, u"U1"_s, u"001"_s, u"乙单位"_s, u"填报单位"_s, u"2010"_s);
    db().execute(u"update hzfmb_nb set yl2=case when dwdm='P' then '01' else '02' end where nd='2010'"_s);
    {
        setIni(u"nd"_s, u"2010"_s);
        auto listed2010 = open<Tfrm_cqnb>();
        click(listed2010.get(), "BitBtn7");
        EXPECT_EQ(listed(*listed2010), (QStringList{u"P"_s, u"Q"_s}));
        EXPECT_TRUE(listed2010->DBGrid3->isColumnVisible(u"yl2"_s));
        EXPECT_FALSE(listed2010->DBGrid3->isColumnVisible(u"xx_1"_s));
    }

    // 类型 年报: no analysis report and no Word reports
    setIni(u"类型"_s, u"年报"_s);
    auto form = open<Tfrm_cqnb>();
    const int analysis = form->PageControl1->indexOf(form->PageControl1->findChild<QWidget *>(u"T_ZCBB"_s));
    ASSERT_GE(analysis, 0);
    EXPECT_FALSE(form->PageControl1->isTabVisible(analysis));
    // the other-income page is there for the prints only
    const int income = form->PageControl1->indexOf(form->PageControl1->findChild<QWidget *>(u"tab_sy"_s));
    ASSERT_GE(income, 0);
    EXPECT_FALSE(form->PageControl1->isTabVisible(income));
    EXPECT_FALSE(form->tool_toword->isVisible());
    EXPECT_FALSE(form->ToolButton7->menu()->findChild<QAction *>(u"N7"_s)->isEnabled());
}

TEST_F(WorkbenchWindow, ListWalksDownAndUpTheYearsUnits)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(coverCode(*form), u"A"_s);   // the first child is shown

    clickUnit(*form, u"B"_s);
    EXPECT_EQ(coverName(*form), u"卫生厅"_s);
    EXPECT_EQ(form->Label2->text(), u"  下级户数：0"_s);
    // 下级 without children keeps the list and shows the unit again
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(coverCode(*form), u"B"_s);

    clickUnit(*form, u"A"_s);
    EXPECT_EQ(form->Label2->text(), u"  下级户数：2"_s);   // the school of 2012 is not counted
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"A1"_s, u"A2"_s}));
    clickUnit(*form, u"A2"_s);
    // 上级: the parent and its siblings, the parent shown
    click(form.get(), "BitBtn6");
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(coverCode(*form), u"A"_s);
    click(form.get(), "BitBtn6");
    EXPECT_EQ(listed(*form), QStringList{u"U1"_s});
    EXPECT_FALSE(form->shownUnit().own);   // the own unit's row of the year
    // 上级 on the own unit, which has no parent in the year: the own unit's cover
    click(form.get(), "BitBtn6");
    EXPECT_EQ(listed(*form), QStringList{u"U1"_s});
    EXPECT_TRUE(form->shownUnit().own);
}

TEST_F(WorkbenchWindow, BarredUnitsAreNeitherListedNorCountedNorSummed)
{
    threeLevels();
    db().execute(u"insert into userright (code, userright, office) values ('00001', 'B', 'F')"_s);
    auto form = open<Tfrm_cqnb>();
    EXPECT_EQ(form->Label32->text(), u"  主管部门：1  单位数：2"_s);
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), QStringList{u"A"_s});
    type(form->select_dw, u"卫生"_s);
    click(form.get(), "Button7");
    EXPECT_TRUE(listed(*form).isEmpty());
    QTreeWidgetItem *root = form->rz_hztree->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    check(*form, u"A"_s);
    EXPECT_EQ(form->saveCheckedTopUnits(), 1);
    EXPECT_EQ(lsh(), QStringList{u"A"_s});
}

TEST_F(WorkbenchWindow, SearchFindsTheTextAsTypedAndAnEmptyResultClearsTheCover)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    type(form->select_dw, u"O'Brien"_s);
    QTest::keyClick(form->select_dw, Qt::Key_Return);
    EXPECT_EQ(listed(*form), QStringList{u"A1"_s});
    EXPECT_EQ(coverName(*form), u"O'Brien学校"_s);
    EXPECT_TRUE(op.errors.isEmpty());

    type(form->select_dw, u"A"_s);   // by code too, in the year's order
    click(form.get(), "Button7");
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"A1"_s, u"A2"_s}));

    type(form->select_dw, u"%"_s);
    click(form.get(), "Button7");
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_TRUE(form->shownUnit().isEmpty());
    EXPECT_TRUE(coverName(*form).isEmpty());
    EXPECT_EQ(form->adv_fmb->cell(0, 0), u"单位名称"_s);
}

TEST_F(WorkbenchWindow, TreeLoadsChildrenOnceAndShowsADoubleClickedUnit)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    QTreeWidgetItem *root = form->rz_hztree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), u"001.教育厅.[A"_s);
    EXPECT_EQ(root->child(1)->text(0), u"002.卫生厅.[B"_s);
    expand(*form, u"A"_s);
    expand(*form, u"A"_s);
    QTreeWidgetItem *a = form->treeItem(u"A"_s);
    ASSERT_EQ(a->childCount(), 2);   // once, and not the school of 2012
    EXPECT_EQ(a->child(0)->text(0), u"001001.O'Brien学校.[A1"_s);

    QTreeWidgetItem *a2 = form->treeItem(u"A2"_s);
    form->rz_hztree->setCurrentItem(a2);
    emit form->rz_hztree->itemDoubleClicked(a2, 0);
    EXPECT_EQ(listed(*form), QStringList{u"A2"_s});
    EXPECT_EQ(coverName(*form), u"实验学校"_s);
}

TEST_F(WorkbenchWindow, OnlyTheFirstCheckedLevelIsSummed)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    expand(*form, u"A"_s);
    // in tree order A1 comes before B: the schools are taken, the office is not
    for (const QString &code : {u"A1"_s, u"A2"_s, u"B"_s})
        check(*form, code);
    EXPECT_EQ(form->saveCheckedTopUnits(), 2);
    EXPECT_EQ(lsh(), (QStringList{u"A1"_s, u"A2"_s}));
    EXPECT_EQ(db().scalar(u"select max(hzdwdm) from lsh"_s).toString(), u"最上级单位"_s);
    form->treeItem(u"A1"_s)->setCheckState(0, Qt::Unchecked);
    form->treeItem(u"A2"_s)->setCheckState(0, Qt::Unchecked);
    check(*form, u"A"_s);
    EXPECT_EQ(form->saveCheckedTopUnits(), 2);
    EXPECT_EQ(lsh(), (QStringList{u"A"_s, u"B"_s}));
}

TEST_F(WorkbenchWindow, TemporarySummaryUnitTakesTheNextCodeAndRefusesWhatTheWindowRefuses)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn2");
    EXPECT_EQ(op.messages, QStringList{u"请选择要汇总的单位"_s});

    check(*form, u"A"_s);
    op.clear();
    op.texts = {u"  "_s};
    click(form.get(), "BitBtn2");
    EXPECT_EQ(op.questions, QStringList{u"请输入临时汇总单位名称"_s});
    EXPECT_EQ(op.messages, QStringList{u"临时汇总单位名称不能为空！"_s});

    op.clear();
    op.texts = {u"临时一"_s};
    click(form.get(), "BitBtn2");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(coverCode(*form), u"U1-101"_s);
    EXPECT_EQ(coverName(*form), u"临时一"_s);
    EXPECT_EQ(listed(*form), QStringList{u"U1-101"_s});
    const QVariantMap made = db().row(u"select * from hzfmb_nb where dwdm='U1-101'"_s);
    EXPECT_EQ(made.value(u"a7"_s).toString(), u"U1-101"_s);
    EXPECT_EQ(made.value(u"updwdm"_s).toString(), u"U1"_s);
    EXPECT_EQ(made.value(u"a9"_s).toString(), u"199"_s);
    EXPECT_EQ(made.value(u"tblx"_s).toString(), u"汇总单位"_s);
    EXPECT_EQ(made.value(u"nd"_s).toString(), kWindowYear);
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='U1-101' and a1='临时一'"_s), 1);

    op.clear();
    op.texts = {u"临时一"_s};
    click(form.get(), "BitBtn2");
    EXPECT_EQ(op.messages, QStringList{u"您所要保存的单位已经存在，请重试！"_s});
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"a1='临时一'"_s), 1);

    // 选择汇总临时: the fixed name without a question, shown, then out of the year's list
    op.clear();
    form->ch_xzhz->setChecked(true);
    click(form.get(), "BitBtn2");
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(coverCode(*form), u"U1-102"_s);
    EXPECT_EQ(coverName(*form), u"省直临时汇总单位库"_s);
    EXPECT_EQ(listed(*form), QStringList{u"U1"_s});
    // the pages and their prints are the summary's, and the list, which no longer holds it,
    // highlights no other unit over its figures
    EXPECT_EQ(form->shownUnit().code(), u"U1-102"_s);
    EXPECT_FALSE(form->shownUnit().own);
    EXPECT_EQ(form->DBGrid3->currentRow(), -1);
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"dwdm='U1-102'"_s), 0);
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='U1-102'"_s), 1);
    // the next one does not take the code the standing unit keeps in the unit library
    click(form.get(), "BitBtn2");
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='U1-103'"_s), 1);
}

TEST_F(WorkbenchWindow, TemporarySummaryCodesRunFrom101To999)
{
    struct Case {
        QStringList taken;
        QString next;   // empty: refused
    };
    const QList<Case> cases = {
        {{}, u"U1-101"_s},
        {{u"U1-101"_s, u"U1-105"_s}, u"U1-106"_s},
        {{u"U1-199"_s}, u"U1-200"_s},
        {{u"U1-199"_s, u"U1-200"_s}, u"U1-201"_s},
        {{u"U10-150"_s, u"U1-1a5"_s, u"U1-050"_s}, u"U1-101"_s},   // another unit's, no number, below 101
        {{u"U1-998"_s}, u"U1-999"_s},
        {{u"U1-999"_s}, {}},
    };
    for (const Case &c : cases) {
        db().execute(u"delete from hzfmb_nb"_s);
        for (const QString &code : c.taken)
            unit(code, u"U1"_s, {}, code, u"汇总单位"_s);
        if (c.next.isEmpty()) {
            try {
                NextTemporarySummaryCode(db(), u"U1"_s);
                ADD_FAILURE() << "not refused";
            } catch (const Refusal &r) {
                EXPECT_TRUE(r.message().contains(u"-999"_s)) << r.message().toStdString();
            }
        } else {
            EXPECT_EQ(NextTemporarySummaryCode(db(), u"U1"_s), c.next) << c.taken.join(u',').toStdString();
        }
    }
}

TEST_F(WorkbenchWindow, SummaryUnitsAreRedAndTheShownUnitIsBoldBlue)
{
    threeLevels();
    // B's cover code is not its code: the list marks the shown unit by its code
    db().execute(u"update hzfmb_nb set a7='B-7' where dwdm='B'"_s);
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"B"_s);
    QAbstractItemModel *model = form->DBGrid3->model();
    const int name = form->DBGrid3->columnOf(u"a1"_s);
    EXPECT_EQ(model->data(model->index(0, name), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(model->data(model->index(1, name), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_TRUE(model->data(model->index(1, name), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->data(model->index(0, name), Qt::FontRole).value<QFont>().bold());
}

TEST_F(WorkbenchWindow, RequeryStaysOnTheShownUnitAndTheAttachmentKeepsToItsUnit)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"B"_s);
    db().execute(u"update hzfmb_nb set xx_1='000', a1='卫生健康委' where dwdm='B'"_s);
    form->requeryUnits();
    EXPECT_EQ(listed(*form), (QStringList{u"B"_s, u"A"_s}));
    EXPECT_EQ(coverName(*form), u"卫生健康委"_s);

    db().execute(u"update hzfmb_nb set my_ole='附件B' where dwdm='B'"_s);
    db().execute(u"update hzfmb set my_ole='附件B' where dwdm='U2'"_s);
    EXPECT_EQ(QString::fromUtf8(UnitAttachment(db(), session.unitScopeOfVisibleUnits(), kWindowYear, u"B"_s, false)),
              u"附件B"_s);
    EXPECT_TRUE(UnitAttachment(db(), session.unitScopeOfVisibleUnits(), u"2012"_s, u"B"_s, false).isEmpty());
    EXPECT_EQ(AttachmentFileName(u" ../卫生/厅:一 "_s), u"_卫生_厅_一 卡片.dat"_s);
}

TEST_F(WorkbenchWindow, SubtreeOfALevelCodeAndTheReportingUnits)
{
    EXPECT_TRUE(SubtreeCondition(u"xx_1"_s, u"000"_s).isEmpty());
    EXPECT_TRUE(SubtreeCondition(u"xx_1"_s, u""_s).isEmpty());
    threeLevels();
    auto countOf = [](const QString &level) {
        const SqlCondition c = SubtreeCondition(u"xx_1"_s, level) + ReportingUnitsCondition(u"dwdm"_s, kWindowYear);
        return db().scalar(u"select count(*) from hzfmb_nb where nd=?"_s + c.text, QVariantList{kWindowYear} + c.params).toInt();
    };
    EXPECT_EQ(countOf(u"000"_s), 3);   // every reporting unit
    EXPECT_EQ(countOf(u"001"_s), 2);   // the office A is a summary unit
    EXPECT_EQ(countOf(u"002"_s), 1);
}

TEST_F(WorkbenchWindow, DemoAnnualReportOpensWithSealedRows)
{
    DemoUnits demo;
    demo.units << DemoUnits::Unit{u"U1"_s, u"第一中学"_s, {}, {}};
    AddDemoAnnualReport(db(), demo);
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"NB0100"_s, u"NB0200"_s}));
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), (QStringList{u"NB0101"_s, u"NB0102"_s}));
    const SealMarkers markers = SealMarkers::fromSettings();
    int sealed = 0;
    for (const auto &[table, kind] : {qMakePair(u"n_zcfzb"_s, SealedTable::BalanceSheet),
                                      qMakePair(u"n_gdzcb"_s, SealedTable::FixedAssets)})
        for (const QVariantMap &row : db().rows(u"select t.*, u.a1 as unitname from "_s + table +
                                                u" t join hzfmb_nb u on u.dwdm=t.comid and u.nd=t.sb_year"_s)) {
            EXPECT_TRUE(RowSealHolds(kind, row, row.value(u"unitname"_s).toString(), markers)) << table.toStdString();
            ++sealed;
        }
    // four reporting units, each with the balance sheet's three lines and three totals and the
    // fixed-asset table's 24 lines
    EXPECT_EQ(sealed, 120);
    EXPECT_EQ(count(u"n_thousemxb"_s, u"sbnd=?"_s, {kWindowYear}), 4);
}

// The demo's balance sheets carry the totals of assets, liabilities and net assets in the 总计
// column (lines 46 to 48), so the sheet on screen and its print show 资产总计 there; the summary of
// a department sums them too.
TEST_F(WorkbenchWindow, TheDemoBalanceSheetsShowTheirTotalsInTheTotalColumn)
{
    DemoUnits demo;
    demo.units << DemoUnits::Unit{u"U1"_s, u"第一中学"_s, {}, {}} << DemoUnits::Unit{u"U2"_s, u"第二中学"_s, u"U1"_s, {}};
    AddDemoAnnualReport(db(), demo);
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");
    // the demo's own school reports among the year's units too, first as the unit library numbers it
    EXPECT_EQ(listed(*form), (QStringList{u"U2"_s, u"NB0100"_s, u"NB0200"_s}));
    clickUnit(*form, u"NB0100"_s);
    click(form.get(), "BitBtn7");
    ASSERT_EQ(coverCode(*form), u"NB0101"_s);
    auto *sheet = form->findChild<ui::TemplateGrid *>(u"adv_fzb"_s);
    ASSERT_NE(sheet, nullptr);
    // 示范省第一中学: current assets 30000 (30500 at the year's end) beside its fixed assets of
    // 3822000 (3834000), liabilities 30000 (30200)
    EXPECT_EQ(sheet->cell(15, 48), u"3852000"_s);
    EXPECT_EQ(sheet->cell(16, 48), u"3864500"_s);
    EXPECT_EQ(sheet->cell(16, 49), u"30200"_s);
    EXPECT_EQ(sheet->cell(16, 50), u"3834300"_s);
}

// A school of the demo's annual report (one whose cards the database does not hold) writes its
// annual asset report: on every page the year's start with what came and went is the year's end,
// the classes and the house uses add up to their totals, and the balance sheet's assets are its
// liabilities and net assets. (The demo's own schools report what their cards hold.)
TEST_F(WorkbenchWindow, TheDemoSchoolsAnnualAssetReportAddsUp)
{
    DemoUnits demo;
    demo.units << DemoUnits::Unit{u"U1"_s, u"示范市教育局"_s, {}, {}}
               << DemoUnits::Unit{u"U2"_s, u"示范市第一中学"_s, u"U1"_s, {}};
    AddDemoAnnualReport(db(), demo);
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"NB0100"_s);
    click(form.get(), "BitBtn7");
    ASSERT_EQ(coverCode(*form), u"NB0101"_s);

    const QString previousRegistry = RegistryFile();
    SetRegistryFile(home.filePath(u"registry.ini"_s));
    const std::function<bool(const QString &)> previousOpener = ReportOpener();
    ReportOpener() = [](const QString &) { return true; };
    const QString path = home.filePath(u"学校报告.docx"_s);
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    op.clear();
    form->tool_toword->menu()->findChild<QAction *>(u"N20"_s)->trigger();   // in yuan
    ReportOpener() = previousOpener;
    SetRegistryFile(previousRegistry);
    ASSERT_EQ(op.messages, QStringList());

    // each line of the document in turn; a figure is the text after its label
    const QStringList lines = office::DocxTemplate(path).documentText().split(u'\r');
    const auto figure = [&lines](const QString &label) {
        for (const QString &line : lines)
            if (line.startsWith(label + u"："_s))
                return line.mid(label.size() + 1).toDouble();
        ADD_FAILURE() << label.toStdString();
        return -1.0;
    };
    // the rows of a table after its heading, each as its cells joined by "|"
    const auto table = [&lines](const QStringList &heading, int rows) {
        QStringList found;
        int at = 0;
        while (at < lines.size() && lines.mid(at, heading.size()) != heading)
            ++at;
        for (int r = 1; at < lines.size() && r <= rows; ++r)
            found << lines.mid(at + r * heading.size(), heading.size()).join(u'|');
        return found;
    };

    // the school's fixed assets: 3822000 at the start of the year, 15000 came, 3000 went
    EXPECT_EQ(figure(u"固资年初数"_s), 3822000.0);
    EXPECT_EQ(figure(u"固资增加数"_s), 15000.0);
    EXPECT_EQ(figure(u"固资减少数"_s), 3000.0);
    EXPECT_EQ(figure(u"固资年末数"_s), 3834000.0);
    EXPECT_EQ(figure(u"固资变动数"_s), 12000.0);
    // by class, the total the year's end
    EXPECT_EQ(table({u"序号"_s, u"分类名称"_s, u"资产价值(单位元)"_s}, 7),
              (QStringList{u"1|土地、房屋|3600000.00"_s, u"2|通用设备|210000.00"_s, u"3|专用设备|15000.00"_s,
                           u"4|文物陈列品|0.00"_s, u"5|图书、档案|6000.00"_s, u"6|家具及其他|3000.00"_s,
                           u"7|合计|3834000.00"_s}));
    // the balance sheet's assets hold the fixed assets, and are its liabilities and net assets
    for (const QString &end : {u"年初数"_s, u"年末数"_s})
        EXPECT_EQ(figure(u"资产"_s + end), figure(u"负债"_s + end) + figure(u"净资产"_s + end)) << end.toStdString();
    EXPECT_EQ(figure(u"资产年末数"_s), 3834000.0 + 30500);
    EXPECT_EQ(figure(u"资产变动数"_s), figure(u"资产年末数"_s) - figure(u"资产年初数"_s));
    // the houses: the office building of the house list, its area and value all in office use
    EXPECT_EQ(figure(u"房屋总面积"_s), 1200.0);
    EXPECT_EQ(figure(u"房屋总价值"_s), 3600000.0);
    EXPECT_EQ(table({u"序号"_s, u"房屋用途"_s, u"房屋面积"_s, u"房屋原值"_s}, 2),
              (QStringList{u"-|合计：|1200|3600000.00"_s, u"1|办公用房|1200|3600000.00"_s}));
}

TEST_F(WorkbenchWindow, TheCoverButtonAndALandRowOpenTheirScans)
{
    threeLevels();
    db().execute(u"delete from my_files"_s);
    const QString scan = u"insert into my_files (comid, nd, types, kp_guid, filesname, my_filesname) values (?, ?, ?, ?, ?, ?)"_s;
    db().execute(scan, {u"U1"_s, kWindowYear, u"封面信息"_s, u""_s, u"组织机构代码证"_s, u"c1"_s});
    db().execute(scan, {u"U1"_s, kWindowYear, u"封面信息"_s, u""_s, u"法人证书"_s, u"c2"_s});
    db().execute(scan, {u"A"_s, kWindowYear, u"封面信息"_s, u""_s, u"教育厅证书"_s, u"c3"_s});
    db().execute(scan, {u"B"_s, kWindowYear, u"土地"_s, u"G1"_s, u"土地证"_s, u"f1"_s});
    auto form = open<Tfrm_cqnb>();
    const auto listed = [&form] {
        auto *viewer = form->findChild<ScanViewer *>(u"tool_tpgl_plan"_s);
        QStringList titles;
        for (int row = 0; viewer && row < viewer->DBGrid1->rowCount(); ++row)
            titles << viewer->DBGrid1->item(row, 0)->text();
        return titles;
    };
    // the cover's unit, whatever list row is current
    ASSERT_EQ(coverCode(*form), u"U1"_s);
    click(form.get(), "BitBtn15");
    EXPECT_EQ(listed(), (QStringList{u"组织机构代码证"_s, u"法人证书"_s}));

    // a land row of a reporting unit in the shown unit's subtree, as the list shows it
    assets::test::InsertRow(db(), u"n_tgroundmxb"_s,
                            {{u"comid"_s, u"B"_s}, {u"xx_1"_s, form->shownUnit().levelCode()}, {u"sbnd"_s, kWindowYear},
                             {u"gdcode"_s, u"L1"_s}, {u"gdname"_s, u"办公用地"_s}, {u"my_guid"_s, u"G1"_s}});
    form->reload();
    auto *land = form->findChild<ui::DataGrid *>(u"DBG_tdsb"_s);
    ASSERT_NE(land, nullptr);
    const int row = column(land, u"my_guid"_s).indexOf(u"G1"_s);
    ASSERT_GE(row, 0);
    land->setCurrentIndex(land->model()->index(row, land->columnOf(u"gdname"_s)));
    emit land->doubleClicked(land->currentIndex());
    EXPECT_EQ(listed(), QStringList{u"土地证"_s});
}

TEST_F(WorkbenchWindow, WordReportMenuWritesTheShownUnitsReport)
{
    threeLevels();
    auto form = open<Tfrm_cqnb>();
    click(form.get(), "BitBtn7");   // the education office A shown
    QMenu *menu = form->tool_toword->menu();
    ASSERT_NE(menu->findChild<QAction *>(u"N22"_s), nullptr);
    EXPECT_EQ(menu->findChild<QAction *>(u"N22"_s)->text(), u"进场交易整改报告"_s);
    QAction *annual = menu->findChild<QAction *>(u"N20"_s);
    ASSERT_NE(annual, nullptr);
    EXPECT_EQ(annual->text(), u"年度资产报告"_s);
    EXPECT_TRUE(annual->isEnabled());

    const QString previousRegistry = RegistryFile();
    SetRegistryFile(home.filePath(u"registry.ini"_s));
    const std::function<bool(const QString &)> previousOpener = ReportOpener();
    QStringList opened;
    ReportOpener() = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    const QString path = home.filePath(u"报告.docx"_s);
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    op.clear();
    annual->trigger();   // the unit prompt cancelled: yuan
    ReportOpener() = previousOpener;
    SetRegistryFile(previousRegistry);

    // no statistics shown yet: the balance sheet's empty cells are written as 0 and every field is
    // filled, nothing said but the document opened
    EXPECT_EQ(op.messages, QStringList());
    ASSERT_EQ(opened, QStringList{path});
    const QString text = office::DocxTemplate(path).documentText();
    for (const char16_t *line : {u"单位：教育厅", u"上级单位：第一中学", u"单位数：2", u"资产年末数：0", u"资产变动数：0.00",
                                 u"资产负债率：0"})
        EXPECT_TRUE(text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s)) << QString::fromUtf16(line).toStdString();
    for (const QString &field : {u"【资产变动数】"_s, u"【资产负债率】"_s, u"【固资变动数】"_s, u"【制表日期】"_s})
        EXPECT_FALSE(text.contains(field)) << field.toStdString();
}

}  // namespace quorin::annualworkbench::test
