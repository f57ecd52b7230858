/*
 * Brings the card tables of an older main database up to date by adding columns and altering
 * nothing else. AddBasicColumns takes the wanted columns from the program's own schema
 * declarations, while AddColumnsOfFile takes them from a Paradox file that ReadUpgradeFile turns
 * into pairs of table and column. Both look in the database before each change and list what they
 * added as "table.column". File rows are all checked before the transaction starts, so a refused
 * file leaves no trace.
 */
#include "dalvent/logic/ColumnUpgrade.h"

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/FileNames.h"
#include "core/util/Text.h"
#include "office/ParadoxTable.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// The width of every column the upgrade file adds.
constexpr int kFileColumnWidth = 15;

QString named(const QString &table, const QString &column)
{
    return table + u"."_s + column;
}

}  // namespace

QStringList AddBasicColumns(const db::Database &main)
{
    QStringList added;
    db::Transaction t(main, db::TransactionStart::Writing);
    for (const QString &kind : {u"buildings"_s, u"land"_s, u"relics"_s}) {
        const QString table = KindOf(kind).table;
        const db::TableDef *declared = db::SchemaRegistry::instance().find(table);
        if (!declared || !main.tableExists(table))
            continue;
        for (const db::ColumnDef &c : declared->columns) {
            // The test before each change makes a second run harmless: it finds the columns
            // present and returns an empty list.
            if (main.fieldExists(table, c.name))
                continue;
            main.execRaw(main.dialect().addColumn(table, c.name, c.type, c.size));
            added << named(table, c.name);
        }
    }
    t.commit();
    return added;
}

QList<ColumnAddition> ReadUpgradeFile(const QString &folder)
{
    const QString failed = u"数据库连接失败！请确定升级文件路径！"_s;
    const QString found = FileInFolder(folder, u"sjsj.db"_s);
    if (found.isEmpty())
        throw Refusal(failed);
    office::ParadoxTable table;
    try {
        table = office::ParadoxTable::read(found);
    } catch (const office::OfficeError &) {
        throw Refusal(failed);
    }
    int tableAt = -1;
    int columnAt = -1;
    // Fields are found by name in either case, so their order in the file is free and further
    // fields are ignored.
    for (int i = 0; i < table.fields.size(); ++i) {
        if (table.fields[i].name.compare(u"tablename"_s, Qt::CaseInsensitive) == 0)
            tableAt = i;
        else if (table.fields[i].name.compare(u"ziduan"_s, Qt::CaseInsensitive) == 0)
            columnAt = i;
    }
    if (tableAt < 0 || columnAt < 0)
        throw Refusal(failed);
    QList<ColumnAddition> rows;
    for (const QVariantList &row : table.rows)
        rows << ColumnAddition{row.value(tableAt).toString().trimmed(), row.value(columnAt).toString().trimmed()};
    return rows;
}

QStringList AddColumnsOfFile(const db::Database &main, const QString &folder)
{
    const QList<ColumnAddition> rows = ReadUpgradeFile(folder);
    // a column goes only to an asset kind's card table, under a plain name
    QStringList refused;
    // The whole list is gone through before refusing, so the operator sees the bad rows together.
    // The plain name test matters because the column name becomes part of the SQL text below.
    for (const ColumnAddition &a : rows)
        if (!AssetKinds::instance().ofTable(a.table.toLower()) || !db::Dialect::isPlainIdentifier(a.column))
            refused << named(a.table, a.column);
    if (!refused.isEmpty())
        throw Refusal(u"升级文件中有不能升级的字段（只能向资产卡片表添加字段）：%1，数据库未改变。"_s.arg(ShortList(refused)));

    QStringList added;
    db::Transaction t(main, db::TransactionStart::Writing);
    for (const ColumnAddition &a : rows) {
        const QString table = a.table.toLower();
        const QString column = a.column.toLower();
        // The second test catches a column the file lists twice: names are lowered first, so rows
        // "Memo" and "MEMO" of one table give one added column.
        if (main.fieldExists(table, column) || added.contains(named(table, column)))
            continue;
        main.execRaw(main.dialect().addColumn(table, column, db::ColumnType::Text, kFileColumnWidth));
        added << named(table, column);
    }
    t.commit();
    return added;
}

}  // namespace quorin::dalvent
