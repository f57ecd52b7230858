/*
 * Finds, loads, checks, adds, changes and deletes rows of wxfj, the additions that hang on assets
 * of wxzc. The searches only build a ListQuery for the caller to run; the id of a chosen row is
 * then loaded as CardValues. Adding and modifying both send the item through CheckFollowUpItem
 * first and write what it returns, not what they were given, inside a transaction of their own.
 * Loading, modifying and deleting carry the scope's unit condition in the statement, so a row
 * outside the scope is treated like one that is gone.
 */
#include "assets/intangible/logic/FollowUpItems.h"

#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

using assets::AmountColumn;
using assets::DateColumn;
using assets::TextColumn;

const QString kStorageFailure = u"数据存储错误，请重试"_s;

// The name box looks in the listed rows' own name: the asset's in wxzc, the item's in wxfj.
QString searchColumn(FollowUpSearch by)
{
    // Name breaks out of the switch to the return at the end, which is therefore also the answer
    // for a value outside the enumeration.
    switch (by) {
    case FollowUpSearch::Class:
        return u"classifyno"_s;
    case FollowUpSearch::Number:
        return u"fixtureno"_s;
    case FollowUpSearch::Name:
        break;
    }
    return u"name"_s;
}

// Completes a select on either table, as wxzc and wxfj share the column names used here. The
// search text's placeholder stands before those of the unit condition, so its parameter must stay
// first in the list. Rows with the same fixtureno are ordered by id, which keeps the list's order
// fixed.
ListQuery liveRows(const QString &select, FollowUpSearch by, const QString &text, const UnitScope &scope)
{
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    return {select + u" where "_s + searchColumn(by) + u" like ? and sign='0'"_s + unit.text + u" order by fixtureno, id"_s,
            QVariantList{db::likePrefix(text)} + unit.params};
}

// Gives nullopt alike for an unknown id, a row whose sign is no longer '0' and a row outside the
// scope. An asset row is also read through the item's table description, so the caller handles
// both kinds of row under the same column names.
std::optional<assets::CardValues> loadRow(const db::Database &db, const QString &table, const UnitScope &scope, int id)
{
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    // The table name is filled in before the unit condition is appended, so arg() never touches
    // that condition's text. A table name cannot be a bound parameter; both callers pass a
    // literal.
    const QVariantMap row = db.row(u"select * from %1 where id=? and sign='0'"_s.arg(table) + unit.text, QVariantList{id} + unit.params);
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(FollowUpItemTable(), row);
}

// The unit of the asset the item hangs on: the live asset of its number within the scope. An item
// typed without choosing an asset (no asset number) hangs on none and has no unit.
QString assetUnit(const db::Database &db, const UnitScope &scope, const QString &assetNumber)
{
    if (assetNumber.isEmpty()) {
        scope.requireCurrent();
        return QStringLiteral("");
    }
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    const QVariantMap asset =
        db.row(u"select dwbm from wxzc where code=? and sign='0'"_s + unit.text, QVariantList{assetNumber} + unit.params);
    if (asset.isEmpty())
        throw Refusal(IntangibleCardTable().goneMessage, u"classifyno"_s);
    // The unit is taken from the asset's stored row and not from the session, so an item and its
    // asset carry the same dwbm.
    return SqlText(asset.value(u"dwbm"_s));
}

// The one column order shared by the insert, the update and valuesOf, which match columns to
// values by position. id, sign, dwbm and dwname are left out, so a modification keeps them as
// stored.
const QStringList &writtenColumns()
{
    static const QStringList columns{u"classifyno"_s, u"name"_s,    u"code"_s,    u"specify"_s, u"price"_s, u"fixturename"_s,
                                     u"optiondate"_s, u"voucher"_s, u"bz"_s,      u"fixtureno"_s, u"office2"_s, u"wxname"_s};
    return columns;
}

// Must walk writtenColumns in its own order, or values would land in the wrong columns.
QVariantList valuesOf(const assets::CardValues &item)
{
    QVariantList values;
    for (const QString &c : writtenColumns())
        values << item.value(c);
    return values;
}

}  // namespace

