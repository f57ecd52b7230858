// The cover, sheet, disposal and report-table tasks: their records, compared in memory.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "SeedReports.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "financeexchange/logic/CoverTask.h"
#include "financeexchange/logic/DisposalTasks.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/ReportTables.h"
#include "financeexchange/logic/SheetTasks.h"
#include "financeexchange/logic/TaskColumns.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

const QString kSheetBaseDate = u"2023-12-31"_s;
const QDateTime kSheetRunClock(QDate(2024, 3, 5), QTime(9, 7, 3));

// The field of a record by its template name.
QString SheetTaskField(const TaskRecords &records, qsizetype record, const QString &name)
{
    const int position = records.position(name);
    EXPECT_GT(position, 0) << qPrintable(name);
    return position > 0 ? records.at(record).value(position - 1) : QString();
}

// The world's units as the tasks know them, with a budget code and address of their own.
QHash<QString, UnitFacts> SheetWorldFacts()
{
    QHash<QString, UnitFacts> facts;
    int id = 0;
    for (const WorldUnit &u : WorldUnits()) {
        UnitFacts f;
        f.guid = u.guid;
        f.name = u.name;
        f.levelCode = u.levelCode;
        f.id = QString::number(++id);
        f.a2 = u"a2-"_s + u.code;
        f.a3 = u"a3-"_s + u.code;
        f.a4 = u"地址"_s + u.code;
        f.a6 = u"a6-"_s + u.code;
        f.postCode = u"51000"_s + QString::number(id);
        f.budgetCode = u"YS"_s + u.code;
        facts.insert(u.code, f);
    }
    return facts;
}

// The value a record holds at a template position (from 1).
struct PositionCase {
    qsizetype record;
    int position;
    QString expected;
};

void ExpectPositions(const TaskRecords &records, const QList<PositionCase> &cases)
{
    for (const PositionCase &c : cases)
        EXPECT_EQ(records.at(c.record).at(c.position - 1), c.expected) << c.record << " " << c.position;
}

}  // namespace

// The world with a run of its three units and no report rows yet.
class SheetTasks : public FinanceWorld {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        ClearReportRows(db());
        db::Transaction tx(db(), db::TransactionStart::Writing);
        run = StartFinanceRun(db(), session, {u"U1"_s, u"U2"_s, u"U3"_s});
        tx.commit();
    }

    ScratchRun run;
    const QHash<QString, UnitFacts> facts = SheetWorldFacts();
};
class DisposalTasks : public SheetTasks {};
class ReportTables : public SheetTasks {};

