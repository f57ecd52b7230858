/*
 * Writes the asset registers of the current unit into a folder of Paradox files, one per table,
 * and takes such a folder back in. Both directions start from GroupTables, which turns a chosen
 * asset group into its tables with their unit column and captions. The import also uses an
 * ImportSpec per table, which says what columns it writes and how their values are converted. It
 * reads and checks the chosen files before it opens its transaction, then adds missing code
 * entries, deletes old rows if asked, inserts the new ones and commits last. The export has no
 * such bracket: it writes file after file, so a failure leaves the earlier files in the folder.
 */
#include "transfer/logic/SecondLevelTransfer.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "office/ParadoxTable.h"
#include "transfer/logic/ParadoxTransfers.h"
#include "transfer/logic/RegisterTables.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

// The long lists below are adjacent string literals that join into one, so a piece that is
// continued has to end with a comma: "class6," followed by "accountdate" gives two names, but
// without the comma it would give the single name "class6accountdate".
QStringList Split(const QString &list) { return list.split(u',', Qt::SkipEmptyParts).replaceInStrings(u" "_s, QString()); }

// How the import writes a table: its columns in order, which of them are whole numbers, floating
// values or date-times, and the values it fixes for every row.
struct ImportSpec {
    // The insert's column list and the values of each row are both built by walking this list,
    // which keeps them in step.
    QStringList columns;
    QStringList whole;
    QStringList floats;
    QStringList dateTimes;
    // A fixed column may be absent from the file, and where the file has it the fixed value still
    // wins.
    QVariantMap fixed;
};

