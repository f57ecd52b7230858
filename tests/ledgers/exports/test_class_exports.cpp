// The class exports on one seeded database: a table of the three kinds for all departments and
// for one, with disposed cards left out and land only in the export of every department; a
// workbook read back; the window, with a department that holds only furniture.

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../books/LedgersDb.h"
#include "FormDriver.h"
#include "core/data/Refusal.h"
#include "ledgers/exports/forms/Frm_flexcel.h"
#include "ledgers/exports/logic/ClassExports.h"
#include "office/XlsxReader.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

const QString kExportDept = u"10101、教研室"_s;
const QString kExportOther = u"10201、总务处"_s;
// The dot matters: the window's list is searched for this exact text, and F2 carries it as its
// office. The other two departments are written with 、 instead.
const QString kFurnitureOnly = u"10301.后勤处"_s;

// Cards of the three kinds, entered partly out of order and each kind with a disposed one or a
// neighbour in another department, so that a missing filter or sort changes the expected lists.
class ClassExportTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        // The vehicle fields are filled in for ordinary equipment too, so a card's class number is
        // what tells a vehicle from the rest. The lambda captures nothing, which requires add to
        // be callable without an object.
        auto equipment = [](const char *no, const char *cls, const QString &office, double price, const char *sign = "0") {
            add(u"apparatus"_s, {{"fixtureno", no}, {"classifyno", cls}, {"class6", "03"}, {"name", "机"}, {"specify", "型"},
                                 {"num", 1}, {"price", price}, {"office", office}, {"sign", sign}, {"buydate", "2009-01-01"},
                                 {"state", "在用"}, {"dutyman", "甲"}, {"cp", "京A1"}, {"pql", "1.6"}, {"zd2", "1000"}});
        };
        // E2 of class 302 is entered before E1 of class 301, so entry order and class order
        // differ.
        equipment("E2", "302", kExportDept, 200);
        equipment("E1", "301", kExportDept, 100);
        equipment("E3", "301", kExportOther, 50);
        equipment("E4", "301", kExportDept, 70, "1");   // disposed
        // Class 5301 takes this card out of the equipment sheet and into the vehicle sheet;
        // otherwise it is made like the others.
        equipment("V1", "5301", kExportDept, 300);
        // The price is that of the card, not of a piece: two desks at 40 add 2 to the count and 40
        // to the value.
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"classifyno", "901"}, {"name", "桌"}, {"num", 2}, {"price", 40},
                           {"office", kExportDept}, {"sign", "0"}});
        add(u"fitment"_s, {{"fitmentno", "F2"}, {"classifyno", "902"}, {"name", "椅"}, {"num", 3}, {"price", 30},
                           {"office", kFurnitureOnly}, {"sign", "0"}});
        add(u"house"_s, {{"code", "H1"}, {"classifyno", "0201"}, {"name", "教学楼"}, {"office", kExportDept}, {"buildyear", "2005"},
                         {"buildarea", 500}, {"usearea", 400}, {"lendarea", 0}, {"total", 1000}, {"usestate", "在用"},
                         {"state", "0"}});
        add(u"house"_s, {{"code", "H2"}, {"classifyno", "0202"}, {"name", "旧楼"}, {"office", kExportDept}, {"total", 9},
                         {"state", "1"}});
        // Land names no department, and it is expected only where no department is chosen.
        add(u"earth"_s, {{"code", "L1"}, {"classifyno", "0101"}, {"name", "操场"}, {"optiondate", "2009-01-01"}, {"area", 200},
                         {"total", 900}, {"zd1", "在用"}, {"cqr", "乙"}, {"state", "0"}});
        add(u"earth"_s, {{"code", "L2"}, {"classifyno", "0102"}, {"name", "旧地"}, {"area", 5}, {"total", 8}, {"state", "1"}});
    }
};

