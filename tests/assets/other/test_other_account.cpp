// The other-asset property account: the live cards of one kind for a clicked unit or the chosen
// units, the count (plots for land, items for the other kinds) and amount, and the printed
// account of each kind.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/common/logic/UnitSelection.h"
#include "assets/other/logic/OtherAccount.h"
#include "report/LaidOutDocument.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::other::test {

using namespace Qt::StringLiterals;

namespace {

class OtherAccountDb : public OtherDb {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        db().execute(u"delete from lsh"_s);
        seedUnitLibrary();
    }

    // Per table: two live cards and an idle one of U1, a disposed one, and a live one of U2 (the
    // unit below U1); plot A has no area.
    static void seedCards(const QString &table)
    {
        const bool land = table == u"earth"_s;
        auto figures = [land](int num, double total) {
            return land ? QVariantMap{{"total", total}} : QVariantMap{{"num", num}, {"total", total}};
        };
        storeCard(table, u"20230001"_s, u"U1"_s, figures(2, 100.0));
        QVariantMap second = figures(5, 200.5);
        if (land)
            second.insert(u"area"_s, 30.0);
        storeCard(table, u"20230002"_s, u"U1"_s, second);
        QVariantMap idle = figures(1, 50.0);
        idle.insert(u"state"_s, u"8"_s);
        storeCard(table, u"20230003"_s, u"U1"_s, idle);
        QVariantMap gone = figures(9, 999.0);
        gone.insert(u"state"_s, u"1"_s);
        storeCard(table, u"20230004"_s, u"U1"_s, gone);
        storeCard(table, u"20230005"_s, u"U2"_s, figures(3, 10.0));
    }

    ListQuery list(OtherAsset kind, const AccountUnits &units)
    {
        return OtherAccountList(session, session.unitScopeOfVisibleUnits(), kind, units);
    }
    OtherAccountTotals totals(OtherAsset kind, const AccountUnits &units)
    {
        return OtherAccountTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), kind, units);
    }
    QList<QVariantMap> rows(const ListQuery &query) { return db().rows(query.sql, query.params); }
};

QStringList cardValuesOf(const QList<QVariantMap> &rows, const QString &field)
{
    QStringList values;
    for (const QVariantMap &row : rows)
        values << row.value(field).toString();
    return values;
}

}  // namespace