// Built once, on the first call. The disposal tables' names are read from the asset kinds during
// that build, so the kinds have to be in place by then, and a later change to them does not reach
// these specs.
const QHash<QString, ImportSpec> &ImportSpecs()
{
    static const QHash<QString, ImportSpec> specs = [] {
        QHash<QString, ImportSpec> s;
        const QStringList clothing = Split(u"classifyno, code, name, kc_num, num, price, kc_total, total, voucher, invoice, optiondate,"
                                           "optioner, state, account, abstract, units, accountdate, field1, field2"_s);
        // num is fixed at 1, so a file row with num 5 is still written with 1.
        s.insert(u"apparatus"_s,
                 {Split(u"classifyno, name, code, fixtureno, office, num, price, glclass, optiondate, voucher, invoice, depotno,"
                        "usedirection, factory, buydate, username, state, account, dutyman, optioner, abstract, specify, class6,"
                        "accountdate, units, field1, field2, officeno, sign, specs, country, countryno, factoryno, factorydate,"
                        "scientificno, class11, movedate, assetno, outlay, fixno"_s),
                  {}, {u"price"_s}, {}, {{u"num"_s, 1}}});
        // The state is written as 在用 whatever the file says, unlike the rooms and plots, whose
        // state is taken from the file.
        s.insert(u"accessory"_s,
                 {Split(u"classifyno, name, code, fixtureno, num, price, total, optiondate, voucher, invoice, factory, buydate,"
                        "account, dutyman, optioner, abstract, specify, fixname, usedirection, state, class6, office, office_2,"
                        "sign, class11"_s),
                  {u"num"_s}, {u"price"_s, u"total"_s}, {}, {{u"state"_s, u"在用"_s}}});
        s.insert(u"fixlose"_s,
                 {Split(u"classifyno, code, name, fixtureno, voucher, account, num, price, glclass, dutyman, fileno, abstract,"
                        "optioner, optiondate, state, class6, office, office_2, class11"_s),
                  {u"num"_s}, {u"price"_s}, {}, {}});
        s.insert(u"fitment"_s,
                 {Split(u"classifyno, name, code, fitmentno, office, startnum, num, startprice, price, glclass, optiondate, voucher,"
                        "invoice, depotno, usedirection, dj, factory, buydate, username, state, account, dutyman, optioner,"
                        "abstract, specify, class6, units, accountdate, field1, field2, sign"_s),
                  {u"num"_s}, {u"startnum"_s, u"startprice"_s, u"price"_s, u"dj"_s}, {}, {{u"class6"_s, u"03"_s}}});
        // This is the only list that names id: the file has to carry it, and it is converted as a
        // whole number.
        s.insert(u"fitlose"_s,
                 {Split(u"classifyno, code, name, fitmentno, voucher, account, num, id, price, glclass, dutyman, fileno, abstract,"
                        "optioner, optiondate, state, office, office_2"_s),
                  {u"num"_s, u"id"_s}, {u"price"_s}, {}, {}});
        s.insert(u"house"_s,
                 {Split(u"classifyno, code, name, structure, buildyear, office, floor, engrossarea, buildarea, usearea, use,"
                        "outlaysource, housecard, voucher, optiondate, dutyman, account, total, optioner, abstract, state, glclass,"
                        "accountdate, field1, field2"_s),
                  {u"floor"_s}, {u"engrossarea"_s, u"buildarea"_s, u"usearea"_s, u"total"_s}, {}, {}});
        s.insert(u"houseexpand"_s,
                 {Split(u"code, name, structure, buildyear, useoffice, floor, engrossarea, buildarea, usearea, use, outlaysource,"
                        "housecard, voucher, optiondate, dutyman, accountoffice, total, optioner, abstract, state, office_2"_s),
                  {u"floor"_s}, {u"engrossarea"_s, u"buildarea"_s, u"usearea"_s, u"total"_s}, {u"buildyear"_s}, {}});
        // The state of a room comes from the file: a fixed '0' brought disposed rooms back live.
        s.insert(u"room"_s,
                 {Split(u"housecode, housename, roomcode, usedate, use, office, office_2, username, buildarea, usearea, optioner,"
                        "abstract, optiondate, state"_s),
                  {}, {u"buildarea"_s, u"usearea"_s}, {}, {}});
        s.insert(KindOf(u"buildings"_s).disposals.table,
                 {Split(u"code, name, buildyear, total, engrossarea, buildarea, voucher, use, account, dutyman, fileno, abstract,"
                        "optioner, optiondate, state, office_2"_s),
                  {}, {u"total"_s, u"engrossarea"_s, u"buildarea"_s}, {}, {}});
        s.insert(u"books"_s,
                 {Split(u"classifyno, code, name, classify, version, buydate, office, kc_num, num, mode, field1, field2, field3,"
                        "field4, username, kc_total, total, price, account, depotno, voucher, invoice, dutyman, abstract,"
                        "optiondate, optioner, state, class6, accountdate"_s),
                  {u"num"_s, u"kc_num"_s}, {u"price"_s, u"total"_s, u"kc_total"_s}, {}, {{u"class6"_s, u"05"_s}}});
        s.insert(KindOf(u"books"_s).disposals.table,
                 {Split(u"code, name, classify, office, voucher, account, num, price, total, dutyman, fileno, abstract, optioner,"
                        "optiondate, state, version, office_2"_s),
                  {u"num"_s}, {u"price"_s, u"total"_s}, {}, {}});
        // The state of a plot comes from the file: a fixed '0' brought disposed plots back live.
        s.insert(u"earth"_s,
                 {Split(u"classifyno, code, name, area, total, earthcard, address, optiondate, optioner, state, abstract,"
                        "accountdate, field1, field2"_s),
                  {}, {u"area"_s, u"total"_s}, {}, {}});
        // clothing and relic share one column list and the same number columns, so a change to
        // that list reaches both tables.
        s.insert(u"clothing"_s, {clothing, {u"num"_s, u"kc_num"_s}, {u"price"_s, u"kc_total"_s, u"total"_s}, {}, {}});
        s.insert(u"relic"_s, {clothing, {u"num"_s, u"kc_num"_s}, {u"price"_s, u"kc_total"_s, u"total"_s}, {}, {}});
        s.insert(u"things"_s,
                 {Split(u"classifyno, code, name, num, total, voucher, invoice, optiondate, optioner, state, account, abstract,"
                        "units, accountdate, field1, field2"_s),
                  {u"num"_s}, {u"total"_s}, {}, {}});
        s.insert(u"qtlose"_s,
                 {Split(u"classify, code, name, num, total, voucher, invoice, optiondate, optioner, state, account, abstract, area,"
                        "address, fileno, office_2"_s),
                  {u"num"_s}, {u"total"_s, u"area"_s}, {}, {}});
        // floor is a floating value here but a whole number for house and houseexpand: 2.5 stays
        // 2.5 for a project and becomes 3 for a house.
        s.insert(u"zjgc"_s,
                 {Split(u"classifyno, itemcode, itemname, itemtype, affirm, affirmfile, fundsource, budgetsum, fundsum, financeapp,"
                        "financelending, appearthsum, to_financeapp, to_financelending, purpose, act_engrossarea, fundbuildarea,"
                        "appengrossarea, structure, floor, tech_peculiarity, progress, proprietor, address, addresscode,"
                        "earthcard, sendoffice, office, duty, memo, fro_app, fro_lending, state, assetdate, startdate,"
                        "planfinishdate, optiondate, office_2"_s),
                  {},
                  Split(u"budgetsum, fundsum, financeapp, financelending, appearthsum, to_financeapp, to_financelending,"
                        "act_engrossarea, fundbuildarea, appengrossarea, floor, fro_app, fro_lending"_s),
                  {}, {}});
        return s;
    }();
    return specs;
}

