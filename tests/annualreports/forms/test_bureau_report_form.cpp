// The bureau annual report window driven offscreen: the unit list over the bureau's tree, one
// unit's report packed from the top, the sums over a five-level tree (by code, by row number, a
// top row over every unit, barred units left out) and the single-unit check's memo.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "../BureauDb.h"
#include "FormDriver.h"
#include "annualreports/forms/BureauUnitList.h"
#include "annualreports/forms/Tfrm_gljnbb.h"
#include "annualreports/logic/BureauDemoRows.h"
#include "annualreports/logic/BureauReports.h"
#include "core/data/SharedQuery.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/SheetGridView.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::annualreports::test {

namespace {

using namespace Qt::StringLiterals;

class BureauReportForm : public BureauDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BureauDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // A tree under the top row T reaching five levels below A: B below A, C below B, D below C, E
    // below D, F below E; S beside A. O is a unit elsewhere named as A is.
    static void fiveLevels()
    {
        unit(u"T"_s, u"000000000"_s, u"管理局"_s, u"1"_s, u"汇总"_s);
        unit(u"A"_s, u"T"_s, u"一分局"_s, {}, u"汇总"_s);
        unit(u"B"_s, u"A"_s, u"二级"_s);
        unit(u"C"_s, u"B"_s, u"三级"_s);
        unit(u"D"_s, u"C"_s, u"四级"_s);
        unit(u"E"_s, u"D"_s, u"四级下"_s);
        unit(u"F"_s, u"E"_s, u"五级"_s);
        unit(u"S"_s, u"T"_s, u"二分局"_s);
        unit(u"O"_s, u"ELSE"_s, u"一分局"_s);
    }

    static QStringList listed(Tfrm_gljnbb &form)
    {
        return column(form.unitList->units->grid(), u"单位组织代码"_s);
    }
    static void clickUnit(Tfrm_gljnbb &form, const QString &code)
    {
        const int row = listed(form).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        clickGridRow(form.unitList->units->grid(), row, u"编号"_s);
    }
    static QString cell(const Tfrm_gljnbb &form, BureauSheet sheet, int column, int row)
    {
        return form.grid(sheet)->shown().rows.value(row).value(column);
    }
};

TEST_F(BureauReportForm, UnitListWalksTheBureauTreeWithoutBarredUnits)
{
    fiveLevels();
    unit(u"X"_s, u"T"_s, u"禁区分局"_s);
    unit(u"X1"_s, u"X"_s, u"禁区下级"_s);
    bar(u"X"_s);
    balance(u""_s, u""_s, 3, u"无单位"_s, 1, 1);
    db().execute(u"insert into g_tgroundmxb (comid, 上报年度, bulidhouse) values ('', '2007', 5)"_s);
    auto form = open<Tfrm_gljnbb>();
    EXPECT_EQ(form->windowTitle(), u"管理局年报表"_s);
    EXPECT_EQ(listed(*form), QStringList{u"T"_s});
    EXPECT_EQ(form->unitList->count->text(), u"合计户数:1"_s);
    EXPECT_TRUE(form->unitList->units->model()->isSummaryRow(0));

    click(form.get(), "BitBtn7");   // 下级
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"S"_s}));
    EXPECT_EQ(form->unitList->count->text(), u"合计户数:2"_s);
    form->unitList->units->units().setCurrentIndex(0);
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form), QStringList{u"B"_s});
    click(form.get(), "BitBtn6");   // 上级: the parent and its siblings
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"S"_s}));
    click(form.get(), "BitBtn6");
    EXPECT_EQ(listed(*form), QStringList{u"T"_s});

    // the search by name or number, typed text bound as it is; a leading comma refused
    type(form->unitList->search, u"分局"_s);
    click(form.get(), "Button7");
    EXPECT_EQ(listed(*form), (QStringList{u"A"_s, u"S"_s, u"O"_s}));
    type(form->unitList->search, u"NE"_s);
    QTest::keyClick(form->unitList->search, Qt::Key_Return);
    EXPECT_EQ(listed(*form), QStringList{u"E"_s});
    type(form->unitList->search, u"%"_s);
    click(form.get(), "Button7");
    EXPECT_TRUE(listed(*form).isEmpty());
    // on an empty list a click does nothing and a sum finds nothing
    QTest::mouseClick(form->unitList->units->grid()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_FALSE(form->showClickedUnit());
    click(form.get(), "ToolButton1");
    EXPECT_EQ(cell(*form, BureauSheet::BalanceSheet, 2, 2), QString());
    EXPECT_EQ(cell(*form, BureauSheet::Land, 4, 0), u"0.00"_s);
    type(form->unitList->search, u",分局"_s);
    click(form.get(), "Button7");
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_EQ(op.messages.value(op.messages.size() - 1), u"查询数据第一位不能为\",\"号"_s);
}

