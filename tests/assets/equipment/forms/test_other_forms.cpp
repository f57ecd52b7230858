// The accessories form, the single-item query, the disposal form and the commands that open them.
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTableWidget>

#include "FormsFixture.h"
#include "assets/equipment/forms/Frm_sbbs.h"
#include "assets/equipment/forms/Frm_sbdxcx.h"
#include "assets/equipment/forms/Frm_sbfj.h"
#include "core/data/Session.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

using Accessories = EquipmentForms;
using SingleQuery = EquipmentForms;
using Disposal = EquipmentForms;

// Clicks through the viewport at the centre of the row's "name" cell, so the grid handles it like
// an operator's click. The row must exist: visualRect gives an empty rectangle for an invalid
// index, which is why callers assert the row count first.
void clickRow(ui::DataGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnOf(QStringLiteral("name"))));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

// One form goes through every stage, so op.messages and op.questions keep growing. The index in
// each check also proves how many messages or questions came before it.
TEST_F(Accessories, AnAccessoryIsAddedToTheChosenCardAndDeleted)
{
    storeCard(QStringLiteral("E0001"), QStringLiteral("U1"));
    auto form = open<TFrm_sbfj>();
    // No card has been looked up yet, so the add is refused with a message. It asks no question
    // either: the first question recorded is the one of the later, valid add.
    click(form.get(), "Button_add");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请先输入设备编号并查询！"));

    type(form->fixtureno, QStringLiteral("E0001"));
    // Return in the number field runs the lookup. The name that appears shows that the card was
    // found and that the next add will belong to it.
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    EXPECT_EQ(form->fixname->text(), QStringLiteral("小轿车"));
    type(form->accessoryno, QStringLiteral("F1"));
    type(form->name, QStringLiteral("备用轮胎"));
    form->num->setValue(2);
    type(form->price, QStringLiteral("35.5"));
    // The total is never typed: the form works it out from quantity and price, 2 × 35.5 = 71.
    EXPECT_EQ(form->total->text(), QStringLiteral("71"));
    click(form.get(), "Button_add");
    EXPECT_EQ(op.questions.value(0), QStringLiteral("要增加该记录吗？"));

    // With a single row in the table, the unfiltered select can only return the accessory just
    // added.
    const QVariantMap row = db().row(QStringLiteral("select * from accessory"));
    EXPECT_EQ(row.value("fixtureno").toString(), QStringLiteral("E0001"));
    EXPECT_EQ(row.value("fixname").toString(), QStringLiteral("小轿车"));
    EXPECT_EQ(row.value("accessoryno").toString(), QStringLiteral("F1"));
    EXPECT_EQ(row.value("name").toString(), QStringLiteral("备用轮胎"));
    EXPECT_EQ(row.value("num").toInt(), 2);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 35.5);
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 71);
    // These three columns have no typed counterpart, so the form supplies them itself. Sign '0'
    // matters most, because an accessory with sign '1' can be neither deleted nor modified.
    EXPECT_EQ(row.value("class11").toString(), QStringLiteral("05"));
    EXPECT_EQ(row.value("sign").toString(), QStringLiteral("0"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    // Stops the test here if the grid was not refreshed after the add, since the later row click
    // needs row 0.
    ASSERT_EQ(form->DBGrid1->model()->rowCount(), 1);

    // the same accessory number again on this card is refused
    type(form->accessoryno, QStringLiteral("F1"));
    type(form->name, QStringLiteral("备用轮胎"));
    type(form->price, QStringLiteral("10"));
    click(form.get(), "Button_add");
    // The duplicate is refused before any confirmation: the next question recorded, at index 1, is
    // already that of the delete.
    EXPECT_EQ(op.messages.value(1), QStringLiteral("该附件编号已经存在，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("accessory")), 1);

    clickRow(form->DBGrid1, 0);
    EXPECT_EQ(form->name->text(), QStringLiteral("备用轮胎"));
    op.answers = {false};   // "否" deletes nothing and keeps the accessory on screen
    click(form.get(), "Button_delete");
    EXPECT_EQ(op.questions.value(1), QStringLiteral("要删除该记录吗？"));
    EXPECT_EQ(count(QStringLiteral("accessory")), 1);
    EXPECT_EQ(form->name->text(), QStringLiteral("备用轮胎"));
    // The single queued answer was used up by the first click. With nothing queued the question
    // counts as confirmed, as it did for the add above, so this click deletes.
    click(form.get(), "Button_delete");
    EXPECT_EQ(op.questions.value(2), QStringLiteral("要删除该记录吗？"));
    EXPECT_EQ(count(QStringLiteral("accessory")), 0);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
}

// Sign '1' on the accessory is what makes it disposed; its card E0002 is an ordinary stored one.
// Listing and selecting still work, while both changing operations report failure and leave the
// row alone.
TEST_F(Accessories, ADisposedAccessoryIsListedButNotChanged)
{
    storeCard(QStringLiteral("E0002"), QStringLiteral("U1"));
    db().execute(QStringLiteral("insert into accessory (fixtureno, accessoryno, name, num, price, total, sign, dwbm) "
                                "values ('E0002', 'F9', '旧电池', 1, 20, 20, '1', 'U1')"));
    auto form = open<TFrm_sbfj>();
    type(form->fixtureno, QStringLiteral("E0002"));
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    ASSERT_EQ(form->DBGrid1->model()->rowCount(), 1);
    clickRow(form->DBGrid1, 0);
    EXPECT_EQ(form->name->text(), QStringLiteral("旧电池"));
    // The methods are called directly so that their return values can be checked along with the
    // messages. The exact list below also fixes the order, delete first and then modify, and rules
    // out further messages.
    EXPECT_FALSE(form->deleteAccessory());
    EXPECT_FALSE(form->modifyAccessory());
    EXPECT_EQ(op.messages, QStringList({QStringLiteral("该附件已经处置，不能删除！"), QStringLiteral("该附件已经处置，不能修改！")}));
    EXPECT_EQ(count(QStringLiteral("accessory"), QStringLiteral("name='旧电池'")), 1);
}

// Each card that must not be found fails on one condition only, so a wrong count points to the
// filter that broke.
TEST_F(SingleQuery, FindsTheLiveCardsOfTheVisibleUnitsByName)
{
    // H0001 and H0002 match. H0003 has sign '1', H0004 belongs to U9, and the name of H0005 lacks
    // the search word. The name of H0002 has the word at its end, so the search must match inside
    // a name and not just at its start.
    const QString insert = QStringLiteral("insert into apparatus (classifyno, name, fixtureno, price, sign, dwbm) "
                                          "values ('710201', ?, ?, ?, ?, ?)");
    db().execute(insert, {QStringLiteral("台式计算机"), QStringLiteral("H0001"), 5000, QStringLiteral("0"), QStringLiteral("U1")});
    db().execute(insert, {QStringLiteral("便携式计算机"), QStringLiteral("H0002"), 7000.5, QStringLiteral("0"), QStringLiteral("U2")});
    db().execute(insert, {QStringLiteral("计算机"), QStringLiteral("H0003"), 100, QStringLiteral("1"), QStringLiteral("U1")});
    db().execute(insert, {QStringLiteral("计算机服务器"), QStringLiteral("H0004"), 90000, QStringLiteral("0"), QStringLiteral("U9")});
    db().execute(insert, {QStringLiteral("打印机"), QStringLiteral("H0005"), 800, QStringLiteral("0"), QStringLiteral("U1")});
    // The user does have a right for U9, but with office 'F'. The expected two rows show that such
    // a right does not bring that unit's cards into the query.
    db().execute(QStringLiteral("insert into userright (userright, code, office) values ('U9', ?, 'F')"), {session.CurUserID});

    auto form = open<TFrm_sbdxcx>();
    form->ComboBox1->setCurrentText(QStringLiteral("名称"));
    type(form->Edit1, QStringLiteral("计算机"));
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(form->rowCount(), 2);
    // The sum covers the two found cards only: 5000 + 7000.5 = 12000.5. The label must show the
    // same count and sum.
    EXPECT_DOUBLE_EQ(form->totalValue(), 12000.5);
    EXPECT_EQ(form->Label_count->text(), QStringLiteral("共 2 条记录，金额合计：12000.5"));
    EXPECT_EQ(form->DBGrid1->value(0, QStringLiteral("fixtureno")).toString(), QStringLiteral("H0001"));

    click(form.get(), "Button2");
    // Has to be an assertion that stops the test, because first() on an empty list is not allowed.
    ASSERT_EQ(documents.previewed.size(), 1);
    // The list holds one flag for each preview; false means the preview does not block the query
    // form.
    EXPECT_EQ(documents.modal, QList<bool>{false});
    // All texts of the document are joined into one string, so the checks do not depend on which
    // page or cell holds the title or the name.
    const QString text = documents.previewed.first().allTexts().join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QStringLiteral("设备单项查询"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("便携式计算机"))) << text;
}

// Thirty matching cards are more than the twenty rows the form must show at once, so the grid is
// really filled when its height is measured.
TEST_F(SingleQuery, OpensShowingTwentyRowsAndConfirmsAnExportWithItsFile)
{
    const QString insert = QStringLiteral("insert into apparatus (classifyno, name, fixtureno, price, sign, dwbm) "
                                          "values ('710201', '计算机', ?, 100, '0', 'U1')");
    // The number is padded to four digits, so i = 7 gives H0007 and the loop runs from H0001 to
    // H0030.
    for (int i = 1; i <= 30; ++i)
        db().execute(insert, {QStringLiteral("H%1").arg(i, 4, 10, QLatin1Char('0'))});

    auto form = open<TFrm_sbdxcx>();
    form->ComboBox1->setCurrentText(QStringLiteral("名称"));
    type(form->Edit1, QStringLiteral("计算机"));
    ASSERT_TRUE(form->query());
    ASSERT_EQ(form->rowCount(), 30);
    const int rowHeight = form->DBGrid1->rowHeight(0);
    // The row height is the divisor below, so a zero must end the test first.
    ASSERT_GT(rowHeight, 0);
    // Integer division counts whole rows only: a viewport of 490 with rows of 24 would give 20.
    // The column header lies outside the viewport and takes nothing from that height.
    EXPECT_GE(form->DBGrid1->viewport()->height() / rowHeight, 20);

    // The directory and the exported file are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("单项查询.xlsx"));
    ASSERT_TRUE(form->exportTo(path));
    EXPECT_TRUE(QFile::exists(path));
    // The one message names the file in the platform's own path notation, hence the same
    // conversion of the separators here.
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("已保存到：") + QDir::toNativeSeparators(path)});
}

