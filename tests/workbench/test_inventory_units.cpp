// The inventory-check units not reported: the tidy command's flags and department counts, the
// list's quarter filter, colours and notes, its navigation, and the unit editor's code changes.
#include <gtest/gtest.h>

#include "Refusals.h"
#include "TrackingDb.h"
#include "core/data/LoadedRows.h"
#include "workbench/logic/DepartmentStatus.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin::workbench::test {
namespace {

using namespace Qt::StringLiterals;

class InventoryUnits : public TrackingDb {};

QStringList Codes(const InventoryUnitList &list)
{
    QStringList codes;
    for (const InventoryUnitRow &r : list.rows)
        codes << r.code;
    return codes;
}

TEST_F(InventoryUnits, TidyFlagsTheChosenYearsReportsByNameOrCodeAndCountsEachDepartment)
{
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    const struct {
        const char *unit;
        const char *wbtype;
        const char *ls;
    } flags[] = {
        {"D1A", "0000a", "1000"},   // by name, another code
        {"D1B", "0000a", "1000"},   // by code, another name
        {"D1C", "00000", "0000"},   // a row with an empty name never counts
        {"D2A", "000b0", "0100"},
        {"D1", "00000", "0000"},
    };
    for (const auto &f : flags) {
        SCOPED_TRACE(f.unit);
        const QVariantMap row = db().row(u"select wbtype, wbbz, ls1, ls2, ls3, ls4, wbnum1 from hzfmbqc where dwdm=?"_s,
                                         {QString::fromUtf8(f.unit)});
        EXPECT_EQ(row.value(u"wbtype"_s).toString(), QString::fromUtf8(f.wbtype));
        EXPECT_EQ(row.value(u"wbbz"_s).toString(), u"00000"_s);
        EXPECT_EQ(row.value(u"ls1"_s).toString() + row.value(u"ls2"_s).toString() + row.value(u"ls3"_s).toString() +
                      row.value(u"ls4"_s).toString(),
                  QString::fromUtf8(f.ls));
        EXPECT_EQ(row.value(u"wbnum1"_s).toInt(), 0);
    }
    // D1 with its four units: two reported in Q1, none in Q2; D2 with D2A: one of two in Q2; D3 none
    const QVariantMap g = db().row(u"select * from glj_hz116"_s);
    const struct {
        const char *column;
        int count;
    } counts[] = {{"yyb1", 2}, {"ywb1", 3}, {"eyb1", 0}, {"ewb1", 5}, {"siwb1", 5}, {"yyb2", 0}, {"ywb2", 2},
                  {"eyb2", 1}, {"ewb2", 1}, {"yyb3", 0}, {"ywb3", 0}, {"ewb3", 0}};
    for (const auto &c : counts)
        EXPECT_EQ(g.value(QString::fromLatin1(c.column)).toInt(), c.count) << c.column;

    // another year: only D1A's row of 2009 counts
    TidyQuickReportFlags(db(), scope(), u"2009年"_s);
    EXPECT_EQ(text(u"select wbtype from hzfmbqc where dwdm='D1A'"_s), u"000b0"_s);
    EXPECT_EQ(text(u"select wbtype from hzfmbqc where dwdm='D1B'"_s), u"00000"_s);
    EXPECT_EQ(db().scalar(u"select eyb1 from glj_hz116"_s).toInt(), 1);
}

// Each year's flags are its own: a tidy of another year since leaves the lists of the year as its
// own tidy left them (the status grid's too); a year no tidy has seen reads the units' own flags.
TEST_F(InventoryUnits, TwoYearsTidiedKeepEachTheirFlags)
{
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    TidyQuickReportFlags(db(), scope(), u"2009"_s);
    EXPECT_EQ(Codes(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s)), QStringList{u"D1C"_s});
    EXPECT_EQ(Codes(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2009"_s, u"第一季度"_s)),
              (QStringList{u"D1A"_s, u"D1B"_s, u"D1C"_s}));
    EXPECT_EQ(Codes(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2009"_s, u"第二季度"_s)),
              (QStringList{u"D1B"_s, u"D1C"_s}));
    QStringList quarters;
    for (const QString &year : {u"2008"_s, u"2009"_s}) {
        const QList<StatusUnitRow> rows = StatusDown(db(), scope(), u"D1"_s, year, u"第一季度"_s, {}).value();
        for (const StatusUnitRow &row : rows)
            if (row.code == u"D1A"_s)
                quarters << year + row.quarters[0] + row.quarters[1];
    }
    EXPECT_EQ(quarters, (QStringList{u"2008已上报未上报"_s, u"2009未上报已上报"_s}));
    // the last tidy's flags on the units, for a year not tidied
    EXPECT_EQ(Codes(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2010"_s, u"第二季度"_s)),
              (QStringList{u"D1B"_s, u"D1C"_s}));
}

TEST_F(InventoryUnits, ADepartmentsUnitsReachTenLevelsBelowIt)
{
    QString upper = u"D3"_s;
    for (int level = 1; level <= 12; ++level) {
        const QString code = u"L%1"_s.arg(level);
        unit(code.toUtf8().constData(), "层", upper.toUtf8().constData(), "1");
        upper = code;
    }
    const QSet<QString> set = DepartmentUnitSet(db(), scope(), u"D3"_s);
    EXPECT_TRUE(set.contains(u"D3"_s));
    EXPECT_TRUE(set.contains(u"L10"_s));
    EXPECT_FALSE(set.contains(u"L11"_s));
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    EXPECT_EQ(db().scalar(u"select ywb3 from glj_hz116"_s).toInt(), 10);   // D3 itself has no row
}

TEST_F(InventoryUnits, TheListShowsTheUnitsNotReportedInTheQuartersPlaceWithTheirColours)
{
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    const InventoryUnitList q1 = UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s);
    EXPECT_EQ(Codes(q1), QStringList{u"D1C"_s});
    EXPECT_EQ(q1.rows.first().colour, UnitColour::Red);   // a unit with units below
    const InventoryUnitList q2 = UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第二季度"_s);
    EXPECT_EQ(Codes(q2), (QStringList{u"D1A"_s, u"D1B"_s, u"D1C"_s}));   // in the order of c
    EXPECT_EQ(q2.rows.first().colour, UnitColour::Black);

    // the received mark's place of quarters 1 and 2 turns a unit with units below blue
    db().execute(u"update hzfmbqc set wbbz='00001' where dwdm='D1C'"_s);
    EXPECT_EQ(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s).rows.first().colour, UnitColour::Blue);
    EXPECT_EQ(InventoryUnitColour(3, u"00010"_s, 2), UnitColour::Blue);
    EXPECT_EQ(InventoryUnitColour(3, u"11111"_s, 3), UnitColour::Red);
    EXPECT_EQ(InventoryUnitColour(0, u"11111"_s, 1), UnitColour::Black);

    // the note columns: the shared note, then one per operator headed by the display name
    ASSERT_EQ(q1.noteColumns.size(), 3);
    EXPECT_EQ(q1.noteColumns.at(0).header, QString());
    EXPECT_EQ(q1.noteColumns.at(1).header, u"张三"_s);
    EXPECT_EQ(q1.ownNoteColumn, 1);
    EXPECT_THROW(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"全年"_s), Refusal);
}

