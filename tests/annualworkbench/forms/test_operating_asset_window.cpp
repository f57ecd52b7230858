// The operating-asset inventory window driven offscreen by object name: it opens from the flow
// chart's 数据汇总 on the own unit with its pages, commands and tree; its lists show each asset in
// every list it belongs to, with a subtotal row per unit, in the three view modes; the summary sheet
// shows the shown unit's set only; 汇 总 sums the operating-asset summary sheet of a summary unit's
// children; a title menu's subtotal fills the result panel; a seal that differs keeps the lists.
//
// The tree of 2013: the own unit U1 (000) over the education office A (001, its schools A1 001001 and
// A2 001002) and the health office B (002). A1 lets land, turned to own use; A2 lets an office to be
// handed over, has an idle office and a commercial building in its own use to be handed over.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "../AnnualWorkbenchDb.h"
#include "../SealedBalanceSheet.h"
#include "FormDriver.h"
#include "annualworkbench/forms/Tfrm_jyxbbhz.h"
#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/module/Module.h"
#include "core/settings/Settings.h"
#include "report/GridTemplate.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/grid/GridTools.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench::test {

namespace {

using namespace Qt::StringLiterals;

const QString kInventoryYear = u"2013"_s;

class OperatingAssetWindow : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        previousDir = ProgramDir();
        SetProgramDir(home.path());
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, kInventoryYear + u"-12-31"_s));
        seedUnitLibrary();
        for (const char *table : {"hzfmb_nb", "lsh", "n_zcfzb", "n_gdzcb", "zccz_new", "n_thousemxb_zy", "n_czb_gzbb"})
            db().execute(u"delete from "_s + QLatin1String(table));
        db().execute(u"update fmb set xx_1='000', yl2='0', tblx='汇总单位' where dwdm='U1'"_s);
        unit(u"U1"_s, u""_s, u"000"_s, u"0"_s, u"第一中学"_s, u"汇总单位"_s);
        unit(u"A"_s, u"U1"_s, u"001"_s, u"2"_s, u"教育厅"_s, u"汇总单位"_s);
        unit(u"B"_s, u"U1"_s, u"002"_s, u"1"_s, u"卫生厅"_s, u"填报单位"_s);
        unit(u"A1"_s, u"A"_s, u"001001"_s, u"1"_s, u"实验学校"_s, u"填报单位"_s);
        unit(u"A2"_s, u"A"_s, u"001002"_s, u"3"_s, u"师范学校"_s, u"填报单位"_s);
        asset(u"A1"_s, u"001001"_s, u"出租出借"_s, u"土地"_s, u"L1"_s, u"转自用"_s, u"转变用途"_s);
        asset(u"A2"_s, u"001002"_s, u"出租出借"_s, u"办公用房"_s, u"O1"_s, u"出租"_s, u"划转移交"_s);
        asset(u"A2"_s, u"001002"_s, u"闲置资产"_s, u"办公用房"_s, u"I1"_s, u"闲置"_s, u"转让变卖"_s);
        assets::test::InsertRow(db(), u"n_thousemxb_zy"_s,
                                {{u"comid"_s, u"A2"_s}, {u"bzdw"_s, u"师范学校"_s}, {u"xx_1"_s, u"001002"_s},
                                 {u"sbnd"_s, kInventoryYear}, {u"hscode"_s, u"H1"_s}, {u"hsname"_s, u"门面H1"_s},
                                 {u"area_zy"_s, 80}, {u"buildarea"_s, 80}, {u"housecost"_s, 800},
                                 {u"tgtype"_s, u"划转移交"_s}, {u"my_guid"_s, u"GH1"_s}});
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(previousDir);
    }

    static void unit(const QString &code, const QString &parent, const QString &level, const QString &finance,
                     const QString &name, const QString &type)
    {
        db().execute(u"insert into hzfmb_nb (dwdm, a7, updwdm, xx_1, yl2, a1, tblx, nd) values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {code, code, parent, level, finance, name, type, kInventoryYear});
    }
    static void asset(const QString &unit, const QString &level, const QString &kind, const QString &cls,
                      const QString &code, const QString &state, const QString &way)
    {
        assets::test::InsertRow(db(), u"zccz_new"_s,
                                {{u"comid"_s, unit}, {u"bzdw"_s, unit}, {u"xx_1"_s, level}, {u"sbnd"_s, kInventoryYear},
                                 {u"bbtypes"_s, kind}, {u"classify"_s, cls}, {u"code"_s, code}, {u"name"_s, code},
                                 {u"state"_s, state}, {u"total"_s, 10}, {u"price"_s, 2}, {u"zhtprice"_s, 5},
                                 {u"tgtype"_s, way}, {u"my_guid"_s, u"G"_s + code}});
    }
    // A set of the operating-asset summary sheet: one line.
    static void summaryLine(const QString &unit, const QString &parent, int line, const QString &label, const QString &a2)
    {
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s,
                                {{u"biaoshi"_s, u"经营资产汇总表"_s}, {u"dwbm"_s, unit}, {u"updwdm"_s, parent},
                                 {u"times"_s, kInventoryYear}, {u"pxl"_s, line}, {u"a1"_s, label}, {u"a2"_s, a2},
                                 {u"a3"_s, u"1"_s}, {u"a5"_s, u"2"_s}});
    }

    template <class T>
    static T *find(Tfrm_jyxbbhz &form, const QString &name)
    {
        T *widget = form.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // A list's rows as "psmj xx_1 code" (a subtotal row's code is "*").
    static QStringList rows(Tfrm_jyxbbhz &form, const QString &grid)
    {
        ui::DataGrid *list = find<ui::DataGrid>(form, grid);
        if (!list)
            return {};
        const QStringList psmj = column(list, u"psmj"_s);
        const QStringList level = column(list, u"xx_1"_s);
        const QStringList code = column(list, u"code"_s);
        QStringList out;
        for (int r = 0; r < psmj.size(); ++r)
            out << u"%1 %2 %3"_s.arg(psmj[r], level[r], code[r].trimmed());
        return out;
    }
    static QStringList tabTexts(QTabWidget *tabs, bool visibleOnly = false)
    {
        QStringList out;
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (!visibleOnly || tabs->isTabVisible(i))
                out << tabs->tabText(i).trimmed();
        return out;
    }
    static QStringList menuTexts(QMenu *menu)
    {
        QStringList out;
        for (QAction *item : menu->actions())
            out << item->text();
        return out;
    }
    static void clickUnit(Tfrm_jyxbbhz &form, const QString &code)
    {
        const int row = column(form.DBGrid3, u"dwdm"_s).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        clickGridRow(form.DBGrid3, row, u"a1"_s);
    }
    static QTreeWidgetItem *expanded(Tfrm_jyxbbhz &form, const QString &code)
    {
        QTreeWidgetItem *item = form.treeItem(code);
        EXPECT_NE(item, nullptr) << code.toStdString();
        if (item) {
            item->setExpanded(false);
            item->setExpanded(true);
        }
        return item;
    }

    QTemporaryDir home;
    QString previousDir;
};

}  // namespace

