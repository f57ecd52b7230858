/*
 * Searches, checks and writes the rows of sbsylr and lays them out as a report. A typed entry
 * first becomes a storable copy, outside any transaction. The writers then open one, test the unit
 * scope, compare the rows with those loaded earlier where the write changes existing ones, write,
 * and commit last, so a refusal thrown on the way never reaches the commit. Searches and the
 * report put the scope into the SQL itself, and its parameters must follow the order of the
 * question marks.
 */
#include "assets/equipment/logic/UsageEntries.h"

#include <QHash>

#include "assets/common/logic/LoadedRows.h"
#include "assets/common/logic/RowWrites.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::equipment {

namespace {

// The columns of an entry, in the order of usageValues().
const QStringList &usageColumns()
{
    // This order is shared by position with usageValues() and with the nine question marks of the
    // insert in AddUsageEntry(); a column added here has to be added in both, or values land in
    // the wrong columns.
    static const QStringList columns{
        QStringLiteral("classifyno"), QStringLiteral("fixtureno"), QStringLiteral("name"),
        QStringLiteral("startdate"),  QStringLiteral("syje"),      QStringLiteral("usedirection"),
        QStringLiteral("dutyman"),    QStringLiteral("office"),    QStringLiteral("abstract1"),
    };
    return columns;
}

// What the usage form's labels call the columns.
const FieldCaptions &usageCaptions()
{
    static const FieldCaptions captions{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},   {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
        {QStringLiteral("name"), QStringLiteral("设备名称")},       {QStringLiteral("startdate"), QStringLiteral("登记时间")},
        {QStringLiteral("syje"), QStringLiteral("收益金额")},       {QStringLiteral("usedirection"), QStringLiteral("使用方向")},
        {QStringLiteral("dutyman"), QStringLiteral("负责人")},      {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("abstract1"), QStringLiteral("备注")},
    };
    return captions;
}

FieldName usageField(const char *column)
{
    return FieldOf(usageCaptions(), QString::fromLatin1(column));
}

QVariantList usageValues(const UsageEntry &e)
{
    return {e.classifyno, e.fixtureno, e.name, e.startdate, e.syje, e.usedirection, e.dutyman, e.office, e.abstract1};
}

// The braces fill UsageEntry by position, so the calls follow the order of its fields. A column
// missing from the row reads as an empty text, which is how the three-column rows of
// FindUsageCards() become entries with the other six fields empty.
UsageEntry usageEntryOf(const QVariantMap &row)
{
    auto text = [&row](const char *column) { return row.value(QString::fromLatin1(column)).toString(); };
    return {text("classifyno"), text("fixtureno"), text("name"),   text("startdate"), text("syje"),
            text("usedirection"), text("dutyman"), text("office"), text("abstract1")};
}

QString usageKeyColumn(UsageKey key)
{
    switch (key) {
    case UsageKey::ClassNumber:
        return QStringLiteral("classifyno");
    case UsageKey::Number:
        // Leaves the switch for the return below it, which also serves as the function's fallback.
        break;
    case UsageKey::Name:
        return QStringLiteral("name");
    }
    return QStringLiteral("fixtureno");
}

// The SQL needs %1 for the key column and %2 for the scope condition. Its prefix placeholder must
// stand before the condition, because the pattern is bound ahead of the scope's parameters. The
// column name comes from the fixed set of usageKeyColumn(), never from typed text.
QList<UsageEntry> findUsageRows(const db::Database &db, const QString &sql, const SqlCondition &scope, UsageKey key,
                                const QString &prefix)
{
    QList<UsageEntry> found;
    for (const QVariantMap &row : db.rows(sql.arg(usageKeyColumn(key), scope.text), QVariantList{db::likePrefix(prefix)} + scope.params))
        found << usageEntryOf(row);
    return found;
}

// An entry belongs to the unit of its card (card numbers are unique over the table); an entry typed
// without a card, or whose card is gone, belongs to no unit. The column is the entries' number.
SqlCondition entriesOf(const UnitScope &scope, const QString &number = QStringLiteral("sbsylr.fixtureno"))
{
    // An empty scope must match no row; leaving the condition out would match every one.
    if (scope.isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    const SqlCondition cards = scope.conditionWithUnstamped(QStringLiteral("a.dwbm"));
    // The first exists looks for a card within the scope, the second for any card at all. An entry
    // whose only card is another unit's fails both and is left out; one with a null number finds
    // no card and passes by the second. The number needs its table prefix, since a bare fixtureno
    // would mean the card's own column inside the subquery.
    return {QStringLiteral(" and (exists(select 1 from apparatus a where a.fixtureno=%1").arg(number) + cards.text
                + QStringLiteral(") or not exists(select 1 from apparatus a where a.fixtureno=%1))").arg(number),
            cards.params};
}

// Refuses a number that is the card of a unit outside the scope.
void requireCardInScope(const db::Database &db, const UnitScope &scope, const QString &fixtureno)
{
    if (scope.isEmpty())
        throw Refusal(UnitScope::outOfScopeText());
    const SqlCondition cards = scope.conditionWithUnstamped();
    const QString count = QStringLiteral("select count(*) from apparatus where fixtureno=?");
    // The second count runs only if a card exists. No card: accepted. One card, none of them in
    // scope: 1 and 0, refused.
    if (db.scalar(count, {fixtureno}).toInt() > 0
        && db.scalar(count + cards.text, QVariantList{fixtureno} + cards.params).toInt() == 0)
        throw Refusal(UnitScope::outOfScopeText());
}

// Inside the write's transaction: the rows of a picked entry's number, locked, are those it was
// read with. The number is the one read: the identity fields are locked once an entry is picked.
void requireUsageAsLoaded(const db::Database &db, const UsageEntry &entry, const LoadedUsageRows &loaded)
{
    // Only an unset value skips the comparison; a list that is set but empty is still compared.
    if (!loaded)
        return;
    assets::RequireRowsAsLoaded(db, {QStringLiteral("sbsylr"), QStringLiteral("fixtureno=?"), {entry.fixtureno}}, *loaded, {});
}

}  // namespace

QList<UsageEntry> FindUsageCards(const db::Database &db, const UnitScope &scope, UsageKey key, const QString &prefix)
{
    // A null sign has to be turned into '' first, because null<>'1' is not true in SQL and would
    // drop the card.
    return findUsageRows(db,
                         QStringLiteral("select classifyno, fixtureno, name from apparatus where %1 like ? "
                                        "and isnull(sign,'')<>'1'%2 order by fixtureno"),
                         scope.conditionWithUnstamped(), key, prefix);
}

QList<FoundUsageEntry> FindUsageEntries(const db::Database &db, const UnitScope &scope, UsageKey key, const QString &prefix)
{
    const SqlCondition entries = entriesOf(scope, QStringLiteral("s.fixtureno"));
    // One statement reads the matching entries and every other row of their numbers, so that the
    // rows a later write compares with are those of the moment the entries were shown.
    const QString column = usageKeyColumn(key);
    const QString pattern = db::likePrefix(prefix);
    // Example: number A1 has the rows "Desk" and "Lamp", and the search is by name for "De". Both
    // rows are read, only "Desk" has matched_ 1, and it is returned alone but with both rows in
    // loaded.
    const QList<QVariantMap> read = db.rows(
        QStringLiteral("select s.*, case when s.%1 like ? then 1 else 0 end as matched_ from sbsylr s "
                       "where (s.%1 like ? or s.fixtureno in (select fixtureno from sbsylr where %1 like ?))%2 "
                       "order by s.fixtureno, s.id")
            .arg(column, entries.text),
        QVariantList{pattern, pattern, pattern} + entries.params);
    QHash<QString, QList<QVariantMap>> byNumber;
    // Works on a copy of the row, so that the second loop still finds matched_. The kept rows then
    // hold the table's own columns only, like those ModifyUsageEntry() returns.
    for (QVariantMap row : read) {
        row.remove(QStringLiteral("matched_"));
        // A null number would turn into the key "" and mix with rows whose number really is an
        // empty text.
        if (!db::isNullValue(row.value(QStringLiteral("fixtureno"))))
            byNumber[row.value(QStringLiteral("fixtureno")).toString()] << row;
    }
    QList<FoundUsageEntry> found;
    for (const QVariantMap &row : read) {
        if (row.value(QStringLiteral("matched_")).toInt() != 1)
            continue;
        FoundUsageEntry entry{usageEntryOf(row), {}};
        // an entry without a number is reached by no write of its number
        if (!db::isNullValue(row.value(QStringLiteral("fixtureno"))))
            entry.loaded = byNumber.value(entry.entry.fixtureno);
        found << entry;
    }
    return found;
}

void CheckUsageEntry(const UsageEntry &entry)
{
    // Texts of blanks alone count as empty here and in the tests below; the first failing test
    // decides the message.
    if (entry.classifyno.trimmed().isEmpty() || entry.name.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择使用收益的设备！"));
    if (entry.office.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入使用部门！"), QStringLiteral("office"));
    if (entry.syje.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入收益金额时间！"), QStringLiteral("syje"));
}

UsageEntry StorableUsageEntry(const UsageEntry &entry)
{
    CheckUsageEntry(entry);
    UsageEntry e = entry;
    // the amount is kept as the text typed, once it reads as an amount of money
    e.syje = entry.syje.trimmed();
    CheckedAmount(e.syje, usageField("syje"));
    e.startdate = CheckedDate(entry.startdate, usageField("startdate"), EmptyDate::Refused);
    // Runs after the amount is trimmed and the date checked, so that the values tested are the
    // ones written.
    CheckRowValues(QStringLiteral("sbsylr"), usageColumns(), usageValues(e), usageCaptions());
    return e;
}

void AddUsageEntry(const db::Database &db, const UnitScope &scope, const UsageEntry &typed)
{
    const UsageEntry entry = StorableUsageEntry(typed);
    db::Transaction tx(db);
    requireCardInScope(db, scope, entry.fixtureno);
    // Counts over the whole table, not just the scope: a number is taken whichever unit its entry
    // belongs to.
    if (db.scalar(QStringLiteral("select count(*) from sbsylr where fixtureno=?"), {entry.fixtureno}).toInt() > 0)
        throw Refusal(QStringLiteral("该设备以存在"));
    db.execute(QStringLiteral("insert into sbsylr (%1) values (?,?,?,?,?,?,?,?,?)").arg(usageColumns().join(QLatin1Char(','))),
               usageValues(entry));
    tx.commit();
}

QList<QVariantMap> ModifyUsageEntry(const db::Database &db, const UnitScope &scope, const UsageEntry &typed,
                                    const LoadedUsageRows &loaded)
{
    const UsageEntry entry = StorableUsageEntry(typed);
    db::Transaction tx(db);
    requireCardInScope(db, scope, entry.fixtureno);
    requireUsageAsLoaded(db, entry, loaded);
    assets::UpdateRecords(db, QStringLiteral("sbsylr"), usageColumns(), usageValues(entry), QStringLiteral("fixtureno=?"),
                          {entry.fixtureno});
    // Read before the commit, so the result is what this write left and not a later change by
    // another workstation.
    const QList<QVariantMap> stored =
        db.rows(QStringLiteral("select * from sbsylr where fixtureno=? order by id"), {entry.fixtureno});
    tx.commit();
    return stored;
}

void DeleteUsageEntry(const db::Database &db, const UnitScope &scope, const UsageEntry &entry, const LoadedUsageRows &loaded)
{
    // Only the required fields are tested, not the amount or date format, so a stored entry whose
    // amount does not read as money can still be deleted.
    CheckUsageEntry(entry);
    db::Transaction tx(db);
    requireCardInScope(db, scope, entry.fixtureno);
    requireUsageAsLoaded(db, entry, loaded);
    db.execute(QStringLiteral("delete from sbsylr where fixtureno=?"), {entry.fixtureno});
    tx.commit();
}

report::LaidOutDocument UsageReport(const db::Database &db, const UnitScope &scope)
{
    report::TableDesign design;
    design.title = QStringLiteral("设备使用登记报表");
    auto column = [](const char *caption, const char *field, double width) {
        report::TableColumn c;
        // The captions are Chinese text in plain char literals and need UTF-8; the field names are
        // ASCII.
        c.caption = QString::fromUtf8(caption);
        c.field = QString::fromLatin1(field);
        c.width = width;
        return c;
    };
    design.columns = {column("分类号", "classifyno", 20),     column("设备编号", "fixtureno", 22),
                      column("设备名称", "name", 30),         column("登记时间", "startdate", 22),
                      column("使用方向", "usedirection", 20), column("收益金额", "syje", 20),
                      column("使用部门", "office", 28),       column("备注", "abstract1", 28)};
    QList<QVariantMap> rows;
    try {
        // The default number column fits because sbsylr has no alias here, unlike in
        // FindUsageEntries().
        const SqlCondition entries = entriesOf(scope);
        rows = db.rows(QStringLiteral("select * from sbsylr where 1=1") + entries.text + QStringLiteral(" order by id"),
                       entries.params);
    } catch (const db::DbError &) {
        // an unreadable table gives the headings alone
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows));
}

}  // namespace quorin::equipment
