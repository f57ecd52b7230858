/*
 * Fills staging tables in the main database and lets the backup engine write an upload file from
 * them. The two report exports take the shared run lock, refill the "_ls" and cover tables, refuse
 * doubled covers, write the file and commit last. The two ordinary uploads instead add cover rows
 * to fmb and end without a commit, so those rows vanish again. In all four the engine runs while
 * the transaction is still open, so it has to work on the same database connection to see the
 * prepared rows.
 */
#include "transfer/logic/ReportFiles.h"

#include <QDate>

#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/data/Units.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Schema.h"
#include "core/util/FileNames.h"
#include "transfer/logic/ReportTables.h"
#include "transfer/logic/TableRows.h"
#include "transfer/logic/UploadStamp.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

// One table of the seal check: yearColumn selects the report year's rows, order settles which
// failing row is met first, and message is the refusal shown for it.
struct CheckedTable {
    SealedTable table;
    QString yearColumn, order, message;
};

const QList<CheckedTable> &CheckedTables()
{
    static const QList<CheckedTable> tables = {
        {SealedTable::BalanceSheet, u"sb_year"_s, u"arow_1"_s, u"1、数据验证失败，请重新审核！"_s},
        {SealedTable::FixedAssets, u"sb_year"_s, u"arow_1"_s, u"2、数据验证失败，请重新审核！"_s},
        {SealedTable::Buildings, u"sbnd"_s, u"classifyno,hscode"_s, u"3、数据验证失败，请重新审核！"_s},
    };
    return tables;
}

// The tables of a report file as the engine writes them: whole, the change records adjustments only.
QList<BackupTable> FileTables(const QStringList &names)
{
    QList<BackupTable> tables;
    for (const QString &n : names)
        tables << BackupTable{n, n.compare(u"bdk_ls"_s, Qt::CaseInsensitive) == 0 ? AdjustmentsCondition() : QString(), {}, {}};
    return tables;
}

// The statement must return a count. Zero and one pass, so a missing cover is not refused here;
// from two on, the exception leaves the caller's transaction uncommitted and its snapshots are
// undone.
void RefuseTwoCovers(const db::Database &db, const QString &sql, const QVariantList &params)
{
    if (db.scalar(sql, params).toInt() >= 2)
        throw Refusal(u"封面信息有误！请与开发商联系！"_s);
}

// The cover rows of fmb into hzfmb_nb for the year, the year standing for nd.
void CoversIntoAnnualList(const db::Database &db, const QString &year, const QString &condition,
                          const QVariantList &params)
{
    QStringList columns = ReportCoverColumns();
    QStringList selected = columns;
    // The nd column is replaced by a bound value, so its placeholder stands in the select list,
    // ahead of those in the condition. That is why year goes first into values: for 2023 with the
    // condition nd=?, the bound list is 2023, 2023. The column list must contain nd in this
    // spelling, or indexOf gives -1 and the index is invalid.
    selected[selected.indexOf(u"nd"_s)] = u"cast(? as varchar(20))"_s;
    QVariantList values{year};
    values += params;
    db.execute(u"insert into hzfmb_nb ("_s + columns.join(u',') + u") select "_s + selected.join(u',') +
                   u" from fmb"_s + (condition.isEmpty() ? QString() : u" where "_s + condition),
               values);
}

}  // namespace

// Stops at the first row whose seal does not hold, without looking at later rows or tables. A
// table with no rows for the year passes.
void CheckAnnualSeals(const db::Database &db, const QString &year)
{
    const SealMarkers markers = SealMarkers::fromSettings();
    for (const CheckedTable &c : CheckedTables()) {
        const QString table = SealedTableName(c.table);
        QSqlQuery rows = db.exec(u"select * from "_s + table + u" where "_s + c.yearColumn + u"=? order by "_s + c.order,
                                 {year});
        // the unit's name of the year's unit list, read once per unit
        QHash<QString, QString> names;
        while (rows.next()) {
            const QVariantMap row = db::recordToMap(rows.record());
            const QString unit = row.value(u"comid"_s).toString();
            auto name = names.constFind(unit);
            if (name == names.constEnd())
                name = names.insert(unit, SealUnitName(db, unit, year, row.value(u"bzdw"_s).toString()));
            if (!RowSealHolds(c.table, row, name.value(), markers))
                throw Refusal(c.message);
        }
    }
}

