#include "assets/buildings/logic/BuildingTables.h"

#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/StructureCards.h"
#include "assets/common/logic/CardTables.h"
#include "core/db/SchemaUpgrades.h"

namespace quorin::buildings {

using assets::CardUpgradeColumns;
using assets::ExchangeMarkColumns;
using assets::FundingColumns;
using assets::JoinColumns;
using assets::PurchaseColumns;
using assets::UnitStampColumns;

// How the reports read buildings and their expansions: the count is the building area, the value
// the total; a change of a building moves area and amount together by the sign of its amount,
// then of its area. An expansion is disposed of in place (state "1", the day in buildyear).
void DescribeBuildingCards()
{
    AssetKind k = assets::AssetKindOfCards(QStringLiteral("buildings"), QStringLiteral("房屋"), HouseCardTable());
    k.count = QStringLiteral("buildarea");
    k.value = QStringLiteral("total");
    k.registeredCount = k.count;
    k.registeredValue = k.value;
    k.unitOfMeasure = QStringLiteral("平方米");
    k.countsOnePerCard = true;
    k.changeKind = QStringLiteral("房屋");
    k.changeCount = QStringLiteral("buildarea");
    k.split = ChangeSplit::ByRow;
    k.disposals.count = QStringLiteral("buildarea");
    k.disposals.value = QStringLiteral("total");
    k.elevenClass = QStringLiteral("02");
    k.departmentColumn = QStringLiteral("office");
    k.placeColumn = QStringLiteral("field2");
    k.keeperColumn = QStringLiteral("dutyman");
    k.modelColumn = QStringLiteral("structure");
    k.leasedCount = QStringLiteral("usearea");   // a lease lets the used area
    k.letArea = QStringLiteral("lendarea");
    k.voucherColumn = QStringLiteral("voucher");
    k.additions = {{QStringLiteral("expansions"), QStringLiteral("+扩建")}};
    k.identifierColumn = QStringLiteral("vrk_guid");
    k.disposals.identifierColumn = QStringLiteral("vrk_guid");
    k.disposals.identifierCheckOrder = 2;
    k.catalogue.column = QStringLiteral("classifyno_id");
    k.catalogue.prefixMatches = {4};
    k.catalogue.fallback = QStringLiteral("186");
    k.defaultName = QStringLiteral("房屋");
    k.industryClassColumn = QStringLiteral("classifyno_qt");
    // the building area by its particular uses, the rest 办公 (jz_bangsmj); area and value by kind of
    // use, the rest 自用 (usezy, usezy_p)
    k.splits = {{QStringLiteral("buildarea"),
                 {QStringLiteral("jz_huiysmj"), QStringLiteral("jz_chekmj"), QStringLiteral("jz_shitmj"),
                  QStringLiteral("jz_peidsmj"), QStringLiteral("jz_jifmj")},
                 QStringLiteral("jz_bangsmj")},
                {QStringLiteral("buildarea"),
                 {QStringLiteral("usecz"), QStringLiteral("usecj"), QStringLiteral("usetz"), QStringLiteral("usedb"),
                  QStringLiteral("useqt")},
                 QStringLiteral("usezy")},
                {QStringLiteral("total"),
                 {QStringLiteral("usecz_p"), QStringLiteral("usecj_p"), QStringLiteral("usetz_p"), QStringLiteral("usedb_p"),
                  QStringLiteral("useqt_p")},
                 QStringLiteral("usezy_p")}};
    // what the asset-verification packages exchange
    k.exchange.acquired = QStringLiteral("buildyear");
    k.exchange.accountDate = QStringLiteral("accountdate");
    k.exchange.remark = QStringLiteral("abstract");
    k.exchange.condition = QStringLiteral("usestate");
    k.exchange.receiver = QStringLiteral("account");
    k.exchange.enteredBy = QStringLiteral("optioner");
    k.exchange.usedArea = QStringLiteral("usearea");
    k.exchange.occupiedArea = QStringLiteral("engrossarea");
    k.exchange.floor = QStringLiteral("floor");
    k.exchange.kindMark = QStringLiteral("zd1");
    k.exchange.buildingUse = QStringLiteral("uses");
    k.exchange.disposalManner = QStringLiteral("state");
    k.exchange.disposalDate = QStringLiteral("optiondate");
    k.exchange.disposalRemark = QStringLiteral("abstract");
    k.exchange.disposalFile = QStringLiteral("fileno");
    k.exchange.disposalReceiver = QStringLiteral("account");
    // what the network and web editions of the asset system exchange
    k.exchange.status = QStringLiteral("state");
    k.exchange.certificate = QStringLiteral("housecard");
    k.exchange.outlay = QStringLiteral("outlaysource");
    k.exchange.structureMark = StructureMark();
    k.exchange.webColumns = QStringLiteral("classifyno,code,name,structure,buildyear,office,floor,engrossarea,buildarea,"
                                           "lendarea,uses,housecard,voucher,optiondate,dutyman,total,abstract,state,field2,"
                                           "usezy,usecz,usecj,usetz,usedb,useqt")
                                .split(QLatin1Char(','));
    k.disposals.appraised = QStringLiteral("pgje");
    k.disposals.proceeds = QStringLiteral("czje");
    k.disposals.secondDepartment = QStringLiteral("office_2");
    k.disposals.enteredBy = QStringLiteral("optioner");
    k.disposals.acquiredFromCard = QStringLiteral("buildyear");
    k.disposals.occupiedArea = QStringLiteral("engrossarea");
    // what the inventory packages exchange
    k.package.useAreas = {QStringLiteral("usezy"), QStringLiteral("usehq"), QStringLiteral("usecz"),
                          QStringLiteral("usecj"), QStringLiteral("usexz"), QStringLiteral("useqt")};
    k.package.spareFigures = {QStringLiteral("buildx"), QStringLiteral("builsy")};
    k.package.titleOwner = QStringLiteral("syqr");
    k.package.certificateDate = QStringLiteral("fzrq");
    k.package.certificateNumber = QStringLiteral("zshm");
    // what the finance exchange's card task reads
    k.finance.funding = assets::FundingShares();
    k.finance.location = QStringLiteral("field2");
    k.finance.useAreas = {QStringLiteral("usezy"), QStringLiteral("usecj"), QStringLiteral("usecz"), QStringLiteral("usetz"),
                          QStringLiteral("usedb"), QStringLiteral("usexz"), QStringLiteral("useqt")};
    k.finance.useValues = {QStringLiteral("usezy_p"), QStringLiteral("usecj_p"), QStringLiteral("usecz_p"),
                           QStringLiteral("usetz_p"), QStringLiteral("usedb_p"), QStringLiteral("usexz_p"),
                           QStringLiteral("useqt_p")};
    k.finance.roomAreas = {QStringLiteral("jz_bangsmj"), QStringLiteral("jz_huiysmj"), QStringLiteral("jz_chekmj"),
                           QStringLiteral("jz_shitmj"), QStringLiteral("jz_peidsmj"), QStringLiteral("jz_jifmj")};
    k.finance.titleHolder = QStringLiteral("syqr");
    // what the offline package import and the conversion into another asset system read and write:
    // the areas below and above ground
    k.finance.landArea = QStringLiteral("buildx");
    k.finance.useArea = QStringLiteral("builsy");
    k.disposals.keeper = QStringLiteral("dutyman");
    DescribeAssetKind(k);

    AssetKind x;
    x.key = QStringLiteral("expansions");
    x.caption = QStringLiteral("房屋扩建");
    x.table = QStringLiteral("houseexpand");
    x.codeColumn = QStringLiteral("code");   // the number of the building it belongs to
    x.stateColumn = QStringLiteral("state");
    x.count = QStringLiteral("buildarea");
    x.value = QStringLiteral("total");
    x.registeredCount = x.count;
    x.registeredValue = x.value;
    x.unitOfMeasure = QStringLiteral("平方米");
    x.disposedOn = QStringLiteral("buildyear");
    x.elevenClass = QStringLiteral("02");
    x.keeperColumn = QStringLiteral("dutyman");
    x.modelColumn = QStringLiteral("structure");
    x.voucherColumn = QStringLiteral("voucher");
    // the kit's later columns, as on the cards (CardUpgradeColumns)
    x.netValueColumn = QStringLiteral("price_jz");
    x.useKindColumn = QStringLiteral("usekind");
    DescribeAssetKind(x);
}

void DeclareBuildingTables(db::SchemaRegistry &r)
{
    DescribeBuildingCards();
    const QString owner = QStringLiteral("buildings");
    // Buildings and outdoor structures. The use areas usezy, usecz, usecj, usexz are numbers (an
    // older database holds them as text until the upgrade converts them); usehq and useqt stay text.
    r.table(QStringLiteral("house"),
            JoinColumns({QStringLiteral("id:id, code:v50, zd1:v50, classifyno:v50, classifyno_qt:v100, qt_class:v50,"
                                        "classifyno_id:v50, name:v200, structure:v50, njlh:v50, floor:i, ts:f, uses:v50,"
                                        "field1:v100, field2:v200, field3:v50, field4:v100, zd2:v50, zd3:v50, office:v100,"
                                        "officecode:v50, dutyman:v50, glclass:v50, account:v100, housecard:v100, syqr:v150,"
                                        "fzrq:v50, zshm:v50, voucher:v50, abstract:t, service_nx:v20, usestate:v50, state:v10,"
                                        "optioner:v50, outlaysource:v50, buildyear:v20, accountdate:v20, optiondate:v20"),
                         PurchaseColumns(),
                         QStringLiteral("engrossarea:f, buildarea:f, usearea:f, lendarea:f, total:f, jiazlx:v20, price_fs:f,"
                                        "price_az:f, price_tr:f, price_jf:f"),
                         FundingColumns(),
                         QStringLiteral("jz_bangsmj:f, jz_huiysmj:f, jz_chekmj:f, jz_shitmj:f, jz_peidsmj:f, jz_jifmj:f"),
                         QStringLiteral("usezy:f, usehq:v50, usecz:f, usecj:f, usetz:f, usedb:f, usexz:f, useqt:v50,"
                                        "usezy_p:f, usehq_p:f, usecz_p:f, usecj_p:f, usetz_p:f, usedb_p:f, usexz_p:f, useqt_p:f,"
                                        "buildx:v50, builsy:v50, usecz_dw:v150, usecj_dw:v150, room_num:f, usejy:f, usermj:v50"),
                         CardUpgradeColumns(), UnitStampColumns(), ExchangeMarkColumns()}),
            owner);

    // Condition records of a building.
    r.table(QStringLiteral("housestates"),
            JoinColumns({QStringLiteral("id:id, housecode:v50, housename:v200, optiondate:v20, states:v50, usekind:v100, total:f,"
                                        "buildarea:f, optioner:v50, abstract:t, state:v10"),
                         UnitStampColumns()}),
            owner);

    // Rooms: a building code and a room number identify one.
    r.table(QStringLiteral("room"),
            JoinColumns({QStringLiteral("housecode:v50, housename:v200, roomcode:v50, fj_name:v100, usedate:v20, uses:v50, xz:v50,"
                                        "hx:v50, zw:i, buildarea:f, usearea:f, office:v100, office_2:v100, username:v50,"
                                        "abstract:t, optioner:v50, optiondate:v20, state:v10, account:v20"),
                         UnitStampColumns()}),
            owner);

    // Expansions of a building: several of one building share its code, so each has its own id.
    r.table(QStringLiteral("houseexpand"),
            JoinColumns({QStringLiteral("id:id, code:v50, name:v200, structure:v50, buildyear:v20, useoffice:v100, floor:i, engrossarea:f,"
                                        "buildarea:f, usearea:f, uses:v50, outlaysource:v50, housecard:v100, voucher:v50,"
                                        "optiondate:v20, dutyman:v50, accountoffice:v50, total:f, optioner:v50, abstract:t,"
                                        "state:v10, office_2:v100, classifyno:v100, hdbz:v10, zd1:v50, zd2:v50, zd3:v50"),
                         CardUpgradeColumns(), UnitStampColumns()}),
            owner);

    // Disposals of buildings and structures. id is the row's own key: the undo of a disposal
    // removes that row alone, not every disposal of the same code.
    r.table(QStringLiteral("houselose"),
            JoinColumns({QStringLiteral("id:id, classifyno:v50, code:v50, name:v200, buildyear:v20, total:f, engrossarea:f,"
                                        "buildarea:f, voucher:v50, uses:v50, account:v200, dutyman:v50, pgje:f, czje:f,"
                                        "fileno:v100, abstract:t, optioner:v50, optiondate:v20, state:v20, office_2:v100,"
                                        "classifyno_qt:v100, num:f"),
                         CardUpgradeColumns(), UnitStampColumns(), ExchangeMarkColumns()}),
            owner);

    for (const char *t : {"house", "houselose"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_dwbm").arg(QString::fromLatin1(t)), {QStringLiteral("dwbm")});
    r.index(QStringLiteral("house"), QStringLiteral("ix_house_code"), {QStringLiteral("code")});
    r.index(QStringLiteral("housestates"), QStringLiteral("ix_housestates_housecode"), {QStringLiteral("housecode")});
    r.index(QStringLiteral("room"), QStringLiteral("ix_room_housecode"), {QStringLiteral("housecode"), QStringLiteral("roomcode")});
    r.index(QStringLiteral("houseexpand"), QStringLiteral("ix_houseexpand_code"), {QStringLiteral("code")});
    // The class statistics sum the cards of the units counted, by class: these indexes hold every
    // column they read, so the sums read it alone, unit by unit and in class order.
    r.index(QStringLiteral("house"), QStringLiteral("ix_house_holdings"),
            {QStringLiteral("dwbm"), QStringLiteral("state"), QStringLiteral("optiondate"), QStringLiteral("buildarea"),
             QStringLiteral("total")});
    r.index(QStringLiteral("houseexpand"), QStringLiteral("ix_houseexpand_holdings"),
            {QStringLiteral("dwbm"), QStringLiteral("state"), QStringLiteral("optiondate"), QStringLiteral("buildyear"),
             QStringLiteral("buildarea"), QStringLiteral("total")});
    // The class statistics look for the disposals after a day or within a period.
    r.index(QStringLiteral("houselose"), QStringLiteral("ix_houselose_optiondate"), {QStringLiteral("optiondate")});

    // The second-level department column is the one the transfer of a department's data selects
    // by: field1 on the cards, office_2 on the rest.
    r.describe(QStringLiteral("house"), assets::kCardTableRoles, QStringLiteral("房屋及构筑物"), QStringLiteral("field1"));
    r.describe(QStringLiteral("housestates"), assets::kCardTableRoles, QStringLiteral("房屋状况记录"));
    r.describe(QStringLiteral("houseexpand"), assets::kCardTableRoles, QStringLiteral("房屋扩建"), QStringLiteral("office_2"));
    r.describe(QStringLiteral("room"), assets::kCardTableRoles, QStringLiteral("房间"), QStringLiteral("office_2"));
    r.describe(QStringLiteral("houselose"), assets::kCardTableRoles, QStringLiteral("房屋处置"), QStringLiteral("office_2"));
    // what the transfers' busy lines call them
    r.describeTransferNames(QStringLiteral("house"), {.copied = QStringLiteral("房屋数据表")});
    r.describeTransferNames(QStringLiteral("houseexpand"), {.copied = QStringLiteral("房屋扩建数据表")});
    r.describeTransferNames(QStringLiteral("room"), {.copied = QStringLiteral("房间数据表")});
    r.describeTransferNames(QStringLiteral("houselose"), {.copied = QStringLiteral("房屋报损数据表")});
    assets::DeclareCardKitTables(r);

    r.upgrade(QStringLiteral("house: use areas as numbers"), [](const db::Database &db) {
        db::ConvertColumnsToFloat(db, QStringLiteral("house"),
                                  {QStringLiteral("usezy"), QStringLiteral("usecz"), QStringLiteral("usecj"), QStringLiteral("usexz")});
    }, owner);
    r.upgrade(QStringLiteral("houseexpand: row key"), [](const db::Database &db) {
        db::MakeIdentityKey(db, QStringLiteral("houseexpand"));
    }, owner);
    // Older databases hold houselose.id as a plain integer (filled by one import path only).
    r.upgrade(QStringLiteral("houselose: row key"), [](const db::Database &db) {
        db::MakeIdentityKey(db, QStringLiteral("houselose"));
    }, owner);
}

}  // namespace quorin::buildings
