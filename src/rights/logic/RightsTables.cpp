/*
 * Declares the rights tables and supplies the column names and seal that the code reading and
 * writing registrations shares. One list of item stems drives both the schema and every statement
 * built from RegistrationFigureColumns, so table and queries agree on names and order.
 */
#include "rights/logic/RightsTables.h"

#include <QVariantMap>

#include "core/data/RowSeals.h"
#include "core/db/Schema.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

// The order is a contract: callers pair values with these columns by position, and a changed stem
// renames a column in all three sets.
const QStringList kItemStems = {u"zctotal"_s,    u"fztotal"_s,  u"gytotal"_s, u"gdtotal"_s, u"groundarea"_s,
                                u"housearea"_s, u"qzarea"_s,   u"autonum"_s, u"yqnum"_s,   u"worktotal"_s,
                                u"outlay"_s,    u"outsale"_s,  u"others"_s};

// Both ends are included: prefix "a" from 4 to 16 gives "a4:v50, a5:v50" and so on to "a16:v50",
// thirteen columns.
QString Columns(const QString &prefix, int first, int last, const QString &type)
{
    QStringList columns;
    for (int k = first; k <= last; ++k)
        columns << prefix + QString::number(k) + u':' + type;
    return columns.join(u", "_s);
}

}  // namespace

QStringList RegistrationFigureColumns(int set)
{
    QStringList columns;
    for (const QString &stem : kItemStems)
        columns << stem + QString::number(set);
    return columns;
}

// Only the unit code enters the sealed fields, so a change of figures leaves the seal valid while
// a change of comid needs a new one. The markers are read from the settings at each call.
QString RegistrationSeal(const QString &unitCode)
{
    return RowSeal(SealedTable::Registration, QVariantMap{{u"comid"_s, unitCode}}, QString(),
                   SealMarkers::fromSettings());
}

// The three runs of ndjc start at different numbers, so one item has different numbers per
// authority: the first is a4, b3 and c5, the last a16, b15 and c17.
void DeclareRightsTables(db::SchemaRegistry &schema, const QString &owner)
{
    // the annual check record: particulars a1..a3, b1, b2, c1..c4; the unit's figures a4..a16, the
    // supervising department's b3..b15, the state-asset office's c5..c17; the two opinions a17, b16
    schema.table(u"ndjc"_s,
                 u"id:id, dwbm:v50, dwmc:v200, nd:v20, dama:v20, a1:v200, a2:v200, a3:v20, b1:v100, b2:v50, "
                 "c1:v100, c2:v50, c3:v100, c4:v200, "_s +
                     Columns(u"a"_s, 4, 16, u"v50"_s) + u", "_s + Columns(u"b"_s, 3, 15, u"v50"_s) + u", "_s +
                     Columns(u"c"_s, 5, 17, u"v50"_s) +
                     u", a17:t, zgjbr:v100, zgfzr:v100, zgjbrdate:v20, zgfzrdate:v20, b16:t, czjbr:v100, czfzr:v100, "
                     "czjbrdate:v20, czfzrdate:v20, beizhu:t, dwname:v200, updwdm:v50"_s,
                 owner);
    schema.index(u"ndjc"_s, u"ix_ndjc_name_year"_s, {u"dwmc"_s, u"nd"_s});
    schema.index(u"ndjc"_s, u"ix_ndjc_unit"_s, {u"dwbm"_s, u"nd"_s});

    // Three sets of thirteen items give 39 figure columns, set by set: zctotal0 to others0, then
    // the sets ending in 1 and 2.
    QStringList figures;
    for (int set = 0; set <= 2; ++set)
        for (const QString &column : RegistrationFigureColumns(set))
            figures << column + u":f"_s;
    schema.table(u"n_tassetreg"_s,
                 u"id:id, comid:v50, sbnd:v10, updwdm:v50, comname:v200, bank:v200, accounts:v100, addr:v200, "
                 "post:v50, unitmaster:v100, opendate:v20, bzmens:v200, xa_sh:v50, "_s +
                     figures.join(u", "_s) +
                     u", zgremark:t, zgagent:v100, zgmaster:v100, zgdate1:v20, gzremark:t, gzagent:v100, "
                     "gzmaster:v100, gzdate1:v20, remarkgz:t"_s,
                 owner);
    schema.index(u"n_tassetreg"_s, u"ix_n_tassetreg_unit_year"_s, {u"comid"_s, u"sbnd"_s});
    DescribeSealedTable(u"n_tassetreg"_s, SealedTable::Registration);

    schema.table(u"fzj"_s,
                 u"id:id, dwbm:v50, updwdm:v50, dwname:v200, nd:v10, code:v50, yl1:v20, optiondate:v20, state:v20"_s,
                 owner);
    schema.index(u"fzj"_s, u"ix_fzj_kind_date"_s, {u"yl1"_s, u"optiondate"_s});
}

}  // namespace quorin::rights