TEST_F(ClassExportTest, EachKindListsTheDepartmentsCardsInClassOrderAndTotalsThem)
{
    // An empty department stands for every department. For kExportDept the equipment totals are 1
    // + 1 + 2 = 4 pieces and 100 + 200 + 40 = 340; for all departments E3 and F2 bring them to 8
    // and 420. E1 and E3 share class 301 and so precede E2.
    const struct {
        ClassExportKind kind;
        QString department;
        QStringList numbers;   // column 2 of the card rows
        QStringList totals;    // the non-empty cells of the totals row
    } cases[] = {
        {ClassExportKind::Equipment, kExportDept, {u"E1"_s, u"E2"_s, u"F1"_s}, {u"合计:"_s, u"4"_s, u"340"_s}},
        {ClassExportKind::Equipment, {}, {u"E1"_s, u"E3"_s, u"E2"_s, u"F1"_s, u"F2"_s}, {u"合计:"_s, u"8"_s, u"420"_s}},
        // furniture but no general equipment: the department still has its sheet
        {ClassExportKind::Equipment, kFurnitureOnly, {u"F2"_s}, {u"合计:"_s, u"3"_s, u"30"_s}},
        {ClassExportKind::Vehicles, kExportDept, {u"V1"_s}, {u"合计:"_s, u"1"_s, u"300"_s}},
        {ClassExportKind::Buildings, kExportDept, {u"H1"_s}, {u"合计:"_s, u"500"_s, u"0"_s, u"1000"_s}},
        // every department: land after the buildings, its area and value in the totals
        {ClassExportKind::Buildings, {}, {u"H1"_s, u"L1"_s}, {u"合计:"_s, u"500"_s, u"200"_s, u"1900"_s}},
    };
    for (const auto &c : cases) {
        const ClassExportSheet sheet = ClassExportRows(db(), session.unitScope(), c.kind, c.department);
        QStringList numbers, totals;
        for (const QStringList &row : sheet.rows)
            numbers << row.at(1);
        // Empty cells are dropped to keep the table short, which loses their positions; the two
        // checks at the end of the loop therefore fix the place of the label and the width of the
        // row.
        for (const QString &t : sheet.totals)
            if (!t.isEmpty())
                totals << t;
        const std::string what = std::to_string(int(c.kind)) + " " + c.department.toStdString();
        EXPECT_EQ(numbers, c.numbers) << what;
        EXPECT_EQ(totals, c.totals) << what;
        EXPECT_EQ(sheet.totals.at(2), u"合计:"_s) << what;
        EXPECT_EQ(sheet.totals.size(), sheet.headings.size()) << what;
    }
    // a vehicle row; a building row counts 1, a land row shows no areas but its own
    const ClassExportSheet vehicles = ClassExportRows(db(), session.unitScope(), ClassExportKind::Vehicles, kExportDept);
    // Specification and name are joined in one cell, 型 + 机, and the last cell, the remark, is
    // empty.
    EXPECT_EQ(vehicles.rows.first(), (QStringList{u"5301"_s, u"V1"_s, u"型机"_s, u"京A1"_s, u"1.6"_s, u"2009-01-01"_s, u"1000"_s,
                                                  u"1"_s, u"300"_s, u"在用"_s, u"甲"_s, QString()}));
    const ClassExportSheet land = ClassExportRows(db(), session.unitScope(), ClassExportKind::Buildings, {});
    EXPECT_EQ(land.rows.at(0).at(7), u"1"_s);
    // Column 7 serves both kinds of row: 1 for a building, the area 200 for land. The building
    // areas of a land row read 0.00 rather than blank.
    EXPECT_EQ(land.rows.at(1).mid(3, 8), (QStringList{u"2009-01-01"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"200"_s, u"900"_s,
                                                      u"在用"_s, u"乙"_s}));
    // A department without cards of the kind is refused rather than given an empty sheet.
    EXPECT_THROW(ClassExportRows(db(), session.unitScope(), ClassExportKind::Vehicles, kExportOther), Refusal);
}

// A department's sheet lists every card still on its register with its state of use: idle, lost at
// a stocktaking and not yet accepted beside those in use; only the disposed are left out.
TEST_F(ClassExportTest, EveryCardStillOnTheRegisterIsListed)
{
    // The three cards share class 303, and the expected list keeps them in the order entered, S8,
    // S2, S4, not in the order of their numbers.
    for (const auto &[no, sign] : {std::pair{"S8", "8"}, std::pair{"S2", "2"}, std::pair{"S4", "4"}})
        add(u"apparatus"_s, {{"fixtureno", no}, {"classifyno", "303"}, {"name", "机"}, {"num", 1}, {"price", 10},
                             {"office", kExportOther}, {"sign", sign}});
    add(u"house"_s, {{"code", "H8"}, {"classifyno", "0203"}, {"name", "闲置楼"}, {"office", kExportOther}, {"buildarea", 50},
                     {"total", 100}, {"state", "8"}});
    add(u"house"_s, {{"code", "H4"}, {"classifyno", "0204"}, {"name", "未验收楼"}, {"office", kExportOther}, {"buildarea", 60},
                     {"total", 200}, {"state", "4"}});
    QStringList numbers;
    const ClassExportSheet equipment = ClassExportRows(db(), session.unitScope(), ClassExportKind::Equipment, kExportOther);
    for (const QStringList &row : equipment.rows)
        numbers << row.at(1);
    EXPECT_EQ(numbers, (QStringList{u"E3"_s, u"S8"_s, u"S2"_s, u"S4"_s}));
    EXPECT_EQ(equipment.totals.at(4), u"4"_s);
    // E3 at 50 and three cards at 10 each.
    EXPECT_EQ(equipment.totals.at(5), u"80"_s);
    numbers.clear();
    // The loop binds to a member of the returned sheet, which keeps the whole sheet alive until
    // the loop ends.
    for (const QStringList &row : ClassExportRows(db(), session.unitScope(), ClassExportKind::Buildings, kExportOther).rows)
        numbers << row.at(1);
    EXPECT_EQ(numbers, (QStringList{u"H8"_s, u"H4"_s}));
}

