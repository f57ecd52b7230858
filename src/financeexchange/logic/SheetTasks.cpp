/*
 * Builds one flat record per unit from stored report rows, driven by static layout tables instead
 * of code for each sheet. SheetRecords reads the rows of the whole run in one query, groups them
 * by unit, then fills the layout's fixed positions first and its amounts second. The public
 * functions choose a layout; the writing ones also name the file and pass the records to
 * WriteTaskRecords. Positions in the tables count from 1, 0 means the value is dropped, and they
 * refer to the column list that TaskColumns gives for the layout's kind.
 */
#include "financeexchange/logic/SheetTasks.h"

#include <QDir>

#include "core/data/SqlCondition.h"
#include "financeexchange/logic/TaskColumns.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

namespace {

using namespace Qt::StringLiterals;

// What a fixed position of a sheet record holds.
enum class SheetFill {
    Text,         // the text given
    LastGuid,     // the identifier of the unit's last report row
    BaseDate,     // the base date as stored
    LastTimes,    // the date of the unit's last report row
    Year,         // the first four characters of position 4
    UnitId,       // the unit row's own number
    UnitName,
    LevelCode,
    UnitGuid,
};

// One value that goes to several positions. The text counts only with SheetFill::Text; the other
// fills take their value from the unit, its last row or the record itself.
struct SheetFixed {
    QList<int> positions;
    SheetFill fill;
    QString text;
};

// The positions the columns of report row `row` go to, in the order of the sheet's amount
// columns; 0 where a column is not taken.
struct SheetAmounts {
    // Counts from 1 through the unit's distinct rows in pxl order. It is a place in that list, not
    // a number stored in the row.
    int row;
    QList<int> positions;
};

// Everything that distinguishes one sheet from another. The order of the fixed entries matters:
// SheetFill::Year reads position 4 of the record, so the entry that fills 4 has to come before it.
struct SheetLayout {
    QString title;          // the report's name the rows carry (biaoshi)
    TaskKind kind;
    QList<int> columns;     // the amount columns a<n> read, in the order of SheetAmounts::positions
    QList<SheetFixed> fixed;
    QList<SheetAmounts> amounts;
    // The number TaskFileName takes to choose the file's name.
    int slot;
};

// In the amounts, row 1 with {10, 42, 24, 56} under the columns {4, 3, 8, 7} sends a4 to position
// 10, a3 to 42, a8 to 24 and a7 to 56. Row 8 has {17, 49, 0, 0}, so its a8 and a7 are dropped.
// Rows 14, 16 and 18 have no entry and are not read, but they still count when the rows are
// numbered.
const SheetLayout &AdministrativeLayout()
{
    // Built on the first call and kept until the program ends, so the reference returned can be
    // held without copying the tables.
    static const SheetLayout layout{
        u"行政资产负债表"_s,
        TaskKind::BalanceXz,
        {4, 3, 8, 7},
        {{{1}, SheetFill::LastGuid, {}},
         {{2, 3}, SheetFill::Text, u"1"_s},
         {{4}, SheetFill::BaseDate, {}},
         {{5}, SheetFill::Text, u"1864"_s},
         {{6}, SheetFill::Text, u"1575"_s},
         {{7}, SheetFill::Year, {}},
         {{8}, SheetFill::UnitId, {}},
         {{9}, SheetFill::Text, u"2"_s},
         {{20, 21, 41, 52, 53}, SheetFill::Text, u"0"_s},
         {{36, 37}, SheetFill::Text, u"系统管理员"_s},
         {{38}, SheetFill::Text, u"2012-12-31"_s},
         {{39}, SheetFill::Text, u"1"_s},
         {{40, 69}, SheetFill::UnitName, {}},
         {{68}, SheetFill::LevelCode, {}},
         {{78}, SheetFill::UnitGuid, {}}},
        {{1, {10, 42, 24, 56}},  {2, {11, 43, 25, 57}},  {3, {12, 44, 26, 58}},  {4, {13, 45, 27, 59}},
         {5, {14, 46, 28, 60}},  {6, {15, 47, 29, 61}},  {7, {16, 48, 30, 62}},  {8, {17, 49, 0, 0}},
         {9, {18, 50, 31, 63}},  {10, {19, 51, 32, 64}}, {11, {0, 0, 33, 65}},   {12, {0, 0, 71, 75}},
         {13, {0, 0, 72, 76}},   {15, {22, 54, 34, 66}}, {17, {70, 74, 73, 77}}, {19, {23, 55, 35, 67}}},
        14,
    };
    return layout;
}

// Uses the same four columns as the administrative sheet, but has its own positions and takes the
// date from the last row instead of the base date. Row 2 sends a4 to 116 and a3 to 121, outside
// the run of its neighbours, so positions can't be derived from the row number. Rows 22 and 24
// have no entry.
const SheetLayout &InstitutionLayout()
{
    static const SheetLayout layout{
        u"事业单位资产负债表"_s,
        TaskKind::BalanceSy,
        {4, 3, 8, 7},
        {{{1}, SheetFill::LastGuid, {}},
         {{2, 3}, SheetFill::Text, u"1"_s},
         {{4, 61}, SheetFill::LastTimes, {}},
         {{5}, SheetFill::Text, u"1864"_s},
         {{6}, SheetFill::Text, u"1577"_s},
         {{7}, SheetFill::Year, {}},
         {{8}, SheetFill::UnitId, {}},
         {{9}, SheetFill::Text, u"2"_s},
         {{18, 21, 23, 28, 30, 32, 46, 50, 53, 57, 64, 73, 76, 78, 83, 85, 87, 101, 105, 108, 112}, SheetFill::Text,
          u"0"_s},
         {{59, 60}, SheetFill::Text, u"系统管理员"_s},
         {{62}, SheetFill::Text, u"1"_s},
         {{63, 115}, SheetFill::UnitName, {}},
         {{114}, SheetFill::LevelCode, {}},
         {{126}, SheetFill::UnitGuid, {}}},
        {{1, {10, 65, 34, 89}},    {2, {116, 121, 35, 90}}, {3, {11, 66, 118, 123}}, {4, {12, 67, 36, 91}},
         {5, {14, 69, 37, 92}},    {6, {15, 70, 38, 93}},   {7, {16, 71, 39, 94}},   {8, {17, 72, 40, 95}},
         {9, {19, 74, 41, 96}},    {10, {20, 75, 42, 97}},  {11, {22, 77, 43, 98}},  {12, {24, 79, 44, 99}},
         {13, {25, 80, 45, 100}},  {14, {26, 81, 0, 0}},    {15, {27, 82, 47, 102}}, {16, {13, 68, 48, 103}},
         {17, {29, 84, 49, 104}},  {18, {0, 0, 51, 106}},   {19, {0, 0, 52, 107}},   {20, {0, 0, 54, 109}},
         {21, {0, 0, 55, 110}},    {23, {31, 86, 56, 111}}, {25, {117, 122, 119, 124}}, {26, {0, 0, 120, 125}},
         {27, {33, 88, 58, 113}}},
        13,
    };
    return layout;
}

// The personnel table: report row 1 and rows from 19 on are not taken; row 17 has no a5, and row
// 6 goes to positions of its own after the other rows.
const SheetLayout &PersonnelLayout()
{
    // Nine columns per row: row 2 puts a3 at 10, a4 at 11 and so on to a9 at 16, then a12 at 113
    // and a13 at 114. From row 10 on a12 and a13 are dropped, and from row 11 on a3 as well. In
    // row 17 the 0 in third place skips a5, so a6 follows a4 directly at 103.
    static const SheetLayout layout{
        u"机构人员情况表"_s,
        TaskKind::Personnel,
        {3, 4, 5, 6, 7, 8, 9, 12, 13},
        {{{1}, SheetFill::LastGuid, {}},
         {{2, 3}, SheetFill::Text, u"1"_s},
         {{4}, SheetFill::LastTimes, {}},
         {{5}, SheetFill::Text, u"1027"_s},
         {{6}, SheetFill::Text, u"1605"_s},
         {{7}, SheetFill::Year, {}},
         {{8}, SheetFill::UnitId, {}},
         {{9}, SheetFill::Text, u"1"_s},
         {{136}, SheetFill::UnitName, {}},
         {{137}, SheetFill::LevelCode, {}},
         {{138}, SheetFill::UnitGuid, {}}},
        {{2, {10, 11, 12, 13, 14, 15, 16, 113, 114}},
         {3, {17, 18, 19, 20, 21, 22, 23, 115, 116}},
         {4, {24, 25, 26, 27, 28, 29, 30, 117, 118}},
         {5, {31, 32, 33, 34, 35, 36, 37, 119, 120}},
         {6, {129, 130, 131, 132, 133, 134, 135, 121, 122}},
         {7, {38, 39, 40, 41, 42, 43, 44, 123, 124}},
         {8, {45, 46, 47, 48, 49, 50, 51, 125, 126}},
         {9, {52, 53, 54, 55, 56, 57, 58, 127, 128}},
         {10, {59, 60, 61, 62, 63, 64, 65, 0, 0}},
         {11, {0, 66, 67, 68, 69, 70, 71, 0, 0}},
         {12, {0, 72, 73, 74, 75, 76, 77, 0, 0}},
         {13, {0, 78, 79, 80, 81, 82, 83, 0, 0}},
         {14, {0, 84, 85, 86, 87, 88, 89, 0, 0}},
         {15, {0, 90, 91, 92, 93, 94, 95, 0, 0}},
         {16, {0, 96, 97, 98, 99, 100, 101, 0, 0}},
         {17, {0, 102, 0, 103, 104, 105, 106, 0, 0}},
         {18, {0, 107, 108, 109, 110, 111, 112, 0, 0}}},
        17,
    };
    return layout;
}

// The sheet's rows of the run's units for the base date, exact duplicates once, by unit in row
// order.
QHash<QString, QList<QVariantMap>> SheetRowsOfRun(const db::Database &db, const ScratchRun &run, const QString &title,
                                                  const QString &baseDate)
{
    // The condition brings its own parameters. They are appended after title and date because its
    // text follows those two placeholders in the statement.
    const SqlCondition inRun = RunUnitsOf(run, u"n_czb_gzbb.dwbm"_s);
    QHash<QString, QList<QVariantMap>> byUnit;
    // The sort by pxl within a unit is what gives the row numbers of the layouts their meaning,
    // and it decides which row is the last. Distinct removes a row only when all its columns equal
    // another's; a repeat with one different value would count as a further row.
    const QList<QVariantMap> rows =
        db.rows(u"select distinct * from n_czb_gzbb where biaoshi=? and times=?"_s + inRun.text + u" order by dwbm, pxl"_s,
                QVariantList{title, baseDate} + inRun.params);
    // Appending keeps the order of the query inside each unit's list.
    for (const QVariantMap &row : rows)
        byUnit[SqlText(row.value(u"dwbm"_s))] << row;
    return byUnit;
}

TaskRecords SheetRecords(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                         const QString &baseDate, const SheetLayout &layout)
{
    TaskRecords records(TaskColumns(layout.kind));
    const QHash<QString, QList<QVariantMap>> byUnit = SheetRowsOfRun(db, run, layout.title, baseDate);
    // Records follow the order of RunUnits, not that of the query.
    for (const FinanceUnit &unit : RunUnits(db, run)) {
        const QList<QVariantMap> rows = byUnit.value(unit.code);
        // Tested before a record is added, so a unit without the sheet leaves no blank record and
        // constLast below has a row to return.
        if (rows.isEmpty())
            continue;
        // A unit missing from the facts gets a default UnitFacts and still has its record written.
        const UnitFacts fact = facts.value(unit.code);
        const QVariantMap &last = rows.constLast();
        QStringList &record = records.add();
        // Turns a position into an index, so position 78 is written at index 77. Position 0 and
        // positions beyond the template's columns are ignored, which lets the tables use 0 for a
        // column not taken.
        const auto put = [&record](int position, const QString &value) {
            if (position > 0 && position <= record.size())
                record[position - 1] = value;
        };
        // Fixed values go in before the amounts, so an amount would replace a fixed value given
        // for the same position.
        for (const SheetFixed &f : layout.fixed)
            for (int position : f.positions) {
                switch (f.fill) {
                case SheetFill::Text: put(position, f.text); break;
                case SheetFill::LastGuid: put(position, SqlText(last.value(u"vrk_guid"_s))); break;
                case SheetFill::BaseDate: put(position, baseDate); break;
                case SheetFill::LastTimes: put(position, SqlText(last.value(u"times"_s))); break;
                // Index 3 is position 4, filled by an earlier entry of the layout: "2012-12-31"
                // there gives "2012".
                case SheetFill::Year: put(position, record.value(3).left(4)); break;
                case SheetFill::UnitId: put(position, fact.id); break;
                case SheetFill::UnitName: put(position, fact.name); break;
                case SheetFill::LevelCode: put(position, fact.levelCode); break;
                case SheetFill::UnitGuid: put(position, fact.guid); break;
                }
            }
        for (const SheetAmounts &a : layout.amounts) {
            // a report row the unit lacks reads as empty, and so as "0"
            const QVariantMap row = a.row <= rows.size() ? rows.at(a.row - 1) : QVariantMap();
            // Positions and columns run in parallel, and the shorter list ends the loop. Column
            // number 4 is read from the field a4.
            for (qsizetype c = 0; c < a.positions.size() && c < layout.columns.size(); ++c)
                put(a.positions.at(c), NumberTextOrZero(SqlText(row.value(u"a%1"_s.arg(layout.columns.at(c))))));
        }
    }
    return records;
}

QByteArray WriteSheetTask(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                          const QString &baseDate, const SheetLayout &layout, const QDateTime &clock, const QString &folder)
{
    const TaskRecords records = SheetRecords(db, run, facts, baseDate, layout);
    // Returns before a name is made or a file opened, so the empty name also tells the caller that
    // nothing was written.
    if (records.isEmpty())
        return {};
    const QByteArray name = TaskFileName(layout.slot, clock);
    WriteTaskRecords(folder, name, LineStyle::Grid, records);
    return name;
}

const SheetLayout &BalanceLayout(BalanceSheet sheet)
{
    // Any value other than Administrative gets the institution layout.
    return sheet == BalanceSheet::Administrative ? AdministrativeLayout() : InstitutionLayout();
}

}  // namespace

