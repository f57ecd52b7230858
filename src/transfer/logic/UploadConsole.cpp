/*
 * Turns a console command into the texts and switches of its screen, and moves asset data through
 * upload files and a separate receive database. An upload starts from the table list of the chosen
 * classes, has the unit scope laid over it and goes to the backup engine with a description. A
 * split fills the receive database from the main one and writes the file from there, so each file
 * needs its own filling first. A receive clears that database, restores the file into it and
 * records the restored tables in vrk_received, which ReceivedTables reads back.
 */
#include "transfer/logic/UploadConsole.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/FileNames.h"
#include "transfer/logic/ReportIntakes.h"
#include "transfer/logic/RegisterTables.h"
#include "transfer/logic/ReportTables.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

BackupTable Whole(const QString &name) { return {name, {}, {}, {}}; }

// The most a unit code adds to a split file's name, in UTF-8 bytes.
constexpr int kSplitCodeBytes = 60;

// The tables of the receive database as the program declares them (lower case); others are passed over.
QString DeclaredName(const QString &table)
{
    // The lists below mix upper and lower case, so the name is lowered before the lookup. An empty
    // result is the callers' signal to skip the table.
    const QString name = table.toLower();
    return db::SchemaRegistry::instance().knowsTable(name) ? name : QString();
}

// Copies rows the select gives into a table of another database, in the columns both have.
void CopyRows(const db::Database &from, const QString &select, const QVariantList &params, const db::Database &to,
              const QString &table)
{
    const QStringList target = to.columns(table);
    QStringList columns;
    // The columns come from `table` in both databases, not from the select. For the covers this
    // means that rows of hzfmb are read by the column names of fmb, and a name the select does not
    // deliver yields an invalid value. The id is left out so that a row does not bring its old key
    // along.
    for (const QString &c : from.columns(table))
        if (target.contains(c) && c != u"id"_s)
            columns << c;
    if (columns.isEmpty())
        return;
    db::BatchInsert insert = to.batchInsert(table, columns);
    QSqlQuery query = from.exec(select, params);
    while (query.next()) {
        QVariantList row;
        const QSqlRecord record = query.record();
        for (const QString &c : columns)
            row << record.value(c);
        insert.add(row);
    }
    insert.finish();
}

}  // namespace

QStringList ConsoleCommands()
{
    return {u"上报数据卸出"_s, u"汇总数据上报"_s, u"汇总数据备份与恢复"_s, u"数据载入"_s, u"单位数据分离"_s,
            u"年报数据接收"_s, u"年报数据上报"_s, u"产权数据上报"_s, u"产权数据接收"_s, u"公共资源数据接收"_s,
            u"快报接收"_s};
}

