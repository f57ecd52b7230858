/*
 * Maintains several small tables, most of them with one key column that finds a row. For those a
 * KeyedTable names the table, its key and two refusal messages, and shared helpers build the
 * insert, update and delete from it, with names as program text and values bound. The public
 * functions trim and check the input first, then hand it to these helpers. The class catalogues
 * are also read as trees, worked out from the codes alone: sorted codes go through one pass that
 * hangs each code under the longest code it begins with. The thresholds have no key and are
 * replaced as a whole.
 */
#include "admin/logic/Catalogues.h"

#include <QRegularExpression>
#include <algorithm>

#include "admin/logic/AdminCommon.h"
#include "core/data/SqlCondition.h"

namespace quorin::admin {

namespace {

// A small table whose rows are found by one key column. Names are program text.
struct KeyedTable {
    // Also selects the captions in checkKeyedColumns, so a new table needs an entry there to get
    // its labels.
    QString table;
    QString key;
    // Thrown by insertNew, and by ModifyCountry when a row is to take a code already in use.
    QString duplicateMessage;
    // Thrown when an update or delete by key affects no row.
    QString missingMessage;
};

// Table and column names are joined into the text because a placeholder can stand only for a
// value; the key itself is bound.
bool keyExists(const db::Database &db, const KeyedTable &t, const QString &key)
{
    return db.scalar(QStringLiteral("select count(*) from ") + t.table + QStringLiteral(" where ") + t.key + QStringLiteral("=?"),
                     {key})
               .toInt()
        > 0;
}

// The values of a row within their columns, named as the maintenance pages name them.
void checkKeyedColumns(const KeyedTable &t, const QStringList &columns, const QVariantList &values)
{
    static const QHash<QString, FieldCaptions> captions{
        {QStringLiteral("classname"), {{QStringLiteral("classifyno"), QStringLiteral("分类号")}, {QStringLiteral("name"), QStringLiteral("名称")}}},
        {QStringLiteral("classname_dk"),
         {{QStringLiteral("classifyno"), QStringLiteral("分类号")},
          {QStringLiteral("name"), QStringLiteral("名称")},
          {QStringLiteral("classify11"), QStringLiteral("国标分类号")}}},
        {QStringLiteral("country"), {{QStringLiteral("dm"), QStringLiteral("国别代码")}, {QStringLiteral("mz"), QStringLiteral("国别名称")}}},
        {QStringLiteral("sbdate"), {{QStringLiteral("name"), QStringLiteral("车辆名称")}}},
    };
    // Values belong to columns by position, so both lists must have the same order and length. A
    // table without an entry above gets empty captions.
    CheckRowValues(t.table, columns, values, captions.value(t.table));
}

// Inserts a row whose first column is the key, refusing a key the table already has.
void insertNew(const db::Database &db, const KeyedTable &t, const QStringList &columns, const QVariantList &values)
{
    checkKeyedColumns(t, columns, values);
    db::Transaction tx(db);
    // The first value is taken as the key, so callers must list the key column first, as
    // {"dm","mz"} does for country.
    if (keyExists(db, t, values.first().toString()))
        throw Refusal(t.duplicateMessage);
    // One mark per column: three columns give "?,?,?".
    const QStringList marks(columns.size(), QStringLiteral("?"));
    db.execute(QStringLiteral("insert into ") + t.table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                   + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
               values);
    tx.commit();
}

// Opens no transaction of its own, so a caller that needs a check and the update together, such as
// ModifyCountry, opens one around it.
void updateByKey(const db::Database &db, const KeyedTable &t, const QString &key, const QStringList &columns,
                 const QVariantList &values)
{
    checkKeyedColumns(t, columns, values);
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral("=?");
    // With the columns name and classify11 the text reads "set name=?,classify11=? where
    // classifyno=?". The key is bound last because its mark comes last, and a count of 0 is how a
    // missing row is noticed.
    if (db.execute(QStringLiteral("update ") + t.table + QStringLiteral(" set ") + sets.join(QLatin1Char(','))
                       + QStringLiteral(" where ") + t.key + QStringLiteral("=?"),
                   values + QVariantList{key})
        == 0)
        throw Refusal(t.missingMessage);
}

void deleteByKey(const db::Database &db, const KeyedTable &t, const QString &key)
{
    if (db.execute(QStringLiteral("delete from ") + t.table + QStringLiteral(" where ") + t.key + QStringLiteral("=?"), {key}) == 0)
        throw Refusal(t.missingMessage);
}

void requireText(const QString &text, const QString &message)
{
    if (text.isEmpty())
        throw Refusal(message);
}


// ---- catalogues

KeyedTable catalogueTable(Catalogue c)
{
    return {c == Catalogue::National ? QStringLiteral("classname") : QStringLiteral("classname_dk"),
            QStringLiteral("classifyno"), QStringLiteral("分类号已存在，请重新输入！"), QStringLiteral("该分类号不存在！")};
}

QList<CatalogueEntry> catalogueRows(const db::Database &db, Catalogue c)
{
    // classify11 is read for Industry only. For National the row has no such column, so the lookup
    // below gets an invalid QVariant.
    const QString extra = c == Catalogue::Industry ? QStringLiteral(",classify11") : QString();
    QList<CatalogueEntry> entries;
    // The database orders by its own collation, which need not agree with QString's comparison.
    // The sort below therefore settles the order CatalogueTree depends on.
    for (const QVariantMap &row : db.rows(QStringLiteral("select classifyno,name") + extra + QStringLiteral(" from ")
                                          + catalogueTable(c).table + QStringLiteral(" order by classifyno"))) {
        // The code is trimmed because padding would break the prefix test: "01 " is no prefix of
        // "0101".
        entries.append({SqlText(row.value(QStringLiteral("classifyno"))).trimmed(), SqlText(row.value(QStringLiteral("name"))),
                        SqlText(row.value(QStringLiteral("classify11")))});
    }
    // Codes in text order put every code right before the codes that extend it.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CatalogueEntry &a, const CatalogueEntry &b) { return a.code < b.code; });
    return entries;
}

// The extension must be strictly longer, so a code never counts as its own child.
bool extends(const QString &code, const QString &prefix)
{
    return code.size() > prefix.size() && code.startsWith(prefix);
}

CatalogueEntry trimmed(const CatalogueEntry &e)
{
    return {e.code.trimmed(), e.name.trimmed(), e.nationalCode.trimmed()};
}

}  // namespace

// Works in one pass with a stack of the current path. For 01, 0101, 0102, 02: 01 becomes a root,
// 0101 goes under it, 0102 drops 0101 from the path and joins it under 01, and 02 empties the path
// and becomes the second root.
QList<CatalogueNode> CatalogueTree(const db::Database &db, Catalogue catalogue)
{
    QList<CatalogueNode> roots;
    // The pointers stay valid because a list is appended to only after every deeper level has been
    // dropped; growing it may move its nodes, and with them the child lists a deeper pointer would
    // refer to.
    QList<QList<CatalogueNode> *> levels;   // the child lists along the path to the last node
    QStringList path;                       // the codes along that path
    for (const CatalogueEntry &entry : catalogueRows(db, catalogue)) {
        // Both stacks shrink and grow together, so levels.last() is always the list that holds the
        // node of path.last().
        while (!path.isEmpty() && !extends(entry.code, path.last())) {
            path.removeLast();
            levels.removeLast();
        }
        // An empty path means that no earlier code is a prefix of this one, so it becomes a root.
        QList<CatalogueNode> *siblings = levels.isEmpty() ? &roots : &levels.last()->last().children;
        siblings->append({entry, {}});
        levels.append(siblings);
        path.append(entry.code);
    }
    return roots;
}

QList<CatalogueEntry> CatalogueChildren(const db::Database &db, Catalogue catalogue, const QString &parentCode)
{
    const QString parent = parentCode.trimmed();
    QList<CatalogueNode> level = CatalogueTree(db, catalogue);
    // Walk down the path of codes the parent extends until the parent itself.
    while (!parent.isEmpty()) {
        // Matches the parent itself or an ancestor of it. For "0102" the first level yields "01"
        // as an ancestor, and the next level yields "0102" itself.
        const auto it = std::find_if(level.cbegin(), level.cend(), [&](const CatalogueNode &n) {
            return n.entry.code == parent || extends(parent, n.entry.code);
        });
        // An unknown code gives an empty list, just as a code without children does.
        if (it == level.cend())
            return {};
        const bool found = it->entry.code == parent;
        // The iterator points into level, so the children are held in their own list before level
        // is replaced.
        const QList<CatalogueNode> children = it->children;
        level = children;
        if (found)
            break;
    }
    QList<CatalogueEntry> entries;
    for (const CatalogueNode &n : level)
        entries << n.entry;
    return entries;
}

void AddCatalogueEntry(const db::Database &db, Catalogue catalogue, const CatalogueEntry &entry)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const CatalogueEntry e = trimmed(entry);
    // Tested before the digits pattern, which would refuse an empty code too, but with the less
    // fitting message.
    requireText(e.code, QStringLiteral("分类号不能为空！"));
    // Pickers list a group's classes with "like" on the code, so a code holds digits only.
    if (!digits.match(e.code).hasMatch())
        throw Refusal(QStringLiteral("分类号只能由数字组成！"));
    requireText(e.name, QStringLiteral("分类名称不能为空！"));
    // nationalCode is stored for Industry only; a National row gets an empty fathercode instead.
    if (catalogue == Catalogue::Industry)
        insertNew(db, catalogueTable(catalogue), {QStringLiteral("classifyno"), QStringLiteral("name"), QStringLiteral("classify11")},
                  {e.code, e.name, e.nationalCode});
    else
        insertNew(db, catalogueTable(catalogue), {QStringLiteral("classifyno"), QStringLiteral("name"), QStringLiteral("fathercode")},
                  {e.code, e.name, QStringLiteral("")});
}

