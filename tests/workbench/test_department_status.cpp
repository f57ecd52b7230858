// The provincial departments' reporting status: the six counts and the lists behind them, the
// status grid's walk, and the department list saved back into the department table by group and
// quarter.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Refusals.h"
#include "TrackingDb.h"
#include "office/XlsxReader.h"
#include "workbench/logic/DepartmentList.h"
#include "workbench/logic/DepartmentStatus.h"

namespace quorin::workbench::test {
namespace {

using namespace Qt::StringLiterals;

// Tests the department status functions against a scratch tracking database. One row of glj_hz116
// seats up to three departments side by side, told apart by the column suffixes 1 to 3, and each
// test either seats its own departments or uses those the base fixture provides. The usual path is
// to fill a list from that table into ls_hz116 under a run id, read it back with
// DepartmentListRows, and then check, save or export those rows. The session carries the
// operator's identity and remark slot, so changing it switches whose list is filled and what may
// be saved.
class DepartmentStatus : public TrackingDb {
protected:
    // One department per group and slot: (reported, unreported, flag) for the first quarter.
    void departments(const QList<std::tuple<int, int, QVariant>> &seats) const
    {
        // The fixture's own departments must go first, because the expected counts cover the whole
        // table.
        db().execute(u"delete from glj_hz116"_s);
        for (int i = 0; i < seats.size(); i += 3) {
            QStringList columns;
            QVariantList values;
            // Three seats go into one table row, so six seats make two rows. The size check lets
            // the last row carry fewer groups when the seats do not divide by three.
            for (int g = 1; g <= 3 && i + g - 1 < seats.size(); ++g) {
                const auto &[y, w, flag] = seats.at(i + g - 1);
                const int n = i + g;
                columns << u"xh%1"_s.arg(g) << u"name%1"_s.arg(g) << u"dwdm%1"_s.arg(g) << u"yyb%1"_s.arg(g)
                        << u"ywb%1"_s.arg(g) << u"bz%1"_s.arg(g);
                // Groups 2 and 3 have their numbers shifted by 39 and 78, so number order differs
                // from seat order. The third seat gets 3 + 78 = 081, while the fourth starts the
                // next row as 004 and the fifth gets 5 + 39 = 044.
                values << u"%1"_s.arg(n + (g - 1) * 39, 3, 10, QLatin1Char('0')) << u"厅局%1"_s.arg(n) << u"D%1"_s.arg(n) << y
                       << w << flag;
            }
            QStringList marks;
            for (qsizetype k = 0; k < values.size(); ++k)
                marks << u"?"_s;
            db().execute(u"insert into glj_hz116 ("_s + columns.join(u',') + u") values ("_s + marks.join(u',') + u")"_s,
                         values);
        }
    }
    // Returns the names in the order DepartmentListRows gives them, so comparing with an expected
    // list checks the sorting as well as the membership.
    QStringList listed() const
    {
        QStringList names;
        for (const QVariantMap &r : DepartmentListRows(db(), list.id))
            names << r.value(u"name"_s).toString();
        return names;
    }
    ScratchRun list;   // the window's department list
};

TEST_F(DepartmentStatus, TheSixCountsAndTheirListsFollowTheQuartersPairs)
{
    // Seats 1 and 2 have reported units, and seat 1 has none outstanding, which makes it the one
    // full report. Seats 3, 4 and 5 have only unreported units; among these, flag 1 makes seat 3
    // ready, while seats 4 and 5 lack standard data. Seat 2 also has flag 0 but is left out there
    // because it has reported. Seat 6 has no units in either column, so it falls in none of the
    // six counts despite its flag.
    departments({{3, 0, 1}, {2, 1, 0}, {0, 4, 1}, {0, 2, 0}, {0, 1, QVariant()}, {0, 0, 1}});
    const StatusCounts c = DepartmentStatusCounts(db(), u"第一季度"_s);
    EXPECT_EQ(c.withReported, 2);
    EXPECT_EQ(c.fully, 1);
    EXPECT_EQ(c.partly, 1);
    EXPECT_EQ(c.notReported, 3);
    EXPECT_EQ(c.ready, 1);
    EXPECT_EQ(c.noStandardData, 2);   // the department of no flag counts here ...
    EXPECT_EQ(DepartmentStatusCounts(db(), u"第二季度"_s).notReported, 0);

    const struct {
        StatusList which;
        QStringList names;
    } lists[] = {
        {StatusList::WithReported, {u"厅局1"_s, u"厅局2"_s}},
        {StatusList::Fully, {u"厅局1"_s}},
        {StatusList::Partly, {u"厅局2"_s}},
        {StatusList::NotReported, {u"厅局4"_s, u"厅局5"_s, u"厅局3"_s}},   // by number
        {StatusList::Ready, {u"厅局3"_s}},
        {StatusList::NoStandardData, {u"厅局4"_s}},   // ... but its list shows flag 0 only
    };
    for (const auto &l : lists) {
        FillDepartmentList(db(), session, u"第一季度"_s, l.which, list);
        EXPECT_EQ(listed(), l.names);
    }
    // another operator's list stays, and so does the list of another window of the same operator;
    // an unknown quarter leaves the list empty
    Session other = session;
    other.UserMemoColumn = u"memo00002李四"_s;
    ScratchRun othersList, otherWindow;
    FillDepartmentList(db(), other, u"第一季度"_s, StatusList::Fully, othersList);
    FillDepartmentList(db(), session, u"第一季度"_s, StatusList::Partly, otherWindow);
    EXPECT_EQ(FillDepartmentList(db(), session, u"全年"_s, StatusList::Fully, list), 0);
    EXPECT_TRUE(listed().isEmpty());
    // The two rows left are 厅局1 in the other operator's list and 厅局2 in the other window's list.
    // The refill for the unknown quarter removed only the rows of its own list.
    EXPECT_EQ(db().scalar(u"select count(*) from ls_hz116"_s).toInt(), 2);
    EXPECT_EQ(DepartmentListRows(db(), otherWindow.id).value(0).value(u"name"_s).toString(), u"厅局2"_s);
    // rows of no list, from before lists, go with the operator's next list
    db().execute(u"insert into ls_hz116 (xh, name, usename) values ('001', '旧', ?)"_s, {DepartmentListKey(session)});
    FillDepartmentList(db(), session, u"第一季度"_s, StatusList::Fully, list);
    EXPECT_EQ(db().scalar(u"select count(*) from ls_hz116 where runid is null"_s).toInt(), 0);
}

TEST_F(DepartmentStatus, TheListIsSavedIntoEachDepartmentsGroupAndQuarter)
{
    // The numbers sit on the group borders: 039 is in group 1, 040 and 078 are in group 2, and 079
    // is in group 3. The second table row fills group 2 alone, so 078 has to be found by its
    // number and not by its place in the first row.
    db().execute(u"delete from glj_hz116"_s);
    db().execute(u"insert into glj_hz116 (xh1, name1, xh2, name2, xh3, name3) values ('039','甲','040','乙','079','丙')"_s);
    db().execute(u"insert into glj_hz116 (xh2, name2) values ('078','丁')"_s);
    // the list as loaded holds the departments' cells as they are (empty); the clerk types the rest
    const auto row = [this](const char *xh, const char *jd) {
        // The value in sb_jd decides which quarter's columns a save writes to, so "2" leads to the
        // columns ending in _2. The fixed run id L1 stands in for a window's list.
        db().execute(u"insert into ls_hz116 (xh, usename, sb_jd, runid) values (?,?,?,'L1')"_s,
                     {QString::fromLatin1(xh), session.UserMemoColumn, QString::fromLatin1(jd)});
    };
    for (const char *xh : {"039", "040", "078", "079"})
        row(xh, "2");
    row("001", "9");   // no known quarter: not saved
    QList<QVariantMap> edits;
    for (const QVariantMap &r : DepartmentListRows(db(), u"L1"_s)) {
        // Each edit starts as a copy of the loaded row, so it keeps the number and the other cells
        // the save needs, and only the typed cells are replaced.
        QVariantMap e = r;
        const QString xh = r.value(u"xh"_s).toString();
        e.insert(u"memo"_s, xh == u"079"_s ? u"改过"_s : u"注"_s + xh);
        e.insert(u"bz"_s, 1);
        e.insert(u"remark1"_s, u"不存"_s);
        e.insert(u"remark3"_s, u"备"_s + xh);
        e.insert(u"a2_1"_s, u"王"_s);
        edits << e;
    }
    // Five edits go in and four are counted as saved, since 001 has the unknown quarter 9. That
    // row is skipped without making the whole save fail.
    EXPECT_EQ(SaveDepartmentList(db(), session, u"L1"_s, edits), 4);
    const QVariantMap first = db().row(u"select * from glj_hz116 where xh1='039'"_s);
    EXPECT_EQ(first.value(u"memo1_2"_s).toString(), u"注039"_s);
    EXPECT_TRUE(first.value(u"memo1"_s).toString().isEmpty());   // never the first quarter's note
    // Remark columns mark the group by letter: 039 in group 1 goes to remark3a_2 and 040 in group
    // 2 goes to remark3b_2. Notes use the group's digit instead, as in memo1_2 and memo2_2.
    EXPECT_EQ(first.value(u"remark3a_2"_s).toString(), u"备039"_s);
    EXPECT_TRUE(first.value(u"remark1a_2"_s).toString().isEmpty());   // another operator's slot
    EXPECT_EQ(first.value(u"memo2_2"_s).toString(), u"注040"_s);
    EXPECT_EQ(first.value(u"remark3b_2"_s).toString(), u"备040"_s);
    EXPECT_EQ(first.value(u"a2_2"_s).toString(), u"王"_s);
    EXPECT_EQ(first.value(u"memo3_2"_s).toString(), u"改过"_s);
    // The flag column has a group suffix but no quarter suffix, so saving a list of the second
    // quarter sets the same bz3 that the first-quarter counts read.
    EXPECT_EQ(first.value(u"bz3"_s).toInt(), 1);
    EXPECT_EQ(text(u"select memo2_2 from glj_hz116 where xh2='078'"_s), u"注078"_s);

    // saved again as it stands, the list finds its own cells
    EXPECT_EQ(SaveDepartmentList(db(), session, u"L1"_s, edits), 4);
    // another operator saves a department's note after this list was loaded: the list's next save
    // is refused whole, and the department keeps the other operator's note
    db().execute(u"update glj_hz116 set memo1_2='别人改的' where xh1='039'"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { SaveDepartmentList(db(), session, u"L1"_s, edits); }).message(),
              u"数据已被其他操作员修改，请重新调出后再修改。"_s);
    EXPECT_EQ(text(u"select memo1_2 from glj_hz116 where xh1='039'"_s), u"别人改的"_s);
    // A further typed cell does not get the stale list through. The count below looks in all three
    // a2 columns to show that no part of the refused save was written.
    edits[0].insert(u"a2_1"_s, u"李"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { SaveDepartmentList(db(), session, u"L1"_s, edits); }).message(),
              u"数据已被其他操作员修改，请重新调出后再修改。"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from glj_hz116 where a2_1='李' or a2_2='李' or a2_3='李'"_s).toInt(), 0);

