/*
 * Receives units' disposal declarations from Paradox files into yq_cx (equipment) or jg_cx
 * (furniture), has them approved through a scratch copy, and lists the approved ones.
 * ReceiveDeclarations finds, reads and checks a file before it writes its rows. For approval,
 * LoadWorkRows copies a unit's rows into tempsjsh as a run, MarkWorkRow changes only that copy,
 * and ApproveWorkRows compares the run with the declarations as they now stand before it updates
 * them. The DeclarationKind selects table, key column and column list throughout, and the
 * ScratchRun held by the caller ties load, marks and approval together.
 */
#include "workflow/logic/DeclarationApproval.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>
#include <QDir>
#include <QFileInfo>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "office/ParadoxTable.h"
#include "core/data/AssetKinds.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The columns of a declaration both kinds share, after the kind's own leading ones.
const QString kApprovalColumns = u", zgsh:v50, sign:v10, fileno:v100, ps_data:v20, spyj:v200, sb_data:v20"_s;

// The key column (the card number, after "code") comes from the register.
const QStringList kEquipmentColumns{
    u"classifyno"_s, u"name"_s,        u"code"_s, u"office"_s,      u"num"_s,
    u"price"_s,      u"glclass"_s,     u"optiondate"_s, u"voucher"_s,   u"invoice"_s,     u"depotno"_s,
    u"usedirection"_s, u"factory"_s,   u"buydate"_s,    u"username"_s,  u"state"_s,       u"account"_s,
    u"dutyman"_s,    u"optioner"_s,    u"abstract"_s,   u"specify"_s,   u"class6"_s,      u"accountdate"_s,
    u"units"_s,      u"field1"_s,      u"field2"_s,     u"officeno"_s,  u"sign"_s,        u"specs"_s,
    u"country"_s,    u"countryno"_s,   u"factoryno"_s,  u"factorydate"_s, u"scientificno"_s, u"class11"_s,
    u"movedate"_s,   u"assetno"_s,     u"outlay"_s,     u"fixno"_s,     u"dwmc"_s,        u"cxtj"_s,
    u"cxsj"_s,       u"dwbm"_s};
// Both lists must begin with classifyno, name and code, because DeclarationColumns puts the key
// column in at index 3.
const QStringList kFurnitureColumns{
    u"classifyno"_s, u"name"_s,       u"code"_s, u"office"_s,       u"startnum"_s, u"num"_s,
    u"startprice"_s, u"price"_s,      u"glclass"_s,  u"optiondate"_s, u"voucher"_s,     u"invoice"_s,  u"depotno"_s,
    u"usedirection"_s, u"dj"_s,       u"factory"_s,  u"buydate"_s,   u"username"_s,     u"state"_s,    u"account"_s,
    u"dutyman"_s,    u"optioner"_s,   u"abstract"_s, u"specify"_s,   u"class6"_s,       u"units"_s,    u"accountdate"_s,
    u"field1"_s,     u"field2"_s,     u"sign"_s,     u"dwmc"_s,      u"cxtj"_s,         u"cxsj"_s,     u"dwbm"_s};

// The order matters: LoadWorkRows uses this list as the target of an insert whose select names the
// source columns one by one in the same sequence. A column added here must be added at the same
// place there.
const QString kWorkColumns = u"id,code,name,classifyno,num,price,total,optiondate,username,dutyman,buydate,"
                             u"accountdate,zgsh,abstract,specify"_s;

QString KindWord(DeclarationKind kind)
{
    return kind == DeclarationKind::Equipment ? u"设备"_s : u"家具"_s;
}

// A value of the file as text: dates as "yyyy-MM-dd", numbers in their shortest form.
QString FileText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd"_s);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss"_s);
    case QMetaType::Double:
        return NumberText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? u"1"_s : u"0"_s;
    // Other types, text among them, are trimmed, so a field of blanks counts as empty for the
    // number, amount and date conversions.
    default:
        return value.isNull() ? QString() : value.toString().trimmed();
    }
}