TEST_F(OperatingAssetWindow, OpensFromTheFlowChartsButtonOnTheOwnUnitWithItsPagesAndCommands)
{
    assets::test::ExpectCommands(db(), annualworkbenchModule(), u"资产经营性清查统计表"_s,
                                 {{"SpeedButton46", u"数据汇总", "frm_jyxbbhz", u"岭东省直行政机关单位经营性资产清查统计表",
                                   false, u"资产经营性清查统计表"}});
    auto form = open<Tfrm_jyxbbhz>();
    EXPECT_TRUE(form->shownUnit().own);
    EXPECT_EQ(form->adv_fmb->cell(1, 0), u"第一中学"_s);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->Label32->text(), u"  主管部门：2  单位数：3"_s);

    EXPECT_EQ(tabTexts(form->PageControl1), (QStringList{u"封面信息表"_s, u"一、经营性清查统计表"_s, u"二、脱钩方案审核表"_s}));
    EXPECT_EQ(tabTexts(find<QTabWidget>(*form, u"page_1"_s), true),
              (QStringList{u"单位列表"_s, u"资产负债表"_s, u"固定资产情况"_s, u"对外投资表"_s, u"出租出借表(2013)"_s,
                           u"出租出借表(2014)"_s, u"资产闲置表"_s, u"经营性资产转自用或闲置表"_s, u"商业用房自用表"_s,
                           u"经营性资产汇总表"_s}));
    // the intangible and software lists are built on hidden tabs
    EXPECT_EQ(tabTexts(find<QTabWidget>(*form, u"page_1"_s)).mid(3, 2), (QStringList{u"无形资产"_s, u"软件使用情况表"_s}));
    EXPECT_EQ(tabTexts(find<QTabWidget>(*form, u"RzPage_gdzc"_s)),
              (QStringList{u"固定资产情况表"_s, u"土地明细表"_s, u"房屋构筑物"_s, u"商业用房明细表"_s}));
    EXPECT_EQ(tabTexts(find<QTabWidget>(*form, u"Rzpage_zccznew"_s)),
              (QStringList{u"出租出借表（2014年）"_s, u"出租出借表（土地）"_s, u"出租出借表（办公用房）"_s,
                           u"出租出借表（业务用房）"_s, u"出租出借表（商业用房）"_s, u"出租出借表（公有住房）"_s,
                           u"出租出借表（其他房产）"_s, u"出租出借表（附属设备）"_s}));
    EXPECT_EQ(tabTexts(find<QTabWidget>(*form, u"page_tgfa"_s)),
              (QStringList{u"脱钩审核表(转变用途)"_s, u"脱钩审核表(转让变卖)"_s, u"脱钩审核表(划转移交)"_s}));

    // the view-mode box alone; the summary button for the own summary unit
    EXPECT_TRUE(form->date_types->isVisibleTo(form.get()));
    for (QWidget *box : {static_cast<QWidget *>(form->chk_allzc), static_cast<QWidget *>(form->date_dwzair),
                         static_cast<QWidget *>(form->date_sjzair)})
        EXPECT_FALSE(box->isVisibleTo(form.get())) << box->objectName().toStdString();
    EXPECT_TRUE(find<QToolButton>(*form, u"ToolButton1"_s)->isEnabled());

    // 工具 as the clerks know it; 查询分析 and 收益导出 carry no command, and there is no query panel
    EXPECT_EQ(menuTexts(form->ToolButton7->menu()),
              (QStringList{u"查询分析"_s, u"数据验证"_s, u"代码整理"_s, u"收益导出"_s, u"负债表导出"_s}));
    EXPECT_EQ(menuTexts(form->ToolButton7->menu()->findChild<QMenu *>(u"N_fzbdc"_s)),
              (QStringList{u"自动"_s, u"导至行政"_s, u"自动修复"_s}));
    form->ToolButton7->menu()->findChild<QAction *>(u"N7"_s)->trigger();
    EXPECT_EQ(form->findChild<QWidget *>(u"Panel17"_s), nullptr);
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(menuTexts(form->DBGrid3->findChild<QMenu *>(u"PopupMenu_units"_s)),
              (QStringList{u"修改层次码"_s, u"修改单位名称"_s}));
    // 报表操作 has the printed set's 确  定
    EXPECT_NE(form->ToolWindow971->findChild<QPushButton *>(u"Button6"_s), nullptr);

    // the tree lists children by finance code, which begins their text
    EXPECT_EQ(form->rz_hztree->topLevelItem(0)->text(0), u"0.第一中学.[U1"_s);
    QTreeWidgetItem *root = expanded(*form, u"U1"_s);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), u"1.卫生厅.[B"_s);
    EXPECT_EQ(root->child(1)->text(0), u"2.教育厅.[A"_s);
    QTreeWidgetItem *office = expanded(*form, u"A"_s);
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(office->childCount(), 2);
    EXPECT_EQ(office->child(0)->text(0), u"1.实验学校.[A1"_s);
    EXPECT_EQ(office->child(1)->text(0), u"3.师范学校.[A2"_s);
}

