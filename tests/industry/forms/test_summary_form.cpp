// The fixed-asset summary form driven as a clerk does: it opens from its command, a click chooses
// a unit with the units below it, the dates are typed, "统计" fills the grid and "打印" previews the
// table in ten-thousand yuan.

#include <gtest/gtest.h>

#include "FormDriver.h"
#include "IndustryDb.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "core/data/AssetKinds.h"
#include "industry/IndustryModule.h"
#include "industry/forms/Tdk_zchz_frm.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertReportCard;

class SummaryForm : public IndustryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
        for (const char *table : {"apparatus", "accessory", "house", "earth"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(SummaryForm, AClickedUnitsCardsOfTheTypedPeriodAreSummedAndPreviewedInTenThousandYuan)
{
    assets::test::ExpectCommands(db(), industryModule(), {},
                                 {{"固定资产情况表", u"固定资产情况表", "Tdk_zchz_frm", u"固定资产汇总表", false, u"行业资产管理"}});
    addClassHz(u"1"_s, u"01"_s, u"通用设备"_s);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    for (const auto &[code, unit, date] : {std::tuple{"E1", "U2", "2019-05-05"}, std::tuple{"E2", "U2", "2018-05-05"},
                                           std::tuple{"E3", "U9", "2019-05-05"}})
        InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(code), .unit = QString::fromLatin1(unit),
                                .count = 1, .value = 25000, .date = QString::fromLatin1(date),
                                .extra = {{equipment.industryClassColumn, u"0101"_s}, {equipment.useKindColumn, u"1"_s},
                                          {equipment.netValueColumn, 20000}, {equipment.measureColumn, u"台"_s}}});
    chooseUnits(session, {u"U9"_s});

    auto form = open<Tdk_zchz_frm>();
    ASSERT_EQ(form->DBGrid1->objectName(), u"DBGridEh1"_s);
    clickGridRow(form->unitPanel()->list()->grid(), 0, u"a1"_s);   // U1 and U2 below it
    type(form->startdate, u"2019-01-01"_s);
    type(form->enddate, u"2019-12-31"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"classify"_s), (QStringList{u"通用设备"_s, u"合计"_s}));
    EXPECT_EQ(column(form->DBGrid1, u"starttotal"_s), (QStringList{u"2.5"_s, u"2.5"_s}));
    EXPECT_EQ(column(form->DBGrid1, u"endtotal"_s), (QStringList{u"2"_s, u"2"_s}));
    // amounts shown to the fen
    EXPECT_EQ(form->DBGrid1->model()->index(0, form->DBGrid1->columnOf(u"endtotal"_s)).data().toString(), u"2.00"_s);

    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const QString &shown : {u"固定资产汇总表"_s, u"单位：第一中学"_s, u"（万元）"_s, u"统计日期:2019-01-01到2019-12-31"_s,
                                 u"非经营性资产"_s, u"通用设备"_s, u"2.50"_s, u"制表人："_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();

    // dates changed after the run: the page still names the period its figures are of
    type(form->startdate, u"2018-01-01"_s);
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"统计日期:2019-01-01到2019-12-31"_s));

    // the department not shown: the unit label stays empty
    db().execute(u"update department set state1='0'"_s);
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 3);
    EXPECT_FALSE(documents.previewed.last().toPlainText().contains(u"第一中学"_s));
}

// A database whose class list holds no class: "统计" writes the total row alone and says that the
// class list is what is missing; once a class is there it says nothing.
TEST_F(SummaryForm, AClassListWithNoClassIsNamedAfterTheRun)
{
    InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E1"_s, .unit = u"U2"_s, .count = 1, .value = 25000,
                            .date = u"2019-05-05"_s, .extra = {{KindOf(u"equipment"_s).industryClassColumn, u"0101"_s}}});
    auto form = open<Tdk_zchz_frm>();
    clickGridRow(form->unitPanel()->list()->grid(), 0, u"a1"_s);
    type(form->startdate, u"2019-01-01"_s);
    type(form->enddate, u"2019-12-31"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"classify"_s), QStringList{u"合计"_s});
    EXPECT_EQ(op.messages, QStringList{u"固定资产汇总分类表（classhz）中没有类别，无法按类别统计，表中只有合计行。"
                                       "该表的类别随本行业的数据库提供。"_s});

    addClassHz(u"1"_s, u"01"_s, u"通用设备"_s);
    op.clear();
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"classify"_s), (QStringList{u"通用设备"_s, u"合计"_s}));
    EXPECT_EQ(op.messages, QStringList());
}

}  // namespace
}  // namespace quorin::industry::test
