/*
 * Builds the class sheets as plain text rows and writes them to a workbook. ClassExportRows turns
 * the department and unit scope into one condition, narrows it by class and disposal, and uses the
 * same condition for both the card rows and the sums, which is what keeps the totals in step with
 * the list. Headings, columns and totals are separate lists matched by position alone, so a column
 * added to one must be added at the same place in the others. WriteClassExport takes the finished
 * sheet and does not touch the database.
 */
#include "ledgers/exports/logic/ClassExports.h"

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "office/XlsxWriter.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

// The outer brackets are needed because the equipment sheet puts "not" in front: without them it
// would negate the first prefix alone.
const QString kExportedVehicleClasses = u"(classifyno like '52%' or classifyno like '53%' or classifyno like '54%' or "
                                u"classifyno like '55%' or classifyno like '56%')"_s;

// Row texts of the listed columns; "a+b" joins two columns directly, "=text" is a constant.
QList<QStringList> listed(const db::Database &db, const QString &table, const SqlCondition &where,
                          const QStringList &columns)
{
    // The id as second sort key gives cards of the same class code a fixed order. The condition
    // text is appended after "where 1=1", so it has to begin with " and" or be empty.
    QList<QStringList> out;
    for (const QVariantMap &card : db.rows(u"select * from "_s + table + u" where 1=1"_s + where.text
                                               + u" order by classifyno, id"_s,
                                           where.params)) {
        QStringList row;
        // The "=" test comes first, so a constant may itself contain a plus. For example "=0.00"
        // gives "0.00" on each row, while a model "X1" and a name "打印机" joined by "+" give "X1打印机"
        // with no space between.
        for (const QString &c : columns) {
            if (c.startsWith(u'='))
                row << c.mid(1);
            else if (c.contains(u'+'))
                row << SqlText(card.value(c.section(u'+', 0, 0))) + SqlText(card.value(c.section(u'+', 1, 1)));
            else
                row << SqlText(card.value(c));
        }
        out << row;
    }
    return out;
}

// The coalesce turns the null that SQL gives for a sum over no rows into 0.
double sumOf(const db::Database &db, const QString &table, const QString &column, const SqlCondition &where)
{
    return db.scalar(u"select coalesce(sum(%1), 0) from %2 where 1=1"_s.arg(column, table) + where.text, where.params)
        .toDouble();
}

// Rounds to the nearest whole number, so a sum of 2.6 is shown as "3".
QString wholeText(double v) { return QString::number(qRound64(v)); }

// The cards of the kind not disposed of, besides `where`: a department's sheet lists every card
// still on its register, each with its state of use, so a card lost or found at a stocktaking or
// not yet accepted is listed beside those held, to be checked where it stands.
SqlCondition notDisposed(const AssetKind &kind, const SqlCondition &where)
{
    // The disposal text brings no parameters of its own, so putting it in front leaves the order
    // of the values bound by `where` unchanged.
    return SqlCondition{kind.notDisposedCondition({}), {}} + where;
}

// The columns of a sheet of equipment and furniture: class, number, model and name, then the
// purchase date, count, value, state of use, keeper and remark.
QStringList equipmentSheetColumns(const AssetKind &kind)
{
    // These nine entries line up with the nine headings and nine totals of the equipment sheet;
    // count and value are the fifth and sixth.
    return {kind.nationalClass, kind.codeColumn, kind.modelColumn + u"+"_s + kind.nameColumn, u"buydate"_s, kind.count,
            kind.value,         u"state"_s,      kind.keeperColumn,                        u"abstract"_s};
}

}  // namespace

