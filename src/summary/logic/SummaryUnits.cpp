#include "summary/logic/SummaryUnits.h"

#include <QHash>
#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

QString trimmedText(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The passes that carry a missing unit's mark up the tree.
constexpr int kMissingPasses = 4;

// A check for duplicate rows: of a kind's cards or disposal rows (by unit, unit name and number,
// or by identifier), or of the cover table's level codes.
enum class Checked { Cards, Disposals, CoverLevels };

struct CheckDesign {
    const char16_t *question;
    Checked checked;
    const char16_t *kind;      // the asset kind whose table is checked
    bool identifiers;          // a check of identifiers: rows without one are no duplicates
};

const CheckDesign kChecks[] = {
    {u"封面信息表中层次代码有重复记录？是否复制到剪贴版？", Checked::CoverLevels, u"", false},
    {u"设备卡片信息有重复记录？是否复制到剪贴版？", Checked::Cards, u"equipment", false},
    {u"设备报废信息有重复记录？是否复制到剪贴版？", Checked::Disposals, u"equipment", false},
    {u"家具库信息有重复记录？是否复制到剪贴版？", Checked::Cards, u"furniture", false},
    {u"房屋库信息有重复记录？是否复制到剪贴版？", Checked::Cards, u"buildings", false},
    {u"房屋报废库信息有重复记录？是否复制到剪贴版？", Checked::Disposals, u"buildings", false},
    {u"图书库信息有重复记录？是否复制到剪贴版？", Checked::Cards, u"books", false},
    {u"文物库信息有重复记录？是否复制到剪贴版？", Checked::Cards, u"relics", false},
    {u"土地库信息有重复记录？是否复制到剪贴版？", Checked::Cards, u"land", false},
    {u"设备库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"equipment", true},
    {u"家具库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"furniture", true},
    {u"房屋库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"buildings", true},
    {u"图书库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"books", true},
    {u"文物库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"relics", true},
    {u"被服库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"clothing", true},
    {u"土地库唯一标示有重复记录？是否复制到剪贴版？", Checked::Cards, u"land", true},
    {u"家具报废库唯一标示有重复记录？是否复制到剪贴版？", Checked::Disposals, u"furniture", true},
    {u"图书报废库唯一标示有重复记录？是否复制到剪贴版？", Checked::Disposals, u"books", true},
    // the disposal table the other kinds share
    {u"其他报废库唯一标示有重复记录？是否复制到剪贴版？", Checked::Disposals, u"land", true},
};

// The table of a check, the grouped columns and the unit column the scope applies to.
struct CheckedTable {
    QString table;
    QString key;
    QString unit;
};

CheckedTable checkedTable(const CheckDesign &check)
{
    if (check.checked == Checked::CoverLevels)
        return {u"hzfmb"_s, u"xx_1"_s, u"dwdm"_s};
    const AssetKind &k = KindOf(QString::fromUtf16(check.kind));
    const bool disposals = check.checked == Checked::Disposals;
    const QString unit = disposals ? u"dwbm"_s : k.unitColumn;
    const QString key = check.identifiers ? u"vrk_guid"_s
                                          : unit + u",dwname,"_s + (disposals ? k.disposals.codeColumn : k.codeColumn);
    return {disposals ? k.disposals.table : k.table, key, unit};
}

// The statement of a check with its own condition (" and ..." after "where 1=1").
QString checkStatement(const CheckDesign &check, const QString &condition)
{
    const CheckedTable checked = checkedTable(check);
    QString where = u" where 1=1"_s;
    if (check.identifiers)
        where += u" and isnull("_s + checked.key + u",'')<>''"_s;
    return u"select "_s + checked.key + u",count(*) as num from "_s + checked.table + where + condition + u" group by "_s +
           checked.key + u" having count(*)>1"_s;
}

// The disposal records of equipment whose card is no disposed card, and the disposed cards without
// a record: " from ..." of each, the disposal table and the card table by their own names.
struct Orphans {
    QString disposals;
    QString cards;
    QString disposalTable;
    QString cardTable;
};

Orphans orphansOf(const AssetKind &k)
{
    const AssetDisposals &d = k.disposals;
    const QString match = u"%1.dwbm=%2.dwbm and %1.%3=%2.%4"_s;
    return {u" from %1 where not exists(select * from %2 a where "_s.arg(d.table, k.table) +
                match.arg(u"a"_s, d.table, k.codeColumn, d.codeColumn) + k.cardsIn(CardSet::Disposed, u"a"_s) + u")"_s,
            u" from %1 where %2 and not exists(select * from %3 f where "_s.arg(k.table, k.stateTest(CardSet::Disposed, {}), d.table) +
                match.arg(u"f"_s, k.table, d.codeColumn, k.codeColumn) + u")"_s,
            d.table, k.table};
}

// Gives each disposal row of the kind in the condition the identifier of its card.
void takeCardIdentifiers(const db::Database &db, const AssetKind &k, const SqlCondition &disposals)
{
    const AssetDisposals &d = k.disposals;
    const QString match = u"b.dwbm=%1.dwbm and b.%2=%1.%3"_s.arg(d.table, k.codeColumn, d.codeColumn);
    db.execute(u"update %1 set vrk_guid=(select max(b.vrk_guid) from %2 b where %3) where exists(select * from %2 b where %3)"_s
                       .arg(d.table, k.table, match) +
                   disposals.text,
               disposals.params);
}

}  // namespace

void DeclareSummaryUnitTables(db::SchemaRegistry &schema)
{
    // The summary units: name the unit code, bz its name, xh the place in the chosen list.
    schema.table(u"nydw"_s, u"name:v50, bz:v200, xh:i"_s, u"summary"_s);
    // The units expected to report: wbbz '1' present in the library, wbnum1 missing children.
    schema.table(u"hzfmbqc"_s, u"dwdm:v50, a1:v200, updwdm:v50, wbbz:v10, wbnum1:i"_s, u"summary"_s);
    schema.index(u"hzfmbqc"_s, u"ix_hzfmbqc_dwdm"_s, {u"dwdm"_s});
    // The received tables: sbbz '1' takes part in the competent-department summary.
    schema.table(u"sb_data"_s, u"sbdataname:v100, sbbz:v10"_s, u"summary"_s);
}

// ---- The summary unit list ------------------------------------------------------------------

QList<ChosenSummaryUnit> SavedSummaryUnits(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition in = scope.condition(u"name"_s);
    QList<ChosenSummaryUnit> units;
    for (const QVariantMap &row : db.rows(u"select name, bz from nydw where 1=1"_s + in.text + u" order by xh"_s, in.params))
        units << ChosenSummaryUnit{trimmedText(row.value(u"name"_s)), trimmedText(row.value(u"bz"_s))};
    return units;
}

QString SummaryUnitPresentText() { return u"该单位已经存在！"_s; }

bool AddSummaryUnit(QList<ChosenSummaryUnit> &list, const ChosenSummaryUnit &unit)
{
    for (const ChosenSummaryUnit &u : list)
        if (u.name == unit.name)
            return false;
    list << unit;
    return true;
}

QList<ChosenSummaryUnit> SaveSummaryUnits(const db::Database &db, const UnitScope &scope,
                                          const QList<ChosenSummaryUnit> &units, const QList<ChosenSummaryUnit> &loaded)
{
    for (const ChosenSummaryUnit &u : units)
        scope.require(u.code);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // the list is one, whatever the scope: every save of it waits for the others
    RequireStillAsLoaded(db, {u"nydw"_s, {}, {}}, loaded, [&] { return SavedSummaryUnits(db, scope); });
    const SqlCondition in = scope.condition(u"name"_s);
    db.execute(u"delete from nydw where 1=1"_s + in.text, in.params);
    // the rows kept (other operators' units) stay first, in their order
    const int after = db.scalar(u"select max(xh) from nydw"_s).toInt();
    db::BatchInsert batch = db.batchInsert(u"nydw"_s, {u"name"_s, u"bz"_s, u"xh"_s});
    int xh = after;
    for (const ChosenSummaryUnit &u : units)
        batch.add({u.code, u.name, ++xh});
    batch.finish();
    QList<ChosenSummaryUnit> saved = SavedSummaryUnits(db, scope);
    tx.commit();
    return saved;
}

// ---- The competent-department summary ---------------------------------------------------------

ListQuery SummaryLibraryList(const UnitScope &scope)
{
    const SqlCondition in = scope.condition(u"dwdm"_s);
    return {u"select a1, dwdm, updwdm from hzfmb where 1=1"_s + in.text + u" order by xx_1, shenh, dwdm"_s, in.params};
}

QString DepartmentSummaryDoneText() { return u"汇总完成!"_s; }

int RunDepartmentSummary(const db::Database &db, const UnitScope &scope, const DepartmentSummaryProgress &progress)
{
    QStringList tables;
    for (const QVariantMap &row : db.rows(u"select sbdataname from sb_data where sbbz='1'"_s)) {
        const QString table = trimmedText(row.value(u"sbdataname"_s)).toLower();
        if (table.isEmpty() || tables.contains(table))
            continue;
        const db::TableDef *def = db::SchemaRegistry::instance().find(table);
        if (!db::Dialect::isPlainIdentifier(table) || !def || !def->column(u"dwbm"_s) || !def->column(u"dwname"_s) ||
            !def->column(u"updwdm"_s))
            throw Refusal(u"汇总数据表%1不存在或缺少单位列（dwbm、dwname、updwdm），请检查汇总数据表设置。"_s.arg(table));
        tables << table;
    }
    const SqlCondition in = scope.condition(u"dwdm"_s);
    int rewritten = 0;
    db::Transaction tx(db, db::TransactionStart::Writing);
    // in the order the library gives them: a later row of a repeated code wins
    const QList<QVariantMap> units = db.rows(u"select a1, dwdm, updwdm from hzfmb where 1=1"_s + in.text, in.params);
    for (int u = 0; u < units.size(); ++u) {
        const QVariantMap &unit = units.at(u);
        const QString code = trimmedText(unit.value(u"dwdm"_s));
        if (progress.unit)
            progress.unit(trimmedText(unit.value(u"a1"_s)), u + 1, int(units.size()));
        for (int t = 0; t < tables.size(); ++t) {
            if (progress.table)
                progress.table(tables.at(t), t + 1, int(tables.size()));
            rewritten += db.execute(u"update "_s + tables.at(t) + u" set dwname=?, updwdm=? where dwbm=?"_s,
                                    {SqlText(trimmedText(unit.value(u"a1"_s))), SqlText(trimmedText(unit.value(u"updwdm"_s))),
                                     code});
        }
    }
    tx.commit();
    return rewritten;
}

// ---- The unit library tidy --------------------------------------------------------------------

void TidySummaryUnits(const db::Database &db, const UnitScope &scope)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    const SqlCondition units = scope.condition(u"dwdm"_s);

    // 1. summary flags
    db.execute(u"update hzfmb set hzbz='汇总' where dwdm in (select updwdm from hzfmb)"_s + units.text, units.params);
    db.execute(u"update hzfmb set hzbz='填报' where (hzbz is null or hzbz<>'汇总')"_s + units.text, units.params);
    db.execute(u"update fmb set hzbz='汇总' where 1=1"_s + units.text, units.params);

    // 2. arrival flags: a unit is present by its code, by two shortened forms of it, or by its name
    QSet<QString> libraryCodes, libraryNames;
    for (const QVariantMap &row : db.rows(u"select dwdm, a1 from hzfmb"_s)) {
        libraryCodes.insert(trimmedText(row.value(u"dwdm"_s)));
        libraryNames.insert(trimmedText(row.value(u"a1"_s)));
    }
    libraryCodes.remove(QString());
    libraryNames.remove(QString());
    db.execute(u"update hzfmbqc set wbbz='0' where 1=1"_s + units.text, units.params);
    QSet<QString> presentCodes, presentNames;
    for (const QVariantMap &row : db.rows(u"select dwdm, a1 from hzfmbqc where 1=1"_s + units.text, units.params)) {
        const QString code = trimmedText(row.value(u"dwdm"_s));
        const QString name = trimmedText(row.value(u"a1"_s));
        const QString nine = code.left(15).right(9);
        const QString eight = code.left(14).right(8) + u'-' + code.right(2).left(1);
        if (libraryCodes.contains(code) || libraryCodes.contains(nine) || libraryCodes.contains(eight))
            presentCodes.insert(code);
        if (libraryNames.contains(name))
            presentNames.insert(name);
    }
    for (const QString &code : presentCodes)
        db.execute(u"update hzfmbqc set wbbz='1' where dwdm=?"_s + units.text, QVariantList{code} + units.params);
    for (const QString &name : presentNames)
        db.execute(u"update hzfmbqc set wbbz='1' where a1=?"_s + units.text, QVariantList{name} + units.params);

    // 3. a parent with a missing child is missing too; four passes reach four levels up
    for (int pass = 0; pass < kMissingPasses; ++pass) {
        const QList<QVariantMap> parents =
            db.rows(u"select updwdm, count(*) as num from hzfmbqc where wbbz='0'"_s + units.text + u" group by updwdm"_s,
                    units.params);
        for (const QVariantMap &row : parents)
            db.execute(u"update hzfmbqc set wbnum1=?, wbbz='0' where dwdm=?"_s + units.text,
                       QVariantList{row.value(u"num"_s).toInt(), SqlText(trimmedText(row.value(u"updwdm"_s)))} + units.params);
    }

    // 4. an identifier for every unit that has none (a unit keeps the one it has); rows sharing
    // code and name share it
    for (const QVariantMap &row : db.rows(u"select distinct dwdm, a1 from hzfmb where isnull(vrk_guid,'')=''"_s + units.text,
                                          units.params))
        db.execute(u"update hzfmb set vrk_guid=? where dwdm=? and isnull(a1,'')=? and isnull(vrk_guid,'')=''"_s,
                   {NewGuidStr(), SqlText(row.value(u"dwdm"_s)), SqlText(row.value(u"a1"_s))});
    tx.commit();
}

QList<DuplicateCheck> DuplicateChecks()
{
    QList<DuplicateCheck> checks;
    for (const CheckDesign &c : kChecks)
        checks << DuplicateCheck{QString::fromUtf16(c.question), checkStatement(c, {})};
    return checks;
}

QList<DuplicateCheck> FoundDuplicates(const db::Database &db, const UnitScope &scope)
{
    QList<DuplicateCheck> found;
    for (const CheckDesign &c : kChecks) {
        const SqlCondition in = scope.condition(checkedTable(c).unit);
        if (!db.rows(checkStatement(c, in.text), in.params).isEmpty())
            found << DuplicateCheck{QString::fromUtf16(c.question), checkStatement(c, {})};
    }
    return found;
}

OrphanEquipment CountOrphanEquipment(const db::Database &db, const UnitScope &scope)
{
    const Orphans orphans = orphansOf(KindOf(u"equipment"_s));
    const SqlCondition disposals = scope.condition(orphans.disposalTable + u".dwbm"_s);
    const SqlCondition cards = scope.condition(orphans.cardTable + u".dwbm"_s);
    OrphanEquipment o;
    o.disposals = db.scalar(u"select count(*)"_s + orphans.disposals + disposals.text, disposals.params).toInt();
    o.cards = db.scalar(u"select count(*)"_s + orphans.cards + cards.text, cards.params).toInt();
    return o;
}

QString OrphanEquipmentQuestion(const OrphanEquipment &orphans)
{
    return u"是否删除设备多余卡片数据？\n（无对应报废卡片的报废记录%1条，无报废记录的已报废卡片%2张）"_s.arg(orphans.disposals)
        .arg(orphans.cards);
}

OrphanEquipment RemoveOrphanEquipment(const db::Database &db, const UnitScope &scope)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    const Orphans orphans = orphansOf(equipment);
    const SqlCondition disposals = scope.condition(orphans.disposalTable + u".dwbm"_s);
    const SqlCondition cards = scope.condition(orphans.cardTable + u".dwbm"_s);
    OrphanEquipment o;
    o.disposals = db.execute(u"delete"_s + orphans.disposals + disposals.text, disposals.params);
    o.cards = db.execute(u"delete"_s + orphans.cards + cards.text, cards.params);
    takeCardIdentifiers(db, equipment, disposals);
    const AssetKind &buildings = KindOf(u"buildings"_s);
    takeCardIdentifiers(db, buildings, scope.condition(buildings.disposals.table + u".dwbm"_s));
    tx.commit();
    return o;
}

}  // namespace quorin::summary