TEST(CoverTask, Record)
{
    const QVariantMap base{{u"vrk_guid"_s, u"G1"_s},        {u"dwdm"_s, u"123456789012"_s},
                           {u"a1"_s, u"第一中学"_s},         {u"xx_1"_s, u"001"_s},
                           {u"xx_4"_s, u"440100"_s},         {u"a10"_s, u"0105 其他"_s},
                           {u"a11"_s, u"3 区县"_s},          {u"a12"_s, u"0201 事业"_s},
                           {u"a13"_s, u"0440 广州"_s},       {u"a16"_s, u"440100 市本级"_s},
                           {u"xx_2"_s, u"010 良好"_s},       {u"xx_3"_s, u"07 教育"_s},
                           {u"yl1"_s, u"2 会计"_s},          {u"a9"_s, u"1 有"_s}};
    struct Case {
        QString column;   // the cover column changed ("" none)
        QString value;
        QString field;    // the record field looked at
        QString expected;
    };
    const QList<Case> cases = {
        {{}, {}, u"G_ID"_s, u"G1"_s},
        {{}, {}, u"ORGUNITCODE"_s, u"123456789"_s},
        {{}, {}, u"PRNTUNITCODE"_s, u"440100"_s},
        {{}, {}, u"FINANCESTDCODE"_s, u"440100"_s},
        {{}, {}, u"BILLDATE"_s, u"2024-03-05"_s},
        {{}, {}, u"ZTYEAR"_s, u"2024"_s},
        {{}, {}, u"OPERATOR"_s, u"系统管理员"_s},
        {{}, {}, u"CONFIRMDATE"_s, u"1899-12-30"_s},
        // the unit's category from the first four characters, untrimmed
        {{}, {}, u"DANWFLID"_s, u"6"_s},
        {u"a10"_s, u"01"_s, u"DANWFLID"_s, u"9"_s},
        {u"a10"_s, u"01  行政"_s, u"DANWFLID"_s, u"1"_s},
        {u"a10"_s, u"02  事业"_s, u"DANWFLID"_s, u"10"_s},
        {u"a10"_s, u"0208"_s, u"DANWFLID"_s, u"18"_s},
        {u"a10"_s, u"0299"_s, u"DANWFLID"_s, u"19"_s},
        // the unit's nature, blanks trimmed
        {{}, {}, u"DANWXZID"_s, u"3"_s},
        {u"a12"_s, u"01  "_s, u"DANWXZID"_s, u"1"_s},
        {u"a12"_s, u"0202"_s, u"DANWXZID"_s, u"4"_s},
        {u"a12"_s, u"03 其他"_s, u"DANWXZID"_s, u"5"_s},
        // code parts read as numbers, "10" when there is none
        {{}, {}, u"HANGYFLID"_s, u"7"_s},
        {u"xx_3"_s, u"07"_s, u"HANGYFLID"_s, u"10"_s},
        {{}, {}, u"DANWSZDQID"_s, u"440"_s},
        {{}, {}, u"SUOSCZGXID"_s, u"440100"_s},
        {u"a16"_s, u"市本级"_s, u"SUOSCZGXID"_s, u"10"_s},
        // the level from the code part, "1" when it has none
        {{}, {}, u"ORGLEVELID"_s, u"3"_s},
        {u"a11"_s, u"3"_s, u"ORGLEVELID"_s, u"1"_s},
        // whole numbers without leading zeros; a value without a code part gives "0"
        {{}, {}, u"DANWCGZKID"_s, u"10"_s},
        {{}, {}, u"CAIWZDID"_s, u"2"_s},
        {{}, {}, u"ZICGLBFID"_s, u"1"_s},
        {u"xx_2"_s, QString(), u"DANWCGZKID"_s, u"0"_s},
        {u"yl1"_s, u"会计"_s, u"CAIWZDID"_s, u"0"_s},
        {u"a9"_s, u"x 有"_s, u"ZICGLBFID"_s, u"0"_s},
    };
    for (const Case &c : cases) {
        QVariantMap cover = base;
        if (!c.column.isEmpty())
            cover.insert(c.column, c.value);
        TaskRecords records(TaskColumns(TaskKind::Cover));
        records.add(CoverRecord(cover, kSheetRunClock.date()));
        ASSERT_EQ(records.at(0).size(), 91);
        EXPECT_EQ(SheetTaskField(records, 0, c.field), c.expected) << qPrintable(c.column + u" "_s + c.value + u" "_s + c.field);
    }
}

