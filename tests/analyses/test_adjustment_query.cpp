// The adjustment and change query on both engines: the lists of each tab over a period, the
// deletion of exactly one record, the printed list and change cards, and the copy of a quarter's
// value adjustments into the quick-report folder's store.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AnalysesQueryDb.h"
#include "analyses/logic/AdjustmentQuery.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "summary/logic/QuickReportStore.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

// Checks the adjustment query end to end against change records seeded in the table bdk. SetUp
// seeds records of units U2 and U3 and resolves U2 into the shared member unit, which the tests
// place in their requests together with a tab and a period. From such a request the tests list
// rows, delete one by its id, print lists and cards, or import into a store in a temporary folder.
// The base SetUp has to run first, since the seeding and the unit lookup use its database and
// session.
class AdjustmentQuery : public AnalysesQueryDb {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        // Sixteen columns take fourteen bound values per row: classifyno and num are constants in
        // the statement. Adding a column means extending every row below in the same order.
        const QString record = u"insert into bdk (sj,type,classify,code,name,classifyno,num,oldtotal,newtotal,total,"
                               "oldoffice,newoffice,field1,field2,memo,dwbm) values (?,?,?,?,?,'0101',1,?,?,?,?,?,?,?,?,?)"_s;
        // The total is the new value less the old one, so A1 going from 100 to 150 carries 50 and
        // F1 going from 200 to 180 carries -20. The import test expects these very differences in
        // the store.
        for (const QVariantList &r : QList<QVariantList>{
                 {"2009-01-05", "设备", "调整", "A1", "计算机", 100, 150, 50, "", "", "", "", "加内存", "U2"},
                 {"2009-02-01", "设备", "变更", "A1", "计算机", 0, 0, 0, "办公室", "教务处", "一楼", "二楼", "", "U2"},
                 {"2009-02-01", "设备", "划转", "A2", "打印机", 0, 0, 0, "财务处", "教务处", "", "", "", "U2"},
                 // the same time, card and kind as the row above: a deletion takes only its own row
                 {"2009-02-01", "设备", "划转", "A2", "打印机", 0, 0, 0, "财务处", "总务处", "", "", "", "U2"},
                 {"2009-03-31", "家具", "调整", "F1", "课桌", 200, 180, -20, "", "", "", "", "", "U2"},
                 {"2009-04-01", "设备", "调整", "A3", "车床", 10, 20, 10, "", "", "", "", "", "U2"},
                 {"2009-01-10", "房屋", "修改", "H1", "教学楼", 0, 0, 0, "", "", "", "", "名称：旧楼→教学楼", "U2"},
                 {"2009-01-09", "设备", "修改", "A1", "计算机", 0, 0, 0, "", "", "", "", "型号：→X1", "U2"},
                 // another unit's records of the same period
                 {"2009-01-05", "设备", "调整", "A1", "三中计算机", 1, 2, 1, "", "", "", "", "", "U3"}})
            db().execute(record, r);
        unit = AdjustmentUnitOf(db(), session.unitScopeOfVisibleUnits(), u"U2"_s);
    }

    // Runs the request for the current unit and joins each row's date with one field, as in
    // "2009-01-05 A1". The rows are not sorted here, so expected lists check the order of the
    // query too.
    QStringList listed(AdjustmentTab tab, const QString &start = u"2009-01-01"_s, const QString &end = u"2009-03-31"_s,
                       const QString &field = u"code"_s) const
    {
        QStringList out;
        for (const QVariantMap &r : AdjustmentList(session.unitScopeOfVisibleUnits(), {unit, tab, start, end}).rows(db()))
            out << r.value(u"sj"_s).toString() + u" "_s + r.value(field).toString();
        return out;
    }

    // Read by listed() at call time: a test that assigns another unit changes what later calls
    // list.
    AdjustmentUnit unit;
};

