/*
 * Reads the adjustment records of one unit from bdk and turns them into a list, a printed table,
 * change cards or rows for the quick report. What a tab covers (asset type, kinds of change,
 * columns) sits in one table of designs, and ListCondition turns that design, the unit, the dates
 * and the operator's scope into a where clause. Listing, printing, importing and deleting all go
 * through that condition, so a change to it reaches all four. Bad input and failed steps are
 * reported by throwing Refusal.
 */
#include "analyses/logic/AdjustmentQuery.h"

#include "assets/common/logic/CardPrint.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/CurrentPeriod.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "summary/logic/QuickReportStore.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

using Columns = QList<QPair<QString, QString>>;

// Each pair is a bdk field and its caption. AdjustmentList puts the field names straight into its
// select, so they must be real column names and must never come from user input.
Columns AdjustColumns()
{
    return {{u"sj"_s, u"调整时间"_s},   {u"classifyno"_s, u"分类号"_s}, {u"code"_s, u"编号"_s},
            {u"name"_s, u"名称"_s},     {u"specify"_s, u"型号"_s},      {u"num"_s, u"数量"_s},
            {u"oldtotal"_s, u"原值"_s}, {u"newtotal"_s, u"新值"_s},     {u"memo"_s, u"备注"_s}};
}

Columns HeadColumns()
{
    return {{u"sj"_s, u"调整时间"_s}, {u"classifyno"_s, u"分类号"_s}, {u"code"_s, u"编号"_s}, {u"name"_s, u"名称"_s},
            {u"specify"_s, u"型号"_s}};
}

Columns PeopleColumns()
{
    return {{u"oldoffice"_s, u"原使用单位"_s}, {u"oldman"_s, u"原责任人"_s}, {u"newoffice"_s, u"新使用单位"_s},
            {u"newman"_s, u"新责任人"_s}};
}

// With places the list has 12 columns: five head columns, the quantity, four for people and
// offices, and the old and new place. Without it 9 remain, which suits buildings and the narrower
// printed table.
Columns ChangeColumns(bool places)
{
    Columns c = HeadColumns();
    if (places)
        c << qMakePair(u"num"_s, u"数量"_s);
    c << PeopleColumns();
    if (places)
        c << qMakePair(u"field1"_s, u"原存放地点"_s) << qMakePair(u"field2"_s, u"新存放地点"_s);
    return c;
}

Columns IssueColumns()
{
    return HeadColumns() + Columns{{u"inoffice"_s, u"领用单位"_s}, {u"inman"_s, u"领用人"_s}, {u"innum"_s, u"领用数量"_s},
                                   {u"intotal"_s, u"领用金额"_s}};
}

Columns BuildingAdjustColumns()
{
    return HeadColumns() + Columns{{u"oldbuildarea"_s, u"原建筑面积"_s}, {u"newbuildarea"_s, u"新建筑面积"_s},
                                   {u"oldtotal"_s, u"原资产值"_s}, {u"newtotal"_s, u"新资产值"_s}};
}

Columns LogColumns()
{
    return {{u"sj"_s, u"时间"_s},         {u"type"_s, u"类型"_s},       {u"classify"_s, u"方式"_s},
            {u"code"_s, u"现有资产编号"_s}, {u"name"_s, u"资产名称"_s},   {u"classifyno"_s, u"分类号"_s},
            {u"specify"_s, u"型号"_s},      {u"units"_s, u"计量单位"_s}, {u"memo"_s, u"修改信息"_s}};
}

const QStringList kAdjust{u"调整"_s};
const QStringList kChange{u"变更"_s, u"划转"_s};

