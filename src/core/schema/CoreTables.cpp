#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"

namespace quorin::schema {

using db::SchemaRegistry;

namespace {
// The cover columns that fmb, hzfmb and hzfmb_nb share and that travel as one set.
const char *kCoverColumns =
    "a1:v200, a2:v50, a3:v50, a4:v200, a5:v50, a6:v50, a7:v50, a8:v100, a9:v150, a10:v100, a11:v50, a12:v100,"
    "a13:v100, a14:v50, a15:v100, a16:v100, a17:v100, a18:v50, dwdm:v50, nd:v20, updwdm:v50, yl1:v100, shenh:v50,"
    "yl2:v50, xx_1:v50, xx_2:v100, xx_3:v100, xx_4:v100, xx_5:v50, xx_6:v100, xx_7:v100, xx_8:v200, xx_9:v100,"
    "tblx:v50, bank:v100, zh:v50, xa_sh:v50, my_ole:t, hy:v150, zz_1:v150, zz_2:v150, cz_ysdm:v150";
// Further columns of the unit library, read by the statistics, summaries and uploads.
const char *kUnitExtraColumns =
    "id:i, hzbz:v20, jd:v20, vrk_guid:v50, dwzyzz:v100, js_dwbm:v150, alltotal:f, levels:v10, cz_ysjc:v50,"
    "classnum:v50, teanum:v50, tb_usernum:v50, classinmax:v50, tb_stuxx:v50";
}  // namespace

void registerCoreTables()
{
    SchemaRegistry &r = SchemaRegistry::instance();
    for (const char *t : {"fmb", "hzfmb", "hzfmb_nb"}) {
        r.table(QString::fromLatin1(t), QString::fromLatin1(kCoverColumns));
        r.table(QString::fromLatin1(t), QString::fromLatin1(kUnitExtraColumns));
    }
    r.index(QStringLiteral("hzfmb"), QStringLiteral("ix_hzfmb_dwdm"), {QStringLiteral("dwdm")});
    r.index(QStringLiteral("hzfmb"), QStringLiteral("ix_hzfmb_updwdm"), {QStringLiteral("updwdm")});
    r.index(QStringLiteral("hzfmb_nb"), QStringLiteral("ix_hzfmb_nb_dwdm"), {QStringLiteral("dwdm"), QStringLiteral("nd")});
    // a unit of a year found by its level code (the subtree lists of the annual reports)
    r.index(QStringLiteral("hzfmb_nb"), QStringLiteral("ix_hzfmb_nb_level"), {QStringLiteral("xx_1"), QStringLiteral("nd")});

    // Operators. password holds a salted PBKDF2 hash, unittree the operator's unit tree
    // (zlib-compressed text of Bm_TreeBulid.txt).
    r.table(QStringLiteral("users"),
            QStringLiteral("userid:v10, displayname:v50, dwbm:v50, password:v200, unittree:b, groups:v50, levelid:v10,"
                           "kb_xgqx:v50"));
    r.index(QStringLiteral("users"), QStringLiteral("ux_users_userid"), {QStringLiteral("userid")}, true);
    // Denials: office 'F' bars the unit userright from operator code, and the units below it;
    // office 'A' allows again a unit below a barred one (and what hangs below it); office 'M'
    // denies the main-window command named in userright.
    r.table(QStringLiteral("userright"), QStringLiteral("code:v10, userright:v50, office:v10"));
    r.index(QStringLiteral("userright"), QStringLiteral("ix_userright_code"), {QStringLiteral("code"), QStringLiteral("office")});
    // The upgrade steps that ran once in this database (SchemaRegistry::upgradeOnce).
    r.table(QStringLiteral("schemasteps"), QStringLiteral("name:v200"));
    // Units chosen in a window: each choice is a run of its own (runid), which the window's later
    // lists read, so two windows of one operator, on one workstation or two, choose apart.
    DeclareScratchTable(r, QStringLiteral("lsh"), QStringLiteral("lsh:v50, hzdwdm:v200"), QStringLiteral("core"));
    r.index(QStringLiteral("lsh"), QStringLiteral("ix_lsh_unit"), {QStringLiteral("runid"), QStringLiteral("lsh")});
    // Saved grid layouts, shared by every operator.
    r.table(QStringLiteral("ptsz"), QStringLiteral("tname:v100, pname:v50, islist:i, indx:i, wscore:i"));
    r.index(QStringLiteral("ptsz"), QStringLiteral("ix_ptsz_tname"), {QStringLiteral("tname")});
    // The operation log.
    r.table(QStringLiteral("vr_log"),
            QStringLiteral("id:id, username:v50, dutydate:v30, xmname:v200, dwname:v200, total:f, tmemo:v200"));
    // Home-page buttons of the main window: each clicks the command named in menuname.
    r.table(QStringLiteral("vrk_gzgl_menu"),
            QStringLiteral("id:id, xh:i, caption:v50, menuname:v50, picture:v100, visible:v2='1'"));
    // The own unit's name record.
    r.table(QStringLiteral("department"), QStringLiteral("name:v200, state1:v2"));
    // Account sets this installation knows (database, user, server); no password is kept.
    r.table(QStringLiteral("alldatabase"),
            QStringLiteral("dwname:v200, alldatabase:v100, username:v50, password1:v100, sqlname1:v100"));
}

}  // namespace quorin::schema
