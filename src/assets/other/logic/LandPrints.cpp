/*
 * Builds the preview document from the texts handed in alone, so a card not yet saved prints as
 * typed. The rows are listed first and placed in the layout's title band, the picture and closing
 * part follow, and only then is the finished layout turned into pages.
 */
#include "assets/other/logic/LandPrints.h"

#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardPrint.h"
#include "assets/other/logic/LandRegister.h"
#include "report/LayoutEngine.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

constexpr double kLandPictureHeight = 60;   // mm

}  // namespace

report::LaidOutDocument LandInventoryCardDocument(const QHash<QString, QString> &texts)
{
    using assets::CardCell;
    using assets::CardRow;
    // A column missing from texts reads as an empty string, so its cell keeps the caption and
    // stays blank.
    auto v = [&texts](const char16_t *column) { return texts.value(QString::fromUtf16(column)); };
    auto of = [](const char16_t *caption, const QString &value) { return CardCell::of(QString::fromUtf16(caption), value); };
    auto none = [](const char16_t *caption) { return CardCell::of(QString::fromUtf16(caption), QString()); };

    report::ReportLayout layout = assets::InventoryCardLayout(u"土地"_s);
    const double width = layout.paper.contentWidth();
    // Must stay a reference: rows added to a copy of the band would never reach layoutReport
    // below.
    report::Band &card = layout.title;
    // the left column's rows beside the right column's
    const QList<CardRow> rows{
        {{of(u"固定资产编号", v(u"code")), of(u"分类代码", v(u"classifyno"))}},
        {{of(u"名称", v(u"name")), of(u"土地面积", v(u"area"))}},
        {{none(u"权属证明"), none(u"权属正号")}},
        {{none(u"产权形式"), of(u"地号", v(u"earthcard"))}},
        {{none(u"会计凭证号"), of(u"座落位置", v(u"address"))}},
        {{none(u"价值类型"), of(u"价值(元)", v(u"total"))}},
        {{CardCell::heading(u"经费来源"_s), of(u"财政性资金", u"√"_s), none(u"自筹"), of(u"取得方式", v(u"tdly"))}},
        {{of(u"取得日期", v(u"accountdate")), of(u"使用状况", v(u"zd1"))}},
        {{CardCell::heading(u"使\n用\n方\n向\n及\n面\n积"_s), of(u"自用(m)", v(u"area")), none(u"后勤(m)"), none(u"出借(m)"),
          none(u"出租(m)"), none(u"经营(m)"), none(u"其他(m)")},
         34},
        {{of(u"管理部门", v(u"zd2")), none(u"出借单位"), none(u"出租单位")}},
        {{of(u"备注", v(u"abstract"))}, 20},
    };
    // AddCardRows runs first because its result is an argument here. The picture is looked up
    // under the number as typed.
    assets::CloseInventoryCard(card, assets::AddCardRows(card, 16, width, rows), width,
                               assets::CardPictureImage(LandPictureFolder(), v(u"code"), u".jpg"_s), kLandPictureHeight);
    return report::layoutReport(layout);
}

}  // namespace quorin::other
