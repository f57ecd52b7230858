/*
 * Computes, stores, lists and prints the distribution of assets over units. A definition names the
 * table parts to sum; RunUnitDistribution lets the database sum each part by unit code, joins the
 * results in memory to the units in scope, and adds row totals and an optional total row. The
 * finished rows go to bmb as a new run through WriteResultRun, and DistributionList and
 * DistributionDocument read that run. The column order of DistributionFields ties these steps
 * together, since figures, captions and print columns are matched to it by position.
 */
#include "statistics/logic/UnitDistribution.h"

#include <QHash>

#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics {

namespace {

// Starts at zero, so a unit missing from a part's sums adds nothing to its row.
struct PairFigures {
    double quantity = 0;
    double value = 0;
};

// The part's own text comes first and the threshold is appended with its bound value. A part with
// a threshold needs a value expression, because that becomes the left side of the comparison.
SqlCondition partCondition(const DistributionPart &p, const Thresholds &t)
{
    SqlCondition where{p.condition, {}};
    if (p.threshold == DistributionPart::Threshold::Equipment)
        where += SqlCondition{QStringLiteral(" and %1>=?").arg(p.value), {t.equipment}};
    else if (p.threshold == DistributionPart::Threshold::Furniture)
        where += SqlCondition{QStringLiteral(" and %1>=?").arg(p.value), {t.furniture}};
    return where;
}

QString sums(const DistributionPart &p)
{
    // A missing expression is selected as a constant 0, so the columns sl and je exist for each
    // part and the readers need no special case.
    return QStringLiteral("%1 as sl, %2 as je")
        .arg(p.quantity.isEmpty() ? QStringLiteral("0") : QStringLiteral("sum(%1)").arg(p.quantity),
             p.value.isEmpty() ? QStringLiteral("0") : QStringLiteral("sum(%1)").arg(p.value));
}

// The part's sums per unit of the scope, by the unit's code.
QHash<QString, PairFigures> sumsByUnit(const db::Database &db, const DistributionPart &p, const Thresholds &t,
                                       const UnitScope &scope)
{
    // Text and parameters grow together, which keeps the placeholders and their values in the same
    // order when the scope is added.
    SqlCondition where = partCondition(p, t);
    where += scope.condition(QStringLiteral("dwbm"));
    QHash<QString, PairFigures> byUnit;
    for (const QVariantMap &row : db.rows(QStringLiteral("select dwbm, ") + sums(p) + QStringLiteral(" from ") + p.table
                                              + QStringLiteral(" where 1=1") + where.text + QStringLiteral(" group by dwbm"),
                                          where.params)) {
        // Adds instead of assigning: codes that differ only in surrounding blanks can come back as
        // separate groups, and after trimming they share one entry.
        PairFigures &f = byUnit[row.value(QStringLiteral("dwbm")).toString().trimmed()];
        f.quantity += row.value(QStringLiteral("sl")).toDouble();
        f.value += row.value(QStringLiteral("je")).toDouble();
    }
    return byUnit;
}

// The part's sums over the whole scope, rows of no unit yet included.
PairFigures sumsOverScope(const db::Database &db, const DistributionPart &p, const Thresholds &t, const UnitScope &scope)
{
    SqlCondition where = partCondition(p, t);
    where += scope.conditionWithUnstamped(QStringLiteral("dwbm"));
    // Without a group by the query gives one row even when nothing matches; its sums are then NULL
    // and read as 0.
    const QVariantMap row = db.row(QStringLiteral("select ") + sums(p) + QStringLiteral(" from ") + p.table
                                       + QStringLiteral(" where 1=1") + where.text,
                                   where.params);
    return {row.value(QStringLiteral("sl")).toDouble(), row.value(QStringLiteral("je")).toDouble()};
}

const QString kUnit00000 = QStringLiteral("00000");

}  // namespace

DistributionPart KindPart(const QString &quantityColumn, const QString &valueColumn, const QString &kind, CardSet cards,
                          bool withCount)
{
    const AssetKind &k = KindOf(kind);
    const DistributionPart::Threshold threshold = k.threshold == ThresholdKind::Equipment   ? DistributionPart::Threshold::Equipment
                                                  : k.threshold == ThresholdKind::Furniture ? DistributionPart::Threshold::Furniture
                                                                                            : DistributionPart::Threshold::None;
    // Without the count the quantity expression is empty, and the part then adds 0 to its quantity
    // column.
    return {quantityColumn, valueColumn, k.table, withCount ? k.count : QString(), k.value, k.cardsIn(cards, {}), threshold};
}

