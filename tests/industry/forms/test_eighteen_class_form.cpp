// The eighteen-class form driven as a clerk does: it opens from its command on the industry menu,
// a click on the own unit chooses it with the unit below it, "统计" lists the table of the period
// typed, and "预览" hands the page to the preview, which still reads it once the form is closed.

#include <gtest/gtest.h>

#include <QLabel>

#include "FormDriver.h"
#include "IndustryDb.h"
#include "core/data/AssetKinds.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "industry/IndustryModule.h"
#include "industry/forms/Tfrm_dk_zj18.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

class EighteenClassForm : public IndustryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
        setBase(500, 100);
        setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s}, {u"12"_s, u"图书文物家具"_s}, {u"20"_s, u"图书文物"_s}});
        const QString industryClass = KindOf(u"equipment"_s).industryClassColumn;
        for (const auto &[code, unit, price, date] : {std::tuple{"E1", "U1", 1000.0, "2019-01-01"},
                                                      std::tuple{"E2", "U2", 2000.0, "2020-05-05"},
                                                      std::tuple{"E3", "U9", 4000.0, "2019-01-01"}})
            assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(code),
                                                  .unit = QString::fromLatin1(unit), .count = 1, .value = price,
                                                  .date = QString::fromLatin1(date), .extra = {{industryClass, u"0101"_s}}});
        assets::test::InsertReportCard(db(), {.kind = u"books"_s, .code = u"B1"_s, .count = 10, .value = 500,
                                              .date = u"2019-01-01"_s});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(EighteenClassForm, OpensFromItsCommand)
{
    assets::test::ExpectCommands(db(), industryModule(), QString(),
                                 {{"地堪十八类增减表", u"地堪十八类增减表", "Tfrm_dk_zj18", u"固定资产十八类增减统计",
                                   false, u"行业资产管理"}});
}

TEST_F(EighteenClassForm, AClickARunAndThePreviewThatOutlivesTheForm)
{
    chooseUnits(session, {u"U9"_s});
    auto form = open<Tfrm_dk_zj18>();
    EXPECT_EQ(form->DBGrid1->objectName(), u"DBGrid1"_s);
    type(form->startdate, u"2020-01-01"_s);
    type(form->enddate, u"2020-12-31"_s);

    // nothing run yet: neither preview nor print
    click(form.get(), "BitBtn4");
    click(form.get(), "BitBtn3");
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.printed.isEmpty());

    ui::UnitListPanel *units = form->unitPanel()->list();
    ASSERT_EQ(units->model()->rowCount(), 1);
    clickGridRow(units->grid(), 0, u"a1"_s);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, u"classify"_s), (QStringList{u"01"_s, u"12"_s, u"20"_s, QString()}));
    EXPECT_EQ(column(form->DBGrid1, u"name"_s),
              (QStringList{u"通用设备"_s, u"图书文物家具"_s, u"图书文物"_s, u"合  计"_s}));
    // E1 and E2 of U1 and U2, not E3 of U9; the books in 12 and 20, counted once in the total
    EXPECT_EQ(column(form->DBGrid1, u"endtotal"_s), (QStringList{u"3000"_s, u"500"_s, u"500"_s, u"3500"_s}));
    // U1 with U2 below it: the banner says the units below are in, and so does the page
    EXPECT_EQ(form->LabelEffect1->text(), u"固定资产十八类增减表（第一中学，含下级单位）"_s);

    // printed at once; the department not shown: no unit line
    db().execute(u"update department set state1='0'"_s);
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_TRUE(documents.printed.first().toPlainText().contains(u"固定资产十八类增减表"_s));
    EXPECT_FALSE(documents.printed.first().toPlainText().contains(u"单位："_s));
    db().execute(u"update department set state1='1'"_s);

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    form.reset();
    const QString page = documents.previewed.first().toPlainText();
    for (const QString &text : {u"固定资产十八类增减表（含下级单位）"_s, u"单位：第一中学"_s, u"时间：2020-01-01 至 2020-12-31"_s,
                                u"期 初 数"_s, u"金  额（元）"_s, u"通用设备"_s, u"合  计"_s, u"审核："_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
}

// The total row adds up the amounts alone: the pieces and areas of the classes are not added, and
// its counts read 0 beside the classes' counts, on the screen and on the page.
TEST_F(EighteenClassForm, TheTotalRowsCountsRead0)
{
    auto form = open<Tfrm_dk_zj18>();
    type(form->startdate, u"2020-01-01"_s);
    type(form->enddate, u"2020-12-31"_s);
    clickGridRow(form->unitPanel()->list()->grid(), 0, u"a1"_s);
    click(form.get(), "BitBtn5");
    ui::DataGrid *grid = form->DBGrid1;
    const int total = grid->model()->rowCount() - 1;
    ASSERT_EQ(grid->value(total, u"name"_s).toString(), u"合  计"_s);
    const auto shown = [grid](int row, const QString &field) {
        return grid->model()->index(row, grid->columnOf(field)).data().toString();
    };
    // 通用设备: E1 held from before the period, E2 added in it
    for (const auto &[field, equipment] : {std::pair{u"startnum"_s, u"1"_s}, std::pair{u"addnum"_s, u"1"_s},
                                           std::pair{u"subnum"_s, u"0"_s}, std::pair{u"endnum"_s, u"2"_s}}) {
        EXPECT_EQ(shown(0, field), equipment) << field.toStdString();
        EXPECT_EQ(shown(total, field), u"0"_s) << field.toStdString();
    }
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().toPlainText();
    EXPECT_TRUE(page.contains(u"合  计  0  1,500.00  0  2,000.00  0  0.00  0  3,500.00"_s)) << page.toStdString();
}

// Equipment of a class the list does not name is counted in "其他", and a note under the table says
// what that row holds, as long as the table lists it; the note goes with the figures.
TEST_F(EighteenClassForm, TheRowOtherIsExplainedWhileItIsListed)
{
    assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E4"_s, .unit = u"U1"_s, .count = 1,
                                          .value = 700, .date = u"2020-03-03"_s,
                                          .extra = {{KindOf(u"equipment"_s).industryClassColumn, u"9901"_s}}});
    auto form = open<Tfrm_dk_zj18>();
    type(form->startdate, u"2020-01-01"_s);
    type(form->enddate, u"2020-12-31"_s);
    auto *note = form->findChild<QLabel *>(u"Label_other"_s);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    click(form.get(), "BitBtn5");
    EXPECT_TRUE(column(form->DBGrid1, u"name"_s).contains(u"其他"_s)) << column(form->DBGrid1, u"name"_s).join(u'|').toStdString();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(u"“其他”："_s));

    ui::UnitListPanel *units = form->unitPanel()->list();
    ASSERT_TRUE(units->drillDown());   // 第二中学 highlighted: the figures of 第一中学 go, and the note
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(note->isVisible());
}

}  // namespace
}  // namespace quorin::industry::test
