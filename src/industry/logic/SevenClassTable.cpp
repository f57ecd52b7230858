#include "industry/logic/SevenClassTable.h"

#include <algorithm>
#include <cmath>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "industry/logic/ClassCodes.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"

using namespace Qt::StringLiterals;

namespace quorin::industry {

// The helpers are named apart: the library's files are compiled together.
namespace {
namespace seven {

using statistics::ClassFilter;
using statistics::Figures;
using statistics::SourceOf;

const QString kResultTable = u"tj_gz6zj"_s;

// The internal classes the cards name; every other text (none included) is class 08's.
const QString kInstruments = u"B.专用设备-仪器"_s;
const QString kOtherDedicated = u"B.专用设备-其它"_s;
const QString kGeneral = u"C.一般设备"_s;
const QString kTransport = u"F.交通运输设备"_s;

QStringList namedClasses()
{
    return {kInstruments, kOtherDedicated, kGeneral, kTransport};
}

// Equipment with its accessories of the internal classes (other: of every class but these).
QList<SourceOf> equipmentOf(const QStringList &classes, bool other = false)
{
    QList<SourceOf> sources;
    for (const QString &key : {u"equipment"_s, u"accessories"_s})
        sources << SourceOf{key, ClassFilter{KindOf(key).internalClassColumn, classes, other}};
    return sources;
}

// Furniture of the internal classes (other: of every class but these, none included). The class
// is a condition on the card: furniture has no class column the rule groups by.
SourceOf furnitureOf(const QStringList &classes, bool other = false)
{
    ClassFilter filter;
    QStringList marks;
    for (const QString &c : classes) {
        marks << u"?"_s;
        filter.conditionParams << c;
    }
    filter.condition = u"coalesce({a}.%1,'') %2 (%3)"_s.arg(KindOf(u"furniture"_s).internalClassColumn,
                                                           other ? u"not in"_s : u"in"_s, marks.join(QLatin1Char(',')));
    return {u"furniture"_s, filter};
}

// A class's sources: those whose quantities are items, counted as whole numbers, and those taken
// as read (areas, and the land, clothing and animals that class 08 adds to its items).
struct SevenClassRule {
    QList<SourceOf> items;
    QList<SourceOf> asRead;
};

SevenClassRule ruleOf(int code)
{
    switch (code) {
    case 1:
        return {{}, {{u"buildings"_s, {}}, {u"expansions"_s, {}}}};
    case 2:
        return {equipmentOf({kInstruments}), {}};
    case 3:
        return {equipmentOf({kOtherDedicated}), {}};
    case 4:
        return {equipmentOf({kGeneral}) << furnitureOf({kGeneral}), {}};
    case 5:
        return {{{u"books"_s, {}}}, {}};
    case 6:
        return {{{u"relics"_s, {}}}, {}};
    case 7:
        return {equipmentOf({kTransport}), {}};
    case 8:
        // furniture of any class but 一般设备 (an equipment class included) is counted here, so the
        // totals hold every card
        return {equipmentOf(namedClasses(), true) << furnitureOf({kGeneral}, true),
                {{u"land"_s, {}}, {u"clothing"_s, {}}, {u"things"_s, {}}}};
    default:
        return {};
    }
}

// The label (y11) and the sort key (y12) of a class row. A code of no class has no label and sorts
// with class 08, after it (the rows are sorted stably, in the order of their codes' numbers).
QPair<QString, QString> labelOf(const QString &code)
{
    static const QHash<QString, QPair<QString, QString>> labels{
        {u"01"_s, {u"一"_s, u"01"_s}},   {u"02"_s, {u"  ①"_s, u"03"_s}}, {u"03"_s, {u"  ②"_s, u"04"_s}},
        {u"04"_s, {u"三"_s, u"05"_s}},   {u"05"_s, {u"四"_s, u"06"_s}},   {u"06"_s, {u"五"_s, u"07"_s}},
        {u"07"_s, {u"六"_s, u"08"_s}},   {u"08"_s, {u"七"_s, u"09"_s}}};
    return labels.value(code, {QString(), u"09"_s});
}

const QStringList &figureFields()
{
    static const QStringList fields = statistics::IncreaseDecreaseFields().mid(2);   // startnum ... endtotal
    return fields;
}

// The eight figures of a row, each kept to the fen.
QList<double> figuresOf(const Figures &start, const Figures &added, const Figures &taken)
{
    Figures closing = start;
    closing += added;
    closing -= taken;
    QList<double> values;
    for (const Figures &f : {start, added, taken, closing})
        values << RoundTo(f.quantity, 2) << RoundTo(f.amount, 2);
    return values;
}

// The units counted: the window's chosen units, or the current unit when it is among them.
statistics::UnitChoice unitsCounted(const db::Database &db, const Session &session, const SevenClassRequest &request)
{
    if (request.allUnits)
        return statistics::UnitChoice::selected(request.chosen);
    const QString current = session.CurUnitCode.trimmed();
    if (ChosenUnitCodes(db, request.chosen).contains(current))
        return statistics::UnitChoice::listed({current});
    return statistics::UnitChoice::listed({});
}

}  // namespace seven
}  // namespace

QList<statistics::SourceOf> SevenClassSources(int code)
{
    const seven::SevenClassRule rule = seven::ruleOf(code);
    return rule.items + rule.asRead;
}

QString DedicatedEquipmentRowName()
{
    return u"专用设备"_s;
}

QString SevenClassTotalName()
{
    return statistics::ChangesTotalName();
}

void RunSevenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                          const SevenClassRequest &request, ScratchRun &run)
{
    const QString s = CheckedDate(request.start, {u"startdate"_s, u"起始时间"_s}, EmptyDate::Refused);
    const QString e = CheckedDate(request.end, {u"enddate"_s, u"终止时间"_s}, EmptyDate::Refused);
    if (!request.allUnits && session.CurUnitCode.trimmed().isEmpty())
        throw Refusal(u"请先选择统计部门"_s);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QList<ClassRow> classes = ReadClassList(db, u"tj_classify6"_s, u"七类分类表"_s);
    statistics::Rules rules(db, session, scope, seven::unitsCounted(db, session, request));
    rules.setFurnitureThreshold(true);
    QList<QList<statistics::SourceOf>> sources;
    for (const ClassRow &c : classes) {
        const seven::SevenClassRule rule = seven::ruleOf(c.number);
        sources << rule.items << rule.asRead;
    }
    const statistics::Movements sums = rules.movementsEach(sources, {s}, e);

    const statistics::OwnUnitCover own = statistics::ReadOwnUnitCover(db);
    const auto rowOf = [&](const QString &classify, const QString &label, const QString &key, const QString &name,
                           const QList<double> &values) {
        QVariantMap row{{u"username"_s, SqlText(session.CurUnitCode)}, {u"classify"_s, classify}, {u"y11"_s, label},
                        {u"y12"_s, key},                              {u"name"_s, name},
                        {u"dwbm"_s, SqlText(own.code)},               {u"dwname"_s, SqlText(own.name)},
                        {u"updwdm"_s, SqlText(own.upperCode)},        {u"nd"_s, e}};
        for (int i = 0; i < seven::figureFields().size(); ++i)
            row.insert(seven::figureFields().at(i), values.at(i));
        return row;
    };
    // the summary rows add up the class rows as written, to the fen already
    const auto sumOf = [](const QList<QList<double>> &rows) {
        QList<double> total(8, 0.0);
        for (const QList<double> &r : rows)
            for (int i = 0; i < 8; ++i)
                total[i] += r.at(i);
        for (double &v : total)
            v = RoundTo(v, 2);   // the sum of figures in fen, without the binary fractions of adding
        return total;
    };

    QList<QVariantMap> written;
    QList<QList<double>> classValues, dedicated;
    for (int i = 0; i < classes.size(); ++i) {
        const ClassRow &c = classes.at(i);
        const qsizetype items = 2 * i, asRead = 2 * i + 1;
        statistics::Figures start = sums.opening.at(items), added = sums.additions.constFirst().at(items),
                taken = sums.reductions.constFirst().at(items);
        for (statistics::Figures *f : {&start, &added, &taken})
            f->quantity = std::nearbyint(f->quantity);   // items are whole: to the nearest, halves to even
        start += sums.opening.at(asRead);
        added += sums.additions.constFirst().at(asRead);
        taken += sums.reductions.constFirst().at(asRead);
        const QList<double> values = seven::figuresOf(start, added, taken);
        const QPair<QString, QString> label = seven::labelOf(c.code);
        written << rowOf(c.code, label.first, label.second, c.name, values);
        classValues << values;
        if (c.code == u"02"_s || c.code == u"03"_s)
            dedicated << values;
        if (c.code == u"03"_s)
            written << rowOf(QString(), u"二"_s, u"02"_s, DedicatedEquipmentRowName(), sumOf(dedicated));
    }
    written << rowOf(QString(), QString(), u"10"_s, SevenClassTotalName(), sumOf(classValues));
    // in the table's order, which the grid and the page keep; a code of no class after class 08
    const auto order = [](const QVariantMap &row) {
        const bool noClass = row.value(u"y11"_s).toString().isEmpty() && !row.value(u"classify"_s).toString().isEmpty();
        return row.value(u"y12"_s).toString() + (noClass ? u"~"_s : QString());
    };
    std::stable_sort(written.begin(), written.end(),
                     [&order](const QVariantMap &a, const QVariantMap &b) { return order(a) < order(b); });
    statistics::WriteResultRun(db, session, seven::kResultTable, written, run);
    transaction.commit();
}

QStringList SevenClassFields()
{
    return QStringList{u"y11"_s, u"name"_s} + seven::figureFields();
}

ListQuery SevenClassList(const ScratchRun &run)
{
    return RunRowsList(run, SevenClassFields() + QStringList{u"classify"_s, u"y12"_s});
}

report::LaidOutDocument SevenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                           const QString &start, const QString &end)
{
    const report::ReportLayout layout =
        statistics::ChangesTableLayout(u"固定资产七类（内部分类）增减表"_s, PrintedUnitOf(db, unitCode).line(),
                                       statistics::PeriodLine(start, end), {QPageSize::A4, QPageLayout::Landscape},
                                       u"y11"_s);
    return report::layoutReport(layout, report::ReportTable::fromMaps(SevenClassList(run).rows(db), SevenClassFields()));
}

}  // namespace quorin::industry
