// The unit count and vehicle tables on a few units and vehicles: each group's heading counts every
// unit the operator may see, a unit without a classification only there; the quick view's nature
// rows stand in their own column alone; the vehicles by use count the cards held on the books
// (idle ones too, never one disposed of, lost, found or not yet accepted) and leave barred units
// out, and the last row counts and sums the same cards ("其它").

#include <gtest/gtest.h>

#include "QuickReportsDb.h"
#include "ReportCards.h"
#include "core/data/Session.h"
#include "quickreports/logic/UnitCountTables.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class UnitCountTables : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        for (const char *table : {"hzfmb", "apparatus", "userright"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        const QString unit = u"insert into hzfmb (dwdm, a7, a1, a12, a10, a11, yl1) values (?, ?, ?, ?, ?, ?, ?)"_s;
        db().execute(unit, {"A", "A", "甲", "1", "01", "1", "1"});
        db().execute(unit, {"B", "B", "乙", "2", "03", "5", "2"});
        db().execute(unit, {"C", "C", "丙", "3", "09", "5", "2"});
        db().execute(unit, {"D", "D", "丁", "", "99", "", ""});
        db().execute(unit, {"X", "X", "禁", "1", "01", "1", "1"});
        db().execute(u"insert into userright (code, userright, office) values (?, 'X', 'F')"_s, {session.CurUserID});
        const auto car = [this](const char *no, const char *unitCode, const char *use, double price, const char *sign) {
            assets::test::InsertRow(db(), u"apparatus"_s,
                                    {{"fixtureno", no}, {"dwbm", unitCode}, {"class11", "05"}, {"assetno", use},
                                     {"price", price}, {"sign", sign}, {"state", "闲置"}});
        };
        car("V1", "A", "领导用车", 100000, "0");
        car("V2", "B", "公务用车", 50000, "0");
        car("V3", "B", "公务用车", 70000, "1");
        car("V4", "C", "其它", 30000, "0");
        car("V5", "C", "用车", 20000, "0");
        car("V6", "C", "其它用车", 10000, "0");
        car("V9", "X", "领导用车", 90000, "0");
        assets::test::InsertRow(db(), u"apparatus"_s, {{"fixtureno", "P1"}, {"dwbm", "A"}, {"class11", "03"},
                                                       {"assetno", "领导用车"}, {"price", 5}, {"sign", "0"}});
    }

    static QString cellsOf(const CountTable &t, const QString &row)
    {
        const int r = int(t.rowCaptions.indexOf(row));
        return r < 0 ? u"?"_s : t.cells.at(r).join(u'|');
    }
};

TEST_F(UnitCountTables, TheClearingTableAndTheQuickView)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const CountTable clearing = UnitCountClearingTable(db(), scope);
    EXPECT_EQ(clearing.rowCaptions.size(), 28);
    EXPECT_EQ(cellsOf(clearing, u"一、按财务隶属关系分"_s), u"4||1|2|0|0"_s);
    EXPECT_EQ(cellsOf(clearing, u"二、按单位性质分"_s), u"4||1|2|0|0"_s);
    EXPECT_EQ(cellsOf(clearing, u"一级单位"_s), u"1||1|0|0|0"_s);
    EXPECT_EQ(cellsOf(clearing, u"基层单位"_s), u"1||0|1|0|0"_s);
    EXPECT_EQ(cellsOf(clearing, u"财政补助事业单位"_s), u"1||0|1|0|0"_s);
    EXPECT_EQ(cellsOf(clearing, u"县级"_s), u"2||0|2|0|0"_s);
    EXPECT_EQ(cellsOf(clearing, u"中央级"_s), u"1||1|0|0|0"_s);
    EXPECT_EQ(clearing.cells.at(1).join(QString()), QString());   // the row under a heading

    const CountTable quick = UnitCountQuickView(db(), scope);
    EXPECT_EQ(quick.columnCaptions.at(7), u"检查机关"_s);
    EXPECT_EQ(cellsOf(quick, u"一、按财务隶属关系分"_s), u"|4|1|0|1|0|0|0|0|0|1|0|0"_s);
    EXPECT_EQ(cellsOf(quick, u"一级单位"_s), u"|1|1|0|0|0|0|0|0|0|0|0|0"_s);
    EXPECT_EQ(cellsOf(quick, u"行政机关"_s), u"||||1||||||||"_s);
    EXPECT_EQ(cellsOf(quick, u"县级"_s), u"|2|0|0|1|0|0|0|0|0|1|0|0"_s);
}

TEST_F(UnitCountTables, TheVehiclesByUse)
{
    const CountTable t = VehicleUseTable(db(), session.unitScopeOfVisibleUnits());
    EXPECT_EQ(t.rowCaptions, (QStringList{u"1.按用途分"_s, u"领导用车"_s, u"公务用车"_s, u"专业用车"_s, u"生活用车"_s,
                                          u"接待用车"_s, u"其他用车"_s, u"其          他"_s}));
    const QStringList rows{u"5|210000"_s, u"1|100000"_s, u"1|50000"_s, u"0|"_s,
                           u"0|"_s,       u"0|"_s,       u"1|10000"_s, u"1|30000"_s};
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(t.cells.at(r).join(u'|'), rows.at(r)) << t.rowCaptions.at(r).toStdString();
}

TEST_F(UnitCountTables, TheVehiclesByUseAreThoseHeldOnTheBooksIdleOnesIncluded)
{
    // official cars of B: idle, lost at a stocktaking, found at one, not yet accepted
    for (const auto &[no, state] : {std::pair{"V7", "8"}, std::pair{"V8", "2"}, std::pair{"W3", "3"}, std::pair{"W4", "4"}})
        assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(no), .unit = u"B"_s, .count = 1,
                                              .value = 1000, .state = QString::fromLatin1(state),
                                              .extra = {{u"class11"_s, u"05"_s}, {u"assetno"_s, u"公务用车"_s}}});
    const CountTable t = VehicleUseTable(db(), session.unitScopeOfVisibleUnits());
    EXPECT_EQ(t.cells.at(0).join(u'|'), u"6|211000"_s);
    EXPECT_EQ(t.cells.at(2).join(u'|'), u"2|51000"_s);
}

}  // namespace

}  // namespace quorin::quickreports::test
