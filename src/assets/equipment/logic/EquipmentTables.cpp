// Money and areas are floats, quantities integers, dates ISO text, memos unbounded text. Every
// card, disposal and change row carries the unit stamp; cards and disposals also the exchange
// identifier vrk_guid and the year-on-year comparison mark hdbz.

#include "assets/equipment/logic/EquipmentTables.h"

#include "assets/equipment/logic/EquipmentRegister.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CardTables.h"
#include "core/db/Schema.h"

namespace quorin::equipment {

namespace {

using assets::CardUpgradeColumns;
using assets::ExchangeMarkColumns;
using assets::FundingColumns;
using assets::JoinColumns;
using assets::UnitStampColumns;
using db::Database;
using db::DbError;

// Equipment and vehicle card columns (everything but the key).
QString apparatusColumns()
{
    return JoinColumns({
        QStringLiteral("classifyno:v50, name:v200, code:v50, fixtureno:v50, office:v100, officecode:v50, officeno:v100,"
                       "num:i, price:f, glclass:v50, optiondate:v20, voucher:v50, invoice:v50, depotno:v50,"
                       "usedirection:v50, factory:v200, buydate:v20, username:v50, state:v50, account:v50, dutyman:v50,"
                       "optioner:v50, abstract:t, specify:v200, specs:v200, units:v20, class6:v10, class11:v10,"
                       "accountdate:v20, movedate:v20, field1:v100, field2:v200, sign:v10, country:v50, countryno:v50,"
                       "factoryno:v50, factorydate:v20, scientificno:v50, assetno:v50, outlay:v100, fixno:v50"),
        // vehicles
        QStringLiteral("cp:v50, pql:v50, xslc:v50, lx:v50, zsy:v50, fdjh:v50, cjh:v50, zzl:v50, hzsl:v50, hzzk:v50,"
                       "qbs:v50, cpxh:v100, ys:v50"),
        // computers, then the spare columns (firearms data on dedicated-equipment cards)
        QStringLiteral("zp:v50, nc:v50, yp:v50, pmgg:v50, xdfs:v50, zd1:v50, zd2:v50, zd3:v50"),
        QStringLiteral("classifyno_qt:v100, classifyno_id:v50, tjclassifyno:v100"),
        FundingColumns(),
        // columns of the conversions and the inventory package
        QStringLiteral("guarantee_date:v50, fzrq:v50, zshm:v50, czr:v100, bs_data:v50, zjprice:f"),
        CardUpgradeColumns(), UnitStampColumns(), ExchangeMarkColumns(),
    });
}

// Two workstations must never give out one card number within a unit: the number is unique per
// unit, disposed cards included, so that a summary database can hold several units that number
// their cards alike. Empty numbers (rows brought in without one) are left out of the rule. The key
// over the whole table that older databases hold is dropped first.
void uniqueCardNumberPerUnit(const Database &db)
{
    assets::ReplaceUniqueCodes(db, QStringLiteral("apparatus"), QStringLiteral("ux_apparatus_fixtureno"),
                               {QStringLiteral("dwbm"), QStringLiteral("fixtureno")},
                               QStringLiteral("ux_apparatus_unit_fixtureno"), QStringLiteral("设备编号"));
}

}  // namespace

// How the reports read equipment and its accessories. A card holds its pieces and value in num
// and price as registered and as now; the equipment threshold is compared with its price, and so
// is an accessory's, which adds value only and is never disposed of by a row of its own.
void DescribeEquipmentCards()
{
    AssetKind k = assets::AssetKindOfCards(QStringLiteral("equipment"), QStringLiteral("设备"), EquipmentCardTable());
    k.unitNameColumn = QStringLiteral("dwname");   // stamped with the unit (UnitStampColumns)
    k.count = QStringLiteral("num");
    k.value = QStringLiteral("price");
    k.registeredCount = k.count;
    k.registeredValue = k.value;
    k.unitPrice = QStringLiteral("price");
    k.changeKind = QStringLiteral("设备");
    k.disposals.count = QStringLiteral("num");
    k.disposals.value = QStringLiteral("price");
    k.threshold = ThresholdKind::Equipment;
    k.thresholdColumn = QStringLiteral("price");
    k.elevenClassColumn = QStringLiteral("class11");
    k.sixClassColumn = QStringLiteral("class6");
    k.departmentColumn = QStringLiteral("office");
    k.placeColumn = QStringLiteral("field2");
    k.keeperColumn = QStringLiteral("dutyman");
    k.useColumn = QStringLiteral("state");
    k.leasedCount = QStringLiteral("num");
    k.modelColumn = QStringLiteral("specify");
    k.voucherColumn = QStringLiteral("voucher");
    k.invoiceColumn = QStringLiteral("invoice");
    k.additions = {{QStringLiteral("accessories"), QStringLiteral("+附件")}};
    k.vehicles = {QStringLiteral("531"), QStringLiteral("zd3"), QStringLiteral("cpxh"), QStringLiteral("src"),
                  QStringLiteral("assetno"), QStringLiteral("pql"), QStringLiteral("xslc")};
    // the equipment classes of the eleven; the catalogue entry found by the code, else by its
    // first four, three or two characters
    k.elevenClasses = {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                       QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10")};
    k.identifierColumn = QStringLiteral("vrk_guid");
    k.disposals.identifierColumn = QStringLiteral("vrk_guid");
    k.disposals.identifierCheckOrder = 1;
    k.catalogue.column = QStringLiteral("classifyno_id");
    k.catalogue.prefixMatches = {4, 3, 2};
    k.measureColumn = QStringLiteral("units");
    k.defaultMeasure = QStringLiteral("件");
    k.defaultName = QStringLiteral("设备");
    k.industryClassColumn = QStringLiteral("classifyno_qt");
    k.internalClassColumn = QStringLiteral("tjclassifyno");
    // what the asset-verification packages exchange
    k.exchange.acquired = QStringLiteral("buydate");
    k.exchange.accountDate = QStringLiteral("accountdate");
    k.exchange.remark = QStringLiteral("abstract");
    k.exchange.standard = QStringLiteral("specs");
    k.exchange.condition = QStringLiteral("state");
    k.exchange.receiver = QStringLiteral("account");
    k.exchange.enteredBy = QStringLiteral("optioner");
    k.exchange.plate = QStringLiteral("cp");
    k.exchange.outlay = QStringLiteral("outlay");
    k.exchange.disposalManner = QStringLiteral("state");
    k.exchange.disposalDate = QStringLiteral("optiondate");
    k.exchange.disposalRemark = QStringLiteral("abstract");
    k.exchange.disposalFile = QStringLiteral("fileno");
    k.exchange.disposalReceiver = QStringLiteral("account");
    k.exchange.disposalDepartment = QStringLiteral("office");
    // what the network and web editions of the asset system exchange
    k.exchange.status = QStringLiteral("state");
    k.exchange.maker = QStringLiteral("factory");
    k.exchange.purchaser = QStringLiteral("username");
    k.exchange.engineNumber = QStringLiteral("fdjh");
    k.exchange.chassisNumber = QStringLiteral("cjh");
    // what the inventory packages exchange
    k.package.depreciation = QStringLiteral("zjprice");
    k.package.departmentEntry = QStringLiteral("officeno");
    k.package.manager = QStringLiteral("zsy");
    k.package.madeOn = QStringLiteral("factorydate");
    k.package.movedOn = QStringLiteral("movedate");
    k.package.useDirection = QStringLiteral("usedirection");
    k.exchange.webColumns = QStringLiteral("fixtureno,classifyno,name,office,num,units,price,optiondate,voucher,invoice,"
                                           "usedirection,factory,buydate,username,state,account,dutyman,abstract")
                                .split(QLatin1Char(','))
                            << k.modelColumn
                            << QStringLiteral("class6,class11,accountdate,sign,assetno,zd3,cp,pql,xslc,lx,zsy,fdjh,cjh,"
                                              "cpxh,ys,zp,nc,yp,pmgg,xdfs")
                                   .split(QLatin1Char(','));
    k.disposals.elevenClassColumn = QStringLiteral("class11");
    k.disposals.sixClassColumn = QStringLiteral("class6");
    k.disposals.appraised = QStringLiteral("pgje");
    k.disposals.enteredBy = QStringLiteral("optioner");
    k.finance.funding = assets::FundingShares();   // what the finance exchange's card task reads
    // what the offline package import and the conversion into another asset system read and write
    k.exchange.useDirection = QStringLiteral("usedirection");
    k.finance.warrantyDate = QStringLiteral("guarantee_date");
    k.finance.vehicleUser = QStringLiteral("czr");
    k.disposals.keeper = QStringLiteral("dutyman");
    k.disposals.proceeds = QStringLiteral("czje");
    DescribeAssetKind(k);

    AssetKind a;
    a.key = QStringLiteral("accessories");
    a.caption = QStringLiteral("设备附件");
    a.table = QStringLiteral("accessory");
    a.codeColumn = QStringLiteral("fixtureno");   // the number of the card it belongs to
    a.stateColumn = QStringLiteral("sign");
    a.value = QStringLiteral("price");
    a.registeredValue = a.value;
    a.unitPrice = QStringLiteral("price");
    a.threshold = ThresholdKind::Equipment;
    a.thresholdColumn = QStringLiteral("price");
    a.elevenClassColumn = QStringLiteral("class11");
    a.sixClassColumn = QStringLiteral("class6");
    a.departmentColumn = QStringLiteral("office");
    a.keeperColumn = QStringLiteral("dutyman");
    a.useColumn = QStringLiteral("state");
    a.modelColumn = QStringLiteral("specify");
    a.voucherColumn = QStringLiteral("voucher");
    a.invoiceColumn = QStringLiteral("invoice");
    a.industryClassColumn = QStringLiteral("classifyno_qt");
    a.internalClassColumn = QStringLiteral("tjclassifyno");
    // the kit's later columns, as on the cards (CardUpgradeColumns)
    a.netValueColumn = QStringLiteral("price_jz");
    a.useKindColumn = QStringLiteral("usekind");
    // the accessory's own number under its card, its maker, standard and remark
    a.finance.accessoryNumber = QStringLiteral("accessoryno");
    a.exchange.maker = QStringLiteral("factory");
    a.exchange.standard = k.exchange.standard;   // the same column as on its card
    a.exchange.remark = QStringLiteral("abstract");
    DescribeAssetKind(a);
}

void DeclareEquipmentTables(db::SchemaRegistry &r)
{
    DescribeEquipmentCards();
    const QString owner = QStringLiteral("equipment");
    r.table(QStringLiteral("apparatus"), QStringLiteral("id:id, ") + apparatusColumns(), owner);
    // The medical product names a new medical card takes its class, measuring unit and expected
    // years of use from (pm_l1, as text).
    r.table(QStringLiteral("yyclassname"), QStringLiteral("pm_mc:v200, classify:v50, pm_dw:v20, pm_l1:v20"), owner);

    r.table(QStringLiteral("accessory"),
            JoinColumns({QStringLiteral("id:id, fixtureno:v50, fixname:v200, accessoryno:v50, code:v50, name:v200, classifyno:v50,"
                                        "class11:v10, class6:v10, num:i, units:v20, price:f, total:f, optiondate:v20, buydate:v20,"
                                        "voucher:v50, invoice:v50, factory:v200, account:v50, dutyman:v50, optioner:v50,"
                                        "abstract:t, specify:v200, specs:v200, usedirection:v50, state:v50, sign:v10,"
                                        "office:v100, office_2:v100, classifyno_qt:v100, tjclassifyno:v100"),
                         CardUpgradeColumns(), UnitStampColumns(), ExchangeMarkColumns()}),
            owner);

    r.table(QStringLiteral("fixlose"),
            JoinColumns({QStringLiteral("id:id, classifyno:v50, class11:v10, class6:v10, glclass:v50, fixtureno:v50, code:v50,"
                                        "name:v200, voucher:v50, num:i, price:f, pgje:f, czje:f, office:v100, office_2:v100,"
                                        "account:v200, fileno:v100, optiondate:v20, state:v20, abstract:t, dutyman:v50,"
                                        "optioner:v50, classifyno_qt:v100, tjclassifyno:v100"),
                         UnitStampColumns(), ExchangeMarkColumns()}),
            owner);

    for (const char *t : {"apparatus", "accessory", "fixlose"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_dwbm").arg(QString::fromLatin1(t)), {QStringLiteral("dwbm")});
    r.index(QStringLiteral("apparatus"), QStringLiteral("ix_apparatus_fixtureno"), {QStringLiteral("fixtureno")});
    r.index(QStringLiteral("accessory"), QStringLiteral("ix_accessory_fixtureno"), {QStringLiteral("fixtureno")});
    // The class statistics and the six-class ledgers sum the cards of the units counted, by class:
    // this index holds every column they read, so the sums read it alone, unit by unit and in
    // class order.
    r.index(QStringLiteral("apparatus"), QStringLiteral("ix_apparatus_holdings"),
            {QStringLiteral("dwbm"), QStringLiteral("class11"), QStringLiteral("sign"), QStringLiteral("optiondate"),
             QStringLiteral("price"), QStringLiteral("num"), QStringLiteral("class6")});
    r.index(QStringLiteral("accessory"), QStringLiteral("ix_accessory_holdings"),
            {QStringLiteral("dwbm"), QStringLiteral("class11"), QStringLiteral("sign"), QStringLiteral("optiondate"),
             QStringLiteral("price"), QStringLiteral("class6")});
    // The class statistics look for the disposals after a day or within a period.
    r.index(QStringLiteral("fixlose"), QStringLiteral("ix_fixlose_optiondate"), {QStringLiteral("optiondate")});

    assets::DeclareDisposalDeclarations(r);

    // The second-level department column is the one the transfer of a department's data selects
    // by: field1 on the cards, office_2 on the rest.
    r.describe(QStringLiteral("apparatus"), assets::kCardTableRoles, QStringLiteral("设备"), QStringLiteral("field1"));
    r.describe(QStringLiteral("accessory"), assets::kCardTableRoles, QStringLiteral("设备附件"), QStringLiteral("office_2"));
    r.describe(QStringLiteral("fixlose"), assets::kCardTableRoles, QStringLiteral("设备处置"), QStringLiteral("office_2"));
    // what the transfers' busy lines call them
    r.describeTransferNames(QStringLiteral("apparatus"), {.copied = QStringLiteral("仪器设备数据表"),
                                                          .copiedOfDepartment = QStringLiteral("设备数据表"),
                                                          .restored = QStringLiteral("设备数据表"),
                                                          .pastYears = QStringLiteral("仪器设备数据")});
    r.describeTransferNames(QStringLiteral("accessory"), {.copied = QStringLiteral("仪器设备附件数据表"),
                                                          .copiedOfDepartment = QStringLiteral("设备附件数据表"),
                                                          .restored = QStringLiteral("设备附件数据表")});
    r.describeTransferNames(QStringLiteral("fixlose"), {.copied = QStringLiteral("仪器报损数据表"),
                                                        .copiedOfDepartment = QStringLiteral("设备报损数据表"),
                                                        .restored = QStringLiteral("设备报损数据表"),
                                                        .pastYears = QStringLiteral("仪器设备报损数据表")});
    assets::DeclareCardKitTables(r);

    r.upgrade(QStringLiteral("apparatus: unique card number per unit"), uniqueCardNumberPerUnit, owner);
}

}  // namespace quorin::equipment
