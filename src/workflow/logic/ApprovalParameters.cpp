/*
 * Reads and writes the approval parameter sets and the warnings, each write in one transaction.
 * Saving or deleting a set takes the common run lock, compares the stored row with the one the
 * list showed, and then changes the set row together with its limit rows in cz_class_total. A
 * warning is a single row and takes no run lock. Typed values are checked before the transaction
 * opens, and a Refusal thrown later leaves before the commit.
 */
#include "workflow/logic/ApprovalParameters.h"

#include <algorithm>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The last two columns are fixed texts for the action cells, not table columns; StoredPart takes
// them out before a row is compared.
const QString kSetColumns = u"select id,Name,Ywlx,Dwxz,Xy,Zclb,Zclb_no,ZgTotal,DwTotal,'修改' as xg,'删除' as sc"
                            u" from cz_Cssz_total"_s;
// The case yields the action a click performs, the opposite of the stored state. A null SetupFlag
// fails the comparison and shows "启用", the same value ToggleWarning would then write.
const QString kWarningColumns = u"select id,Name,Dwxz,Xy,Zclb,Ylje,Jczq,SetupFlag,'修改' as xg,'删除' as sc,"
                                u"case when SetupFlag='启用' then '停用' else '启用' end as qidomh from cz_Lcyj_total"_s;

QString Containing(const QString &text)
{
    // An empty text becomes "%%", which matches any text but not null; the set query therefore
    // wraps its columns in coalesce.
    return u"%"_s + text + u"%"_s;
}

// Limit rows of a set are replaced as a group: one writer of the parameters at a time.
RunKey ParameterRunKey()
{
    // The key names no single set, so work on one set also excludes work on another. Sets are tied
    // to their limit rows only by name and business type, which two sets may share.
    return RunKey{u"cz_class_total"_s, {}, {}};
}

// Stops at the first failure, limits before the required fields; the second argument of each
// Refusal names the column concerned.
void RefuseInvalidSet(const ParameterSet &set)
{
    const std::optional<double> supervisor = FigureIn(set.supervisorLimit);
    const std::optional<double> unit = FigureIn(set.unitLimit);
    // With both limits unreadable ZgTotal is named; DwTotal is named only when the supervisor's
    // limit is a number.
    if (!supervisor || !unit)
        throw Refusal(u"请输入有效的审批金额上限"_s, supervisor ? u"DwTotal"_s : u"ZgTotal"_s);
    // Equal limits are refused too: 50 against 50 fails, 50.01 against 50 passes.
    if (!(*supervisor > *unit))
        throw Refusal(u"主管审批上限应上于单位自审批上限"_s, u"ZgTotal"_s);
    if (set.name.trimmed().isEmpty())
        throw Refusal(u"流程名称不能为空，请重试！"_s, u"Name"_s);
    if (set.businessType.trimmed().isEmpty())
        throw Refusal(u"业务类型不能为空，请重试！"_s, u"Ywlx"_s);
    if (set.nature.trimmed().isEmpty())
        throw Refusal(u"单位性质不能为空，请重试！"_s, u"Dwxz"_s);
    // Industries are not required. A set without any is saved as a set row alone, because the
    // expansion loops over the industries.
    if (set.classNames.isEmpty())
        throw Refusal(u"资产类别不能为空，请重试！"_s, u"Zclb"_s);
}

// The form's captions of the columns a set and a warning are written with.
const FieldCaptions &ParameterCaptions()
{
    // Keys are lower-case column names. The set table and the limit table name the same value
    // differently (Ywlx and BusinessType, Xy and WayType), so such captions appear under both
    // names.
    static const FieldCaptions captions{
        {u"name"_s, u"名称"_s},           {u"ywlx"_s, u"业务类型"_s},         {u"businesstype"_s, u"业务类型"_s},
        {u"dwxz"_s, u"单位性质"_s},       {u"property"_s, u"单位性质"_s},     {u"xy"_s, u"行业"_s},
        {u"waytype"_s, u"行业"_s},        {u"zclb"_s, u"资产类别"_s},         {u"class"_s, u"资产类别"_s},
        {u"zclb_no"_s, u"类别编码"_s},    {u"class_no"_s, u"类别编码"_s},     {u"zgtotal"_s, u"主管审批上限"_s},
        {u"dwtotal"_s, u"单位自审批上限"_s}, {u"ylje"_s, u"预留金额"_s},      {u"jczq"_s, u"检查周期"_s}};
    return captions;
}

