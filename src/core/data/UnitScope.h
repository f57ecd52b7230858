#pragma once
// The units a command may reach. Lists, candidates, searches, look-ups and writes of a unit's rows
// (cards, the rows hanging on them, change records, disposals) take one, so a routine that forgets
// the operator's unit rights does not compile rather than quietly reaching every unit.
//
// Only the session makes a scope, of one of three extents, always without the operator's barred
// units (BarredUnitsSelect):
// - the current unit (Session::unitScope);
// - the current unit and the units below it in the unit library (Session::unitScopeWithSubunits);
// - every unit the operator is not barred from (Session::unitScopeOfVisibleUnits), for the lists
//   that cover the whole database.
// A barred unit is never current, so a scope of a session whose unit is barred has no current unit
// and its first two extents reach nothing.

#include <QString>
#include <QStringList>

#include "core/data/SqlCondition.h"

namespace quorin {

struct Session;

// The statement that lists the operator's barred units, one column dwdm: the units of userright
// rows with office 'F' and every unit below one of them in the unit library (hzfmb, updwdm ->
// dwdm), as a bar covers what hangs below the barred unit, bars given before the rights screen
// barred the units below with it included. A unit the rights screen allowed again below a barred
// one (a userright row with office 'A') is not covered, nor are the units below it: those keep
// rights of their own.
SqlCondition BarredUnitsSelect(const QString &operatorId);

// A unit tree other than the unit library (the bureau's unit table): its table, its unit code and
// its parent code column, program text.
struct UnitTreeTable {
    QString table = QStringLiteral("hzfmb");
    QString code = QStringLiteral("dwdm");
    QString parent = QStringLiteral("updwdm");
};
// The same walk down that tree: the barred codes and the units below them there.
SqlCondition BarredUnitsSelect(const QString &operatorId, const UnitTreeTable &tree);

// " and <column> is not one of the operator's barred units (BarredUnitsSelect)": a row of no unit
// passes. The column is program text (checked to be a plain name).
SqlCondition NotBarredCondition(const QString &column, const QString &operatorId);
SqlCondition NotBarredCondition(const QString &column, const QString &operatorId, const UnitTreeTable &tree);

class UnitScope {
public:
    // The unit new rows are written under (the session's current unit); empty when it is barred.
    const QString &current() const { return m_current; }
    // The units named by the scope: the current unit first, then those below it when the scope was
    // made with them (the current unit alone for the scope of every visible unit).
    const QStringList &codes() const { return m_codes; }
    // True when the scope reaches no row at all.
    bool isEmpty() const { return !m_everyVisible && m_codes.isEmpty(); }
    bool contains(const QString &unitCode) const;
    // The codes of a selection (a unit tree's checked units, say) that lie in the scope, in order.
    QStringList within(const QStringList &unitCodes) const;

    // The rows of the scope's units: " and <column> in (?,...)" over codes() (for every visible
    // unit: a stamped unit the operator is not barred from), or " and 1=0" for an empty scope. The
    // column is the program's own text (checked to be a plain, optionally qualified, column name).
    SqlCondition condition(const QString &column = QStringLiteral("dwbm")) const;
    // The same, also letting through rows stamped with no unit yet (cards of the editors that leave
    // the stamping to the upload): " and (<column> in (?,...) or isnull(<column>,'')='')", or
    // " and 1=0" for an empty scope, which reaches no row, unstamped or not.
    SqlCondition conditionWithUnstamped(const QString &column = QStringLiteral("dwbm")) const;
    // " and <column>=?" bound to current(), or " and 1=0" without a current unit.
    SqlCondition currentCondition(const QString &column = QStringLiteral("dwbm")) const;

    // Refuses with a Chinese message unless the unit is in the scope.
    void require(const QString &unitCode) const;
    // The same, also accepting a row of no unit while the scope is not empty.
    void requireWithUnstamped(const QString &unitCode) const;
    bool reachesWithUnstamped(const QString &unitCode) const
    {
        return unitCode.trimmed().isEmpty() ? !isEmpty() : contains(unitCode.trimmed());
    }
    // Refuses unless there is a current unit to write under.
    const QString &requireCurrent() const;

    static QString outOfScopeText() { return QStringLiteral("无权操作该单位的数据。"); }
    static QString noCurrentUnitText() { return QStringLiteral("当前单位不可用，请先选择默认单位！"); }

private:
    friend struct Session;
    UnitScope(const QString &current, const QStringList &codes);
    // Every unit but the barred ones of the operator (read again by the conditions, so that a right
    // withdrawn since the login holds at once).
    static UnitScope everyVisible(const QString &current, const QString &operatorId, const QStringList &barred);
    QString m_current;
    QStringList m_codes;
    bool m_everyVisible = false;
    QString m_operator;
    QStringList m_barred;
};

}  // namespace quorin
