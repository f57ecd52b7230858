/*
 * Builds the four-class statistics, as holdings on a date and as increase/decrease over a period,
 * from one shared list of rows. Each row pairs a name with card sources whose filters are SQL
 * conditions on the national class code and class11. The holdings run evaluates the rows itself
 * and stores them in gz4tj, while the changes run hands the same scheme to the general
 * class-changes routine, which fills gz4zj. The list and print functions read a stored run, so a
 * run has to be written first.
 */
#include "statistics/logic/FourClassTables.h"

#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "statistics/logic/StatisticsUnits.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics {

namespace {

// The national class code and the eleven-class code of a card, empty for none.
const QString kCode = QStringLiteral("coalesce({a}.classifyno,'')");
// An empty string stands in for NULL because these tests are also negated: "not" over NULL is NULL
// in SQL, and a card without a code would then drop out of every equipment row.
const QString kClass = QStringLiteral("coalesce({a}.class11,'')");

// The outer brackets let callers put "not" before the result or join it with "and" without
// splitting the "or" chain. Pass at least one prefix, since an empty list gives "()", which is no
// condition.
QString beginsWithAny(const QStringList &prefixes)
{
    QStringList tests;
    for (const QString &p : prefixes)
        tests << kCode + QStringLiteral(" like '") + p + QStringLiteral("%'");
    return QLatin1Char('(') + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Must stay below kCode and kClass, which it reads while the file's constants are initialised in
// order of definition.
const QString kGeneral = QLatin1Char('(') + kClass + QStringLiteral(" in ('03','06') or ")
    + beginsWithAny({QStringLiteral("4631"), QStringLiteral("464"), QStringLiteral("465"), QStringLiteral("68"),
                     QStringLiteral("69"), QStringLiteral("71"), QStringLiteral("707"), QStringLiteral("708"),
                     QStringLiteral("748")})
    + QLatin1Char(')');

// Applies one condition to equipment and accessories alike, so both are sorted into rows by the
// same test.
QList<SourceOf> fourClassEquipment(const QString &condition)
{
    const ClassFilter classes{{}, {}, false, condition};
    return {{QStringLiteral("equipment"), classes}, {QStringLiteral("accessories"), classes}};
}

double toFen(double value)
{
    return RoundTo(value, 2);
}

}  // namespace

// The rows come in the order they are written. forChanges alters names only; codes, sources and
// conditions are the same for both tables, which keeps their classes comparable.
QList<SchemeRow> FourClassScheme(bool forChanges)
{
    // Tested ahead of the other equipment classes: a card with code 5 and class11 03 goes to row
    // 02, because rows 03 and 04 both begin with "not vehicle".
    const QString vehicle = QLatin1Char('(') + beginsWithAny({QStringLiteral("5")}) + QStringLiteral(" or ") + kClass
        + QStringLiteral("='05')");
    QList<SchemeRow> rows;
    rows.append({QStringLiteral("01"), forChanges ? QStringLiteral("房屋及构筑物类") : QStringLiteral("房屋及构筑物"),
                 {{QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}}});
    rows.append({QStringLiteral("02"), forChanges ? QStringLiteral("交通运输入工具类") : QStringLiteral("交通运输工具类"),
                 fourClassEquipment(vehicle)});
    // Land sits in the amount-only list, so its value joins this row while its quantity stays out
    // of the count of pieces.
    rows.append({QStringLiteral("03"), QStringLiteral("通用设备类"),
                 fourClassEquipment(QStringLiteral("not ") + vehicle + QStringLiteral(" and ") + kGeneral)
                     + QList<SourceOf>{{QStringLiteral("furniture"), {}}, {QStringLiteral("books"), {}}, {QStringLiteral("relics"), {}},
                                       {QStringLiteral("clothing"), {}}, {QStringLiteral("things"), {}}},
                 {{QStringLiteral("land"), {}}}});
    // The complement of rows 02 and 03: each equipment card meets exactly one of the three
    // conditions. Changing one condition alone would count cards twice or lose them.
    rows.append({QStringLiteral("04"), QStringLiteral("专用设备类"),
                 fourClassEquipment(QStringLiteral("not ") + vehicle + QStringLiteral(" and not ") + kGeneral)});
    const QString of = forChanges ? QStringLiteral("  ") : QStringLiteral("  其中:");
    // The final true marks the row as outside the totals, since rows 02 to 04 already hold every
    // equipment card.
    const auto ofWhich = [&](const char *code, const char16_t *name, const QString &condition) {
        rows.append({QString::fromLatin1(code), of + QString::fromUtf16(name), fourClassEquipment(condition), {}, true});
    };
    ofWhich("04(1)", u"医疗卫生类", beginsWithAny({QStringLiteral("45")}));
    // Leaves out the prefixes that kGeneral claims: code 7071 is counted in row 03 at most, never
    // here, while 7011 is listed here.
    ofWhich("04(2)", u"广播电视类",
            beginsWithAny({QStringLiteral("70")}) + QStringLiteral(" and not ")
                + beginsWithAny({QStringLiteral("707"), QStringLiteral("708")}));
    ofWhich("04(3)", u"科研类", kClass + QStringLiteral("='08' and not ") + beginsWithAny({QStringLiteral("748")}));
    ofWhich("04(4)", u"文化体育类", kClass + QStringLiteral("='09'"));
    ofWhich("04(5)", u"新闻出版、公安政法及其他类",
            beginsWithAny({QStringLiteral("43"), QStringLiteral("46")}) + QStringLiteral(" and not ")
                + beginsWithAny({QStringLiteral("4631"), QStringLiteral("464"), QStringLiteral("465")}));
    return rows;
}

// Returns the sum of the unrounded row amounts. The run stores no total row, so a caller that
// prints the table has to keep this value and pass it on.
double RunFourClassTable(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                         const QString &asOf, ScratchRun &run)
{
    RequireChosenUnits(units);
    const QString date = CheckedDate(asOf, {QStringLiteral("optiondate"), QStringLiteral("截止时间")}, EmptyDate::Refused);
    const OwnUnitCover own = ReadOwnUnitCover(db);
    Rules rules(db, session, scope, units);
    // Has to be set before the first heldAt call; the changes definition sets the same threshold,
    // so both tables count the same furniture.
    rules.setFurnitureThreshold(true);
    QList<QVariantMap> written;
    double total = 0;
    for (const SchemeRow &r : FourClassScheme()) {
        Figures held = rules.heldAt(r.sources, date);
        held.amount += rules.heldAt(r.amountOnly, date).amount;
        // The quantity is stored in the price column, and num is always 0.
        written << QVariantMap{{QStringLiteral("classify"), r.classify},        {QStringLiteral("code"), QString()},
                               {QStringLiteral("name"), r.name},                {QStringLiteral("specify"), QString()},
                               {QStringLiteral("price"), toFen(held.quantity)}, {QStringLiteral("num"), 0.0},
                               {QStringLiteral("total"), toFen(held.amount)},   {QStringLiteral("dwbm"), SqlText(own.code)},
                               {QStringLiteral("dwname"), SqlText(own.name)},   {QStringLiteral("updwdm"), SqlText(own.upperCode)},
                               {QStringLiteral("nd"), date}};
        if (!r.ofWhich)
            total += held.amount;
    }
    // Written only after every row has been computed, so a failure while reading figures leaves
    // the earlier run untouched.
    WriteResultRun(db, session, QStringLiteral("gz4tj"), written, run);
    return total;
}

ListQuery FourClassList(const ScratchRun &run)
{
    return RunRowsList(run, ElevenClassFields() + QStringList{QStringLiteral("dwname"), QStringLiteral("updwdm"),
                                                              QStringLiteral("nd")});
}

report::LaidOutDocument FourClassTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                               double total)
{
    using report::Element;
    report::ReportLayout layout = HoldingsTableLayout(QStringLiteral("预算单位资产四类统计表"), PrintedUnitOf(db, unitCode).line(),
                                                      {QPageSize::A4, QPageLayout::Landscape});
    // Uses the same paper as the layout above; change both together, or the total no longer lines
    // up with the right edge.
    const double width = report::Paper{QPageSize::A4, QPageLayout::Landscape}.contentWidth();
    const double y = layout.summary.height - 8;
    // The label ends where the figure's box begins: at a width of 270 it spans 175 to 200, and the
    // figure 200 to 270.
    layout.summary.add(Element::label({width - 95, y, 25, 7}, QStringLiteral("合   计：")).withFont(9));
    layout.summary.add(Element::label({width - 70, y, 70, 7}, NumberText(total)).withFont(9).aligned(Qt::AlignRight | Qt::AlignVCenter));
    return report::layoutReport(layout, report::ReportTable::fromMaps(FourClassList(run).rows(db), ElevenClassFields()));
}

void RunFourClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                         const QString &start, const QString &end, ScratchRun &run)
{
    RequireChosenUnits(units);
    // Built once, on the first call, and reused; it holds nothing that depends on the session,
    // units or period.
    static const ClassChangesDefinition definition = [] {
        ClassChangesDefinition d;
        // A scheme that is not empty takes the place of a class table, which is why classTable and
        // sources stay unset.
        d.scheme = FourClassScheme(true);
        d.resultTable = QStringLiteral("gz4zj");
        d.furnitureThreshold = true;
        d.roundQuantities = true;
        d.totalQuantitiesNull = true;
        // the rows of pieces (vehicles, general and special equipment and their "of which" rows)
        // count whole pieces; the buildings' areas keep their hundredths
        d.wholeCounts = [](const QString &classify) { return classify != QStringLiteral("01"); };
        return d;
    }();
    RunClassChanges(db, session, scope, units, start, end, definition, run);
}

report::LaidOutDocument FourClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                 const QString &start, const QString &end)
{
    return ClassChangesDocument(db, run, QStringLiteral("预算单位资产四类增减表"), unitCode, start, end);
}

}  // namespace quorin::statistics