// The code only selects the row and is not changed. For National, entry.nationalCode is ignored.
void ModifyCatalogueEntry(const db::Database &db, Catalogue catalogue, const CatalogueEntry &entry)
{
    const CatalogueEntry e = trimmed(entry);
    requireText(e.name, QStringLiteral("分类名称不能为空！"));
    if (catalogue == Catalogue::Industry)
        updateByKey(db, catalogueTable(catalogue), e.code, {QStringLiteral("name"), QStringLiteral("classify11")},
                    {e.name, e.nationalCode});
    else
        updateByKey(db, catalogueTable(catalogue), e.code, {QStringLiteral("name")}, {e.name});
}

void DeleteCatalogueEntry(const db::Database &db, Catalogue catalogue, const QString &code)
{
    const KeyedTable t = catalogueTable(catalogue);
    const QString c = code.trimmed();
    db::Transaction tx(db);
    const int n = static_cast<int>(c.size());
    // Counts the codes that begin with c and are longer. For "01", n is 2: "0101" counts, while
    // "01" itself fails the length test. Comparing with left() instead of "like" takes each
    // character of the code literally.
    if (db.scalar(QStringLiteral("select count(*) from ") + t.table
                      + QStringLiteral(" where left(classifyno,?)=? and len(classifyno)>?"),
                  {n, c, n})
            .toInt()
        > 0)
        throw Refusal(QStringLiteral("该分类下有下级分类，不能删除！"));
    deleteByKey(db, t, c);
    tx.commit();
}

