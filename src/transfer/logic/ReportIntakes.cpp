/*
 * Moves rows that a received file brought into "_ls" staging tables on into the tables where they
 * are kept. ReceiveIntakeFile restores the file and hands over to the quick-report,
 * property-rights or public-resources step, each with a transaction of its own inside the outer
 * one, so a refusal leaves the whole receive uncommitted. Lesser problems are gathered as notices
 * and returned. The annual report has a separate path: its functions work on a receive database
 * and are not called from ReceiveIntakeFile.
 */
#include "transfer/logic/ReportIntakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "transfer/logic/ReportTables.h"
#include "transfer/logic/TableRows.h"
#include "transfer/logic/UploadConsole.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

// A check of the staged quick report: its number, its statement and whether it stops the intake.
// The ten underscores match a date text of exactly ten characters (YYYY-MM-DD).
struct QuickCheck {
    // The condition describes faulty rows, so a check fails when it finds at least one.
    QString number, where;
    QString table;
    bool stops = false;
};

// The order matters: the checks run from first to last, and a stopping one ends the run. A date
// written "2023-1-05" has nine characters and is counted as faulty.
const QList<QuickCheck> &QuickChecks()
{
    static const QList<QuickCheck> checks = {
        {u"1"_s, u"a5 not like '__________' or (yl2 <> '填报数据' and yl2 <> '汇总数据')"_s, u"hzfmb_ls"_s},
        {u"2-1"_s, u"tb_date is null or gtzcbd is null or twcl is null"_s, u"gdzcqkb_ls"_s},
        {u"2-2"_s, u"b1 is null or b2 is null or b3 is null or b4 is null or b5 is null"_s, u"gdzcqkb_ls"_s},
        {u"2-3"_s, u"tw40 is null or tw41 is null or tw42 is null or tw43 is null or tw44 is null or tw45 is null"_s,
         u"gdzcqkb_ls"_s},
        {u"3"_s,
         u"bddata not like '__________' or buydate not like '__________' or fixtureno is null or state is null"
         " or classifyno is null or type='计提折旧'"_s,
         u"apparatus_ls"_s, true},
        {u"4"_s,
         u"buydate not like '__________' or djdate not like '__________' or optiondate not like '__________'"
         " or office is null or classify is null"_s,
         u"bmc_ls"_s},
        {u"5"_s, u"abuydate not like '__________' or dj is null or pgje is null or classifyno is null"_s,
         u"mxlose_ls"_s, true},
        {u"6"_s, u"bddata not like '__________'"_s, u"tgroundmxb_ls"_s},
    };
    return checks;
}

// Deletes and inserts of one table as an attempt of its own: when the database refuses them, the
// table keeps its rows and the notice says so; the other tables go on. A failure that ended the
// transaction (a full disk) ends the intake.
void Attempt(const db::Database &db, const QString &notice, QStringList &notices, const std::function<void()> &work)
{
    try {
        db::Transaction attempt(db, db::TransactionStart::Writing);
        work();
        // If work throws, this line is skipped and the attempt is destroyed before the handler
        // below runs, so the table's delete is undone together with its failed insert.
        attempt.commit();
    } catch (const db::DbError &e) {
        if (!db.mayPassOver(e))
            throw;
        notices << notice;
    }
}

// Columns of n_tassetreg_ls that TakeInPropertyRights requires to be filled in.
const char *const kPropertyFields[] = {"zctotal0",   "fztotal0",   "gytotal0", "gdtotal0", "groundarea0",
                                       "housearea0", "qzarea0",    "autonum0", "yqnum0",   "worktotal0",
                                       "outlay0",    "outsale0",   "others0"};

}  // namespace

// Can be run again on the same database, since columns are added only where missing and absent
// tables are passed over. A table gets tjclassifyno only if it is listed in both withTotals and
// withClasses.
void AddReceiveColumns(const db::Database &receive)
{
    const ReceivedColumnTables received = ReceivedColumnTablesOf();
    for (const QString &t : received.withClasses) {
        if (!receive.tableExists(t))
            continue;
        if (received.withTotals.contains(t))
            db::AddFieldIfMissing(receive, t, u"tjclassifyno"_s, u"100"_s);
        db::AddFieldIfMissing(receive, t, u"classifyno_qt"_s, u"100"_s);
        db::AddFieldIfMissing(receive, t, u"usekind"_s, u"100"_s);
        db::AddFieldIfMissing(receive, t, u"price_jz"_s, QString());
    }
}