    for (const char *slot : {"", "备注5", "memo"}) {
        // An empty slot, a number beyond 4 and a word that is no slot are all refused. The list is
        // still stale at this point, yet the message is about the slot, so that check comes before
        // the comparison with the other operator's changes.
        session.UserQuickEditRight = QString::fromUtf8(slot);
        EXPECT_EQ(quorin::test::RefusalOf([&] { SaveDepartmentList(db(), session, u"L1"_s, edits); }).message(),
                  u"当前操作员没有指定备注栏（备注1至备注4），不能保存！"_s);
    }
}

TEST_F(DepartmentStatus, TheUnitsBehindACountAreTheDepartmentsUnitsWithTheQuartersFlag)
{
    // The flags must be tidied before the units are asked for, because the expected units are
    // chosen by their quarterly flags.
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    db().execute(u"update hzfmbqc set remark2='二号备注' where dwdm='D1A'"_s);
    int quarter = 0;
    const auto names = [&](const char *column) {
        QStringList found;
        // A column that is no count gives no value at all, which this helper turns into an empty
        // list. The check with the name column therefore calls the function directly, to tell the
        // two results apart.
        if (const auto units = DepartmentUnitsBehind(db(), scope(), u"D1"_s, QString::fromLatin1(column), &quarter))
            for (const DepartmentUnit &u : *units)
                found << u.name;
        return found;
    };
    EXPECT_EQ(names("yyb1"), (QStringList{u"单位一A"_s, u"单位一B"_s}));
    EXPECT_EQ(quarter, 1);
    // For the first quarter, 2 reported and 3 unreported units make up the department's 5. In the
    // second quarter all 5 are unreported, and the column name alone switches the quarter handed
    // back from 1 to 2.
    EXPECT_EQ(names("ywb1").size(), 3);
    EXPECT_EQ(names("ewb1").size(), 5);
    EXPECT_EQ(quarter, 2);
    EXPECT_FALSE(DepartmentUnitsBehind(db(), scope(), u"D1"_s, u"name"_s));
    // The quarter pointer may be left out. Remarks are indexed from zero, so remarks[1] is the
    // unit's remark2.
    EXPECT_EQ(DepartmentUnitsBehind(db(), scope(), u"D1"_s, u"yyb1"_s)->first().remarks[1], u"二号备注"_s);
}

TEST_F(DepartmentStatus, TheExportWritesOneSheetRowPerDepartmentFromRowThree)
{
    FillDepartmentList(db(), session, u"第一季度"_s, StatusList::WithReported, list);
    db().execute(u"update glj_hz116 set yyb1=2, ywb1=1, memo1='催报'"_s);
    // The list holds the cells as they were when it was filled, so it has to be filled again after
    // the update for the new counts and note to reach the export.
    FillDepartmentList(db(), session, u"第一季度"_s, StatusList::WithReported, list);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"116明细表.xlsx"_s);
    ExportDepartmentList(DepartmentListRows(db(), list.id), path);
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    // Two heading rows and one department make three rows. Cell indexes start at zero, so row 2
    // below is the third row of the sheet.
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.cell(1, 1).toString(), u"部门单位"_s);
    QStringList third;
    for (int c = 0; c < 7; ++c)
        third << sheet.cell(2, c).toString();
    EXPECT_EQ(third, (QStringList{u"001"_s, u"厅局一"_s, u"2"_s, u"1"_s, u"0"_s, u"0"_s, u"催报"_s}));
}