// How the import writes a table the listed specs do not name (the intangible assets): every
// declared column but the key, the unit and the row identifier, numbers by their declared kind.
ImportSpec SpecOf(const QString &table)
{
    if (ImportSpecs().contains(table))
        return ImportSpecs().value(table);
    ImportSpec spec;
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    // An undeclared table gives an empty spec, so the import then finds no field to demand of its
    // file.
    if (!def)
        return spec;
    for (const db::ColumnDef &c : def->columns) {
        // Blob columns are left out too. The import appends dwbm and vrk_guid itself, from the
        // row's unit and a new GUID, so listing them here would name them twice in the insert.
        if (c.type == db::ColumnType::Identity || c.type == db::ColumnType::Blob || c.name == u"dwbm"_s || c.name == u"vrk_guid"_s)
            continue;
        spec.columns << c.name;
        if (c.type == db::ColumnType::Integer)
            spec.whole << c.name;
        else if (c.type == db::ColumnType::Float)
            spec.floats << c.name;
    }
    return spec;
}

// The tables by name, each with the column its register describes as naming a row's second-level
// unit and the captions of its moves, in the words its module describes (SchemaRegistry::describe,
// describeTransferNames).
QList<GroupTable> Tables(const QStringList &names)
{
    // unitColumn stays empty for an undeclared table. The one-unit export and the one-unit delete
    // pass it through requireKnown before they join it into their SQL.
    QList<GroupTable> out;
    for (const QString &n : names) {
        GroupTable t;
        t.table = n;
        if (const db::TableDef *def = db::SchemaRegistry::instance().find(n))
            t.unitColumn = def->departmentColumn;
        t.exportCaption = u" 正在拷贝"_s + TransferName(n, TransferMove::Copied) + u",请稍候..."_s;
        t.exportUnitCaption = u" 正在拷贝"_s + TransferName(n, TransferMove::CopiedOfDepartment) + u",请稍候..."_s;
        t.importCaption = u" 正在恢复"_s + TransferName(n, TransferMove::Restored) + u",请稍候..."_s;
        // the intangible assets travel since a later version: an older folder lacks their file
        t.mayBeMissing = n == u"wxzc"_s;
        out << t;
    }
    return out;
}