// Adds the staged rows to their tables, then rebuilds fmb from the staged covers. Both belong to
// one transaction, so a refusal over the covers also takes back the rows already added.
void TakeInAnnualReport(const db::Database &receive)
{
    db::Transaction tx(receive, db::TransactionStart::Writing);
    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    for (const QString &listed : AnnualIntakeTables()) {
        // Lower-cased before the "_ls" suffix is added, so that the registry and the database are
        // asked for the same spelling.
        const QString t = listed.toLower();
        const QString staged = t + u"_ls"_s;
        // A table is skipped without a notice unless both it and its staging table are known to
        // the schema and present in the database.
        if (!schema.knowsTable(t) || !schema.knowsTable(staged) || !receive.tableExists(t) || !receive.tableExists(staged))
            continue;
        AppendRows(receive, staged, t);
    }
    receive.execute(u"delete from fmb"_s);
    QStringList covers = ReportCoverColumns();
    // Without my_ole in the list, covers that differ in that column alone count as equal in the
    // grouping below, and the insert gives fmb no value for it.
    covers.removeAll(u"my_ole"_s);
    const QString columns = covers.join(u',');
    try {
        db::Transaction attempt(receive, db::TransactionStart::Writing);
        // Grouping by every copied column merges identical covers into one, so a cover staged
        // twice does no harm.
        receive.execute(u"insert into fmb ("_s + columns + u") select "_s + columns + u" from hzfmb_ls group by "_s + columns);
        attempt.commit();
    } catch (const db::DbError &e) {
        if (!receive.mayPassOver(e))
            throw;
        throw Refusal(u"SQL数据库vrk11gztemp表中FMB字段长度错误!"_s + e.message());
    }
    // Identical covers are already merged, so a repeated dwdm and nd means covers that contradict
    // each other. Two rows for the same unit and 2023 with different a1 end up here.
    if (receive.scalar(u"select count(*) from (select dwdm, nd from fmb group by dwdm, nd having count(*) > 1) z"_s).toInt() > 0)
        throw Refusal(u"年报封面信息表有重复记录！系统无法识别请基层单位重新上报！"_s);
    tx.commit();
}

// Counts the apparatus rows whose classifyno has a length other than seven; a null classifyno is
// not counted, since its length is null too.
int ElevenClassRows(const db::Database &receive)
{
    return receive.scalar(u"select count(1) from apparatus where length(classifyno)<>7"_s).toInt();
}

// Returns the path of the new copy, or an empty string when none was made: the source is missing,
// a file of that name is already kept, or copying failed.
QString KeepReceivedAnnualFile(const QString &path, const QString &yearText)
{
    const QString year = yearText.left(4);
    if (!QFileInfo::exists(path))
        return {};
    // Compared as text, which orders four-digit years correctly: 2013 goes to "upimage", 2014 to
    // "upimage2014". An empty year sorts first and also goes to "upimage".
    const QString folder = QDir(ProgramDir()).filePath(year < u"2014"_s ? u"upimage"_s : u"upimage"_s + year);
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
    if (QFileInfo::exists(copy) || !QFile::copy(path, copy))
        return {};   // a copy already kept stays; a failed copy does not stop the receive
    return copy;
}

QStringList TakeInQuickReport(const db::Database &db, const QString &year, const QString &quarter)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The staged rows must contain the year and quarter the operator chose; this catches a wrong
    // choice before anything is replaced.
    if (db.scalar(u"select count(*) from gz11zj_ls where nd=? and jd=?"_s, {year.left(4), quarter}).toInt() == 0)
        throw Refusal(u"请确定上报年度及季度是否正确"_s, u"sbJD"_s);
    // the checks before anything is deleted: a stop leaves the units' rows as they were
    QStringList notices;
    for (const QuickCheck &c : QuickChecks()) {
        if (db.scalar(u"select count(*) from "_s + c.table + u" where "_s + c.where).toInt() == 0)
            continue;
        const QString message = c.number + u"数据验证出错！请确定该单位是否正常上报！"_s;
        if (c.stops)
            throw Refusal((notices + QStringList{message}).join(u'\n'));
        notices << message;
    }
    for (const QuickReportTable &t : QuickReportTables()) {
        QString sql = u"delete from "_s + t.kept + u" where "_s + t.unitColumn + u" in (select a7 from hzfmb_ls)"_s;
        // Kept rows go only for the years and quarters the file brings: a file for 2023, quarter
        // 2, leaves quarter 1 in place. The covers in kb_hzfmb are replaced by unit alone.
        if (t.kept != u"kb_hzfmb"_s)
            sql += u" and nd in (select nd from "_s + t.staged + u") and jd in (select jd from "_s + t.staged + u")"_s;
        db.execute(sql);
    }
    for (const QuickReportTable &t : QuickReportTables())
        AppendRows(db, t.staged, t.kept);
    tx.commit();
    return notices;
}

