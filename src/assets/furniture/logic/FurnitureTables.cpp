#include "assets/furniture/logic/FurnitureTables.h"

#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/common/logic/CardTables.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrades.h"

namespace quorin::furniture {

using assets::CardUpgradeColumns;
using assets::ExchangeMarkColumns;
using assets::FundingColumns;
using assets::JoinColumns;
using assets::PurchaseColumns;
using assets::UnitStampColumns;

// How the reports read a furniture card: a batch card keeps what it holds now in num and price
// and what it was registered with in startnum and startprice; dj is the unit price the
// furniture threshold is compared with.
void DescribeFurnitureCards()
{
    AssetKind k = assets::AssetKindOfCards(QStringLiteral("furniture"), QStringLiteral("家具"), FurnitureCardTable());
    k.count = QStringLiteral("num");
    k.value = QStringLiteral("price");
    k.registeredCount = QStringLiteral("startnum");
    k.registeredValue = QStringLiteral("startprice");
    k.registeredIsPresent = false;
    k.unitPrice = QStringLiteral("dj");
    k.changeKind = QStringLiteral("家具");
    k.disposals.count = QStringLiteral("num");
    k.disposals.value = QStringLiteral("price");
    k.threshold = ThresholdKind::Furniture;
    k.thresholdColumn = QStringLiteral("dj");
    k.elevenClass = QStringLiteral("11");
    k.departmentColumn = QStringLiteral("office");
    k.placeColumn = QStringLiteral("field2");
    k.keeperColumn = QStringLiteral("dutyman");
    k.useColumn = QStringLiteral("state");
    k.modelColumn = QStringLiteral("specify");
    k.voucherColumn = QStringLiteral("voucher");
    k.invoiceColumn = QStringLiteral("invoice");
    k.identifierColumn = QStringLiteral("vrk_guid");
    k.disposals.identifierColumn = QStringLiteral("vrk_guid");
    k.disposals.identifierCheckOrder = 4;
    // furniture takes its catalogue entry by the start of its class code, not by a search
    k.catalogue.column = QStringLiteral("classifyno_id");
    k.catalogue.byCodePrefix = {{QStringLiteral("901"), QStringLiteral("8498")}, {QStringLiteral("902"), QStringLiteral("8499")},
                                {QStringLiteral("903"), QStringLiteral("8500")}, {QStringLiteral("904"), QStringLiteral("8501")},
                                {QStringLiteral("905"), QStringLiteral("8502")}, {QStringLiteral("906"), QStringLiteral("8503")}};
    k.catalogue.fallback = QStringLiteral("8504");
    k.catalogue.fallbackOver = {QStringLiteral("909")};
    k.measureColumn = QStringLiteral("units");
    k.defaultMeasure = QStringLiteral("件");
    k.defaultName = QStringLiteral("家具用具");
    k.internalClassColumn = QStringLiteral("tjclassifyno");
    // what the asset-verification packages exchange
    k.exchange.acquired = QStringLiteral("buydate");
    k.exchange.accountDate = QStringLiteral("accountdate");
    k.exchange.remark = QStringLiteral("abstract");
    k.exchange.standard = QStringLiteral("specs");
    k.exchange.condition = QStringLiteral("state");
    k.exchange.receiver = QStringLiteral("account");
    k.exchange.enteredBy = QStringLiteral("optioner");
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
    k.exchange.useDirection = QStringLiteral("usedirection");
    k.package.depreciation = QStringLiteral("zjprice");   // what the inventory packages exchange
    k.exchange.webColumns = QStringLiteral("fitmentno,classifyno,name,code,office,startnum,num,units,startprice,price,dj,"
                                           "optiondate,voucher,invoice,usedirection,factory,buydate,username,state,account,"
                                           "dutyman,abstract")
                                .split(QLatin1Char(','))
                            << k.modelColumn << k.exchange.standard << QStringLiteral("sign");
    k.disposals.appraised = QStringLiteral("pgje");
    k.disposals.enteredBy = QStringLiteral("optioner");
    k.finance.funding = assets::FundingShares();   // what the finance exchange's card task reads
    // what the offline package import and the conversion into another asset system read and write
    k.finance.warrantyDate = QStringLiteral("guarantee_date");
    k.disposals.keeper = QStringLiteral("dutyman");
    k.disposals.departmentCode = QStringLiteral("officecode");
    k.disposals.proceeds = QStringLiteral("czje");
    DescribeAssetKind(k);
}

void DeclareFurnitureTables(db::SchemaRegistry &r)
{
    DescribeFurnitureCards();
    const QString owner = QStringLiteral("furniture");
    // One card: a single item (quantity 1) or a batch of like items under one number. num and
    // price are what is held now (disposals lower them), startnum and startprice the figures as
    // registered; dj is the unit price.
    r.table(QStringLiteral("fitment"),
            JoinColumns({QStringLiteral("id:id, fitmentno:v50, classifyno:v50, classifyno_qt:v100, name:v200, code:v50,"
                                        "office:v100, officecode:v50, field1:v100, field2:v200, startnum:i, num:i, units:v20,"
                                        "dj:f, startprice:f, price:f, state:v50, sign:v10, usedirection:v50"),
                         CardUpgradeColumns(),
                         QStringLiteral("buydate:v20, accountdate:v20, optiondate:v20, factory:v200, brand_name:v100,"
                                        "specify:v200, specs:v200, voucher:v50, invoice:v50, username:v50, account:v50,"
                                        "dutyman:v50, abstract:t, glclass:v50, depotno:v50, zd1:v50, qt_class:v50, class6:v10,"
                                        "jiazlx:v20"),
                         FundingColumns(),
                         QStringLiteral("price_fs:f, price_az:f, price_tr:f, price_jf:f"), PurchaseColumns(),
                         QStringLiteral("guarantee_date:v50, service_nx:v20, zb_classifyno:v50, zb_true:v10"), UnitStampColumns(),
                         QStringLiteral("optioner:v50"), ExchangeMarkColumns(),
                         QStringLiteral("classifyno_id:v50, tjclassifyno:v100, movedate:v20, bsdate:v20, zd3:v50, zjprice:f")}),
            owner);

    // One disposal of a card, a batch disposed of in steps giving one row per step. id keeps the
    // card's id (every disposal of one card carries it, as exchanges and reports read it), so the
    // row's own key is loseid: the undo and a change of its approval number act on one row.
    r.table(QStringLiteral("fitlose"),
            JoinColumns({QStringLiteral("loseid:id, id:i, classifyno:v50, code:v50, name:v200, fitmentno:v50, voucher:v50,"
                                        "account:v200, num:i, price:f, glclass:v50, dutyman:v50, fileno:v100, abstract:t,"
                                        "optioner:v50, optiondate:v20, state:v20, office:v100, office_2:v100, pgje:f, czje:f,"
                                        "zd1:v50, zd2:v50, zd3:v50, cqph:v50, officecode:v50, tjclassifyno:v100,"
                                        "classifyno_qt:v100"),
                         CardUpgradeColumns(), UnitStampColumns(), ExchangeMarkColumns()}),
            owner);

    for (const char *t : {"fitment", "fitlose"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_dwbm").arg(QString::fromLatin1(t)), {QStringLiteral("dwbm")});
    r.index(QStringLiteral("fitment"), QStringLiteral("ix_fitment_fitmentno"), {QStringLiteral("fitmentno")});
    r.index(QStringLiteral("fitlose"), QStringLiteral("ix_fitlose_fitmentno"), {QStringLiteral("fitmentno")});
    // The class statistics sum the cards of the units counted, by class: this index holds every
    // column they read, so the sums read it alone, unit by unit and in class order.
    r.index(QStringLiteral("fitment"), QStringLiteral("ix_fitment_holdings"),
            {QStringLiteral("dwbm"), QStringLiteral("sign"), QStringLiteral("optiondate"), QStringLiteral("num"),
             QStringLiteral("price"), QStringLiteral("startnum"), QStringLiteral("startprice"), QStringLiteral("dj")});
    // The class statistics look for the disposals after a day or within a period.
    r.index(QStringLiteral("fitlose"), QStringLiteral("ix_fitlose_optiondate"), {QStringLiteral("optiondate")});

    // tempfitment: a run's bookkeeping, then every column of fitment (its key as a plain number:
    // it names the card the row was copied from). The single-item query and the ledgers fill it.
    db::TableDef &temp = DeclareScratchTable(r, QStringLiteral("tempfitment"), {}, owner);
    if (const db::TableDef *cards = r.find(QStringLiteral("fitment"))) {
        for (db::ColumnDef column : cards->columns) {
            if (temp.column(column.name))
                continue;
            if (column.type == db::ColumnType::Identity)
                column.type = db::ColumnType::Integer;
            column.defaultSql.clear();
            temp.columns << column;
        }
    }

    // Contacts of companies (the manufacturers the register offers), keyed by the company dw.
    r.table(QStringLiteral("zlk"),
            QStringLiteral("dw:v200, name:v50, xb:v10, yb:v20, phone:v50, call:v50, sj:v50, email:v100, wz:v100, zh:v100,"
                           "address:v200, czf:v50"),
            owner);
    r.index(QStringLiteral("zlk"), QStringLiteral("ix_zlk_dw"), {QStringLiteral("dw")});

    // The second-level department column is the one the transfer of a department's data selects
    // by: field1 on the cards, office_2 on the disposals.
    r.describe(QStringLiteral("fitment"), assets::kCardTableRoles, QStringLiteral("家具"), QStringLiteral("field1"));
    r.describe(QStringLiteral("fitlose"), assets::kCardTableRoles, QStringLiteral("家具处置"), QStringLiteral("office_2"));
    // what the transfers' busy lines call them
    r.describeTransferNames(QStringLiteral("fitment"), {.copied = QStringLiteral("家具设备表")});
    r.describeTransferNames(QStringLiteral("fitlose"), {.copied = QStringLiteral("家具报损数据表"),
                                                       .restored = QStringLiteral("家具设备报损表"),
                                                       .pastYears = QStringLiteral("家具设备报损表")});
    assets::DeclareCardKitTables(r);
    assets::DeclareDisposalDeclarations(r);

    // Older databases hold fitlose without a key of its own.
    r.upgrade(QStringLiteral("fitlose: row key"), [](const db::Database &db) {
        db::MakeIdentityKey(db, QStringLiteral("fitlose"), QStringLiteral("loseid"));
    }, owner);
}

}  // namespace quorin::furniture
