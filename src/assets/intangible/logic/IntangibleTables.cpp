#include "assets/intangible/logic/IntangibleTables.h"

#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CardTables.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "core/data/AssetKinds.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

using assets::JoinColumns;
using assets::UnitStampColumns;

namespace {

const QString kOwner = u"intangible"_s;

// The asset's record layout, which the property account copies as well (without the key).
QString AssetColumns()
{
    return u"classifyno:v10, code:v10, wxname:v20, name:v20, price:f, jyzl:v20, zlmc:v20, syqs:i, tsqs:i, tdlyfs:v20,"
           u"username:v10, czfs:v20, dutyman:v10, qdfs:v20, voucher:v10, office:v20, buydate:v10, invoice:v10,"
           u"optiondate:v10, accountdate:v10, office2:v20, account:v10, total:f, bz:v20, sign:v2, state:v20,"
           u"fixtureno:v10, fixturename:v20"_s;
}

// The columns of the property account's report, in the order of the list, with their captions.
void SeedPrintedColumns(const db::Database &db)
{
    if (db.scalar(u"select count(*) from tempwx"_s).toInt() > 0)
        return;
    db::BatchInsert batch = db.batchInsert(u"tempwx"_s, {u"field1"_s, u"field2"_s, u"field3"_s, u"xh"_s});
    int xh = 0;
    for (const auto &[caption, field] : IntangibleAccountColumns())
        batch.add({caption, field, 1, ++xh});
    batch.finish();
}

// What the reports read of the assets (core/data/AssetKinds.h): a card of no count, its value
// (lowered in place by its disposal), registered on optiondate, "0" in sign while held. Its
// disposal row (wxbs) keeps the amount taken off and the day, and leaves the disposal's code in
// sign ("1" ... "4"), the rest of the value on the card: the card leaves the books whole with the
// row, so the holding at a day before the disposal is the card's value and the row's amount.
void DescribeIntangibleAssets()
{
    AssetKind k = assets::AssetKindOfCards(u"intangibles"_s, u"无形资产"_s, IntangibleCardTable());
    k.fixedAsset = false;
    k.unitNameColumn = u"dwname"_s;
    // the kit's later card columns the table does not carry
    k.netValueColumn.clear();
    k.useKindColumn.clear();
    k.finance.departmentCode.clear();
    k.value = u"price"_s;
    k.registeredValue = u"price"_s;
    k.otherDisposedStates = {u"2"_s, u"3"_s, u"4"_s};
    // those codes are manners of disposal here: an intangible asset is never lost, found or
    // awaiting its acceptance
    k.lostState.clear();
    k.foundState.clear();
    k.unacceptedState.clear();
    // one class of its own beside the eleven of fixed assets: the class every asset carries
    k.elevenClass = IntangibleClass().left(2);
    k.typeColumn = u"wxname"_s;
    k.departmentColumn = u"office2"_s;
    k.keeperColumn = u"dutyman"_s;
    k.voucherColumn = u"voucher"_s;
    k.invoiceColumn = u"invoice"_s;
    AssetDisposals &d = k.disposals;
    d.table = u"wxbs"_s;
    d.codeColumn = u"code"_s;
    d.value = u"total"_s;
    d.restLeftOnCard = true;
    d.name = u"name"_s;
    d.classColumn = u"classify"_s;
    d.appraised = u"pgje"_s;
    d.proceeds = u"czje"_s;
    DescribeAssetKind(k);
}

}  // namespace

QList<QPair<QString, QString>> IntangibleAccountColumns()
{
    return {{u"分类号"_s, u"classifyno"_s}, {u"编号"_s, u"code"_s},         {u"资产类型"_s, u"wxname"_s},
            {u"名称"_s, u"name"_s},         {u"价值"_s, u"price"_s},         {u"经营类型"_s, u"jyzl"_s},
            {u"取得方式"_s, u"qdfs"_s},     {u"凭证号"_s, u"voucher"_s},     {u"二级部门"_s, u"office2"_s},
            {u"责任人"_s, u"dutyman"_s},    {u"登记日期"_s, u"optiondate"_s}, {u"报帐日期"_s, u"accountdate"_s},
            {u"摘要"_s, u"bz"_s}};
}

// The table keeps no patent number: that field of the finance task stays empty.
const IntangibleFinanceColumns &IntangibleFinance()
{
    static const IntangibleFinanceColumns columns{u"wxzc"_s,    u"dwbm"_s,    u"vrk_guid"_s, u"code"_s,  u"name"_s,
                                                  u"wxname"_s,
                                                  u"optiondate"_s, u"total"_s, u"bz"_s,   u"voucher"_s, u"account"_s,
                                                  QString(),    u"invoice"_s};
    return columns;
}

