// The furniture, book and intangible-asset forms of the integrated management, driven offscreen:
// their unit views, their searches and comparisons, their prints, the furniture's layout, picker
// and export, the books' query dialog and the intangible records of every status.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/data/Units.h"
#include "IntegratedForms.h"
#include "report/LaidOutDocument.h"
#include "summary/SummaryModule.h"
#include "summary/forms/Frm_hzjj.h"
#include "summary/forms/Frm_hzts.h"
#include "summary/forms/Frm_wx.h"
#include "ui/forms/DateInput.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

class CategoryForms : public IntegratedForms {
protected:
    void SetUp() override
    {
        IntegratedForms::SetUp();
        const auto furniture = [](const char *unit, const char *number, const char16_t *name, const char *office,
                                  double price, int num, const char *date) {
            card(u"fitment"_s, QString::fromLatin1(unit),
                 {{"fitmentno", QString::fromLatin1(number)}, {"name", QString::fromUtf16(name)},
                  {"classifyno", number[0] == 'B' ? u"902010"_s : u"901010"_s}, {"office", QString::fromLatin1(office)},
                  {"price", price}, {"num", num}, {"optiondate", QString::fromLatin1(date)}, {"sign", u"0"_s}});
        };
        furniture("U1", "A01", u"床", "00001办公室", 300, 2, "2023-01-05");
        furniture("U2", "B01", u"课桌", "00003教务处", 100, 10, "2023-07-01");
        furniture("U3", "C01", u"床", "00003教务处", 250, 1, "2024-01-01");
        furniture("BU", "BAR1", u"禁区床", "", 7777, 7, "2023-01-01");
        const auto book = [](const char *unit, const char *code, const char16_t *name, const char16_t *kind, double total,
                             int num) {
            card(u"books"_s, QString::fromLatin1(unit),
                 {{"code", QString::fromLatin1(code)}, {"name", QString::fromUtf16(name)},
                  {"classify", QString::fromUtf16(kind)}, {"total", total}, {"num", num}, {"state", u"0"_s}});
        };
        book("U1", "T1", u"辞海", u"工具书", 200, 2);
        book("U1", "T2", u"史记", u"古籍", 500, 1);
        book("U2", "T3", u"辞海", u"工具书", 180, 3);
        book("U3", "T4", u"论语", u"古籍", 90, 1);
        book("BU", "BAR9", u"禁区书", u"古籍", 7777, 7);
        const auto intangible = [](const char *unit, const char *code, const char16_t *name, double price, const char *sign) {
            card(u"wxzc"_s, QString::fromLatin1(unit),
                 {{"code", QString::fromLatin1(code)}, {"name", QString::fromUtf16(name)}, {"price", price},
                  {"sign", QString::fromLatin1(sign)}, {"wxname", u"专利权"_s}});
        };
        intangible("U1", "W1", u"专利甲", 1000, "0");
        intangible("U1", "W2", u"软件乙", 500, "1");   // disposed: listed too
        intangible("U3", "W3", u"商标丙", 300, "0");
        intangible("BU", "BAR7", u"禁区专利", 7777, "0");
    }
};

namespace {

QList<double> figures(const QStringList &texts)
{
    QList<double> values;
    for (const QString &text : texts)
        values << text.toDouble();
    return values;
}

}  // namespace

TEST_F(CategoryForms, MainWindowCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), summaryModule(), QString(),
                                 {{"家具综合管理", u"家具综合管理", "Frm_hzjj", u"家具管理"},
                                  {"家具图形分析", u"家具图形分析", "Frm_hzjj", u"家具管理"},
                                  {"图书综合管理", u"图书综合管理", "Frm_hzts", u"图书管理"},
                                  {"无形资产数据查询统计", u"无形资产数据查询统计", "Frm_wx", u"无形资产管理"}});
}

