/*
 * Checks, reads and writes the expansion rows of a building, from typed form text to a stored
 * houseexpand row. The Check functions serve the form before it asks the operator; the add, modify
 * and delete functions repeat those checks themselves, so the rules hold even if a caller skips
 * the first step. checkedExpansionValues() is the common core of the two saves: it refuses bad
 * input and turns an entry into column values in a fixed order. Modifying and deleting start from
 * a row loaded earlier and compare it with the table inside the write.
 */
#include "assets/buildings/logic/Expansions.h"

#include "core/data/DepartmentText.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// Takes one parameter, which expansionKey() supplies. Reading, updating and deleting share it, so
// they address a row in the same way.
const QString kExpansionKey = QStringLiteral("id=?");

const FieldCaptions &expansionCaptions()
{
    // Also names name and office_2, which expansionColumns() leaves out; AddExpansion() needs the
    // caption of office_2 for its separate check.
    static const FieldCaptions captions{
        {QStringLiteral("name"), QStringLiteral("房屋名称")},        {QStringLiteral("structure"), QStringLiteral("房屋结构")},
        {QStringLiteral("buildyear"), QStringLiteral("扩建时间")},   {QStringLiteral("useoffice"), QStringLiteral("使用部门")},
        {QStringLiteral("floor"), QStringLiteral("层数")},           {QStringLiteral("engrossarea"), QStringLiteral("占地面积")},
        {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},   {QStringLiteral("usearea"), QStringLiteral("使用面积")},
        {QStringLiteral("uses"), QStringLiteral("用途")},            {QStringLiteral("outlaysource"), QStringLiteral("经费来源")},
        {QStringLiteral("housecard"), QStringLiteral("房产证号")},   {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},  {QStringLiteral("dutyman"), QStringLiteral("责任人")},
        {QStringLiteral("accountoffice"), QStringLiteral("现状")},   {QStringLiteral("total"), QStringLiteral("房屋造价")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},        {QStringLiteral("office_2"), QStringLiteral("二级单位")},
    };
    return captions;
}

// The columns both a new expansion and a modification write, in checkedExpansionValues() order.
const QStringList &expansionColumns()
{
    // Columns and values are paired by position alone, 16 of each. A column added, dropped or
    // moved here needs the same change in the values list of checkedExpansionValues(), or data
    // lands in the wrong column.
    static const QStringList columns{
        QStringLiteral("structure"), QStringLiteral("buildyear"),    QStringLiteral("useoffice"),  QStringLiteral("floor"),
        QStringLiteral("engrossarea"), QStringLiteral("buildarea"),  QStringLiteral("usearea"),    QStringLiteral("uses"),
        QStringLiteral("outlaysource"), QStringLiteral("housecard"), QStringLiteral("voucher"),    QStringLiteral("optiondate"),
        QStringLiteral("dutyman"),   QStringLiteral("accountoffice"), QStringLiteral("total"),     QStringLiteral("abstract")};
    return columns;
}

QString expansionDate(const QString &text, const char *column)
{
    // An empty date is accepted; the caption entry lets a refusal name the field the operator
    // sees.
    return CheckedDate(text, FieldOf(expansionCaptions(), QString::fromLatin1(column)), EmptyDate::Allowed);
}

