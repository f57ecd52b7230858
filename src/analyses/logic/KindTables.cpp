/*
 * Turns the kinds stored in classifycl into a table of figures per kind and lays a finished run
 * out for print. Both run functions check their dates, open a writing transaction, read the kinds,
 * ask the statistics rules for each kind's figures through kindSources and hand the rows from
 * kindRow to WriteResultRun before committing. KindRowsList reads a run back, and
 * KindTableDocument prints from that same query. The order in figureFields holds the parts
 * together: it shapes the columns of the run table and decides which figure kindRow stores under
 * which name.
 */
#include "analyses/logic/KindTables.h"

#include "analyses/logic/CardTests.h"

#include "core/data/FieldChecks.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;
using statistics::Figures;
using statistics::Rules;
using statistics::Source;
using statistics::SourceOf;

const QString kTable = u"classifycl"_s;
const QString kKindRuns = u"classifycl_tj"_s;

// The figures of a kind's row, in the order of the grid's columns.
const QStringList &figureFields()
{
    // Four pairs of quantity and amount: opening, increase, decrease, closing. kindRow walks this
    // list and its own array of eight with one index, so a name added here needs an element there
    // as well, or the loop reads past the array.
    static const QStringList fields{u"startnum"_s, u"starttotal"_s, u"addnum"_s, u"addtotal"_s,
                                    u"subnum"_s,   u"subtotal"_s,   u"endnum"_s, u"endtotal"_s};
    return fields;
}

// Plain pointers suffice because they point at string literals, which live as long as the program.
struct StandardKind {
    const char16_t *code;
    const char16_t *name;
};

// The kinds an installation starts with: vehicles by the national code of motor vehicles, buildings
// by the groups of the building codes, structures as one kind.
const QList<StandardKind> &standardVehicles()
{
    static const QList<StandardKind> kinds{
        {u"5311", u"载货汽车"}, {u"5312", u"越野车"}, {u"5315", u"客车"}, {u"5316", u"轿车"}};
    return kinds;
}

const QList<StandardKind> &standardBuildings()
{
    // The codes differ in length, but none is the beginning of another, so a card with classifyno
    // 0231 counts under 023 alone. Keep that when adding one, since a new code 02 would count the
    // cards of 021 to 029 a second time.
    static const QList<StandardKind> kinds{
        {u"021", u"生产用房"},     {u"022", u"交通邮电用房"}, {u"023", u"办公用房"},
        {u"024", u"科研、气象用房"}, {u"025", u"文化教育用房"}, {u"026", u"医疗卫生用房"},
        {u"027", u"特殊用房"},     {u"028", u"生活、娱乐、市政公共设施、服务业用房"},
        {u"029", u"其他用房"},     {u"03", u"构筑物"}};
    return kinds;
}

void seedKinds(const db::Database &db, const QString &type, const QList<StandardKind> &kinds)
{
    // One existing row of the ntype is enough to leave the breakdown alone, so renamed or partly
    // deleted kinds survive another seeding. Once the last row is gone, the next seeding inserts
    // the whole standard list again.
    if (db.scalar(u"select count(*) from classifycl where ntype=?"_s, {type}).toInt() > 0)
        return;
    for (const StandardKind &k : kinds)
        db.execute(u"insert into classifycl (ntype, code, name, startnum, starttotal, addnum, addtotal, subnum, subtotal,"
                   " endnum, endtotal) values (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0)"_s,
                   {type, QString::fromUtf16(k.code), QString::fromUtf16(k.name)});
}

// The sources of a kind: the cards whose classifyno begins with the code.
QList<SourceOf> kindSources(KindBreakdown breakdown, const QString &code)
{
    // The same prefix filter goes to both sources, so accessories and expansions are picked by the
    // same code as the main cards and add to the same kind's figures.
    statistics::ClassFilter kind;
    kind.condition = BeginsWithTest();
    kind.conditionParams = PrefixPatterns({code});
    if (breakdown == KindBreakdown::Vehicles)
        return {{QStringLiteral("equipment"), kind}, {QStringLiteral("accessories"), kind}};
    // Whatever is not Vehicles lands here, as it does in KindTypeOf; a third breakdown needs its
    // own branch in both.
    return {{QStringLiteral("buildings"), kind}, {QStringLiteral("expansions"), kind}};
}

struct Kind {
    QString code;
    QString name;
};

