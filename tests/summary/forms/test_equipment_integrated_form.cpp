// The equipment integrated-management form driven offscreen as the clerk does: a unit clicked,
// the units chosen in the list and in the tree, conditions typed, the three results and the
// totals, the chart paged, the list previewed, printed and exported, the columns kept per kind,
// and the card commands on the row shown in the grid.

#include <QAbstractButton>
#include <QGraphicsSimpleTextItem>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/data/Units.h"
#include "IntegratedForms.h"
#include "assets/common/forms/UnitPicker.h"
#include "ui/common/ChartView.h"
#include "report/LaidOutDocument.h"
#include "summary/SummaryModule.h"
#include "summary/forms/Frm_hzsb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

// Drives the equipment query form through its buttons, keys and tree signals, then checks what the
// lists, totals, chart, documents and database hold afterwards. SetUp files cards under U1, U2 and
// U3 and under the barred BU, and the expected figures are sums over those cards. A query takes
// two steps in order: ToolButton7, or btnChecked for ticked units, chooses the units and opens the
// condition panel, then BitBtn1 fills the lists. The form's questions and messages are read back
// from op, its printed and previewed pages from documents.
class EquipmentForm : public IntegratedForms {
protected:
    void SetUp() override
    {
        IntegratedForms::SetUp();
        // The remembered kind is static and outlives a form, so it is emptied here; otherwise a
        // kind opened by one test would decide how the medical command opens in the next.
        TFrm_hzsb::rememberedKind() = {};
        // Files one card whose date, status and model are fixed, so tests can tell cards apart
        // only by unit, number, name, price, quantity and class.
        const auto equipment = [](const char *unit, const char *number, const char16_t *name, double price, int num,
                                  const char *classifyno = "071001") {
            card(u"apparatus"_s, QString::fromLatin1(unit),
                 {{"fixtureno", QString::fromLatin1(number)}, {"name", QString::fromUtf16(name)},
                  {"classifyno", QString::fromLatin1(classifyno)}, {"price", price}, {"num", num},
                  {"optiondate", u"2023-05-01"_s}, {"sign", u"0"_s}, {"specify", u"X1"_s}});
        };
        // The price is the card's whole amount and is not multiplied by the quantity: U1 totals
        // 5000 + 800 = 5800 for 1 + 2 = 3 pieces.
        equipment("U1", "A001", u"电脑", 5000, 1);
        equipment("U1", "A002", u"打印机", 800, 2);
        // The one card with class 531010. It is what the vehicle kind lists and what opens the
        // transport registration, so changing its class or price breaks those tests.
        equipment("U2", "B001", u"小汽车", 200000, 1, "531010");
        equipment("U3", "C001", u"电脑", 4000, 1);
        // The barred unit's card has figures large enough to spoil any total it slipped into.
        equipment("BU", "BAR01", u"禁区设备", 7777, 77);
    }

    // The arguments must be set before open, because the kind is settled as the form is created.
    // The caller owns the form, and it is destroyed when the pointer leaves its scope.
    std::unique_ptr<TFrm_hzsb> openKind(const QString &command)
    {
        arguments = {{QString::fromLatin1(TFrm_hzsb::kKindArgument), command}};
        return open<TFrm_hzsb>();
    }
};

TEST_F(EquipmentForm, MainWindowCommandsOpenTheKinds)
{
    // These commands share one form class, so the window title in the fourth field is what tells
    // the kinds apart.
    assets::test::ExpectCommands(db(), summaryModule(), QString(),
                                 {{"设备综合管理", u"设备综合管理", "Frm_hzsb", u"通用及专用设备查询分析"},
                                  {"交通综合管理", u"交通综合管理", "Frm_hzsb", u"交通工具类查询分析"},
                                  {"设备分类综合管理/通用设备", u"通用设备", "Frm_hzsb", u"设备管理--(通用及专用设备)",
                                   {}, u"设备分类综合管理"}});
}

