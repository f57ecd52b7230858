// The enterprise balance-sheet form driven offscreen: its command, the boxes of the totals
// disabled, the unit list moved down and up a level, and the unit code list a click on a unit
// leaves (the unit with every unit below it, or the unit alone).

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BalanceSheetWorld.h"
#include "FormDriver.h"
#include "annualreports/AnnualReportsModule.h"
#include "annualreports/forms/Frm_zcfzqy.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::annualreports::test {

namespace {

using namespace Qt::StringLiterals;

class EnterpriseBalanceForm : public BalanceSheetWorld {
protected:
    void clickUnit(Tfrm_zcfzqy &form, const QString &name)
    {
        ui::DataGrid *grid = form.units->grid();
        const int row = int(column(grid, u"a1"_s).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        assets::test::FormDriver::clickGridRow(grid, row, u"a1"_s);
    }
};

TEST_F(EnterpriseBalanceForm, TheCommandOpensTheFormOnAHiddenMenu)
{
    assets::test::ExpectCommands(db(), annualreportsModule(), {},
                                 {{"N380", u"企业单位资产负债表", "frm_zcfzqy", u"企业单位资产负债表", false,
                                   u"国资年报表 / 2007年国资年报 / 新资产负债表"}});
    ui::CommandRegistry registry;
    annualreportsModule().registerCommands(registry);
    EXPECT_TRUE(registry.find(u"N380"_s)->group.isEmpty());
}

TEST_F(EnterpriseBalanceForm, TheTotalsBoxesAreNotTypedInto)
{
    auto form = open<Tfrm_zcfzqy>();
    for (int n : {99, 100, 115, 116, 127, 128, 139, 140})
        EXPECT_FALSE(form->box(u"Edit%1"_s.arg(n))->isEnabled()) << n;
    for (int n : {101, 102, 125, 138, 147, 148})
        EXPECT_TRUE(form->box(u"Edit%1"_s.arg(n))->isEnabled()) << n;
    EXPECT_EQ(form->box(u"Edit141"_s), nullptr);
}

TEST_F(EnterpriseBalanceForm, TheUnitListMovesDownAndUpAndAClickCollectsTheUnitCodes)
{
    auto form = open<Tfrm_zcfzqy>();
    ui::DataGrid *grid = form->units->grid();
    EXPECT_EQ(column(grid, u"a1"_s), QStringList{u"省直属局"_s});
    EXPECT_FALSE(grid->isColumnVisible(u"shenh"_s));

    // the subordinates, the barred one left out
    QTest::mouseClick(form->BitBtn21, Qt::LeftButton);
    EXPECT_EQ(column(grid, u"a1"_s), (QStringList{u"直属单位1"_s, u"直属单位2"_s, u"直属单位4"_s, u"直属单位5"_s, u"直属单位6"_s}));

    const struct {
        QString unit;
        QString codes;
    } clicks[] = {
        {u"直属单位1"_s, u"'A1','G1','G2'"_s},
        {u"直属单位2"_s, u"'A2'"_s},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.unit.toStdString());
        clickUnit(*form, c.unit);
        EXPECT_EQ(session.UnitCodeList, c.codes);
    }
    EXPECT_TRUE(op.messages.isEmpty());

    // a double click goes down as 下级 does, 上级 back up
    clickUnit(*form, u"直属单位1"_s);
    const QRect first = grid->visualRect(grid->model()->index(0, grid->columnOf(u"a1"_s)));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(column(grid, u"a1"_s), QStringList{u"基层单位"_s});
    QTest::mouseClick(form->BitBtn20, Qt::LeftButton);
    EXPECT_EQ(column(grid, u"a1"_s).size(), 5);
    QTest::mouseClick(form->BitBtn20, Qt::LeftButton);
    EXPECT_EQ(column(grid, u"a1"_s), QStringList{u"省直属局"_s});
}

}  // namespace

}  // namespace quorin::annualreports::test