TEST_F(BureauReportForm, OneUnitsReportIsPackedFromTheTopWithItsDetailTotals)
{
    fiveLevels();
    balance(u"A"_s, u"一分局"_s, 35, u"流动资产"_s, 10, 12);
    balance(u"A"_s, u"一分局"_s, 3, u"现金"_s, 1.5, 2.25);
    balance(u"A"_s, u"一分局"_s, 70, u"资产合计"_s, 100, 120);
    balance(u"A"_s, u"一分局"_s, 3, u"现金"_s, 9, 9, u"2006"_s);   // another year
    balance(u"O"_s, u"一分局"_s, 1, u"同名单位"_s, 5, 5);              // same name, other code
    db().execute(u"insert into g_zcfzb (comid, comname, zbyear, rowss, zbname) values ('A', '一分局', '2007', 8, '空值')"_s);
    fixedAsset(u"A"_s, u"一分局"_s, 14, u"固定资产原值"_s, 300);
    db().execute(u"insert into g_mgaexcel (comid, repuname, repmname, repdate) values ('A', '一分局', '张明', '2008-01-20')"_s);
    db().execute(u"insert into g_tgroundmxb (comid, 编制单位, 上报年度, gdname, groundadd, bulidhouse, usearea, proportion,"
                 " groundcost) values ('A', '一分局', '2007年', '操场', '东路1号', 100.5, 80, 10, 20),"
                 " ('A', '一分局', '2007年', '空地', '西路2号', 50, null, 5, 7),"
                 " ('O', '一分局', '2007年', '他处', '北路', 999, 999, 999, 999)"_s);
    db().execute(u"insert into g_yearbbmxb (comid, 编制单位, 上报年度, 型号及名称, 数量, 账面价值)"
                 " values ('A', '一分局', '2007', '计算机', 2, 9000)"_s);
    db().execute(u"insert into g_tgzgluser (comid, 编制单位, 上报年度, comname, depart, tel)"
                 " values ('A', '一分局', '2007', '一分局', '财务科', '6000001')"_s);

    auto form = open<Tfrm_gljnbb>();
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"A"_s);

    // rows 3 and 8 packed into rows 1 and 2 of the first group, 35 and 70 into row 1 of theirs
    EXPECT_EQ(form->grid(BureauSheet::BalanceSheet)->shown().rows.value(0),
              (QStringList{u"现金"_s, u"3"_s, u"1.5"_s, u"2.25"_s, u"流动资产"_s, u"35"_s, u"10"_s, u"12"_s, u"资产合计"_s,
                           u"70"_s, u"100"_s, u"120"_s}));
    EXPECT_EQ(form->grid(BureauSheet::BalanceSheet)->shown().rows.value(1).mid(0, 4),
              (QStringList{u"空值"_s, u"8"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(cell(*form, BureauSheet::BalanceSheet, 0, 2), QString());
    EXPECT_EQ(cell(*form, BureauSheet::FixedAssets, 0, 0), u"固定资产原值"_s);
    EXPECT_EQ(cell(*form, BureauSheet::FixedAssets, 2, 0), u"300"_s);
    EXPECT_EQ(cell(*form, BureauSheet::Cover, 1, 0), u"一分局"_s);
    EXPECT_EQ(cell(*form, BureauSheet::Cover, 1, 1), u"A"_s);
    EXPECT_EQ(cell(*form, BureauSheet::Cover, 1, 6), u"2008-01-20"_s);

    // the land sheet: its total row first, the address again under 土地证号, an empty area leaving
    // that row's later totals as they were; one empty row after the data
    const report::SheetGrid land = form->grid(BureauSheet::Land)->shown();
    ASSERT_EQ(land.rows.size(), 4);
    EXPECT_EQ(land.rows.at(0), (QStringList{u"合计"_s, u"*"_s, u"*"_s, u"*"_s, u"150.50"_s, u"80.00"_s, u"10.00"_s,
                                            u"*"_s, u"20.00"_s, u"*"_s, u"*"_s}));
    EXPECT_EQ(land.rows.at(1).mid(0, 5), (QStringList{u"操场"_s, u"东路1号"_s, QString(), u"东路1号"_s, u"100.5"_s}));
    EXPECT_EQ(land.rows.at(3), QStringList(11, QString()));
    EXPECT_EQ(form->grid(BureauSheet::Disposals)->shown().rows.at(0).mid(4, 2), (QStringList{u"2.00"_s, u"9000.00"_s}));
    // sheets without rows keep their zero totals: "0.00", and "0" on the disposals before a row
    EXPECT_EQ(form->grid(BureauSheet::Vehicles)->shown().rows.at(0),
              (QStringList{u"合计"_s, u"*"_s, u"*"_s, u"*"_s, u"*"_s, u"*"_s, u"0.00"_s, u"*"_s}));
    EXPECT_EQ(form->grid(BureauSheet::Vehicles)->shown().rows.size(), 2);
    EXPECT_EQ(form->grid(BureauSheet::Contacts)->shown().rows.value(0).mid(0, 3),
              (QStringList{u"一分局"_s, u"A"_s, u"财务科"_s}));

    // the headings of the land sheet stack in three rows, its total on the fourth
    const SheetTexts texts = BureauSheetTexts(land);
    ASSERT_EQ(texts.size(), 3 + 4);
    EXPECT_EQ(texts.at(0).mid(2, 5), (QStringList{u"产权情况"_s, u"产权情况"_s, u"土地面积"_s, u"土地面积"_s, u"土地面积"_s}));
    EXPECT_EQ(texts.at(2).value(5), u"使用面积(平方米)"_s);
    EXPECT_EQ(texts.at(3).value(0), u"合计"_s);
}

// A sum over the chosen unit: which units count, read at row numbers 3 (a balance-sheet row) and
// 14 (a fixed-asset row); each unit of the tree holds rows 3 and 14 of its own amount.
struct SumCase {
    const char *name;
    const char *chosen;   // the unit clicked in the list before the sum (after going down as needed)
    QStringList path;     // units clicked and gone below on the way
    const char *barred;
    const char *begins;   // row 3's 年初数
    const char *amount;   // row 14's 金额
};

TEST_F(BureauReportForm, SumsCoverTheUnitsWholeSubtreeByCodeAtTheRowNumbers)
{
    // amounts: T 1, A 10, B 100, C 1000, D 10000, E 100000, S 1000000, F (five levels below A)
    // 10000000, O (same name as A, elsewhere) 5, and Z (in no list) 7
    const QList<SumCase> cases{
        {"a unit and the five levels below it, the same-named unit elsewhere left out", "A", {u"T"_s}, "", "10111110",
         "20222220"},
        {"a barred unit and what hangs below it left out", "A", {u"T"_s}, "C", "110", "220"},
        {"a top row sums every unit of the year, listed or not", "T", {}, "", "11111123", "22222246"},
        {"a top row without the barred units", "T", {}, "S", "10111123", "20222246"},
        {"a unit deep down", "E", {u"T"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s}, "", "10100000", "20200000"},
    };
    fiveLevels();
    const QList<std::pair<const char16_t *, double>> amounts{{u"T", 1},     {u"A", 10},     {u"B", 100},
                                                             {u"C", 1000},  {u"D", 10000},  {u"E", 100000},
                                                             {u"S", 1e6},   {u"F", 1e7},    {u"O", 5},
                                                             {u"Z", 7}};
    for (const auto &[code, amount] : amounts) {
        const QString c = QString::fromUtf16(code);
        const QString name = c == u"O"_s ? u"一分局"_s : u"单位"_s + c;
        balance(c, name, 3, u"现金"_s, amount, 0);
        fixedAsset(c, name, 14, u"固定资产原值"_s, amount * 2);
        balance(c, name, 3, u"现金"_s, 1e9, 0, u"2008"_s);
    }
    for (const SumCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from userright where office='F'"_s);
        if (*c.barred)
            bar(QString::fromUtf8(c.barred));
        auto form = open<Tfrm_gljnbb>();
        for (const QString &step : c.path) {
            clickUnit(*form, step);
            click(form.get(), "BitBtn7");
        }
        clickUnit(*form, QString::fromUtf8(c.chosen));
        click(form.get(), "ToolButton1");
        EXPECT_EQ(form->grid(BureauSheet::BalanceSheet)->shown().rows.value(2).mid(0, 4),
                  (QStringList{u"现金"_s, u"3"_s, QString::fromUtf8(c.begins), u"0"_s}));
        EXPECT_EQ(cell(*form, BureauSheet::FixedAssets, 1, 13), u"14"_s);
        EXPECT_EQ(cell(*form, BureauSheet::FixedAssets, 2, 13), QString::fromUtf8(c.amount));
        EXPECT_EQ(cell(*form, BureauSheet::BalanceSheet, 0, 0), QString());   // gaps stay empty
        EXPECT_TRUE(form->Panel1->isHidden());
    }
}

TEST_F(BureauReportForm, SumGroupsByRowNumberWhateverTheItemIsCalledAndTotalsTheDetails)
{
    fiveLevels();
    balance(u"A"_s, u"一分局"_s, 33, u"应收账款"_s, 10, 20);
    balance(u"B"_s, u"二级"_s, 33, u"应收帐款"_s, 1, 2);         // the same row spelt otherwise
    balance(u"B"_s, u"二级"_s, 95, u"超出"_s, 1, 2);              // beyond the sheet
    fixedAsset(u"B"_s, u"二级"_s, 61, u"图书"_s, QVariant());     // no amount on a named row
    fixedAsset(u"B"_s, u"二级"_s, 62, u" "_s, QVariant());        // nor on a spacer
    db().execute(u"insert into g_thousemxb (comid, 编制单位, 上报年度, hsname, buildarea, housecost)"
                 " values ('A', '一分局', '2007', '办公楼', 600, 80), ('C', '三级', '2007', '仓库', 200.25, null),"
                 " ('O', '一分局', '2007', '他处', 5000, 5000)"_s);
    db().execute(u"insert into g_tgzgluser (comid, 编制单位, 上报年度, comname, depart) values ('A', '一分局', '2007', '一分局', '财务科'),"
                 " ('A', '一分局', '2007', '一分局', '办公室')"_s);
    auto form = open<Tfrm_gljnbb>();
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"A"_s);
    ASSERT_EQ(cell(*form, BureauSheet::Contacts, 2, 1), u"办公室"_s);
    click(form.get(), "ToolButton1");

    const QStringList row3 = form->grid(BureauSheet::BalanceSheet)->shown().rows.value(2);
    EXPECT_EQ(row3.mid(4, 4).mid(1), (QStringList{u"33"_s, u"11"_s, u"22"_s}));
    EXPECT_TRUE(row3.value(4) == u"应收账款"_s || row3.value(4) == u"应收帐款"_s) << row3.value(4).toStdString();
    EXPECT_EQ(cell(*form, BureauSheet::FixedAssets, 8, 0), u"0"_s);
    EXPECT_EQ(cell(*form, BureauSheet::FixedAssets, 8, 1), QString());
    for (const QStringList &row : form->grid(BureauSheet::BalanceSheet)->shown().rows)
        EXPECT_FALSE(row.contains(u"超出"_s));

    EXPECT_EQ(form->grid(BureauSheet::Buildings)->shown().rows,
              (QList<QStringList>{{u"合计"_s, u"*"_s, u"*"_s, u"*"_s, u"800.25"_s, u"*"_s, u"80.00"_s, u"*"_s, u"*"_s, u"*"_s},
                                  QStringList(10, QString())}));
    EXPECT_EQ(form->grid(BureauSheet::Disposals)->shown().rows.at(0).mid(4, 2), (QStringList{u"0.00"_s, u"0.00"_s}));
    // the cover and the first contact stay as the unit click showed them
    EXPECT_EQ(cell(*form, BureauSheet::Cover, 0, 0), u"   单位名称（公章）："_s);
    EXPECT_EQ(cell(*form, BureauSheet::Contacts, 2, 0), u"财务科"_s);
    EXPECT_EQ(cell(*form, BureauSheet::Contacts, 2, 1), QString());
}

struct CheckCase {
    const char *name;
    QList<std::pair<int, double>> rows;   // fixed-asset rows of the unit: row number, amount
    QStringList memo;
    const char *refusal;                  // the check ends with this message, the panel hidden
};

TEST_F(BureauReportForm, SingleUnitCheckWritesTheBrokenRulesIntoTheMemo)
{
    const QString opening = u"国有资产基本情况表中的年初固定资产原值+本年度增加-本年度减少应等于年末固定资产原值"_s;
    const QString classes = u"国有资产基本情况表中的固定资产原值应等于房屋建筑物原值+专用设备原值+一般设备原值+文物陈列品原值"
                            "+图书原值+其他资产原值"_s;
    QList<std::pair<int, double>> whole;
    for (int r = 1; r <= 30; ++r)
        whole.append({r, 0});
    const auto with = [&](QList<std::pair<int, double>> rows, const QList<std::pair<int, double>> &set) {
        for (const auto &[row, amount] : set)
            rows[row - 1].second = amount;
        return rows;
    };
    const QList<CheckCase> cases{
        {"both rules hold: an empty memo, the panel shown",
         with(whole, {{2, 100}, {3, 20.004}, {4, 10}, {5, 110}, {14, 60}, {15, 10}, {20, 10}, {21, 10}, {28, 10}, {29, 10}, {30, 10}}),
         {}, ""},
        {"the year's movements do not add up", with(whole, {{2, 100}, {3, 20}, {4, 10}, {5, 111}}), {opening}, ""},
        {"the classes do not add up to the whole", with(whole, {{14, 60}, {15, 10}, {30, 10}}), {classes}, ""},
        {"both broken", with(whole, {{5, 1}, {14, 1}}), {opening, classes}, ""},
        {"a row missing leaves a cell that is no number", with(whole, {}).mid(0, 10), {}, "''不是有效的数值"},
    };
    fiveLevels();
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from g_gdzcb"_s);
        for (const auto &[row, amount] : c.rows)
            fixedAsset(u"A"_s, u"一分局"_s, row, u"项目%1"_s.arg(row), amount);
        auto form = open<Tfrm_gljnbb>();
        click(form.get(), "BitBtn7");
        clickUnit(*form, u"A"_s);
        // the check reads the sheet of the sum: rows at their numbers
        click(form.get(), "ToolButton1");
        op.messages.clear();
        click(form.get(), "ToolButton5");
        if (*c.refusal) {
            EXPECT_TRUE(form->Panel2->isHidden());
            EXPECT_EQ(op.messages, QStringList{QString::fromUtf8(c.refusal)});
            continue;
        }
        EXPECT_FALSE(form->Panel2->isHidden());
        EXPECT_EQ(form->Memo1->toPlainText(), c.memo.join(u'\n'));
        click(form.get(), "Button3");
        EXPECT_TRUE(form->Panel2->isHidden());
    }
}

