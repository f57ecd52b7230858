/*
 * Lists, reads, checks and writes the rows of housestates. A row chosen from a search is read
 * whole, turned into typed text for the form, and handed back on save as the state the operator
 * saw. Each write repeats the matching check before it opens WriteRecord, so a caller that skipped
 * the check gets the same refusal. Changes and deletions then compare the loaded row with the
 * stored one inside that write.
 */
#include "assets/buildings/logic/ConditionRecords.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// Shared by the read, the comparison, the update and the deletion. Its one placeholder stands
// before those of any appended scope text, so the id must be the first parameter.
const QString kConditionKey = QStringLiteral("id=?");

const FieldCaptions &conditionCaptions()
{
    static const FieldCaptions captions{
        {QStringLiteral("optiondate"), QStringLiteral("现状日期")}, {QStringLiteral("states"), QStringLiteral("状况")},
        {QStringLiteral("usekind"), QStringLiteral("使用性质")},    {QStringLiteral("total"), QStringLiteral("目前价值")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},
    };
    return captions;
}

// The order here is the order of the values checkedConditionValues returns. The two lists are
// joined by position, so a column added to one needs its value at the same place in the other.
const QStringList &conditionColumns()
{
    static const QStringList columns{QStringLiteral("optiondate"), QStringLiteral("states"), QStringLiteral("usekind"),
                                     QStringLiteral("total"), QStringLiteral("abstract")};
    return columns;
}

// Checks condition, use nature, value and date in turn, so the first failing one decides the
// message. The value comes back as a number, the date may be empty, and the result follows
// conditionColumns.
QVariantList checkedConditionValues(const ConditionEntry &e)
{
    RequireText(e.states, QStringLiteral("states"), QStringLiteral("请选择房屋状况！"));
    RequireText(e.usekind, QStringLiteral("usekind"), QStringLiteral("请选择使用性质！"));
    const double total = CheckedMoney(e.total, QStringLiteral("total"), QStringLiteral("请输入目前价值！"));
    const QVariantList values{
        CheckedDate(e.optiondate, FieldOf(conditionCaptions(), QStringLiteral("optiondate")), EmptyDate::Allowed),
        e.states, e.usekind, total, e.abstract};
    CheckRowValues(QStringLiteral("housestates"), conditionColumns(), values, conditionCaptions());
    return values;
}

// The result refers into the caller's optional and is valid only as long as that lives.
const QVariantMap &requireLoadedCondition(const std::optional<QVariantMap> &loaded)
{
    if (!loaded)
        throw Refusal(QStringLiteral("请先定位房屋！"), QStringLiteral("housecode"));
    return *loaded;
}

QVariantList conditionKey(const QVariantMap &record)
{
    return {record.value(QStringLiteral("id")).toInt()};
}

}  // namespace

ListQuery ConditionHouseSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text)
{
    return LiveHouseSearch(scope, by, text, QStringLiteral(", total"));
}

ListQuery ConditionSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text)
{
    // The column is one of two fixed names and can go into the statement text; what the operator
    // typed goes in as a parameter.
    const QString column = by == RecordHouseSearch::Code ? QStringLiteral("housecode") : QStringLiteral("housename");
    const SqlCondition inScope = RecordUnitScope(scope);
    // The isnull keeps records with no state in the list; only state '1' drops out. The parameters
    // follow the placeholders: the search text first, then those of the scope.
    return {QStringLiteral("select id, housecode, housename, total, states from housestates where %1 like ? "
                           "and isnull(state,'')<>'1'%2 order by housecode, id")
                .arg(column, inScope.text),
            QVariantList{StartsWith(text)} + inScope.params};
}

