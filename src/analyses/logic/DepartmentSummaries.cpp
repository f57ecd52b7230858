/*
 * Builds two tables of what the current unit holds today, with a row per department and a pair of
 * columns per asset group, and stores each as a run: fztj for the department summary, bmb for the
 * ledger summary. For each department a list of groups says which cards count in which columns;
 * summed turns it into a row and adds the unrounded figures to totals shared by the whole run,
 * from which the closing total row is made. The lists and the printed tables read the stored rows,
 * so they need a finished run.
 */
#include "analyses/logic/DepartmentSummaries.h"

#include "analyses/logic/CardTests.h"

#include <QDate>

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;
using statistics::ClassFilter;
using statistics::Figures;
using statistics::Rules;
using statistics::Source;
using statistics::SourceOf;
using statistics::UnitChoice;

// Code of the entry that stands for the unit itself. In the department summary its row also
// carries the holdings read without a department filter: land, things, clothing and relics.
const QString kWholeUnit = u"00000"_s;

// One group of a row: its column prefix, its sources and whether its value is in the row total.
struct Group {
    QString prefix;
    QList<SourceOf> sources;
    // False for a group whose cards are already counted under another one, so that the row total
    // takes their value once.
    bool inTotal = true;
};

// The department's cards (the department column begins with its code) that meet the test.
ClassFilter departmentFilter(const QString &code, const QString &column = u"office"_s, const QString &extra = {},
                             const QVariantList &extraParams = {})
{
    return DepartmentCards(db::likePrefix(code), column, extra, extraParams);
}

QList<SourceOf> equipmentOf(const ClassFilter &f)
{
    return {{QStringLiteral("equipment"), f}, {QStringLiteral("accessories"), f}};
}

struct Department {
    QString code;
    QString name;
};

QList<Department> departmentsOf(const db::Database &db, const QString &unitCode, bool withWholeUnit)
{
    QList<Department> departments;
    for (const QString &text : assets::DepartmentTexts(db, unitCode)) {
        const QString code = text.section(u'.', 0, 0).trimmed();
        if (!withWholeUnit && code == kWholeUnit)
            continue;
        departments.append({code, text.section(u'.', 1).trimmed()});
    }
    return departments;
}

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

double fen(double v)
{
    return RoundTo(v, 2);
}

// Equipment is split by classification code into four groups that do not overlap: 5, 47, 71 and
// none of these. jsj and tx only show parts of them. A card of code 7112 counts in bg and jsj, one
// of 6901 in zb and tx, and each enters the row total once.
QList<Group> departmentGroups(const QString &code)
{
    const QString d = code;
    // every price: the summary lists every card
    const auto everyPrice = [](const QString &c, const QString &column = u"office"_s, const QString &extra = {},
                                     const QVariantList &extraParams = {}) {
        ClassFilter f = DepartmentCards(db::likePrefix(c), column, extra, extraParams);
        f.withoutThreshold = true;
        return f;
    };
    QList<Group> groups;
    // Land is read without a department test, so it may appear in one row only; other departments
    // get no source and thus zeros.
    groups.append({u"td"_s, code == kWholeUnit ? QList<SourceOf>{{QStringLiteral("land"), {}}} : QList<SourceOf>{}});
    groups.append({u"fw"_s, {{QStringLiteral("buildings"), everyPrice(d)}, {QStringLiteral("expansions"), everyPrice(d, u"useoffice"_s)}}});
    groups.append({u"jt"_s, equipmentOf(everyPrice(d, u"office"_s, BeginsWithTest(), PrefixPatterns({u"5"_s})))});
    groups.append({u"cz"_s, equipmentOf(everyPrice(d, u"office"_s, BeginsWithTest(), PrefixPatterns({u"47"_s})))});
    groups.append({u"jj"_s, {{QStringLiteral("furniture"), everyPrice(d)}}});
    groups.append({u"bg"_s, equipmentOf(everyPrice(d, u"office"_s, BeginsWithTest(), PrefixPatterns({u"71"_s})))});
    groups.append({u"jsj"_s, equipmentOf(everyPrice(d, u"office"_s, BeginsWithTest(), PrefixPatterns({u"711"_s}))), false});
    // A further equipment group that counts in the total needs its prefix excluded here too, and
    // the 3 raised, or its cards would count twice.
    groups.append({u"zb"_s, equipmentOf(everyPrice(d, u"office"_s, BeginsWithNoneTest(3), PrefixPatterns({u"71"_s, u"5"_s, u"47"_s})))});
    groups.append({u"tx"_s, equipmentOf(everyPrice(d, u"office"_s, BeginsWithTest(), PrefixPatterns({u"69"_s}))), false});
    QList<SourceOf> others{{QStringLiteral("books"), everyPrice(d)}};
    // These three have no department filter, so adding them to every row would repeat the whole
    // stock each time.
    if (code == kWholeUnit)
        others << SourceOf{QStringLiteral("things"), {}} << SourceOf{QStringLiteral("clothing"), {}} << SourceOf{QStringLiteral("relics"), {}};
    groups.append({u"qt"_s, others});
    return groups;
}