TEST_F(BureauReportForm, CommandsOpenBothWindowsAndTheAuditOpensThroughItsCommand)
{
    assets::test::ExpectCommands(db(), annualreportsModule(), u"国资年报表"_s,
                                 {{"N418", u"年度国资报表", "frm_gljnbb", u"管理局年报表", false,
                                   u"国资年报表 / 2007年国资年报 / 管理局年报表"},
                                  {"N417", u"产权登记", "frm_gljcqdj", u"管理局产权登记报表", false,
                                   u"国资年报表 / 2007年国资年报 / 管理局年报表"}});
    int audits = 0;
    ui::Command audit;
    audit.name = Tfrm_gljnbb::auditCommandName();
    audit.action = [&](QWidget *) { ++audits; };
    commands.add(audit);
    QWidget window;
    commands.setHost(&window, &db(), &session);
    auto form = open<Tfrm_gljnbb>();
    click(form.get(), "ToolButton6");
    commands.setHost(nullptr, nullptr, nullptr);
    EXPECT_EQ(audits, 1);
    // a page with a workbook is previewed from the temporary workbook
    const auto page = [&form](BureauSheet sheet) {
        QTabBar *tabs = form->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(static_cast<int>(sheet)).center());
        ASSERT_EQ(form->PageControl1->currentIndex(), static_cast<int>(sheet));
    };
    page(BureauSheet::Land);
    click(form.get(), "ToolButton3");
    EXPECT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    page(BureauSheet::Contacts);
    EXPECT_FALSE(form->exportSheet());
    EXPECT_EQ(op.messages, QStringList{u"“工作联系一览表”页没有报表格式，不能预览或导出。"_s});
}

