#include "assets/other/logic/OtherTables.h"

#include "assets/other/logic/OtherCards.h"
#include "assets/common/logic/CardTables.h"
#include "core/db/Schema.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

using assets::CardUpgradeColumns;
using assets::ExchangeMarkColumns;
using assets::FundingColumns;
using assets::JoinColumns;
using assets::PurchaseColumns;
using assets::UnitStampColumns;

namespace {

const QString kOwner = u"other"_s;

// The columns the three item kinds share: one card of an animal or plant, of bedding or clothing,
// of a relic. num and total are what the card holds now.
QString ItemColumns()
{
    return u"id:id, classifyno:v50, classifyno_qt:v100, code:v50, name:v200, num:i, units:v20, total:f, voucher:v50,"
           u"invoice:v50, account:v50, state:v10, optiondate:v20, accountdate:v20, optioner:v50, abstract:t,"
           u"field1:v200, field2:v200, office:v200, officecode:v50, cfdd:v200, zb_classifyno:v50, zb_true:v10,"
           u"classifyno_id:v50, zjprice:f"_s;
}

// A batch card's unit price and the quantity and amount it was registered with (a partial
// disposal lowers num and total and leaves these).
QString BatchColumns()
{
    return u"price:f, kc_num:i, kc_total:f"_s;
}

}  // namespace

QList<OtherKind> OtherKinds()
{
    return {
        {u"earth"_s, u"02"_s, u"土地编号"_s},
        {u"things"_s, u"16"_s, u"动植物编号"_s},
        {u"clothing"_s, u"15"_s, u"被服装具编号"_s},
        {u"relic"_s, u"04"_s, u"文物及陈列品编号"_s},
    };
}

