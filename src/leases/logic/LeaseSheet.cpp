#include "leases/logic/LeaseSheet.h"

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "leases/logic/LeaseDocumentScope.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;
using report::Element;

constexpr double kLine = 7;          // mm a header line takes
constexpr double kCaption = 26;      // mm of a header caption
constexpr double kHalf = 95;         // mm of a half line (caption and value)

// A caption and its value at a place of the title band: the left or the right half of a line.
void AddValue(report::Band &band, int line, int half, const QString &caption, const QString &value)
{
    const double x = half * kHalf;
    const double y = 14 + line * kLine;
    band.add(Element::label({x, y, kCaption, kLine}, caption));
    band.add(Element::label({x + kCaption, y, kHalf - kCaption - 2, kLine}, value).shrunk());
}

struct ItemColumn {
    const char16_t *caption;
    double width;
};

// The item line's headings, with the widths of their cells (190 mm together).
constexpr ItemColumn kItemColumns[] = {{u"资产编号", 24}, {u"出租计量单位", 20}, {u"出租数量", 16}, {u"起租日期", 20},
                                       {u"止租日期", 20}, {u"计算方式", 16},     {u"租金标准", 18}, {u"交租方式", 16},
                                       {u"租金额", 20},   {u"备注", 20}};

// The stretches' headings and fields, their cells 40 mm wide from the left margin.
constexpr double kStretchWidth = 40;
constexpr const char16_t *kStretchCaptions[] = {u"起始日期", u"结束日期", u"租金标准"};
constexpr const char16_t *kStretchFields[] = {u"startdate", u"enddate", u"zjprice"};

report::ReportLayout LeaseSheetLayout(const LeaseSheetInput &input)
{
    const LeaseSheetHeader &h = input.header;
    const LeaseSheetItem &item = input.item;
    report::ReportLayout layout;
    layout.name = u"资产出租"_s;
    layout.paper.margins = {10, 10, 10, 10};

    report::Band &title = layout.title;
    title.add(Element::label({0, 0, 190, 11}, u"资产出租"_s).withFont(16, true).aligned(Qt::AlignCenter));
    AddValue(title, 0, 0, u"财政对应科室："_s, h.department);
    AddValue(title, 0, 1, u"产权单位："_s, h.owner);
    AddValue(title, 1, 0, u"承租户："_s, h.lessee);
    AddValue(title, 1, 1, u"联系电话："_s, h.lesseeTel);
    AddValue(title, 2, 0, u"联系人："_s, h.contact);
    AddValue(title, 2, 1, u"联系电话："_s, h.contactTel);
    AddValue(title, 3, 0, u"出租类别："_s, h.category);
    AddValue(title, 3, 1, u"项目名称："_s, h.project);
    AddValue(title, 4, 0, u"单据号："_s, h.djh);
    AddValue(title, 4, 1, u"日期："_s, h.date);
    AddValue(title, 5, 0, u"合同号："_s, h.hth);
    AddValue(title, 5, 1, u"保证金："_s, h.deposit);
    AddValue(title, 6, 0, u"滞纳金率："_s, h.lateFeeRate + u"%/天"_s);
    AddValue(title, 6, 1, u"备注："_s, h.remark);

    // the leased item: one line of cells under its headings
    const QStringList values = {item.code,  item.units, item.num,  item.startdate, item.enddate,
                                item.jsfs,  item.price, item.jzfs, item.hprice,    item.bz};
    const double headings = 14 + 7 * kLine + 4;
    double x = 0;
    for (int i = 0; i < int(std::size(kItemColumns)); ++i) {
        const double width = kItemColumns[i].width;
        title.add(Element::label({x, headings, width, 8}, QString::fromUtf16(kItemColumns[i].caption))
                      .ruled()
                      .shrunk()
                      .aligned(Qt::AlignCenter));
        title.add(Element::label({x, headings + 8, width, 8}, values.at(i)).ruled().shrunk().aligned(Qt::AlignCenter));
        x += width;
    }
    title.height = headings + 16 + 4;

    // the other rent standards, headed once above their first line (nothing without one)
    report::Group stretches;
    stretches.key = [](const report::RowContext &) { return QVariant(1); };
    stretches.header.height = 16;
    stretches.header.add(Element::label({0, 0, 60, 8}, u"其他租金标准："_s));
    for (int i = 0; i < 3; ++i) {
        const QRectF cell{i * kStretchWidth, 8, kStretchWidth, 8};
        stretches.header.add(Element::label(cell, QString::fromUtf16(kStretchCaptions[i])).ruled().aligned(Qt::AlignCenter));
        layout.detail.add(Element::dbField({i * kStretchWidth, 0, kStretchWidth, 8}, QString::fromUtf16(kStretchFields[i]))
                              .ruled()
                              .aligned(Qt::AlignCenter));
    }
    layout.groups << stretches;
    layout.detail.height = 8;
    return layout;
}

}  // namespace

report::LaidOutDocument LeaseSheetDocument(const db::Database &db, const UnitScope &scope, const LeaseSheetInput &input)
{
    const SqlCondition reach = LeaseDocumentCondition(scope, u"zdqtbzmx.djh"_s);
    const QList<QVariantMap> stretches =
        db.rows(u"select startdate, enddate, zjprice from zdqtbzmx where djh=?"_s + reach.text + u" order by id"_s,
                QVariantList{input.header.djh} + reach.params);
    return report::layoutReport(LeaseSheetLayout(input),
                                report::ReportTable::fromMaps(stretches, {u"startdate"_s, u"enddate"_s, u"zjprice"_s}));
}

}  // namespace quorin::leases