TEST_F(EquipmentForm, ListsTheChosenUnitsComparesChartsPrintsAndExports)
{
    auto form = openKind(u"设备综合管理"_s);
    EXPECT_EQ(form->windowTitle(), u"通用及专用设备查询分析"_s);
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_EQ(form->PageControl2->tabText(0), u"设备明细"_s);
    EXPECT_EQ(form->Panel10->text(), u"合计户数：1"_s);
    // "下级": the units below the own unit, the barred one left out
    click(form->PageControl1->units, "BitBtn21");
    // The count stays 1 after going down a level because U2 is listed and BU is not.
    EXPECT_EQ(form->Panel10->text(), u"合计户数：1"_s);
    EXPECT_EQ(form->PageControl1->units->currentUnitCode(), u"U2"_s);
    // Goes back up to the own unit, so that row 0 is U1 again for the click that follows.
    click(form->PageControl1->units, "BitBtn20");

    // a click on the own unit: its cards alone
    clickUnit(form.get(), 0);
    EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), (QStringList{u"A001"_s, u"A002"_s}));
    EXPECT_EQ(form->StB_sb->text(), u"合计记录：2  合计数量：3  合计金额：5800.00"_s);

    // "  查 询  ": the unit with every unit below it, the barred one left out
    click(form.get(), "ToolButton7");
    // U3 lies below U2, not directly below U1, so its presence shows that the choice goes down
    // through the levels.
    EXPECT_EQ(ChosenUnitCodes(db(), form->chosenUnits()), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    ASSERT_TRUE(form->Panel3->isVisible());
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), (QStringList{u"A001"_s, u"A002"_s, u"B001"_s, u"C001"_s}));
    // 5000 + 800 + 200000 + 4000 = 209800, and 1 + 2 + 1 + 1 = 5 pieces; BU's 77 pieces would show
    // at once.
    EXPECT_EQ(form->StB_sb->text(), u"合计记录：4  合计数量：5  合计金额：209800.00"_s);
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), (QStringList{u"U1学校"_s, u"U2学校"_s, u"U3学校"_s}));
    QList<double> amounts;
    for (const QString &amount : column(form->DBGrid2, u"price"_s))
        amounts << amount.toDouble();
    EXPECT_EQ(amounts, (QList<double>{5800, 200000, 4000}));
    EXPECT_EQ(form->chartCategories(), (QStringList{u"U1学校"_s, u"U2学校"_s, u"U3学校"_s}));
    // The panel stays open after a query here, which lets the next conditions be typed without
    // pressing ToolButton7 again.
    EXPECT_TRUE(form->Panel3->isVisible());
    // the lists open with the design's widths while no layout is saved
    EXPECT_EQ(form->DBGrid1->columnWidth(form->DBGrid1->columnOf(u"name"_s)), 96);
    EXPECT_EQ(form->DBGrid1->columnWidth(form->DBGrid1->columnOf(u"office"_s)), 177);
    EXPECT_EQ(form->DBGrid2->columnWidth(form->DBGrid2->columnOf(u"dwname"_s)), 200);
    // the mouse over the list shows the totals in the other form
    QTest::mouseMove(form->DBGrid1->viewport(), QPoint(10, 10));
    // The figures are the same as above; only the wording and spacing of the text differ, so a
    // comparison must use the exact form for the moment.
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 4  合计数量: 5  合计金额: 209800.00"_s);

    // a name typed filters all three; "清空条件" empties it
    type(qobject_cast<QComboBox *>(form->conditionInput(u"edname"_s)), u"电脑"_s);
    // The cards are dated 2023-05-01, so this start date excludes none of them; it is typed to
    // give the clearing below a date to empty.
    type(qobject_cast<ui::DateInput *>(form->conditionInput(u"startdate"_s)), u"2023-01-01"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), (QStringList{u"A001"_s, u"C001"_s}));
    // U2 drops out of the comparison because its one card is a car; a unit without matching cards
    // gets no row.
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), (QStringList{u"U1学校"_s, u"U3学校"_s}));
    click(form.get(), "BitBtn2");
    EXPECT_TRUE(form->conditionText(u"edname"_s).isEmpty());
    EXPECT_TRUE(form->conditionText(u"startdate"_s).isEmpty());
    // a price typed as no number adds nothing
    form->cx_type->setCurrentText(u">="_s);
    // The second character is the letter O, not a zero. The text is no number, so the price
    // condition is left out and the four cards come back instead of an empty list.
    type(form->cx_price, u"1O00"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(form->rowCount(), 4);
    type(form->cx_price, u"1000"_s);
    click(form.get(), "BitBtn1");
    // With a real 1000 the printer at 800 falls out, leaving 5000 + 200000 + 4000 = 209000 for 3
    // pieces, the totals expected in the preview.
    EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), (QStringList{u"A001"_s, u"B001"_s, u"C001"_s}));

    // previewed and printed under the title, the totals of the list
    click(form.get(), "ToolButton5");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString previewed = documents.previewed.first().toPlainText();
    for (const QString &expected : {u"通用(专用)设备一览表"_s, u"C001"_s, u"总计金额：209000.00"_s, u"总计数量：3"_s})
        EXPECT_TRUE(previewed.contains(expected)) << expected.toStdString() << "\n" << previewed.toStdString();
    EXPECT_FALSE(previewed.contains(u"A002"_s));
    click(form.get(), "ToolButton4");
    ASSERT_EQ(documents.printed.size(), 1);

    // the export: every column's title, hidden ones too, then each row's values as text
    const QTemporaryDir dir;
    const ExportedSheet sheet = exported(form.get(), dir);
    // One heading row plus the three listed cards, so row 1 is the first card.
    ASSERT_EQ(sheet.sheet.rowCount(), 4);
    EXPECT_TRUE(sheet.headings.contains(u"单位编码"_s));
    // Amounts are written as strings too, so a reader of the sheet has to convert them before
    // adding them up.
    EXPECT_EQ(sheet.cell(1, u"金额"_s).typeId(), QMetaType::QString);
    EXPECT_EQ(sheet.cell(1, u"设备编号"_s).toString(), u"A001"_s);

    // the panel's "退出" hides it
    click(form.get(), "BitBtn3");
    EXPECT_FALSE(form->Panel3->isVisible());
}

