// The unit count and vehicle tables driven offscreen: each opens from its command with its rows and
// columns, and its one command fills the cells.

#include <QTableWidget>

#include "../QuickReportsDb.h"
#include "FormDriver.h"
#include "quickreports/QuickReportsModule.h"
#include "quickreports/forms/UnitCountForms.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class UnitCountForms : public QuickReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedIncreaseWorld(db());
        db().execute(u"update hzfmb set a12='1', yl1='2'"_s);
        db().execute(u"update apparatus set class11='05', assetno='领导用车' where fixtureno='A1'"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(UnitCountForms, EachCountsIntoItsTable)
{
    assets::test::ExpectCommands(
        db(), quickreportsModule(), u"国有资产快报"_s,
        {{"单位基本户数清理汇总表", u"单位基本户数清理汇总表", "frm_hshzb", u"行政事业单位基本户数清理汇总表"},
         {"单位基本户数汇总表（快速查看）", u"单位基本户数汇总表（快速查看）", "frm_hshzbks",
          u"行政事业单位基本户数汇总表（快速查看）"},
         {"车辆使用方向报表", u"车辆使用方向报表", "frm_dwclqkb", u"单位车辆情况表"}});
    auto clearing = open<Tfrm_hshzb>();
    EXPECT_TRUE(clearing->Grid1->item(0, 0)->text().isEmpty());
    click(clearing.get(), "BitBtn1");
    // three units, each first-level with the institutions' accounting system
    EXPECT_EQ(clearing->Grid1->item(0, 0)->text(), u"3"_s);
    EXPECT_EQ(clearing->Grid1->item(2, 3)->text(), u"3"_s);

    auto quick = open<Tfrm_hshzbks>();
    click(quick.get(), "BitBtn1");
    EXPECT_EQ(quick->Grid1->item(0, 1)->text(), u"3"_s);
    // the kinds of unit are shown whole ("参照公务员制度管理的"), the list scrolling sideways
    expectShownWhole(quick->Grid1);

    auto cars = open<Tfrm_dwclqkb>();
    click(cars.get(), "Button1");
    EXPECT_EQ(cars->Grid1->item(1, 0)->text(), u"1"_s);
    EXPECT_EQ(cars->Grid1->item(1, 1)->text(), u"5000"_s);
    click(cars.get(), "Button4");
    EXPECT_FALSE(cars->isVisible());
}

}  // namespace

}  // namespace quorin::quickreports::test