// Tests the unit's code but binds its recordCode, the value bdk keeps in dwbm. For the equipment
// change tab the text becomes "where dwbm=? and type=? and classify in (?,?) and sj>=? and sj<=?",
// followed by the scope's part. The parameters are matched by position, so each must be added in
// the order its mark appears.
SqlCondition ListCondition(const UnitScope &scope, const AdjustmentRequest &request)
{
    if (request.unit.code.trimmed().isEmpty())
        throw Refusal(u"请先选择要查询的单位！"_s, u"TreeView1"_s);
    const QString start = CheckedDate(request.start, {u"DateTimePicker1"_s, u"起始时间"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(request.end, {u"DateTimePicker2"_s, u"终止时间"_s}, EmptyDate::Refused);
    const AdjustmentTabDesign &design = AdjustmentTabOf(request.tab);
    SqlCondition c;
    c.text = u" where dwbm=?"_s;
    c.params << request.unit.recordCode;
    // Designs with an empty type, the modification log and the quick report, take in records of
    // every asset type.
    if (!design.type.isEmpty()) {
        c.text += u" and type=?"_s;
        c.params << design.type;
    }
    // One mark for each kind. A design needs at least one kind, or the clause would end up as "in
    // ()", which is not valid in standard SQL.
    QStringList marks;
    for (const QString &kind : design.kinds) {
        marks << u"?"_s;
        c.params << kind;
    }
    c.text += u" and classify in ("_s + marks.join(u","_s) + u") and sj>=? and sj<=?"_s;
    c.params << start << end;
    // The scope's text is appended as it is, so it has to be empty or bring its own leading "and".
    const SqlCondition units = scope.condition(u"dwbm"_s);
    c.text += units.text;
    c.params += units.params;
    return c;
}

QStringList FieldsOf(const Columns &columns)
{
    QStringList fields;
    for (const auto &c : columns)
        fields << c.first;
    return fields;
}

}  // namespace

const AdjustmentTabDesign &AdjustmentTabOf(AdjustmentTab tab)
{
    // Built on the first call, so it can copy kAdjust and kChange, which are set up when the
    // program loads. The lookup below does not test for a missing key: a new AdjustmentTab value
    // needs an entry here before it is used. Being static, the table outlives the references
    // handed out.
    static const QHash<int, AdjustmentTabDesign> designs{
        {int(AdjustmentTab::EquipmentAdjust), {u"设备"_s, kAdjust, AdjustColumns(), false}},
        {int(AdjustmentTab::EquipmentChange), {u"设备"_s, kChange, ChangeColumns(true), true}},
        {int(AdjustmentTab::FurnitureAdjust), {u"家具"_s, kAdjust, AdjustColumns(), true}},
        {int(AdjustmentTab::FurnitureChange), {u"家具"_s, kChange, ChangeColumns(true), true}},
        {int(AdjustmentTab::FurnitureIssue), {u"家具"_s, {u"领用"_s}, IssueColumns(), true}},
        {int(AdjustmentTab::BuildingAdjust), {u"房屋"_s, kAdjust, BuildingAdjustColumns(), true}},
        {int(AdjustmentTab::BuildingChange), {u"房屋"_s, {u"变更"_s}, ChangeColumns(false), true}},
        {int(AdjustmentTab::Modifications), {QString(), {u"修改"_s}, LogColumns(), false}},
        {int(AdjustmentTab::QuickReport), {QString(), kAdjust, AdjustColumns(), false}},
    };
    return *designs.find(int(tab));
}

// A blank code, a unit outside the scope or one not found in hzfmb comes back with recordCode,
// name and parent empty. Ordering by a7 makes the pick repeatable should several rows share the
// code.
AdjustmentUnit AdjustmentUnitOf(const db::Database &db, const UnitScope &scope, const QString &code)
{
    AdjustmentUnit unit;
    unit.code = code.trimmed();
    if (unit.code.isEmpty() || !scope.contains(unit.code))
        return unit;
    const QVariantMap row = db.row(u"select a7, a1, updwdm from hzfmb where dwdm=? order by a7"_s, {unit.code});
    unit.recordCode = row.value(u"a7"_s).toString().trimmed();
    unit.name = row.value(u"a1"_s).toString().trimmed();
    unit.parent = row.value(u"updwdm"_s).toString().trimmed();
    return unit;
}

ListQuery AdjustmentList(const UnitScope &scope, const AdjustmentRequest &request)
{
    const SqlCondition c = ListCondition(scope, request);
    // The modification log mixes asset types, so records of the same time are grouped by type
    // first; id settles remaining ties and keeps the order stable between runs.
    const QString order = request.tab == AdjustmentTab::Modifications ? u" order by sj, type, id"_s : u" order by sj, id"_s;
    // type, classify and total are fetched beyond the tab's own columns because the quick report
    // import copies them from these rows, and id is there to identify a record.
    return {u"select id, "_s + FieldsOf(AdjustmentTabOf(request.tab).columns).join(u", "_s) + u", type, classify, total from bdk"_s +
                c.text + order,
            c.params};
}

QString NoModificationsText()
{
    return u"该段时间无修改记录"_s;
}

void DeleteAdjustmentRecord(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request, qint64 id)
{
    if (!AdjustmentTabOf(request.tab).deletes)
        throw Refusal(u"该列表的记录不能删除。"_s);
    scope.require(request.unit.recordCode);
    // The record is looked for over the widest span of dates, so it can be deleted even if the
    // dates in the request have changed since it was listed. Unit, type, kind and scope still
    // apply: an id belonging to another tab matches nothing.
    AdjustmentRequest any = request;
    any.start = u"0001-01-01"_s;
    any.end = u"9999-12-31"_s;
    const SqlCondition c = ListCondition(scope, any);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Exactly one row must go. Any other count throws before commit is reached, so the deletion is
    // not committed.
    if (db.execute(u"delete from bdk"_s + c.text + u" and id=?"_s, c.params + QVariantList{id}) != 1)
        throw Refusal(u"该记录已不存在，请重新查询！"_s);
    tx.commit();
}

report::LaidOutDocument AdjustmentListDocument(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request)
{
    const QList<QVariantMap> rows = AdjustmentList(scope, request).rows(db);
    Columns columns = AdjustmentTabOf(request.tab).columns;
    // The printed change tables leave out quantity and places: the page width is shared by 9
    // columns instead of 12. The rows still hold those fields; they are just not laid out.
    if (request.tab == AdjustmentTab::EquipmentChange || request.tab == AdjustmentTab::FurnitureChange)
        columns = ChangeColumns(false);
    report::TableDesign design;
    design.title = u"资产调整情况表"_s;
    design.unitLeft = PrintedUnitOf(db, request.unit.recordCode).line();
    design.titleOnEveryPage = true;
    design.fontSize = 8;
    const double width = design.paper.contentWidth() / double(columns.size());
    for (const auto &c : columns) {
        QString caption = c.second;
        int decimals = -1;
        if (c.first == u"oldbuildarea"_s || c.first == u"newbuildarea"_s)
            caption += u"|平方米"_s;
        // Fields ending in "total" or "area", such as oldtotal or newbuildarea, print
        // right-aligned with two decimals. The rest, num included, keep -1 and stay on the left.
        if (c.first.endsWith(u"total"_s) || c.first.endsWith(u"area"_s))
            decimals = 2;
        report::TableColumn column = report::tableColumn(caption, c.first, width, decimals >= 0 ? Qt::AlignRight : Qt::AlignLeft, decimals);
        column.literalCaption = false;
        design.columns << column;
    }
    design.footerLeft = u"打印日期：{date}"_s;
    const report::ReportTable data = report::ReportTable::fromMaps(rows);
    return report::layoutReport(report::tableReport(design), data);
}

report::LaidOutDocument ChangeCardsDocument(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request)
{
    QString title, codeCaption, nameCaption;
    // Tabs without a card are refused here, before anything is read from the database.
    switch (request.tab) {
    case AdjustmentTab::EquipmentChange:
        title = u"设备变更卡"_s, codeCaption = u"设备编号"_s, nameCaption = u"设备名称"_s;
        break;
    case AdjustmentTab::FurnitureChange:
        title = u"家具变更卡"_s, codeCaption = u"家具编号"_s, nameCaption = u"家具名称"_s;
        break;
    case AdjustmentTab::BuildingChange:
        title = u"房屋变更卡"_s, codeCaption = u"房屋编号"_s, nameCaption = u"房屋名称"_s;
        break;
    default:
        throw Refusal(u"该列表没有变更卡。"_s);
    }
    const QList<QVariantMap> rows = AdjustmentList(scope, request).rows(db);
    using assets::CardCell;
    using assets::CardRow;
    report::ReportLayout layout;
    layout.name = title;
    layout.paper.size = QPageSize::A4;
    const double width = layout.paper.contentWidth() - 12;   // the stub's characters on the right
    report::Band &band = layout.detail;
    // The card is the detail band, repeated for each record, and newPage gives every record a page
    // of its own.
    band.newPage = true;
    band.add(report::Element::label(QRectF(0, 0, width, 12), title).withFont(16, true).aligned(Qt::AlignCenter));
    QList<CardRow> cardRows{
        {{CardCell::of(u"单位编号"_s, QString()), CardCell::column(codeCaption, u"code"_s)}, 10},
        {{CardCell::column(u"调整日期"_s, u"sj"_s), CardCell::column(u"分 类 号"_s, u"classifyno"_s)}, 10},
        {{CardCell::column(nameCaption, u"name"_s), CardCell::column(u"型  号"_s, u"specify"_s)}, 10},
        {{CardCell::column(u"原使用单位"_s, u"oldoffice"_s), CardCell::column(u"新使用单位"_s, u"newoffice"_s)}, 10},
        {{CardCell::column(u"原责任人"_s, u"oldman"_s), CardCell::column(u"新责任人"_s, u"newman"_s)}, 10},
    };
    // The building tab's design uses ChangeColumns(false), so field1 and field2 are not in its
    // rows and the card has no line for them.
    if (request.tab != AdjustmentTab::BuildingChange)
        cardRows << CardRow{{CardCell::column(u"原存放地点"_s, u"field1"_s), CardCell::column(u"新存放地点"_s, u"field2"_s)}, 10};
    double y = assets::AddCardRows(band, 16, width, cardRows) + 6;
    const QStringList signers{u"原负责人"_s, u"原保管人"_s, u"新负责人"_s, u"新保管人"_s};
    for (int i = 0; i < signers.size(); ++i)
        band.add(report::Element::label(QRectF(i * width / 4, y, width / 4, 8), signers.at(i) + u"："_s));
    y += 10;
    const QString stub = u"保管单位帐卡存根"_s;
    for (int i = 0; i < stub.size(); ++i)
        band.add(report::Element::label(QRectF(width + 4, 16 + i * 8, 8, 8), stub.at(i)).aligned(Qt::AlignCenter));
    // The stub's eight characters, 8 apart from 16 on, reach down to 80, so the band is at least
    // 84 high even when the rows and signatures end higher.
    band.height = std::max(y, 16.0 + stub.size() * 8) + 4;
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows));
}