// How the reports read the four other kinds, whose disposals share qtlose (told apart by
// classify). Land counts its area; relics and clothing keep what they were registered with in
// kc_num and kc_total; animals and plants only their present figures. Their changes are not
// counted by the reports.
void DescribeOtherCards()
{
    // Every kind keeps its identifier and its catalogue entry in the same columns, the entry found
    // by the class code or its first four characters.
    const auto identified = [](AssetKind k) {
        // what the asset-verification packages exchange: each kind is acquired on the day it
        // entered the accounts; the disposal rows of qtlose alike for all four
        k.exchange.acquired = u"accountdate"_s;
        k.exchange.accountDate = u"accountdate"_s;
        k.exchange.remark = u"abstract"_s;
        k.exchange.enteredBy = u"optioner"_s;
        k.exchange.disposalManner = u"state"_s;
        k.exchange.disposalDate = u"optiondate"_s;
        k.exchange.disposalRemark = u"abstract"_s;
        k.exchange.disposalFile = u"fileno"_s;
        k.exchange.disposalReceiver = u"account"_s;
        k.exchange.disposalDepartment = u"office"_s;
        k.exchange.status = u"state"_s;
        k.disposals.appraised = u"pgje"_s;
        k.disposals.proceeds = u"czje"_s;
        k.disposals.enteredBy = u"optioner"_s;
        k.identifierColumn = u"vrk_guid"_s;
        k.disposals.identifierColumn = u"vrk_guid"_s;
        k.disposals.departmentCode = u"officecode"_s;
        k.disposals.address = u"address"_s;
        k.disposals.warrantyDate = u"bxdata"_s;
        k.catalogue.column = u"classifyno_id"_s;
        k.catalogue.prefixMatches = {4};
        return k;
    };
    AssetKind land = assets::AssetKindOfCards(u"land"_s, u"土地"_s, LandCardTable());
    land.count = u"area"_s;
    land.value = u"total"_s;
    land.registeredCount = land.count;
    land.registeredValue = land.value;
    land.unitOfMeasure = u"平方米"_s;
    land.countsOnePerCard = true;
    land.changeKind = LandKind();   // its value adjustments, as the register records them
    land.disposals.count = u"area"_s;
    land.disposals.value = u"total"_s;
    land.elevenClass = u"01"_s;
    land.departmentColumn = u"zd2"_s;
    land.placeColumn = u"address"_s;
    land.leasedCount = u"area"_s;
    land.catalogue.fallback = u"93"_s;
    land.disposals.identifierCheckOrder = 3;   // the shared qtlose, named by land
    land.defaultName = u"土地"_s;
    land.exchange.certificate = u"earthcard"_s;
    land.exchange.sharedArea = u"gyft"_s;
    land.exchange.acquisition = u"tdly"_s;
    land.exchange.markA = u"zd1"_s;
    land.exchange.markB = u"zd2"_s;
    land.exchange.publicMark = u"sjgc"_s;
    land.exchange.rightsHolder = u"cqr"_s;
    land.exchange.density = u"jzmd"_s;
    land.exchange.secondDepartment = u"field1"_s;
    land.exchange.webColumns = u"classifyno,code,name,area,total,earthcard,address,optiondate,state,abstract,accountdate,"
                               u"field1,field2,field3,zd1,zd2,syqr,zshm,fzrq,usezy,usecz,usecj,usetz,usedb,useqt"_s.split(u',');
    // area and value by kind of use, the rest 自用
    land.splits = {{u"area"_s, {u"usecz"_s, u"usecj"_s, u"usetz"_s, u"usedb"_s, u"useqt"_s}, u"usezy"_s},
                   {u"total"_s, {u"usecz_p"_s, u"usecj_p"_s, u"usetz_p"_s, u"usedb_p"_s, u"useqt_p"_s}, u"usezy_p"_s}};
    // what the inventory packages exchange
    land.package.useAreas = u"usezy,usehq,usecz,usecj,usexz,useqt"_s.split(u',');
    land.package.spareFigures = {u"buildx"_s, u"builsy"_s};
    land.package.titledArea = u"gymj"_s;
    land.package.certifiedArea = u"usermj"_s;
    land.package.titleOwner = u"syqr"_s;
    land.package.certificateDate = u"fzrq"_s;
    land.package.certificateNumber = u"zshm"_s;
    // what the finance exchange's card task reads: the department it codes is the card's office
    land.finance.funding = assets::FundingShares();
    land.finance.department = u"office"_s;
    land.finance.location = u"field2"_s;
    land.finance.landUsedArea = u"usermj"_s;
    land.finance.useAreas = {u"usezy"_s, u"usecj"_s, u"usecz"_s, u"usetz"_s, u"usedb"_s, u"usexz"_s, u"useqt"_s};
    land.finance.useValues = {u"usezy_p"_s, u"usecj_p"_s, u"usecz_p"_s, u"usetz_p"_s, u"usedb_p"_s, u"usexz_p"_s, u"useqt_p"_s};
    land.finance.titleHolder = u"syqr"_s;
    land.finance.voucher = u"field3"_s;
    land.finance.landUse = u"field2"_s;
    DescribeAssetKind(identified(land));

    const auto batch = [](AssetKind k, const QString &elevenClass, const QString &unitOfMeasure) {
        k.count = u"num"_s;
        k.value = u"total"_s;
        k.registeredCount = u"kc_num"_s;
        k.registeredValue = u"kc_total"_s;
        k.registeredIsPresent = false;
        k.unitPrice = u"price"_s;
        k.unitOfMeasure = unitOfMeasure;
        k.disposals.count = u"num"_s;
        k.disposals.value = u"total"_s;
        k.elevenClass = elevenClass;
        k.departmentColumn = u"office"_s;
        k.placeColumn = u"cfdd"_s;
        k.voucherColumn = u"voucher"_s;
        k.invoiceColumn = u"invoice"_s;
        k.exchange.condition = u"account"_s;
        k.package.depreciation = u"zjprice"_s;
        return k;
    };
    AssetKind relics = batch(assets::AssetKindOfCards(u"relics"_s, u"文物及陈列品"_s, RelicCardTable()), u"10"_s, {});
    relics.shortCaption = u"文物"_s;
    relics.catalogue.fallback = u"8496"_s;
    relics.measureColumn = u"units"_s;
    relics.defaultMeasure = u"件"_s;
    relics.defaultName = u"文物"_s;
    relics.exchange.storagePlace = u"field2"_s;
    relics.exchange.secondDepartment = u"field1"_s;
    // (the relic card keeps no store, third or fourth field of its own: those the web edition leaves empty)
    relics.exchange.webColumns = u"classifyno,code,name,units,kc_num,num,price,kc_total,total,voucher,invoice,"
                                 u"optiondate,state,account,abstract,accountdate,field1,field2,office,cfdd,zldd"_s.split(u',');
    relics.package.secondPlace = u"zldd"_s;
    relics.package.useDirection = u"usefx"_s;
    relics.finance.relicPlace = u"zldd"_s;   // what the finance exchange's card task reads
    DescribeAssetKind(identified(relics));
    AssetKind clothing = batch(assets::AssetKindOfCards(u"clothing"_s, u"被服"_s, ClothingCardTable()), u"11"_s, u"套/件"_s);
    clothing.countsOnePerCard = true;
    // a batch of bedding and clothing is judged by its value, not the price of one piece
    clothing.thresholdColumn = u"total"_s;
    clothing.catalogue.fallback = u"8508"_s;
    clothing.measureColumn = u"units"_s;
    clothing.defaultMeasure = u"件"_s;
    clothing.defaultName = u"被服装具"_s;
    clothing.finance.place = u"field2"_s;   // the place the finance exchange's card task codes
    DescribeAssetKind(identified(clothing));

    AssetKind things = assets::AssetKindOfCards(u"things"_s, u"牲畜"_s, ThingCardTable());
    things.count = u"num"_s;
    things.value = u"total"_s;
    things.registeredCount = things.count;
    things.registeredValue = things.value;
    things.disposals.count = u"num"_s;
    things.disposals.value = u"total"_s;
    things.elevenClass = u"11"_s;
    things.departmentColumn = u"office"_s;
    things.placeColumn = u"cfdd"_s;
    things.voucherColumn = u"voucher"_s;
    things.invoiceColumn = u"invoice"_s;
    things.catalogue.fallback = u"8530"_s;
    things.measureColumn = u"units"_s;
    things.exchange.condition = u"account"_s;
    things.package.depreciation = u"zjprice"_s;
    things.finance.conversionPlace = u"field2"_s;
    // (the card keeps no third or fourth field nor marks of its own: those the web edition leaves empty)
    things.exchange.webColumns = u"classifyno,code,name,units,num,total,voucher,invoice,optiondate,state,account,abstract,"
                                 u"accountdate,field1,field2"_s.split(u',');
    DescribeAssetKind(identified(things));
}