// Starts from the texts of the plain upload and lets each command change what differs. A command
// without a branch, such as 上报数据卸出 or an unknown one, keeps these defaults.
ConsoleMode ConsoleModeOf(const QString &command)
{
    ConsoleMode m;
    m.caption = u"上报数据"_s;
    m.exportCaption = u"上报"_s;
    m.importCaption = u"接收"_s;
    // Common ground of the five commands that load a file. It has to be called first in a branch,
    // since it sets fields the branch may then set back, as 数据载入 does with classesVisible.
    auto receiving = [&m](const QString &importCaption) {
        m.caption = u"数据载入"_s;
        m.exportCaption = u"卸出"_s;
        m.exportVisible = false;
        m.importCaption = importCaption;
        m.importVisible = true;
        m.clearReceivedMark = true;
        m.classesVisible = false;
        m.receiveDatabase = true;
    };
    if (command == u"汇总数据上报"_s) {
        m.caption = u"数据卸出"_s;
        m.exportCaption = u"卸出"_s;
        m.importCaption = u"载入"_s;
    } else if (command == u"汇总数据备份与恢复"_s) {
        m.caption = u"汇总数据备份与恢复"_s;
        m.exportCaption = u"备份"_s;
        m.importCaption = u"恢复"_s;
        m.importVisible = true;
    } else if (command == u"数据载入"_s) {
        receiving(u"载入"_s);
        m.classesVisible = true;
        m.yearVisible = false;
        m.quarterVisible = false;
    } else if (command == u"单位数据分离"_s) {
        // The split works on the receive database too but does not go through receiving(): it
        // keeps the import caption 载入 and opens the page on which the units are ticked.
        m.caption = u"数据卸出"_s;
        m.exportCaption = u"卸出"_s;
        m.exportVisible = false;
        m.importCaption = u"载入"_s;
        m.clearReceivedMark = true;
        m.unitPageVisible = true;
        m.receiveDatabase = true;
    } else if (command == u"年报数据接收"_s) {
        receiving(u"报表载入"_s);
        m.quarterVisible = false;
        m.deleteOldData = 0;
    } else if (command == u"年报数据上报"_s) {
        m.caption = u"数据卸出"_s;
        m.exportCaption = u"年报卸出"_s;
        m.importCaption = QString();
        m.classesVisible = false;
        m.quarterVisible = false;
    } else if (command == u"产权数据上报"_s) {
        m.caption = u"数据卸出"_s;
        m.exportCaption = u"产权卸出"_s;
        m.importCaption = QString();   // unchanged
    } else if (command == u"产权数据接收"_s) {
        receiving(u"产权载入"_s);
        m.deleteOldData = 0;
    } else if (command == u"公共资源数据接收"_s) {
        receiving(u"公共资源载入"_s);
    } else if (command == u"快报接收"_s) {
        receiving(u"快报载入"_s);
    }
    // Read off the caption, so this must stay after the branches. Each branch sets another
    // caption, which leaves the mark true just for commands that matched none; rewording the
    // default caption means changing it here as well.
    m.unitUpload = m.caption == u"上报数据"_s;
    return m;
}

// The text is used twice: as the row condition of bdk in an upload, and in ReceivedTables to
// recognise that condition in the record of a receive. If it is changed, records kept with the old
// wording no longer match and bdk then counts as received without a condition.
QString AdjustmentsCondition()
{
    return u" classify='调整'"_s;
}

// The class tables come first, in a fixed order, and the tables of the last add() follow whatever
// is ticked. From bdk only the adjustment rows go along, and only with the equipment.
QList<BackupTable> UploadTables(const UploadClasses &classes)
{
    QList<BackupTable> tables;
    auto add = [&tables](std::initializer_list<const char16_t *> names) {
        for (const char16_t *n : names)
            tables << Whole(QString::fromUtf16(n));
    };
    if (classes.equipment) {
        add({u"apparatus", u"accessory", u"fixlose"});
        tables << BackupTable{u"bdk"_s, AdjustmentsCondition(), {}, {}};
    }
    if (classes.furniture)
        add({u"fitment", u"fitlose"});
    // a register's disposals follow its cards in the file
    const auto disposalsOf = [&tables](const QString &kind) { tables << Whole(KindOf(kind).disposals.table); };
    if (classes.buildings) {
        add({u"house", u"houseexpand", u"housestates", u"zjgc", u"room"});
        disposalsOf(u"buildings"_s);
    }
    if (classes.books) {
        add({u"books"});
        disposalsOf(u"books"_s);
    }
    if (classes.other)
        add({u"earth", u"clothing", u"things", u"qtlose", u"relic"});
    add({u"fmb", u"wxzc", u"wxfj", u"wxbs", u"fzj", u"zichang", u"ndjc", u"dwgkb", u"czxl", u"department",
         u"N_czb_gzbb", u"N_czb_hzbb"});
    return tables;
}

// Lines end in a bare carriage return. Three tables saved on 5 March 2024 at 09:07 give "表数目:3"
// and "2024年3月5日09:07", month and day without a leading zero. The script goes last under its own
// heading, because DescriptionForClerk cuts the text at that heading.
QString UploadDescription(int tables, const QDateTime &when, const QString &userText, const QString &script)
{
    const QDate d = when.date();
    QString text = u"备份内容:手工备份数据\r表数目:%1\r"_s.arg(tables);
    text += u"备份时间:%1年%2月%3日%4\r"_s.arg(d.year()).arg(d.month()).arg(d.day()).arg(when.toString(u"HH:mm"_s));
    text += u"用户备份信息:%1\r"_s.arg(userText.isEmpty() ? u"<无>"_s : userText);
    if (!script.isEmpty())
        text += u"SQL脚本:\r"_s + script;
    return text;
}