// Every value of the set row and of each limit row it expands to fits its column, before anything
// is written.
void CheckSetLengths(const ParameterSet &set, const QString &xy, const QString &zclb, const QString &zclbNo,
                     const QString &zg, const QString &dw)
{
    // A copy, because only a set calls its name "流程名称"; warnings keep the shared caption "名称".
    FieldCaptions captions = ParameterCaptions();
    captions.insert(u"name"_s, u"流程名称"_s);
    CheckRowValues(u"cz_Cssz_total"_s,
                   {u"Name"_s, u"Ywlx"_s, u"Dwxz"_s, u"Xy"_s, u"Zclb"_s, u"Zclb_no"_s, u"ZgTotal"_s, u"DwTotal"_s},
                   {set.name, set.businessType, set.nature, xy, zclb, zclbNo, zg, dw}, captions);
    // Only the single class, code and industry need a second check. Name, business type, nature
    // and both limits have the same widths in the two tables, so the check of the set row above
    // covers them.
    for (const QString &industry : set.industries)
        for (qsizetype i = 0; i < set.classNames.size(); ++i)
            CheckRowValues(u"cz_class_total"_s, {u"class"_s, u"class_no"_s, u"WayType"_s},
                           {set.classNames.at(i), set.classCodes.value(i), industry}, captions);
}

// A row as a list showed it, without its action cells.
QVariantMap StoredPart(const QVariantMap &loaded)
{
    // An empty row stays empty, which the callers read as "no row given". Removing a cell the row
    // lacks, such as qidomh in a set row, does nothing.
    QVariantMap stored = loaded;
    for (const QString &cell : {u"xg"_s, u"sc"_s, u"qidomh"_s})
        stored.remove(cell);
    return stored;
}

// Opens no transaction of its own: the callers already hold one, with the run lock, so the limit
// rows never go without the change to their set.
void DeleteExpansion(const db::Database &db, const QString &name, const QString &type)
{
    db.execute(u"delete from cz_class_total where Name=? and BusinessType=?"_s, {name, type});
}

}  // namespace

QString ChooseLevelFirstText()
{
    return u"请先选择左边的树形中对应的级别！"_s;
}

int LevelOfNode(const QString &text)
{
    // indexOf returns -1 for an unknown text, which the added 1 turns into 0; "市级" at index 2
    // gives level 3. The order of the list is therefore the stored numbering and must not change.
    static const QStringList levels{u"国家级"_s, u"省级"_s, u"市级"_s, u"县级"_s, u"乡级"_s};
    return int(levels.indexOf(text.trimmed())) + 1;
}

int WarningTypeOfNode(const QString &text)
{
    // Numbered like the levels: "资产处置" at index 1 gives type 2, and reordering the list would
    // assign stored warnings to other types.
    static const QStringList types{u"资产购置"_s, u"资产处置"_s,   u"资产出租"_s,
                                   u"资产出借"_s, u"资产担保"_s, u"资产对外投资"_s};
    return int(types.indexOf(text.trimmed())) + 1;
}

QStringList BusinessTypeChoices()
{
    return {u"购置"_s, u"处置"_s, u"担保"_s, u"出租/出借"_s, u"对外投资"_s};
}

QStringList UnitNatureChoices()
{
    return {u"行政单位"_s, u"财政补助"_s, u"经费自理"_s, u"企业化管理"_s};
}

// The nature is compared exactly, without trimming, and the order of the literals below has no
// effect because the list is sorted before it is returned.
std::optional<QStringList> IndustriesOfNature(const QString &nature)
{
    QStringList list;
    if (nature == u"行政单位"_s)
        list = {u"党的机关"_s, u"人大机关"_s, u"行政机关"_s,     u"政协机关"_s,
                u"审判机关"_s, u"检察机关"_s, u"民主党派机关"_s, u"行政其他"_s};
    else if (nature == u"财政补助"_s || nature == u"经费自理"_s || nature == u"企业化管理"_s)
        list = {u"教育(高等院校、中等院校、基础院校)"_s, u"科学"_s, u"文化"_s, u"卫生"_s, u"农业"_s,
                u"林业"_s, u"水利"_s, u"气象"_s, u"事业其他"_s};
    else
        return std::nullopt;
    // the dialog keeps the list sorted in the Chinese code page's order (by pronunciation)
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return ToGbk(a) < ToGbk(b); });
    return list;
}

QStringList WarningIndustryChoices()
{
    return {u"全部"_s,     u"党的机关"_s, u"检察机关"_s, u"民主党派机关"_s, u"人大机关"_s,
            u"审判机关"_s, u"行政机关"_s, u"行政其他"_s, u"政协机关"_s};
}

