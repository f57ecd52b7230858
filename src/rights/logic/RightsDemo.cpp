/*
 * Fills the registration table of a demo database with one declared row per reporting unit of the
 * year's unit list. The year is settled first, the units are read for it in list order, and each
 * unit gets the same base figures multiplied by its position. Column names and seal come from the
 * table's own helpers.
 */
#include "rights/logic/RightsDemo.h"

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/db/Database.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights {

using namespace Qt::StringLiterals;

void AddDemoRegistrations(const db::Database &db, const QString &demoYear)
{
    const QString year = demoYear.isEmpty() ? annualworkbench::ConfiguredWorkbenchYear() : demoYear;
    const QList<QVariantMap> units = db.rows(
        u"select dwdm, a1, updwdm from hzfmb_nb where nd=? and tblx='填报单位' order by xx_1"_s, {year});
    const QStringList declared = RegistrationFigureColumns(0);
    // Counted up before use, so the first unit has scale 1; the third declares 960 in assets, 135
    // in liabilities and 825 in state assets, still the difference of the two.
    int serial = 0;
    for (const QVariantMap &unit : units) {
        const double scale = ++serial;
        // assets, liabilities, state assets, fixed assets, land, buildings, uncertified area, cars,
        // instruments, operating assets and its split into investments, leases and other
        const QList<double> figures = {320 * scale, 45 * scale, 275 * scale, 180 * scale, 5200 * scale,
                                       3600 * scale, 400 * scale, 2 * scale, 12 * scale, 30 * scale,
                                       10 * scale, 15 * scale, 5 * scale};
        QStringList columns = {u"comid"_s, u"comname"_s, u"updwdm"_s, u"sbnd"_s, u"xa_sh"_s};
        QVariantList values = {unit.value(u"dwdm"_s), unit.value(u"a1"_s), unit.value(u"updwdm"_s), year,
                               RegistrationSeal(unit.value(u"dwdm"_s).toString())};
        // Figures are matched to columns by position, so the list above must keep the order and
        // length of the declared set.
        for (int k = 0; k < declared.size(); ++k) {
            columns << declared.at(k);
            values << figures.at(k);
        }
        db.execute(u"insert into n_tassetreg ("_s + columns.join(u", "_s) + u") values ("_s +
                       QStringList(columns.size(), u"?"_s).join(u", "_s) + u")"_s,
                   values);
    }
}

}  // namespace quorin::rights