// Without a unit code the name comes from the first cover in fmb; with one, from the unit's latest
// cover in hzfmb_nb, whatever report year is asked for. An annual file for 2023 made on 15 January
// 2024 is proposed as the name, a blank, then "2023年报上报数据2024-01-15".
QString ProposedReportFileName(const db::Database &db, const QString &unitCode, const QString &year, bool annual)
{
    const QString name = unitCode.isEmpty()
                             ? db.scalar(u"select a1 from fmb order by id"_s).toString()
                             : db.scalar(u"select a1 from hzfmb_nb where dwdm=? order by nd desc"_s, {unitCode}).toString();
    // the unit's name is data: the proposal is a plain name in the folder the dialog opens
    return FileNameFromData(name + u' ' + year + (annual ? u"年报上报数据"_s : u"产权上报数据"_s) +
                            QDate::currentDate().toString(u"yyyy-MM-dd"_s));
}

void WriteAnnualReportFile(DbBackup &engine, const db::Database &db, const UnitScope &scope,
                           const ReportFileRequest &request)
{
    // Text after the fourth character is dropped, so "2023年" becomes "2023", the form the year
    // columns are compared with.
    const QString year = request.year.left(4).trimmed();
    const bool own = request.unitCode.isEmpty();
    if (!own)
        scope.require(request.unitCode);
    // The unit's rows: for the own unit every row the operator may see (and rows of no unit yet),
    // for another unit that unit's.
    auto unitRows = [&](const QString &column) {
        // The text begins with " and ", so it must follow another condition. That is why callers
        // without a restriction of their own pass "1=1".
        if (!own)
            return SqlCondition{u" and "_s + column + u"=?"_s, {request.unitCode}};
        return scope.conditionWithUnstamped(column);
    };
    auto snapshot = [&](const QString &table, const QString &condition, const QVariantList &values,
                        const QString &unitColumn) {
        const SqlCondition unit = unitRows(unitColumn);
        // The unit's condition comes after the table's own, and its values must be appended in the
        // same order to match the placeholders.
        ReplaceRows(db, table, table + u"_ls"_s, condition + unit.text, values + unit.params);
    };

    db::Transaction tx(db, db::TransactionStart::Writing);
    // the snapshots and the cover list are shared: a second file at once would carry both's rows
    LockRun(db, {AnnualUnitListRun(), {}, {}});
    // Runs before the first snapshot is replaced, so a broken seal ends the export before any of
    // the copying is done.
    CheckAnnualSeals(db, year);
    // Cards are copied without a year condition; the tables further down are limited to the report
    // year.
    for (const QString &t : AnnualCardTables())
        snapshot(t, u"1=1"_s, {}, u"dwbm"_s);
    db.execute(u"delete from n_tgzgluser_ls"_s);   // travels empty
    // The times column is accepted in two forms, for 2023 either "2023-12-31" or plain "2023".
    for (const QString &t : {u"n_czb_hzbb"_s, u"n_czb_gzbb"_s})
        snapshot(t, u"(times=? or times=?)"_s, {year + u"-12-31"_s, year}, u"dwbm"_s);
    // The year column differs by table: sbnd here, sb_year and nd in the two loops below. These
    // tables name their unit in comid, not dwbm.
    for (const QString &t : {u"n_tgroundmxb"_s, u"n_thousemxb"_s, u"n_thousemxb_zy"_s, u"n_tvehiclemxb"_s,
                             u"n_yearbbmxb"_s, u"zccz"_s, u"zccz_new"_s, u"dwtz"_s, u"n_gznb_sybb"_s, u"n_soft_sy"_s,
                             u"n_apparatus"_s, u"n_tassetreg"_s, u"n_jcjyqk"_s})
        snapshot(t, u"sbnd=?"_s, {year}, u"comid"_s);
    for (const QString &t : {u"n_gdzcb"_s, u"n_zcfzb"_s})
        snapshot(t, u"sb_year=?"_s, {year}, u"comid"_s);
    for (const QString &t : {u"my_files"_s, u"n_wxzc"_s})
        snapshot(t, u"nd=?"_s, {year}, u"comid"_s);
    // dateless equipment and furniture go with a date, in the file only
    for (const QString &t : {u"apparatus_ls"_s, u"n_apparatus_ls"_s, u"fitment_ls"_s})
        db.execute(u"update "_s + t + u" set optiondate='2000-12-31' where optiondate is null or optiondate=''"_s);

    // the unit list of the year and the cover snapshot
    db.execute(u"delete from hzfmb_nb where (a7 in (select a7 from fmb) and nd=?) or nd is null or nd=''"_s, {year});
    const SqlCondition covered = unitRows(u"dwdm"_s);
    // The own unit's covers come from fmb and are also entered in the year's list. Another unit's
    // cover is taken from hzfmb_nb, where it must already stand.
    if (own) {
        ReplaceRows(db, u"fmb"_s, u"fmb1"_s);
        CoversIntoAnnualList(db, year, {}, {});
    } else {
        ReplaceRows(db, u"hzfmb_nb"_s, u"fmb1"_s, u"1=1"_s + covered.text, covered.params);
    }
    const QString covers = ReportCoverColumns().join(u',');
    db.execute(u"delete from hzfmb_ls"_s);
    // Columns are named on both sides, so the copy does not depend on the two tables having the
    // same column order.
    db.execute(u"insert into hzfmb_ls ("_s + covers + u") select "_s + covers + u" from hzfmb_nb where 1=1"_s + covered.text,
               covered.params);
    if (own)
        RefuseTwoCovers(db, u"select count(*) from fmb"_s, {});
    else
        RefuseTwoCovers(db, u"select count(*) from hzfmb_nb where dwdm=?"_s, {request.unitCode});

    {
        // The inner block ends the engine's use of the database before the commit. If the write
        // throws, the commit is not reached and the snapshots return to their former rows.
        EngineOn on(engine, db);
        WriteUploadFileOf(engine, scope, request.file, FileTables(AnnualReportFileTables()));
    }
    tx.commit();
}