// On a 1366x768 screen the condition panel, its sort box and its buttons lie inside the form.
TEST_F(EquipmentForm, TheConditionPanelFitsA1366x768Screen)
{
    auto form = openKind(u"设备综合管理"_s);
    form->resize(1366, 740);
    form->show();
    click(form.get(), "ToolButton7");
    // Lets the pending layout and show events run, since the positions measured below are not
    // final before that.
    QApplication::processEvents();
    ASSERT_TRUE(form->Panel3->isVisible());
    // A widget cannot be resized below its minimum size, so a panel that is too wide would push
    // the form past the requested 1366.
    EXPECT_LE(form->width(), 1366);
    const QRect inside = form->rect();
    for (QAbstractButton *button : form->Panel3->findChildren<QAbstractButton *>()) {
        if (button->isVisible()) {
            // Buttons may sit in nested boxes, so each position is mapped to the form's
            // coordinates before the whole rectangle is compared.
            EXPECT_TRUE(inside.contains(QRect(button->mapTo(form.get(), QPoint(0, 0)), button->size())))
                << button->objectName().toStdString() << " " << button->text().toStdString();
        }
    }
}

TEST_F(EquipmentForm, TheTreeChoosesTheCheckedUnitsAndRefusesNone)
{
    // U1 keeps a unit unticked beside U2
    db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values ('U4','U4','U1','U4学校','19','9','1')"_s);
    auto form = openKind(u"设备综合管理"_s);
    ui::UnitCheckTree *tree = form->PageControl1->TreeView1;
    // The tree is filled again from the database so that it includes the U4 just inserted.
    tree->setUnits({OwnUnitTree(db(), session)});
    form->PageControl1->setCurrentIndex(1);
    click(form.get(), "btnChecked");
    EXPECT_EQ(op.messages.last(), u"请至少选中一个查询单位"_s);
    // A refused choice must leave no units behind and must not open the condition panel.
    EXPECT_TRUE(ChosenUnitCodes(db(), form->chosenUnits()).isEmpty());
    EXPECT_FALSE(form->Panel3->isVisible());

    // U2 ticked ticks U3 below it
    const QList<QTreeWidgetItem *> found = tree->findItems(u"U2"_s, Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    found.first()->setCheckState(0, Qt::Checked);
    click(form.get(), "btnChecked");
    EXPECT_EQ(ChosenUnitCodes(db(), form->chosenUnits()), (QStringList{u"U2"_s, u"U3"_s}));
    ASSERT_TRUE(form->Panel3->isVisible());
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), (QStringList{u"B001"_s, u"C001"_s}));
}

