/*
 * Says which cards make up each of the six classes and hands that, as one definition, to the
 * class-change routine that does the computing. SixClassSources and SixClassOtherSources pair
 * asset kinds with class filters; SixClassChangesDefinition bundles them with the table names and
 * the rounding and quantity rules. RunSixClassChanges fills a run from the definition, and
 * SixClassChangesDocument prints such a run.
 */
#include "statistics/logic/SixClassTables.h"

#include "core/data/AssetKinds.h"
#include "core/data/Units.h"
#include "statistics/logic/StatisticsUnits.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics {

namespace {

// The six-class column of equipment and its accessories.
QString sixClasses()
{
    return KindOf(QStringLiteral("equipment")).sixClassColumn;
}

// Both kinds get the same filter, so accessories are classed by their own code in the same column
// as equipment.
QList<SourceOf> sixClassEquipment(const QString &code)
{
    const ClassFilter classes{sixClasses(), {code}, false};
    return {{QStringLiteral("equipment"), classes}, {QStringLiteral("accessories"), classes}};
}

}  // namespace

QList<SourceOf> SixClassSources(int code)
{
    // Code 3, for example, gives three sources: furniture without a class filter, then equipment
    // and accessories of "03". An unknown code gives an empty list.
    switch (code) {
    case 1:
        return {{QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}};
    case 2:
        return sixClassEquipment(QStringLiteral("02"));
    case 3:
        return QList<SourceOf>{{QStringLiteral("furniture"), {}}} + sixClassEquipment(QStringLiteral("03"));
    case 4:
        return QList<SourceOf>{{QStringLiteral("relics"), {}}} + sixClassEquipment(QStringLiteral("04"));
    case 5:
        return {{QStringLiteral("books"), {}}};
    case 6:
        return {{QStringLiteral("land"), {}}, {QStringLiteral("clothing"), {}}, {QStringLiteral("things"), {}}};
    default:
        return {};
    }
}

QList<SourceOf> SixClassOtherSources()
{
    // These must be the codes that SixClassSources passes to sixClassEquipment. A code added there
    // but not here would be counted in its class and again among the others.
    const ClassFilter others{sixClasses(), {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}, true};
    return {{QStringLiteral("equipment"), others}, {QStringLiteral("accessories"), others}};
}

const ClassChangesDefinition &SixClassChangesDefinition()
{
    // Built once, on the first call, and kept for the life of the program, so callers may hold the
    // reference.
    static const ClassChangesDefinition d = [] {
        ClassChangesDefinition def;
        def.classTable = QStringLiteral("classify6");
        def.resultTable = QStringLiteral("gz6zj");
        def.sources = SixClassSources;
        def.others = SixClassOtherSources();
        def.furnitureThreshold = true;
        def.roundQuantities = true;
        def.totalQuantitiesNull = true;
        def.withoutQuantities = [](int code) { return code == 6; };
        def.wholeCounts = [](const QString &classify) {
            // Text that is no number converts to 0 and falls outside the range. "3" counts in
            // whole pieces; "1", a floor area, does not.
            const int code = classify.toInt();
            return code >= 2 && code <= 4;
        };
        def.stampSingleUnit = true;
        return def;
    }();
    return d;
}

void RunSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                        const QString &start, const QString &end, ScratchRun &run)
{
    // Checked before RunClassChanges is given the run to replace.
    RequireChosenUnits(units);
    RunClassChanges(db, session, scope, units, start, end, SixClassChangesDefinition(), run);
}

report::LaidOutDocument SixClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                const QString &start, const QString &end)
{
    return ClassChangesDocument(db, run, QStringLiteral("固定资产六类增减表"), unitCode, start, end);
}

}  // namespace quorin::statistics
