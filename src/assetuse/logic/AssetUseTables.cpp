#include "assetuse/logic/AssetUseTables.h"

#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"

namespace quorin::assetuse {

namespace {

using namespace Qt::StringLiterals;

// The nine amounts of a declaration line, decimal numbers kept as text ("0.00" for nothing).
const QString kDeclarationAmounts =
    u"f_bookvalue:v20, f_chkincrease:v20, f_chkreduce:v20, f_unitarddpl:v20, f_unitwaitdpl:v20, "
    "f_deptarddpl:v20, f_deptwaitdpl:v20, f_reqdpl:v20, f_verdpl:v20"_s;

// The public-resource projects, as the upload files carry them.
const QString kPublicResourceColumns =
    u"dwbm:v50, dwname:v200, updwdm:v50, nd:v10, ntype:v20, t1:v100, t2:v100, t3:v100, xm_name:v200, "
    "xm_zgdw:v200, xm_memo:v1000, xm_pzsx:v200, pz_fscs:v1000, pz_wzsj:v50, pz_fgld:v100, pz_zrbm:v100, "
    "field2:v200, specify:v100, num:f, total:f, total_pg:f, xm_username:v100, xm_tel:v50, memo1:v1000, "
    "memo2:v1000, s1:v100, s2:v100, s3:v100, s4:v100, s5:v100, s6:v100, s7:v100, s8:v100, s9:v100, "
    "s10:v100"_s;

// The stored report documents: the owning unit, the document's type, number and name, the path it
// was stored from, its extension (with the dot) and its bytes.
const QString kDocumentColumns =
    u"dwbm:v50, dwname:v200, updwdm:v50, ntype:v50, code:v100, name:v200, path:v500, memo1:v500, "
    "houz:v100, wenjian:b"_s;

}  // namespace

void DeclareAssetUseTables(db::SchemaRegistry &schema, const QString &owner)
{
    // the verification declarations: one row per filled line of a unit's declaration of one type
    // (f_rpitype 1 public institution, 0 administrative unit), f_col the half, f_row the line
    schema.table(u"tzc_hshz"_s,
                 u"f_dwid:v40, f_rpitype:i, f_col:i, f_row:i, f_kmh:v30, f_kmm:v100, "_s + kDeclarationAmounts +
                     u", f_edittype:i, f_isvalid:i"_s,
                 owner);
    schema.index(u"tzc_hshz"_s, u"ix_tzc_hshz_unit"_s, {u"f_dwid"_s, u"f_rpitype"_s});
    // the declared items: gains, losses and suspended funds, each with its handling level
    schema.table(u"tzc_hsmx"_s,
                 u"f_pjid:v40, f_dwid:v40, f_rpttype:i, f_pjname:v40, f_dpmoney:f, f_paltype:i, f_assetstype:v40, "
                 "f_assetstypename:v40, f_evidenceid:v40, f_evidencecnt:v40, f_memo:v40, f_dpltype:v40, "
                 "f_edittype:i, f_scheck:i"_s,
                 owner);
    schema.index(u"tzc_hsmx"_s, u"ix_tzc_hsmx_unit"_s, {u"f_dwid"_s, u"f_rpttype"_s});
    // the handling limits per asset class, handling level and report type
    schema.table(u"tzc_zcfl"_s, u"f_zcflbm:v10, f_dplbm:v10, f_rpttype:i, f_je:f, f_isje:v10"_s, owner);
    // the verification system's unit tree (its own database keeps the rows)
    schema.table(u"tzc_hsdw"_s, u"f_bm:v40, f_mc:v100, f_pbm:v40, f_end:v20, f_js:v20"_s, owner);

    // paid use: the business registrations (one per contract), the declarations and their assets
    schema.table(u"zc_dwsy_dj"_s,
                 u"id:id, dwbm:v50, ntype:v50, djh:v50, sypho:v100, ht:v100, username:v100, startdate:v20, "
                 "enddate:v20, czname:v200, total:f, db_tz_total:f, db_tz_qx:v50, db_fs:v50, tz_bl:v50, isdb:v10, "
                 "memo1:v500"_s,
                 owner);
    schema.index(u"zc_dwsy_dj"_s, u"ix_zc_dwsy_dj_unit"_s, {u"dwbm"_s});
    schema.table(u"zc_dwsy"_s,
                 u"id:id, dwbm:v50, ntype:v50, djh:v50, sb_name:v200, sb_date:v20, issh:v10, dutyman:v100, "
                 "username:v100, total:f, db_tz_name:v200, xm_qx_name:v200, pf_qx:v50, jd_dwname:v200, "
                 "sb_memeo:v500, z_memo:v500"_s,
                 owner);
    schema.index(u"zc_dwsy"_s, u"ix_zc_dwsy_unit"_s, {u"dwbm"_s});
    schema.table(u"zc_dwsy_mx"_s,
                 u"id:id, dwbm:v50, ntype:v50, classifyno:v50, code:v50, name:v200, specify:v200, price:f, "
                 "yl_price1:f"_s,
                 owner);
    schema.index(u"zc_dwsy_mx"_s, u"ix_zc_dwsy_mx_unit"_s, {u"dwbm"_s});
    // the income handed over: from use ("使用") or from disposal ("处置")
    schema.table(u"czsysj_lose"_s,
                 u"id:id, dwbm:v50, dwname:v200, ntype:v20, sj_djh:v50, sj_optionate:v20, sj_type:v50, "
                 "sy_type:v50, sy_total:f, sj_suihtotal:f, sj_lj_suihtotal:f, sj_wdtotal:f, sj_total:f, "
                 "sj_price:f, sj_ljtotal:f, sj_wtotal:f"_s,
                 owner);
    schema.index(u"czsysj_lose"_s, u"ix_czsysj_lose_unit"_s, {u"dwbm"_s});

    // the evaluated assets, one per row
    schema.table(u"vr_pgb"_s,
                 u"id:id, dwbm:v50, dwname:v200, pgjg:v200, pgname:v100, pgdwname:v200, zcpgs:v100, pgdate:v20, "
                 "pgtype:v100, pgpho:v100, pgmemo:v500, lb:v50, fixtureno:v50, name:v200, specify:v200, "
                 "units:v20, num:f, price:f, ljzj:f, price_jz:f, pg_price:f, pg_hprice:f"_s,
                 owner);
    schema.index(u"vr_pgb"_s, u"ix_vr_pgb_unit"_s, {u"dwbm"_s});

    // The public-resource projects and the report documents are keyed (id) and staged (_ls) by the
    // upload intake, which declares them first; these are the columns they carry, the same on both.
    for (const QString &t : {u"vrk_ggzygl"_s, u"vrk_ggzygl_ls"_s})
        schema.table(t, kPublicResourceColumns, owner);
    schema.index(u"vrk_ggzygl"_s, u"ix_vrk_ggzygl_unit"_s, {u"dwbm"_s});
    for (const QString &t : {u"vrk_wdgl"_s, u"vrk_wdgl_ls"_s})
        schema.table(t, kDocumentColumns, owner);
    schema.index(u"vrk_wdgl"_s, u"ix_vrk_wdgl_unit"_s, {u"dwbm"_s});

    // the public-resource summary's lines (host department, main resource, an implemented and a
    // planned project), each run under its own run id
    DeclareScratchTable(schema, u"temp_ggzy"_s, u"f1:v100, f2:v100, f3:v100, f4:v200, f5:v200"_s, owner);
}

}  // namespace quorin::assetuse
