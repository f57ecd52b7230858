#pragma once
// The units a command may reach. Lists, candidates, searches, look-ups and writes of a unit's rows
// (cards, the rows hanging on them, change records, disposals) take one, so a routine that forgets
// the operator's unit rights does not compile rather than quietly reaching every unit.
//
// Only the session makes a scope: the current unit, and the units below it where a feature covers
// them, with the operator's barred units (userright office 'F') removed. A barred unit is never
// current, so a scope of a session whose unit is barred is empty and reaches nothing.

#include <QString>
#include <QStringList>

#include "core/data/SqlCondition.h"

namespace quorin {

struct Session;

class UnitScope {
public:
    // The unit new rows are written under (the session's current unit); empty when it is barred.
    const QString &current() const { return m_current; }
    // Every unit whose rows may be listed or changed: the current unit first, then those below it
    // when the scope was made with them.
    const QStringList &codes() const { return m_codes; }
    bool isEmpty() const { return m_codes.isEmpty(); }
    bool contains(const QString &unitCode) const { return m_codes.contains(unitCode); }

    // " and <column> in (?,...)" over codes(), or " and 1=0" for an empty scope. The column is the
    // program's own text (checked to be a plain, optionally qualified, column name).
    SqlCondition condition(const QString &column = QStringLiteral("dwbm")) const;
    // The same, also letting through rows stamped with no unit yet (cards of the editors that leave
    // the stamping to the upload): " and (<column> in (?,...) or isnull(<column>,'')='')", or
    // " and 1=0" for an empty scope, which reaches no row, unstamped or not.
    SqlCondition conditionWithUnstamped(const QString &column = QStringLiteral("dwbm")) const;
    // " and <column>=?" bound to current(), or " and 1=0" for an empty scope.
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
    QString m_current;
    QStringList m_codes;
};

}  // namespace quorin