// The column is passed a second time as the refusal's field. Being noreturn, the function lets the
// converters below end in it without returning a made-up value.
[[noreturn]] void RefuseFileRow(const QString &path, qint64 row, const QString &column, const QString &text,
                                const QString &what)
{
    const QString fileName = QFileInfo(path).fileName();
    throw Refusal(u"接收文件失败！文件“%1”第%2行：%3“%4”%5"_s.arg(fileName, QString::number(row), column, text, what),
                  column);
}

// An empty field takes `whenEmpty` when there is one; otherwise it has to pass as a figure like
// any other text.
QVariant WholeNumber(const QString &path, qint64 row, const QString &column, const QString &text,
                     const std::optional<int> &whenEmpty)
{
    if (text.isEmpty() && whenEmpty)
        return *whenEmpty;
    const std::optional<double> value = FigureIn(text);
    // Wholeness and range are tested on the double, before the cast, so the cast gets a value that
    // fits. A figure of 12.5 is refused because its floor is 12, and negative whole numbers pass
    // down to -kIntegerMax.
    if (!value || *value != std::floor(*value) || std::abs(*value) > double(kIntegerMax))
        RefuseFileRow(path, row, column, text, u"不是有效的整数"_s);
    return qint64(*value);
}

QVariant Amount(const QString &path, qint64 row, const QString &column, const QString &text)
{
    // An empty amount counts as 0, but text that is not a figure stops the whole file.
    if (text.isEmpty())
        return 0.0;
    const std::optional<double> value = FigureIn(text);
    if (!value)
        RefuseFileRow(path, row, column, text, u"不是有效的金额"_s);
    return *value;
}

