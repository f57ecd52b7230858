// The seven-class form driven as a clerk does: opened from its command, a unit clicked, the period
// typed, "统计(&T)", the grid read, the page previewed and printed; an own unit without a parent
// code is told so and the run goes on.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <tuple>

#include "FormDriver.h"
#include "IndustryDb.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "core/data/AssetKinds.h"
#include "industry/IndustryModule.h"
#include "industry/forms/Tfrm_tj6zjb.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

// Runs the seven-class table through its form on a small database of two units, one equipment card
// in each and a list of eight classes. The fixture fills the database before the forms start; each
// test then opens the form, types a period, clicks buttons by object name and reads back the grid,
// the operator's messages and the documents sent to preview or print. The first test follows a
// full run and its pages, the second covers pages asked for too early and an own unit with an
// empty parent code. Figures must be run before a page: until then both page buttons answer with a
// message.
class SevenClassForm : public IndustryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
        setBase(500, 100);
        setClassList(u"tj_classify6"_s, {{u"01"_s, u"房屋及构筑物"_s}, {u"02"_s, u"专用设备-仪器"_s}, {u"03"_s, u"专用设备-其它"_s},
                                         {u"04"_s, u"一般设备"_s},     {u"05"_s, u"图书"_s},           {u"06"_s, u"文物及陈列品"_s},
                                         {u"07"_s, u"交通运输设备"_s}, {u"08"_s, u"其他"_s}});
        // A card holds its class as text with a letter before the name, while the list above
        // numbers its classes. E1 must still land in row ① and E2 in row 三.
        const QString internal = KindOf(u"equipment"_s).internalClassColumn;
        assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E1"_s, .count = 2, .value = 1500,
                                              .date = u"2019-05-05"_s, .extra = {{internal, u"B.专用设备-仪器"_s}}});
        // E2 belongs to U2 and is registered inside the period typed later, so it shows whether
        // units below the clicked one are counted. E1, of 2019, is held from before that period.
        assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E2"_s, .unit = u"U2"_s, .count = 1,
                                              .value = 2000, .date = u"2020-05-05"_s, .extra = {{internal, u"C.一般设备"_s}}});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(SevenClassForm, AClickedUnitsTableOverThePeriodTypedIsShownAndPrinted)
{
    assets::test::ExpectCommands(db(), industryModule(), QString(),
                                 {{"质监七类增减表", u"质监七类增减表", "Tfrm_tj6zjb", u"固定资产七类(内部分类)增减表", false,
                                   u"行业资产管理"}});
    auto form = open<Tfrm_tj6zjb>();
    EXPECT_EQ(form->LabelEffect1->text(), u"固定资产七类(内部分类)增减表"_s);
    EXPECT_EQ(form->DBGrid1->objectName(), u"DBGrid2"_s);
    EXPECT_TRUE(form->tj_all->isChecked());
    // The form opens on the whole current year, so the expected bounds are built from today's date
    // and not from fixed text.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(ui::DateText(form->startdate), QDate(year, 1, 1).toString(Qt::ISODate));
    EXPECT_EQ(ui::DateText(form->enddate), QDate(year, 12, 31).toString(Qt::ISODate));

    // the own unit clicked: it and U2 below it
    clickGridRow(form->unitPanel()->list()->grid(), 0, u"a1"_s);
    type(form->startdate, u"2020-01-01"_s);
    type(form->enddate, u"2020-12-31"_s);
    click(form.get(), "BitBtn5");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(column(form->DBGrid1, u"y11"_s), (QStringList{u"一"_s, u"二"_s, u"  ①"_s, u"  ②"_s, u"三"_s, u"四"_s, u"五"_s,
                                                           u"六"_s, u"七"_s, QString()}));
    EXPECT_EQ(column(form->DBGrid1, u"name"_s).at(1), u"专用设备"_s);
    // Eight classes give ten rows: row 二 sums ① and ②, and the last row is the total. The total
    // takes 二 once and leaves its parts out: 1500 + 2000 = 3500, where adding up the rows above it
    // would give 5000.
    EXPECT_EQ(column(form->DBGrid1, u"endtotal"_s),
              (QStringList{u"0"_s, u"1500"_s, u"1500"_s, u"0"_s, u"2000"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"3500"_s}));
    // the amounts as the printed table shows them, thousands set apart; the counts stay plain
    const ui::GridModel *shown = form->DBGrid1->gridModel();
    // These values go straight to the display text and need not occur in the grid. 1234567.891
    // shows the rounding to two places, -2500.5 the filled second place, and 2400 a count left
    // without a separator.
    for (const auto &[field, value, text] : {std::tuple{u"endtotal"_s, 3500.0, u"3,500.00"_s},
                                             std::tuple{u"starttotal"_s, 1234567.891, u"1,234,567.89"_s},
                                             std::tuple{u"addtotal"_s, -2500.5, u"-2,500.50"_s},
                                             std::tuple{u"endnum"_s, 2400.0, u"2400"_s}})
        EXPECT_EQ(shown->displayText(form->DBGrid1->columnOf(field), value), text) << field.toStdString();

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    // The page writes its title in full-width brackets, unlike the label on the form, so the
    // label's text would not be found here.
    for (const QString &part : {u"固定资产七类（内部分类）增减表"_s, u"单位：第一中学"_s, u"时间：2020-01-01 至 2020-12-31"_s,
                                u"类别"_s, u"资产名称"_s, u"期 初 数"_s, u"期  末  数"_s, u"金  额（元）"_s, u"专用设备"_s,
                                u"①"_s, u"合  计"_s, u"3,500.00"_s, u"审核："_s, u"制表："_s, u"打印日期："_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();

    // "全部统计" cleared: the current unit alone; the department not shown: no unit line
    form->tj_all->setChecked(false);
    db().execute(u"update department set state1='0'"_s);
    click(form.get(), "BitBtn5");
    // E2 of U2 drops out of the total: 3500 - 2000 = 1500.
    EXPECT_EQ(column(form->DBGrid1, u"endtotal"_s).last(), u"1500"_s);
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_FALSE(documents.printed.first().toPlainText().contains(u"单位："_s));
}

TEST_F(SevenClassForm, AnOwnUnitWithoutParentCodeIsToldSoAndTheRunGoesOn)
{
    auto form = open<Tfrm_tj6zjb>();
    // nothing run yet: neither preview nor print, each saying so
    click(form.get(), "BitBtn4");
    click(form.get(), "BitBtn3");
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.printed.isEmpty());
    EXPECT_EQ(op.messages, (QStringList{u"请先统计！"_s, u"请先统计！"_s}));
    op.messages.clear();

    // U1 is chosen here through the saved check marks, with no click in the unit list.
    SaveCheckedUnits(db(), session, {u"U1"_s}, form->chosenUnits());
    db().execute(u"update fmb set updwdm=''"_s);
    type(form->startdate, u"2020-01-01"_s);
    type(form->enddate, u"2020-12-31"_s);
    click(form.get(), "BitBtn5");
    ASSERT_FALSE(op.messages.isEmpty());
    // Looks at the first message alone, so further ones would not fail the test. The assertion
    // before it keeps first() off an empty list, and the total after it proves that figures were
    // still written.
    EXPECT_EQ(op.messages.first(), statistics::MissingUpperCodeText());
    EXPECT_EQ(column(form->DBGrid1, u"endtotal"_s).last(), u"1500"_s);
}

}  // namespace
}  // namespace quorin::industry::test