TEST_F(CategoryForms, FurnitureSearchesComparesPrintsAndKeepsItsLayout)
{
    arguments = {{QString::fromLatin1(TFrm_hzjj::kTabArgument), 2}};
    auto form = open<TFrm_hzjj>();
    EXPECT_EQ(form->PageControl2->currentIndex(), 2);
    click(form.get(), "ToolButton7");
    EXPECT_EQ(ChosenUnitCodes(db(), form->chosenUnits()), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    ASSERT_TRUE(form->Panel3->isVisible());
    click(form.get(), "BitBtn1");
    // the chart filled on its tab, the panel hidden after the query
    EXPECT_EQ(form->PageControl2->currentIndex(), 2);
    EXPECT_EQ(form->chartCategories(), (QStringList{u"U1学校"_s, u"U2学校"_s, u"U3学校"_s}));
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), (QStringList{u"A01"_s, u"B01"_s, u"C01"_s}));
    EXPECT_EQ(form->StB_sb->text(), u"合计记录：3  合计数量：13  合计金额：650.00"_s);

    // a number typed filters the comparison too; the department and the dates only the list
    click(form.get(), "ToolButton7");
    type(qobject_cast<QLineEdit *>(form->conditionInput(u"code"_s)), u"A"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), QStringList{u"A01"_s});
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), QStringList{u"U1学校"_s});
    click(form.get(), "ToolButton7");
    click(form.get(), "BitBtn2");
    type(qobject_cast<QComboBox *>(form->conditionInput(u"office"_s)), u"00003教务处"_s);
    type(qobject_cast<ui::DateInput *>(form->conditionInput(u"enddate"_s)), u"2023-12-31"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), QStringList{u"B01"_s});
    EXPECT_EQ(figures(column(form->DBGrid2, u"price"_s)), (QList<double>{300, 100, 250}));

    // the class picker puts the class code
    click(form.get(), "ToolButton7");
    click(form.get(), "BitBtn2");
    click(form.get(), "Button1");
    ASSERT_TRUE(form->TreeView2->isVisible());
    form->pickClass(form->TreeView2->topLevelItem(0)->child(1));
    EXPECT_EQ(form->conditionText(u"classifyno"_s), u"902000"_s);
    EXPECT_FALSE(form->TreeView2->isVisible());
    qobject_cast<QLineEdit *>(form->conditionInput(u"classifyno"_s))->setText(u"902"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), QStringList{u"B01"_s});

    // a click on a unit: its cards, the status without the count, the units directly below it
    clickUnit(form.get(), 0);
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), QStringList{u"A01"_s});
    EXPECT_EQ(form->StB_sb->text(), u"合计数量：2 合计金额：300.00"_s);
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), QStringList{u"U2学校"_s});

    // printed under its title with the printed rows' totals
    click(form.get(), "ToolButton4");
    ASSERT_EQ(documents.printed.size(), 1);
    const QString printed = documents.printed.first().toPlainText();
    for (const QString &expected : {u"家具设备一览表"_s, u"家具编号"_s, u"家具名称"_s, u"A01"_s, u"总计数量：2"_s, u"总计金额：300.00"_s})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(u"设备编号"_s)) << printed.toStdString();

    // the layout "家具综合管理": a column unticked and saved stays hidden at the next query
    click(form.get(), "ToolButton11");
    const QList<QListWidgetItem *> office = form->CheckListBox1->findItems(u"使用部门"_s, Qt::MatchExactly);
    ASSERT_EQ(office.size(), 1);
    office.first()->setCheckState(Qt::Unchecked);
    click(form.get(), "btnSaveFields");
    EXPECT_GT(count(u"ptsz"_s, u"tname='家具综合管理'"_s), 0);
    clickUnit(form.get(), 0);
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"office"_s));
    EXPECT_TRUE(form->DBGrid2->isColumnVisible(u"dwname"_s));

    // exported with the hidden columns' titles too, each value as text
    const QTemporaryDir dir;
    const ExportedSheet sheet = exported(form.get(), dir);
    ASSERT_EQ(sheet.sheet.rowCount(), 2);
    EXPECT_TRUE(sheet.headings.contains(u"使用部门"_s));
    EXPECT_TRUE(sheet.headings.contains(u"单位编码"_s));
    EXPECT_EQ(sheet.cell(1, u"家具编号"_s).toString(), u"A01"_s);
    EXPECT_EQ(sheet.cell(1, u"家具名称"_s).toString(), u"床"_s);
    EXPECT_FALSE(sheet.headings.contains(u"设备编号"_s));
    EXPECT_EQ(sheet.cell(1, u"数量"_s).typeId(), QMetaType::QString);
}

