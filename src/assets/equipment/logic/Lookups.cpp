/*
 * Resolves what the equipment forms look up, turning a typed number into a live card and a unit
 * into its department texts, through the shared loaders.
 */
#include "assets/equipment/logic/Lookups.h"

#include "assets/common/logic/Departments.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"

namespace quorin::equipment {

QString CurrentUnitParam(const Session &session)
{
    // A null string would bind as SQL NULL, which no equality matches.
    return session.CurUnitCode.isNull() ? QStringLiteral("") : session.CurUnitCode;
}

std::optional<assets::CardValues> FindLiveCard(const db::Database &db, const UnitScope &scope, const QString &number)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // The descending sort puts the empty dwbm last, so a stamped card wins over an unstamped one.
    const QVariant id = db.scalar(QStringLiteral("select id from apparatus where fixtureno=? and isnull(sign,'')<>'1'")
                                      + inScope.text + QStringLiteral(" order by isnull(dwbm,'') desc"),
                                  QVariantList{number.trimmed()} + inScope.params);
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return LoadEquipmentCard(db, id.toInt());
}

QStringList UnitDepartments(const db::Database &db, const Session &session)
{
    try {
        return assets::DepartmentTexts(db, CurrentUnitParam(session));
    } catch (const db::DbError &) {
        // Failure leaves the chooser empty, whereas EveryDepartment lets the error through.
        return {};
    }
}

QStringList EveryDepartment(const db::Database &db)
{
    return assets::EveryDepartmentText(db);
}

}  // namespace quorin::equipment