QStringList TakeInPropertyRights(const db::Database &db, bool zcczNew)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    // every unit that fills in its own declaration has declared it whole
    for (const QVariantMap &unit : db.rows(u"select a7, a1 from hzfmb_ls where tblx='填报单位' or tblx=''"_s)) {
        const QVariantMap declared =
            db.row(u"select * from n_tassetreg_ls where comid=? order by id"_s, {unit.value(u"a7"_s)});
        // A unit without a declaration row is not held to the fields below.
        if (declared.isEmpty())
            continue;
        for (const char *field : kPropertyFields) {
            const QVariant v = declared.value(QString::fromLatin1(field));
            // Null and empty text both count as not filled in; an entered zero passes.
            if (db::isNullValue(v) || v.toString().isEmpty())
                throw Refusal(unit.value(u"a1"_s).toString() + u"导入单位的产权登记的单位申报的数据未填写完，导入失败！"_s);
        }
    }
    QStringList notices;
    // The spelling here is what the notices show; the statements use the lower-case form.
    const QStringList tables = {u"N_apparatus"_s, u"dwtz"_s, u"zccz"_s, u"zccz_new"_s, u"N_TASSETREG"_s};
    for (const QString &named : tables) {
        if (named == u"zccz_new"_s && !zcczNew)
            continue;   // a file without its staged copy leaves it alone
        const QString t = named.toLower();
        const QString staged = t + u"_ls"_s;
        Attempt(db, u"表%1字段出错！"_s.arg(named), notices, [&] {
            // the received units' years that the file brings again
            db.execute(u"delete from "_s + t + u" where exists (select 1 from "_s + staged + u" s where s.comid="_s + t +
                       u".comid and coalesce(s.sbnd,'')=coalesce("_s + t + u".sbnd,''))"_s);
            AppendRows(db, staged, t);
        });
    }
    tx.commit();
    return notices;
}

// Replaces a unit's rows whole, without regard to the year; units the file does not bring keep
// theirs. Each table is a separate attempt, so one can fail while the others are taken in.
QStringList TakeInPublicResources(const db::Database &db)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    QStringList notices;
    Attempt(db, u"表hzfmb字段出错！"_s, notices, [&] {
        db.execute(u"delete from hzfmb_gg where a7 in (select a7 from hzfmb_ls)"_s);
        AppendRows(db, u"hzfmb_ls"_s, u"hzfmb_gg"_s);
    });
    for (const QString &t : {u"vrk_ggzygl"_s, u"vrk_wdgl"_s})
        Attempt(db, u"表%1字段出错！"_s.arg(t), notices, [&] {
            // The units are read from the table's own staging copy, not from the covers, so a unit
            // with a cover but no staged rows here keeps its old ones.
            db.execute(u"delete from "_s + t + u" where dwbm in (select dwbm from "_s + t + u"_ls)"_s);
            AppendRows(db, t + u"_ls"_s, t);
        });
    tx.commit();
    return notices;
}

IntakeResult ReceiveIntakeFile(DbBackup &engine, const db::Database &main, const IntakeRequest &request)
{
    // Names the tables this kind of intake may restore; the list goes to the engine with the
    // request.
    QStringList allowed;
    switch (request.intake) {
    case Intake::QuickReport:
        allowed = QuickReportStagingTables();
        break;
    case Intake::PropertyRights:
        allowed = PropertyRightsStagingTables();
        break;
    case Intake::PublicResources:
        allowed = PublicResourceStagingTables();
        break;
    }
    IntakeResult result;
    // Declared before the transaction and so destroyed after it: on a failure the rollback happens
    // while the engine is still set to this database.
    EngineOn on(engine, main);
    db::Transaction tx(main, db::TransactionStart::Writing);
    // the staging tables and the cover list are those the report files use: one at a time
    LockRun(main, {AnnualUnitListRun(), {}, {}});
    result.restored = engine.restore(ReceivedFileRequest(request.fileName, allowed, request.restoreTable, request.deleteOldData));
    switch (request.intake) {
    case Intake::QuickReport:
        result.notices = TakeInQuickReport(main, request.year, request.quarter);
        break;
    case Intake::PropertyRights: {
        // Stays false unless this file really restored zccz_new_ls. Otherwise rows left in that
        // staging table by an earlier file could be taken in again.
        bool zcczNew = false;
        for (const RestoredTable &t : result.restored)
            zcczNew = zcczNew || (t.restored && t.name.compare(u"zccz_new_ls"_s, Qt::CaseInsensitive) == 0);
        result.notices = TakeInPropertyRights(main, zcczNew);
        break;
    }
    case Intake::PublicResources:
        result.notices = TakeInPublicResources(main);
        break;
    }
    // Reached only after both the restore and the take-in succeeded, so the staged and the kept
    // rows become permanent together.
    tx.commit();
    return result;
}

}  // namespace quorin::transfer