TEST_F(OperatingAssetWindow, ListsShowEachAssetInEveryListItBelongsToInEachViewMode)
{
    auto form = open<Tfrm_jyxbbhz>();
    struct Case {
        QString mode;
        QString grid;
        QStringList rows;
    };
    const QStringList landChain{u"20 000 *"_s, u"20 001 *"_s, u"20 001001 *"_s};
    const QStringList normalChain{u"20 000 *"_s, u"20 001 *"_s, u"20 001002 *"_s};
    const QList<Case> cases = {
        // the land lease in the 2014 list and its land tab, and as turned to own use
        {u"全部"_s, u"DBG_zccz_new"_s, landChain + QStringList{u"40 001001 L1"_s, u"20 001002 *"_s, u"40 001002 O1"_s}},
        {u"全部"_s, u"DBG_zccz_new1"_s, landChain + QStringList{u"40 001001 L1"_s}},
        {u"全部"_s, u"DBG_zccz_new2"_s, normalChain + QStringList{u"40 001002 O1"_s}},
        {u"全部"_s, u"DBG_zccz_new3"_s, {}},
        {u"全部"_s, u"DBG_zccz_xzzy"_s, landChain + QStringList{u"40 001001 L1"_s}},
        // the idle office only in the idle list and the review list of its way
        {u"全部"_s, u"DBG_zccz_xzzc"_s, normalChain + QStringList{u"40 001002 I1"_s}},
        {u"全部"_s, u"DBG_zccz_fssb"_s, {}},
        {u"全部"_s, u"DBG_zccz_tgfa1"_s, landChain + QStringList{u"40 001001 L1"_s}},
        {u"全部"_s, u"DBG_zccz_tgfa2"_s, normalChain + QStringList{u"40 001002 I1"_s}},
        // the own-use building in the review list of its way, after the lease
        {u"全部"_s, u"DBG_zccz_tgfa3"_s, normalChain + QStringList{u"40 001002 O1"_s, u"40 001002 H1"_s}},
        // a summary unit's 明细 becomes 汇总: subtotal rows only
        {u"汇总"_s, u"DBG_zccz_new"_s, landChain + QStringList{u"20 001002 *"_s}},
        {u"明细"_s, u"DBG_zccz_tgfa3"_s, normalChain},
    };
    for (const Case &c : cases) {
        form->date_types->setCurrentText(c.mode);
        EXPECT_EQ(rows(*form, c.grid), c.rows) << c.grid.toStdString() << " " << c.mode.toStdString();
    }

    // the review list shows the building's kind, its own-use area under 出租面积|房屋 and its state
    form->date_types->setCurrentText(u"全部"_s);
    ui::DataGrid *review = find<ui::DataGrid>(*form, u"DBG_zccz_tgfa3"_s);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(column(review, u"classifys"_s).last(), u"4、自用-商业用房"_s);
    EXPECT_EQ(column(review, u"zhtprice"_s).last().toDouble(), 80);
    EXPECT_EQ(column(review, u"state"_s).last(), u"自用"_s);
    ui::DataGrid *leases = find<ui::DataGrid>(*form, u"DBG_zccz_new"_s);
    ASSERT_NE(leases, nullptr);
    EXPECT_EQ(leases->model()->headerData(leases->columnOf(u"xx_1"_s), Qt::Horizontal).toString(), u"单位国资码"_s);
    EXPECT_EQ(column(leases, u"zrbm"_s).first(), u"小计："_s);

    // a reporting unit: no summary, and the view mode 汇总 becomes 明细, which lists its rows alone
    form->date_types->setCurrentText(u"汇总"_s);
    click(form.get(), "BitBtn7");
    click(form.get(), "BitBtn7");   // 教育厅's schools
    clickUnit(*form, u"A2"_s);
    EXPECT_FALSE(find<QToolButton>(*form, u"ToolButton1"_s)->isEnabled());
    EXPECT_EQ(form->date_types->currentText(), u"明细"_s);
    EXPECT_EQ(rows(*form, u"DBG_zccz_tgfa3"_s), (QStringList{u"40 001002 O1"_s, u"40 001002 H1"_s}));
    EXPECT_EQ(rows(*form, u"DBG_zccz_new"_s), QStringList{u"40 001002 O1"_s});
}