// The registry's caption wins, then the fixed list, and last the name as it was passed in. The
// keys of the fixed list are in lower case because the lookup uses the lowered name: N_czb_gzbb is
// found as n_czb_gzbb.
QString TableForClerk(const QString &table)
{
    const QString name = table.toLower();
    const db::TableDef *def = db::SchemaRegistry::instance().find(name);
    if (def && !def->caption.isEmpty())
        return def->caption;
    // the tables every upload file carries beside the registers'
    static const QHash<QString, QString> fixed{
        {u"fmb"_s, u"单位基本信息"_s},        {u"zichang"_s, u"资产负债表"_s},
        {u"ndjc"_s, u"产权登记"_s},           {u"dwgkb"_s, u"单位基本概况"_s},
        {u"czxl"_s, u"资产修理记录"_s},       {u"department"_s, u"报表单位名称"_s},
        {u"n_czb_gzbb"_s, u"财政报表（文字）"_s}, {u"n_czb_hzbb"_s, u"财政报表（数值）"_s}};
    return fixed.value(name, table);
}

QString DescriptionForClerk(const QString &description)
{
    const qsizetype script = description.indexOf(u"SQL脚本:"_s);
    if (script < 0)
        return description;
    // Cutting at the heading leaves the line end before it, and the loop takes off such trailing
    // carriage returns and line feeds.
    QString shown = description.left(script);
    while (shown.endsWith(u'\r') || shown.endsWith(u'\n'))
        shown.chop(1);
    return shown;
}

QList<BackupTable> WithinUnitScope(QList<BackupTable> tables, const UnitScope &scope)
{
    for (BackupTable &t : tables) {
        const db::TableDef *def = db::SchemaRegistry::instance().find(StripOwner(t.name).toLower());
        if (!def)
            continue;   // the engine refuses a table the program does not declare
        // The order of the three names is a ranking: the loop stops at the first one the table
        // has, so a table with both dwbm and dwdm is limited by dwbm alone and does not get two
        // conditions.
        for (const QString &column : {u"dwbm"_s, u"dwdm"_s, u"comid"_s})
            if (def->column(column)) {
                t.unitRows += scope.conditionWithUnstamped(column);
                break;
            }
    }
    return tables;
}

void WriteUploadFile(DbBackup &engine, const UnitScope &scope, const UploadFileRequest &request)
{
    WriteUploadFileOf(engine, scope, request, UploadTables(request.classes));
}

// Everything after the scoping works on backup.tables, so the script, the table count in the
// description and the backup itself speak of the same list. The script is part of the description
// and must therefore be ready before UploadDescription is called.
void WriteUploadFileOf(DbBackup &engine, const UnitScope &scope, const UploadFileRequest &request,
                       const QList<BackupTable> &tables)
{
    BackupRequest backup;
    backup.fileName = request.fileName;
    backup.tables = WithinUnitScope(tables, scope);
    QString script;
    if (request.includeScript) {
        QStringList names;
        for (const BackupTable &t : backup.tables)
            names << t.name;
        // the memo's lines joined by carriage return and line feed
        script = engine.getSqlScript(names, request.scriptOptions).split(u'\n').join(u"\r\n"_s);
    }
    backup.description = UploadDescription(int(backup.tables.size()), request.when, request.userText, script);
    backup.compress = request.compress;
    backup.level = request.level;
    backup.checkComputer = request.checkComputer;
    backup.password = request.password;
    engine.backup(backup);
}

// Takes the part between the first dot and the first bracket after it: "0101.Library[3]" gives
// "Library", and so does "Library[3]". Without a bracket the result is empty, also when the
// bracket lies beyond the first 200 characters after the dot; callers treat an empty name as a
// unit without one.
QString SplitUnitNameOf(const QString &nodeText)
{
    const qsizetype dot = nodeText.indexOf(u'.');
    const QString rest = (dot < 0 ? nodeText : nodeText.mid(dot + 1)).left(200);
    const qsizetype bracket = rest.indexOf(u'[');
    return bracket < 0 ? QString() : rest.left(bracket);
}

