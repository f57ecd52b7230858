/*
 * Turns the column texts of one card into a laid-out page. The caller picks the kind: two kinds
 * share a grid of captioned cells and differ in title, and the third builds on the common
 * inventory layout, adding the date, its rows and the picture. Card values are looked up by column
 * name in the passed hash, so the card itself is not read from the database here. The database
 * serves the unit line of the two shared-layout kinds.
 */
#include "assets/furniture/logic/FurniturePrints.h"

#include <QDate>
#include <QImage>

#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardPrint.h"
#include "assets/furniture/logic/FurnitureRegister.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"

namespace quorin::furniture {

namespace {

using assets::CardCell;
using assets::CardRow;
using report::Element;

report::ReportLayout managementLayout(const QString &title, const QHash<QString, QString> &card, const QString &unitLine,
                                      const QString &operatorName)
{
    // Looking a column up with value() yields an empty text when the hash lacks it, so an
    // incomplete card still prints with its captions.
    auto v = [&card](const char *column) { return card.value(QString::fromLatin1(column)); };
    auto cell = [&v](const char16_t *caption, const char *column) { return CardCell::of(QString::fromUtf16(caption), v(column)); };
    // Each inner list is one printed row, and its cells appear in the order given. The column
    // names must match the keys the caller fills in, because a misspelt one prints blank without
    // any error.
    const QList<CardRow> rows{
        {{cell(u"分 类 号", "classifyno"), cell(u"家具编号", "fitmentno"), cell(u"使用方向", "usedirection")}},
        {{cell(u"家具名称", "name"), cell(u"购置日期", "buydate")}},
        {{cell(u"型    号", "specify"), cell(u"规 格", "specs")}},
        {{cell(u"厂    家", "factory")}},
        {{cell(u"领用部门", "office"), cell(u"现    状", "state")}},
        {{cell(u"凭证号", "voucher"), cell(u"发 票 号", "invoice"), cell(u"登记日期", "optiondate")}},
        {{cell(u"数  量", "num"), cell(u"计    量", "units"), cell(u"金    额", "price")}},
        {{cell(u"购 置 人", "username"), cell(u"验 收 人", "account"), cell(u"保 管 人", "dutyman")}},
        {{cell(u"摘 要", "abstract")}, 24},
    };
    // the keeper's place stays blank on these cards
    return assets::ManagementCardLayout(title, unitLine, rows, operatorName, false);
}

report::ReportLayout inventoryLayout(const QHash<QString, QString> &card, const QDate &today)
{
    auto v = [&card](const char *column) { return card.value(QString::fromLatin1(column)); };
    auto cell = [&v](const char16_t *caption, const char *column) { return CardCell::of(QString::fromUtf16(caption), v(column)); };
    // Builds a cell from a given text instead of a card column: constants such as "购买", the tick,
    // or an empty text where the card has no value to offer.
    auto fixed = [](const char16_t *caption, const QString &text) { return CardCell::of(QString::fromUtf16(caption), text); };
    // One flag drives both funding cells, so exactly one of them carries the tick.
    const bool publicFunds = assets::PublicFunds(v("zd1"));
    const QString tick = QStringLiteral("√");

    report::ReportLayout layout = assets::InventoryCardLayout(QStringLiteral("家具用具及其他类"));
    const double width = layout.paper.contentWidth();
    // This must stay a reference. The date, the rows and the picture are added through it to the
    // layout returned below; a copy would lose them.
    report::Band &band = layout.title;
    band.add(Element::label(QRectF(0, 13, width, 6), today.toString(QStringLiteral("yyyy-MM-dd"))).withFont(10).aligned(Qt::AlignRight));
    // Headings and fixed cells are mixed with card columns here, and the keeper in dutyman is
    // printed under the user caption.
    const QList<CardRow> rows{
        {{cell(u"固定资产编号", "fitmentno"), cell(u"分类代码", "classifyno")}},
        {{cell(u"名        称", "name"), cell(u"品        牌", "brand_name")}},
        {{cell(u"数        量", "num"), cell(u"计量单位", "units")}},
        {{cell(u"规格型号", "specify"), cell(u"会计凭证号", "voucher")}},
        {{fixed(u"价值类型", QString()), cell(u"价值(元)", "price")}},
        {{CardCell::heading(QStringLiteral("经费来源")), fixed(u"财政性资金", publicFunds ? tick : QString()),
          fixed(u"非财政性资金", publicFunds ? QString() : tick)}},
        {{fixed(u"取得方式", QStringLiteral("购买")), cell(u"取得日期", "buydate"), fixed(u"保修截止日", QString())}},
        {{cell(u"使用方向", "usedirection"), fixed(u"出租/出借", QString()), fixed(u"对方单位", QString())}},
        {{cell(u"使用状况", "state"), fixed(u"折旧方式", QStringLiteral("不提折旧"))}},
        {{cell(u"存放地点", "field2")}},
        {{cell(u"使用部门", "office")}},
        {{cell(u"使  用  人", "dutyman")}},
        {{cell(u"备        注", "abstract")}, 20},
    };
    // AddCardRows runs first, as an argument, and its result tells CloseInventoryCard where the
    // rows ended. The picture is asked for by the card's number with the extension ".jpg".
    assets::CloseInventoryCard(band, assets::AddCardRows(band, 20, width, rows), width, assets::CardPictureImage(FurniturePictureFolder(), v("fitmentno"), QStringLiteral(".jpg")));
    return layout;
}

}  // namespace

report::LaidOutDocument FurniturePrintDocument(const db::Database &db, const QString &unitCode, FurniturePrint kind,
                                               const QHash<QString, QString> &card, const QString &operatorName,
                                               const QDate &today)
{
    // The inventory card needs neither unitCode nor operatorName, so those arguments have no
    // effect on it. The addition voucher leaves the switch and is built by the final return, which
    // gives the function a result on every path.
    switch (kind) {
    case FurniturePrint::InventoryCard:
        return report::layoutReport(inventoryLayout(card, today));
    case FurniturePrint::ManagementCard:
        return report::layoutReport(
            managementLayout(QStringLiteral("家具管理卡"), card, PrintedUnitOf(db, unitCode).line(), operatorName));
    case FurniturePrint::AdditionVoucher:
        break;
    }
    return report::layoutReport(managementLayout(QStringLiteral("家具增加单"), card, PrintedUnitOf(db, unitCode).line(), operatorName));
}

}  // namespace quorin::furniture