TEST_F(OperatingAssetWindow, SummarySheetShowsTheShownUnitsSetAndAnotherUnitsNone)
{
    summaryLine(u"U1"_s, u""_s, 3, u"房屋"_s, u"12.5"_s);
    const report::GridTemplate bare = report::LoadGridTemplate(u"lsexcel\\grd\\经营性资产情况汇总表.grd"_s);
    auto form = open<Tfrm_jyxbbhz>();
    auto *sheet = find<ui::TemplateGrid>(*form, u"adv_jybb_hzb"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->cell(2, 3), u"12.5"_s);
    EXPECT_EQ(sheet->cell(3, 3), u"1"_s);
    EXPECT_EQ(sheet->cell(5, 3), u"2"_s);
    EXPECT_EQ(sheet->cell(1, 3), bare.text(1, 3));
    click(form.get(), "BitBtn7");   // 教育厅, which has no set
    ASSERT_EQ(form->adv_fmb->cell(3, 2), u"A"_s);
    EXPECT_EQ(sheet->cell(2, 3), bare.text(2, 3));
    EXPECT_EQ(sheet->cell(3, 3), bare.text(3, 3));
}

TEST_F(OperatingAssetWindow, SummaryOfSubordinateUnitsSumsTheirOperatingAssetSheets)
{
    summaryLine(u"A1"_s, u"A"_s, 3, u"房屋"_s, u"12.5"_s);
    summaryLine(u"A2"_s, u"A"_s, 3, u"房屋"_s, u"7"_s);
    auto form = open<Tfrm_jyxbbhz>();
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"A"_s);
    QToolButton *sum = find<QToolButton>(*form, u"ToolButton1"_s);
    ASSERT_TRUE(sum->isEnabled());
    QTest::mouseClick(sum, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{summarymsg::done()});
    const QList<QVariantMap> summed =
        db().rows(u"select a1, a2, a3, a5 from n_czb_gzbb where dwbm='A' and times=? and biaoshi='经营资产汇总表'"_s, {kInventoryYear});
    ASSERT_EQ(summed.size(), 1);
    EXPECT_EQ(summed[0].value(u"a1"_s).toString(), u"房屋"_s);
    EXPECT_EQ(summed[0].value(u"a2"_s).toString(), u"19.50"_s);
    EXPECT_EQ(summed[0].value(u"a5"_s).toString(), u"4.00"_s);
    // the window shows the sums at once
    EXPECT_EQ(find<ui::TemplateGrid>(*form, u"adv_jybb_hzb"_s)->cell(2, 3), u"19.50"_s);
}

