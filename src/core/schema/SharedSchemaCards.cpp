// Asset cards, their disposals, the change records of all cards and the rows that hang on a card.
// Money and areas are floats, quantities integers, dates ISO text, memos unbounded text. Every
// card, disposal and change row carries the unit stamp; cards and disposals also the exchange
// identifier vrk_guid and the year-on-year comparison mark hdbz.

#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

using db::SchemaRegistry;

namespace {

QString join(std::initializer_list<QString> parts)
{
    QStringList list(parts);
    list.removeAll(QString());
    return list.join(QStringLiteral(", "));
}

// The identifier of exchanges and the comparison mark.
QString exchangeMarks() { return QStringLiteral("vrk_guid:v50, hdbz:v10"); }
// What the start-up upgrade gives every card table.
QString cardUpgradeColumns() { return QStringLiteral("usekind:v100, classifyno11:v50, src:v50, price_jz:f"); }
// The funding split of a card's value.
QString fundingColumns() { return QStringLiteral("caizxjfly:f, syjfly:f, syyswjfly:f, qitjfly:f, caizjyjfly:f"); }
QString purchaseColumns() { return QStringLiteral("purchase_code:v50, purchase_name:v200, purchase_type:v50"); }

// Equipment and vehicle card columns (everything but the key), shared by the cards, their
// working copy and the disposal declarations that carry a whole card.
QString apparatusColumns()
{
    return join({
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
        fundingColumns(),
        // columns of the conversions and the inventory package
        QStringLiteral("guarantee_date:v50, fzrq:v50, zshm:v50, czr:v100, bs_data:v50, zjprice:f"),
        cardUpgradeColumns(), unitStamp(), exchangeMarks(),
    });
}

void declareEquipment(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("equipment");
    r.table(QStringLiteral("apparatus"), QStringLiteral("id:id, ") + apparatusColumns(), owner);
    // The working copy behind the shared equipment query: card rows copied with their id.
    r.table(QStringLiteral("tempapparatus"), QStringLiteral("id:i, ") + apparatusColumns(), owner);

    r.table(QStringLiteral("accessory"),
            join({QStringLiteral("id:id, fixtureno:v50, fixname:v200, accessoryno:v50, code:v50, name:v200, classifyno:v50,"
                                 "class11:v10, class6:v10, num:i, units:v20, price:f, total:f, optiondate:v20, buydate:v20,"
                                 "voucher:v50, invoice:v50, factory:v200, account:v50, dutyman:v50, optioner:v50,"
                                 "abstract:t, specify:v200, specs:v200, usedirection:v50, state:v50, sign:v10,"
                                 "office:v100, office_2:v100, classifyno_qt:v100, tjclassifyno:v100"),
                  cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    r.table(QStringLiteral("fixlose"),
            join({QStringLiteral("id:id, classifyno:v50, class11:v10, class6:v10, glclass:v50, fixtureno:v50, code:v50,"
                                 "name:v200, voucher:v50, num:i, price:f, pgje:f, czje:f, office:v100, office_2:v100,"
                                 "account:v200, fileno:v100, optiondate:v20, state:v20, abstract:t, dutyman:v50,"
                                 "optioner:v50, classifyno_qt:v100, tjclassifyno:v100"),
                  unitStamp(), exchangeMarks()}),
            owner);

    // Department shares of a card (dwbm so that the rows of one unit's card can be told apart).
    r.table(QStringLiteral("bmmore"),
            QStringLiteral("name:v200, fixtureno:v50, classify:v50, price:f, bmbh:v50, bmname:v100, zybl:f, zyzj:f, dwbm:v50"),
            owner);

    // Disposal declarations of equipment awaiting the supervising department: a whole card, the
    // declaring unit and the approval.
    r.table(QStringLiteral("yq_cx"),
            QStringLiteral("id:id, ") + apparatusColumns()
                + QStringLiteral(", dwmc:v200, cxtj:v100, cxsj:v20, zgsh:v50, fileno:v100, ps_data:v20, sb_data:v20"),
            owner);

    for (const char *t : {"apparatus", "accessory", "fixlose"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_dwbm").arg(QString::fromLatin1(t)), {QStringLiteral("dwbm")});
    r.index(QStringLiteral("apparatus"), QStringLiteral("ix_apparatus_fixtureno"), {QStringLiteral("fixtureno")});
    r.index(QStringLiteral("accessory"), QStringLiteral("ix_accessory_fixtureno"), {QStringLiteral("fixtureno")});
    r.index(QStringLiteral("bmmore"), QStringLiteral("ix_bmmore_fixtureno"), {QStringLiteral("fixtureno")});
}

// The change records of every kind of card.
void declareChangeRecords(SchemaRegistry &r)
{
    r.table(QStringLiteral("bdk"),
            join({QStringLiteral("id:id, sj:v20, type:v20, classify:v20, code:v50, name:v200, classifyno:v50, specify:v200,"
                                 "units:v20, num:i, price:f, total:f, olddate:v20, oldtotal:f, newtotal:f,"
                                 "oldbuildarea:f, newbuildarea:f, buildarea:f, oldstate:v50, newstate:v50,"
                                 "oldoffice:v100, newoffice:v100, oldman:v50, newman:v50, inoffice:v100, inman:v50,"
                                 "innum:i, intotal:f, outoffice:v100, field1:v200, field2:v200, office_2:v100, memo:t,"
                                 "class6:v10, class11:v10, sign:v10, tjclassifyno:v100, classifyno_qt:v100"),
                  unitStamp(), exchangeMarks()}),
            QStringLiteral("equipment"));
    r.index(QStringLiteral("bdk"), QStringLiteral("ix_bdk_type_code"), {QStringLiteral("type"), QStringLiteral("code")});
    r.index(QStringLiteral("bdk"), QStringLiteral("ix_bdk_dwbm"), {QStringLiteral("dwbm")});
}

void declareBuildings(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("buildings");
    // Buildings and outdoor structures. The use areas usezy, usecz, usecj, usexz are numbers (an
    // older database holds them as text until the upgrade converts them); usehq and useqt stay text.
    r.table(QStringLiteral("house"),
            join({QStringLiteral("id:id, code:v50, zd1:v50, classifyno:v50, classifyno_qt:v100, qt_class:v50,"
                                 "classifyno_id:v50, name:v200, structure:v50, njlh:v50, floor:i, ts:f, uses:v50,"
                                 "field1:v100, field2:v200, field3:v50, field4:v100, zd2:v50, zd3:v50, office:v100,"
                                 "officecode:v50, dutyman:v50, glclass:v50, account:v100, housecard:v100, syqr:v150,"
                                 "fzrq:v50, zshm:v50, voucher:v50, abstract:t, service_nx:v20, usestate:v50, state:v10,"
                                 "optioner:v50, outlaysource:v50, buildyear:v20, accountdate:v20, optiondate:v20"),
                  purchaseColumns(),
                  QStringLiteral("engrossarea:f, buildarea:f, usearea:f, lendarea:f, total:f, jiazlx:v20, price_fs:f,"
                                 "price_az:f, price_tr:f, price_jf:f"),
                  fundingColumns(),
                  QStringLiteral("jz_bangsmj:f, jz_huiysmj:f, jz_chekmj:f, jz_shitmj:f, jz_peidsmj:f, jz_jifmj:f"),
                  QStringLiteral("usezy:f, usehq:v50, usecz:f, usecj:f, usetz:f, usedb:f, usexz:f, useqt:v50,"
                                 "usezy_p:f, usehq_p:f, usecz_p:f, usecj_p:f, usetz_p:f, usedb_p:f, usexz_p:f, useqt_p:f,"
                                 "buildx:v50, builsy:v50, usecz_dw:v150, usecj_dw:v150, room_num:f, usejy:f, usermj:v50"),
                  cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    // Condition records of a building.
    r.table(QStringLiteral("housestates"),
            join({QStringLiteral("id:id, housecode:v50, housename:v200, optiondate:v20, states:v50, usekind:v100, total:f,"
                                 "buildarea:f, optioner:v50, abstract:t, state:v10"),
                  unitStamp()}),
            owner);

    // Rooms: a building code and a room number identify one.
    r.table(QStringLiteral("room"),
            join({QStringLiteral("housecode:v50, housename:v200, roomcode:v50, fj_name:v100, usedate:v20, uses:v50, xz:v50,"
                                 "hx:v50, zw:i, buildarea:f, usearea:f, office:v100, office_2:v100, username:v50,"
                                 "abstract:t, optioner:v50, optiondate:v20, state:v10, account:v20"),
                  unitStamp()}),
            owner);

    // Expansions of a building: several of one building share its code, so each has its own id.
    r.table(QStringLiteral("houseexpand"),
            join({QStringLiteral("id:id, code:v50, name:v200, structure:v50, buildyear:v20, useoffice:v100, floor:i, engrossarea:f,"
                                 "buildarea:f, usearea:f, uses:v50, outlaysource:v50, housecard:v100, voucher:v50,"
                                 "optiondate:v20, dutyman:v50, accountoffice:v50, total:f, optioner:v50, abstract:t,"
                                 "state:v10, office_2:v100, classifyno:v100, hdbz:v10, zd1:v50, zd2:v50, zd3:v50"),
                  cardUpgradeColumns(), unitStamp()}),
            owner);

    // Disposals of buildings and structures. id is the row's own key: the undo of a disposal
    // removes that row alone, not every disposal of the same code.
    r.table(QStringLiteral("houselose"),
            join({QStringLiteral("id:id, classifyno:v50, code:v50, name:v200, buildyear:v20, total:f, engrossarea:f,"
                                 "buildarea:f, voucher:v50, uses:v50, account:v200, dutyman:v50, pgje:f, czje:f,"
                                 "fileno:v100, abstract:t, optioner:v50, optiondate:v20, state:v20, office_2:v100,"
                                 "classifyno_qt:v100, num:f"),
                  cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    for (const char *t : {"house", "houselose"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_dwbm").arg(QString::fromLatin1(t)), {QStringLiteral("dwbm")});
    r.index(QStringLiteral("house"), QStringLiteral("ix_house_code"), {QStringLiteral("code")});
    r.index(QStringLiteral("housestates"), QStringLiteral("ix_housestates_housecode"), {QStringLiteral("housecode")});
    r.index(QStringLiteral("room"), QStringLiteral("ix_room_housecode"), {QStringLiteral("housecode"), QStringLiteral("roomcode")});
    r.index(QStringLiteral("houseexpand"), QStringLiteral("ix_houseexpand_code"), {QStringLiteral("code")});
}

void declareFurniture(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("furniture");
    const QString furnitureColumns = join({
        QStringLiteral("fitmentno:v50, classifyno:v50, classifyno_qt:v100, name:v200, code:v50, office:v100, officecode:v50,"
                       "field1:v100, field2:v200, startnum:i, num:i, units:v20, dj:f, startprice:f, price:f, state:v50,"
                       "sign:v10, usedirection:v50, buydate:v20, accountdate:v20, optiondate:v20, factory:v200,"
                       "brand_name:v100, specify:v200, specs:v200, voucher:v50, invoice:v50, username:v50, account:v50,"
                       "dutyman:v50, abstract:t, glclass:v50, depotno:v50, zd1:v50, qt_class:v50, class6:v10"),
    });
    r.table(QStringLiteral("fitment"),
            join({QStringLiteral("id:id"), furnitureColumns,
                  QStringLiteral("jiazlx:v20, price_fs:f, price_az:f, price_tr:f, price_jf:f, guarantee_date:v50,"
                                 "service_nx:v20, zb_classifyno:v50, zb_true:v10, optioner:v50, classifyno_id:v50,"
                                 "tjclassifyno:v100, movedate:v20, bsdate:v20, zd3:v50, zjprice:f"),
                  fundingColumns(), purchaseColumns(), cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    // Disposals of furniture; id is the id of the card the row was taken from.
    r.table(QStringLiteral("fitlose"),
            join({QStringLiteral("id:i, classifyno:v50, code:v50, name:v200, fitmentno:v50, voucher:v50, account:v200, num:i,"
                                 "price:f, glclass:v50, dutyman:v50, fileno:v100, abstract:t, optioner:v50, optiondate:v20,"
                                 "state:v20, office:v100, office_2:v100, officecode:v50, pgje:f, czje:f, zd1:v50, zd2:v50,"
                                 "zd3:v50, cqph:v50, tjclassifyno:v100, classifyno_qt:v100"),
                  cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    // Disposal declarations of furniture awaiting the supervising department.
    r.table(QStringLiteral("jg_cx"),
            QStringLiteral("id:id, ") + furnitureColumns
                + QStringLiteral(", optioner:v50, dwmc:v200, cxtj:v100, cxsj:v20, zgsh:v50, fileno:v100, ps_data:v20,"
                                 "sb_data:v20, ")
                + unitStamp(),
            owner);

    r.index(QStringLiteral("fitment"), QStringLiteral("ix_fitment_dwbm"), {QStringLiteral("dwbm"), QStringLiteral("fitmentno")});
    r.index(QStringLiteral("fitlose"), QStringLiteral("ix_fitlose_dwbm"), {QStringLiteral("dwbm")});
}

void declareBooks(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("books");
    // kc_num/kc_total are the registered figures, num/total what is still held.
    r.table(QStringLiteral("books"),
            join({QStringLiteral("id:id, code:v50, name:v200, classifyno:v50, classifyno_qt:v100, classify:v50, version:v50,"
                                 "tsdx:v50, mode:v50, num:i, kc_num:i, price:f, total:f, kc_total:f, buydate:v20,"
                                 "optiondate:v20, accountdate:v20, office:v100, officecode:v50, field1:v100, field2:v200,"
                                 "field3:v50, field4:v100, username:v50, dutyman:v50, depotno:v50, voucher:v50,"
                                 "invoice:v50, abstract:t, account:v50, state:v10, class6:v10, zd1:v50, zd2:v100,"
                                 "zd3:v50, jiazlx:v20, optioner:v50, classifyno_id:v50"),
                  fundingColumns(), purchaseColumns(), cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);
    r.table(QStringLiteral("bookslose"),
            join({QStringLiteral("id:id, code:v50, name:v200, classify:v50, version:v50, office:v100, office_2:v100,"
                                 "voucher:v50, account:v200, num:i, price:f, total:f, pgje:f, czje:f, dutyman:v50,"
                                 "fileno:v100, abstract:t, optiondate:v20, optioner:v50, state:v20, classifyno:v50,"
                                 "classifyno_qt:v100"),
                  cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);
    r.index(QStringLiteral("books"), QStringLiteral("ix_books_dwbm"), {QStringLiteral("dwbm")});
    r.index(QStringLiteral("books"), QStringLiteral("ix_books_code"), {QStringLiteral("code")});
    r.index(QStringLiteral("bookslose"), QStringLiteral("ix_bookslose_dwbm"), {QStringLiteral("dwbm")});
}

void declareOtherAssets(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("other");
    // Land. Both gyft (7.101) and gymj, both tdly and qdfs are kept: each reader uses its own.
    // The use areas and values of a land card are decimal texts, as its editor writes them.
    r.table(QStringLiteral("earth"),
            join({QStringLiteral("id:id, classifyno:v50, code:v50, name:v200, area:f, total:f, earthcard:v100, address:v200,"
                                 "optiondate:v20, optioner:v50, state:v10, abstract:t, accountdate:v20, field1:v100,"
                                 "field2:v100, field3:v50, field4:v100, gyft:f, gymj:v15, tdly:v50, qdfs:v15, cqr:v100,"
                                 "sjgc:v10, rjl:f, jzmd:f, zd1:v50, zd2:v200, officecode:v50, office:v200, syqr:v150,"
                                 "fzrq:v50, zshm:v50, jiazlx:v20, usermj:v50, classifyno_id:v50"),
                  QStringLiteral("usezy:v50, usehq:v50, usecz:v50, usecj:v50, usetz:v50, usedb:v50, usexz:v50, useqt:v50,"
                                 "usezy_p:v50, usehq_p:v50, usecz_p:v50, usecj_p:v50, usetz_p:v50, usedb_p:v50,"
                                 "usexz_p:v50, useqt_p:v50, buildx:v50, builsy:v50, usecz_dw:v150, usecj_dw:v150"),
                  fundingColumns(), purchaseColumns(), cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    // Animals and plants; clothing and relics add price and the registered figures.
    const QString itemColumns = join({
        QStringLiteral("id:id, classifyno:v50, classifyno_qt:v100, code:v50, name:v200, num:i, units:v20, total:f,"
                       "voucher:v50, invoice:v50, account:v50, state:v10, optiondate:v20, accountdate:v20, optioner:v50,"
                       "abstract:t, field1:v100, field2:v100, field3:v50, field4:v100, office:v100, officecode:v50,"
                       "cfdd:v100, zb_classifyno:v50, zb_true:v10, zd1:v50, zd2:v50, zd3:v50, classifyno_id:v50"),
        fundingColumns(), cardUpgradeColumns(), unitStamp(), exchangeMarks(),
    });
    r.table(QStringLiteral("things"), itemColumns, owner);
    r.table(QStringLiteral("clothing"), itemColumns + QStringLiteral(", price:f, kc_num:i, kc_total:f, depot:v50"), owner);
    r.table(QStringLiteral("relic"),
            itemColumns
                + QStringLiteral(", price:f, kc_num:i, kc_total:f, depot:v50, zldd:v200, office_2:v100, usefx:v50,"
                                 "class_grade:v50"),
            owner);

    // Disposals of the four other kinds (classify: "02" land, "04" relics, "15" clothing, "16"
    // animals and plants).
    r.table(QStringLiteral("qtlose"),
            join({QStringLiteral("id:id, classifyno:v50, classify:v10, code:v50, name:v80, num:i, total:f, price:f,"
                                 "voucher:v50, invoice:v50, optiondate:v20, optioner:v50, state:v20, account:v50,"
                                 "abstract:t, area:f, address:v80, fileno:v100, office_2:v100, zd1:v50, zd2:v50, zd3:v50,"
                                 "pgje:f, czje:f, cqph:v50, yl1:v50, yl2:v50, yl3:v50, yl4:v50, officecode:v50,"
                                 "office:v50, bxdata:v50, classifyno_qt:v100"),
                  cardUpgradeColumns(), unitStamp(), exchangeMarks()}),
            owner);

    for (const char *t : {"earth", "things", "clothing", "relic", "qtlose"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_dwbm").arg(QString::fromLatin1(t)), {QStringLiteral("dwbm")});
}

}  // namespace

void declareCardTables()
{
    SchemaRegistry &r = SchemaRegistry::instance();
    declareEquipment(r);
    declareChangeRecords(r);
    declareBuildings(r);
    declareFurniture(r);
    declareBooks(r);
    declareOtherAssets(r);
}

}  // namespace quorin::schema::detail