const QString kThresholdMessage = QStringLiteral("请输入不小于0的数字！");

void SaveThresholds(const db::Database &db, const Thresholds &thresholds)
{
    // Both values are checked before the table is touched; the column name goes into the refusal,
    // so the page can tell which field is meant.
    for (const auto &[value, column] : {std::pair{thresholds.equipment, "base"}, std::pair{thresholds.furniture, "base1"}}) {
        const FieldName field{QString::fromLatin1(column), {}};
        CheckAmountValue(value, field, kMoneyDecimals, kThresholdMessage);
        // Zero is accepted as a threshold; only values below it are refused.
        if (value < 0)
            throw Refusal(kThresholdMessage, field.column);
    }
    // The delete and the insert belong together: a delete committed alone would leave no
    // thresholds at all.
    db::Transaction tx(db);
    db.execute(QStringLiteral("delete from base"));
    db.execute(QStringLiteral("insert into base (base,base1) values (?,?)"), {thresholds.equipment, thresholds.furniture});
    tx.commit();
}

namespace {

KeyedTable countryTable()
{
    return {QStringLiteral("country"), QStringLiteral("dm"), QStringLiteral("国家代码已存在，请重新输入！"),
            QStringLiteral("该国家代码不存在！")};
}

KeyedTable vehicleNameTable()
{
    return {QStringLiteral("sbdate"), QStringLiteral("name"), QStringLiteral("该名称已存在！"), QStringLiteral("该名称不存在！")};
}

// Returns the trimmed copy, which callers must store in place of their input.
CountryEntry validCountry(const CountryEntry &entry)
{
    const CountryEntry e{entry.dm.trimmed(), entry.mz.trimmed()};
    requireText(e.dm, QStringLiteral("国家代码不能为空！"));
    requireText(e.mz, QStringLiteral("国家名称不能为空！"));
    return e;
}

}  // namespace