TEST_F(OperatingAssetWindow, ATitleMenusSubtotalFillsTheResultPanel)
{
    auto form = open<Tfrm_jyxbbhz>();
    const auto subtotal = [&](const QString &grid, const QString &field) {
        ui::DataGrid *list = find<ui::DataGrid>(*form, grid);
        ui::GridTools *tools = list->findChild<ui::GridTools *>();
        ASSERT_NE(tools, nullptr);
        tools->setContext(field);
        tools->showSubtotalWindow();
        QTest::mouseClick(tools->subtotalWindow()->findChild<QPushButton *>(u"BitBtn4"_s), Qt::LeftButton);
    };
    subtotal(u"DBG_zccz_new"_s, u"classify"_s);
    QWidget *panel = find<QWidget>(*form, u"Panel18"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    ui::DataGrid *result = find<ui::DataGrid>(*form, u"DB_GRID_ZDYCX"_s);
    QStringList got;
    const QStringList units = column(result, u"c0"_s);
    const QStringList groups = column(result, u"c3"_s);
    for (int r = 0; r < units.size(); ++r)
        got << units[r] + u' ' + groups[r];
    EXPECT_EQ(got, (QStringList{u"A1 土地"_s, u"A2 办公用房"_s}));
    EXPECT_TRUE(op.messages.isEmpty());
    // a review list draws on several tables and has none to sum
    subtotal(u"DBG_zccz_tgfa3"_s, u"classifys"_s);
    EXPECT_EQ(op.messages, QStringList{u"该列表没有可分类汇总的数据表！"_s});
}

TEST_F(OperatingAssetWindow, ABalanceSheetWhoseSealDiffersKeepsTheListsOfTheUnitShownBefore)
{
    StoreSealedBalanceSheet(db(), u"A1"_s, kInventoryYear);
    db().execute(u"update n_zcfzb set ends_1=ends_1+1 where arow_1=5"_s);
    auto form = open<Tfrm_jyxbbhz>();
    click(form.get(), "BitBtn7");
    click(form.get(), "BitBtn7");   // 教育厅's schools, the first (A1) shown
    ASSERT_EQ(form->adv_fmb->cell(3, 2), u"A1"_s);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().startsWith(u"一、请正确操作数据。"_s));
    // the lists are still those of 教育厅
    EXPECT_EQ(rows(*form, u"DBG_zccz_new1"_s), (QStringList{u"20 001 *"_s, u"20 001001 *"_s, u"40 001001 L1"_s}));
    EXPECT_EQ(find<ui::TemplateGrid>(*form, u"adv_fzb"_s)->cell(4, 7), QString());
}

}  // namespace quorin::annualworkbench::test
