/*
 * Runs the class statistics and the disposal details for one picked unit, and builds the queries
 * behind the pages that show them. RunPrefectureStatistics has to come first for the computed
 * tables, because ComputedClassRows lists the rows of a run it handed back. The list functions
 * return SQL text with positional parameters rather than rows, so the order of the values must
 * follow the order of the question marks. The unit page and the quick search read the unit tables
 * directly and need no run.
 */
#include "workbench/logic/PrefectureStatistics.h"

#include <QDate>

#include "analyses/logic/AllAssetsViews.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "quickreports/logic/DisposalDetails.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// The computed and the reported list both select these columns, so the two tables show the same
// fields in the same order. The names go into the SQL text as they stand.
const QStringList &ClassColumns()
{
    static const QStringList columns{u"classify"_s, u"name"_s,   u"startnum"_s, u"starttotal"_s, u"addnum"_s,
                                     u"addtotal"_s, u"subnum"_s, u"subtotal"_s, u"endnum"_s,     u"endtotal"_s};
    return columns;
}

// The cards of a kind of the unit registered in the period (and meeting the condition).
ListQuery RegisteredRows(const QString &kind, const SqlCondition &condition, const UnitScope &scope,
                         const PrefectureRequest &request)
{
    const AssetKind &k = KindOf(kind);
    const SqlCondition units = scope.condition(k.unitColumn);
    // Values are bound in the order of the text: period, unit, the extra condition, then the
    // scope. A null dwname sorts with the empty ones, and id settles ties so that the order stays
    // stable.
    return {u"select * from %1 where %2>=? and %2<=? and %3=?"_s.arg(k.table, k.dateColumn, k.unitColumn) + condition.text
                + units.text + u" order by coalesce(dwname,''), id"_s,
            QVariantList{request.start, request.end, request.unit} + condition.params + units.params};
}

// The first pair with the code wins; an unknown or empty code gives an empty text, which leaves
// the caption without a value.
QString Coded(const QString &code, const QList<std::pair<QString, QString>> &texts)
{
    for (const auto &[c, text] : texts)
        if (c == code)
            return text;
    return {};
}

}  // namespace