// The using unit as stored: the department of the current unit whose code is the first five
// characters of the text, as "code.name".
QString resolvedUsingUnit(const db::Database &db, const UnitScope &scope, const QString &typed)
{
    // Only the first five characters count: "01002.abc" looks up "01002", and whatever follows is
    // replaced by the stored name. A text such as "0100" is too short, so it skips the query and
    // is refused like an unknown code.
    const QString code = typed.left(5);
    const SqlCondition inScope = RecordUnitScope(scope);
    // The descending order on dwbm puts a department stamped with a unit ahead of one without, so
    // the unit's own department wins when both carry the same code.
    const QVariantMap row =
        code.size() == 5
            ? db.row(QStringLiteral("select code, name from classify where classify='单位' and code=?") + inScope.text
                         + QStringLiteral(" order by isnull(dwbm,'') desc"),
                     QVariantList{code} + inScope.params)
            : QVariantMap();
    if (row.isEmpty())
        throw Refusal(QStringLiteral("该单位号不存在，请重新输入!"), QStringLiteral("useoffice"));
    return DepartmentText(SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name"))));
}

// The checks 2 to 8 and the using unit; the values of expansionColumns().
QVariantList checkedExpansionValues(const db::Database &db, const UnitScope &scope, const ExpansionEntry &e)
{
    // The order of these checks decides which message the operator gets when several fields are
    // wrong, because the first refusal ends the function. The database lookup of the using unit
    // waits until the plain field checks have passed, and the two dates are checked last, while
    // the values list is built.
    RequireText(e.structure, QStringLiteral("structure"), QStringLiteral("请选择房屋结构！"));
    RequireText(e.uses, QStringLiteral("uses"), QStringLiteral("请选择房屋用途！"));
    RequireText(e.useoffice, QStringLiteral("useoffice"), QStringLiteral("请选择使用单位！"));
    const double engrossarea =
        CheckedArea(e.engrossarea, QStringLiteral("engrossarea"), QStringLiteral("请输入占地面积！"));
    const double buildarea = CheckedArea(e.buildarea, QStringLiteral("buildarea"), QStringLiteral("请输入建筑面积！"));
    // the usable area has no check of its own in the form's order; an empty one would only fail
    // in the engine, so it is named here with the others
    const double usearea = CheckedArea(e.usearea, QStringLiteral("usearea"), QStringLiteral("请输入使用面积！"));
    RequireText(e.accountoffice, QStringLiteral("accountoffice"), QStringLiteral("请选择现状！"));
    const double total = CheckedMoney(e.total, QStringLiteral("total"), QStringLiteral("请输入金额！"));
    const QString useoffice = resolvedUsingUnit(db, scope, e.useoffice);
    // Holds the parsed numbers and the resolved using unit, not the typed texts. The order is that
    // of expansionColumns().
    const QVariantList values{e.structure, expansionDate(e.buildyear, "buildyear"), useoffice, e.floor,
                              engrossarea, buildarea, usearea, e.uses,
                              e.outlaysource, e.housecard, e.voucher, expansionDate(e.optiondate, "optiondate"),
                              e.dutyman, e.accountoffice, total, e.abstract};
    CheckRowValues(QStringLiteral("houseexpand"), expansionColumns(), values, expansionCaptions());
    return values;
}

const QVariantMap &requireLoadedExpansion(const std::optional<QVariantMap> &loaded, const QString &message)
{
    // The caller passes the message because a change and a deletion word it differently. The
    // returned reference points into the optional, so the optional must outlive its use.
    if (!loaded)
        throw Refusal(message, QStringLiteral("housecode"));
    return *loaded;
}

QVariantList expansionKey(const QVariantMap &expansion)
{
    return {expansion.value(QStringLiteral("id")).toInt()};
}

}  // namespace

ListQuery ExpansionSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text)
{
    const QString column = by == RecordHouseSearch::Code ? QStringLiteral("code") : QStringLiteral("name");
    const SqlCondition inScope = RecordUnitScope(scope);
    // Only the column name, picked from two fixed ones, and the scope's condition are put into the
    // SQL; the typed text is bound. Its placeholder comes first, so its parameter precedes those
    // of the scope.
    return {QStringLiteral("select id, code, name from houseexpand where %1 like ?%2 order by code, id").arg(column, inScope.text),
            QVariantList{StartsWith(text)} + inScope.params};
}