TEST_F(InventoryUnits, DownUpAndSearchMoveThroughTheLevels)
{
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    // below D1 a unit lacks its row of the period by name: listed
    const std::optional<InventoryUnitList> down = InventoryDown(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s);
    ASSERT_TRUE(down);
    EXPECT_EQ(Codes(*down), QStringList{u"D1C"_s});
    // nothing below D1C1, and below D2 every unit has its row of Q2 by name: no change
    EXPECT_FALSE(InventoryDown(db(), session, scope(), u"D1C1"_s, u"2008"_s, u"第一季度"_s));
    EXPECT_FALSE(InventoryDown(db(), session, scope(), u"D2"_s, u"2008"_s, u"第二季度"_s));

    // up from D1C1's row: its superior D1C among its siblings, selected
    const InventoryUp up = InventoryUpFrom(db(), session, scope(), u"D1C"_s, u"SOMEWHERE"_s, u"2008"_s, u"第二季度"_s);
    ASSERT_EQ(up.outcome, InventoryUp::Outcome::Listed);
    EXPECT_EQ(Codes(up.list), (QStringList{u"D1A"_s, u"D1B"_s, u"D1C"_s}));
    EXPECT_EQ(up.selectedRow, 2);
    // at the top the workbench's unit list goes up instead; a superior that is no inventory unit: no change
    EXPECT_EQ(InventoryUpFrom(db(), session, scope(), u"D1C"_s, u"OWN"_s, u"2008"_s, u"第二季度"_s).outcome,
              InventoryUp::Outcome::UnitListToOwnRow);
    EXPECT_EQ(InventoryUpFrom(db(), session, scope(), u"TOP"_s, u"X"_s, u"2008"_s, u"第二季度"_s).outcome, InventoryUp::Outcome::Unchanged);

    const std::optional<InventoryUnitList> found = InventoryByName(db(), session, scope(), u"单位一"_s, u"2008"_s, u"第二季度"_s);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rows.size(), 4);
    EXPECT_FALSE(InventoryByName(db(), session, scope(), u"%"_s, u"2008"_s, u"第二季度"_s));   // typed "%" finds itself only
}