TEST_F(DepartmentStatus, TheStatusGridWalksTheUnitsWithTheCheckBoxes)
{
    TidyQuickReportFlags(db(), scope(), u"2008"_s);
    // A missing result and an empty one both come out as an empty list here, so a test that must
    // tell them apart checks the optional itself.
    const auto codes = [](const std::optional<QList<StatusUnitRow>> &rows) {
        QStringList found;
        if (rows)
            for (const StatusUnitRow &r : *rows)
                found << r.code;
        return found;
    };
    // The default filter hides nothing, so the walks that use it show every unit of the level.
    const StatusFilter all;
    EXPECT_EQ(codes(StatusDepartments(db(), scope(), u"TOP"_s, u"2008"_s, u"第一季度"_s, all)), (QStringList{u"D1"_s, u"D2"_s}));
    const std::optional<QList<StatusUnitRow>> below = StatusDown(db(), scope(), u"D1"_s, u"2008"_s, u"第一季度"_s, all);
    EXPECT_EQ(codes(below), (QStringList{u"D1A"_s, u"D1B"_s, u"D1C"_s}));
    EXPECT_EQ(below->first().quarters[0], u"已上报"_s);
    EXPECT_EQ(below->first().quarters[1], u"未上报"_s);
    EXPECT_EQ(below->at(2).colour, UnitColour::Red);
    // only 已报: the units whose first quarter is marked; only 未报: the red and black among the rest
    EXPECT_EQ(codes(StatusDown(db(), scope(), u"D1"_s, u"2008"_s, u"第一季度"_s, {true, false, false})), (QStringList{u"D1A"_s, u"D1B"_s}));
    EXPECT_EQ(codes(StatusDown(db(), scope(), u"D1"_s, u"2008"_s, u"第一季度"_s, {false, false, true})), QStringList{u"D1C"_s});
    EXPECT_TRUE(codes(StatusDown(db(), scope(), u"D1"_s, u"2008"_s, u"第一季度"_s, {false, false, false})).isEmpty());
    // A unit with nothing below it gives no value, unlike a level whose rows are all filtered out.
    EXPECT_FALSE(StatusDown(db(), scope(), u"D1C1"_s, u"2008"_s, u"第一季度"_s, all));

    // up from a department while the top unit has no row: the single top row
    const QList<StatusUnitRow> top = StatusUp(db(), scope(), u"TOP"_s, u"TOP"_s, u"2008"_s, u"第一季度"_s);
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top.first().code + top.first().name, u"TOPredidov"_s);
    // Going up to D1C shows the whole level it belongs to, with D1A and D1B beside it, and not
    // just the one row.
    EXPECT_EQ(codes(StatusUp(db(), scope(), u"D1C"_s, u"TOP"_s, u"2008"_s, u"第一季度"_s)), (QStringList{u"D1A"_s, u"D1B"_s, u"D1C"_s}));
    // Part of a name is enough: 厅局 finds both departments.
    EXPECT_EQ(codes(StatusByName(db(), scope(), u"厅局"_s, u"2008"_s, u"第一季度"_s)).size(), 2);
}