// The kinds of the breakdown in code order (a code given twice is computed twice).
QList<Kind> kindsOf(const db::Database &db, KindBreakdown breakdown)
{
    QList<Kind> kinds;
    // The id settles the order of rows that share a code, so repeated runs list them alike.
    for (const QVariantMap &row :
         db.rows(u"select code, name from classifycl where ntype=? order by code, id"_s, {KindTypeOf(breakdown)}))
        kinds.append({row.value(u"code"_s).toString(), row.value(u"name"_s).toString()});
    return kinds;
}

// RunKindHoldings passes empty figures for the last three groups. Rounding to two places happens
// only here, after the closing has been worked out: 1.004 plus 1.004 makes 2.008 and is stored as
// 2.01.
QVariantMap kindRow(const Kind &kind, const Figures &start, const Figures &added, const Figures &taken, const Figures &end)
{
    const auto fen = [](double v) { return RoundTo(v, 2); };
    // The position decides the column: element 4, taken.quantity, is stored as subnum.
    const double figures[] = {start.quantity, start.amount, added.quantity, added.amount,
                              taken.quantity, taken.amount, end.quantity,   end.amount};
    QVariantMap row{{u"code"_s, kind.code}, {u"name"_s, kind.name}};
    for (int i = 0; i < figureFields().size(); ++i)
        row.insert(figureFields().at(i), fen(figures[i]));
    return row;
}

// An empty date is refused, not replaced by a default. Callers go on with the returned text, not
// with what was typed.
QString checkedDate(const QString &text, const char *field, const QString &caption)
{
    return CheckedDate(text, {QString::fromLatin1(field), caption}, EmptyDate::Refused);
}

}  // namespace

void DeclareKindTables(db::SchemaRegistry &schema)
{
    // the figures of classifycl are no longer written (each run writes its own rows); they stay
    // declared so that a stored database keeps its format
    schema.table(kTable,
                 u"id:id, ntype:v20, code:v50, name:v100, startnum:f, starttotal:f, addnum:f, addtotal:f, subnum:f,"
                 " subtotal:f, endnum:f, endtotal:f"_s,
                 u"analyses"_s);
    // Matches the query of kindsOf, which picks one ntype and sorts by code.
    schema.index(kTable, u"ix_classifycl_kind"_s, {u"ntype"_s, u"code"_s});
    schema.seed(u"vehicle and building kinds"_s, &SeedStandardKinds, u"analyses"_s);
    // The columns of the run table follow figureFields (startnum becomes "startnum:f"), whereas
    // the same names in classifycl above are written out by hand.
    QStringList figures;
    for (const QString &f : figureFields())
        figures << f + u":f"_s;
    DeclareScratchTable(schema, kKindRuns, u"code:v50, name:v100, "_s + figures.join(u", "_s), u"analyses"_s);
}

void SeedStandardKinds(const db::Database &db)
{
    seedKinds(db, KindTypeOf(KindBreakdown::Vehicles), standardVehicles());
    seedKinds(db, KindTypeOf(KindBreakdown::Buildings), standardBuildings());
}

// The text is stored in the rows of classifycl. Changing it would hide the existing kinds from
// kindsOf and make seedKinds insert the standard ones under the new text.
QString KindTypeOf(KindBreakdown breakdown)
{
    return breakdown == KindBreakdown::Vehicles ? u"车辆"_s : u"房屋"_s;
}

QStringList KindHoldingsFields()
{
    return {u"code"_s, u"name"_s, u"startnum"_s, u"starttotal"_s};
}

// After code and name come the names of figureFields in the same order; KindTableDocument relies
// on the figures starting at index 2.
QStringList KindChangesFields()
{
    return {u"code"_s,     u"name"_s,   u"startnum"_s, u"starttotal"_s, u"addnum"_s,
            u"addtotal"_s, u"subnum"_s, u"subtotal"_s, u"endnum"_s,     u"endtotal"_s};
}

void RunKindHoldings(const db::Database &db, const Session &session, const UnitScope &scope,
                     const statistics::UnitChoice &units, KindBreakdown breakdown, const QString &asOf,
                     ScratchRun &run)
{
    // Checked before the transaction opens, so a refused date starts no writing.
    const QString date = checkedDate(asOf, "optiondate", u"截止时间"_s);
    // The kinds are read, the figures computed and the run written inside one transaction; an
    // exception on the way leaves before the commit.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const Rules rules(db, session, scope, units);
    QList<QVariantMap> rows;
    for (const Kind &kind : kindsOf(db, breakdown))
        rows << kindRow(kind, rules.heldAt(kindSources(breakdown, kind.code), date), {}, {}, {});
    statistics::WriteResultRun(db, session, kKindRuns, rows, run);
    transaction.commit();
}

void RunKindChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                    const statistics::UnitChoice &units, KindBreakdown breakdown, const QString &start,
                    const QString &end, ScratchRun &run)
{
    const QString s = checkedDate(start, "startdate", u"起始时间"_s);
    const QString e = checkedDate(end, "enddate", u"终止时间"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const Rules rules(db, session, scope, units);
    QList<QVariantMap> rows;
    for (const Kind &kind : kindsOf(db, breakdown)) {
        const QList<SourceOf> sources = kindSources(breakdown, kind.code);
        const Figures opening = rules.heldAtStart(sources, s);
        const Figures added = rules.additions(sources, s, e);
        const Figures taken = rules.reductions(sources, s, e);
        // The closing is derived from the other three and not queried, so a row balances by
        // construction: 10 held at the start, 3 added and 1 taken close at 12.
        Figures closing = opening;
        closing += added;
        closing -= taken;
        rows << kindRow(kind, opening, added, taken, closing);
    }
    statistics::WriteResultRun(db, session, kKindRuns, rows, run);
    transaction.commit();
}

ListQuery KindRowsList(const ScratchRun &run, const QStringList &fields)
{
    // Column names are joined into the SQL text and cannot be bound as parameters, so each must be
    // a known column of classifycl_tj before it gets there.
    for (const QString &f : fields)
        db::requireKnown(kKindRuns, f);
    // The run's condition is appended straight after "where 1=1", which gives it something to
    // attach to; its values travel separately in params.
    const SqlCondition mine = run.rows();
    return {u"select "_s + fields.join(u", "_s) + u" from "_s + kKindRuns + u" where 1=1"_s + mine.text + u" order by xh"_s,
            mine.params};
}

report::LaidOutDocument KindTableDocument(const db::Database &db, const ScratchRun &run, KindBreakdown breakdown,
                                          bool changes, const QString &title, const QString &unitCode,
                                          const QString &periodLine)
{
    report::TableDesign design;
    design.title = title;
    design.unitLeft = PrintedUnitOf(db, unitCode).line();
    design.unitRight = periodLine + u"    金额：元"_s;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = changes ? QPageLayout::Landscape : QPageLayout::Portrait;
    const double width = design.paper.contentWidth();
    const QStringList fields = changes ? KindChangesFields() : KindHoldingsFields();
    const QString quantity = breakdown == KindBreakdown::Vehicles ? u"数量"_s : u"面积"_s;
    const QStringList heads = changes
        ? QStringList{u"期初数|"_s + quantity, u"期初数|金额"_s, u"本期增加|"_s + quantity, u"本期增加|金额"_s,
                      u"本期减少|"_s + quantity, u"本期减少|金额"_s, u"期末数|"_s + quantity, u"期末数|金额"_s}
        : QStringList{u"数量（或面积）"_s, u"金  额"_s};
    // The name column takes what the fixed ones leave of the content width: 18 + 8 * 26 = 226 mm
    // are fixed in the changes table, 18 + 2 * 40 = 98 mm in the holdings.
    const double figureWidth = changes ? 26 : 40;
    design.columns << report::tableColumn(u"类别"_s, u"code"_s, 18)
                   << report::tableColumn(u"资产分类名"_s, u"name"_s, width - 18 - figureWidth * heads.size());
    // heads holds the figure headings only, so heading i belongs to field i + 2. For i = 3 that is
    // 本期增加|金额 with addtotal; odd positions are amounts and get two decimals.
    for (int i = 0; i < heads.size(); ++i)
        // quantities (or areas) as counted, amounts in yuan and fen
        design.columns << report::tableColumn(heads.at(i), fields.at(i + 2), figureWidth, Qt::AlignRight, i % 2 == 0 ? -1 : 2);
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    // The label goes 2 mm below whatever tableReport put into the summary band, so the old height
    // has to be read before it is raised. The added 8 mm hold the label's 7.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(report::Element::label({0, y, 70, 7}, u"打印日期：{date}"_s).withFont(design.fontSize));
    const ListQuery list = KindRowsList(run, fields);
    return report::layoutReport(layout, report::ReportTable::fromMaps(db.rows(list.sql, list.params), fields));
}

}  // namespace quorin::analyses