// A group's texts: its caption in the lists of groups, and what the import says when the
// group's main file is missing.
struct GroupTexts {
    QString caption;
    QString missing;
};

GroupTexts TextsOf(AssetGroup group)
{
    // There is no default case, so a compiler can warn when a group is added without its texts.
    // The return after the switch covers a value outside the enum.
    switch (group) {
    case AssetGroup::Equipment: return {u"设备数据"_s, u"设备数据表(apparatus.db)或设备附件数据表(accessory.db)不存在"_s};
    case AssetGroup::Furniture: return {u"家具设备数据"_s, u"家具设备数据表(fitment.db)不存在!"_s};
    case AssetGroup::Buildings: return {u"房屋数据"_s, u"房屋(house.db)、房屋扩建(houseexpand.db)或房间(room.db)数据表不存在"_s};
    case AssetGroup::Books: return {u"图书资料数据"_s, u"图书数据表(books.db)不存在"_s};
    case AssetGroup::Other: return {u"其他资产数据"_s, u"土地(earth.db)、被服装具(clothing.db)或牲畜数据表(things.db)不存在"_s};
    case AssetGroup::Construction: return {u"在建工程数据"_s, u"在建工程(zjgc.db)不存在"_s};
    }
    return {};
}

// Dates become text in one fixed form, such as "2024-03-05" or "2024-03-05 08:30:00". QVariant's
// own conversion would put a T between the date and the time. Null gives an empty string, so a
// caller that must tell the two apart has to test for null itself.
QString TypedText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    return v.toString();
}

// A null or blank value gives null, not 0. With `whole`, "12.6" becomes 13, and otherwise it stays
// 12.6. Text that is no plain number, such as "1,200", comes back unchanged so that
// CheckReceivedRow can refuse it.
QVariant NumberOf(const QVariant &v, bool whole)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        return v.toString();   // refused by the value checks, naming the column
    return whole ? QVariant(qRound64(d)) : QVariant(d);
}

// The database column a listed column is written to: the buildings keep "use" as "uses"; empty
// for a column the table does not have.
QString ColumnIn(const QString &table, const QString &column)
{
    const db::SchemaRegistry &r = db::SchemaRegistry::instance();
    // The listed name wins where the table has it; "use" turns into "uses" only in a table without
    // a "use" column.
    if (r.knowsColumn(table, column))
        return column;
    if (column == u"use"_s && r.knowsColumn(table, u"uses"_s))
        return u"uses"_s;
    return {};
}

// The file's field of a listed column (under the listed or the database name), or -1.
int FieldIndex(const QStringList &names, const QString &table, const QString &column)
{
    const QString stored = ColumnIn(table, column);
    // The first field in file order that bears either name is taken, whatever its case. The test
    // for an empty stored name keeps a column the table lacks from matching a field without a
    // name.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0 || (!stored.isEmpty() && names[i].compare(stored, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

// The result follows `order`, not the order of the choice, and a group chosen twice appears once,
// so its tables are not written or inserted twice.
QList<AssetGroup> InOrder(const QList<AssetGroup> &chosen, const QList<AssetGroup> &order)
{
    QList<AssetGroup> out;
    for (AssetGroup g : order)
        if (chosen.contains(g))
            out << g;
    return out;
}

}  // namespace

QString AssetGroupCaption(AssetGroup group)
{
    return TextsOf(group).caption;
}

// Both directions walk these lists. A table added here is exported and then demanded of each
// folder whose import includes the group, unless its mayBeMissing is set; folders written before
// the addition would otherwise be refused.
QList<GroupTable> GroupTables(AssetGroup group)
{
    switch (group) {
    case AssetGroup::Equipment: return Tables(RegisterTablesOf(u"equipment"_s));
    case AssetGroup::Furniture: return Tables(RegisterTablesOf(u"furniture"_s));
    case AssetGroup::Buildings: {
        // the condition records stay at home
        QStringList tables = RegisterTablesOf(u"buildings"_s);
        tables.removeAll(u"housestates"_s);
        return Tables(tables);
    }
    case AssetGroup::Books: return Tables(RegisterTablesOf(u"books"_s));
    case AssetGroup::Construction: return Tables({u"zjgc"_s});
    case AssetGroup::Other: return Tables(RegisterTablesOf(u"other"_s) << u"wxzc"_s);
    }
    return {};
}

