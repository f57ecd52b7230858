// Construction in progress, intangible assets, the depreciation base and history, card pictures
// and the disposal declaration documents. Widths are those of the record layouts the windows use.

#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

using db::SchemaRegistry;

namespace {

void declareConstruction(SchemaRegistry &r)
{
    r.table(QStringLiteral("zjgc"),
            QStringLiteral("id:id, classifyno:v8, itemcode:v20, itemname:v50, itemtype:v16, affirm:v20, affirmfile:v20,"
                           "fundsource:v20, budgetsum:f, fundsum:f, financeapp:f, financelending:f, appearthsum:f,"
                           "to_financeapp:f, to_financelending:f, purpose:v20, act_engrossarea:f, fundbuildarea:f,"
                           "appengrossarea:f, structure:v20, floor:i, tech_peculiarity:v50, progress:v40, startdate:v16,"
                           "planfinishdate:v16, proprietor:v30, address:v50, addresscode:v20, earthcard:v30,"
                           "sendoffice:v30, office:v30, duty:v16, optiondate:v16, memo:v50, fro_app:f, fro_lending:f,"
                           "state:v8, assetdate:v16, office_2:v100, field1:v20, field2:v20, field3:v20, ")
                + unitStamp(),
            QStringLiteral("intangible"));
    r.index(QStringLiteral("zjgc"), QStringLiteral("ix_zjgc_itemcode"), {QStringLiteral("itemcode")});
    r.index(QStringLiteral("zjgc"), QStringLiteral("ix_zjgc_dwbm"), {QStringLiteral("dwbm")});
}

void declareIntangibles(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("intangible");
    // The record layout of an intangible asset; id is computed by the register (greatest + 1).
    const QString layout = QStringLiteral(
        "id:i, classifyno:v10, code:v10, wxname:v20, name:v20, price:f, jyzl:v20, qdfs:v20, voucher:v10, office2:v20,"
        "dutyman:v10, optiondate:v10, accountdate:v10, bz:v20, fixtureno:v10, fixturename:v20, sign:v2, state:v20,"
        "zlmc:v20, syqs:i, tsqs:i, tdlyfs:v20, total:f, username:v10, czfs:v20, office:v20, buydate:v10, invoice:v10,"
        "account:v10");
    r.table(QStringLiteral("wxzc"),
            layout + QStringLiteral(", y11:v50, classifyno11:v50, src:v50, vrk_guid:v50, hdbz:v10, ") + unitStamp(), owner);
    // Follow-up items of an asset (specify: the item's own number).
    r.table(QStringLiteral("wxfj"),
            QStringLiteral("id:i, classifyno:v10, code:v10, fixtureno:v10, fixturename:v20, wxname:v20, name:v20,"
                           "specify:v20, price:f, voucher:v10, bz:v20, optiondate:v10, office2:v20, sign:v2, ")
                + unitStamp(),
            owner);
    // Disposals of intangible assets.
    r.table(QStringLiteral("wxbs"),
            QStringLiteral("code:v10, wxname:v20, name:v20, classify:v10, voucher:v10, office:v100, total:f, dutyman:v10,"
                           "fileno:v100, optiondate:v10, state:v20, sign:v2, pgje:f, czje:f, bz:v20, ")
                + unitStamp(),
            owner);
    // The property account's result rows and the columns its report prints.
    r.table(QStringLiteral("wxzctemp"), layout, owner);
    r.table(QStringLiteral("tempwx"), QStringLiteral("field1:v50, field2:v50, field3:i"), owner);
    r.index(QStringLiteral("wxzc"), QStringLiteral("ix_wxzc_code"), {QStringLiteral("code")});
    r.index(QStringLiteral("wxfj"), QStringLiteral("ix_wxfj_fixtureno"), {QStringLiteral("fixtureno")});
}

// The depreciation base of a card and its accrual history, keyed by kind, card number and unit.
void declareDepreciation(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("ledgers");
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
}

void declarePicturesAndDeclarations(SchemaRegistry &r)
{
    // What a disposal changed on the rows that hang on a card, so that its undo restores exactly
    // that: the disposal row (table and id), the changed row (table, key columns and their
    // values), the column and the value it held before.
    r.table(QStringLiteral("cardtrail"),
            QStringLiteral("id:id, losetable:v30, loseid:i, tablename:v30, keycols:v100, keyvals:v400, colname:v30, oldvalue:t"),
            QStringLiteral("assets"));
    r.index(QStringLiteral("cardtrail"), QStringLiteral("ix_cardtrail_lose"), {QStringLiteral("losetable"), QStringLiteral("loseid")});

    // Pictures of cards: filename holds the compressed image (8-byte length, then zlib data).
    r.table(QStringLiteral("vrk_tpgl"),
            QStringLiteral("id:id, dwbm:v50, classify:v50, code:v50, name:v200, tpname:v100, tpcaption:v100, tpsize:v20,"
                           "filename:b"),
            QStringLiteral("buildings"));
    r.index(QStringLiteral("vrk_tpgl"), QStringLiteral("ix_vrk_tpgl_card"), {QStringLiteral("classify"), QStringLiteral("code")});

    // Disposal declaration documents: the rows sharing yl1 form one document.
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

}  // namespace

void declareCompanionTables()
{
    SchemaRegistry &r = SchemaRegistry::instance();
    declareConstruction(r);
    declareIntangibles(r);
    declareDepreciation(r);
    declarePicturesAndDeclarations(r);
}

}  // namespace quorin::schema::detail
