/*
 * Brings the card package into the main database for the session's own unit. ImportPackageCards
 * first reads the package's departments and the cards of the chosen categories into memory, then
 * opens one writing transaction on the main database. Inside it the order matters: the run's lock,
 * the optional clearing, the departments, and only then the mapping and writing of the cards,
 * which resolve their departments against the list just written.
 */
#include "dalvent/logic/CardImport.h"

#include "assets/common/logic/Departments.h"
#include "assets/common/logic/ExchangeCards.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/PackageCards.h"
#include "dalvent/logic/PackageDb.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

// ClearUnitCards empties the table of each kind named here, so a kind added to the list is also
// deleted by a clearing import.
QStringList PackageCardKinds()
{
    return {u"equipment"_s, u"furniture"_s, u"books"_s, u"buildings"_s, u"land"_s, u"clothing"_s, u"things"_s, u"relics"_s};
}

void ClearUnitCards(const db::Database &db, const QString &unit, const QString &keptDepartment)
{
    // Table and column names cannot be bound as parameters, so they come from the kind's own
    // description; the unit is bound, which keeps other units' rows out of the delete.
    for (const QString &key : PackageCardKinds()) {
        const AssetKind &k = KindOf(key);
        db.execute(u"delete from %1 where %2=?"_s.arg(k.table, k.unitColumn), {unit});
    }
    assets::ClearUnitDepartments(db, unit, keptDepartment);
}

CardImportResult ImportPackageCards(const db::Database &main, const db::Database &package, const Session &session,
                                    const CardImportRequest &request)
{
    const QString unit = session.unitScope().requireCurrent();
    CardImportResult result;

    // the package is read whole first, within its limits
    const ReadLimits limits = PackageReadLimits();
    QList<assets::DepartmentEntry> departments;
    for (const QVariantMap &row : package.rows(u"select deptid, deptname from %1"_s.arg(PackageDepartmentTable())))
        departments.append({DepartmentKey(row.value(u"deptid"_s).toString().trimmed()), row.value(u"deptname"_s).toString()});
    const SqlCondition excluded = ExcludedCategories(request.categories);
    const QList<QVariantMap> found = package.rows(
        u"select %1 from %2 where 1=1%3"_s.arg(PackageCardColumnNames().join(u", "_s), PackageCardTable(), excluded.text),
        excluded.params);
    // Departments and cards count together against the one limit, and the refusal comes before the
    // main database is touched.
    if (found.size() + departments.size() > limits.elements)
        throw Refusal(u"资产清查卡片数据库的卡片过多，无法导入。"_s);
    result.fields = {u"SerialCode"_s, u"AssetsName"_s, u"AssetsType"_s, u"AssetsSortCode"_s, u"AssetsPrice"_s};
    QList<PackageRecord> rows;
    rows.reserve(found.size());
    for (const QVariantMap &row : found) {
        QVariantList shown;
        // The row is looked up by lower-case column name, SerialCode as serialcode; a missing one
        // still adds an empty value, so the values stay in line with the fields.
        for (const QString &f : result.fields)
            shown << row.value(f.toLower());
        result.rows << shown;
        rows << PackageRecord(row);
    }

    db::Transaction t(main, db::TransactionStart::Writing);
    // Taken before the clearing, so that the deletes too run under the unit's lock.
    LockRun(main, {u"卡片系统导入"_s, {unit}, {}});
    if (request.clear)
        ClearUnitCards(main, unit);
    assets::ReplaceUnitDepartments(main, unit, departments);
    result.departments = int(departments.size());
    // a card names its department by the list as it now stands
    const OfficeTexts offices(assets::UnitDepartmentNames(main, unit));
    const QList<assets::ExchangeCard> cards =
        PackageCardsOf(rows, Target::MainDatabase, offices, {}, CardSource().label, result.passedOver);
    assets::ExchangeWrite how;
    how.replaceSameNumbers = true;
    how.source = CardSource().label;
    how.numbersOnce = true;   // refused by the package's mapping
    result.cards = assets::WriteExchangeCards(main, session, cards, how).cards;
    t.commit();
    return result;
}

}  // namespace quorin::dalvent