// Works in two passes, since a clash shows only once all stems are known. Two units named School
// with the codes 01 and 02 both get their code and become School_01.dat and School_02.dat, while a
// name used once stays bare. The result has one name per unit in the order of `units`, and
// SplitUploadFiles pairs them by index.
QStringList SplitFileNames(const QList<SplitUnit> &units)
{
    // a unit the tree shows without a name (the top unit) is written under its code
    QStringList stems;
    QHash<QString, int> uses;   // file systems that ignore case take two names that differ in case for one
    for (const SplitUnit &u : units) {
        stems << FileNameFromData(u.name.trimmed().isEmpty() ? u.code : u.name, u.code);
        ++uses[stems.last().toLower()];
    }
    QStringList names;
    QSet<QString> taken;
    for (qsizetype i = 0; i < units.size(); ++i) {
        QString stem = stems.at(i);
        if (uses.value(stem.toLower()) > 1) {
            const QString code = FileNameFromData(units.at(i).code, u"_"_s, kSplitCodeBytes);
            // The stem is cut again to leave room for the code's 60 bytes and the underscore, so
            // that a long name cannot push out the code that tells the files apart.
            stem = FileNameFromData(stem, code, kFileNameBytes - kSplitCodeBytes - 1) + u'_' + code;
        }
        QString name = stem;
        // The counter starts at 2: School with code 01 given twice yields School_01 and
        // School_01_2. It also catches a unit whose real name equals a name already built this
        // way.
        for (int n = 2; taken.contains(name.toLower()); ++n)   // one code given to two units
            name = stem + u'_' + QString::number(n);
        taken.insert(name.toLower());
        names << name + u".dat"_s;
    }
    return names;
}

QStringList ReceiveTablesWithCopies()
{
    return AnnualIntakeTables();
}

// These are emptied without getting an "_ls" copy. Spelling does not matter here, as ClearTables
// and ReceivableTables pass each name through DeclaredName.
QStringList ReceiveTablesWithoutCopies()
{
    return {u"fmb"_s, u"ndjc"_s, u"fzj"_s, u"zichang"_s, u"zjgc"_s, u"room"_s, u"gz16zj"_s, u"gz16tj"_s,
            u"gz6zj"_s, u"gz11zj"_s, u"gz11tj"_s, u"zcqc"_s, u"gzbdb"_s, u"gz4tj"_s, u"gz4zj"_s, u"gdzcqkb"_s,
            u"mxlose"_s, u"gyzcgl"_s, u"class_10"_s, u"SYDWQKDB7"_s, u"sydwzkb0"_s, u"SYDWJRKX11"_s,
            u"XZ35J11"_s, u"xz36j12"_s, u"XZ6J05"_s, u"XZ7J06"_s, u"XZ8J07"_s, u"SHIYDWGYZCQKB"_s,
            u"QIYHGLSYDWGYZCQKB"_s};
}

// CopyUnitsToReceiveDatabase selects from each of these by dwbm, so a table added here needs that
// column in the main database. The covers take another way, from hzfmb by dwdm.
QStringList SplitCopiedTables()
{
    return QStringList{u"ndjc"_s} + RegisterTables()
        + QStringList{u"N_czb_gzbb"_s, u"N_czb_Hzbb"_s, u"fzj"_s,   u"bdk"_s,   u"zichang"_s, u"gz16zj"_s,
                      u"gz16tj"_s,     u"gz11tj"_s,     u"gz11zj"_s, u"gz6zj"_s, u"zcqc"_s,    u"gzbdb"_s,
                      u"gz4tj"_s,      u"gz4zj"_s,      u"gdzcqkb"_s, u"mxlose"_s, u"gyzcgl"_s};
}