QString QuarterOfDate(const QString &date)
{
    static const QStringList quarters{u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    const QDate d = QDate::fromString(date, Qt::ISODate);
    // Whole-number division maps months 1-3 to 0 and 10-12 to 3; August gives (8 - 1) / 3 = 2, the
    // third quarter. A text that is no ISO date gives an empty string.
    return d.isValid() ? quarters.at((d.month() - 1) / 3) : QString();
}

void RunPrefectureStatistics(const db::Database &db, const Session &session, const UnitScope &scope,
                             const PrefectureRequest &request, PrefectureRuns &runs)
{
    const QString unit = request.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位"_s);
    // A unit outside the scope is turned away here, before the dates are checked and before the
    // transaction begins.
    scope.require(unit);
    const QString start = CheckedDate(request.start, {u"startdate"_s, u"开始时间"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(request.end, {u"enddate"_s, u"结束时间"_s}, EmptyDate::Refused);
    const statistics::UnitChoice units = statistics::UnitChoice::listed({unit});
    // The generators work on a copy, so an exception from one of them leaves the caller's runs as
    // they were.
    PrefectureRuns next = runs;
    db::Transaction tx(db, db::TransactionStart::Writing);
    statistics::RunElevenClassChanges(db, session, scope, units, start, end, next.elevenClass);
    statistics::RunSixClassChanges(db, session, scope, units, start, end, next.sixClass);
    quickreports::BuildDisposalDetails(db, session, scope, {{unit}, start, end});
    tx.commit();
    // Handed over only after the commit, so the caller never holds runs whose rows were not
    // stored.
    runs = next;
}

ListQuery ComputedClassRows(const ScratchRun &run, const QString &unitCode)
{
    // a run is stamped with the own unit's cover whichever unit it counted: the unit counted takes
    // the stamp's place (the run's table and columns checked as for every list of a run)
    RunRowsList(run, ClassColumns());
    // Narrows the table to the rows of this run; the call above is made for its checks alone and
    // its result is dropped.
    const SqlCondition mine = run.rows();
    // The unit code is bound first because its placeholder stands in the select list, ahead of the
    // run's conditions. The cast gives that bare parameter a definite type.
    return {u"select "_s + ClassColumns().join(u", "_s) + u", cast(? as varchar(50)) as dwbm from "_s + run.table
                + u" where 1=1"_s + mine.text + u" order by xh"_s,
            QVariantList{unitCode} + mine.params};
}

ListQuery ReportedClassRows(const QString &table, const UnitScope &scope, const PrefectureRequest &request)
{
    // The table name is joined into the SQL text and cannot be bound, so it must pass this check
    // first.
    db::requireKnown(table, u"classify"_s);
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // Only the end date picks the report: an end of 2024-08-31 asks for nd 2024 and jd 第三季度,
    // whatever the start.
    return {u"select "_s + ClassColumns().join(u", "_s) + u", dwbm from "_s + table
                + u" where dwbm=? and nd=? and jd=?"_s + units.text + u" order by classify"_s,
            QVariantList{request.unit, request.end.left(4), QuarterOfDate(request.end)} + units.params};
}

ListQuery NewAssetRows(const UnitScope &scope, const PrefectureRequest &request)
{
    // The query below carries no scope condition, so the scope is tested here. A unit outside it
    // gets a query with the same columns and no rows.
    if (!scope.contains(request.unit))
        return {u"select * from "_s + analyses::AllAssetsTable() + u" where 1=0"_s, {}};
    return {u"select * from "_s + analyses::AllAssetsTable()
                + u" where \"登记日期\">=? and \"登记日期\"<=? and \"单位代码\"=? order by \"单位名称\""_s,
            {request.start, request.end, request.unit}};
}

ListQuery DisposalRows(const UnitScope &scope, const PrefectureRequest &request)
{
    return quickreports::DisposalDetailsList(scope, {{request.unit}, request.start, request.end},
                                             quickreports::DisposalOrder::ByClass);
}

ListQuery BuildingRows(const UnitScope &scope, const PrefectureRequest &request)
{
    // The empty condition adds neither text nor parameters, so every building of the unit and
    // period is listed.
    return RegisteredRows(u"buildings"_s, {}, scope, request);
}

ListQuery LandRows(const UnitScope &scope, const PrefectureRequest &request)
{
    return RegisteredRows(u"land"_s, {}, scope, request);
}

ListQuery VehicleRows(const UnitScope &scope, const PrefectureRequest &request)
{
    // the transport equipment of the eleven classes
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // The class value travels with its condition, and RegisteredRows binds it after the period and
    // the unit, where its placeholder stands.
    return RegisteredRows(u"equipment"_s, {u" and %1=?"_s.arg(equipment.elevenClassOf({})), {u"05"_s}}, scope, request);
}

QList<std::pair<QString, QString>> UnitPageFields(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    // the own unit's cover, else its row of the unit library
    const SqlCondition units = scope.condition(u"dwdm"_s);
    // This lookup has no scope condition, unlike the one in hzfmb; the scope test on the row below
    // covers it.
    QList<QVariantMap> rows = db.rows(u"select * from fmb where a7=?"_s, {unit});
    if (rows.isEmpty())
        rows = db.rows(u"select * from hzfmb where a7=?"_s + units.text, QVariantList{unit} + units.params);
    // With no row found, or a unit outside the scope, the map is empty and the page shows its
    // captions with empty texts.
    const QVariantMap row = scope.contains(unit) ? rows.value(0) : QVariantMap();
    const auto text = [&row](const char *column) { return row.value(QString::fromLatin1(column)).toString().trimmed(); };
    // Codes are compared as exact text: "03" finds its entry, "3" does not.
    static const QList<std::pair<QString, QString>> natures = {
        {u"01"_s, u"01、党的机关"_s},   {u"02"_s, u"02、人大机关"_s},   {u"03"_s, u"03、行政机关"_s},
        {u"04"_s, u"04、政协机关"_s},   {u"05"_s, u"05、审判机关"_s},   {u"06"_s, u"06、检查机关"_s},
        {u"07"_s, u"07、民主党派机关"_s}, {u"08"_s, u"08、参照公务员制度管理的事业单位和社会团体"_s},
        {u"09"_s, u"09、财政补助事业单位"_s}, {u"10"_s, u"10、经费自理事业单位"_s}, {u"11"_s, u"11、其他社会团体"_s}};
    static const QList<std::pair<QString, QString>> relations = {
        {u"1"_s, u"1、一级单位"_s}, {u"2"_s, u"2、二级单位"_s}, {u"3"_s, u"3、三级单位(含三级以下)"_s}};
    static const QList<std::pair<QString, QString>> levels = {
        {u"1"_s, u"1、中央级"_s},     {u"2"_s, u"2、地（市）级"_s}, {u"3"_s, u"3、地级直属乡"_s}, {u"4"_s, u"4、地级直属镇"_s},
        {u"5"_s, u"5、县级"_s},       {u"6"_s, u"6、县级直属乡"_s}, {u"7"_s, u"7、县级直属镇"_s}};
    return {
        {u"单位名称："_s, text("a1")},     {u"法定代表人："_s, text("a2")},   {u"财务负责人："_s, text("a17")},
        {u"经办人:"_s, text("a3")},        {u"联系电话:"_s, text("a6")},      {u"单位地址:"_s, text("a4")},
        {u"单位统一代码："_s, text("a7")}, {u"单位所在地区:"_s, text("a13")}, {u"报表类型："_s, text("a15")},
        {u"上级单位代码："_s, text("updwdm")}, {u"邮政编码："_s, text("a16")},
        {u"单位基本性质"_s, Coded(text("a10"), natures)}, {u"隶属关系："_s, Coded(text("a12"), relations)},
        {u"预算管理级次："_s, Coded(text("a11"), levels)},
    };
}

void OpenUnitsFound(SharedQuery &units, const Session &session, const QString &text)
{
    const SqlCondition barred = BarredUnitFilter(session);
    const QString pattern = db::likeContaining(text);
    // The brackets keep the barred-unit condition applied to both matches; without them "and"
    // would bind to the a7 test alone and barred units could be found by name.
    units.setSql(u"select * from hzfmb where (a1 like ? or a7 like ?)"_s + barred.text + u" order by shenh, a7"_s,
                 QVariantList{pattern, pattern} + barred.params);
    units.open();
}

}  // namespace quorin::workbench
