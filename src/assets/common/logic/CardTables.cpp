#include "assets/common/logic/CardTables.h"

#include <QStringList>

#include "core/db/SchemaUpgrades.h"

namespace quorin::assets {

QString JoinColumns(std::initializer_list<QString> parts)
{
    QStringList list(parts);
    list.removeAll(QString());
    return list.join(QStringLiteral(", "));
}

QString UnitStampColumns() { return QStringLiteral("dwbm:v50, dwname:v200, updwdm:v50, nd:v10"); }
QString ExchangeMarkColumns() { return QStringLiteral("vrk_guid:v50, hdbz:v10"); }
QString CardUpgradeColumns() { return QStringLiteral("usekind:v100, classifyno11:v50, src:v50, price_jz:f"); }
QString FundingColumns() { return QStringLiteral("caizxjfly:f, syjfly:f, syyswjfly:f, qitjfly:f, caizjyjfly:f"); }
QStringList FundingShares()
{
    return {QStringLiteral("caizxjfly"), QStringLiteral("qitjfly"), QStringLiteral("syjfly"), QStringLiteral("syyswjfly"),
            QStringLiteral("caizjyjfly")};
}
QString PurchaseColumns() { return QStringLiteral("purchase_code:v50, purchase_name:v200, purchase_type:v50"); }

void DeclareCardKitTables(db::SchemaRegistry &r)
{
    const QString owner = QStringLiteral("cards");
    r.table(QStringLiteral("bdk"),
            JoinColumns({QStringLiteral("id:id, sj:v20, type:v20, classify:v20, code:v50, name:v200, classifyno:v50, specify:v200,"
                                        "units:v20, num:i, price:f, total:f, olddate:v20, oldtotal:f, newtotal:f,"
                                        "oldbuildarea:f, newbuildarea:f, buildarea:f, oldstate:v50, newstate:v50,"
                                        "oldoffice:v100, newoffice:v100, oldman:v50, newman:v50, inoffice:v100, inman:v50,"
                                        "innum:i, intotal:f, outoffice:v100, field1:v200, field2:v200, office_2:v100, memo:t,"
                                        "class6:v10, class11:v10, sign:v10, tjclassifyno:v100, classifyno_qt:v100"),
                         UnitStampColumns(), ExchangeMarkColumns()}),
            owner);
    r.index(QStringLiteral("bdk"), QStringLiteral("ix_bdk_type_code"), {QStringLiteral("type"), QStringLiteral("code")});
    r.index(QStringLiteral("bdk"), QStringLiteral("ix_bdk_dwbm"), {QStringLiteral("dwbm")});
    // The class statistics look for a kind's value changes after a day or within a period.
    r.index(QStringLiteral("bdk"), QStringLiteral("ix_bdk_type_sj"),
            {QStringLiteral("type"), QStringLiteral("classify"), QStringLiteral("sj")});

    r.table(QStringLiteral("zjbase"),
            QStringLiteral("classify:v20, drinum:v50, driname:v200, dwbm:v50, qydate:v20, createdate:v20, source:f,"
                           "mould:v50, zjns:i, nzjl:f, ljzj:f, czl:f, monthzj:i, bqyjzj:f, monthzje:f, cz:f, jz:f,"
                           "addtype:v50, zgzl:f, mygzl:f, gzldw:v20, lastdate:v20, zjstate:v20, yqmonth:i, office:v100,"
                           "t_kshs:v10"),
            owner);
    r.table(QStringLiteral("fqzj"),
            QStringLiteral("classify:v20, drinum:v50, driname:v200, num:i, times:i, jsdate:v20, startdate:v20, enddate:v20,"
                           "source:f, ljzj:f, jz:f, bqzj:f, synx:i, nzjl:v20, jzl:v20, dwbm:v50"),
            owner);
    const QStringList key{QStringLiteral("classify"), QStringLiteral("drinum"), QStringLiteral("dwbm")};
    r.index(QStringLiteral("zjbase"), QStringLiteral("ix_zjbase_card"), key);
    r.index(QStringLiteral("fqzj"), QStringLiteral("ix_fqzj_card"), key);
    // the reports and the accrual find a period by its end
    r.index(QStringLiteral("fqzj"), QStringLiteral("ix_fqzj_enddate"), {QStringLiteral("enddate")});
    // A card is accrued once for a period: the key stands behind the accrual's own check, so that
    // no way of writing the history (a run, a receive) doubles a period.
    r.upgrade(QStringLiteral("fqzj: one row per card and period"), [](const db::Database &db) {
        db::EnsureUniqueKey(db, QStringLiteral("fqzj"),
                            {QStringLiteral("dwbm"), QStringLiteral("classify"), QStringLiteral("drinum"),
                             QStringLiteral("startdate"), QStringLiteral("enddate")},
                            QStringLiteral("ux_fqzj_period"), QStringLiteral("折旧计提记录（单位/类别/卡片/期间）"));
    }, owner);

    // Department shares of a card (dwbm so that the rows of one unit's card can be told apart).
    r.table(QStringLiteral("bmmore"),
            QStringLiteral("name:v200, fixtureno:v50, classify:v50, price:f, bmbh:v50, bmname:v100, zybl:f, zyzj:f, dwbm:v50"),
            owner);
    r.index(QStringLiteral("bmmore"), QStringLiteral("ix_bmmore_fixtureno"), {QStringLiteral("fixtureno")});

    // Pictures of cards: filename holds the compressed image (8-byte length, then zlib data).
    r.table(QStringLiteral("vrk_tpgl"),
            QStringLiteral("id:id, dwbm:v50, classify:v50, code:v50, name:v200, tpname:v100, tpcaption:v100, tpsize:v20,"
                           "filename:b"),
            owner);
    r.index(QStringLiteral("vrk_tpgl"), QStringLiteral("ix_vrk_tpgl_card"), {QStringLiteral("classify"), QStringLiteral("code")});

    // What a disposal changed on the rows that hang on a card, so that its undo restores exactly
    // that: the disposal row (table and id), the changed row (table, key columns and their
    // values, its number within the disposal), the column and the value it held before.
    r.table(QStringLiteral("cardtrail"),
            QStringLiteral("id:id, losetable:v30, loseid:i, rowno:i, tablename:v30, keycols:v100, keyvals:v400, colname:v30,"
                           "oldvalue:t"),
            owner);
    r.index(QStringLiteral("cardtrail"), QStringLiteral("ix_cardtrail_lose"), {QStringLiteral("losetable"), QStringLiteral("loseid")});

    r.describe(QStringLiteral("bdk"), kCardCompanionRoles, QStringLiteral("资产变动记录"), QStringLiteral("office_2"));
    r.describe(QStringLiteral("zjbase"), kCardCompanionRoles, QStringLiteral("折旧基础数据"));
    r.describe(QStringLiteral("fqzj"), kCardCompanionRoles, QStringLiteral("分期折旧记录"));
    r.describe(QStringLiteral("bmmore"), kCardCompanionRoles, QStringLiteral("部门分摊"));
    r.describe(QStringLiteral("vrk_tpgl"), kCardCompanionRoles, QStringLiteral("资产图片"));
}

void DeclareDisposalDeclarations(db::SchemaRegistry &r)
{
    // Disposal declaration documents (the approval workflow writes them; the disposal offers the
    // approved ones and marks them): the rows sharing yl1 form one document.
    r.table(QStringLiteral("dfixlose"),
            QStringLiteral("yl1:v50, yl2:v50, yl3:v50, yl4:v200, yl5:v100, dwbm:v50, dwname:v200, code:v50, fixtureno:v50,"
                           "classifyno:v50, name:v200, zd1:v200, zd2:v50, zd3:v50, num:f, price:f, jz:f, pgje:f, czje:f,"
                           "state:v50, dutyman:v50, optioner:v50, abstract:t, office:v100, fileno:v100, wh:v100,"
                           "optiondate:v20, spr:v50, zgspyj:v100, zgshdate:v100, czspr:v50, czspyj:v100,"
                           "sjgspidea:v100, sjgspdate:v100, sjgshpw:v100, lx:v20, cp:v20, xslc:v20, tuse:v20, jg:v20,"
                           "floor:v10, housecard:v30, hdbz:v10, vrk_guid:v150, voucher:v50, account:v200, glclass:v50,"
                           "class6:v10, class11:v10, office_2:v100, zb_true:v10, updwdm:v50, nd:v10"),
            QStringLiteral("workflow"));
    r.index(QStringLiteral("dfixlose"), QStringLiteral("ix_dfixlose_document"), {QStringLiteral("yl1")});
    r.index(QStringLiteral("dfixlose"), QStringLiteral("ix_dfixlose_dwbm"), {QStringLiteral("dwbm"), QStringLiteral("code")});
}

}  // namespace quorin::assets
