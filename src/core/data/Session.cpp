/*
 * Keeps the operator and unit of the run and turns them into the conditions and unit scopes that
 * limit what commands reach. CurUserID has to be set before loadBarredUnits(), and the bars loaded
 * before a unit is chosen or a scope built, as isBarred() finds nothing in an unfilled list. The
 * chosen unit feeds CurUnitFilter() and the scope builders, but the scopes do not look at
 * DefaultUnitChosen.
 */
#include "core/data/Session.h"

#include "core/data/DbSettings.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"

namespace quorin {

Session &Session::current()
{
    static Session session;
    return session;
}

void Session::setConnection(const DbSettings &settings)
{
    DBName = settings.mainDb;
    TempDBName = settings.tempDb;
    DBUser = settings.user;
    DBServer = settings.server;
}

void Session::loadExcelProgID(const QString &folder)
{
    const QString office = ReadIniStr(folder, QStringLiteral("设置"), QStringLiteral("office")).trimmed();
    ExcelProgID = office.compare(QLatin1String("WPS"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ET.Application")
                                                                                 : QStringLiteral("excel.Application");
}

void Session::chooseDefaultUnit(const QString &code, const QString &name)
{
    if (isBarred(code))
        return;
    LoginUnitRefused = false;
    CurUnitCode = code;
    CurUnitName = name;
    // An empty code passes the bar check, clears the current unit and leaves the filter off.
    DefaultUnitChosen = !code.isEmpty();
}

void Session::clearDefaultUnit()
{
    // CurUnitCode stays, so unitScope() still reaches that unit.
    DefaultUnitChosen = false;
}

SqlCondition Session::CurUnitFilter(const QString &column) const
{
    if (!DefaultUnitChosen || CurUnitCode.isEmpty())
        return {};
    return {QStringLiteral(" and ") + column + QStringLiteral("=?"), {CurUnitCode}};
}

void Session::loadBarredUnits(const db::Database &db)
{
    BarredUnits = BarredUnitCodes(db, CurUserID);
}

UnitScope Session::unitScope() const
{
    if (CurUnitCode.isEmpty() || isBarred(CurUnitCode))
        return UnitScope({}, {});
    return UnitScope(CurUnitCode, {CurUnitCode});
}

UnitScope Session::unitScopeWithSubunits(const db::Database &db) const
{
    if (CurUnitCode.isEmpty() || isBarred(CurUnitCode))
        return UnitScope({}, {});
    QStringList codes{CurUnitCode};
    // With U1 current, a list of U2, U1, U2 gives U1, U2.
    for (const QString &code : SubUnitCodes(db, *this, CurUnitCode))
        if (!isBarred(code) && !codes.contains(code))
            codes << code;
    return UnitScope(CurUnitCode, codes);
}

UnitScope Session::unitScopeOfVisibleUnits() const
{
    return UnitScope::everyVisible(CurUnitCode.isEmpty() || isBarred(CurUnitCode) ? QString() : CurUnitCode, CurUserID,
                                   BarredUnits);
}

}  // namespace quorin
