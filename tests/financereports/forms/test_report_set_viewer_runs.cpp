// The report-set viewer's "审 核", "重新计算" and "提取管理局报表" clicked as a clerk does, over the unit A1
// of FinanceUnitWorld.h (its balance sheet and staffing table of 2013-12-31): each runs over the
// stored tables of the date shown, and the chosen unit's tables are shown as they are now stored.
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include "FinanceWindowFixture.h"
#include "financereports/forms/Tfrm_gzczbb.h"
#include "financereports/logic/ReportSetRuns.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class ReportSetViewerRuns : public test::FinanceWindowFixture {
protected:
    std::unique_ptr<Tfrm_gzczbb> openChosen(SetMode mode = SetMode::Special)
    {
        auto form = std::make_unique<Tfrm_gzczbb>(context(), nullptr, mode);
        form->show();
        QCoreApplication::processEvents();
        clickGridRow(form->units->grid(), 0, u"a1"_s);
        return form;
    }
    QString stored(const QString &table, int pxl, int n)
    {
        return db().scalar(u"select a%1 from n_czb_gzbb where dwbm='A1' and biaoshi=? and times='2013-12-31' and pxl=?"_s.arg(n),
                           {table, pxl})
            .toString();
    }
};

// A1's sheet of 2013 stands on the plain layout, which declares no totals: it is stored again with
// its figures (the totals of the 2014 lines gave its 现金 the 7 of 零余额账户用款额度).
TEST_F(ReportSetViewerRuns, TheRecomputeStoresThePlainSheetAgainAndShowsIt)
{
    const auto form = openChosen(SetMode::Quarterly);   // the button of both modes
    EXPECT_EQ(form->grid(SetPage::AdministrativeBalance)->cell(3, 5), u"900000"_s);   // as typed
    click(form.get(), "ToolButton13");
    EXPECT_EQ(op.errors + op.messages + op.questions, QStringList());
    EXPECT_EQ(stored(u"行政资产负债表"_s, 5, 3), u"900000.00"_s);
    EXPECT_EQ(stored(u"行政资产负债表"_s, 6, 3), u"150000.00"_s);   // 现金
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi='行政资产负债表'"_s), 24);
    EXPECT_EQ(form->grid(SetPage::AdministrativeBalance)->cell(3, 6), u"150000"_s);
}

TEST_F(ReportSetViewerRuns, TheAuditPutsTheTakenChecksStatementOnTheClipboard)
{
    test::StoreTextRow(db(), u"A1"_s, u"机构人员情况表"_s, 30, {{"a2", "3"}, {"a3", "5"}});
    const auto form = openChosen();
    QGuiApplication::clipboard()->setText(u"before"_s);
    op.answers = {false, true};
    click(form.get(), "ToolButton8");
    EXPECT_EQ(op.questions, (QStringList{u"行政人员应等于下面3个性质相加？是否复制到剪贴版？"_s,
                                         u"在职人员应等于行政人员+事业人员？是否复制到剪贴版？"_s}));
    EXPECT_EQ(op.errors + op.messages, QStringList());
    const QString statement = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(statement.contains(u"'2013-12-31'"_s));
    EXPECT_EQ(db().rows(statement).size(), 1);
}

TEST_F(ReportSetViewerRuns, TheConversionAsksThenRewritesTheOldStaffingTable)
{
    test::StoreTextRow(db(), u"A1"_s, u"机构人员情况表"_s, 30, {{"a2", "4"}, {"a1", "1.行政单位"}});
    const auto form = openChosen();
    EXPECT_EQ(form->grid(SetPage::Staffing)->cell(3, 8), u"12"_s);
    op.answer = false;
    click(form.get(), "ToolButton11");
    EXPECT_EQ(op.questions, QStringList{ConvertStaffingQuestion()});
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi='机构人员情况表'"_s), 7);

    op = {};
    click(form.get(), "ToolButton11");
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi='机构人员情况表'"_s), 21);
    EXPECT_EQ(stored(u"机构人员情况表"_s, 11, 1), u"1.机关人员"_s);
    // row 8 is the total again: old row 19's one person carried to row 21, nothing to rows 10 to 18
    EXPECT_EQ(stored(u"机构人员情况表"_s, 8, 3), u"1"_s);
    EXPECT_EQ(form->grid(SetPage::Staffing)->cell(3, 8), u"1"_s);
}

}  // namespace
}  // namespace quorin::financereports