QList<CountryEntry> ListCountries(const db::Database &db)
{
    QList<CountryEntry> list;
    for (const QVariantMap &row : db.rows(QStringLiteral("select dm,mz from country order by dm")))
        list.append({SqlText(row.value(QStringLiteral("dm"))), SqlText(row.value(QStringLiteral("mz")))});
    return list;
}

void AddCountry(const db::Database &db, const CountryEntry &entry)
{
    const CountryEntry e = validCountry(entry);
    insertNew(db, countryTable(), {QStringLiteral("dm"), QStringLiteral("mz")}, {e.dm, e.mz});
}

void ModifyCountry(const db::Database &db, const QString &originalCode, const CountryEntry &entry)
{
    const CountryEntry e = validCountry(entry);
    db::Transaction tx(db);
    // The check runs only when the code changes; otherwise the row would be found as its own
    // duplicate.
    if (e.dm != originalCode && keyExists(db, countryTable(), e.dm))
        throw Refusal(countryTable().duplicateMessage);
    // The key column is itself among the columns set, so the row is looked up by originalCode and
    // leaves with e.dm.
    updateByKey(db, countryTable(), originalCode, {QStringLiteral("dm"), QStringLiteral("mz")}, {e.dm, e.mz});
    tx.commit();
}

void DeleteCountry(const db::Database &db, const QString &code)
{
    deleteByKey(db, countryTable(), code);
}

QStringList ExcludedVehicleNames(const db::Database &db)
{
    QStringList names;
    for (const QVariantMap &row : db.rows(QStringLiteral("select name from sbdate order by name")))
        names << SqlText(row.value(QStringLiteral("name")));
    return names;
}

// The name is the key and the only column written, so a name is changed by deleting it and adding
// the new one.
void AddExcludedVehicleName(const db::Database &db, const QString &name)
{
    const QString n = name.trimmed();
    requireText(n, QStringLiteral("名称不能为空！"));
    insertNew(db, vehicleNameTable(), {QStringLiteral("name")}, {n});
}

void DeleteExcludedVehicleName(const db::Database &db, const QString &name)
{
    deleteByKey(db, vehicleNameTable(), name);
}

}  // namespace quorin::admin