const QStringList &vehicleCodes()
{
    // The two tests in ledgerGroups are built for exactly five patterns; a code added here needs
    // both fives changed.
    static const QStringList codes{u"52"_s, u"53"_s, u"54"_s, u"55"_s, u"56"_s};
    return codes;
}

// The equipment split follows class6: 02 without the vehicle codes, and 03 with them. Vehicles of
// class 03 are therefore inside jj already, and sx stays out of the row total.
QList<Group> ledgerGroups(const QString &d)
{
    ClassFilter special = departmentFilter(d, u"office"_s, BeginsWithNoneTest(5), PrefixPatterns(vehicleCodes()));
    special.column = u"class6"_s;
    special.codes = {u"02"_s};
    ClassFilter general = departmentFilter(d);
    general.column = u"class6"_s;
    general.codes = {u"03"_s};
    // The brackets keep the five alternatives together when the test is joined to the department
    // condition; without them, "and" would bind tighter than "or" and let in cards of other
    // departments.
    const QString vehicle = u"("_s + QStringList(5, BeginsWithTest()).join(u" or "_s) + u")"_s;
    QList<Group> groups;
    groups.append({u"fw"_s, {{QStringLiteral("buildings"), departmentFilter(d)}, {QStringLiteral("expansions"), departmentFilter(d, u"useoffice"_s)}}});
    groups.append({u"yq"_s, equipmentOf(special)});
    groups.append({u"jj"_s, equipmentOf(general) + QList<SourceOf>{{QStringLiteral("furniture"), departmentFilter(d)}}});
    groups.append({u"sx"_s, equipmentOf(departmentFilter(d, u"office"_s, vehicle, PrefixPatterns(vehicleCodes()))), false});
    groups.append({u"ts"_s, {{QStringLiteral("books"), departmentFilter(d)}}});
    return groups;
}

// Makes one row and feeds the shared totals at the same time, so it must be called once per
// department in a run. The row total is set anew on each call, while totals accumulates.
QVariantMap summed(const Rules &rules, const QList<Group> &groups, const QString &numSuffix, const QString &totalSuffix,
                   QHash<QString, Figures> &totals, double *rowTotal)
{
    QVariantMap row;
    *rowTotal = 0;
    const QString date = today();
    for (const Group &g : groups) {
        const Figures f = g.sources.isEmpty() ? Figures{} : rules.heldAt(g.sources, date);
        row.insert(g.prefix + numSuffix, RoundTo(f.quantity, 6));
        row.insert(g.prefix + totalSuffix, fen(f.amount));
        // Unrounded figures are added, so rounding errors do not pile up: three rows of 1.004 are
        // stored as 1.00 each, but their total of 3.012 as 3.01.
        totals[g.prefix] += f;
        if (g.inTotal)
            *rowTotal += f.amount;
    }
    return row;
}

// Serves both as the table declaration and, through DepartmentSummaryFields, as the list of fields
// read back. Every group prefix of departmentGroups needs its _num and _total column here.
const QString kDepartmentColumns = u"office:v200, td_num:f, td_total:f, fw_num:f, fw_total:f, jt_num:f, jt_total:f,"
                                   " cz_num:f, cz_total:f, jj_num:f, jj_total:f, bg_num:f, bg_total:f, jsj_num:f,"
                                   " jsj_total:f, zb_num:f, zb_total:f, tx_num:f, tx_total:f, qt_num:f, qt_total:f,"
                                   " hj_num:f, hj_total:f"_s;

