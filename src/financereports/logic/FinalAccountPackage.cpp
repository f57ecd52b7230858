/*
 * Reads two DBF tables and three grid templates into memory, fills copies of the templates for one
 * unit at a time and saves the filled grids inside a single write transaction. The record maps are
 * keyed by trimmed unit code and upper-case field name, and the later steps look things up in that
 * form. Refusals met while reading the package or filling a template are rethrown behind the
 * settings text; those from the date check, the locks and the saves pass through unchanged. The
 * locks must be held before a stored table is loaded, since each save works from that loaded
 * state.
 */
#include "financereports/logic/FinalAccountPackage.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "financereports/logic/FinanceSetStore.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "office/DbfReader.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

// Upper case, because field names are compared after toUpper; a field stored as "sys_zdm" matches
// too.
const QString kUnitField = u"SYS_ZDM"_s;

// A value of the package as the DBF holds it: numbers with their field's decimals.
QString PackageText(const QVariant &value, const office::DbfField &field)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        // Format 'f' rules out exponents: 1234.5 in a field of 2 decimals becomes "1234.50".
        return QString::number(value.toDouble(), 'f', field.decimals);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return value.toBool() ? u"T"_s : u"F"_s;
    default:
        return value.toString();
    }
}

bool AboveZero(const PackageRecord &record, const char *field)
{
    const auto it = record.constFind(QString::fromLatin1(field));
    // A missing field is refused and not read as 0, which would silently pass the unit off as
    // having no such balance.
    if (it == record.constEnd())
        throw Refusal(u"决算数据表中没有字段%1"_s.arg(QString::fromLatin1(field)));
    return FigureOrZero(*it) > 0;
}

}  // namespace

QHash<QString, PackageRecord> ReadPackageTable(const QString &path)
{
    const office::DbfReader reader(path);
    const QList<office::DbfField> fields = reader.fields();
    int unitField = -1;
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.trimmed().toUpper() == kUnitField)
            unitField = i;
    if (unitField < 0)
        throw Refusal(u"决算数据表中没有字段sys_zdm：%1"_s.arg(QFileInfo(path).fileName()));
    QHash<QString, PackageRecord> units;
    for (const QVariantList &values : reader.records()) {
        const QString unit = values.value(unitField).toString().trimmed();
        // Blank codes are never stored, so a unit whose package code trims to nothing finds no
        // record later.
        if (unit.isEmpty() || units.contains(unit))
            continue;   // a unit's first record counts
        PackageRecord record;
        // Fields beyond the end of a short record stay out of the map; a placeholder naming one is
        // then refused, not filled with a blank.
        for (int i = 0; i < fields.size() && i < values.size(); ++i)
            record.insert(fields.at(i).name.trimmed().toUpper(), PackageText(values.at(i), fields.at(i)));
        units.insert(unit, record);
    }
    return units;
}

void FillPlaceholders(report::GridTemplate &grid, const PackageRecord &record, int firstRow, int lastRow,
                      const QList<int> &columns, bool trimmed)
{
    for (int row = firstRow; row <= lastRow; ++row)
        for (const int column : columns) {
            // The grid keys its texts by QPoint(column, row), column first.
            const auto cell = grid.texts.find(QPoint(column, row));
            // The capital "T" alone marks a placeholder, so a caption such as "Total" within the
            // filled range would be looked up as field "OTAL".
            if (cell == grid.texts.end() || !cell->startsWith(u'T'))
                continue;
            // At most five characters after the "T" count: "TA01" gives "A01", and "TC0101x" gives
            // "C0101".
            const QString field = cell->mid(1, 5).trimmed().toUpper();
            const auto value = record.constFind(field);
            if (value == record.constEnd())
                throw Refusal(u"决算数据表中没有字段%1（%2第%3行第%4列）"_s.arg(field, grid.name).arg(row).arg(column));
            *cell = trimmed ? value->trimmed() : *value;
        }
}

QString FinalAccountTemplatePath(FinalAccountTable table)
{
    switch (table) {
    case FinalAccountTable::Personnel:
        return u"lsexcel/grd/YS_RYQKJK.grd"_s;
    case FinalAccountTable::Administrative:
        return u"lsexcel/grd/YS_XZFZJK.grd"_s;
    case FinalAccountTable::Institution:
        // Leaves the switch for the return below, so the function has a result on every path.
        break;
    }
    return u"lsexcel/grd/YS_SYFZJK.grd"_s;
}

FinalAccountPackage ReadFinalAccountPackage(const QString &folder)
{
    FinalAccountPackage package;
    const auto installed = [](FinalAccountTable table) {
        const QString path = FinalAccountTemplatePath(table);
        return report::LoadGridTemplateFile(ProgramPath(path), QFileInfo(path).fileName());
    };
    package.personnelTemplate = installed(FinalAccountTable::Personnel);
    package.administrativeTemplate = installed(FinalAccountTable::Administrative);
    package.institutionTemplate = installed(FinalAccountTable::Institution);
    package.balanceSheets = ReadPackageTable(FinalAccountPackageTable(folder, u"YSZ12"_s));
    package.personnel = ReadPackageTable(FinalAccountPackageTable(folder, u"YSF04"_s));
    return package;
}