// A date of the file as ISO text: a date field as it is, a text as "yyyy-MM-dd" (or "yyyy/MM/dd"),
// with its time where the kind keeps one.
QVariant FileDate(const QString &path, qint64 row, const QString &column, const QVariant &value, bool withTime)
{
    // A plain date asked for with its time gets midnight, for example "2024-05-01 00:00:00".
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return withTime ? FileText(value.toDateTime()) : value.toDate().toString(u"yyyy-MM-dd"_s);
    const QString text = FileText(value);
    // No date is stored as null here, whereas the plain text columns keep an empty string.
    if (text.isEmpty())
        return QVariant();
    QString normal = text;
    // Slashes become dashes so that the same patterns serve both spellings.
    normal.replace(u'/', u'-');
    if (withTime) {
        // The second pattern takes parts without leading zeros: "2024/5/1 8:3:5" comes out as
        // "2024-05-01 08:03:05". Text without a time matches neither pattern and goes on to the
        // date-only loop, which returns the date alone.
        for (const QString &format : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-M-d H:m:s"_s})
            if (const QDateTime at = QDateTime::fromString(normal, format); at.isValid())
                return at.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
    // Whatever follows the first blank is cut off before matching, so "2024/5/1 8:3:5" gives
    // "2024-05-01" for a kind that keeps no time.
    for (const QString &format : {u"yyyy-MM-dd"_s, u"yyyy-M-d"_s})
        if (const QDate day = QDate::fromString(normal.left(normal.indexOf(u' ') < 0 ? normal.size() : normal.indexOf(u' ')),
                                                format);
            day.isValid())
            return day.toString(u"yyyy-MM-dd"_s);
    RefuseFileRow(path, row, column, text, u"不是有效的日期"_s);
}

QString DateText(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

}  // namespace

void DeclareDeclarationApprovalTables(db::SchemaRegistry &schema, const QString &owner)
{
    // the declaration tables exist already (their rows travel in the units' Paradox files); the
    // columns they are received and approved with are added where missing
    schema.table(u"yq_cx"_s,
                 u"id:id, dwbm:v50, classifyno:v50, name:v200, code:v50, "_s + DeclarationKeyColumn(DeclarationKind::Equipment) +
                     u":v50, office:v100, num:i, price:f, glclass:v50,"
                 u" optiondate:v20, voucher:v50, invoice:v50, depotno:v50, usedirection:v50, factory:v200, buydate:v20,"
                 u" username:v50, state:v50, account:v200, dutyman:v50, optioner:v50, abstract:t, specify:v200,"
                 u" class6:v10, accountdate:v20, units:v20, field1:v100, field2:v100, officeno:v50, specs:v100,"
                 u" country:v50, countryno:v20, factoryno:v50, factorydate:v20, scientificno:v50, class11:v10,"
                 u" movedate:v20, assetno:v50, outlay:v50, fixno:v50, dwmc:v200, cxtj:v100, cxsj:v20"_s +
                     kApprovalColumns,
                 owner);
    // cxsj holds 20 characters because furniture keeps the time there, and "yyyy-MM-dd HH:mm:ss"
    // takes 19.
    schema.table(u"jg_cx"_s,
                 u"id:id, dwbm:v50, classifyno:v50, name:v200, code:v50, "_s + DeclarationKeyColumn(DeclarationKind::Furniture) +
                     u":v50, office:v100, startnum:i, num:i, startprice:f,"
                 u" price:f, glclass:v50, optiondate:v20, voucher:v50, invoice:v50, depotno:v50, usedirection:v50,"
                 u" dj:f, factory:v200, buydate:v20, username:v50, state:v50, account:v200, dutyman:v50,"
                 u" optioner:v50, abstract:t, specify:v200, class6:v10, units:v20, accountdate:v20, field1:v100,"
                 u" field2:v100, dwmc:v200, cxtj:v100, cxsj:v20"_s +
                     kApprovalColumns,
                 owner);
    // Unit and card number are what ReceiveDeclarations searches by when it replaces pending rows.
    // The indexes are not declared unique, as a unit may have two declarations with one card
    // number.
    schema.index(u"yq_cx"_s, u"ix_yq_cx_unit_card"_s, {u"dwbm"_s, DeclarationKeyColumn(DeclarationKind::Equipment)});
    schema.index(u"jg_cx"_s, u"ix_jg_cx_unit_card"_s, {u"dwbm"_s, DeclarationKeyColumn(DeclarationKind::Furniture)});
    // the work rows of the unit under approval: each load is a run of its own (runid), which the
    // window that loaded it marks and approves, so two windows of one operator, on one workstation
    // or two, never touch each other's rows; each row keeps the declaration table and unit it was
    // loaded from, so an approval reaches only the rows loaded for it; `marked` 1 for a row the
    // operator marked for approval since it was loaded
    DeclareScratchTable(schema, u"tempsjsh"_s,
                        u"wid:id, source:v10, dwbm:v50, id:i, code:v50, name:v200, classifyno:v50, num:i, price:f,"
                        u" total:f, optiondate:v20, zgsh_loaded:v50,"
                        u" username:v50, dutyman:v50, buydate:v20, accountdate:v20, zgsh:v50, abstract:t, specify:v200,"
                        u" marked:i"_s,
                        owner);
}

// The name is one of two literals. Callers join it into their SQL text, since a placeholder cannot
// stand for a table name.
QString DeclarationTable(DeclarationKind kind)
{
    return kind == DeclarationKind::Equipment ? u"yq_cx"_s : u"jg_cx"_s;
}

QString DeclarationKeyColumn(DeclarationKind kind)
{
    // a declared card keeps its register's card number
    return KindOf(kind == DeclarationKind::Equipment ? u"equipment"_s : u"furniture"_s).codeColumn;
}

QString DeclarationFileTable(DeclarationKind kind)
{
    return kind == DeclarationKind::Equipment ? u"yqczsb"_s : u"jgczsb"_s;
}

// ReadDeclarationFile fills its values in this order, and CheckDeclarationRows and the batch
// insert pair values with columns by position, so all three must take the list from here.
QStringList DeclarationColumns(DeclarationKind kind)
{
    QStringList columns = kind == DeclarationKind::Equipment ? kEquipmentColumns : kFurnitureColumns;
    // Index 3 is the place after classifyno, name and code, which puts the key before office in
    // both kinds.
    columns.insert(3, DeclarationKeyColumn(kind));
    return columns;
}

// Copies the unit's declarations into a new run of the scratch table and returns them as the form
// shows them. The declaration table itself is only read.
QList<QVariantMap> LoadWorkRows(const db::Database &db, const Session &session, const UnitScope &scope,
                                DeclarationKind kind, const QString &unit, ScratchRun &work)
{
    scope.require(unit);
    const QString table = DeclarationTable(kind);
    const QString key = DeclarationKeyColumn(kind);
    // Equipment already approved is left out, while furniture is loaded with its approved rows.
    // The null test is needed because in SQL a null zgsh is not "different from" the mark, so
    // undecided rows would drop out without it.
    const QString declared = kind == DeclarationKind::Equipment ? u" and (zgsh<>? or zgsh is null)"_s : QString();
    db::Transaction tx(db, db::TransactionStart::Writing);
    const ScratchRun run = StartScratchRun(db, u"tempsjsh"_s, session, work);
    // The values follow the order of the placeholders: the run's three columns, the source table,
    // then the unit of the where clause. The mark comes last and only for equipment, as only that
    // statement has a placeholder for it.
    QVariantList params{run.id, run.djh, run.made, table, unit};
    if (kind == DeclarationKind::Equipment)
        params << ApprovedMark;
    // The key column lands in `code`, and price is copied twice, the second time as total. zgsh is
    // copied twice as well: zgsh_loaded keeps the value as read, for the later comparison, while
    // zgsh takes the operator's marks. `marked` is not filled, so it stays null until MarkWorkRow
    // sets it.
    db.execute(u"insert into tempsjsh (runid,djh,made,xh,source,dwbm,zgsh_loaded,"_s + kWorkColumns +
                   u") select ?,?,?,row_number() over (order by id),?,dwbm,zgsh,id,"_s + key +
                   u",name,classifyno,num,price,price,optiondate,username,dutyman,buydate,accountdate,zgsh,abstract,"
                   u"specify from "_s + table + u" where dwbm=?"_s + declared,
               params);
    tx.commit();
    // The caller's handle changes only after the commit, so a load that throws leaves it pointing
    // at the run it had.
    work = run;
    return WorkRows(db, work);
}

// The run's condition brings its own leading "and", hence the "1=1" before it. xh numbers the rows
// by declaration id, so they appear in the order in which they were stored.
QList<QVariantMap> WorkRows(const db::Database &db, const ScratchRun &work)
{
    const SqlCondition rows = work.rows();
    return db.rows(u"select wid,"_s + kWorkColumns + u" from tempsjsh where 1=1"_s + rows.text + u" order by xh, wid"_s,
                   rows.params);
}

// Changes the scratch copy only; the declaration stays as it is until ApproveWorkRows runs. The
// run's condition is added to the wid, so an id from another run updates nothing, and no error is
// raised for it.
void MarkWorkRow(const db::Database &db, const ScratchRun &work, qint64 workId, const QString &zgsh)
{
    const SqlCondition rows = work.rows();
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Any value other than ApprovedMark sets `marked` back to 0, which takes back an earlier mark.
    db.execute(u"update tempsjsh set zgsh=?, marked=? where wid=?"_s + rows.text,
               QVariantList{zgsh, zgsh == ApprovedMark ? 1 : 0, workId} + rows.params);
    tx.commit();
}

void RequireApprovalAllowed(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unit)
{
    // The right is checked before the unit, so an operator who may not approve is told that first.
    // The blank test then comes before the scope check to give a request to choose a unit instead
    // of a scope error.
    RequireReviewRight(db, session, ReviewLevel::Supervisor);
    if (unit.trimmed().isEmpty())
        throw Refusal(u"请先选择要审批的单位！"_s);
    scope.require(unit);
}

// Approves the loaded rows, or with `all` false only the marked ones, and returns how many
// declarations were updated. Selection, comparison, updates and the end of the run share one
// transaction, so a refusal on one row leaves the whole unit unapproved.
int ApproveWorkRows(const db::Database &db, const Session &session, const UnitScope &scope, DeclarationKind kind,
                    const QString &unit, const ApprovalAnswers &answers, bool all, ScratchRun &work)
{
    RequireApprovalAllowed(db, session, scope, unit);
    if (!answers.date.isValid())
        throw Refusal(u"请选择审批日期！"_s, u"DateTimePicker1"_s);
    // The limits are the widths of the columns fileno (v100) and spyj (v200).
    CheckLength(answers.fileno, {u"fileno"_s, u"批准文号"_s}, 100);
    CheckLength(answers.opinion, {u"spyj"_s, u"审批意见"_s}, 200);
    const QString table = DeclarationTable(kind);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // ReceiveDeclarations locks the same key, so receiving a file and approving cannot overlap for
    // one table and unit. The lock has to come before the reads below, or the comparison could use
    // values that a waiting operator then changes.
    LockRun(db, RunKey{table, {unit}, {}});
    const SqlCondition ofRun = work.rows();
    // Filtering by source and unit as well as by run means that a handle loaded for another kind
    // or unit finds no rows and is refused. With `all`, furniture rows that were loaded approved
    // are taken too and receive the new date, number and opinion. Without it, such a row has a
    // null `marked` and is passed over, while a pending row marked by the operator has `marked` 1
    // and is taken.
    const QString loaded = u"select id, zgsh_loaded from tempsjsh where source=? and dwbm=?"_s + ofRun.text;
    // the marked rows are those marked since the load: a furniture row loaded approved is approved
    // again only when the operator marks it anew
    const QList<QVariantMap> rows =
        all ? db.rows(loaded + u" order by xh, wid"_s, QVariantList{table, unit} + ofRun.params)
            : db.rows(loaded + u" and zgsh=? and (marked=1 or zgsh_loaded is null or zgsh_loaded<>?) order by xh, wid"_s,
                      QVariantList{table, unit} + ofRun.params + QVariantList{ApprovedMark, ApprovedMark});
    // nothing loaded (or nothing marked) approves nothing: said, not reported as saved
    if (rows.isEmpty())
        throw Refusal(all ? u"没有要审批的数据，请重新调出单位的申报数据！"_s : u"请先标记要审批的数据！"_s);
    // the declarations are still as they were loaded: not deleted, nor decided by another operator
    for (const QVariantMap &row : rows) {
        // An empty result means the declaration is gone, and a differing zgsh means that someone
        // decided it after the load. The loop goes through the whole selection before the first
        // update is made.
        const QVariantMap now = db.row(u"select zgsh from "_s + table + u" where id=? and dwbm=?"_s, {row.value(u"id"_s), unit});
        if (now.isEmpty() || !SameStoredValue(row.value(u"zgsh_loaded"_s), now.value(u"zgsh"_s)))
            throw Refusal(ChangedByOtherText());
    }
    // Adds up the row counts reported by the updates, so the result tells what was written rather
    // than what was selected.
    int approved = 0;
    for (const QVariantMap &row : rows)
        approved += db.execute(u"update "_s + table +
                                   u" set zgsh=?, sign='0', fileno=?, ps_data=?, spyj=? where id=? and dwbm=?"_s,
                               {ApprovedMark, answers.fileno, DateText(answers.date), answers.opinion,
                                row.value(u"id"_s), unit});
    // the work rows are done with: the form shows them no longer, and another approval needs a new load
    EndScratchRun(db, work);
    tx.commit();
    // Cleared only after the commit; if that throws, the caller still holds its run.
    work = {};
    return approved;
}

QString DeclarationFileIn(const QString &folder, DeclarationKind kind)
{
    // QDir takes an empty path for the current directory, so without this test an unset folder
    // would search wherever the program happens to run.
    if (folder.isEmpty())
        return {};
    const QString wanted = DeclarationFileTable(kind) + u".db"_s;
    const QDir dir(folder);
    // The folder is listed and compared without regard to case, so "YQCZSB.DB" is found even on a
    // file system that tells cases apart.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files))
        if (file.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return file.filePath();
    return {};
}

// Converts each record of the Paradox file into a row of values in DeclarationColumns order. A
// value that does not convert stops the file with its row and column, and the finished rows are
// checked before they are returned.
ReceivedDeclarations ReadDeclarationFile(const QString &path, DeclarationKind kind)
{
    const office::ParadoxTable table = office::ParadoxTable::read(path);
    QHash<QString, int> fieldOf;
    const QStringList names = table.columnNames();
    // Field names are lowered to match the lower-case column lists, so the file's fields may come
    // in any case and any order.
    for (int i = 0; i < names.size(); ++i)
        fieldOf.insert(names.at(i).toLower(), i);
    const bool equipment = kind == DeclarationKind::Equipment;
    const QStringList columns = DeclarationColumns(kind);
    ReceivedDeclarations received;
    qint64 line = 0;
    for (const QVariantList &record : table.rows) {
        ++line;
        // A column the file does not have gives a null value and is then treated like an empty
        // field, so a file with fewer fields can still be read.
        auto raw = [&](const QString &column) {
            const int at = fieldOf.value(column, -1);
            return at < 0 ? QVariant() : record.value(at);
        };
        QVariantList values;
        values.reserve(columns.size());
        // Some columns do not simply copy their field: dwmc is filled from the file's name field,
        // and class6 is set to "03" for furniture whatever the file holds. An empty num becomes 1
        // for equipment but 0 for furniture, as does an empty startnum, which only furniture has.
        // cxsj keeps its time for furniture and only the date for equipment.
        for (const QString &column : columns) {
            const QString text = FileText(raw(column));
            if (column == u"dwmc"_s)
                values << FileText(raw(u"name"_s));
            else if (column == u"num"_s || column == u"startnum"_s)
                values << WholeNumber(path, line, column, text, equipment ? std::optional<int>(1) : std::optional<int>(0));
            else if (column == u"price"_s || column == u"startprice"_s || column == u"dj"_s)
                values << Amount(path, line, column, text);
            else if (column == u"cxsj"_s)
                values << FileDate(path, line, column, raw(column), !equipment);
            else if (column == u"class6"_s && !equipment)
                values << u"03"_s;
            else
                values << text;
        }
        // The first record decides the file's unit; CheckDeclarationRows compares the others with
        // it.
        if (line == 1)
            received.unit = FileText(raw(u"dwbm"_s));
        received.rows << values;
    }
    CheckDeclarationRows(received, kind, QFileInfo(path).fileName());
    return received;
}

// Refuses rows of mixed units and values that CheckReceivedRow does not accept for the table. Row
// numbers in messages count from 1, like those of the converters.
void CheckDeclarationRows(const ReceivedDeclarations &received, DeclarationKind kind, const QString &fileName)
{
    const QString table = DeclarationTable(kind);
    const QStringList columns = DeclarationColumns(kind);
    const int unitAt = int(columns.indexOf(u"dwbm"_s));
    for (qsizetype i = 0; i < received.rows.size(); ++i) {
        if (received.rows.at(i).value(unitAt).toString() != received.unit)
            throw Refusal(u"接收文件失败！文件“%1”第%2行：单位编码与第1行不一致"_s.arg(fileName, QString::number(i + 1)));
        try {
            CheckReceivedRow(table, columns, received.rows.at(i), ReceivedRow{fileName, i + 1});
        } catch (const Refusal &refusal) {
            // Rethrown only to put the receiving prefix in front; the field is passed along so
            // that the caller still knows which column was refused.
            throw Refusal(u"接收文件失败！"_s + refusal.message(), refusal.field());
        }
    }
}

// Brings one kind's file from the folder into the declaration table for the chosen unit and
// returns the number of rows inserted. The file is read and checked before the transaction starts,
// so the lock is not held while the disk is read and a bad file changes nothing.
int ReceiveDeclarations(const db::Database &db, const UnitScope &scope, DeclarationKind kind, const QString &folder,
                        const QString &unit, bool deleteExisting, const std::function<void(const QString &step)> &progress)
{
    const QString path = DeclarationFileIn(folder, kind);
    if (path.isEmpty())
        throw Refusal(u"找不到%1处置申报表!"_s.arg(KindWord(kind)));
    if (progress)
        progress(u"正在读取%1"_s.arg(QFileInfo(path).fileName()));
    const ReceivedDeclarations received = ReadDeclarationFile(path, kind);
    // The file must belong to the unit the operator chose. Without this test the deletions below
    // would clear the chosen unit while the insert added rows of another.
    if (received.unit != unit)
        throw Refusal(u"%1数据----你所选的单位与将导入单位不一致!"_s.arg(KindWord(kind)));
    scope.require(unit);
    const QString table = DeclarationTable(kind);
    const QString key = DeclarationKeyColumn(kind);
    const QStringList columns = DeclarationColumns(kind);
    const int keyAt = int(columns.indexOf(key));

    if (progress)
        progress(u"正在写入%1条%2处置申报"_s.arg(QString::number(received.rows.size()), KindWord(kind)));
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, RunKey{table, {unit}, {}});
    // Both sets stay empty when `deleteExisting` is true, so the insert loop then takes every row
    // of the file.
    QSet<QString> approved;
    QSet<QString> replaced;
    // This way removes the unit's approved declarations along with the pending ones; the other way
    // leaves approved rows untouched.
    if (deleteExisting) {
        db.execute(u"delete from "_s + table + u" where dwbm=?"_s, {unit});
    } else {
        // a declaration received again replaces the one not yet approved
        for (const QVariantList &row : received.rows)
            if (db.execute(u"delete from "_s + table + u" where dwbm=? and "_s + key +
                               u"=? and (zgsh<>? or zgsh is null)"_s,
                           {unit, row.value(keyAt), ApprovedMark}) > 0)
                replaced.insert(row.value(keyAt).toString());
        for (const QVariantMap &row :
             db.rows(u"select "_s + key + u" as card from "_s + table + u" where dwbm=? and zgsh=?"_s, {unit, ApprovedMark}))
            approved.insert(row.value(u"card"_s).toString());
    }
    // a card whose declaration is approved brings no new row, unless a pending row of the same
    // number (two cards of one number) was replaced just now
    db::BatchInsert batch = db.batchInsert(table, columns);
    for (const QVariantList &row : received.rows) {
        const QString card = row.value(keyAt).toString();
        // Say card A is pending, B approved and C new: A was deleted above and is inserted again,
        // B is skipped, C is inserted. A card with both an approved and a pending row is in both
        // sets, and `replaced` lets its new row in. If the file lists a replaced card twice, both
        // rows go in, since the sets go by card number.
        if (!approved.contains(card) || replaced.contains(card))
            batch.add(row);
    }
    // Skipped cards are not counted, so the result can be smaller than the number of rows in the
    // file.
    const int inserted = batch.finish();
    tx.commit();
    return inserted;
}

// Lists approved declarations of one kind within the operator's units. Each filter adds its
// condition and its values together, because the placeholders are matched by position.
QList<QVariantMap> ApprovedDeclarations(const db::Database &db, const UnitScope &scope, DeclarationKind kind,
                                        const ApprovalQuery &query)
{
    QString sql = u"select * from "_s + DeclarationTable(kind) + u" where zgsh=?"_s;
    QVariantList params{ApprovedMark};
    // The dates are compared as text, which works because "yyyy-MM-dd" sorts in date order and
    // ApproveWorkRows writes ps_data in that form. Both ends are included, so one day as start and
    // end finds that day's approvals.
    if (query.approvedBetween) {
        sql += u" and ps_data>=? and ps_data<=?"_s;
        params << DateText(query.approvedBetween->first) << DateText(query.approvedBetween->second);
    }
    if (query.declaredBetween) {
        sql += u" and sb_data>=? and sb_data<=?"_s;
        params << DateText(query.declaredBetween->first) << DateText(query.declaredBetween->second);
    }
    // Finds the text anywhere in the number. A filter that is set but empty becomes "%%", which
    // still leaves out rows whose fileno is null.
    if (query.fileno) {
        sql += u" and fileno like ?"_s;
        params << u"%"_s + *query.fileno + u"%"_s;
    }
    // Added whatever filters were chosen, so a query without dates or number is still limited to
    // the scope's units.
    const SqlCondition units = scope.condition();
    sql += units.text + u" order by dwbm, id"_s;
    params += units.params;
    return db.rows(sql, params);
}

}  // namespace quorin::workflow