report::LaidOutDocument tableDocument(const db::Database &db, const ListQuery &list, const QString &title,
                                      const QString &unitLine, const QString &unitRight, QPageLayout::Orientation orientation,
                                      const QList<report::TableColumn> &columns, const QStringList &fields)
{
    report::TableDesign design;
    design.title = title;
    design.unitLeft = unitLine;
    design.unitRight = unitRight;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = orientation;
    design.columns = columns;
    design.fontSize = 7;
    design.footerCenter = u"第.{page}.页"_s;
    design.footerRight = u"打印时间：{date}"_s;
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(list.rows(db), fields));
}

}  // namespace

void DeclareDepartmentSummaryTables(db::SchemaRegistry &schema)
{
    // dwbm is added only here, so it is stored with each row but not listed as a field.
    DeclareScratchTable(schema, u"fztj"_s, kDepartmentColumns + u", dwbm:v50"_s, u"analyses"_s);
}

QStringList DepartmentSummaryFields()
{
    QStringList fields;
    // The name is the part before the colon; pieces after a comma may start with a space, hence
    // the trimming: " td_num:f" gives "td_num".
    for (const QString &column : kDepartmentColumns.split(u','))
        fields << column.section(u':', 0, 0).trimmed();
    return fields;
}

QStringList LedgerSummaryFields()
{
    // Only values are printed, no quantities; wwje and tdje are among them, though the ledger run
    // fills them with zero.
    return {u"xh"_s,   u"name"_s, u"fwje"_s, u"yqje"_s, u"jjje"_s,
            u"sxje"_s, u"tsje"_s, u"wwje"_s, u"tdje"_s, u"hj"_s};
}

void RunDepartmentSummary(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run)
{
    const QString unit = session.CurUnitCode;
    const Rules rules(db, session, scope, UnitChoice::listed({unit}));
    QHash<QString, Figures> totals;
    QList<QVariantMap> rows;
    // The whole-unit entry must be included, since its row is the only one with land.
    for (const Department &d : departmentsOf(db, unit, true)) {
        double rowTotal = 0;
        QVariantMap row = summed(rules, departmentGroups(d.code), u"_num"_s, u"_total"_s, totals, &rowTotal);
        row.insert(u"office"_s, d.name);
        row.insert(u"hj_num"_s, row.value(u"qt_num"_s));
        row.insert(u"hj_total"_s, fen(rowTotal));
        row.insert(u"dwbm"_s, unit);
        rows << row;
    }
    QVariantMap total{{u"office"_s, u"合 计"_s}, {u"dwbm"_s, unit}};
    double grand = 0;
    // Used for the prefixes and inTotal flags alone, which are the same for every code; its
    // sources are not queried again.
    for (const Group &g : departmentGroups(kWholeUnit)) {
        const Figures f = totals.value(g.prefix);
        total.insert(g.prefix + u"_num"_s, RoundTo(f.quantity, 6));
        total.insert(g.prefix + u"_total"_s, fen(f.amount));
        if (g.inTotal)
            grand += f.amount;
    }
    total.insert(u"hj_num"_s, rows.isEmpty() ? 0.0 : rows.last().value(u"hj_num"_s).toDouble());
    total.insert(u"hj_total"_s, fen(grand));
    rows << total;
    statistics::WriteResultRun(db, session, u"fztj"_s, rows, run);
}

void RunLedgerSummary(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run)
{
    const QString unit = session.CurUnitCode;
    Rules rules(db, session, scope, UnitChoice::listed({unit}));
    rules.setFurnitureThreshold(true);
    QHash<QString, Figures> totals;
    QList<QVariantMap> rows;
    // Columns of bmb that no ledger group fills. Their names share no prefix with the groups, so
    // inserting them overwrites no figure.
    const QVariantMap zeros{{u"tdsl"_s, 0.0}, {u"tdje"_s, 0.0}, {u"bfsl"_s, 0.0},
                            {u"bfje"_s, 0.0}, {u"wwsl"_s, 0.0}, {u"wwje"_s, 0.0}};
    double grand = 0;
    for (const Department &d : departmentsOf(db, unit, false)) {
        double rowTotal = 0;
        QVariantMap row = summed(rules, ledgerGroups(d.code), u"sl"_s, u"je"_s, totals, &rowTotal);
        row.insert(zeros);
        row.insert(u"name"_s, d.name);
        row.insert(u"hj"_s, fen(rowTotal));
        row.insert(u"dwbm"_s, unit);
        grand += rowTotal;
        rows << row;
    }
    QVariantMap total{{u"name"_s, u" 合 计"_s}, {u"dwbm"_s, unit}, {u"hj"_s, fen(grand)}};
    total.insert(zeros);
    for (const Group &g : ledgerGroups(kWholeUnit)) {
        total.insert(g.prefix + u"sl"_s, RoundTo(totals.value(g.prefix).quantity, 6));
        total.insert(g.prefix + u"je"_s, fen(totals.value(g.prefix).amount));
    }
    rows << total;
    statistics::WriteResultRun(db, session, u"bmb"_s, rows, run);
}