TEST_F(InventoryUnits, NotesAndNamesAreSavedPerUnitAndOperator)
{
    SaveSharedNote(db(), scope(), u"D1C"_s, u"催报两次"_s);
    SaveInventoryList(db(), session, scope(),
                      {{u"D1C"_s, u"单位一C（新）"_s, u"张三的备注"_s, u"单位一C"_s, QString()},
                       {u"D1B"_s, u"单位一B"_s, QString(), u"单位一B"_s, QString()}});
    Session other = session;
    other.CurUserID = u"00002"_s;
    SaveInventoryList(db(), other, scope(), {{u"D1C"_s, u"单位一C（新）"_s, u"李四的备注"_s, u"单位一C（新）"_s, QString()}});
    SetInventoryUserFlag(db(), scope(), u"D1C"_s, u"否"_s);
    EXPECT_THROW(SetInventoryUserFlag(db(), scope(), u"D1C"_s, u"可能"_s), Refusal);

    db().execute(u"update hzfmbqc set wbtype='00000'"_s);
    const InventoryUnitList list = UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s);
    const InventoryUnitRow &c = list.rows.at(2);
    EXPECT_EQ(c.name, u"单位一C（新）"_s);
    EXPECT_EQ(c.userFlag, u"否"_s);
    EXPECT_EQ(c.notes, (QStringList{u"催报两次"_s, u"张三的备注"_s, u"李四的备注"_s}));
    EXPECT_EQ(list.rows.at(1).notes, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmbqc_note"_s).toInt(), 2);   // an empty note keeps no row
}

// A save writes over the names and the operator's notes only as the list loaded them: the same
// operator's list loaded on two workstations, the second save of a row the first changed is
// refused and the first change stays; a row left as loaded is not written, whatever happened to it.
TEST_F(InventoryUnits, AListSavedOverAChangeItNeverSawIsRefused)
{
    db().execute(u"update hzfmbqc set wbtype='00000'"_s);
    const auto load = [&] { return UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s); };
    const auto edit = [](const InventoryUnitList &list, int row, const QString &name, const QString &note) {
        const InventoryUnitRow &loaded = list.rows.at(row);
        return InventoryRowEdit{loaded.code, name, note, loaded.name, loaded.notes.at(list.ownNoteColumn)};
    };
    const InventoryUnitList first = load(), second = load();
    ASSERT_EQ(Codes(first), (QStringList{u"D1A"_s, u"D1B"_s, u"D1C"_s}));
    SaveInventoryList(db(), session, scope(), {edit(first, 2, u"单位一C"_s, u"第一台的备注"_s)});
    struct Case {
        const char *what;
        InventoryRowEdit row;
    };
    for (const Case &c : {Case{"the note", edit(second, 2, u"单位一C"_s, u"第二台的备注"_s)},
                          Case{"the name", edit(second, 2, u"单位一C（第二台）"_s, QString())}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quorin::test::RefusalOf([&] {
                      SaveInventoryList(db(), session, scope(), {edit(second, 0, u"单位一A（新）"_s, {}), c.row});
                  }).message(),
                  ChangedByOtherText());
        EXPECT_EQ(text(u"select memo from hzfmbqc_note where dwdm='D1C'"_s), u"第一台的备注"_s);
        EXPECT_EQ(text(u"select a1 from hzfmbqc where dwdm='D1A'"_s), u"单位一A"_s);
    }
    // the rows the second list left as loaded are not written: the first's note stays
    SaveInventoryList(db(), session, scope(),
                      {edit(second, 0, u"单位一A（新）"_s, {}), edit(second, 2, u"单位一C"_s, QString())});
    EXPECT_EQ(text(u"select a1 from hzfmbqc where dwdm='D1A'"_s), u"单位一A（新）"_s);
    EXPECT_EQ(text(u"select memo from hzfmbqc_note where dwdm='D1C'"_s), u"第一台的备注"_s);
}