QStringList SecondLevelUnits(const db::Database &db, const UnitScope &scope)
{
    // The condition's text is joined straight after a finished condition, so it has to bring its
    // own leading "and". Entries that carry no unit are offered along with those in the scope.
    const SqlCondition mine = scope.conditionWithUnstamped(u"dwbm"_s);
    QStringList names;
    for (const QVariantMap &row :
         db.rows(u"select name from classify where classify='二级部门'"_s + mine.text + u" order by code"_s, mine.params))
        names << row.value(u"name"_s).toString();
    return names;
}

QStringList ExportSecondLevel(const db::Database &db, const UnitScope &scope, const SecondLevelExport &request)
{
    // The choice of unit and the folder are checked before the first file is written, so these
    // refusals leave the folder untouched.
    if (request.oneUnit && request.unit.trimmed().isEmpty())
        throw Refusal(u"请选择要传出二级单位!"_s, u"office"_s);
    if (request.folder.trimmed().isEmpty() || !QFileInfo(request.folder).isDir())
        throw Refusal(u"请选择目标路径！"_s);
    const QDir folder(request.folder);
    const QString unit = scope.requireCurrent();
    // The own unit's rows written before every register stamped its unit are its rows too.
    const bool own = unit == GetOwnUnitCode(db);
    const SqlCondition mine = own ? scope.conditionWithUnstamped(u"dwbm"_s) : scope.currentCondition(u"dwbm"_s);
    QStringList written;
    const auto write = [&](const QString &table, const QString &condition, const QVariantList &params) {
        const QString path = folder.filePath(table + u".db"_s);
        // "where 1=1" lets the condition be empty, as for classify, or begin with "and", as the
        // scope's conditions do.
        office::ParadoxTable file = TableAsParadox(db, table, u" where 1=1"_s + condition, params);
        // every row names its unit, so that the import puts it back under it
        const int unitField = FieldIndex(file.columnNames(), table, u"dwbm"_s);
        // A code entry may belong to no unit, so classify keeps its blanks. Stamping them would
        // turn shared entries into entries of this unit.
        if (unitField >= 0 && table != u"classify"_s)
            for (QVariantList &row : file.rows)
                if (row.value(unitField).toString().trimmed().isEmpty())
                    row[unitField] = unit;
        file.write(path);
        written << QFileInfo(path).fileName();
    };
    // A one-unit export writes no classify.db, so a folder that holds nothing else cannot be
    // imported with the code list asked for.
    if (!request.oneUnit)
        write(u"classify"_s, {}, {});   // the code lists travel whole
    // The two orders differ only in where construction stands: before the books for one unit,
    // after them for the whole export. This changes the order of the captions and of the returned
    // names, not what the files hold.
    const QList<AssetGroup> order = request.oneUnit
        ? QList<AssetGroup>{AssetGroup::Equipment, AssetGroup::Furniture, AssetGroup::Buildings, AssetGroup::Construction,
                            AssetGroup::Books, AssetGroup::Other}
        : QList<AssetGroup>{AssetGroup::Equipment, AssetGroup::Furniture, AssetGroup::Buildings, AssetGroup::Books,
                            AssetGroup::Construction, AssetGroup::Other};
    for (AssetGroup group : InOrder(request.groups, order))
        for (const GroupTable &t : GroupTables(group)) {
            if (request.progress)
                request.progress(request.oneUnit ? t.exportUnitCaption : t.exportCaption);
            if (request.oneUnit) {
                // A column name cannot be bound as a parameter, so it is checked against the
                // schema before it is joined into the SQL. The unit's name is bound, and comes
                // after the scope's parameters because its placeholder does.
                db::requireKnown(t.table, t.unitColumn);
                write(t.table, mine.text + u" and "_s + t.unitColumn + u"=?"_s, mine.params + QVariantList{request.unit.trimmed()});
            }
            else
                write(t.table, mine.text, mine.params);
        }
    return written;
}

