/*
 * Copies one unit's rows of a detail sheet into the quick-report store under a stamp of unit, year
 * and quarter. Each import first resolves that stamp with StampOf, so a wrong unit or period is
 * refused before the source rows are read. It then gathers its rows and passes them to Hand, which
 * has the store replace what it holds under the same stamp. The code chosen in the form is the one
 * checked against the scope, while the code in the stamp, which may differ, marks the rows
 * written.
 */
#include "quickreports/logic/QuickReportFolder.h"

#include "analyses/logic/AdjustmentQuery.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "summary/logic/QuickReportStore.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// The order is fixed: Hand appends its stamp values position by position against this list. The
// basic-situation import also uses it to keep these columns out of the copied ones.
const QStringList kStampColumns{u"dwbm"_s, u"dwname"_s, u"updwdm"_s, u"nd"_s, u"jd"_s};

struct Stamp {
    QString code;   // a7
    QString name;
    QString parent;
    QString year;
    QString quarter;
};

// The stamp of the unit chosen, checked before anything is read or written.
Stamp StampOf(const db::Database &db, const UnitScope &scope, const QuickReportStamp &request)
{
    const QString unit = request.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择要导入的单位！"_s, u"TreeView1"_s);
    // Tested on the code as chosen, not on a7, and before the period, so a unit outside the scope
    // is refused whatever year was entered.
    scope.require(unit);
    const QString year = summary::CheckedQuickReportYear(request.yearText, request.quarter);
    Stamp stamp{unit, {}, {}, year, request.quarter};
    // The unit library has precedence. Once it has a row for the unit, fmb is not consulted, even
    // if that row's name or parent is blank.
    const QList<QVariantMap> rows =
        db.rows(u"select a7, a1, updwdm from hzfmb where dwdm=?"_s, {unit});
    if (!rows.isEmpty()) {
        const QString a7 = rows.first().value(u"a7"_s).toString().trimmed();
        // A blank a7 falls back to the chosen code: unit "0012" with a7 "  " is stamped "0012", so
        // the stamp's code is not empty.
        stamp.code = a7.isEmpty() ? unit : a7;
        stamp.name = rows.first().value(u"a1"_s).toString().trimmed();
        stamp.parent = rows.first().value(u"updwdm"_s).toString().trimmed();
    } else {
        // the own unit before it is in the unit library
        const QList<QVariantMap> own = db.rows(u"select a7, a1, updwdm from fmb where dwdm=?"_s, {unit});
        if (own.isEmpty())
            throw Refusal(u"请先选择要导入的单位！"_s, u"TreeView1"_s);
        const QString a7 = own.first().value(u"a7"_s).toString().trimmed();
        stamp.code = a7.isEmpty() ? unit : a7;
        stamp.name = own.first().value(u"a1"_s).toString().trimmed();
        stamp.parent = own.first().value(u"updwdm"_s).toString().trimmed();
    }
    return stamp;
}

// Copies the source rows (by the store's column names, the stamp added) into the store's table.
int Hand(const QString &table, const Stamp &stamp, const QString &folder, const QStringList &copied,
         const QList<QVariantMap> &source)
{
    // Must come before the store is called, because replacing with an empty list would mean
    // removing the earlier import and putting nothing in its place.
    if (source.isEmpty())
        throw Refusal(NothingToImportText());
    summary::QuickReportRows target;
    target.table = table;
    target.unitColumn = u"dwbm"_s;
    target.unit = stamp.code;
    target.year = stamp.year;
    target.quarter = stamp.quarter;
    // Column names and row values are matched by position only, so the copied columns come first
    // and the stamp last, here and in the loop below.
    target.columns = copied + kStampColumns;
    for (const QVariantMap &row : source) {
        QVariantList values;
        for (const QString &c : copied)
            values << row.value(c);
        values << stamp.code << stamp.name << stamp.parent << stamp.year << stamp.quarter;
        target.rows << values;
    }
    // Database errors and the store's own refusals both leave as a Refusal with the same lead
    // text, so a caller handles one type for either. Other exceptions pass through unchanged.
    try {
        return summary::ReplaceQuickReportRows(folder, target);
    } catch (const db::DbError &e) {
        throw Refusal(u"导入失败！\n"_s + e.message());
    } catch (const Refusal &r) {
        throw Refusal(u"导入失败！\n"_s + r.message());
    }
}

}  // namespace