namespace {

// The table in which a receive keeps what it took in (ReceivedTables).
const QString kReceived = u"vrk_received"_s;

// Opens no transaction itself; both callers hold one, so that a failure halfway does not commit a
// partly emptied database. The record of the last receive goes too, since the rows it describes
// are being deleted.
void ClearTables(const db::Database &receive)
{
    if (receive.tableExists(kReceived))
        receive.execute(u"delete from "_s + kReceived);
    for (const QString &listed : ReceiveTablesWithCopies()) {
        const QString t = DeclaredName(listed);
        if (t.isEmpty() || !receive.tableExists(t))
            continue;
        receive.execute(u"delete from "_s + t);
        // the empty copy with the columns the table has now
        receive.execute(u"drop table if exists "_s + t + u"_ls"_s);
        // The condition 1=0 lets no row through, so only the columns are taken over, without keys
        // or auto-numbering. The drop before it is needed because the statement fails on a table
        // that already exists.
        receive.execute(u"create table "_s + t + u"_ls as select * from "_s + t + u" where 1=0"_s);
    }
    for (const QString &listed : ReceiveTablesWithoutCopies()) {
        const QString t = DeclaredName(listed);
        if (!t.isEmpty() && receive.tableExists(t))
            receive.execute(u"delete from "_s + t);
    }
}

}  // namespace

void ClearReceiveDatabase(const db::Database &receive)
{
    db::Transaction tx(receive, db::TransactionStart::Writing);
    ClearTables(receive);
    tx.commit();
}

// Replaces the whole content covered by ClearTables with the rows of the given units. Every code
// is checked against the scope before the transaction starts, so one unit outside it stops the
// copy for all of them.
void CopyUnitsToReceiveDatabase(const db::Database &main, const db::Database &receive, const UnitScope &scope,
                                const QList<SplitUnit> &units)
{
    // refused before the receive database is touched
    if (units.isEmpty())
        throw Refusal(u"请先在上报单位选择中勾选要分离的单位！"_s, u"rz_hzfmb"_s);
    QStringList codes;
    for (const SplitUnit &u : units) {
        scope.require(u.code);
        codes << u.code;
    }
    // One placeholder per code, "?,?,?" for three units. The same marks and params serve the
    // covers and each table in the loop, so both must be built from the same list.
    const QString marks = QStringList(codes.size(), u"?"_s).join(u',');
    QVariantList params;
    for (const QString &c : codes)
        params << c;

    db::Transaction tx(receive, db::TransactionStart::Writing);
    ClearTables(receive);
    CopyRows(main, u"select * from hzfmb where dwdm in ("_s + marks + u")"_s, params, receive, u"fmb"_s);
    if (units.size() == 1 && !units.first().name.isEmpty()) {
        // one unit's file carries its name; several units, or a unit the tree shows without one,
        // keep their own
        receive.execute(u"update department set name=?"_s, {units.first().name});
        // No where clause is needed: fmb was emptied and refilled above with this one unit's
        // covers.
        receive.execute(u"update fmb set a1=?"_s, {units.first().name});
    }
    for (const QString &listed : SplitCopiedTables()) {
        // A table has to be declared and present in both databases to be copied; the others are
        // skipped without an error, and the rest of the split goes on.
        const QString t = DeclaredName(listed);
        if (t.isEmpty() || !main.tableExists(t) || !receive.tableExists(t))
            continue;
        CopyRows(main, u"select * from "_s + t + u" where dwbm in ("_s + marks + u")"_s, params, receive, t);
    }
    tx.commit();
}