ClassExportSheet ClassExportRows(const db::Database &db, const UnitScope &scope, ClassExportKind kind,
                                 const QString &departmentText)
{
    // Trimming comes before the cut, so leading blanks do not use up the five characters: "
    // 10100、财务处" still gives "10100".
    const QString department = departmentText.trimmed().left(5);
    SqlCondition where = scope.condition(u"dwbm"_s);
    if (!department.isEmpty())
        where += SqlCondition{u" and office like ?"_s, {db::likePrefix(department)}};
    ClassExportSheet sheet;
    switch (kind) {
    case ClassExportKind::Equipment: {
        sheet.headings = {u"分类号"_s, u"资产编号 "_s, u"具体型号及名称 "_s, u"购入日期"_s, u"数量 "_s,
                          u"原值 "_s,  u"使用状况 "_s, u"保管员 "_s,         u"备注 "_s};
        const AssetKind &equipment = KindOf(u"equipment"_s);
        const AssetKind &furniture = KindOf(u"furniture"_s);
        // The vehicle sheet uses the same prefixes without "not", so an equipment card coded 53 is
        // listed there and not here. Furniture is not split this way.
        const SqlCondition ofEquipment = notDisposed(equipment, SqlCondition{u" and not "_s + kExportedVehicleClasses, {}} + where);
        const SqlCondition ofFurniture = notDisposed(furniture, where);
        sheet.rows = listed(db, equipment.table, ofEquipment, equipmentSheetColumns(equipment));
        // Furniture is appended as a block of its own, so the class order starts again after the
        // last equipment card.
        sheet.rows += listed(db, furniture.table, ofFurniture, equipmentSheetColumns(furniture));
        const double num = sumOf(db, equipment.table, equipment.count, ofEquipment)
                           + sumOf(db, furniture.table, furniture.count, ofFurniture);
        const double total = sumOf(db, equipment.table, equipment.value, ofEquipment)
                             + sumOf(db, furniture.table, furniture.value, ofFurniture);
        sheet.totals = {{}, {}, u"合计:"_s, {}, wholeText(num), NumberText(total), {}, {}, {}};
        break;
    }
    case ClassExportKind::Vehicles: {
        sheet.headings = {u"分类号 "_s,   u"资产编号 "_s,          u"具体型号及名称 "_s, u"牌照号码"_s,
                          u"排气量（升） "_s, u"购入日期"_s,        u"已行驶里程（公里） "_s, u"数  量 "_s,
                          u"原  值"_s,     u"使用状况 "_s,         u"保管员 "_s,          u"备  注 "_s};
        const AssetKind &equipment = KindOf(u"equipment"_s);
        const SqlCondition vehicles = notDisposed(equipment, SqlCondition{u" and "_s + kExportedVehicleClasses, {}} + where);
        // Twelve columns, with count and value in the eighth and ninth places, where the totals
        // row below puts their sums.
        sheet.rows = listed(db, equipment.table, vehicles,
                            {equipment.nationalClass, equipment.codeColumn, equipment.modelColumn + u"+"_s + equipment.nameColumn,
                             u"cp"_s, u"pql"_s, u"buydate"_s, u"zd2"_s, equipment.count, equipment.value, u"state"_s,
                             equipment.keeperColumn, u"abstract"_s});
        sheet.totals = {{},
                        {},
                        u"合计:"_s,
                        {},
                        {},
                        {},
                        {},
                        wholeText(sumOf(db, equipment.table, equipment.count, vehicles)),
                        NumberText(sumOf(db, equipment.table, equipment.value, vehicles)),
                        {},
                        {},
                        {}};
        break;
    }
    case ClassExportKind::Buildings: {
        sheet.headings = {u"分类号"_s,
                          u"资产编号 "_s,
                          u"房屋建筑物名称 "_s,
                          u"购建日期"_s,
                          u"建筑面积（平方米） "_s,
                          u"使用面积（平方米） "_s,
                          u"出租面积（平方米） "_s,
                          u"数   量（栋、座、平方米）"_s,
                          u"原  值"_s,
                          u"使用状况"_s,
                          u"保管员"_s,
                          u"备  注"_s};
        const AssetKind &buildings = KindOf(u"buildings"_s);
        const SqlCondition houses = notDisposed(buildings, where);
        // For buildings the count column fills the floor area heading, and the constant "=1" fills
        // the quantity heading, one for each building.
        sheet.rows = listed(db, buildings.table, houses,
                            {buildings.nationalClass, buildings.codeColumn, buildings.nameColumn, u"buildyear"_s, buildings.count,
                             u"usearea"_s, u"lendarea"_s, u"=1"_s, buildings.value, u"usestate"_s, buildings.keeperColumn,
                             u"abstract"_s});
        // Both stay 0 when a department is chosen, so the value total is then that of the
        // buildings alone.
        double landArea = 0, landTotal = 0;
        if (department.isEmpty()) {
            // land has no department: it belongs to the export of every department
            const AssetKind &land = KindOf(u"land"_s);
            // Land keeps its unit in a column of its own, so the scope condition is built anew
            // instead of reusing `where`, which tests "dwbm".
            const SqlCondition ofLand = notDisposed(land, scope.condition(land.unitColumn));
            // Land has no floor, usable or let area here, so those three columns get "0.00" and
            // its count goes under the quantity heading.
            sheet.rows += listed(db, land.table, ofLand,
                                 {land.nationalClass, land.codeColumn, land.nameColumn, land.dateColumn, u"=0.00"_s, u"=0.00"_s,
                                  u"=0.00"_s, land.count, land.value, u"zd1"_s, u"cqr"_s, u"abstract"_s});
            landArea = sumOf(db, land.table, land.count, ofLand);
            landTotal = sumOf(db, land.table, land.value, ofLand);
        }
        sheet.totals = {{},
                        {},
                        u"合计:"_s,
                        {},
                        NumberText(sumOf(db, buildings.table, buildings.count, houses)),
                        {},
                        {},
                        NumberText(landArea),
                        NumberText(sumOf(db, buildings.table, buildings.value, houses) + landTotal),
                        {},
                        {},
                        {}};
        break;
    }
    }
    // a department with furniture but no general equipment still has its workbook
    if (sheet.rows.isEmpty())
        throw Refusal(u"无该部门数据"_s);
    return sheet;
}

void WriteClassExport(const ClassExportSheet &sheet, const QString &path, const std::function<void(int)> &progress)
{
    office::XlsxWriter writer(path);
    const int s = writer.addSheet(u"Sheet1"_s);
    for (int c = 0; c < sheet.headings.size(); ++c)
        writer.writeString(s, 0, c, sheet.headings.at(c));
    // Row 0 holds the headings. With 25 cards the loop fills rows 1 to 25, reports 1 to 25 as r -
    // 1, and leaves r at 26 for the totals.
    int r = 1;
    for (const QStringList &row : sheet.rows) {
        for (int c = 0; c < row.size(); ++c)
            writer.writeString(s, r, c, row.at(c));
        ++r;
        if (progress)
            progress(r - 1);
    }
    // Empty totals get no cell at all, whereas the card rows above write their empty texts too.
    for (int c = 0; c < sheet.totals.size(); ++c)
        if (!sheet.totals.at(c).isEmpty())
            writer.writeString(s, r, c, sheet.totals.at(c));
    writer.save();
}

QString ClassExportProgressText(int written)
{
    return u"已完成"_s + QString::number(written) + u"条记录,请稍等..."_s;
}

}  // namespace quorin::ledgers