const assets::CardTable &FollowUpItemTable()
{
    // Built on the first call and kept until the program ends. CheckFollowUpItem hands its address
    // to the CardValues it returns, so it has to stay one lasting object.
    static const assets::CardTable table = [] {
        assets::CardTable t;
        t.table = u"wxfj"_s;
        // The item's own number is in specify; code in this table holds the number of the asset.
        t.codeColumn = u"specify"_s;
        t.stateColumn = u"sign"_s;
        t.secondLevelColumn = u"office2"_s;
        t.codeUniquePerUnit = false;
        t.duplicateCodeMessage = u"该记录已经存在，请重新输入！"_s;
        t.goneMessage = u"该附件已不存在，请重新查询！"_s;
        t.storageFailure = kStorageFailure;
        t.columns = {
            TextColumn(u"classifyno"_s, u"分类号"_s),  TextColumn(u"fixtureno"_s, u"编号"_s),
            TextColumn(u"wxname"_s, u"资产类型"_s),    TextColumn(u"name"_s, u"名称"_s),
            AmountColumn(u"price"_s, u"价值"_s),       TextColumn(u"specify"_s, u"附件编号"_s),
            DateColumn(u"optiondate"_s, u"登记日期"_s), TextColumn(u"voucher"_s, u"凭证号"_s),
            TextColumn(u"bz"_s, u"摘要"_s),            TextColumn(u"office2"_s, u"二级部门"_s),
            TextColumn(u"code"_s, u"资产编号"_s),      TextColumn(u"fixturename"_s, u"资产名称"_s),
        };
        return t;
    }();
    return table;
}

ListQuery FollowUpAssetList(FollowUpSearch by, const QString &text, const UnitScope &scope)
{
    return liveRows(u"select id, classifyno, fixtureno, name, code, wxname, office2 from wxzc"_s, by, text, scope);
}

ListQuery FollowUpItemList(FollowUpSearch by, const QString &text, const UnitScope &scope)
{
    return liveRows(u"select id, classifyno, fixtureno, fixturename, name from wxfj"_s, by, text, scope);
}

std::optional<assets::CardValues> LoadFollowUpAsset(const db::Database &db, const UnitScope &scope, int id)
{
    return loadRow(db, u"wxzc"_s, scope, id);
}

std::optional<assets::CardValues> LoadFollowUpItem(const db::Database &db, const UnitScope &scope, int id)
{
    return loadRow(db, u"wxfj"_s, scope, id);
}

// The empty-field checks come first and need no database; the duplicate check and, for a new item,
// the asset lookup follow. That lookup is called just for its refusal, and its result is dropped.
// A modification skips it.
assets::CardValues CheckFollowUpItem(const db::Database &db, const UnitScope &scope, const assets::CardValues &item)
{
    auto text = [&item](const char16_t *column) { return SqlText(item.value(QString::fromUtf16(column))).trimmed(); };
    if (text(u"classifyno").isEmpty())
        throw Refusal(u"请先定位附件！"_s, u"classifyno"_s);
    if (text(u"name").isEmpty())
        throw Refusal(u"请输入附件名称！"_s, u"name"_s);
    const QString price = SqlText(item.value(u"price"_s));
    if (price.trimmed().isEmpty())
        throw Refusal(u"请输入单价！"_s, u"price"_s);
    // Every written column is copied as text first, then price, optiondate and specify are
    // replaced by their checked forms. In the reverse order the copy would put the raw texts back.
    assets::CardValues checked(&FollowUpItemTable());
    for (const QString &c : writtenColumns())
        checked.set(c, SqlText(item.value(c)));
    checked.set(u"price"_s, CheckedAmount(price, FieldName{u"price"_s, u"价值"_s}, kMoneyDecimals, u"输入的单价无效！"_s));
    checked.set(u"optiondate"_s,
                CheckedDate(SqlText(item.value(u"optiondate"_s)), FieldName{u"optiondate"_s, u"登记日期"_s}, EmptyDate::Allowed));
    // Stored trimmed, the same form the duplicate query compares: " A1 " and "A1" are one number.
    checked.set(u"specify"_s, text(u"specify"));
    checked.set(u"id"_s, item.id());
    // any item of any asset, disposed of or not, and an empty number counting as a number
    if (db.scalar(u"select count(*) from wxfj where isnull(specify,'')=? and id<>?"_s, {text(u"specify"), item.id()}).toInt() > 0)
        throw Refusal(FollowUpItemTable().duplicateCodeMessage, u"specify"_s);
    // Runs after the replacements, so it judges the values that will be saved.
    assets::CheckStorable(FollowUpItemTable(), checked);
    // the asset is there to hang the item on
    if (item.id() == 0)
        assetUnit(db, scope, text(u"code"));
    return checked;
}