int ImportSecondLevel(const db::Database &db, const UnitScope &scope, const SecondLevelImport &request)
{
    // A current unit is required even when each row names its own, since it is the fallback of
    // unitOf below.
    const QString current = scope.requireCurrent();
    if (request.oneUnit && request.unit.trimmed().isEmpty())
        throw Refusal(u"请指定二级单位！"_s, u"cboffice"_s);
    // The files are kept in this order, so it also sets the order of the deletes and the inserts.
    const QList<AssetGroup> groups =
        InOrder(request.groups, {AssetGroup::Equipment, AssetGroup::Furniture, AssetGroup::Buildings, AssetGroup::Books,
                                 AssetGroup::Other, AssetGroup::Construction});
    // A reading error is turned into a Refusal, so an unreadable file reaches the caller in the
    // same way as a missing one.
    const auto readFile = [&](const QString &table) -> office::ParadoxTable {
        const QString path = ParadoxFileOf(request.folder, table);
        try {
            return office::ParadoxTable::read(path);
        } catch (const office::OfficeError &e) {
            throw Refusal(e.message());
        }
    };
    // The unit of a file's row: its own, else the current unit (a file of an older program).
    const auto unitOf = [&](const QVariantList &row, int unitField) {
        // Called once while the files are checked and again while rows are inserted. Both have to
        // give the same unit, or a row could be written under a unit that never went through
        // requireReachable. A unit of blanks only counts as none.
        const QString unit = unitField < 0 ? QString() : TypedText(row.value(unitField)).trimmed();
        return unit.isEmpty() ? current : unit;
    };
    // One row of a unit outside the scope refuses the whole import, whereas a code entry of such a
    // unit is only passed over.
    const auto requireReachable = [&](const QString &unit) {
        if (!scope.contains(unit))
            throw Refusal(u"文件中有单位%1的数据，无权操作该单位的数据。"_s.arg(unit));
    };

    // Every file is found, read and checked before anything is deleted.
    office::ParadoxTable codeList;
    if (request.codeList) {
        if (ParadoxFileOf(request.folder, u"classify"_s).isEmpty())
            throw Refusal(u"参数表(classify.db)不存在"_s);
        codeList = readFile(u"classify"_s);
    }
    // The rows stay in memory from the check to the insert, so what is written is what was
    // checked, even if the folder changes in between.
    QList<QPair<GroupTable, office::ParadoxTable>> files;
    QStringList carried;   // the units the files carry, whose old rows a delete first removes
    for (AssetGroup group : groups) {
        // The group's required files are all looked for before the first of them is read, so a
        // missing file is reported ahead of an unreadable one in the same group.
        for (const GroupTable &t : GroupTables(group))
            if (!t.mayBeMissing && ParadoxFileOf(request.folder, t.table).isEmpty())
                throw Refusal(TextsOf(group).missing + u"（缺少%1.db）"_s.arg(t.table));
        for (const GroupTable &t : GroupTables(group)) {
            if (t.mayBeMissing && ParadoxFileOf(request.folder, t.table).isEmpty())
                continue;
            const office::ParadoxTable file = readFile(t.table);
            QStringList lacking;
            const QStringList names = file.columnNames();
            const ImportSpec spec = SpecOf(t.table);
            // Fields are demanded by the spec, with fixed columns excepted: an apparatus file
            // without num passes, one without price is refused. The lacking names are collected so
            // that one message lists them together.
            for (const QString &c : spec.columns)
                if (FieldIndex(names, t.table, c) < 0 && !spec.fixed.contains(c))
                    lacking << c;
            if (!lacking.isEmpty())
                throw Refusal(u"数据表%1.db缺少字段：%2"_s.arg(t.table, lacking.join(u"、"_s)));
            const int unitField = FieldIndex(names, t.table, u"dwbm"_s);
            for (const QVariantList &row : file.rows) {
                const QString unit = unitOf(row, unitField);
                if (!carried.contains(unit)) {
                    requireReachable(unit);
                    carried << unit;
                }
            }
            files << qMakePair(t, file);
        }
    }

    int inserted = 0;
    // Opened only after the checks of files, fields and units, so those refusals have nothing to
    // roll back. The lock below needs the carried units, which are known only once the files are
    // read.
    db::Transaction tx(db, db::TransactionStart::Writing);
    // two workstations taking in files of the same units one after the other, not interleaved
    LockRun(db, {u"二级单位数据传入"_s, carried, {}});
    if (request.codeList) {
        // The code list is shared by every unit of the database: the file's entries it lacks are
        // added, none is replaced or deleted. An entry of a unit keeps its unit when the operator
        // may write that unit's rows; another unit's entries are not this import's to write.
        const QStringList names = codeList.columnNames();
        // A column the file lacks reads as empty, so a classify file without dwbm gives entries
        // that belong to no unit.
        const auto field = [&](const QVariantList &row, const QString &column) {
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(column, Qt::CaseInsensitive) == 0)
                    return TypedText(row.value(i)).trimmed();
            return QString();
        };
        // Passed-over rows are counted too, so the number given to the check is the row's place in
        // the file, starting at 1.
        qint64 rowNumber = 0;
        for (const QVariantList &row : codeList.rows) {
            ++rowNumber;
            const QString kind = field(row, u"classify"_s), code = field(row, u"code"_s), name = field(row, u"name"_s);
            if (kind.isEmpty() || name.isEmpty())
                continue;
            const QString owner = field(row, u"dwbm"_s);
            if (!owner.isEmpty() && !scope.contains(owner))
                continue;
            const QVariantList values{kind, code, name, owner};
            CheckReceivedRow(u"classify"_s, {u"classify"_s, u"code"_s, u"name"_s, u"dwbm"_s}, values, {u"classify"_s, rowNumber});
            // The code takes no part in this test: an entry with code 07 is not added when the
            // same kind and name exist with code 03, and the existing code stays. An entry of
            // another unit does not count as present. Since each insert runs before the next test,
            // an entry repeated in the file is added once.
            if (db.scalar(u"select count(*) from classify where classify=? and name=? and (dwbm=? or dwbm is null or dwbm='')"_s,
                          {kind, name, owner})
                    .toInt()
                == 0)
                db.execute(u"insert into classify (classify, code, name, dwbm) values (?,?,?,?)"_s, values);
        }
    }
    // The empty case has to be kept out, because "in ()" is not valid SQL in general. The units
    // are taken from all files together: a unit found only in fitment.db loses its old rows in
    // each table being imported, even where that table's file has none of its rows. A unit no file
    // names keeps its rows.
    if (request.deleteFirst && !carried.isEmpty()) {
        // One placeholder per unit, so three units give "?,?,?". The units are bound first and the
        // second-level unit's name after them, as the SQL text has them.
        QStringList marks;
        for (qsizetype i = 0; i < carried.size(); ++i)
            marks << u"?"_s;
        for (const auto &[t, file] : files) {
            Q_UNUSED(file);
            db::requireKnown(t.table, u"dwbm"_s);
            QString sql = u"delete from "_s + t.table + u" where dwbm in ("_s + marks.join(u',') + u")"_s;
            QVariantList params;
            for (const QString &unit : carried)
                params << unit;
            // In a one-unit import only the rows of the chosen second-level unit are deleted, and
            // the rest of the carried units' rows stay.
            if (request.oneUnit) {
                db::requireKnown(t.table, t.unitColumn);
                sql += u" and "_s + t.unitColumn + u"=?"_s;
                params << request.unit.trimmed();
            }
            db.execute(sql, params);
        }
    }
    // The inserts start only after the deletes have run for all tables, so no delete can remove a
    // row this import has just written.
    for (const auto &[t, file] : files) {
        if (request.progress)
            request.progress(t.importCaption);
        const ImportSpec spec = SpecOf(t.table);
        const QStringList names = file.columnNames();
        const int unitField = FieldIndex(names, t.table, u"dwbm"_s);
        // The listed columns the table has, under the table's names.
        QList<int> from;
        // listed, stored and from run in step: entry i is the spec's name, the table's name and
        // the file's field. Only a fixed column can have -1 as its field here, because the check
        // above refused other gaps.
        QStringList listed, stored;
        for (const QString &c : spec.columns) {
            const QString column = ColumnIn(t.table, c);
            // A column the table does not have is dropped from all three lists, so its value is
            // not written.
            if (column.isEmpty())
                continue;
            listed << c;
            stored << column;
            from << FieldIndex(names, t.table, c);
        }
        const bool guid = db::SchemaRegistry::instance().knowsColumn(t.table, u"vrk_guid"_s);
        QStringList columns = stored;
        // dwbm and then vrk_guid come after the spec's columns. The values of each row have to be
        // appended in that same order below.
        columns << u"dwbm"_s;
        if (guid)
            columns << u"vrk_guid"_s;
        try {
            db::BatchInsert batch = db.batchInsert(t.table, columns);
            qint64 rowNumber = 0;
            for (const QVariantList &row : file.rows) {
                QVariantList values;
                for (int i = 0; i < listed.size(); ++i) {
                    const QString &c = listed[i];
                    const QVariant raw = from[i] < 0 ? QVariant() : row.value(from[i]);
                    // The order of the cases matters. A fixed value comes first, then the unit's
                    // name chosen by the operator: in a one-unit import each row is put under that
                    // name, whatever second-level unit the file gives. Only what remains is taken
                    // from the file, as a number or as text.
                    if (spec.fixed.contains(c))
                        values << spec.fixed.value(c);
                    else if (request.oneUnit && c == t.unitColumn)
                        values << request.unit.trimmed();
                    else if (spec.whole.contains(c) || spec.floats.contains(c))
                        values << NumberOf(raw, spec.whole.contains(c));
                    else {
                        // A null in the file stays null, while an empty text stays an empty text;
                        // TypedText alone would make both empty.
                        const QString text = TypedText(raw);
                        values << (raw.isNull() ? QVariant() : QVariant(text));
                    }
                }
                // Checked before the unit and the GUID are appended, because `stored` names
                // neither and the two lists have to match in length.
                CheckReceivedRow(t.table, stored, values, {t.table, ++rowNumber});
                values << unitOf(row, unitField);
                // Each row gets a new GUID and the file's own is not used, so a row deleted and
                // taken in again comes back under a different one.
                if (guid)
                    values << NewGuidStr();
                batch.add(values);
            }
            // finish() stays inside the try, so that an error it raises gets the same message as
            // one raised while rows are added. The total counts register rows only, not the code
            // entries added above.
            inserted += batch.finish();
        } catch (const db::DbError &e) {
            // a number the table keeps unique (a project's, a building's) taken by a row the
            // import did not replace is the usual cause
            throw e.withHead(u"%1数据未能传入，数据未作任何改动：文件中的编号可能与已有的记录重复，请勾选“传入前删除原有数据”或删除重复的记录后再传入。"_s
                                 .arg(RegisterCaption(t.table)));
        }
    }
    tx.commit();
    return inserted;
}

}  // namespace quorin::transfer
