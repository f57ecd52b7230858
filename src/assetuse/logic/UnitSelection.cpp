/*
 * Turns a click in the unit panel into the window's selection list and opens the queries the panel
 * is drawn from. The query functions each append the text of a barred-unit filter to a where
 * clause that already holds a condition, and bind its parameters after their own so that values
 * and question marks stay in step.
 */
#include "assetuse/logic/UnitSelection.h"

#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

void SelectClickedUnit(const db::Database &db, const Session &session, const QString &unitCode, SelectionDepth depth,
                       ScratchRun &chosen)
{
    if (unitCode.trimmed().isEmpty()) {
        SaveCheckedUnits(db, session, {}, chosen);
        return;
    }
    // Children passes 0 generations, which still takes in the direct children, not the clicked
    // unit alone.
    FillSelectedUnits(db, session, unitCode, chosen, depth == SelectionDepth::Children ? 0 : kSelectedUnitGenerations);
}

QStringList SelectedUnitCodes(const db::Database &db, const ScratchRun &chosen)
{
    return ChosenUnitCodes(db, chosen);
}

void OpenOwnCover(SharedQuery &units, const Session &session)
{
    const SqlCondition barred = BarredUnitFilter(session, u"fmb.dwdm"_s);
    units.setSql(u"select * from fmb where 1=1"_s + barred.text, barred.params);
    units.open();
}

void OpenUnitsByCodeOrName(SharedQuery &units, const Session &session, const QString &text)
{
    const SqlCondition barred = BarredUnitFilter(session);
    const QString like = db::likeContaining(text);
    // The parentheses keep the "or" to itself; without them a match on a7 would get past the
    // barred filter appended behind it.
    units.setSql(u"select * from hzfmb where (a7 like ? or a1 like ?)"_s + barred.text + u" order by xx_1, shenh"_s,
                 QVariantList{like, like} + barred.params);
    units.open();
}

QSet<QString> UnitsWithChildren(const db::Database &db, const Session &session)
{
    // one read of the parents of every visible unit, in place of a count per drawn row
    const SqlCondition barred = BarredUnitFilter(session);
    QSet<QString> parents;
    for (const QVariantMap &row :
         db.rows(u"select distinct updwdm from hzfmb where updwdm is not null"_s + barred.text, barred.params))
        parents.insert(SqlText(row.value(u"updwdm"_s)).trimmed());
    return parents;
}

}  // namespace quorin::assetuse