TEST_F(EquipmentForm, EachKindKeepsItsColumnsAndTheVehicleKindShowsTheVehicleColumns)
{
    {
        // Each block destroys its form before the next one opens, so what carries over comes from
        // the saved layout or the remembered kind. The order of the blocks matters.
        auto form = openKind(u"设备综合管理"_s);
        click(form.get(), "ToolButton7");
        click(form.get(), "BitBtn1");
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"cp"_s));
        EXPECT_TRUE(form->DBGrid1->isColumnVisible(u"zp"_s));
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"dwbm"_s));
        click(form.get(), "ToolButton11");
        ASSERT_TRUE(form->Pan_listcaption->isVisible());
        QListWidget *checks = form->CheckListBox1;
        const QList<QListWidgetItem *> model = checks->findItems(u"型号"_s, Qt::MatchExactly);
        ASSERT_EQ(model.size(), 1);
        model.first()->setCheckState(Qt::Unchecked);
        click(form.get(), "btnSaveFields");
        EXPECT_FALSE(form->Pan_listcaption->isVisible());
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"specify"_s));
    }
    // The layout is saved under the kind's own text, which keeps one kind's hidden columns from
    // affecting another.
    EXPECT_GT(count(u"ptsz"_s, u"tname='通用及专用设备查询分析'"_s), 0);
    {
        auto form = openKind(u"交通综合管理"_s);
        EXPECT_EQ(form->PageControl2->tabText(0), u"交通明细"_s);
        EXPECT_EQ(form->PageControl2->tabText(1), u"交通明细对比"_s);
        click(form.get(), "ToolButton7");
        click(form.get(), "BitBtn1");
        // the vehicle kind's filter: the vehicle above 5000 alone
        EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), QStringList{u"B001"_s});
        // The model column was hidden for the equipment kind only, so it still shows here.
        EXPECT_TRUE(form->DBGrid1->isColumnVisible(u"specify"_s));
        EXPECT_TRUE(form->DBGrid1->isColumnVisible(u"cp"_s));
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"zp"_s));
        // its preview is the vehicle list
        click(form.get(), "ToolButton5");
        EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"交通工具一览表"_s));
    }
    {
        // the medical command keeps the last kind: the vehicle kind's layout and columns
        auto form = openKind(u"行业资产管理/医疗行业资产管理"_s);
        EXPECT_EQ(form->windowTitle(), u"设备管理--(通用及专用设备)"_s);
        EXPECT_EQ(form->kind().kindText, u"交通工具类查询分析"_s);
        click(form.get(), "ToolButton7");
        click(form.get(), "BitBtn1");
        // Four rows, not one: the remembered vehicle kind brings its columns but not its filter.
        EXPECT_EQ(form->rowCount(), 4);
        EXPECT_TRUE(form->DBGrid1->isColumnVisible(u"cp"_s));
    }
    {
        auto form = openKind(u"设备综合管理"_s);
        click(form.get(), "ToolButton7");
        click(form.get(), "BitBtn1");
        // The column is still hidden in a newly created form, so the choice was read back from the
        // database, and opening the vehicle kind in between did not overwrite it.
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"specify"_s));
    }
}