int AddFollowUpItem(const db::Database &db, const Session &session, const assets::CardValues &item)
{
    const UnitScope scope = session.unitScope();
    assets::CardValues checked = CheckFollowUpItem(db, scope, item);
    try {
        db::Transaction tx(db);
        // Looked up again inside the transaction, because the asset may have been disposed of or
        // deleted since the check.
        const QString unit = assetUnit(db, scope, SqlText(checked.value(u"code"_s)));
        QStringList columns = writtenColumns();
        QVariantList values = valuesOf(checked);
        columns << u"sign"_s << u"dwbm"_s << u"dwname"_s;
        values << QString::fromUtf16(kIntangibleLive) << unit << assets::UnitNameFor(session, unit);
        // The placeholders are made from the column count: twelve written columns and the three
        // added above give fifteen of each.
        db.execute(u"insert into wxfj (%1) values (%2)"_s.arg(columns.join(u','), QStringList(columns.size(), u"?"_s).join(u',')),
                   values);
        // The check let the number through only if no other item had it, so the highest id with
        // that number is the new row's.
        const int id = db.scalar(u"select max(id) from wxfj where isnull(specify,'')=?"_s, {checked.value(u"specify"_s)}).toInt();
        tx.commit();
        return id;
    } catch (const db::DbError &e) {
        // tx has already been destroyed when this handler runs, so the count is made outside it. A
        // number found now was most likely saved from another workstation after the check, and the
        // operator is told so instead of getting a storage error.
        if (db.scalar(u"select count(*) from wxfj where isnull(specify,'')=?"_s, {checked.value(u"specify"_s)}).toInt() > 0)
            throw Refusal(FollowUpItemTable().duplicateCodeMessage, u"specify"_s);
        throw e.withHead(kStorageFailure);
    }
}

void ModifyFollowUpItem(const db::Database &db, const Session &session, const assets::CardValues &item)
{
    if (item.id() == 0)
        throw Refusal(u"请先定位附件！"_s, u"classifyno"_s);
    const UnitScope scope = session.unitScope();
    const assets::CardValues checked = CheckFollowUpItem(db, scope, item);
    try {
        db::Transaction tx(db);
        const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
        QStringList sets;
        for (const QString &c : writtenColumns())
            sets << c + u"=?"_s;
        // The parameters follow the statement: the SET values, the id, then the unit's. A count
        // other than 1 means the item was deleted, disposed of or is outside the scope, and the
        // refusal leaves before the commit.
        if (db.execute(u"update wxfj set %1 where id=? and sign='0'"_s.arg(sets.join(u',')) + unit.text,
                       valuesOf(checked) + QVariantList{item.id()} + unit.params)
            != 1)
            throw Refusal(FollowUpItemTable().goneMessage);
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kStorageFailure + u"！"_s);
    }
}

void DeleteFollowUpItem(const db::Database &db, const Session &session, int id)
{
    if (id == 0)
        throw Refusal(u"请先定位附件的主设备！"_s, u"classifyno"_s);
    const UnitScope scope = session.unitScope();
    db::Transaction tx(db);
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    // The row is removed outright, not marked in sign. The conditions are part of the delete
    // itself, so no earlier lookup can go stale.
    if (db.execute(u"delete from wxfj where id=? and sign='0'"_s + unit.text, QVariantList{id} + unit.params) != 1)
        throw Refusal(FollowUpItemTable().goneMessage);
    tx.commit();
}

}  // namespace quorin::intangible