TEST_F(ClassExportTest, AWorkbookReadBackHoldsTheHeadingsTheRowsInClassOrderAndTheTotals)
{
    const ClassExportSheet sheet = ClassExportRows(db(), session.unitScope(), ClassExportKind::Equipment, kExportDept);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"设备.xlsx"_s);
    QList<int> progress;
    WriteClassExport(sheet, path, [&](int n) { progress << n; });
    // Progress is reported once per card row, counting from 1; the heading and the totals row are
    // not reported. Hence three calls for a file of five rows.
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    EXPECT_EQ(ClassExportProgressText(3), u"已完成3条记录,请稍等..."_s);
    const office::SheetData read = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(read.rowCount(), 5);
    EXPECT_EQ(read.cell(0, 0).toString(), u"分类号"_s);
    // The trailing blank belongs to the heading, here and in 备注, and the comparison fails without
    // it.
    EXPECT_EQ(read.cell(0, 2).toString(), u"具体型号及名称 "_s);
    EXPECT_EQ(read.cell(0, 8).toString(), u"备注 "_s);
    EXPECT_EQ(read.cell(1, 1).toString(), u"E1"_s);
    EXPECT_EQ(read.cell(2, 1).toString(), u"E2"_s);
    EXPECT_EQ(read.cell(3, 1).toString(), u"F1"_s);
    // The totals follow the last card directly: row 0 holds the headings, rows 1 to 3 the cards,
    // row 4 the totals.
    EXPECT_EQ(read.cell(4, 2).toString(), u"合计:"_s);
    EXPECT_EQ(read.cell(4, 4).toString(), u"4"_s);
    EXPECT_EQ(read.cell(4, 5).toString(), u"340"_s);
}

class ClassExportForm : public ClassExportTest, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        ClassExportTest::SetUp();
        // The unit library and the two departments have to be in place before a window opens and
        // fills its department list.
        seedUnitLibrary();
        // The name is chosen by comparing with 10101 alone, so a further code added to this list
        // would also be called 后勤处.
        for (const char *code : {"10101", "10301"})
            db().execute(u"insert into classify (classify, code, name, dwbm) values ('单位', ?, ?, 'U1')"_s,
                         {code, QString::fromLatin1(code) == u"10101"_s ? u"教研室"_s : u"后勤处"_s});
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        ClassExportTest::TearDown();
    }
};

TEST_F(ClassExportForm, TheWindowExportsTheCheckedClassOfTheChosenDepartmentAndHidesItsProgressLine)
{
    auto form = open<TFrm_flexcel>();
    EXPECT_EQ(form->office->itemText(0), QString());
    // An assertion that stops the test, because findText gives -1 for a missing text and selecting
    // that would leave no department chosen.
    ASSERT_GE(form->office->findText(kFurnitureOnly), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"家具.xlsx"_s);
    QStringList asked;
    // Replaces the question for a file name and notes each time it is asked, so the test can tell
    // a refusal before the question from one after it.
    form->askPath = [&] {
        asked << u"asked"_s;
        return path;
    };

    // vehicles of a department that has none: told so, no file asked for
    form->office->setCurrentIndex(form->office->findText(kFurnitureOnly));
    form->RadioButton2->setChecked(true);
    click(form.get(), "Button1");
    EXPECT_EQ(op.messages, QStringList{u"无该部门数据"_s});
    EXPECT_TRUE(asked.isEmpty());
    op.messages.clear();

    // its furniture: the workbook, the line hidden afterwards
    form->RadioButton1->setChecked(true);
    click(form.get(), "Button1");
    EXPECT_EQ(op.messages, QStringList{u"数据导出完成！"_s});
    EXPECT_FALSE(form->Panel2->isVisible());
    // Hiding the line leaves its text in place, so the last progress, one card, can still be read
    // from it.
    EXPECT_EQ(form->Panel2->text(), ClassExportProgressText(1));
    const office::SheetData read = office::XlsxReader(path).sheet(0);
    EXPECT_EQ(read.cell(1, 1).toString(), u"F2"_s);
    EXPECT_EQ(read.cell(2, 2).toString(), u"合计:"_s);
    op.messages.clear();

    // a file that cannot be written: the error, the line hidden
    form->askPath = [&] { return dir.filePath(u"没有/家具.xlsx"_s); };
    // The folder 没有 is never created within the temporary directory, so the file cannot be opened
    // for writing. The failure arrives among the errors, not among the messages used for the
    // refusal above.
    click(form.get(), "Button1");
    ASSERT_EQ(op.errors.size(), 1);
    EXPECT_FALSE(form->Panel2->isVisible());
}

}  // namespace

}  // namespace quorin::ledgers::test