std::optional<QVariantMap> ReadExpansion(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = RecordUnitScope(scope);
    // The scope is part of the condition, so an id belonging to a unit outside it gives none, just
    // like an id that no longer exists.
    const QVariantMap row = db.row(QStringLiteral("select * from houseexpand where ") + kExpansionKey + inScope.text,
                                   QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

ExpansionEntry ExpansionEntryOf(const QVariantMap &x)
{
    // The entry holds areas and cost as text, as if typed, so stored numbers are turned into text
    // here and parsed again by checkedExpansionValues() on a save.
    auto text = [&x](const char *column) { return SqlText(x.value(QString::fromLatin1(column))); };
    auto number = [&x](const char *column) { return StoredNumberText(x.value(QString::fromLatin1(column))); };
    ExpansionEntry e;
    e.structure = text("structure");
    // A null floor becomes 0, not the default of 1 that a fresh entry has.
    e.floor = x.value(QStringLiteral("floor")).toInt();
    e.uses = text("uses");
    e.outlaysource = text("outlaysource");
    e.buildyear = text("buildyear");
    e.housecard = text("housecard");
    e.engrossarea = number("engrossarea");
    e.usearea = number("usearea");
    e.buildarea = number("buildarea");
    e.accountoffice = text("accountoffice");
    e.voucher = text("voucher");
    e.total = number("total");
    e.optiondate = text("optiondate");
    e.useoffice = text("useoffice");
    e.abstract = text("abstract");
    e.dutyman = text("dutyman");
    return e;   // office_2 stays as the form holds it
}

QStringList ExpansionUsingUnits(const db::Database &db, const UnitScope &scope)
{
    QStringList units;
    // The code must lead the text, since resolvedUsingUnit() reads it back from the first five
    // characters.
    for (const Department &d : CurrentUnitDepartments(db, scope))
        units << DepartmentText(d.code, d.name);
    return units;
}

QStringList ExpansionKeepers(const db::Database &db)
{
    QStringList names;
    try {
        for (const QVariantMap &row : db.rows(QStringLiteral("select displayname from users")))
            names << row.value(QStringLiteral("displayname")).toString();
    } catch (const db::DbError &) {
        names.clear();
    }
    return names;
}

QString ExpansionState(const QString &accountoffice)
{
    // The texts must match exactly, brackets included; a variant of either falls through to "0".
    // "1" is never returned, because ModifyExpansion() reads that state as disposed and keeps it
    // by itself.
    if (accountoffice == QStringLiteral("有帐无物(盘亏)"))
        return QStringLiteral("2");
    if (accountoffice == QStringLiteral("有物无帐(盘盈)"))
        return QStringLiteral("3");
    return QStringLiteral("0");
}

void CheckNewExpansion(const db::Database &db, const UnitScope &scope, const std::optional<PickedHouse> &house,
                       const ExpansionEntry &entry)
{
    if (!house)
        throw Refusal(QStringLiteral("请先定位要扩充的房屋！"), QStringLiteral("housecode"));
    // The values are dropped: this call serves only for its refusals, though it still queries the
    // database for the using unit.
    checkedExpansionValues(db, scope, entry);
}

void CheckExpansionChange(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                          const ExpansionEntry &entry)
{
    // Comes before the entry's checks, so a missing row is reported ahead of any wrong field.
    requireLoadedExpansion(loaded, QStringLiteral("请先定位要扩充的房屋！"));
    checkedExpansionValues(db, scope, entry);
}

void CheckExpansionDeletion(const std::optional<QVariantMap> &loaded)
{
    requireLoadedExpansion(loaded, QStringLiteral("请先定位扩充的房屋！"));
}

void AddExpansion(const db::Database &db, const Session &session, const UnitScope &scope, const std::optional<PickedHouse> &house,
                  const ExpansionEntry &entry)
{
    CheckNewExpansion(db, scope, house, entry);
    // Six columns follow the shared ones, and the six values below must keep the same order: code,
    // name, office_2, optioner, state, dwbm.
    const QStringList columns = expansionColumns()
                                + QStringList{QStringLiteral("code"),     QStringLiteral("name"),  QStringLiteral("office_2"),
                                              QStringLiteral("optioner"), QStringLiteral("state"), QStringLiteral("dwbm")};
    const QVariantList values = checkedExpansionValues(db, scope, entry)
                                + QVariantList{house->code,                  house->name,
                                               entry.office_2,               SqlText(session.CurUserName),
                                               ExpansionState(entry.accountoffice), RecordUnit(scope)};
    // checkedExpansionValues() covers the shared columns only, so office_2 needs a check of its
    // own before the write.
    CheckRowValues(QStringLiteral("houseexpand"), {QStringLiteral("office_2")}, {entry.office_2}, expansionCaptions());
    WriteRecord(db, QStringLiteral("数据存储错误，请重试"), [&] {
        // the write first (a read first would wait on another workstation's write lock it cannot
        // upgrade past); a house of a unit outside the scope takes the row back with the refusal
        InsertRecord(db, QStringLiteral("houseexpand"), columns, values);
        RequireHouseInScope(db, scope, *house);
    });
}

void ModifyExpansion(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                     const ExpansionEntry &entry)
{
    CheckExpansionChange(db, scope, loaded, entry);
    const QVariantMap &stored = RequireRowInScope(scope, *loaded);
    // a disposed building's expansion stays disposed: only the undo of the disposal revives it
    const bool disposed = SqlText(stored.value(QStringLiteral("state"))) == QStringLiteral("1");
    // code, optioner and office_2 are absent, so an update leaves them as stored. The name is
    // written back from the loaded row, not from the entry, while dwbm takes the current unit,
    // which also stamps a row that had none. For the state, a loaded "1" stays "1" whatever the
    // condition says; a loaded "0" with the condition "有物无帐(盘盈)" becomes "3".
    const QStringList columns =
        expansionColumns() + QStringList{QStringLiteral("name"), QStringLiteral("state"), QStringLiteral("dwbm")};
    const QVariantList values = checkedExpansionValues(db, scope, entry)
                                + QVariantList{SqlText(stored.value(QStringLiteral("name"))),
                                               disposed ? QStringLiteral("1") : ExpansionState(entry.accountoffice),
                                               RecordUnit(scope)};
    WriteRecord(db, QStringLiteral("数据存储错误，请重试！"), [&] {
        // The comparison belongs in the same write as the update. Made earlier, it would leave a
        // gap in which another operator's change could be overwritten unnoticed.
        RequireRowAsLoaded(db, QStringLiteral("houseexpand"), kExpansionKey, expansionKey(stored), stored);
        UpdateRecords(db, QStringLiteral("houseexpand"), columns, values, kExpansionKey, expansionKey(stored));
    });
}

void DeleteExpansion(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded)
{
    CheckExpansionDeletion(loaded);
    const QVariantMap &stored = RequireRowInScope(scope, *loaded);
    WriteRecord(db, QStringLiteral("数据删除错误，请重试！"), [&] {
        // As in a modification, the row must still be as loaded, so nobody deletes a version of it
        // they have not seen.
        RequireRowAsLoaded(db, QStringLiteral("houseexpand"), kExpansionKey, expansionKey(stored), stored);
        db.execute(QStringLiteral("delete from houseexpand where ") + kExpansionKey, expansionKey(stored));
    });
}

}  // namespace quorin::buildings