std::optional<QVariantMap> ReadCondition(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = RecordUnitScope(scope);
    // Every column is read because a later change or deletion hands this row to
    // RequireRowAsLoaded. The state is not tested, so a record marked '1' is still found by its
    // id.
    const QVariantMap row = db.row(QStringLiteral("select * from housestates where ") + kConditionKey + inScope.text,
                                   QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

ConditionEntry ConditionEntryOf(const QVariantMap &record)
{
    auto text = [&record](const char *column) { return SqlText(record.value(QString::fromLatin1(column))); };
    // Filled by position, so this must keep the field order of ConditionEntry.
    return {text("optiondate"), text("states"), text("usekind"), StoredNumberText(record.value(QStringLiteral("total"))),
            text("abstract")};
}

// Refuses in the order house, entry, area. Only a null or blank area is refused; an area of 0
// passes.
void CheckNewCondition(const std::optional<PickedHouse> &house, const ConditionEntry &entry)
{
    if (!house)
        throw Refusal(QStringLiteral("请先定位房屋！ "), QStringLiteral("housecode"));
    // Called for its refusals alone; AddCondition builds the values again when it writes.
    checkedConditionValues(entry);
    // the record keeps the building's area of the day; a card without one cannot give it
    if (db::isNullValue(house->buildarea) || house->buildarea.toString().trimmed().isEmpty())
        throw Refusal(QStringLiteral("该房屋的建筑面积为空，请先在房屋卡片中输入建筑面积！"), QStringLiteral("housecode"));
}

void CheckConditionChange(const std::optional<QVariantMap> &loaded, const ConditionEntry &entry)
{
    requireLoadedCondition(loaded);
    checkedConditionValues(entry);
}

void CheckConditionDeletion(const std::optional<QVariantMap> &loaded)
{
    requireLoadedCondition(loaded);
}

void AddCondition(const db::Database &db, const Session &session, const UnitScope &scope, const std::optional<PickedHouse> &house,
                  const ConditionEntry &entry)
{
    CheckNewCondition(house, entry);
    const QStringList columns = conditionColumns()
                                + QStringList{QStringLiteral("housecode"), QStringLiteral("housename"),
                                              QStringLiteral("optioner"),  QStringLiteral("state"),
                                              QStringLiteral("buildarea"), QStringLiteral("dwbm")};
    // The added values stand in the order of the added columns above. The house can be
    // dereferenced here because CheckNewCondition has already thrown when there is none.
    const QVariantList values = checkedConditionValues(entry)
                                + QVariantList{house->code, house->name, SqlText(session.CurUserName), QStringLiteral("0"),
                                               house->buildarea.toDouble(), RecordUnit(scope)};
    WriteRecord(db, QStringLiteral("数据存储错误，请重试"), [&] {
        // the write first (a read first would wait on another workstation's write lock it cannot
        // upgrade past); a house of a unit outside the scope takes the row back with the refusal
        InsertRecord(db, QStringLiteral("housestates"), columns, values);
        RequireHouseInScope(db, scope, *house);
    });
}

void ModifyCondition(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                     const ConditionEntry &entry)
{
    CheckConditionChange(loaded, entry);
    // Must follow the check above, which throws when nothing is loaded.
    RequireRowInScope(scope, *loaded);
    // The unit is written along with the entry, so a record that had no unit yet takes the current
    // one. The building's code, name and area and the operator stay as first recorded.
    const QStringList columns = conditionColumns() + QStringList{QStringLiteral("dwbm")};
    const QVariantList values = checkedConditionValues(entry) + QVariantList{RecordUnit(scope)};
    WriteRecord(db, QStringLiteral("数据存储错误，请重试！"), [&] {
        // Compared within the same write as the update, and before it: afterwards the row would
        // differ from the loaded one through this very change.
        RequireRowAsLoaded(db, QStringLiteral("housestates"), kConditionKey, conditionKey(*loaded), *loaded);
        UpdateRecords(db, QStringLiteral("housestates"), columns, values, kConditionKey, conditionKey(*loaded));
    });
}

void DeleteCondition(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded)
{
    const QVariantMap &record = RequireRowInScope(scope, requireLoadedCondition(loaded));
    WriteRecord(db, QStringLiteral("数据删除错误，请重试！"), [&] {
        RequireRowAsLoaded(db, QStringLiteral("housestates"), kConditionKey, conditionKey(record), record);
        // The row is removed outright, not marked with state '1'.
        db.execute(QStringLiteral("delete from housestates where ") + kConditionKey, conditionKey(record));
    });
}

}  // namespace quorin::buildings