TEST_F(CategoryForms, BooksListTheUnitWithItsSubunitsCountAndQueryTheCurrentUnit)
{
    auto form = open<TFrm_hzts>();
    EXPECT_FALSE(form->PageControl1->isTabVisible(1));
    EXPECT_EQ(form->PageControl2->count(), 2);
    EXPECT_EQ(form->PageControl2->tabText(1), u"单位汇总分析"_s);

    // a click: the unit's books with those of the units directly below it (not U3's, nor BU's)
    clickUnit(form.get(), 0);
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 3  合计数量: 6  合计金额: 880.00"_s);
    // "统计" on the detail: the unit's own books
    click(form.get(), "ToolButton1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"T1"_s, u"T2"_s}));
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 2  合计数量: 3  合计金额: 700.00"_s);
    // on "单位汇总分析": the units directly below
    form->PageControl2->setCurrentIndex(1);
    click(form.get(), "ToolButton1");
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), QStringList{u"U2学校"_s});
    EXPECT_EQ(figures(column(form->DBGrid2, u"total"_s)), QList<double>{180});

    // the query dialog: the current unit's books of that number, the totals left as they were
    click(form.get(), "ToolButton7");
    ASSERT_TRUE(form->queryDialog->isVisible());
    type(form->Edit1, u"T2"_s);
    click(form.get(), "Button1");
    EXPECT_FALSE(form->queryDialog->isVisible());
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"T2"_s});
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 2  合计数量: 3  合计金额: 700.00"_s);
    // by type alone
    click(form.get(), "ToolButton7");
    form->CheckBox1->setChecked(false);
    form->CheckBox3->setChecked(true);
    type(form->Edit3, u"工具书"_s);
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"T1"_s});

    // printed as "图书一览表" with the totals of the last count
    click(form.get(), "ToolButton5");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString previewed = documents.previewed.first().toPlainText();
    for (const QString &expected : {u"图书一览表"_s, u"辞海"_s, u"总计金额：700.00"_s, u"编制单位：U1学校"_s})
        EXPECT_TRUE(previewed.contains(expected)) << expected.toStdString() << "\n" << previewed.toStdString();
}

TEST_F(CategoryForms, IntangibleAssetsCountTheUnitAndItsSubunitsOfEveryStatus)
{
    auto form = open<TFrm_wx>();
    EXPECT_EQ(form->PageControl2->count(), 1);
    EXPECT_EQ(form->Panel3, nullptr);
    // a unit without records: an empty list and 0.00
    form->PageControl1->units->openUnit(u"U2"_s);
    clickUnit(form.get(), 0);
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 0  合计数量: 0  合计金额: 0.00"_s);
    form->PageControl1->units->openUnit(u"U1"_s);
    clickUnit(form.get(), 0);
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"W1"_s, u"W2"_s}));

    // " 统 计 ": the unit with every unit below it, the quantity the number of records
    click(form.get(), "ToolButton1");
    EXPECT_EQ(ChosenUnitCodes(db(), form->chosenUnits()), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"W1"_s, u"W2"_s, u"W3"_s}));
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 3  合计数量: 3  合计金额: 1800.00"_s);
    click(form.get(), "ToolButton4");
    ASSERT_EQ(documents.printed.size(), 1);
    const QString printed = documents.printed.first().toPlainText();
    for (const QString &expected : {u"无形资产一览表"_s, u"商标丙"_s, u"总计数量：3"_s, u"总计金额：1800.00"_s})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(u"禁区"_s));
}

}  // namespace quorin::summary::test