// Unlike the annual report, this makes no seal check and copies rows by year alone, without a unit
// condition; the scope is applied by the writer it is handed to.
void WritePropertyRightsFile(DbBackup &engine, const db::Database &db, const UnitScope &scope,
                             const ReportFileRequest &request)
{
    const QString year = request.year.left(4).trimmed();
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {AnnualUnitListRun(), {}, {}});
    // AppendRows adds to what is there, so the staging tables are emptied first; otherwise rows of
    // an earlier export would travel too.
    for (const QString &t : {u"dwtz_ls"_s, u"zccz_ls"_s, u"n_tassetreg_ls"_s, u"n_apparatus_ls"_s, u"hzfmb_ls"_s})
        db.execute(u"delete from "_s + t);
    // Only covers that carry the report year in fmb are replaced: for 2023, a unit whose fmb row
    // says 2022 keeps its entry in the list.
    db.execute(u"delete from hzfmb_nb where a7 in (select a7 from fmb where nd=?) and nd=?"_s, {year, year});
    ReplaceRows(db, u"fmb"_s, u"fmb1"_s, u"nd=?"_s, {year});
    CoversIntoAnnualList(db, year, u"nd=?"_s, {year});
    // Must follow the insert above, because hzfmb_ls is filled from the year's list including the
    // covers just added.
    AppendRows(db, u"hzfmb_nb"_s, u"hzfmb_ls"_s, u"nd=?"_s, {year});
    for (const QString &t : {u"dwtz"_s, u"zccz"_s, u"n_tassetreg"_s, u"n_apparatus"_s})
        AppendRows(db, t, t + u"_ls"_s, u"sbnd=?"_s, {year});
    RefuseTwoCovers(db, u"select count(*) from fmb where nd=?"_s, {year});

    {
        EngineOn on(engine, db);
        WriteUploadFileOf(engine, scope, request.file, FileTables(PropertyRightsFileTables()));
    }
    tx.commit();
}

void WriteSummaryUploadFile(DbBackup &engine, const db::Database &db, const UnitScope &scope,
                            const UploadFileRequest &request)
{
    // The summarised units' cover rows are in fmb only while the file is written: the transaction
    // that adds them is rolled back afterwards, whether the write succeeded or not.
    db::Transaction covers(db, db::TransactionStart::Writing);
    AppendRows(db, u"hzfmb"_s, u"fmb"_s);
    // Declared after the transaction and so destroyed before it: the engine is released first,
    // then the added covers are rolled back.
    EngineOn on(engine, db);
    WriteUploadFile(engine, scope, request);
}

void WriteUnitUploadFile(DbBackup &engine, const db::Database &db, const Session &session,
                         const UploadFileRequest &request)
{
    // Determined before the transaction opens, so a refusal here comes before any row is touched.
    const UploadUnit unit = CurrentUploadUnit(db, session);
    db::Transaction cover(db, db::TransactionStart::Writing);
    // The cover is borrowed from hzfmb only when fmb has none for the unit; adding it regardless
    // would put the unit's cover in the file twice.
    if (db.scalar(u"select count(*) from fmb where dwdm=?"_s, {unit.code}).toInt() == 0)
        AppendRows(db, u"hzfmb"_s, u"fmb"_s, u"dwdm=?"_s, {unit.code});
    EngineOn on(engine, db);
    WriteUploadFile(engine, unit.own ? session.unitScopeOfVisibleUnits() : session.unitScope(), request);
}

}  // namespace quorin::transfer