QStringList SplitUploadFiles(DbBackup &engine, const db::Database &main, const db::Database &receive,
                             const UnitScope &scope, const SplitRequest &request)
{
    if (request.units.isEmpty())
        throw Refusal(u"请先在上报单位选择中勾选要分离的单位！"_s, u"rz_hzfmb"_s);
    // Held until the function returns, because write() fills `receive` and then has the engine
    // make the file from it.
    EngineOn on(engine, receive);
    QStringList written;
    // Copying comes before writing, since the file is made from what the receive database holds at
    // that moment. With one file per unit the database is refilled each time and ends up with the
    // last unit's rows.
    auto write = [&](const QList<SplitUnit> &units, const QString &fileName) {
        CopyUnitsToReceiveDatabase(main, receive, scope, units);
        // A copy, so that the files share the options and description text of the request and
        // differ only in their name.
        UploadFileRequest file = request.file;
        file.fileName = fileName;
        WriteUploadFile(engine, scope, file);
        written << fileName;
    };
    if (request.onePerUnit) {
        QDir().mkpath(request.folder);
        const QDir folder(request.folder);
        // All names are made at once before the loop; asked for one unit at a time, SplitFileNames
        // could not see that two names clash.
        const QStringList names = SplitFileNames(request.units);
        for (qsizetype i = 0; i < request.units.size(); ++i)
            write({request.units.at(i)}, folder.filePath(names.at(i)));
    } else {
        write(request.units, request.fileName);
    }
    return written;
}

namespace {

// Keeps what the receive took in (ReceivedTables), in its transaction.
void KeepReceivedTables(const db::Database &receive, const QList<RestoredTable> &restored, bool annualReport)
{
    const QStringList moved = AnnualIntakeTables();
    db::BatchInsert kept = receive.batchInsert(kReceived, {u"tablename"_s, u"rowcondition"_s});
    for (const RestoredTable &t : restored) {
        if (!t.restored)
            continue;
        QString table = t.name.toLower();
        // An ordinary receive is recorded under the table's own name. In an annual report books_ls
        // would be recorded as books, provided the intake moves books; a restored table that is
        // neither hzfmb_ls nor such a staged one is left out of the record.
        if (annualReport) {
            // the intake moves each staged table into its own, and the units' covers into fmb
            if (table == u"hzfmb_ls"_s)
                table = u"fmb"_s;
            else if (table.endsWith(u"_ls"_s) && moved.contains(table.chopped(3), Qt::CaseInsensitive))
                table.chop(3);
            else
                continue;
        }
        // Cut to the 500 characters that DeclareUploadTables gives the rowcondition column.
        kept.add({table, t.condition.left(500)});
    }
    kept.finish();
}

}  // namespace

// Joins the upload's tables with both receive lists, in lower case and without repeats. Names from
// the receive lists count only when the registry declares them; those from the upload list are
// taken as they are.
QStringList ReceivableTables()
{
    QStringList tables;
    for (const BackupTable &t : UploadTables({}))
        tables << t.name.toLower();
    for (const QString &t : ReceiveTablesWithCopies() + ReceiveTablesWithoutCopies()) {
        const QString name = DeclaredName(t);
        if (!name.isEmpty() && !tables.contains(name))
            tables << name;
    }
    return tables;
}

RestoreRequest ReceivedFileRequest(const QString &fileName, const QStringList &allowedTables,
                                   const std::function<bool(const QString &, const QString &)> &restoreTable,
                                   const std::function<bool(const QString &, const QString &)> &deleteOldData)
{
    RestoreRequest restore;
    restore.fileName = fileName;
    restore.allowedTables = allowedTables;
    restore.passwords = {UploadFilePassword()};
    restore.restoreTable = restoreTable;
    restore.deleteOldData = deleteOldData;
    restore.receivedRows = true;
    // a key field is never taken from the file
    restore.restoreField = [](const QString &, const QString &field) { return field.compare(u"id"_s, Qt::CaseInsensitive) != 0; };
    return restore;
}

// Clearing, restoring, the annual intake and the record share one transaction whose commit comes
// last, so an exception in any step skips it. The record is written after the intake because it
// names the tables in which the rows end up.
QList<RestoredTable> ReceiveUploadFile(DbBackup &engine, const db::Database &receive, const ReceiveRequest &request)
{
    QStringList allowed;
    if (request.annualReport) {
        for (const QString &t : AnnualReportFileTables())
            allowed << t.toLower();
    } else {
        allowed = ReceivableTables();
    }
    EngineOn on(engine, receive);
    // Has to come before the clearing: that step builds the "_ls" copies from the columns the
    // tables have at that time, and columns added later would be absent from the copies.
    AddReceiveColumns(receive);
    db::Transaction tx(receive, db::TransactionStart::Writing);
    // Opens a second db::Transaction while tx is still open, so this order relies on that class
    // allowing one inside another.
    ClearReceiveDatabase(receive);
    const QList<RestoredTable> restored =
        engine.restore(ReceivedFileRequest(request.fileName, allowed, request.restoreTable, request.deleteOldData));
    if (request.annualReport)
        TakeInAnnualReport(receive);
    KeepReceivedTables(receive, restored, request.annualReport);
    tx.commit();
    return restored;
}