QStringList WarningCategoryChoices()
{
    return {u"全部"_s,         u"流动资产"_s,     u"通用设备"_s,           u"专用设备"_s,     u"仪器仪表及量具"_s,
            u"交通运输设备"_s, u"房屋构筑物"_s,   u"电子产品及通信设备"_s, u"文艺体育设备"_s, u"土地"_s,
            u"图书文物及陈列品"_s, u"电气设备"_s, u"家具用具及其其他类"_s, u"无形资产"_s};
}

QList<QVariantMap> ParameterSetRows(const db::Database &db, int level, const ParameterSetFilter &filter)
{
    // Levels is a text column, so the level is bound as text. Level 0 finds nothing because
    // SaveParameterSet refuses a new set outside 1 to 5.
    return db.rows(kSetColumns +
                       // a set with no industry ticked keeps no Xy: it is listed all the same
                       u" where coalesce(Name,'') like ? and coalesce(Dwxz,'') like ? and coalesce(Xy,'') like ?"
                       u" and coalesce(Ywlx,'') like ? and coalesce(Zclb,'') like ? and Levels=? order by id"_s,
                   {Containing(filter.name), Containing(filter.nature), Containing(filter.industry),
                    Containing(filter.businessType), Containing(filter.classes), QString::number(level)});
}

void SaveParameterSet(const db::Database &db, const ParameterSet &set, int level, std::optional<qint64> editedId,
                      const QVariantMap &loaded)
{
    RefuseInvalidSet(set);
    // Only a new set needs a level; the update further down does not write Levels.
    if (!editedId && (level < 1 || level > 5))
        throw Refusal(ChooseLevelFirstText());
    // The set row keeps each list as one comma-joined text, while the limit rows below take the
    // separate entries.
    const QString xy = set.industries.join(u',');
    const QString zclb = set.classNames.join(u',');
    const QString zclbNo = set.classCodes.join(u',');
    // The trimmed text goes into the set row and its limit rows alike: " 50 " is stored as "50" in
    // both.
    const QString zg = set.supervisorLimit.trimmed();
    const QString dw = set.unitLimit.trimmed();
    CheckSetLengths(set, xy, zclb, zclbNo, zg, dw);

    // The writing transaction and the lock come before the first read, so the old name and type
    // read below still hold when their limit rows are deleted.
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, ParameterRunKey());
    if (editedId) {
        const QVariantMap stored = db.row(u"select Name, Ywlx from cz_Cssz_total where id=?"_s, {*editedId});
        if (stored.isEmpty())
            throw Refusal(ChangedByOtherText());
        const QVariantMap asLoaded = StoredPart(loaded);
        // an edit is checked against the row it was made on: without it, it could undo another's save
        if (asLoaded.isEmpty())
            throw Refusal(ChangedByOtherText());
        RequireRowAsLoaded(db, u"cz_Cssz_total"_s, u"id=?"_s, {*editedId}, asLoaded);
        // a renamed set leaves no limit rows under its old name and type
        DeleteExpansion(db, stored.value(u"name"_s).toString(), stored.value(u"ywlx"_s).toString());
    }
    // Runs for new sets as well, so the pair about to be written holds one expansion and not two.
    DeleteExpansion(db, set.name, set.businessType);
    db::BatchInsert rows = db.batchInsert(u"cz_class_total"_s, {u"Name"_s, u"BusinessType"_s, u"Property"_s, u"class"_s,
                                                                u"class_no"_s, u"WayType"_s, u"ZgTotal"_s, u"DwTotal"_s});
    // One row per combination: 2 industries and 3 classes give 6 rows, all with the same two
    // limits. Codes are matched to names by position, and a code missing at the end becomes an
    // empty text instead of an out-of-range access.
    for (const QString &industry : set.industries)
        for (qsizetype i = 0; i < set.classNames.size(); ++i)
            rows.add({set.name, set.businessType, set.nature, set.classNames.at(i), set.classCodes.value(i), industry, zg,
                      dw});
    rows.finish();
    if (editedId)
        db.execute(u"update cz_Cssz_total set Name=?,Ywlx=?,Dwxz=?,Xy=?,Zclb=?,Zclb_no=?,ZgTotal=?,DwTotal=? where id=?"_s,
                   {set.name, set.businessType, set.nature, xy, zclb, zclbNo, zg, dw, *editedId});
    else
        db.execute(u"insert into cz_Cssz_total(Name,Ywlx,Dwxz,Xy,Zclb,Zclb_no,ZgTotal,DwTotal,Levels)"
                   u" values(?,?,?,?,?,?,?,?,?)"_s,
                   {set.name, set.businessType, set.nature, xy, zclb, zclbNo, zg, dw, QString::number(level)});
    tx.commit();
}

