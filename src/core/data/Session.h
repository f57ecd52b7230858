#pragma once
// The program-wide state of the running session: the connection names, the logged-in
// operator and the current unit. What an opener hands the form it opens travels as the command's
// arguments (FormContext::args), not here.
//
// One instance lives for the whole run (Session::current()); routines that need the operator
// or the unit take a Session so that tests can use their own. No password is kept here: the
// original's DBPassword and AcctPassword have no counterpart (PostgreSQL reads ~/.pgpass).

#include <QString>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin {

struct DbSettings;
namespace db {
class Database;
}

struct Session {
    // Connection (set by the data module from section "配置数据库" of qmr.ini).
    QString DBName;
    QString TempDBName;
    QString DBUser;
    QString DBServer;
    bool DBConnected = false;

    QString UnitName;            // the own unit's name
    // Operator: id (users.userid, five digits; "00000" the administrator) and display name
    // (users.displayname). The operator comes from here, never from a status-bar text.
    QString CurUserID;
    QString CurUserName;

    // Current unit. The login sets CurUnitCode (qmr.ini 单位信息/单位代码, else users.Dwbm); the
    // default-unit form chooses the default unit, which also sets the unit filter.
    QString CurUnitCode;
    QString CurUnitName;
    // The operator's barred units and the units below them not allowed again (BarredUnitsSelect),
    // read at login by loadBarredUnits().
    QStringList BarredUnits;
    // The login refused the unit qmr.ini or the operator's row named, as the operator is barred
    // from it; the main window then asks for the default unit.
    bool LoginUnitRefused = false;
    bool DefaultUnitChosen = false;   // a default unit was chosen (CurUnitFilter() is not empty)

    // Quoted unit codes joined by commas (",'a','b'"), as the unit routines append them. Each
    // code is written as an SQL literal with its quotes doubled.
    QString UnitCodeList;
    QString SelUnitCode;         // code part of the unit node clicked last
    QString SelAssetClassNo;
    QString SelAssetName;
    // A condition fragment preset by a main-window command (" and 1=1 " or a class test). Only
    // program-made text goes here, never input.
    QString ClassFilter;
    QString ExcelProgID = QStringLiteral("excel.Application");
    QString ExeDir;              // the program folder, with a trailing separator

    // The own unit's cover (fmb): dwdm, updwdm, a1; loaded by statistics forms before stamping.
    QString FmbUnitCode;
    QString FmbUpperCode;
    QString FmbUnitName;

    // The account set last clicked in the account-set list.
    QString AcctName;
    QString AcctDBName;
    QString AcctUser;
    QString AcctServer;
    QString AcctUnitCode;

    QString UserMemoColumn;      // "memo" + operator id + display name
    QString UserQuickEditRight;  // users.kb_xgqx

    static Session &current();

    // The connection globals from the database settings.
    void setConnection(const DbSettings &settings);
    // "ET.Application" when qmr.ini 设置/office is "WPS", else "excel.Application".
    void loadExcelProgID(const QString &folder = {});

    // The default-unit choice: sets CurUnitCode and CurUnitName and turns the unit filter on. A
    // unit the operator is barred from is never made current (the choice is ignored).
    void chooseDefaultUnit(const QString &code, const QString &name);
    void clearDefaultUnit();
    // The unit filter of the card commands: " and <column>=?" bound to the default unit's code, or an
    // empty condition while no default unit is chosen. Card commands test isEmpty().
    SqlCondition CurUnitFilter(const QString &column = QStringLiteral("dwbm")) const;

    // Reads the operator's barred units again.
    void loadBarredUnits(const db::Database &db);
    bool isBarred(const QString &unitCode) const { return BarredUnits.contains(unitCode); }
    // The current unit alone; empty when it is barred.
    UnitScope unitScope() const;
    // The current unit and every unit below it in the summarised-unit library (hzfmb), barred ones
    // left out, as the unit routines walk the tree.
    UnitScope unitScopeWithSubunits(const db::Database &db) const;
    // Every unit the operator is not barred from (nor below a barred unit, unless allowed again), for
    // the lists and exports that cover the whole database; its
    // current unit is the current one (when not barred), which is what writes go under.
    UnitScope unitScopeOfVisibleUnits() const;
};

}  // namespace quorin