const DistributionDefinition &HoldingsDistribution()
{
    static const DistributionDefinition d = [] {
        DistributionDefinition def;
        const CardSet held = CardSet::Held;
        // Several parts may name the same columns, and their figures are added up: equipment and
        // accessories both go into yqsl and yqje.
        def.parts = {
            KindPart(QStringLiteral("yqsl"), QStringLiteral("yqje"), QStringLiteral("equipment"), held),
            KindPart(QStringLiteral("yqsl"), QStringLiteral("yqje"), QStringLiteral("accessories"), held),
            KindPart(QStringLiteral("jjsl"), QStringLiteral("jjje"), QStringLiteral("furniture"), held),
            KindPart(QStringLiteral("fwsl"), QStringLiteral("fwje"), QStringLiteral("buildings"), held),
            // an expansion adds its value to the building, not its area
            KindPart(QStringLiteral("fwsl"), QStringLiteral("fwje"), QStringLiteral("expansions"), held, false),
            KindPart(QStringLiteral("tssl"), QStringLiteral("tsje"), QStringLiteral("books"), held),
        };
        // wholeOnUnit00000 stays false here, so these parts are summed on each unit's own row like
        // the ones above.
        def.otherAssets = {
            KindPart(QStringLiteral("tdsl"), QStringLiteral("tdje"), QStringLiteral("land"), held),
            KindPart(QStringLiteral("sxsl"), QStringLiteral("sxje"), QStringLiteral("things"), held),
            KindPart(QStringLiteral("bfsl"), QStringLiteral("bfje"), QStringLiteral("clothing"), held),
            KindPart(QStringLiteral("wwsl"), QStringLiteral("wwje"), QStringLiteral("relics"), held),
        };
        def.roundToFen = true;
        def.totalRowName = DistributionTotalName();
        return def;
    }();
    return d;
}

QString DistributionTotalName()
{
    return QStringLiteral(" 合 计");
}

// Each part is queried once for the whole scope, not once per unit. A unit without cards still
// gets a row, filled with zeros, while a dwbm that belongs to no listed unit reaches no row
// through the per-unit sums.
void RunUnitDistribution(const db::Database &db, const Session &session, const UnitScope &scope,
                         const DistributionDefinition &definition, ScratchRun &run)
{
    const Thresholds thresholds = ReadThresholds(db);
    QList<DistributionPart> perUnit = definition.parts;
    if (!definition.wholeOnUnit00000)
        perUnit += definition.otherAssets;
    QList<QHash<QString, PairFigures>> unitSums;
    // Entry i holds the sums of perUnit entry i; the loop over the units relies on the two lists
    // running in step.
    for (const DistributionPart &p : perUnit)
        unitSums << sumsByUnit(db, p, thresholds, scope);

    const QStringList fields = DistributionFields();
    // Skips xh and name and takes the sixteen quantity and value columns, which leaves out hj, the
    // last field.
    const QStringList figures = fields.mid(2, 16);
    const auto round = [&definition](double v) { return definition.roundToFen ? RoundTo(v, 2) : v; };
    QHash<QString, double> totals;
    QList<QVariantMap> written;
    // The unit table calls its code dwdm, whereas the asset tables carry it as dwbm, so the scope
    // condition is built anew for this column.
    const SqlCondition units = scope.condition(QStringLiteral("dwdm"));
    for (const QVariantMap &unit : db.rows(QStringLiteral("select dwdm, a1 from hzfmb where 1=1") + units.text
                                               + QStringLiteral(" order by xx_1, shenh, dwdm"),
                                           units.params)) {
        const QString code = unit.value(QStringLiteral("dwdm")).toString().trimmed();
        QHash<QString, double> row;
        for (int i = 0; i < perUnit.size(); ++i) {
            const PairFigures f = unitSums.at(i).value(code);
            row[perUnit.at(i).quantityColumn] += f.quantity;
            row[perUnit.at(i).valueColumn] += f.value;
        }
        // These sums appear only if the unit "00000" is itself among the units the scope returns.
        if (definition.wholeOnUnit00000 && code == kUnit00000) {
            for (const DistributionPart &p : definition.otherAssets) {
                const PairFigures f = sumsOverScope(db, p, thresholds, scope);
                row[p.quantityColumn] += f.quantity;
                row[p.valueColumn] += f.value;
            }
        }
        QVariantMap values{{QStringLiteral("name"), unit.value(QStringLiteral("a1")).toString()},
                           {QStringLiteral("dwbm"), code}};
        double total = 0;
        for (int i = 0; i < figures.size(); ++i) {
            const double v = row.value(figures.at(i));
            values[figures.at(i)] = round(v);
            // The totals collect the unrounded figures. With rounding on, two units of 0.004 each
            // are stored as 0.00, but the total row shows 0.01, from 0.008; adding up the stored
            // figures would give 0.00.
            totals[figures.at(i)] += v;
            // Odd positions are the values: yqsl is at 0 and yqje at 1. Quantities stay out of hj,
            // since pieces and areas cannot be added to money.
            if (i % 2 == 1)
                total += v;
        }
        values[QStringLiteral("hj")] = round(total);
        totals[QStringLiteral("hj")] += total;
        written << values;
    }
    if (!definition.totalRowName.isEmpty()) {
        // Appended last, so it also gets the last place number. Its dwbm is empty because it
        // belongs to no unit, and with no units in scope it is still written, with zeros.
        QVariantMap values{{QStringLiteral("name"), definition.totalRowName}, {QStringLiteral("dwbm"), QString()}};
        for (const QString &f : figures + QStringList{QStringLiteral("hj")})
            values[f] = round(totals.value(f));
        written << values;
    }

    // The reading and summing are finished by now, so the write transaction covers no more than
    // storing the rows.
    WriteResultRun(db, session, QStringLiteral("bmb"), written, run);
}