TaskRecords BalanceSheetRecords(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                                const QString &baseDate, BalanceSheet sheet)
{
    return SheetRecords(db, run, facts, baseDate, BalanceLayout(sheet));
}

TaskRecords PersonnelRecords(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                             const QString &baseDate)
{
    return SheetRecords(db, run, facts, baseDate, PersonnelLayout());
}

QByteArray WriteBalanceSheetTask(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                                 const QString &baseDate, BalanceSheet sheet, const QDateTime &clock,
                                 const QString &folder)
{
    return WriteSheetTask(db, run, facts, baseDate, BalanceLayout(sheet), clock, folder);
}

QByteArray WritePersonnelTask(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                              const QString &baseDate, const QDateTime &clock, const QString &folder)
{
    return WriteSheetTask(db, run, facts, baseDate, PersonnelLayout(), clock, folder);
}

QString TaskFilePath(const QString &folder, const QByteArray &name)
{
    // The name's Chinese words are UTF-8 bytes, so this decoding gives them back as readable
    // characters. It differs from TaskFileDisplayName, which reads the same bytes as GBK.
    return QDir(folder).filePath(QString::fromUtf8(name));
}

void WriteTaskRecords(const QString &folder, const QByteArray &name, LineStyle style, const TaskRecords &records)
{
    // The header has to be written first because the reader takes the first filled line as the
    // field names. The commit comes last, so a Refusal thrown while writing leaves this function
    // before anything is committed.
    TaskFileWriter writer(TaskFilePath(folder, name), style);
    writer.header(records.columns());
    writer.records(records);
    writer.commit();
}

}  // namespace quorin::financeexchange