TEST_F(DepartmentStatus, OnlyTheAdministratorEditsTheDepartmentTable)
{
    // The fixture's table is expected to hold a single row, so the id and the later reads need no
    // condition.
    const int id = db().scalar(u"select id from glj_hz116"_s).toInt();
    EXPECT_FALSE(MayEditDepartmentTable(session));
    EXPECT_THROW(SaveDepartmentTableCell(db(), session, id, u"name1"_s, u"x"_s), Refusal);
    // The user number 00000 is what makes the session an administrator's; the same call that was
    // refused above now goes through.
    session.CurUserID = u"00000"_s;
    SaveDepartmentTableCell(db(), session, id, u"name1"_s, u"厅局一（改）"_s);
    SaveDepartmentTableCell(db(), session, id, u"yyb1"_s, u"7"_s);
    EXPECT_EQ(text(u"select name1 from glj_hz116"_s), u"厅局一（改）"_s);
    EXPECT_EQ(db().scalar(u"select yyb1 from glj_hz116"_s).toInt(), 7);
    // Being the administrator does not lift the checks on the cell itself. A count column takes
    // the text 7 as a number but refuses 七, and a column name the table does not have is refused
    // as well.
    EXPECT_THROW(SaveDepartmentTableCell(db(), session, id, u"yyb1"_s, u"七"_s), Refusal);
    EXPECT_THROW(SaveDepartmentTableCell(db(), session, id, u"id; drop table users"_s, u"1"_s), Refusal);
}

}  // namespace
}  // namespace quorin::workbench::test
