/*
 * Lays out the printed forms of one building card from a map of column texts supplied by the
 * caller. BuildingPrintDocument chooses by kind: the inventory card has a layout of its own that
 * ends with the card's picture, while the management card and the addition slip share one layout
 * and differ in title. The database is used only for the unit line of those two. Card values come
 * from the map, so a print can show edits that are not stored yet.
 */
#include "assets/buildings/logic/BuildingPrints.h"

#include <QFileInfo>
#include <QImage>

#include "assets/buildings/logic/HouseCards.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardPrint.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"

namespace quorin::buildings {

namespace {

using assets::CardCell;
using assets::CardRow;

constexpr double kBuildingPrintImageHeight = 60;   // mm

// The management card and the addition slip: one layout under their own titles.
report::ReportLayout buildingPrintManagementLayout(const QString &title, const QHash<QString, QString> &house,
                                                   const QString &unitLine, const QString &operatorName)
{
    // A key absent from the map yields an empty string, so a misspelt column name prints a blank
    // cell and raises no error.
    auto v = [&house](const char *column) { return house.value(QString::fromLatin1(column)); };
    // Each inner list is one printed line of one to three cells, in reading order from the top.
    const QList<CardRow> rows{
        {{CardCell::of(QStringLiteral("房屋编号"), v("code")), CardCell::of(QStringLiteral("房屋名称"), v("name")),
          CardCell::of(QStringLiteral("结  构"), v("structure"))}},
        {{CardCell::of(QStringLiteral("建筑年代"), v("buildyear")), CardCell::of(QStringLiteral("使用部门"), v("office"))}},
        {{CardCell::of(QStringLiteral("占地面积"), v("engrossarea")), CardCell::of(QStringLiteral("用    途"), v("uses")),
          CardCell::of(QStringLiteral("层  数"), v("floor"))}},
        {{CardCell::of(QStringLiteral("建筑面积"), v("buildarea")), CardCell::of(QStringLiteral("经费来源"), v("outlaysource")),
          CardCell::of(QStringLiteral("竣工日期"), v("accountdate"))}},
        {{CardCell::of(QStringLiteral("使用面积"), v("usearea")), CardCell::of(QStringLiteral("房产证号"), v("housecard"))}},
        {{CardCell::of(QStringLiteral("凭 证 号"), v("voucher")), CardCell::of(QStringLiteral("登记日期"), v("optiondate")),
          CardCell::of(QStringLiteral("责 任 人"), v("dutyman"))}},
        {{CardCell::of(QStringLiteral("造    价"), v("total")), CardCell::of(QStringLiteral("座落地址"), v("field2"))}},
        {{CardCell::of(QStringLiteral("摘 要"), v("abstract"))}, 24},
    };
    return assets::ManagementCardLayout(title, unitLine, rows, operatorName);
}

// The card's picture from fwtx, of whichever type it was stored; a null image when there is none
// or it cannot be read.
QImage buildingPrintPicture(const QString &code)
{
    // The order of the extensions decides which picture is used when a card has several: the first
    // one that can be read wins.
    for (const QString &extension : HousePictureExtensions()) {
        const QString file = assets::CardPictureFile(QStringLiteral("fwtx"), code, extension);
        // An empty path or a missing file only means that this type was not stored, so the next
        // one is tried.
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        // A file that exists but cannot be decoded gives a null image. The loop then goes on, so a
        // damaged picture does not hide a readable one of another type.
        QImage image(file);
        if (!image.isNull())
            return image;
    }
    return {};
}

// Fills the shared inventory layout with this card's rows and then closes it with the picture and
// signatures. The rows have to be added first, because the result of AddCardRows is what
// CloseInventoryCard continues from.
report::ReportLayout buildingPrintInventoryLayout(const QHash<QString, QString> &house)
{
    auto v = [&house](const char *column) { return house.value(QString::fromLatin1(column)); };
    // Prints the caption with an empty value, for entries that are not filled from the card.
    auto none = [](const QString &caption) { return CardCell::of(caption, QString()); };
    // One flag drives both boxes of the funding row, so exactly one of them is ticked whatever the
    // source text is, even an empty one.
    const bool publicFunds = assets::PublicFunds(v("outlaysource"));
    const QString tick = QStringLiteral("√");

    report::ReportLayout layout = assets::InventoryCardLayout(QStringLiteral("房屋建筑物"));
    const double width = layout.paper.contentWidth();
    // Must be a reference: the rows and the picture are added through it to the layout that is
    // returned, and a copy would leave that layout without them.
    report::Band &card = layout.title;
    // Some cells are not a plain copy of one column each: the depreciation status is a fixed text,
    // usearea fills both the usable area and the own-use area, and buildyear stands under the date
    // of being put into use.
    QList<CardRow> rows{
        {{CardCell::of(QStringLiteral("固定资产编号"), v("code")), CardCell::of(QStringLiteral("分类代码"), v("classifyno"))}},
        {{CardCell::of(QStringLiteral("名称"), v("name")), CardCell::of(QStringLiteral("建筑结构"), v("structure"))}},
        {{CardCell::of(QStringLiteral("建筑面积(m)"), v("buildarea")), CardCell::of(QStringLiteral("使用面积(m)"), v("usearea")),
          none(QStringLiteral("地下面积(m)"))}},
        {{CardCell::heading(QStringLiteral("其中")), none(QStringLiteral("会议室(m)")), none(QStringLiteral("车库(m)")),
          none(QStringLiteral("食堂(m)")), none(QStringLiteral("配电室(m)")), none(QStringLiteral("机房(m)"))}},
        {{CardCell::of(QStringLiteral("折旧状态"), QStringLiteral("不提折旧")), CardCell::of(QStringLiteral("使用状况"), v("usestate"))}},
        {{none(QStringLiteral("取得方式")), none(QStringLiteral("计量单位")), none(QStringLiteral("权属证明"))}},
        {{none(QStringLiteral("产权形式")), none(QStringLiteral("权属证书")), none(QStringLiteral("价值类型"))}},
        {{CardCell::of(QStringLiteral("会计凭证号"), v("voucher")), CardCell::of(QStringLiteral("峻工时间"), v("accountdate")),
          CardCell::of(QStringLiteral("价值(元)"), v("total"))}},
        {{CardCell::heading(QStringLiteral("经费来源")), CardCell::of(QStringLiteral("财政性资金"), publicFunds ? tick : QString()),
          CardCell::of(QStringLiteral("自筹"), publicFunds ? QString() : tick)}},
        {{none(QStringLiteral("出借单位")), none(QStringLiteral("出租单位"))}},
        {{CardCell::heading(QStringLiteral("使\n用\n方\n向\n及\n面\n积")), CardCell::of(QStringLiteral("自用(m)"), v("usearea")),
          none(QStringLiteral("后勤(m)")), none(QStringLiteral("出借(m)")), none(QStringLiteral("出租(m)")),
          none(QStringLiteral("经营(m)")), none(QStringLiteral("其他(m)"))},
         34},
        {{CardCell::of(QStringLiteral("投入本单\n位使用时间"), v("buildyear")), CardCell::of(QStringLiteral("座落位置"), v("field2"))},
         12},
        {{CardCell::of(QStringLiteral("管理部门"), v("office"))}},
        {{CardCell::of(QStringLiteral("备 注"), v("abstract"))}, 20},
    };
    // the picture area with the card's picture when it has one, and the signatures
    assets::CloseInventoryCard(card, assets::AddCardRows(card, 16, width, rows), width, buildingPrintPicture(v("code")),
                               kBuildingPrintImageHeight);
    return layout;
}

}  // namespace

report::LaidOutDocument BuildingPrintDocument(const db::Database &db, const QString &unitCode, BuildingPrint kind,
                                              const QHash<QString, QString> &house, const QString &operatorName)
{
    // There is no default branch, so a kind added to the enum without a case here would print as
    // an addition slip.
    switch (kind) {
    case BuildingPrint::InventoryCard:
        // Needs neither the unit nor the operator, so the database is not touched for this kind.
        return report::layoutReport(buildingPrintInventoryLayout(house));
    case BuildingPrint::ManagementCard:
        return report::layoutReport(
            buildingPrintManagementLayout(QStringLiteral("房屋管理卡"), house, PrintedUnitOf(db, unitCode).line(), operatorName));
    case BuildingPrint::AdditionSlip:
        // Leaves the switch for the return below, which also gives the function a result on every
        // path.
        break;
    }
    return report::layoutReport(
        buildingPrintManagementLayout(QStringLiteral("房屋增加单"), house, PrintedUnitOf(db, unitCode).line(), operatorName));
}

}  // namespace quorin::buildings