QString BasicSituationImportQuestion()
{
    return u"确认要导入快报系统吗,请先统计->点击保存->再点导入快报按钮？"_s;
}

QString DetailAccountImportQuestion()
{
    return u"确认要导入快报系统吗,请先统计后在点击导入快报按钮？"_s;
}

QString QuickReportImportedText()
{
    return analyses::QuickReportImportedText();
}

QString NothingToImportText()
{
    return u"没有可导入快报的数据，请先统计！"_s;
}

QStringList QuickReportYearChoices()
{
    return analyses::QuickReportYears();
}

QStringList QuickReportQuarterChoices()
{
    return summary::QuickReportQuarterTexts();
}

int ImportBasicSituationToQuickReport(const db::Database &db, const UnitScope &scope, const QuickReportStamp &request)
{
    const Stamp stamp = StampOf(db, scope, request);
    const QString table = QString::fromLatin1(summary::kQuickReportBasicTable);
    // every column the saved row has that the store keeps, but the row's own stamp
    const db::TableDef *local = db::SchemaRegistry::instance().find(table);
    if (!local)
        throw Refusal(NothingToImportText());
    QStringList copied;
    const QStringList store = summary::QuickReportStoreColumns(table);
    // Takes the columns known on both sides. The stamp columns are skipped because Hand adds them
    // again, and a second copy would name the same column twice.
    for (const db::ColumnDef &c : local->columns)
        if (c.name != u"id"_s && !kStampColumns.contains(c.name) && store.contains(c.name))
            copied << c.name;
    // the chosen unit's saved table only: the form keeps one row for each unit
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // Selects by the code chosen in the form, not by the stamp's code: a unit "0012" with a7
    // "3305" is read as "0012" and written as "3305".
    const QList<QVariantMap> rows = db.rows(u"select "_s + copied.join(u", "_s) + u" from "_s + table +
                                                u" where dwbm = ?"_s + units.text + u" order by id"_s,
                                            QVariantList{request.unit.trimmed()} + units.params);
    return Hand(table, stamp, request.folder, copied, rows);
}

int ImportIncreaseAccountToQuickReport(const db::Database &db, const UnitScope &scope, const ScratchRun &run,
                                       const QuickReportStamp &request)
{
    const Stamp stamp = StampOf(db, scope, request);
    const QStringList copied{u"lb"_s, u"classify"_s, u"code"_s,   u"name"_s,   u"num"_s,
                             u"total"_s, u"djdate"_s, u"office"_s, u"specify"_s};
    const SqlCondition rows = run.rows();
    QList<QVariantMap> source = db.rows(
        u"select "_s + copied.join(u", "_s) + u" from bmc where 1=1"_s + rows.text + u" order by xh"_s, rows.params);
    // The quantity is a float in bmc and is handed over as a whole number, so 2.4 becomes 2 and
    // 2.5 becomes 3. A null stays null instead of turning into 0.
    for (QVariantMap &r : source)
        r[u"num"_s] = r.value(u"num"_s).isNull() ? QVariant() : QVariant(qRound64(r.value(u"num"_s).toDouble()));
    return Hand(QString::fromLatin1(summary::kQuickReportIncreaseTable), stamp, request.folder, copied, source);
}

int ImportDisposalAccountToQuickReport(const db::Database &db, const UnitScope &scope, const ScratchRun &run,
                                       const QuickReportStamp &request)
{
    const Stamp stamp = StampOf(db, scope, request);
    const QStringList copied{u"aclassifyno"_s, u"aname"_s,  u"abuydate"_s,    u"nuseyear"_s,
                             u"nnum"_s,        u"nprice"_s, u"astyle"_s,      u"adepartment"_s,
                             u"acivil"_s,      u"aremark"_s};
    // Both conditions apply: a line must belong to this run and its unit must lie in the scope.
    const SqlCondition rows = run.rows() + scope.condition(u"dwbm"_s);
    const QList<QVariantMap> source = db.rows(
        u"select "_s + copied.join(u", "_s) + u" from mxlosels where 1=1"_s + rows.text + u" order by xh"_s, rows.params);
    // the account's lines carry no national class code: the store's classifyno stays empty
    return Hand(QString::fromLatin1(summary::kQuickReportDisposalTable), stamp, request.folder, copied, source);
}

}  // namespace quorin::quickreports