void DeclareOtherTables(db::SchemaRegistry &r)
{
    DescribeOtherCards();
    // One plot of land: its areas and value, the split of both by use (texts holding numbers, as
    // the other-information grid keeps them), its funding, certificate and purchase.
    r.table(u"earth"_s,
            JoinColumns({u"id:id, classifyno:v50, code:v50, name:v200, area:f, total:f, earthcard:v100, address:v200,"
                         u"optiondate:v20, optioner:v50, state:v10, abstract:t, accountdate:v20, field1:v200, field2:v100,"
                         u"gyft:f, tdly:v50, cqr:v100, sjgc:v10, rjl:f, jzmd:f, zd1:v50, zd2:v200,"
                         u"usezy:v50, usehq:v50, usecz:v50, usecj:v50, usetz:v50, usedb:v50, usexz:v50, useqt:v50,"
                         u"usezy_p:v50, usehq_p:v50, usecz_p:v50, usecj_p:v50, usetz_p:v50, usedb_p:v50, usexz_p:v50,"
                         u"useqt_p:v50, buildx:v50, builsy:v50, usecz_dw:v200, usecj_dw:v200, syqr:v100, fzrq:v50,"
                         u"zshm:v100, officecode:v50, office:v200, jiazlx:v20, field3:v50, usermj:v50, classifyno_id:v50,"
                         u"gymj:v50"_s,
                         FundingColumns(), PurchaseColumns(), UnitStampColumns(), ExchangeMarkColumns(), CardUpgradeColumns()}),
            kOwner);
    // An animal or plant: one head or plant a card (num is always 1).
    r.table(u"things"_s, JoinColumns({ItemColumns(), UnitStampColumns(), ExchangeMarkColumns(), CardUpgradeColumns()}), kOwner);
    // Bedding, clothing or fittings: one piece or one batch a card.
    r.table(u"clothing"_s,
            JoinColumns({ItemColumns(), BatchColumns(), UnitStampColumns(), ExchangeMarkColumns(), CardUpgradeColumns()}),
            kOwner);
    // A relic or exhibit entry with its quantity, location, managing unit and use direction; its
    // grade is written by the relic statistics.
    r.table(u"relic"_s,
            JoinColumns({ItemColumns(), BatchColumns(), u"zldd:v200, office_2:v200, usefx:v100, class_grade:v50"_s,
                         UnitStampColumns(), ExchangeMarkColumns(), CardUpgradeColumns()}),
            kOwner);

    // One disposal (of part) of a card of any of the four kinds; classify holds the kind code.
    r.table(u"qtlose"_s,
            JoinColumns({u"id:id, classifyno:v50, classify:v10, code:v50, name:v200, num:i, total:f, voucher:v50,"
                         u"invoice:v50, optiondate:v20, optioner:v50, state:v20, account:v100, abstract:t, area:f,"
                         u"address:v200, fileno:v100, office_2:v100, zd1:v100, zd2:v100, zd3:v100, pgje:f, czje:f,"
                         u"cqph:v100, yl1:v100, yl2:v100, yl3:v100, yl4:v100, officecode:v50, office:v100, bxdata:v100,"
                         u"classifyno_qt:v100"_s,
                         UnitStampColumns(), ExchangeMarkColumns(), CardUpgradeColumns()}),
            kOwner);

    for (const QString &t : {u"earth"_s, u"things"_s, u"clothing"_s, u"relic"_s, u"qtlose"_s}) {
        r.index(t, u"ix_%1_dwbm"_s.arg(t), {u"dwbm"_s});
        r.index(t, u"ix_%1_code"_s.arg(t), {u"code"_s});
    }
    // The class statistics sum the cards of the units counted, by class: these indexes hold every
    // column they read, so the sums read it alone, unit by unit and in class order.
    r.index(u"earth"_s, u"ix_earth_holdings"_s, {u"dwbm"_s, u"state"_s, u"optiondate"_s, u"area"_s, u"total"_s});
    r.index(u"things"_s, u"ix_things_holdings"_s, {u"dwbm"_s, u"state"_s, u"optiondate"_s, u"num"_s, u"total"_s});
    for (const QString &t : {u"relic"_s, u"clothing"_s})
        r.index(t, u"ix_%1_holdings"_s.arg(t),
                {u"dwbm"_s, u"state"_s, u"optiondate"_s, u"num"_s, u"total"_s, u"kc_num"_s, u"kc_total"_s});
    // The class statistics look for a kind's disposals after a day or within a period.
    r.index(u"qtlose"_s, u"ix_qtlose_kind_optiondate"_s, {u"classify"_s, u"optiondate"_s});

    // field1 is the cards' second-level department, office_2 the disposals'.
    r.describe(u"earth"_s, assets::kCardTableRoles, u"土地"_s, u"field1"_s);
    r.describe(u"things"_s, assets::kCardTableRoles, u"动植物"_s, u"field1"_s);
    r.describe(u"clothing"_s, assets::kCardTableRoles, u"被服装具"_s, u"field1"_s);
    r.describe(u"relic"_s, assets::kCardTableRoles, u"文物及陈列品"_s, u"field1"_s);
    r.describe(u"qtlose"_s, assets::kCardTableRoles, u"其他资产处置"_s, u"office_2"_s);
    // what the transfers' busy lines call them
    r.describeTransferNames(u"earth"_s, {.copied = u"土地数据表"_s});
    r.describeTransferNames(u"things"_s, {.copied = u"牲畜数据表"_s});
    r.describeTransferNames(u"clothing"_s, {.copied = u"被服装具数据表"_s});
    r.describeTransferNames(u"relic"_s, {.copied = u"文物数据表"_s, .restored = u"文物及陈列品数据表"_s});
    r.describeTransferNames(u"qtlose"_s, {.copied = u"其他报损数据表"_s});
    assets::DeclareCardKitTables(r);
}

}  // namespace quorin::other