ListQuery DistributionList(const ScratchRun &run)
{
    return RunRowsList(run, DistributionFields());
}

QStringList DistributionCaptions()
{
    // One caption for each entry of DistributionFields, in the same order; a column added there
    // needs its caption at the same position.
    return {QStringLiteral("序号"),         QStringLiteral("部门"),         QStringLiteral("设备数量"),
            QStringLiteral("设备金额"),     QStringLiteral("家具数量"),     QStringLiteral("家具金额"),
            QStringLiteral("房屋建筑面积"), QStringLiteral("房屋总造价"),   QStringLiteral("图书数量"),
            QStringLiteral("图书金额"),     QStringLiteral("土地数量"),     QStringLiteral("土地金额"),
            QStringLiteral("动植物数量"),   QStringLiteral("动植物金额"),   QStringLiteral("被服数据"),
            QStringLiteral("被服金额"),     QStringLiteral("文物及陈列品数量"), QStringLiteral("文物及陈列品金额"),
            QStringLiteral("合计金额")};
}

report::LaidOutDocument DistributionDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                             const QString &title, const QString &subtitle)
{
    report::TableDesign design;
    design.title = title;
    design.subtitle = subtitle;
    // unitCode affects this printed line alone; the rows below come from the whole run.
    design.unitLeft = PrintedUnitOf(db, unitCode).line();
    // a page 420 mm wide and 297 mm long, 10 mm margins
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = {10, 10, 10, 10};
    // Matched to the fields by index, so both lists need the same length and order. The wording
    // differs in places from the grid's captions, so a change to one does not carry over to the
    // other.
    const QStringList heads{QStringLiteral("序号"),     QStringLiteral("部门"),         QStringLiteral("设备数量"),
                            QStringLiteral("设备金额"), QStringLiteral("家具数量"),     QStringLiteral("家具金额"),
                            QStringLiteral("房屋建筑面积"), QStringLiteral("房屋总造价"), QStringLiteral("图书数量"),
                            QStringLiteral("图书金额"), QStringLiteral("土地数量"),     QStringLiteral("土地金额"),
                            QStringLiteral("牲畜数量"), QStringLiteral("牲畜金额"),     QStringLiteral("被服数量"),
                            QStringLiteral("被服金额"), QStringLiteral("文物数量"),     QStringLiteral("文物金额"),
                            QStringLiteral("合计金额")};
    const QStringList fields = DistributionFields();
    const double width = design.paper.contentWidth();
    // The seventeen columns are the sixteen figures and hj. Of the 400 mm between the margins, 10
    // go to the number and 40 to the name, which leaves 350 / 17, about 20.6 mm, for each.
    const double figureWidth = (width - 10 - 40) / 17;
    for (int i = 0; i < fields.size(); ++i) {
        const double w = i == 0 ? 10 : i == 1 ? 40 : figureWidth;
        design.columns << report::tableColumn(heads.at(i), fields.at(i), w, i < 2 ? Qt::AlignLeft : Qt::AlignRight,
                                              i == 0 ? 0 : i == 1 ? -1 : 2);
    }
    design.fontSize = 8;
    design.footerLeft = QStringLiteral("第.{page}.页");
    design.footerCenter.clear();
    design.footerRight = QStringLiteral("打印时间：{date}");
    // before any run the page is laid out without rows
    const QList<QVariantMap> rows = run.isEmpty() ? QList<QVariantMap>() : DistributionList(run).rows(db);
    // Columns find their values by field name, so the rows must be keyed by the same names the
    // columns were built from.
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows, fields));
}

}  // namespace quorin::statistics
