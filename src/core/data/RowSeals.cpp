/*
 * Composes one text from the fields of an annual report row, digests its GBK bytes with MD5 and
 * compares the result with the digest stored in the row. Owners first register their table names
 * in one shared map. The composition then leads back to the table name, and the name to the
 * declared column types, which decide how each value is written. Stamping and checking both go
 * through RowSeal, so a change to a single character of the composed text makes the seals already
 * stored stop matching.
 */
#include "core/data/RowSeals.h"

#include <QHash>
#include <QStringList>

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/Crypto.h"
#include "core/util/Gbk.h"

namespace quorin {

namespace {

using namespace Qt::StringLiterals;

const QString kSettingsSection = u"年报校验"_s;

// A field as the seal text holds it. A column the schema declares numeric is written as a number
// whatever type the engine hands back; other numbers too, texts as stored.
QString FieldText(const QString &table, const QVariantMap &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (db::isNullValue(value))
        return {};
    // Without a declared table or column the value's own type decides, and only floating-point
    // values are then reformatted.
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    const db::ColumnDef *col = def ? def->column(column) : nullptr;
    const int type = value.metaType().id();
    const bool numeric = col ? (col->type == db::ColumnType::Float || col->type == db::ColumnType::Integer)
                             : (type == QMetaType::Double || type == QMetaType::Float);
    if (!numeric)
        return value.toString();
    // Integers skip the double: with 15 digits 1234567890123456 would become 1.23456789012346e+15.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return value.toString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text in a numeric column that is no number stays as stored, except that blanks count as
    // empty.
    if (!ok)
        return value.toString().trimmed().isEmpty() ? QString() : value.toString();
    // Both 1200.50 and 1200.5 give "1200.5", and 0.1 + 0.2 gives "0.3"; from 1e15 upwards the
    // result takes exponent form.
    return QString::number(number, 'g', 15);
}

// The sealed tables by name, as their owners described them.
QHash<QString, SealedTable> &SealedTables()
{
    // Built on the first call, so owners may register during static initialisation in any order.
    static QHash<QString, SealedTable> tables;
    return tables;
}

QString Setting(const QString &key, const QString &fallback)
{
    const QString value = ReadIniStr(QString(), kSettingsSection, key);
    return value.isEmpty() ? fallback : value;
}

}  // namespace

void DescribeSealedTable(const QString &table, SealedTable composition)
{
    SealedTables().insert(table.trimmed().toLower(), composition);
}

std::optional<SealedTable> SealedTableOf(const QString &table)
{
    const auto it = SealedTables().constFind(table.trimmed().toLower());
    if (it == SealedTables().constEnd())
        return std::nullopt;
    return it.value();
}

QString SealedTableName(SealedTable table)
{
    // A QHash has no fixed order, so if two tables shared a composition either name could come
    // back; keep one table per composition.
    for (auto it = SealedTables().cbegin(); it != SealedTables().cend(); ++it)
        if (it.value() == table)
            return it.key();
    return {};
}

SealMarkers SealMarkers::defaults() { return {u"#|#|#"_s, u"$|$|$"_s, u"&|&"_s, u"|"_s, u"@|cqdj@"_s}; }

SealMarkers SealMarkers::fromSettings()
{
    const SealMarkers d = defaults();
    // The values are positional and must follow the order in which SealMarkers declares its
    // members.
    return {Setting(u"M1"_s, d.balance), Setting(u"M2"_s, d.assets), Setting(u"M3"_s, d.details),
            Setting(u"S"_s, d.separator), Setting(u"M4"_s, d.registration)};
}

QString RowSealText(SealedTable table, const QVariantMap &row, const QString &unitName, const SealMarkers &markers)
{
    const QString name = SealedTableName(table);
    // the row's columns by their lower-case names, whatever case the engine reported
    QVariantMap lower;
    // Keys that differ only in case collapse into one, and the later in map order wins: "name"
    // over "Name".
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    auto f = [&](const QString &column) { return FieldText(name, lower, column); };
    const QString unit = f(u"comid"_s);

    QString text;
    switch (table) {
    case SealedTable::BalanceSheet:
    case SealedTable::FixedAssets: {
        const bool balance = table == SealedTable::BalanceSheet;
        text = unit;
        // Empty groups still add their marker. With comid 01, name_1 Cash, arow_1 1, begins_1
        // 100.50, ends_1 200 and the rest null, the default markers give
        // "01Cash#|#|#1100.5200#|#|##|#|#".
        for (int k = 1; k <= 3; ++k) {
            const QString n = QString::number(k);
            text += f(u"name_"_s + n) + (balance ? markers.balance : markers.assets) + f(u"arow_"_s + n);
            text += balance ? f(u"begins_"_s + n) + f(u"ends_"_s + n) : f(u"total_"_s + n);
        }
        break;
    }
    case SealedTable::Disposals:
        text = f(u"资产编号"_s) + f(u"资产类别"_s) + markers.separator + f(u"购买日期"_s);
        break;
    case SealedTable::Land:
        text = unit + unitName + f(u"gdcode"_s) + unit + f(u"gdname"_s) + markers.details + f(u"groundcard"_s);
        break;
    case SealedTable::Buildings:
        text = unit + unitName + f(u"hscode"_s) + unit + f(u"hsname"_s) + markers.details + f(u"housecard"_s);
        break;
    case SealedTable::Vehicles:
        text = unit + unitName + f(u"dvcode"_s) + unit + f(u"dvname"_s) + markers.details + f(u"buydate"_s) +
               f(u"usedep"_s);
        break;
    case SealedTable::Software:
        text = unit + unitName + f(u"code"_s) + unit + f(u"name"_s) + markers.details + f(u"shifdlgm"_s);
        break;
    case SealedTable::Equipment:
        // Unlike the other detail lists, this text starts with the unit's name, and the unit code
        // occurs once.
        text = unitName + f(u"fixtureno"_s) + unit + f(u"name"_s) + markers.details + f(u"voucher"_s) +
               f(u"buydate"_s) + f(u"usedirection"_s);
        break;
    case SealedTable::Registration:
        text = unit + markers.registration;
        break;
    }
    return text;
}

QString RowSeal(SealedTable table, const QVariantMap &row, const QString &unitName, const SealMarkers &markers)
{
    return Md5Hex(ToGbk(RowSealText(table, row, unitName, markers)));
}

bool RowSealHolds(SealedTable table, const QVariantMap &row, const QString &unitName, const SealMarkers &markers)
{
    QString stored;
    // The row still has its original key case here, hence the case-insensitive search; the digest
    // itself is compared case-sensitively.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(u"xa_sh"_s, Qt::CaseInsensitive) == 0 && !db::isNullValue(it.value()))
            stored = it.value().toString();
    return !stored.isEmpty() && stored == RowSeal(table, row, unitName, markers);
}

QString SealUnitName(const db::Database &db, const QString &unitCode, const QString &year, const QString &carried)
{
    const QVariantMap row = db.row(u"select a1 from hzfmb_nb where dwdm=? and nd=? order by id"_s, {unitCode, year});
    // A listed unit whose a1 is null yields an empty name; the carried name serves only when no
    // row is found.
    return row.isEmpty() ? carried : row.value(u"a1"_s).toString();
}

}  // namespace quorin