QStringList QuickReportYears()
{
    QStringList years;
    for (int y : YearsUpTo(2007))
        years << u"%1年"_s.arg(y);
    return years;
}

QStringList QuickReportQuarters()
{
    return summary::QuickReportQuarterTexts();
}

int ImportAdjustmentsToQuickReport(const db::Database &db, const UnitScope &scope, const QuickReportImport &import)
{
    AdjustmentRequest request = import.list;
    // Whatever tab the caller had open, the import reads the quick report design: adjustments of
    // all asset types for the unit and dates given.
    request.tab = AdjustmentTab::QuickReport;
    const QString year = summary::CheckedQuickReportYear(import.yearText, import.quarter);
    // the records are read whole before the store is touched
    const QList<QVariantMap> records = AdjustmentList(scope, request).rows(db);
    summary::QuickReportRows target;
    target.table = QString::fromLatin1(summary::kQuickReportChangeTable);
    target.unitColumn = u"dwbm"_s;
    target.unit = request.unit.recordCode;
    target.year = year;
    target.quarter = import.quarter;
    // These 12 names must all be in the AdjustmentList select, since a name missing there would
    // give an empty value without any error. Each row is filled by position: the copied fields
    // first, then unit code, unit name, parent, year and quarter, in the same order as
    // target.columns.
    const QStringList copied{u"sj"_s,         u"type"_s,    u"classify"_s, u"code"_s,     u"name"_s,  u"classifyno"_s,
                             u"specify"_s,    u"num"_s,     u"oldtotal"_s, u"newtotal"_s, u"total"_s, u"memo"_s};
    target.columns = copied + QStringList{u"dwbm"_s, u"dwname"_s, u"updwdm"_s, u"nd"_s, u"jd"_s};
    for (const QVariantMap &r : records) {
        QVariantList values;
        for (const QString &c : copied)
            values << r.value(c);
        values << request.unit.recordCode << request.unit.name << request.unit.parent << year << import.quarter;
        target.rows << values;
    }
    // Both kinds of failure while writing reach the caller as a Refusal that starts with the
    // import message. A Refusal thrown in the first handler is not caught by the second, so the
    // prefix is added once. Refusals from the year check or the list come from outside this block
    // and keep their own text.
    try {
        return summary::ReplaceQuickReportRows(import.folder, target);
    } catch (const db::DbError &e) {
        throw Refusal(u"导入失败！\n"_s + e.message());
    } catch (const Refusal &r) {
        throw Refusal(u"导入失败！\n"_s + r.message());
    }
}

QString QuickReportImportedText()
{
    return u"导入成功！"_s;
}

}  // namespace quorin::analyses