// The disposal offers the register's own declarations only (category 设备): a pending declaration
// of furniture or of another category word of the same unit is not offered here.
TEST_F(Disposal, OnlyTheRegistersOwnDeclarationsAreOffered)
{
    // Unit, name, state and hdbz are the same for all three rows. What is left out can therefore
    // only be left out for its category, which is stored in the code column.
    const QString offer = QStringLiteral("insert into dfixlose (dwbm, code, fixtureno, name, state, hdbz) "
                                         "values ('U1', ?, ?, '桌子', '待报废', '')");
    // The third category contains the word 设备 without being equal to it, so a match on part of the
    // word would offer two rows and fail the count.
    for (const auto &[category, number] : {std::pair{QStringLiteral("设备"), QStringLiteral("G0001")},
                                           std::pair{QStringLiteral("家具"), QStringLiteral("J0001")},
                                           std::pair{QStringLiteral("通用设备"), QStringLiteral("G0002")}})
        db().execute(offer, {category, number});
    auto form = open<TFrm_sbbs>();
    ASSERT_EQ(form->offerCount(), 1);
    EXPECT_EQ(form->DBGrid2->item(0, 0)->text(), QStringLiteral("G0001"));
}

// Follows one disposal through all the tables it touches, next to a second card and two
// declarations that must stay as they are.
TEST_F(Disposal, ADisposalMarksTheCardItsBaseAndItsDeclaration)
{
    storeCard(QStringLiteral("G0001"), QStringLiteral("U1"));
    storeCard(QStringLiteral("G0002"), QStringLiteral("U1"));
    // The base and the open change record of G0001 are there to be changed: the save has to turn
    // zjstate from 在提 to 报损 and the record's sign from '0' to '1'.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source, zjstate) values ('设备', 'G0001', 'U1', 1000, '在提')"));
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm, sign) values ('设备', '修改', 'G0001', 'U1', '0')"));
    const QString offer = QStringLiteral("insert into dfixlose (dwbm, code, fixtureno, name, state, yl1, yl3, hdbz, pgje) "
                                         "values (?, '设备', ?, '小轿车', ?, ?, ?, '', 300)");
    // Only the first declaration may be offered. The second is still 审批中 in yl3, and the third
    // belongs to U2.
    db().execute(offer, {QStringLiteral("U1"), QStringLiteral("G0001"), QStringLiteral("待报废"), QString(""), QString("")});
    db().execute(offer, {QStringLiteral("U1"), QStringLiteral("G0002"), QStringLiteral("报损"), QStringLiteral("D1"), QStringLiteral("审批中")});
    db().execute(offer, {QStringLiteral("U2"), QStringLiteral("G0003"), QStringLiteral("待报废"), QString(""), QString("")});

    auto form = open<TFrm_sbbs>();
    ASSERT_EQ(form->offerCount(), 1);   // the other unit's and the unapproved declarations are not offered
    QTest::mouseClick(form->DBGrid2->viewport(), Qt::LeftButton, {},
                      form->DBGrid2->visualItemRect(form->DBGrid2->item(0, 1)).center());
    // The click loads the card and takes over the declaration's values: state 待报废 selects 报废, and
    // its pgje of 300 fills the field.
    EXPECT_EQ(form->card().code(), QStringLiteral("G0001"));
    EXPECT_EQ(form->state->currentText(), QStringLiteral("报废"));
    EXPECT_EQ(form->pgje->text(), QStringLiteral("300"));

    // No recovery department has been entered, so the save stops with a message and no fixlose row
    // is written.
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请选择回收部门！"));
    EXPECT_EQ(count(QStringLiteral("fixlose")), 0);
    type(form->account, QStringLiteral("00001、办公室"));
    type(form->fileno, QStringLiteral("PW2024-7"));
    click(form.get(), "Button_save");
    // Index 1, since one other question has been recorded before this one.
    EXPECT_EQ(op.questions.value(1), QStringLiteral("要处置该设备吗？"));
    EXPECT_EQ(op.messages.value(1), QStringLiteral("设备处置完成！"));

    // The card is marked with sign '1' and not deleted, while G0002, whose declaration was not
    // offered, keeps sign '0'.
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("fixtureno='G0001' and sign='1'")), 1);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("fixtureno='G0002' and sign='0'")), 1);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("drinum='G0001' and zjstate='报损'")), 1);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='G0001' and sign='1'")), 1);
    // Exactly one disposal exists, so the select needs no condition. The row joins values from the
    // declaration (300), the form (file number) and the card's unit.
    const QVariantMap loss = db().row(QStringLiteral("select * from fixlose"));
    EXPECT_EQ(loss.value("fixtureno").toString(), QStringLiteral("G0001"));
    EXPECT_EQ(loss.value("state").toString(), QStringLiteral("报废"));
    EXPECT_EQ(loss.value("fileno").toString(), QStringLiteral("PW2024-7"));
    EXPECT_DOUBLE_EQ(loss.value("pgje").toDouble(), 300);
    EXPECT_EQ(loss.value("dwbm").toString(), QStringLiteral("U1"));
    // The declaration is kept with 已 put before its state and hdbz set to '1'. It then drops out
    // of the offers, so the list is empty.
    EXPECT_EQ(count(QStringLiteral("dfixlose"), QStringLiteral("fixtureno='G0001' and state='已待报废' and hdbz='1'")), 1);
    EXPECT_EQ(form->offerCount(), 0);

    // the same card cannot be found for a second disposal
    type(form->fixtureno, QStringLiteral("G0001"));
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    // Id 0 stands for no card loaded; the lookup passes over G0001 now that its sign is '1'.
    EXPECT_EQ(form->card().id(), 0);
}

// Here the card is looked up by number without any declaration, and it stays in the register with
// a new price.
TEST_F(Disposal, AValueAdjustmentSetsTheNewValue)
{
    storeCard(QStringLiteral("G0010"), QStringLiteral("U1"));   // registered 2022
    auto form = open<TFrm_sbbs>();
    type(form->fixtureno, QStringLiteral("G0010"));
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    type(form->newvalue, QStringLiteral("800"));
    // The adjustment date is set explicitly and lies after the year in which the card was
    // registered.
    form->tzdate->setDate(QDate(2024, 6, 30));
    click(form.get(), "Button_adjust");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("完成调整"));
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("fixtureno='G0010' and price=800")), 1);
    // The change record holds the difference, new minus old: 800 - 1000 = -200. A lowered value is
    // therefore negative.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='G0010' and classify='调整' and total=-200")), 1);
}