ListQuery DepartmentSummaryList(const ScratchRun &run)
{
    return RunRowsList(run, QStringList{u"xh"_s} + DepartmentSummaryFields());
}

ListQuery LedgerSummaryList(const ScratchRun &run)
{
    return RunRowsList(run, statistics::DistributionFields());
}

report::LaidOutDocument DepartmentSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode)
{
    const QStringList heads{u"土  地"_s,   u"房屋构筑物"_s, u"交通工具"_s, u"枪支警械"_s,   u"家  具"_s,
                            u"办公设备"_s, u"其中计算机"_s, u"技术装备"_s, u"其中通迅设备"_s, u"其它资产"_s};
    // Paired with heads by position, and each prefix has to match one from departmentGroups.
    const QStringList prefixes{u"td"_s, u"fw"_s, u"jt"_s, u"cz"_s, u"jj"_s, u"bg"_s, u"jsj"_s, u"zb"_s, u"tx"_s, u"qt"_s};
    QList<report::TableColumn> columns;
    columns << report::tableColumn(u"序号"_s, u"xh"_s, 8, Qt::AlignHCenter)
            << report::tableColumn(u"部    门"_s, u"office"_s, 20);
    for (int i = 0; i < heads.size(); ++i) {
        // Each group takes 16 in width, so the ten groups together with 8, 20 and 12 for the other
        // columns come to 200.
        columns << report::tableColumn(heads.at(i) + u"|数量"_s, prefixes.at(i) + u"_num"_s, 6.5, Qt::AlignRight, 0);
        columns << report::tableColumn(heads.at(i) + u"|金 额"_s, prefixes.at(i) + u"_total"_s, 9.5, Qt::AlignRight, 2);
    }
    columns << report::tableColumn(u"合计金额"_s, u"hj_total"_s, 12, Qt::AlignRight, 2);
    return tableDocument(db, DepartmentSummaryList(run), u"资产部门汇总表"_s, PrintedUnitOf(db, unitCode).line(), {},
                         QPageLayout::Portrait, columns, QStringList{u"xh"_s} + DepartmentSummaryFields());
}

report::LaidOutDocument LedgerSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode)
{
    const QStringList heads{u"序号"_s,   u"部门"_s,     u"房屋及构建物"_s, u"专用设备"_s, u"一般设备"_s, u"其中：交通运输工具"_s,
                            u"图  书"_s, u"文物及陈列品"_s, u"其他资产"_s,     u"合计金额"_s};
    const QStringList fields = LedgerSummaryFields();
    QList<report::TableColumn> columns;
    for (int i = 0; i < fields.size(); ++i) {
        const bool figure = i >= 2;
        // Widths of 12, 45 and eight times 27.5 add up to 277.
        columns << report::tableColumn(heads.at(i), fields.at(i), i == 0 ? 12 : (i == 1 ? 45 : 27.5),
                                       figure ? Qt::AlignRight : Qt::AlignLeft, figure ? 2 : -1);
    }
    QString unitLine = PrintedUnitOf(db, unitCode).line();
    unitLine.replace(u"单位："_s, u"编制单位："_s);
    return tableDocument(db, LedgerSummaryList(run), u"固定资产台帐汇总表"_s, unitLine,
                         u"日期:"_s + QDate::currentDate().toString(Qt::ISODate), QPageLayout::Landscape, columns,
                         statistics::DistributionFields());
}

}  // namespace quorin::analyses