TEST_F(BureauReportForm, TheDemoBureauOpensWithReportsThatPassTheCheck)
{
    DemoUnits demo;
    demo.units = {{u"D1"_s, u"示范局"_s, u"D0"_s, {}}, {u"D2"_s, u"第一中学"_s, {}, u"000001"_s},
                  {u"D3"_s, u"实验小学"_s, {}, u"000002"_s}};
    demo.year = u"2026"_s;
    AddDemoBureau(db(), demo);
    auto form = open<Tfrm_gljnbb>();
    EXPECT_EQ(listed(*form), QStringList{u"D1"_s});
    click(form.get(), "ToolButton1");   // the top row: every unit of the year
    // 资产合计 in the institution format: 500 per unit number, units 1 to 3
    EXPECT_EQ(form->grid(BureauSheet::BalanceSheet)->shown().rows.value(0).mid(4, 4),
              (QStringList{u"资产合计"_s, u"31"_s, u"3000"_s, u"3030"_s}));
    EXPECT_EQ(BureauTopRowSum(db(), session, u"2007年"_s)[BureauSheet::BalanceSheet].rows, form->shown()[BureauSheet::BalanceSheet].rows);
    click(form.get(), "ToolButton5");
    EXPECT_FALSE(form->Panel2->isHidden());
    EXPECT_EQ(form->Memo1->toPlainText(), QString());
    click(form.get(), "BitBtn7");
    EXPECT_EQ(listed(*form).size(), 2);
}

}  // namespace
}  // namespace quorin::annualreports::test
