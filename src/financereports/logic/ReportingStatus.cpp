/*
 * Fills the status sheet n_hz116 with two numbers per department, the units of its tree that have
 * reported for a year and those that have not, and reads the sheet back as plain rows. A recount
 * loads the unit tree and the set of reported units once, then walks the tree breadth first for
 * each filled group and updates that group's two columns. Lock, reads and updates share one
 * writing transaction that is committed after the last row. The reader takes its columns from the
 * declared schema, so the table has to be declared before it is read.
 */
#include "financereports/logic/ReportingStatus.h"

#include <QHash>
#include <QSet>

#include "core/data/RunLock.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

// The levels below a department that are counted: its children and ten levels further down.
constexpr int kCountedLevels = 11;

QString StatusTrimmed(const QVariant &value) { return value.toString().trimmed(); }

// The units below each unit of the library, by its code.
QHash<QString, QStringList> ChildrenByParent(const db::Database &db)
{
    QHash<QString, QStringList> children;
    // Codes are trimmed on both sides, so padding in dwdm or updwdm does not break the link
    // between parent and child. Units without a parent gather under the empty key, which the
    // recount does not look up because it skips empty department codes.
    for (const QVariantMap &r : db.rows(u"select dwdm, updwdm from hzfmb"_s)) {
        const QString code = StatusTrimmed(r.value(u"dwdm"_s));
        if (!code.isEmpty())
            children[StatusTrimmed(r.value(u"updwdm"_s))] << code;
    }
    return children;
}

QSet<QString> ReportedUnits(const db::Database &db, ReportedBy by, const QString &year)
{
    // Both queries name their column unit, so the loop below reads either source.
    const QString sql = by == ReportedBy::AnnualReport ? u"select distinct dwdm as unit from hzfmb_nb where nd=?"_s
                                                       : u"select distinct comid as unit from n_tassetreg where sbnd=?"_s;
    QSet<QString> units;
    for (const QVariantMap &r : db.rows(sql, {year}))
        units.insert(StatusTrimmed(r.value(u"unit"_s)));
    return units;
}

struct Counts {
    int reported = 0;
    int total = 0;
};

// The department and the units below it, each once, as deep as counted.
Counts CountDepartment(const QString &department, const QHash<QString, QStringList> &children,
                       const QSet<QString> &reported, const UnitScope &scope)
{
    Counts counts;
    QSet<QString> seen{department};
    QStringList level{department};
    for (int depth = 0; !level.isEmpty(); ++depth) {
        QStringList next;
        for (const QString &unit : level) {
            // A unit outside the scope is left out of both numbers, but its children are still
            // walked, so units of the scope below it count.
            if (scope.contains(unit)) {
                ++counts.total;
                if (reported.contains(unit))
                    ++counts.reported;
            }
            // The department is depth 0, so units at depth 11 are still counted while their
            // children are not followed.
            if (depth == kCountedLevels)
                continue;
            for (const QString &child : children.value(unit))
                if (!seen.contains(child)) {
                    // Marked when queued rather than when visited: a unit reached from two parents
                    // is counted once, and a loop in the parent codes, even one leading back to
                    // the department, comes to an end.
                    seen.insert(child);
                    next << child;
                }
        }
        level = next;
    }
    return counts;
}

}  // namespace

void DeclareReportingStatusTable(db::SchemaRegistry &schema)
{
    QStringList columns{u"id:id"_s, u"sb_year:v10"_s};
    // Each pass declares one group's columns: group 2 gives xh2, dwdm2, yyb2, memo2_3, a2_2 and so
    // on, the names the recount builds from the group number.
    for (const QString &g : {u"1"_s, u"2"_s, u"3"_s}) {
        columns << u"xh%1:v20"_s.arg(g) << u"name%1:v200"_s.arg(g) << u"dwdm%1:v50"_s.arg(g) << u"yyb%1:i"_s.arg(g)
                << u"ywb%1:i"_s.arg(g) << u"memo%1:v200"_s.arg(g);
        for (const QString &slot : {u"2"_s, u"3"_s, u"4"_s})
            columns << u"memo%1_%2:v200"_s.arg(g, slot);
        for (const QString &person : {u"a2"_s, u"a3"_s, u"d5"_s, u"a6"_s})
            columns << u"%1_%2:v50"_s.arg(person, g);
        columns << u"bz%1:v50"_s.arg(g);
    }
    schema.table(u"n_hz116"_s, columns.join(u", "_s), u"financereports"_s);
}

QString ReportedByCaption(ReportedBy by)
{
    return by == ReportedBy::AnnualReport ? u"年报"_s : u"产权"_s;
}

QString ReportingStatusYear()
{
    return AnnualReportYear(u"2012"_s);
}

ReportingStatusSheet ReadReportingStatus(const db::Database &db)
{
    ReportingStatusSheet sheet;
    for (const db::ColumnDef &column : db::SchemaRegistry::instance().find(u"n_hz116"_s)->columns) {
        sheet.fields << column.name;
        sheet.types << (column.type == db::ColumnType::Text ? QMetaType::fromType<QString>() : QMetaType::fromType<int>());
    }
    for (const QVariantMap &r : db.rows(u"select "_s + sheet.fields.join(u", "_s) + u" from n_hz116 order by xh1, id"_s)) {
        QVariantList row;
        for (const QString &field : sheet.fields)
            row << r.value(field);
        sheet.rows << row;
    }
    return sheet;
}

int RecountReportingStatus(const db::Database &db, const UnitScope &scope, ReportedBy by, const QString &year,
                           const StatusProgress &progress)
{
    // The writing transaction and the run lock come before the reads, so the tree, the reported
    // units and the written counts belong to one run.
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"n_hz116"_s, {}, {}});
    const QHash<QString, QStringList> children = ChildrenByParent(db);
    const QSet<QString> reported = ReportedUnits(db, by, year.trimmed());
    const QList<QVariantMap> rows =
        db.rows(u"select id, dwdm1, dwdm2, dwdm3 from n_hz116 order by xh1, id"_s);
    int departments = 0;
    for (int i = 0; i < rows.size(); ++i) {
        for (int group = 1; group <= 3; ++group) {
            const QString department = StatusTrimmed(rows.at(i).value(u"dwdm%1"_s.arg(group)));
            if (department.isEmpty())
                continue;
            const Counts counts = CountDepartment(department, children, reported, scope);
            // Both markers take the group number. With 12 units counted and 5 of them reported,
            // group 2 gets yyb2 = 5 and ywb2 = 7.
            db.execute(u"update n_hz116 set yyb%1=?, ywb%1=? where id=?"_s.arg(group),
                       {counts.reported, counts.total - counts.reported, rows.at(i).value(u"id"_s)});
            ++departments;
        }
        if (progress)
            progress(i + 1, int(rows.size()));
    }
    tx.commit();
    return departments;
}

}  // namespace quorin::financereports