TEST_F(EquipmentForm, TheChartPagesNineUnitsFourAPage)
{
    // Adds U4 to U9 directly below U1 with amounts from 40 to 90, 390 in all, which brings the
    // total to 209800 + 390 = 210190.
    for (int i = 4; i <= 9; ++i) {
        const QString unit = u"U"_s + QString::number(i);
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values (?,?,'U1',?,?,?,'1')"_s,
                     {unit, unit, unitName(unit), u"2"_s + QString::number(i), QString::number(i)});
        card(u"apparatus"_s, unit, {{"fixtureno", u"N"_s + QString::number(i)}, {"name", u"椅"_s}, {"price", 10.0 * i}, {"num", 1}});
    }
    auto form = openKind(u"设备单位分布图"_s);
    click(form.get(), "ToolButton7");
    click(form.get(), "BitBtn1");
    EXPECT_EQ(form->DBGrid2->gridModel()->rowCount(), 9);
    // Nine units at four a page make pages of 4, 4 and 1. Pages count from 0, so the last is page
    // 2 and holds U9 alone.
    EXPECT_EQ(form->chartPageCount(), 3);
    EXPECT_EQ(form->chartCategories().size(), 4);
    click(form.get(), "btnLast");
    EXPECT_EQ(form->chartPage(), 2);
    EXPECT_EQ(form->chartCategories(), QStringList{u"U9学校"_s});
    click(form.get(), "btnPrior");
    EXPECT_EQ(form->chartCategories().size(), 4);
    click(form.get(), "btnFirst");
    EXPECT_EQ(form->chartCategories().first(), u"U1学校"_s);
    // each bar carries its share of every page's amount (5800 and 200000 of 210190), and dragging zooms
    const QStringList shares{u"2.8%"_s, u"95.2%"_s, u"1.9%"_s, u"0.0%"_s};
    EXPECT_EQ(form->DBChart1->chartData().barLabels, shares);
    QStringList shown;
    // Looks at the text items drawn on the chart itself, because correct labels in the chart data
    // do not prove that they are painted, or in the same order.
    for (QGraphicsItem *item : form->DBChart1->chart()->childItems())
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            shown << text->text();
    EXPECT_EQ(shown, shares);
    EXPECT_EQ(form->DBChart1->rubberBand(), QChartView::HorizontalRubberBand);
    click(form.get(), "btnPrior");
    // Going back from the first page stays on page 0 rather than passing below it.
    EXPECT_EQ(form->chartPage(), 0);
    // printed on its own page
    click(form.get(), "btnPrintChart");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed.first().title, u"打印统计图"_s);
    EXPECT_EQ(documents.printed.first().pageCount(), 1);
}

TEST_F(EquipmentForm, EditAndDeleteActOnTheRowShownInTheGrid)
{
    QVariantMap opened;
    QString openedName;
    for (const QString &name : {u"通用及专用设备登记"_s, u"交通设备登记"_s}) {
        ui::Command command;
        command.name = name;
        // The action records its call in the test's local variables by reference, so it may run
        // only while this test does. The name is copied because the loop variable changes.
        command.action = [this, &opened, &openedName, name](QWidget *) {
            opened = commands.arguments();
            openedName = name;
        };
        commands.add(command);
    }
    commands.setHost(nullptr, &db(), &session);
    // A depreciation row belonging to A002, there to show that deleting the card removes its
    // dependent record as well.
    db().execute(u"insert into zjbase (classify, drinum, dwbm, monthzje) values ('设备', 'A002', 'U1', 5)"_s);

    auto form = openKind(u"设备综合管理"_s);
    // nothing listed: nothing opens
    press(form.get(), Qt::Key_M);
    EXPECT_TRUE(openedName.isEmpty());

    click(form.get(), "ToolButton7");
    click(form.get(), "BitBtn1");
    pickRow(form->DBGrid1, u"fixtureno"_s, u"B001"_s);
    press(form.get(), Qt::Key_M);
    // The row's class decides which registration opens: B001 goes to the transport one, although
    // the form itself was opened as the equipment kind.
    EXPECT_EQ(openedName, u"交通设备登记"_s);
    EXPECT_EQ(opened.value(u"card"_s).toString(), u"B001"_s);

    // the delete asks, naming the card; "否" keeps it
    pickRow(form->DBGrid1, u"fixtureno"_s, u"A002"_s);
    op.answers = {false};
    press(form.get(), Qt::Key_D);
    ASSERT_FALSE(op.questions.isEmpty());
    EXPECT_EQ(op.questions.last(), u"要删除该记录（A002 打印机）吗？"_s);
    EXPECT_EQ(op.kinds.last(), ui::Question::Remove);
    EXPECT_EQ(count(u"apparatus"_s, u"fixtureno='A002'"_s), 1);
    // No row is picked again, so this also relies on the refused delete leaving A002 as the
    // current row.
    op.answers = {true};
    press(form.get(), Qt::Key_D);
    EXPECT_EQ(count(u"apparatus"_s, u"fixtureno='A002'"_s), 0);
    EXPECT_EQ(count(u"zjbase"_s, u"drinum='A002'"_s), 0);
    EXPECT_EQ(column(form->DBGrid1, u"fixtureno"_s), (QStringList{u"A001"_s, u"B001"_s, u"C001"_s}));
    // The list and its totals are refreshed after the delete: 209800 - 800 = 209000, and 5 - 2 = 3
    // pieces.
    EXPECT_EQ(form->StB_sb->text(), u"合计记录：3  合计数量：3  合计金额：209000.00"_s);
}

