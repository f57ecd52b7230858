#include "leases/logic/LeaseTables.h"

#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrades.h"
#include "leases/logic/LeaseQueries.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The invoice fields of a rent item, which no lease form fills but older databases carry.
QString InvoiceColumns()
{
    QStringList columns;
    for (const char *name : {"inv_code", "inv_zwno", "inv_username", "inv_data", "inv_sign", "inv_name", "inv_xmcode",
                             "inv_num", "inv_price", "inv_khh"})
        columns << QString::fromLatin1(name) + u":v100"_s;
    return columns.join(u", "_s);
}

}  // namespace

void DeclareLeaseTables(db::SchemaRegistry &schema, const QString &owner)
{
    // the lease document: its terms as registered, the one-off payments received and refunded
    schema.table(u"ry_zdd"_s,
                 u"id:id, djh:v20, djdate:v20, hth:v50, zrdw:v200, zrbm:v150, zruser:v100, czlx:v200, czkh:v100, "
                 "xmname:v200, znjbz:v50, bz:v500, startdate:v20, enddate:v20, htprice:f, name:v200, zclb:v20, num:f, "
                 "address:v200, tel:v100, tel1:v100, stnum:v20, zzdate:v30, dwbm:v50, dwname:v200, optioner:v100, "
                 "ck_num1:v2, ck_num2:v2, ck_num3:v2, ed_num1:v20, ed_num2:v20, ed_num3:v20, bzjprice:f, yjprice:f, "
                 "yskprice:f, qtprice:f, tyjprice:f, tbzjprice:f, tyskprice:f, tqtprice:f, yjbz:v2, jsrq:v20, "
                 "username:v100, pjh:v50"_s,
                 owner);
    schema.index(u"ry_zdd"_s, u"ix_ry_zdd_djh"_s, {u"djh"_s});
    schema.index(u"ry_zdd"_s, u"ix_ry_zdd_unit"_s, {u"dwbm"_s});

    // the leased item: every column text, as the item grid holds it
    schema.table(u"zd_xmmx"_s,
                 u"id:id, djh:v20, zrbm:v150, dwbm:v50, dwname:v200, optioner:v100, name:v200, units:v50, num:v50, "
                 "q_data:v20, z_data:v20, jsfs:v50, price:v50, jzfs:v20, jzqxcs:v200, jztze:v20, hprice:v50, "
                 "ykprice:v50, yqprice:v50, znprice:v50, zzrq:v30, bz:v500, code:v50, type:v20, d_price:v50, "
                 "d_num:v20, d_total:v50"_s,
                 owner);
    schema.index(u"zd_xmmx"_s, u"ix_zd_xmmx_djh"_s, {u"djh"_s});

    // the rent items: the periods of the schedule and the particular amounts, settled by the collection
    schema.table(u"zdzjmx"_s,
                 u"id:id, djh:v20, hth:v50, start:v20, startdate:v20, enddate:v20, jkqx:v20, price:f, zprice:f, "
                 "tprice:f, zhtprice:f, hsprice:f, hszprice:f, hstprice:f, wsje:f, ysje:f, bz:v500, code:v50, "
                 "name:v200, zclb:v20, zrbm:v150, czkh:v100, jsrq:v20, username:v100, jsfs:v50, jmprice:f, "
                 "wxprice:f, eabstract:v500, invoicelx:v50, ssprice:f, ssbz:v2, djh1:v50, pjh:v50, optioner:v100, "_s +
                     InvoiceColumns(),
                 owner);
    schema.index(u"zdzjmx"_s, u"ix_zdzjmx_djh"_s, {u"djh"_s, u"startdate"_s});
    // the reports sum a month's items by state and deadline or settlement day, per owning unit
    schema.index(u"zdzjmx"_s, u"ix_zdzjmx_due"_s, {u"start"_s, u"jkqx"_s});
    schema.index(u"zdzjmx"_s, u"ix_zdzjmx_settled"_s, {u"start"_s, u"jsrq"_s});
    schema.index(u"zdzjmx"_s, u"ix_zdzjmx_unit"_s, {u"zrbm"_s});

    schema.table(u"zdqtbzmx"_s, u"id:id, djh:v20, startdate:v20, enddate:v20, zjprice:f, bz:v20"_s, owner);
    schema.index(u"zdqtbzmx"_s, u"ix_zdqtbzmx_djh"_s, {u"djh"_s});

    schema.table(u"zdtsbz"_s,
                 u"id:id, djh:v20, price:f, username:v100, czkh:v100, hth:v50, jkqx:v20, bz:v500"_s, owner);
    schema.index(u"zdtsbz"_s, u"ix_zdtsbz_djh"_s, {u"djh"_s});

    // the receipts: one per payment or refund; a rent receipt names its item's id in xmcode
    schema.table(u"zjskmx"_s,
                 u"id:id, djh:v20, zrbm:v150, type:v50, optioner:v100, xmcode:v50, jkqx:v20, optiondate:v20, "
                 "skr:v100, price:f, jkkf:v100, pjh:v50, skfs:v50, bz:v500, sysy:f, wsje:f"_s,
                 owner);
    schema.index(u"zjskmx"_s, u"ix_zjskmx_djh"_s, {u"djh"_s});
    schema.index(u"zjskmx"_s, u"ix_zjskmx_item"_s, {u"djh"_s, u"xmcode"_s});

    // the fields the lease query's combined filter offers: a caption and the lease document's column
    schema.table(u"tempzdd"_s, u"tablecaption:v100, tablename:v50"_s, owner);
    SeedLeaseQueryFields(schema, owner);

    // the lease reports' lines, each run under its own run id
    DeclareScratchTable(schema, u"fzjhzb"_s,
                        u"code:v100, sbys:f, sqzfw:f, sysy:f, slj:f, ssbys:f, sslj:f, wxbys:f, wxlj:f, fhbys:f, "
                        "zfbys:f, fhlj:f, zflj:f, hjbqs:f, hjlj:f, zfgsbqs:f, zfgslj:f, czkh:v100, hth:v50, "
                        "czqq:v12, address:v200, ysje:f, wsje:f, optiondate:v20, pjh:v50, skfs:v50, bz:i, "
                        // the unit a line is about, which a run's lists read beside its columns
                        "dwbm:v50"_s,
                        owner);

    // the operating-use contracts: the rights registration reads the table (asset kind, date and kind of
    // use) and keeps it; the contract form adds what it records of a contract
    schema.table(u"fzj"_s,
                 u"id:id, dwbm:v50, updwdm:v50, dwname:v200, nd:v10, code:v50, yl1:v20, optiondate:v20, state:v20, "
                 "classify:v50, name:v200, hdh:v50, zlf:v200, jbr:v100, startdate:v20, enddate:v20, mysy:f, zsy:f, "
                 "pgje:f, lxwh:v200, abstract1:t, yl2:v20, sign:v20"_s,
                 owner);
    schema.index(u"fzj"_s, u"ix_fzj_hdh"_s, {u"hdh"_s});
    schema.describe(u"fzj"_s, db::ClearedByInit, u"非转经资产合同"_s);

    schema.upgrade(u"ry_zdd: owning unit of 150 characters"_s, WidenOwningUnitColumn, owner);

    // The lessees are contacts of the furniture register's table, filed under the unit whose code
    // officecode holds and found by a key of their own. The table stays the furniture register's
    // (declared before this module); these are the columns it adds.
    schema.table(u"zlk"_s, u"bh:id, officecode:v50"_s, owner);
    schema.index(u"zlk"_s, u"ix_zlk_officecode"_s, {u"officecode"_s});
    schema.upgrade(u"zlk: contact key"_s, MakeContactKey, owner);
}

void WidenOwningUnitColumn(const db::Database &db)
{
    // SQLite keeps no width; PostgreSQL enforces the one an older database was made with
    if (db.engine() != db::Engine::PostgreSQL || !db::TableExists(db, u"ry_zdd"_s))
        return;
    const QVariant width = db.scalar(u"select character_maximum_length from information_schema.columns "
                                     "where table_schema=current_schema() and table_name='ry_zdd' and column_name='zrbm'"_s);
    if (width.isNull() || width.toInt() >= kOwningUnitWidth)
        return;
    db::AlterFieldType(db, u"ry_zdd"_s, u"zrbm"_s, db::ColumnType::Text, kOwningUnitWidth);
}

void MakeContactKey(const db::Database &db)
{
    db::MakeIdentityKey(db, u"zlk"_s, u"bh"_s);
}

}  // namespace quorin::leases
