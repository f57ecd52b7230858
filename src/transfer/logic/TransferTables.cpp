#include "transfer/logic/TransferTables.h"

#include "core/db/Schema.h"
#include "transfer/logic/UploadStamp.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

const QString kIdentity = u"dwbm:v50, dwname:v200, updwdm:v50, nd:v10"_s;

// Tables of subsystems not built yet: the statistics a unit hands in, the annual report's
// tables and the property-rights tables of the Paradox transfers.
QStringList ResultTables()
{
    return {u"ndjc"_s, u"fzj"_s, u"zichang"_s, u"gz16zj"_s, u"gz16tj"_s, u"gz6zj"_s, u"zcqc"_s, u"gzbdb"_s,
            u"gz4tj"_s, u"gz4zj"_s, u"gdzcqkb"_s, u"mxlose"_s, u"gyzcgl"_s};
}

}  // namespace

QStringList ReportedParadoxTables()
{
    return {u"class_10"_s,      u"dwtzqk6"_s,  u"sydwjrkx11"_s, u"sydwqkdb7"_s, u"sydwyhzkqcmxb"_s, u"sydwzkb0"_s,
            u"xz35j11"_s,       u"xz36j12"_s,  u"xz6j05"_s,     u"xz7j06"_s,    u"xz8j07"_s,        u"yszcm8"_s,
            u"yq_cx"_s,         u"jg_cx"_s,    u"ndjc"_s,       u"newzichang"_s, u"newryb"_s,       u"mxlose"_s};
}

void DeclareTransferTables(db::SchemaRegistry &r)
{
    const QString owner = u"transfer"_s;
    QStringList own = ResultTables();
    for (const QString &t : ReportedParadoxTables())
        if (!own.contains(t))
            own << t;
    for (const QString &t : own)
        if (!r.knowsTable(t))
            r.table(t, u"id:id, "_s + kIdentity, owner);
    // The card tables are their registers'; the identity columns are added where one lacks them.
    for (const QString &t : StampedCardTables(r) + StampedStatisticsTables()) {
        const db::TableDef *table = r.find(t);
        if (!table)
            continue;
        QStringList lacking;   // a column the table has keeps its owner's type
        for (const QString &column : kIdentity.split(u',', Qt::SkipEmptyParts))
            if (!table->column(column.section(u':', 0, 0).trimmed()))
                lacking << column;
        if (!lacking.isEmpty())
            r.table(t, lacking.join(u','), owner);
    }
}

}  // namespace quorin::transfer
