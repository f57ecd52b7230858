/*
 * Turns the texts of one book card into a printable document. A print is first described as rows
 * of captions paired with values, which the shared card kit makes into a report layout, and the
 * layout engine then turns that layout into the finished document. The card's texts come from the
 * caller's hash; the database is asked only for the unit line that the management card and the
 * addition note carry.
 */
#include "assets/books/logic/BookPrints.h"

#include "assets/books/logic/BookRegister.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardPrint.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

using assets::CardCell;
using assets::CardRow;

report::ReportLayout managementLayout(const QString &title, const QHash<QString, QString> &card, const QString &unitLine,
                                      const QString &operatorName)
{
    // Looking a column up with value() leaves the caller's hash as it is and gives an empty text
    // for a column it lacks, so a row keeps its place on the card even without data.
    auto cell = [&card](const char16_t *caption, const char16_t *column) {
        return CardCell::of(QString::fromUtf16(caption), card.value(QString::fromUtf16(column)));
    };
    const QList<CardRow> rows{
        {{cell(u"编    号", u"code"), cell(u"购置日期", u"buydate")}},
        {{cell(u"名    称", u"name"), cell(u"购 置 人", u"username")}},
        {{cell(u"资料类型", u"classify"), cell(u"验 收 人", u"depotno")}},
        {{cell(u"领用单位", u"office"), cell(u"保 管 人", u"dutyman")}},
        {{cell(u"凭 证 号", u"voucher"), cell(u"数量", u"num"), cell(u"现    状", u"account")}},
        {{cell(u"登记日期", u"optiondate"), cell(u"金额", u"total"), cell(u"发 票 号", u"invoice")}},
        {{cell(u"摘 要", u"abstract")}, 24},
    };
    return assets::ManagementCardLayout(title, unitLine, rows, operatorName);
}

report::ReportLayout inventoryLayout(const QHash<QString, QString> &card)
{
    auto cell = [&card](const char16_t *caption, const char16_t *column) {
        return CardCell::of(QString::fromUtf16(caption), card.value(QString::fromUtf16(column)));
    };
    auto fixed = [](const char16_t *caption, const QString &text) { return CardCell::of(QString::fromUtf16(caption), text); };
    // One flag drives both funding boxes, so exactly one of 财政性资金 and 自筹 carries the tick,
    // whatever zd1 holds.
    const bool publicFunds = assets::PublicFunds(card.value(u"zd1"_s));
    const QString tick = u"√"_s;

    report::ReportLayout layout = assets::InventoryCardLayout(u"图书文物及陈列品"_s);
    const double width = layout.paper.contentWidth();
    report::Band &band = layout.title;
    const QList<CardRow> rows{
        {{cell(u"固定资产编码", u"code"), cell(u"分类代码", u"classifyno")}},
        {{cell(u"名称", u"name"), fixed(u"计量单位", u"本"_s)}},
        {{cell(u"数量", u"num"), fixed(u"文物等级", {})}},
        {{fixed(u"存放地点", {}), fixed(u"座落位置", {})}},
        {{fixed(u"价值类型", {}), cell(u"价值(元)", u"total")}},
        {{cell(u"会计凭证号", u"voucher"), CardCell::heading(u"经费来源"_s), fixed(u"财政性资金", publicFunds ? tick : QString()),
          fixed(u"自筹", publicFunds ? QString() : tick)}},
        {{cell(u"取得日期", u"buydate"), fixed(u"取得方式", u"购买"_s)}},
        {{fixed(u"产权形式", {})}},
        {{cell(u"使用部门", u"office")}},
        {{fixed(u"管理单位", {})}},
        {{cell(u"使用人", u"dutyman")}},
        {{cell(u"备注", u"abstract")}, 20},
    };
    // The band is a reference into the layout, so these calls fill the layout that is returned.
    // The rows have to go in first, because closing the card uses what AddCardRows returns. The
    // picture is looked up by the number in the passed texts.
    assets::CloseInventoryCard(band, assets::AddCardRows(band, 20, width, rows), width,
                               assets::CardPictureImage(BookPictureFolder(), card.value(u"code"_s), u".jpg"_s));
    return layout;
}

}  // namespace

report::LaidOutDocument BookPrintDocument(const db::Database &db, const QString &unitCode, BookPrint kind,
                                          const QHash<QString, QString> &card, const QString &operatorName)
{
    switch (kind) {
    case BookPrint::InventoryCard:
        return report::layoutReport(inventoryLayout(card));
    case BookPrint::ManagementCard:
        return report::layoutReport(managementLayout(u"图书管理卡"_s, card, PrintedUnitOf(db, unitCode).line(), operatorName));
    case BookPrint::AdditionNote:
        // The addition note leaves the switch for the return below, which gives the function a
        // result on every path.
        break;
    }
    return report::layoutReport(managementLayout(u"图书增加单"_s, card, PrintedUnitOf(db, unitCode).line(), operatorName));
}

}  // namespace quorin::books
