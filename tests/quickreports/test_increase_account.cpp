// The increase detail account worked by hand: the cards on the books of the unit chosen and the
// units below it kind by kind, subtotals and total, within the period or not, land only while on
// the books, bedding and clothing of the chosen units only, and the printed account.

#include <gtest/gtest.h>

#include "QuickReportsDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "quickreports/logic/IncreaseAccount.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class IncreaseAccount : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedIncreaseWorld(db());
    }
    void TearDown() override { DropScratchRun(db(), run); }

    // Every line as "lb code name num total office".
    QStringList lines(const IncreaseAccountRequest &request)
    {
        RunIncreaseAccount(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        QStringList out;
        for (const QVariantMap &row : IncreaseAccountList(run).rows(db()))
            out << QStringList{row.value(u"lb"_s).toString(), row.value(u"code"_s).toString(),
                               row.value(u"name"_s).toString(), NumberText(row.value(u"num"_s).toDouble()),
                               NumberText(row.value(u"total"_s).toDouble()), row.value(u"office"_s).toString()}
                       .join(u' ');
        return out;
    }
    ScratchRun run;
};

TEST_F(IncreaseAccount, TheOwnUnitsCardsOfThePeriodKindByKind)
{
    IncreaseAccountRequest request;
    request.units = {u"U1"_s, u"U2"_s};
    request.start = u"2020-01-01"_s;
    request.end = u"2020-12-31"_s;
    request.withClothing = true;
    EXPECT_EQ(lines(request), (QStringList{
                                  u"设备 A1 电脑 2 5000 0000001财务处"_s,
                                  u"小计:   2 5000 "_s,
                                  u"家具 F1 桌 3 600 0000003教务处"_s,
                                  u"小计:   3 600 "_s,
                                  u"房屋 H2 办公楼 建筑面积:1200 1 300000 0000001总务处"_s,
                                  u"小计:   1 300000 "_s,
                                  u"图书 B1 图书 10 500 "_s,
                                  u"小计   10 500 "_s,
                                  // the land disposed of is no longer listed
                                  u"土地 L1 操场 1 100000 东区"_s,
                                  u"小计:   1 100000 "_s,
                                  // U9's bedding stays out
                                  u"被服 C1 被子 1 300 "_s,
                                  u"小计:   1 300 "_s,
                                  u"合计:   18 406400 "_s,
                              }));
}

TEST_F(IncreaseAccount, WithoutThePeriodAndWithoutCards)
{
    IncreaseAccountRequest request;
    request.units = {u"U2"_s};
    request.byDate = false;
    request.sort = IncreaseAccountRequest::Sort::ByAmount;
    EXPECT_EQ(lines(request), (QStringList{u"设备 A2 打印机 1 1000 "_s, u"小计:   1 1000 "_s,
                                           u"家具 F1 桌 3 600 0000003教务处"_s, u"小计:   3 600 "_s,
                                           u"合计:   4 1600 "_s}));
    request.units = {u"U9"_s};
    EXPECT_EQ(lines(request), QStringList{u"合计:   0 0 "_s});
    try {
        RunIncreaseAccount(db(), session, session.unitScope(), {}, run);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请选择要查看的单位！"_s);
    }
}

TEST_F(IncreaseAccount, TheCardsHeldOnTheBooksIdleOnesIncluded)
{
    // U2's cards: an idle computer and an idle plot are held; a computer lost at a stocktaking and
    // one not yet accepted are not, nor land not yet accepted
    for (const auto &[no, state] : {std::pair{"A3", "8"}, std::pair{"A4", "2"}, std::pair{"A5", "4"}})
        assets::test::InsertRow(db(), u"apparatus"_s,
                                {{"fixtureno", no}, {"dwbm", "U2"}, {"name", "电脑"}, {"num", 1}, {"price", 2000},
                                 {"optiondate", "2019-01-01"}, {"sign", state}});
    for (const auto &[no, state] : {std::pair{"L8", "8"}, std::pair{"L4", "4"}})
        assets::test::InsertRow(db(), u"earth"_s,
                                {{"code", no}, {"dwbm", "U2"}, {"name", "空地"}, {"total", 7000},
                                 {"optiondate", "2019-01-01"}, {"state", state}});
    IncreaseAccountRequest request;
    request.units = {u"U2"_s};
    request.byDate = false;
    request.sort = IncreaseAccountRequest::Sort::ByAmount;
    EXPECT_EQ(lines(request), (QStringList{u"设备 A2 打印机 1 1000 "_s, u"设备 A3 电脑 1 2000 "_s, u"小计:   2 3000 "_s,
                                           u"家具 F1 桌 3 600 0000003教务处"_s, u"小计:   3 600 "_s,
                                           u"土地 L8 空地 1 7000 "_s, u"小计:   1 7000 "_s,
                                           u"合计:   6 10600 "_s}));
}

TEST_F(IncreaseAccount, ThePrintedAccountNamesTheChosenUnit)
{
    IncreaseAccountRequest request;
    request.units = {u"U2"_s};
    request.byDate = false;
    RunIncreaseAccount(db(), session, session.unitScopeOfVisibleUnits(), request, run);
    const QString page = IncreaseAccountDocument(db(), run, u"U2"_s, false).toPlainText();
    for (const char16_t *part : {u"资产部门总财产账", u"单位：第二中学", u"打印机", u"合计:", u"1,600.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
    EXPECT_FALSE(page.contains(u"使用部门"_s));
    const QString own = IncreaseAccountDocument(db(), run, u"U1"_s, true).toPlainText();
    EXPECT_TRUE(own.contains(u"使用部门"_s));
    EXPECT_TRUE(own.contains(u"教务处"_s));
    EXPECT_FALSE(own.contains(u"0000003"_s));
}

}  // namespace

}  // namespace quorin::quickreports::test