void DeleteParameterSet(const db::Database &db, qint64 id, const QVariantMap &loaded)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, ParameterRunKey());
    // The name and type must be read before the set row is deleted, as they are the only link to
    // its limit rows.
    const QVariantMap stored = db.row(u"select Name, Ywlx from cz_Cssz_total where id=?"_s, {id});
    if (stored.isEmpty())
        throw Refusal(ChangedByOtherText());
    // Unlike an edit, a deletion may come without the listed row; the comparison is then skipped
    // and only the existence of the set is checked.
    if (const QVariantMap asLoaded = StoredPart(loaded); !asLoaded.isEmpty())
        RequireRowAsLoaded(db, u"cz_Cssz_total"_s, u"id=?"_s, {id}, asLoaded);
    DeleteExpansion(db, stored.value(u"name"_s).toString(), stored.value(u"ywlx"_s).toString());
    db.execute(u"delete from cz_Cssz_total where id=?"_s, {id});
    tx.commit();
}

QList<QVariantMap> WarningRows(const db::Database &db, int businessType)
{
    return db.rows(kWarningColumns + u" where flag=? order by id"_s, {QString::number(businessType)});
}

void SaveWarning(const db::Database &db, const Warning &warning, int businessType, std::optional<qint64> editedId,
                 const QVariantMap &loaded)
{
    // Despite its name this goes into SetupFlag; the table's own `flag` column holds the business
    // type.
    const QString flag = warning.active ? u"启用"_s : u"停用"_s;
    QStringList industries = warning.industries;
    QStringList categories = warning.categories;
    // "全部" is a choice of the dialog and is never stored: ticked alone it leaves an empty text,
    // ticked with "土地" it leaves "土地".
    industries.removeAll(u"全部"_s);
    categories.removeAll(u"全部"_s);
    CheckRowValues(u"cz_Lcyj_total"_s, {u"Name"_s, u"Dwxz"_s, u"Xy"_s, u"Zclb"_s, u"Ylje"_s, u"Jczq"_s},
                   {warning.name, warning.nature, industries.join(u','), categories.join(u','), warning.reservedAmount,
                    warning.checkPeriod},
                   ParameterCaptions());
    db::Transaction tx(db, db::TransactionStart::Writing);
    if (editedId) {
        const QVariantMap asLoaded = StoredPart(loaded);
        if (asLoaded.isEmpty())
            throw Refusal(ChangedByOtherText());
        RequireRowAsLoaded(db, u"cz_Lcyj_total"_s, u"id=?"_s, {*editedId}, asLoaded);
        // No updated row means the warning no longer exists, so the save is refused instead of
        // passing as done.
        if (db.execute(u"update cz_Lcyj_total set Name=?,Dwxz=?,Xy=?,Zclb=?,Ylje=?,Jczq=?,SetupFlag=? where id=?"_s,
                       {warning.name, warning.nature, industries.join(u','), categories.join(u','),
                        warning.reservedAmount, warning.checkPeriod, flag, *editedId}) == 0)
            throw Refusal(ChangedByOtherText());
    } else {
        db.execute(u"insert into cz_Lcyj_total(Name,Dwxz,Xy,Zclb,Ylje,Jczq,SetupFlag,flag) values(?,?,?,?,?,?,?,?)"_s,
                   {warning.name, warning.nature, industries.join(u','), categories.join(u','),
                    warning.reservedAmount, warning.checkPeriod, flag, QString::number(businessType)});
    }
    tx.commit();
}

namespace {

// The warning is still as the list showed it (when the list's row is given) and still there.
void RequireWarningAsLoaded(const db::Database &db, qint64 id, const QVariantMap &loaded)
{
    if (const QVariantMap asLoaded = StoredPart(loaded); !asLoaded.isEmpty())
        RequireRowAsLoaded(db, u"cz_Lcyj_total"_s, u"id=?"_s, {id}, asLoaded);
}

}  // namespace

void DeleteWarning(const db::Database &db, qint64 id, const QVariantMap &loaded)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireWarningAsLoaded(db, id, loaded);
    // When no listed row was given, this count is the only sign that the warning was already gone.
    if (db.execute(u"delete from cz_Lcyj_total where id=?"_s, {id}) == 0)
        throw Refusal(ChangedByOtherText());
    tx.commit();
}

void ToggleWarning(const db::Database &db, qint64 id, const QVariantMap &loaded)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireWarningAsLoaded(db, id, loaded);
    // The new state is derived from the stored one inside the update, so no separate read can go
    // stale in between. No changed row means the warning is gone.
    if (db.execute(u"update cz_Lcyj_total set SetupFlag=case when SetupFlag='启用' then '停用' else '启用' end"
                   u" where id=?"_s,
                   {id}) == 0)
        throw Refusal(ChangedByOtherText());
    tx.commit();
}

}  // namespace quorin::workflow