TEST_F(AdjustmentQuery, EachTabListsItsTypeAndKindsOfTheUnitWithinThePeriod)
{
    // The record code is what the seeded rows carry in dwbm. The name and the parent come back in
    // the imported rows as dwname and updwdm.
    EXPECT_EQ(unit.recordCode, u"U2"_s);
    EXPECT_EQ(unit.name, u"第二中学"_s);
    EXPECT_EQ(unit.parent, u"U1"_s);
    struct Case {
        AdjustmentTab tab;
        QString start, end;
        QStringList expected;
    };
    // U3's adjustment of 2009-01-05 falls in several of these periods and must appear in none of
    // the results. H1 was inserted before A1's modification but is dated a day later, so the log's
    // expected order shows sorting by time, not by insertion.
    const QList<Case> cases{
        {AdjustmentTab::EquipmentAdjust, u"2009-01-01"_s, u"2009-03-31"_s, {u"2009-01-05 A1"_s}},
        // transfers are listed with the changes
        {AdjustmentTab::EquipmentChange, u"2009-01-01"_s, u"2009-03-31"_s,
         {u"2009-02-01 A1"_s, u"2009-02-01 A2"_s, u"2009-02-01 A2"_s}},
        // both ends of the period count
        {AdjustmentTab::FurnitureAdjust, u"2009-01-01"_s, u"2009-03-31"_s, {u"2009-03-31 F1"_s}},
        {AdjustmentTab::EquipmentAdjust, u"2009-04-01"_s, u"2009-04-01"_s, {u"2009-04-01 A3"_s}},
        // a start after the end lists nothing
        {AdjustmentTab::EquipmentAdjust, u"2009-03-31"_s, u"2009-01-01"_s, {}},
        // the log: every type's modifications by time
        {AdjustmentTab::Modifications, u"2009-01-01"_s, u"2009-03-31"_s, {u"2009-01-09 A1"_s, u"2009-01-10 H1"_s}},
        // the import tab: every type's value adjustments
        {AdjustmentTab::QuickReport, u"2009-01-01"_s, u"2009-12-31"_s,
         {u"2009-01-05 A1"_s, u"2009-03-31 F1"_s, u"2009-04-01 A3"_s}},
        {AdjustmentTab::BuildingChange, u"2009-01-01"_s, u"2009-12-31"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.tab, c.start, c.end), c.expected) << int(c.tab) << c.start.toStdString();
}

TEST_F(AdjustmentQuery, NoUnitOrABadDateIsRefusedAndAUnitOutsideTheLibraryListsNothing)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // The constructor itself refuses, before any rows are asked for. The exception is caught by
    // hand because the text of the notice is compared too.
    try {
        AdjustmentList(scope, {AdjustmentUnit(), AdjustmentTab::EquipmentAdjust, u"2009-01-01"_s, u"2009-12-31"_s});
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请先选择要查询的单位！"_s);
    }
    // 2009-02-30 has the form of a date but is no day of the calendar.
    EXPECT_THROW(AdjustmentList(scope, {unit, AdjustmentTab::EquipmentAdjust, u"2009-02-30"_s, u"2009-12-31"_s}), Refusal);
    // the code of a unit the library does not hold
    unit = AdjustmentUnitOf(db(), scope, u"U9"_s);
    // An unknown code still gives a unit the list accepts, unlike the empty one above. Even a
    // period of a hundred years then finds nothing.
    EXPECT_TRUE(listed(AdjustmentTab::EquipmentAdjust, u"2000-01-01"_s, u"2099-12-31"_s).isEmpty());
}

TEST_F(AdjustmentQuery, ADeletionRemovesExactlyTheRecordOfTheRow)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const AdjustmentRequest change{unit, AdjustmentTab::EquipmentChange, u"2009-01-01"_s, u"2009-03-31"_s};
    const QList<QVariantMap> rows = AdjustmentList(scope, change).rows(db());
    ASSERT_EQ(rows.size(), 3);
    // The third row is the later of the two A2 transfers, the one to 总务处. Only the id tells it
    // from its twin, as date, card and kind are equal.
    const qint64 id = rows.at(2).value(u"id"_s).toLongLong();
    DeleteAdjustmentRecord(db(), scope, change, id);
    // Listing newoffice instead of the code shows which twin went: the rows left are A1's change
    // and A2's first transfer, both to 教务处.
    EXPECT_EQ(listed(AdjustmentTab::EquipmentChange, change.start, change.end, u"newoffice"_s),
              (QStringList{u"2009-02-01 教务处"_s, u"2009-02-01 教务处"_s}));
    // gone, or of another tab's kinds: refused, nothing deleted
    EXPECT_THROW(DeleteAdjustmentRecord(db(), scope, change, id), Refusal);
    const qint64 adjustment = AdjustmentList(scope, {unit, AdjustmentTab::FurnitureAdjust, change.start, change.end})
                                  .rows(db()).first().value(u"id"_s).toLongLong();
    EXPECT_THROW(DeleteAdjustmentRecord(db(), scope, change, adjustment), Refusal);
    // Nine records were seeded and one deleted, so the two refused deletions took nothing.
    EXPECT_EQ(count(u"bdk"_s), 8);
}