// No value means that nothing is recorded, either because the table does not exist or because it
// is empty; callers must not read that as a receive of no tables. Otherwise the result maps each
// table name to the condition its rows came with.
std::optional<QHash<QString, SqlCondition>> ReceivedTables(const db::Database &receive)
{
    if (!receive.tableExists(kReceived))
        return std::nullopt;
    QHash<QString, SqlCondition> tables;
    for (const QVariantMap &row : receive.rows(u"select tablename, rowcondition from "_s + kReceived)) {
        SqlCondition part;
        // The recorded text is only compared and does not become part of a statement; the
        // condition handed out is built here with a bound value. Both sides are trimmed because
        // AdjustmentsCondition starts with a space. Any other recorded text gives an empty
        // condition.
        if (row.value(u"rowcondition"_s).toString().trimmed() == AdjustmentsCondition().trimmed())
            part = {u" and classify=?"_s, {u"调整"_s}};
        tables.insert(row.value(u"tablename"_s).toString(), part);
    }
    if (tables.isEmpty())
        return std::nullopt;
    return tables;
}

// The name vrk_received must agree with kReceived, and the length of rowcondition with the cut in
// KeepReceivedTables. An existing declaration of dwgkb is left as it is, so whoever owns that
// table has to declare it before this runs.
void DeclareUploadTables(db::SchemaRegistry &r)
{
    // (the finance-format sets are the annual-report workbench's, declared with its tables)
    if (!r.knowsTable(u"dwgkb"_s))
        r.table(u"dwgkb"_s, u"id:id, dwbm:v50, dwname:v200, updwdm:v50, nd:v10"_s, u"transfer"_s);
    // what the last receive took in, in the receive database
    r.table(u"vrk_received"_s, u"id:id, tablename:v100, rowcondition:v500"_s, u"transfer"_s);
}

const db::Database &ReceiveDatabase(TDataM1 &data)
{
    // the receive database's file may be one put there from elsewhere: whatever it holds, its own
    // triggers and views never run while received rows are written into it
    if (!data.settings().databaseOf(QString::fromLatin1(kRoleTemp)).isEmpty()) {
        const db::Database &role = data.database(QString::fromLatin1(kRoleTemp));
        DisarmSqliteSchema(role);
        return role;
    }
    // Keeps one receive database per main connection, so repeated calls do not open it again. An
    // entry that is no longer valid is opened anew and replaced by the insert at the end.
    static QHash<QString, db::Database> opened;   // by the main connection's name
    const db::Database &main = data.main();
    auto it = opened.find(main.connectionName());
    if (it != opened.end() && it->isValid())
        return *it;
    // Starts from the main connection's settings and changes only the place: a file of its own in
    // the program folder under SQLite, otherwise a schema of its own in the same database, which
    // must exist before the connection is opened on it.
    db::ConnectionConfig config = main.config();
    if (main.engine() == db::Engine::SQLite) {
        config.database = QDir(ProgramDir()).filePath(u"vrk11gztemp.db"_s);
    } else {
        main.execute(u"create schema if not exists vrk11gztemp"_s);
        config.schema = u"vrk11gztemp"_s;
    }
    db::Database receive = db::Database::open(config);
    // The clearing and copying steps pass over tables that do not exist, so the declared tables
    // have to be set up here before the connection is handed out.
    db::SchemaRegistry::instance().ensureSchema(receive);
    DisarmSqliteSchema(receive);
    return *opened.insert(main.connectionName(), receive);
}

}  // namespace quorin::transfer