FinalAccountUnit FinalAccountTablesOf(const FinalAccountPackage &package, const QString &unit, const QString &account)
{
    FinalAccountUnit tables;
    tables.unit = unit;
    tables.account = account.trimmed();
    const QList<int> balanceColumns{3, 4, 7, 8};
    // The account was trimmed above because the map's keys are trimmed; an untrimmed code would
    // miss its record.
    if (const auto sheet = package.balanceSheets.constFind(tables.account); sheet != package.balanceSheets.constEnd()) {
        // The administrative test comes first and wins: A01 = 0, B01 = 500, C01 = 900 gives the
        // administrative sheet, and C01 is not even looked up.
        if (AboveZero(*sheet, "A01") || AboveZero(*sheet, "B01")) {
            tables.balanceKind = FinalAccountTable::Administrative;
            // A copy is filled, so the package's template keeps its placeholders for the next
            // unit.
            tables.balance = package.administrativeTemplate;
        } else if (AboveZero(*sheet, "C01") || AboveZero(*sheet, "D01")) {
            tables.balanceKind = FinalAccountTable::Institution;
            tables.balance = package.institutionTemplate;
        }
        if (tables.balanceKind)
            FillPlaceholders(tables.balance, *sheet, 5, 35, balanceColumns, true);
    }
    // Independent of the balance sheet: a unit can end up with both tables, either one or neither.
    if (const auto staff = package.personnel.constFind(tables.account); staff != package.personnel.constEnd()) {
        report::GridTemplate personnel = package.personnelTemplate;
        FillPlaceholders(personnel, *staff, 8, 35, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false);
        tables.personnel = personnel;
    }
    return tables;
}

QString FinalAccountSettingsText()
{
    return u"请正确配置决算数据参数！"_s;
}

FinalAccountImport ImportFinalAccounts(const db::Database &db, const UnitScope &scope, const QString &reportDate)
{
    // the date as the viewer's saves store it and key their lock by
    const QString date = CheckedDate(reportDate, {u"startdate"_s, u"报表日期"_s}, EmptyDate::Refused);
    // what the package and its templates lack is the settings' fault: said so, with the reason
    const auto settingsFault = [](const QString &reason) { return Refusal(FinalAccountSettingsText() + reason); };
    const QString folder = FinalAccountPackageFolder();
    if (folder.trimmed().isEmpty())
        throw settingsFault(u"没有设置决算数据目录。"_s);
    FinalAccountPackage package;
    try {
        package = ReadFinalAccountPackage(folder);
    } catch (const Refusal &e) {
        throw settingsFault(e.message());
    } catch (const office::OfficeError &e) {
        // The reader's own error type is turned into a Refusal as well, so callers get both kinds
        // of package fault in the same form.
        throw settingsFault(e.message());
    }

    FinalAccountImport result;
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The condition's text is appended to an existing where clause, so it must bring its own
    // leading "and" when it is not empty.
    const SqlCondition within = scope.condition(u"a7"_s);
    const QList<QVariantMap> units =
        db.rows(u"select a7, js_dwbm from hzfmb where coalesce(js_dwbm,'')<>''"_s + within.text +
                    u" order by xx_1, a7"_s,
                within.params);
    // one import at a time, and no page save of these units' tables meanwhile: each table is
    // replaced as stored once the lock is had. Held over all the units at once (two locks per
    // table whatever their number), so the page saves below take none of their own.
    QStringList codes;
    // Trimmed exactly as in the save loop below, so the locks cover the very codes that are saved.
    for (const QVariantMap &row : units)
        codes << row.value(u"a7"_s).toString().trimmed();
    // These are the three pages the loop below can write; a further page saved there needs its
    // lock here.
    for (const SetPage page : {SetPage::Staffing, SetPage::AdministrativeBalance, SetPage::InstitutionBalance})
        LockRun(db, SetTableRun(SetPageOf(page).table, codes, date));
    const auto save = [&](const QString &unit, SetPage page, const report::GridTemplate &grid) {
        // Loaded after the locks are taken, so another import or page save holding to the same
        // locks cannot make this state stale before the save.
        const StoredSetTable loaded = LoadSetTable(db, scope, unit, SetPageOf(page).table, date);
        SaveSetPage(db, scope, {unit, page, date, loaded, true}, grid);
    };
    for (const QVariantMap &row : units) {
        const QString unit = row.value(u"a7"_s).toString().trimmed();
        FinalAccountUnit tables;
        try {
            // Only the filling sits in the try: a refusal from a save is not a settings fault and
            // keeps its own message.
            tables = FinalAccountTablesOf(package, unit, row.value(u"js_dwbm"_s).toString());
        } catch (const Refusal &e) {
            throw settingsFault(e.message());
        }
        // balanceKind is never Personnel, so the two-way choice is enough. Without a kind nothing
        // is saved, and the unit's stored balance sheets stay as they are.
        if (tables.balanceKind)
            save(unit,
                 *tables.balanceKind == FinalAccountTable::Administrative ? SetPage::AdministrativeBalance
                                                                          : SetPage::InstitutionBalance,
                 tables.balance);
        if (tables.personnel)
            save(unit, SetPage::Staffing, *tables.personnel);
        // Counts units, not tables: one with both a balance sheet and a personnel table adds 1.
        if (tables.balanceKind || tables.personnel)
            ++result.units;
        // Set for every unit, even one that got no table, so the query's order decides which unit
        // is shown last.
        result.last = tables;
    }
    transaction.commit();
    return result;
}

bool OpenFinalAccountUnits(SharedQuery &units, const Session &session)
{
    const SqlCondition barred = BarredUnitFilter(session);
    // Same package code test and order as the import's query, but narrowed by the session's barred
    // units instead of a UnitScope.
    units.setSql(u"select * from hzfmb where coalesce(js_dwbm,'')<>''"_s + barred.text + u" order by xx_1, a7"_s,
                 barred.params);
    units.open();
    return true;
}

}  // namespace quorin::financereports