TEST_F(AdjustmentQuery, TheListAndTheChangeCardsPrintTheUnitsRecords)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QString list = AdjustmentListDocument(db(), scope, {unit, AdjustmentTab::EquipmentChange, u"2009-01-01"_s,
                                                              u"2009-03-31"_s})
                             .toPlainText();
    for (const QString &text : {u"资产调整情况表"_s, u"单位：第二中学"_s, u"调整时间"_s, u"原使用单位"_s, u"新责任人"_s, u"总务处"_s})
        EXPECT_TRUE(list.contains(text)) << text.toStdString();
    EXPECT_FALSE(list.contains(u"原存放地点"_s));
    // U2 has no value adjustment of a building, so the unit of area has to come from the document
    // itself and not from a record.
    const QString building = AdjustmentListDocument(db(), scope, {unit, AdjustmentTab::BuildingAdjust, u"2009-01-01"_s,
                                                                  u"2009-03-31"_s})
                                 .toPlainText();
    EXPECT_TRUE(building.contains(u"平方米"_s));

    const report::LaidOutDocument cards =
        ChangeCardsDocument(db(), scope, {unit, AdjustmentTab::EquipmentChange, u"2009-01-01"_s, u"2009-03-31"_s});
    // One page for each listed record, in the order of the list: the first page is A1's move from
    // 办公室 to 教务处.
    EXPECT_EQ(cards.pages.size(), 3);
    const QString first = cards.pageText(0);
    for (const QString &text : {u"设备变更卡"_s, u"设备编号"_s, u"A1"_s, u"办公室"_s, u"教务处"_s, u"一楼"_s, u"二楼"_s, u"原保管人"_s,
                                u"存"_s, u"根"_s})
        EXPECT_TRUE(first.contains(text)) << text.toStdString();
    const QString house =
        ChangeCardsDocument(db(), scope, {unit, AdjustmentTab::BuildingChange, u"2009-01-01"_s, u"2009-03-31"_s}).toPlainText();
    EXPECT_FALSE(house.contains(u"原存放地点"_s));
    EXPECT_THROW(ChangeCardsDocument(db(), scope, {unit, AdjustmentTab::EquipmentAdjust, {}, {}}), Refusal);
}

TEST_F(AdjustmentQuery, TheQuickReportImportReplacesTheUnitsQuarterInTheStore)
{
    QTemporaryDir folder;
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QuickReportImport import{{unit, AdjustmentTab::QuickReport, u"2009-01-01"_s, u"2009-03-31"_s}, u"2009年"_s,
                             u"第一季度"_s, folder.path()};
    // Opens the store afresh on each call, so it reads what the import left in the folder. The
    // reference store points into found, which therefore has to outlive the loop.
    const auto stored = [&] {
        auto found = summary::OpenQuickReportStore(folder.path());
        const db::Database &store = found->db();
        QStringList out;
        for (const QVariantMap &r : store.rows(u"select * from bdk order by id"_s))
            out << QStringList{r.value(u"dwbm"_s).toString(), r.value(u"dwname"_s).toString(), r.value(u"updwdm"_s).toString(),
                               r.value(u"nd"_s).toString(), r.value(u"jd"_s).toString(), r.value(u"code"_s).toString(),
                               QString::number(r.value(u"total"_s).toDouble())}
                       .join(u"|"_s);
        found.reset();
        return out;
    };
    // another quarter stays
    QuickReportImport other = import;
    other.quarter = u"第二季度"_s;
    other.list.start = u"2009-04-01"_s;
    other.list.end = u"2009-06-30"_s;
    // Only A3 of 2009-04-01 lies in the second quarter. Imported first, it also comes first when
    // the store is read by id.
    EXPECT_EQ(ImportAdjustmentsToQuickReport(db(), scope, other), 1);
    EXPECT_EQ(ImportAdjustmentsToQuickReport(db(), scope, import), 2);
    // The repeated import again reports A1 and F1 but replaces their rows: the store holds three
    // rows afterwards, not five.
    EXPECT_EQ(ImportAdjustmentsToQuickReport(db(), scope, import), 2);
    EXPECT_EQ(stored(), (QStringList{u"U2|第二中学|U1|2009|第二季度|A3|10"_s, u"U2|第二中学|U1|2009|第一季度|A1|50"_s,
                                     u"U2|第二中学|U1|2009|第一季度|F1|-20"_s}));
    // an empty period takes the unit's rows of the quarter out
    import.list.start = u"2010-01-01"_s;
    import.list.end = u"2010-03-31"_s;
    // Only the dates moved to 2010; the year and quarter still name the first quarter of 2009.
    // Those labels, not the dates, decide which stored rows are replaced.
    EXPECT_EQ(ImportAdjustmentsToQuickReport(db(), scope, import), 0);
    EXPECT_EQ(stored(), QStringList{u"U2|第二中学|U1|2009|第二季度|A3|10"_s});

    // a folder that does not exist, or no quarter: refused
    import.folder = folder.filePath(u"无此目录"_s);
    EXPECT_THROW(ImportAdjustmentsToQuickReport(db(), scope, import), Refusal);
    import.folder = folder.path();
    import.quarter.clear();
    // The folder is valid again here, which leaves the empty quarter as the reason for the
    // refusal.
    EXPECT_THROW(ImportAdjustmentsToQuickReport(db(), scope, import), Refusal);
}

}  // namespace

}  // namespace quorin::analyses::test