void DeclareIntangibleTables(db::SchemaRegistry &r)
{
    // One intangible asset. id comes from the database: two workstations adding at once get two
    // ids, and an id once given is never given again. fixtureno and fixturename copy the number
    // and name (the follow-up items reach their asset through them); sign is "0" while live and
    // the disposal's code afterwards, state the disposal's kind in words.
    r.table(u"wxzc"_s,
            JoinColumns({u"id:id"_s, AssetColumns(), UnitStampColumns(), u"classifyno11:v50, src:v50, vrk_guid:v50, hdbz:v10"_s}),
            kOwner);
    // One follow-up item of an asset: code and fixtureno are the asset's number, fixturename and
    // wxname its name and type; specify is the item's own number, unique over the table.
    r.table(u"wxfj"_s,
            JoinColumns({u"id:id, classifyno:v10, code:v10, fixtureno:v10, fixturename:v20, wxname:v20, name:v20,"
                         u"specify:v20, price:f, voucher:v10, bz:v100, optiondate:v10, office2:v20, sign:v2"_s,
                         UnitStampColumns(), u"vrk_guid:v50, hdbz:v10"_s}),
            kOwner);
    // One disposal of an asset: its number, type, name and class, the receiving department
    // ("code.name"), the amount taken off its value, the approval number, the kind in words
    // (state) and its code (sign), the appraised amount and the proceeds.
    r.table(u"wxbs"_s,
            JoinColumns({u"id:id, code:v10, wxname:v20, name:v20, classify:v10, voucher:v10, office:v100, total:f,"
                         u"dutyman:v10, fileno:v50, optiondate:v10, state:v20, sign:v2, pgje:f, czje:f, bz:v100"_s,
                         UnitStampColumns(), u"vrk_guid:v50, hdbz:v10"_s}),
            kOwner);
    // an asset's identifier over databases, renewed by the annual data repair with the cards'
    AssetKinds::instance().addIdentifiedRows({u"wxzc"_s, u"vrk_guid"_s});
    DescribeIntangibleAssets();
    for (const QString &t : {u"wxzc"_s, u"wxfj"_s, u"wxbs"_s})
        r.index(t, u"ix_%1_code"_s.arg(t), {u"code"_s});
    r.index(u"wxfj"_s, u"ix_wxfj_fixtureno"_s, {u"fixtureno"_s});

    // The property account's rows (one run each) and its printed columns: caption, the account
    // column it prints, and whether it is printed at first; xh keeps their order.
    DeclareScratchTable(r, u"wxzctemp"_s, JoinColumns({u"id:i"_s, AssetColumns(), UnitStampColumns()}), kOwner);
    r.table(u"tempwx"_s, u"field1:v50, field2:v50, field3:i, xh:i"_s, kOwner);

    r.describe(u"wxzc"_s, assets::kCardTableRoles, u"无形资产"_s, u"office2"_s);
    r.describeTransferNames(u"wxzc"_s, {.copied = u"无形资产数据表"_s});   // what the transfers' busy lines call it
    r.describe(u"wxfj"_s, assets::kCardTableRoles, u"无形资产后续"_s, u"office2"_s);
    r.describe(u"wxbs"_s, assets::kCardTableRoles, u"无形资产处置"_s, {});
    r.describe(u"tempwx"_s, db::ClearedByInit, u"无形资产财产账打印字段"_s, {});
    assets::DeclareCardKitTables(r);

    r.seed(u"intangible account columns"_s, SeedPrintedColumns, kOwner);

    // Two workstations must never store one number twice: asset numbers are unique over the
    // whole table (disposed assets included), and so are the items' own numbers.
    r.upgrade(
        u"wxzc: unique number"_s,
        [](const db::Database &db) { assets::EnsureUniqueCodes(db, u"wxzc"_s, {u"code"_s}, u"ux_wxzc_code"_s, u"无形资产编号"_s); },
        kOwner);
    r.upgrade(
        u"wxfj: unique item number"_s,
        [](const db::Database &db) {
            assets::EnsureUniqueCodes(db, u"wxfj"_s, {u"specify"_s}, u"ux_wxfj_specify"_s, u"无形资产附件编号"_s);
        },
        kOwner);
}

}  // namespace quorin::intangible