TEST_F(SheetTasks, Balance)
{
    // U1 has the whole administrative sheet, its fifth row stored twice; U2 three rows; U3 has it
    // for another day only
    QList<QStringList> full;
    for (int k = 1; k <= 19; ++k)
        full << QStringList{u"项目%1"_s.arg(k), {}, QString::number(k * 10), QString::number(k), {}, {}, u"-"_s,
                            u"%1.50"_s.arg(k)};
    full[0][2] = u"1234.50"_s;
    full[0][3] = u"合计"_s;
    SeedSheetRows(db(), u"行政资产负债表"_s, u"U1"_s, kSheetBaseDate, full, u"S1"_s);
    SeedSheetRows(db(), u"行政资产负债表"_s, u"U1"_s, kSheetBaseDate, full.mid(4, 1), u"S1"_s, 5);
    SeedSheetRows(db(), u"行政资产负债表"_s, u"U2"_s, kSheetBaseDate, full.mid(0, 3), u"S2"_s);
    SeedSheetRows(db(), u"行政资产负债表"_s, u"U3"_s, u"2022-12-31"_s, full, u"S3"_s);
    SeedSheetRows(db(), u"事业单位资产负债表"_s, u"U3"_s, kSheetBaseDate, full.mid(0, 1), u"S4"_s);

    const TaskRecords records = BalanceSheetRecords(db(), run, facts, kSheetBaseDate, BalanceSheet::Administrative);
    ASSERT_EQ(records.size(), 2);
    ASSERT_EQ(records.columns().size(), 78);
    // every position of a whole sheet is filled
    for (qsizetype p = 0; p < 78; ++p)
        EXPECT_FALSE(records.at(0).at(p).isEmpty()) << p + 1;
    const QList<PositionCase> cases = {
        {0, 1, u"S1"_s}, {0, 4, kSheetBaseDate}, {0, 5, u"1864"_s}, {0, 6, u"1575"_s}, {0, 7, u"2023"_s}, {0, 8, u"1"_s},
        {0, 9, u"2"_s}, {0, 38, u"2012-12-31"_s}, {0, 40, u"第一中学"_s}, {0, 68, u"001"_s},
        {0, 69, u"第一中学"_s}, {0, 78, WorldUnits().at(0).guid},
        // report row 1: a4 "合计" is no number, a3 1234.50 shortened, a8, a7 "-" no number
        {0, 10, u"0"_s}, {0, 42, u"1234.5"_s}, {0, 24, u"1.5"_s}, {0, 56, u"0"_s},
        // the duplicate fifth row counts once: rows 6, 17 and 19 keep their own figures
        {0, 15, u"6"_s}, {0, 47, u"60"_s}, {0, 70, u"17"_s}, {0, 73, u"17.5"_s}, {0, 23, u"19"_s}, {0, 67, u"0"_s},
        // U2 has three rows: the rest are "0", though U1 had them
        {1, 1, u"S2"_s}, {1, 8, u"2"_s}, {1, 12, u"3"_s}, {1, 13, u"0"_s}, {1, 23, u"0"_s}, {1, 75, u"0"_s},
        {1, 40, u"第二中学"_s},
    };
    ExpectPositions(records, cases);

    // the institutions' sheet: U3 (a summary unit) has it, so it has a record; the date of its
    // last row at positions 4 and 61
    const TaskRecords institutions = BalanceSheetRecords(db(), run, facts, kSheetBaseDate, BalanceSheet::Institution);
    ASSERT_EQ(institutions.size(), 1);
    ASSERT_EQ(institutions.columns().size(), 126);
    for (qsizetype p = 0; p < 126; ++p)
        EXPECT_FALSE(institutions.at(0).at(p).isEmpty()) << p + 1;
    EXPECT_EQ(institutions.at(0).at(5), u"1577"_s);
    EXPECT_EQ(institutions.at(0).at(60), kSheetBaseDate);
    EXPECT_EQ(institutions.at(0).at(9), u"0"_s);     // row 1's a4 "合计"
    EXPECT_EQ(institutions.at(0).at(64), u"1234.5"_s);
    EXPECT_EQ(institutions.at(0).at(114), u"第三中学"_s);

    // no unit has the personnel table: the task is left out; the sheets' files are written
    QTemporaryDir folder;
    EXPECT_TRUE(WritePersonnelTask(db(), run, facts, kSheetBaseDate, kSheetRunClock, folder.path()).isEmpty());
    const QByteArray name =
        WriteBalanceSheetTask(db(), run, facts, kSheetBaseDate, BalanceSheet::Administrative, kSheetRunClock, folder.path());
    ASSERT_FALSE(name.isEmpty());
    QFile file(TaskFilePath(folder.path(), name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 3);
}

TEST_F(SheetTasks, Personnel)
{
    // row k's column c holds k*100+c
    QList<QStringList> rows;
    for (int k = 1; k <= 18; ++k) {
        QStringList row;
        for (int c = 1; c <= 13; ++c)
            row << QString::number(k * 100 + c);
        rows << row;
    }
    SeedSheetRows(db(), u"机构人员情况表"_s, u"U2"_s, kSheetBaseDate, rows, u"P2"_s);
    SeedSheetRows(db(), u"机构人员情况表"_s, u"U1"_s, kSheetBaseDate, rows.mid(0, 16), u"P1"_s);

    const TaskRecords records = PersonnelRecords(db(), run, facts, kSheetBaseDate);
    ASSERT_EQ(records.size(), 2);
    ASSERT_EQ(records.columns().size(), 138);
    for (qsizetype p = 0; p < 138; ++p)
        EXPECT_FALSE(records.at(1).at(p).isEmpty()) << p + 1;
    const QList<PositionCase> cases = {
        {1, 1, u"P2"_s}, {1, 4, kSheetBaseDate}, {1, 5, u"1027"_s}, {1, 6, u"1605"_s}, {1, 7, u"2023"_s}, {1, 9, u"1"_s},
        {1, 136, u"第二中学"_s}, {1, 137, u"001001"_s}, {1, 138, WorldUnits().at(1).guid},
        // row 2 first, row 1 not taken
        {1, 10, u"203"_s}, {1, 16, u"209"_s}, {1, 113, u"212"_s}, {1, 114, u"213"_s},
        // row 6: a3..a9 after the other rows, a12 and a13 in their turn
        {1, 129, u"603"_s}, {1, 135, u"609"_s}, {1, 121, u"612"_s}, {1, 122, u"613"_s}, {1, 38, u"703"_s},
        // row 11 without a3; row 17 without a5
        {1, 66, u"1104"_s}, {1, 102, u"1704"_s}, {1, 103, u"1706"_s}, {1, 106, u"1709"_s}, {1, 107, u"1804"_s},
        {1, 112, u"1809"_s},
        // U1 has sixteen rows: rows 17 and 18 give "0"
        {0, 101, u"1609"_s}, {0, 102, u"0"_s}, {0, 112, u"0"_s}, {0, 1, u"P1"_s},
    };
    ExpectPositions(records, cases);
}

TEST_F(DisposalTasks, Records)
{
    const QString g = u"G"_s + QString(28, u'0');   // 29 characters
    const QList<SeededDisposal> seeded = {
        {u"equipment"_s, u"U1"_s, g + u"E01"_s, 42, 1000, u"2023-05-06"_s, u"05"_s, u"办公室"_s, u"报废"_s},
        {u"equipment"_s, u"U2"_s, g + u"E02"_s, 12345678, 20.5, u"2023-11-30"_s, u"02"_s, {}, {}},
        {u"furniture"_s, u"U1"_s, g + u"F01"_s, 7, 300, u"2023-01-02"_s, {}, {}, {}},
        {u"land"_s, u"U2"_s, g + u"L01"_s, 3, 5000, u"2023-02-03"_s, {}, {}, {}},
        {u"relics"_s, u"U1"_s, g + u"R01"_s, 4, 10, u"2023-02-03"_s, {}, {}, {}},
        {u"clothing"_s, u"U1"_s, g + u"C01"_s, 5, 10, u"2023-02-03"_s, {}, {}, {}},
        // none: a summary unit's, an identifier of 30 characters, a unit outside the run
        {u"equipment"_s, u"U3"_s, g + u"E03"_s, 43, 1, u"2023-05-06"_s, u"05"_s, {}, {}},
        {u"equipment"_s, u"U1"_s, g + u"E"_s, 44, 1, u"2023-05-06"_s, u"05"_s, {}, {}},
        {u"furniture"_s, u"U9"_s, g + u"F09"_s, 8, 1, u"2023-05-06"_s, {}, {}, {}},
    };
    for (const SeededDisposal &d : seeded)
        SeedDisposalRow(db(), d);

    const DisposalRecords records = LoadDisposalRecords(db(), run, facts);
    ASSERT_EQ(records.bills.columns().size(), 35);
    ASSERT_EQ(records.lines.columns().size(), 36);
    ASSERT_EQ(records.bills.size(), 6);
    ASSERT_EQ(records.lines.size(), 6);
    struct Case {
        QString guid;
        QString rwid;
        QString master;
        QString cardSort;
        QString orgName;
    };
    // equipment, furniture, buildings, books, then the other assets by their row number
    const QList<Case> cases = {
        {g + u"E01"_s, u"1000042"_s, u"1000042"_s, u"1362"_s, u"第一中学"_s},
        {g + u"E02"_s, u"112345678"_s, u"112345678"_s, QString(), u"第二中学"_s},
        {g + u"F01"_s, u"2000007"_s, u"1000007"_s, u"1377"_s, u"第一中学"_s},
        {g + u"L01"_s, u"5000003"_s, u"1000003"_s, u"1369"_s, u"第二中学"_s},
        {g + u"R01"_s, u"5000004"_s, u"1000004"_s, u"1372"_s, u"第一中学"_s},
        {g + u"C01"_s, u"5000005"_s, u"1000005"_s, u"1377"_s, u"第一中学"_s},
    };
    for (qsizetype k = 0; k < cases.size(); ++k) {
        const Case &c = cases.at(k);
        SCOPED_TRACE(qPrintable(c.guid));
        EXPECT_EQ(SheetTaskField(records.bills, k, u"G_ID"_s), c.guid);
        EXPECT_EQ(SheetTaskField(records.bills, k, u"RWID"_s), c.rwid);
        EXPECT_EQ(SheetTaskField(records.bills, k, u"RWVRSN"_s), c.master);
        EXPECT_EQ(SheetTaskField(records.bills, k, u"CARDSORTID"_s), c.cardSort);
        EXPECT_EQ(SheetTaskField(records.bills, k, u"ORGNAME"_s), c.orgName);
        // the line is tied to its bill by the disposal's identifier
        EXPECT_EQ(SheetTaskField(records.lines, k, u"G_ID"_s), c.guid);
        EXPECT_EQ(SheetTaskField(records.lines, k, u"MASTERGUID"_s), c.guid);
        EXPECT_EQ(SheetTaskField(records.lines, k, u"CARDGUID"_s), c.guid);
        EXPECT_EQ(SheetTaskField(records.lines, k, u"RWID"_s), c.rwid);
        EXPECT_EQ(SheetTaskField(records.lines, k, u"MASTERID"_s), c.master);
    }
    // the first bill and line whole
    EXPECT_EQ(records.bills.at(0),
              (QStringList{g + u"E01"_s, u"1000042"_s, u"ZCBFBS20231000042"_s, u"2023-05-06"_s, u"1871"_s, u"1463"_s,
                           u"2023"_s, u"1"_s, u"1000042"_s, u"系统管理员"_s, u"系统管理员"_s, u"1"_s, u"系统管理员"_s,
                           u"0"_s, u"1000"_s, u"0"_s, {}, {}, {}, u"50586"_s, {}, u"0"_s, u"报废"_s, u"2023-05-06"_s,
                           u"001"_s, u"第一中学"_s, u"05"_s, u"0"_s, u"0"_s, u"0"_s, {}, u"1362"_s, u"null"_s,
                           u"00000000000000000000000000000000"_s, WorldUnits().at(0).guid}));
    EXPECT_EQ(SheetTaskField(records.lines, 0, u"BM"_s), u"办公室"_s);
    EXPECT_EQ(SheetTaskField(records.lines, 0, u"ZHANGMJZ"_s), u"1000"_s);
    EXPECT_EQ(SheetTaskField(records.lines, 1, u"ORGNVALUE"_s), u"20.5"_s);
    EXPECT_EQ(SheetTaskField(records.lines, 0, u"BMGUID"_s), u"B98829DB5C910B41A2A86156A2EE4365"_s);
}

TEST_F(ReportTables, Dictionary)
{
    QTemporaryDir templates;
    WriteReportTemplate(templates.path(), 74,
                        "HEAD1\tHEAD2\tHEAD3\tHEAD4\tFIELD_A\tFIELD_B\tFIELD_C\tFIELD_D\tFIELD_E\tFIELD_F\tFD_221\tFD_222\t"
                        "FD_227\tFD_228\tFD_239\tFD_230\t");
    WriteReportTemplate(templates.path(), 75, "A\tB\tC\tD\tFIELD_A");
    // the dictionary: a sheet row number 1 is the sheet's first row; the first row of a field
    // decides; a sheet of another name maps nothing
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"HEAD1"_s, u"BasicQK_XZ"_s, 3, 1);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FIELD_A"_s, u"BasicQK_XZ"_s, 3, 1);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FIELD_B"_s, u"Asset_SY"_s, 26, 3);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FIELD_B"_s, u"BasicQK_XZ"_s, 1, 1);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FIELD_C"_s, u"Other"_s, 1, 1);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FIELD_E"_s, u"TDQK_XZ"_s, 1, 2);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FIELD_F"_s, u"BasicQK_XZ"_s, 4, 1);
    SeedDictionaryRow(db(), u"zcgl_tb74"_s, u"FD_221"_s, u"BasicQK_XZ"_s, 3, 1);
    SeedDictionaryRow(db(), u"zcgl_tb75"_s, u"FIELD_A"_s, u"WXZC_SY"_s, 2, 2);
    // sheet rows: U1's first BasicQK_XZ row is pxl 7 (F3 12.50, F4 empty), Asset_SY's third 10;
    // U2's rows are another day's
    SeedReportSheetRow(db(), u"U1"_s, kSheetBaseDate, u"Z1-1"_s, 6, {{3, 99.0}});
    SeedReportSheetRow(db(), u"U1"_s, kSheetBaseDate, u"Z1-1"_s, 7, {{1, 5.0}, {3, 12.5}, {4, QVariant()}});
    SeedReportSheetRow(db(), u"U1"_s, kSheetBaseDate, u"Z2-3"_s, 10, {{26, 1234.5}});
    SeedReportSheetRow(db(), u"U1"_s, kSheetBaseDate, u"Z2-7"_s, 9, {{2, 7.0}});
    SeedReportSheetRow(db(), u"U2"_s, u"2022-12-31"_s, u"Z1-1"_s, 7, {{3, 1.0}});

    const QList<ReportTable> tables =
        FinanceReportRecords(db(), run, facts, kSheetBaseDate, kSheetRunClock, templates.path());
    // only the tables with templates; the others have no dictionary rows
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables.at(0).number, 74);
    EXPECT_EQ(tables.at(1).number, 75);
    const TaskRecords &t74 = tables.at(0).records;
    ASSERT_EQ(t74.size(), 3);   // U1, U2, U3: every unit of the run
    EXPECT_EQ(t74.at(0),
              (QStringList{u"1"_s, u"2023"_s, u"N"_s, WorldUnits().at(0).guid, u"12.5"_s, u"1234.5"_s, u"0"_s, u"0"_s,
                           u"0"_s, QString(), u"第一中学"_s, u"YSU1"_s, u"510001"_s, u"2024"_s, u"03"_s, u"05"_s}));
    EXPECT_EQ(t74.at(1),
              (QStringList{u"1"_s, u"2023"_s, u"N"_s, WorldUnits().at(1).guid, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                           u"0"_s, u"第二中学"_s, u"YSU2"_s, u"510002"_s, u"2024"_s, u"03"_s, u"05"_s}));
    EXPECT_EQ(tables.at(1).records.at(0).at(4), u"7"_s);

    // written with their fixed names
    QTemporaryDir out;
    const QList<QByteArray> names = WriteReportTables(db(), run, facts, kSheetBaseDate, kSheetRunClock, templates.path(), out.path());
    EXPECT_EQ(names, (QList<QByteArray>{"ZCGL_TB74.data", "ZCGL_TB75.data"}));
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(u"ZCGL_TB75.data"_s)));

    // refused: a column beyond F26, naming the dictionary's row; a table the dictionary names
    // without its template, naming the file
    struct Refused {
        QString table, field, sheet;
        int column;
        QString named;
    };
    const QList<Refused> refusals = {
        {u"zcgl_tb75"_s, u"B"_s, u"OrgRY_SY"_s, 27, u"27"_s},
        {u"zcgl_tb75"_s, u"C"_s, u"OrgRY_SY"_s, 0, u"zcgl_tb75表C字段"_s},
        {u"zcgl_tb77"_s, u"X"_s, u"OrgRY_SY"_s, 1, u"ZCGL_TB77表样.data"_s},
    };
    for (const Refused &r : refusals) {
        SeedDictionaryRow(db(), r.table, r.field, r.sheet, r.column, 1);
        try {
            FinanceReportRecords(db(), run, facts, kSheetBaseDate, kSheetRunClock, templates.path());
            ADD_FAILURE() << qPrintable(r.named);
        } catch (const Refusal &e) {
            EXPECT_TRUE(e.message().contains(r.named)) << qPrintable(e.message());
        }
        db().execute(u"delete from dict_tb_hxjq where f_jqtablename=? and f_jqfieldname=?"_s, {r.table, r.field});
    }

    // no unit: every table has its header alone
    EndScratchRun(db(), run);
    for (const ReportTable &t : FinanceReportRecords(db(), run, facts, kSheetBaseDate, kSheetRunClock, templates.path()))
        EXPECT_TRUE(t.records.isEmpty()) << t.number;
}

}  // namespace quorin::financeexchange::test