TEST_F(InventoryUnits, TheQuickReportTreeChangeMovesEveryReceivedRowOfTheUnit)
{
    db().execute(u"insert into kb_hzfmb (a7, dwdm, updwdm, a1) values ('A','A','TOP','甲')"_s);
    db().execute(u"insert into kb_hzfmb (a7, dwdm, updwdm, a1) values ('A1','A1','A','甲一')"_s);
    db().execute(u"insert into kb_gz11zj (dwbm, updwdm, nd, jd) values ('A','TOP','2008','第一季度')"_s);
    db().execute(u"insert into kb_gz11zj (dwbm, updwdm, nd, jd) values ('A1','A','2008','第一季度')"_s);
    db().execute(u"insert into kb_tgzgluser (comid, updwdm, nd, jd) values ('A','TOP','2008','第一季度')"_s);
    db().execute(u"insert into kb_tvehiclemxb (comid, updwdm, nd, jd) values ('A1','A','2008','第一季度')"_s);
    ChangeUnitCode(db(), scope(), {CodeChangeKind::QuickReportTree, u"A"_s, u"B"_s, {}, {}});
    EXPECT_EQ(text(u"select a7 || '/' || dwdm from kb_hzfmb where a1='甲'"_s), u"B/B"_s);
    EXPECT_EQ(text(u"select updwdm from kb_hzfmb where a7='A1'"_s), u"B"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from kb_gz11zj where dwbm='B' or updwdm='B'"_s).toInt(), 2);
    EXPECT_EQ(text(u"select comid from kb_tgzgluser"_s), u"B"_s);
    EXPECT_EQ(text(u"select updwdm from kb_tvehiclemxb"_s), u"B"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmbqc where dwdm='B'"_s).toInt(), 0);
    EXPECT_THROW(ChangeUnitCode(db(), scope(), {CodeChangeKind::QuickReportTree, u"A"_s, u" "_s, {}, {}}), Refusal);
}

TEST_F(InventoryUnits, TheInventoryChangeRenamesTheUnitAndItsChildrenAndDeleteNeedsCodeAndName)
{
    SaveInventoryList(db(), session, scope(), {{u"D1C"_s, u"单位一C"_s, u"note"_s, u"单位一C"_s, QString()}});
    db().execute(u"insert into kb_gz11zj (dwbm, nd, jd) values ('D1C','2008','第二季度')"_s);
    ChangeUnitCode(db(), scope(), {CodeChangeKind::InventoryCover, u"D1C"_s, u"E1"_s, u"单位E"_s, u"D2"_s});
    EXPECT_EQ(text(u"select a1 || '/' || updwdm from hzfmbqc where dwdm='E1'"_s), u"单位E/D2"_s);
    EXPECT_EQ(text(u"select updwdm from hzfmbqc where dwdm='D1C1'"_s), u"E1"_s);
    EXPECT_EQ(text(u"select dwdm from hzfmbqc_note"_s), u"E1"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from kb_gz11zj where dwbm='D1C'"_s).toInt(), 2);   // received rows stay

    EXPECT_EQ(DeleteInventoryUnitQuestion(u"E1"_s, u"单位E"_s), u"确定要删除清查单位“单位E”（E1）吗？"_s);
    EXPECT_EQ(DeleteInventoryUnit(db(), scope(), u"E1"_s, u"别的名称"_s), 0);
    EXPECT_EQ(DeleteInventoryUnit(db(), scope(), u"E1"_s, u"单位E"_s), 1);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmbqc where dwdm='E1'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmbqc_note"_s).toInt(), 0);
}

TEST_F(InventoryUnits, ABarredUnitIsNeitherListedNorChanged)
{
    db().execute(u"insert into userright (userright, code, office) values ('D1B','00001','F')"_s);
    session.loadBarredUnits(db());
    db().execute(u"update hzfmbqc set wbtype='00000'"_s);
    EXPECT_EQ(Codes(UnitsNotReportedBelow(db(), session, scope(), u"D1"_s, u"2008"_s, u"第一季度"_s)), (QStringList{u"D1A"_s, u"D1C"_s}));
    EXPECT_THROW(ChangeUnitCode(db(), scope(), {CodeChangeKind::InventoryCover, u"D1B"_s, u"Z"_s, u"甲"_s, u"D1"_s}), Refusal);
    EXPECT_THROW(SaveSharedNote(db(), scope(), u"D1B"_s, u"x"_s), Refusal);
    EXPECT_THROW(DeleteInventoryUnit(db(), scope(), u"D1B"_s, u"单位一B"_s), Refusal);
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    EXPECT_EQ(text(u"select wbtype from hzfmbqc where dwdm='D1B'"_s), u"00000"_s);   // left as it was
    EXPECT_EQ(db().scalar(u"select yyb1 from glj_hz116"_s).toInt(), 1);             // and not counted
}

TEST_F(InventoryUnits, OlderOperatorNoteColumnsMoveIntoTheNotes)
{
    db().execute(u"alter table hzfmbqc add memo00002lisi varchar(250)"_s);
    db().execute(u"update users set displayname='lisi' where userid='00002'"_s);
    db().execute(u"update hzfmbqc set memo00002lisi='旧备注' where dwdm='D2A'"_s);
    MoveOperatorNoteColumns(db());
    MoveOperatorNoteColumns(db());
    EXPECT_EQ(text(u"select dwdm || '/' || userid || '/' || memo from hzfmbqc_note"_s), u"D2A/00002/旧备注"_s);
}

}  // namespace
}  // namespace quorin::workbench::test