// Land counts its plots, the other kinds sum their quantities; a disposed card is never listed,
// an idle one is; a click lists the unit's own cards, the chosen unit reaches the unit below it.
TEST_F(OtherAccountDb, CountsAndAmountsPerKind)
{
    const struct {
        OtherAsset kind;
        const char *table;
        const char16_t *unitStatus;       // U1 clicked
        const char16_t *selectedStatus;   // U1 with U2 below it chosen
    } cases[] = {
        {OtherAsset::Land, "earth", u" 总数量： 3  总金额：350.50元", u" 总数量： 4  总金额：360.50元"},
        {OtherAsset::Thing, "things", u" 总数量： 8  总金额：350.50元", u" 总数量： 11  总金额：360.50元"},
        {OtherAsset::Clothing, "clothing", u" 总数量： 8  总金额：350.50元", u" 总数量： 11  总金额：360.50元"},
        {OtherAsset::Relic, "relic", u" 总数量： 8  总金额：350.50元", u" 总数量： 11  总金额：360.50元"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        seedCards(QString::fromLatin1(c.table));
        const AccountUnits clicked{u"U1"_s, false};
        EXPECT_EQ(cardValuesOf(rows(list(c.kind, clicked)), u"code"_s),
                  (QStringList{u"20230001"_s, u"20230002"_s, u"20230003"_s}));
        EXPECT_EQ(OtherAccountStatusText(totals(c.kind, clicked)), QString::fromUtf16(c.unitStatus));

        assets::UnitSelection selection;
        selection.listUnit = u"U1"_s;
        ScratchRun choice;
        ASSERT_TRUE(assets::SelectUnits(db(), session, selection, choice));
        const AccountUnits chosen{QString(), true, choice};
        const QList<QVariantMap> listed = rows(list(c.kind, chosen));
        // by unit name: 第一中学's cards, then 第二中学's
        EXPECT_EQ(cardValuesOf(listed, u"code"_s).last(), u"20230005"_s);
        EXPECT_EQ(listed.first().keys().contains(u"dwname"_s), true);
        EXPECT_EQ(OtherAccountStatusText(totals(c.kind, chosen)), QString::fromUtf16(c.selectedStatus));
        // the tree's choice lists no unit name
        EXPECT_FALSE(rows(list(c.kind, {QString(), false, choice})).first().contains(u"dwname"_s));
    }
}

// A unit without cards: land counts 0 plots, the other kinds have no quantity to show.
TEST_F(OtherAccountDb, AUnitWithoutCardsCountsNothing)
{
    EXPECT_EQ(OtherAccountStatusText(totals(OtherAsset::Land, {u"U2"_s, false})), u" 总数量： 0  总金额：0.00元"_s);
    EXPECT_EQ(OtherAccountStatusText(totals(OtherAsset::Clothing, {u"U2"_s, false})), u" 总数量：   总金额：0.00元"_s);
}

TEST_F(OtherAccountDb, TheListsColumnsFollowTheKind)
{
    EXPECT_EQ(assets::ListedFields(OtherAccountColumns(OtherAsset::Land, true)),
              u"dwname,classifyno,code,name,area,total,earthcard,address,optiondate"_s.split(u','));
    EXPECT_EQ(assets::ListedFields(OtherAccountColumns(OtherAsset::Relic, false)),
              u"classifyno,code,name,num,total,voucher,invoice,optiondate"_s.split(u','));
}

// Each kind's account: its title, the unit, its headings (位置 and 发票号 are not printed), a line
// per card and the status line's text at its end.
TEST_F(OtherAccountDb, TheFourAccountsAreLaidOut)
{
    const struct {
        OtherAsset kind;
        const char16_t *title;
        const char16_t *figureHeading;
        const char16_t *textHeading;
    } cases[] = {
        {OtherAsset::Land, u"土地财产帐", u"面积", u"土地证号"},
        {OtherAsset::Thing, u"牲畜财产帐", u"数量", u"凭证号"},
        {OtherAsset::Clothing, u"被服装具财产账", u"数量", u"凭证号"},
        {OtherAsset::Relic, u"文物及陈列品财产账", u"数量", u"凭证号"},
    };
    const QString status = u" 总数量： 7  总金额：1234.50元"_s;
    const report::ReportTable cards(
        {u"classifyno"_s, u"code"_s, u"name"_s, u"area"_s, u"num"_s, u"total"_s, u"earthcard"_s, u"voucher"_s,
         u"address"_s, u"invoice"_s, u"optiondate"_s},
        {{u"020101"_s, u"20230001"_s, u"东校区"_s, 120.5, 7, 1234.5, u"国用0001"_s, u"国用0001"_s, u"东路1号"_s,
          u"FP01"_s, u"2023-03-01"_s}});
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.title).toStdString());
        const report::LaidOutDocument document =
            report::layoutReport(OtherAccountLayout(c.kind, u"单位：第一中学"_s, status), cards);
        const QString text = document.toPlainText();
        EXPECT_EQ(document.orientation, QPageLayout::Portrait);
        for (const QString &expected : {QString::fromUtf16(c.title), u"单位：第一中学"_s, u"分类号"_s, u"编号"_s,
                                        u"名称"_s, QString::fromUtf16(c.figureHeading), u"金额"_s,
                                        QString::fromUtf16(c.textHeading), u"登记日期"_s, u"东校区"_s, u"1,234.50"_s,
                                        u"2023-03-01"_s, status.trimmed(), u"打印时间："_s, u"第 1 页"_s})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(u"位置"_s));
        EXPECT_FALSE(text.contains(u"发票号"_s));
        EXPECT_EQ(text.contains(u"120.50"_s), c.kind == OtherAsset::Land);
    }
}

}  // namespace quorin::other::test