TEST_F(EquipmentForm, ThePickersFillTheClassAndIndustryConditions)
{
    // Gives class 71 a catalogue row to show; without it the click below would add no child.
    db().execute(u"insert into classname (classifyno, name) values ('71010100', '计算机')"_s);
    auto form = openKind(u"设备综合管理"_s);
    click(form.get(), "ToolButton7");
    click(form.get(), "Button1");
    ASSERT_TRUE(form->TreeView2->isVisible());
    // a class clicked shows its catalogue rows; one double-clicked gives its first six characters
    QTreeWidgetItem *group = form->TreeView2->topLevelItem(4);
    QTreeWidgetItem *computers = group->child(3);
    // The item is reached by position, so its code is checked first; a reordered class tree then
    // stops the test here instead of failing later on a wrong value.
    ASSERT_EQ(computers->data(0, Qt::UserRole).toString(), u"71"_s);
    // Emitting the tree's signal runs the form's handler without needing the item's place on
    // screen. The click has to come first, since it adds the child used next.
    emit form->TreeView2->itemClicked(computers, 0);
    ASSERT_EQ(computers->childCount(), 1);
    emit form->TreeView2->itemDoubleClicked(computers->child(0), 0);
    // The stored number 71010100 is cut to its first six characters, 710101.
    EXPECT_EQ(form->conditionText(u"classifyno"_s), u"710101"_s);
    EXPECT_FALSE(form->TreeView2->isVisible());
    emit form->TreeView2->itemDoubleClicked(group, 0);
    EXPECT_EQ(form->conditionText(u"classifyno"_s), u"99"_s);
    // the education picker when "教育分类" is chosen
    form->jy->click();
    click(form.get(), "Button1");
    EXPECT_TRUE(form->TreeView3->isVisible());
    emit form->TreeView3->itemDoubleClicked(form->TreeView3->topLevelItem(0)->child(2), 0);
    EXPECT_EQ(form->conditionText(u"classifyno"_s), u"05"_s);
    // the industry picker
    click(form.get(), "Button3");
    emit form->TreeView4->itemDoubleClicked(form->TreeView4->topLevelItem(0)->child(0), 0);
    EXPECT_EQ(form->conditionText(u"Edit1"_s), u"0101"_s);
    // the motor-vehicle box comes with the transport class and goes with another
    auto *classes = qobject_cast<QComboBox *>(form->conditionInput(u"class11"_s));
    classes->setCurrentText(u"05.交通运输设备"_s);
    EXPECT_TRUE(form->CheckBox2->isVisible());
    form->CheckBox2->setChecked(true);
    classes->setCurrentText(u"03.通用设备"_s);
    EXPECT_FALSE(form->CheckBox2->isVisible());
    // Hiding the box also unticks it, so a tick the clerk can no longer see does not remain set.
    EXPECT_FALSE(form->CheckBox2->isChecked());
}

}  // namespace quorin::summary::test
