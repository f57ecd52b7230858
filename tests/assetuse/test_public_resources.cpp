// The public-resource projects over two listed units and one unlisted: the two lists of a year,
// the summary of three implemented and one planned project (only the listed units' names), its
// merged cells, the cover fields and the seven prints, on both engines.

#include <gtest/gtest.h>

#include <QDate>

#include "AssetUseDb.h"
#include "QtPrint.h"
#include "assetuse/logic/PublicResources.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

class PublicResources : public test::AssetUseDb {
protected:
    void SetUp() override
    {
        AssetUseDb::SetUp();
        choose({u"A1"_s, u"A2"_s});
        chooseInOtherWindow({u"B9"_s});
        // For 2008 the chosen units have three implemented and three planned projects. The last
        // two rows differ from the first in one respect each, the unit and the year, apart from
        // their names, so each tests one filter by itself.
        const struct {
            const char *unit, *nd, *ntype, *t2, *t3, *name;
        } projects[] = {
            {"A1", "2008", "已实行", "城建局", "广告", "广告1"},
            {"A1", "2008", "已实行", "城建局", "广告", "广告2"},
            {"A2", "2008", "已实行", "城建局", "广告", "广告3"},
            {"A2", "2008", "拟实行", "城建局", "广告", "灯箱广告"},
            {"A2", "2008", "拟实行", "城建局", "公交", "公交线路"},
            {"A1", "2008", "拟实行", "交通局", "停车", "停车场"},
            {"B9", "2008", "已实行", "城建局", "广告", "别家广告"},
            {"A1", "2009", "已实行", "城建局", "广告", "下年广告"},
        };
        // The remaining columns are the same for every project, so a printed row can be foretold
        // from the project's name. The two amounts differ on purpose-built values, 1000 and 1200,
        // which shows in the prints whether they have changed places.
        for (const auto &p : projects)
            InsertRow(db(), u"vrk_ggzygl"_s,
                      {{u"dwbm"_s, QString::fromUtf8(p.unit)}, {u"nd"_s, QString::fromUtf8(p.nd)},
                       {u"ntype"_s, QString::fromUtf8(p.ntype)}, {u"t1"_s, u"1"_s}, {u"t2"_s, QString::fromUtf8(p.t2)},
                       {u"t3"_s, QString::fromUtf8(p.t3)}, {u"xm_name"_s, QString::fromUtf8(p.name)},
                       {u"pz_fscs"_s, u"公开招标"_s}, {u"pz_wzsj"_s, u"2008-12"_s}, {u"xm_pzsx"_s, u"增收"_s},
                       {u"pz_zrbm"_s, u"资产科"_s}, {u"xm_username"_s, u"张工"_s}, {u"xm_tel"_s, u"5550001"_s},
                       {u"num"_s, 1}, {u"total"_s, 1000}, {u"total_pg"_s, 1200}});
    }
    // Returns the names sorted by code point, so that callers do not depend on the order of the
    // query.
    QStringList names(ProjectList list, const QString &year) const
    {
        QStringList texts;
        for (const QVariantMap &row : PublicResourceProjects(db(), session, chosen, year, list))
            texts << row.value(u"xm_name"_s).toString();
        texts.sort();
        return texts;
    }
};

TEST_F(PublicResources, ListsTheYearsProjectsOfTheListedUnits)
{
    // 2010 has no projects and must give an empty list. The single project of 2009 must not raise
    // the implemented count of 2008 above three.
    const struct {
        ProjectList list;
        QString year;
        int count;
    } cases[] = {{ProjectList::Implemented, u"2008"_s, 3}, {ProjectList::Planned, u"2008"_s, 3},
                 {ProjectList::Implemented, u"2009"_s, 1}, {ProjectList::Planned, u"2010"_s, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(names(c.list, c.year).size(), c.count) << c.year;
    // The count above would already be four with this row; the check by name says which project
    // leaked in.
    EXPECT_FALSE(names(ProjectList::Implemented, u"2008"_s).contains(u"别家广告"_s));
}

TEST_F(PublicResources, SummaryPairsImplementedAndPlannedNamesPerGroupOfTheListedUnitsOnly)
{
    const QList<ResourceSummaryRow> rows = PublicResourceSummary(db(), session, chosen, u"2008"_s);
    QStringList lines;
    // Each row becomes one text, so that a single comparison covers order, grouping and pairing. A
    // side without a name holds one space, which is why the expected lines contain "| |". The
    // group 城建局 and 广告 joins names of both units: three implemented and one planned make three
    // lines, with the planned name on the first. The hosts follow code point order, 交 (U+4EA4)
    // before 城 (U+57CE).
    for (const ResourceSummaryRow &row : rows)
        lines << row.t2 + u'|' + row.t3 + u'|' + row.implemented + u'|' + row.planned;
    // by host department, then main resource; the i-th implemented name beside the i-th planned
    EXPECT_EQ(lines, (QStringList{u"交通局|停车| |停车场"_s, u"城建局|公交| |公交线路"_s, u"城建局|广告|广告1|灯箱广告"_s,
                                  u"城建局|广告|广告2| "_s, u"城建局|广告|广告3| "_s}));

    // 主办单位 spans its rows, 主要公共资源 its own within them; rows counted from 1
    const QList<MergedCell> merged = SummaryMergedCells(
        {{u"1"_s, u"甲"_s, u"x"_s, u"a"_s, u" "_s}, {u"1"_s, u"甲"_s, u"x"_s, u"b"_s, u" "_s},
         {u"1"_s, u"甲"_s, u"y"_s, u" "_s, u"c"_s}, {u"1"_s, u"乙"_s, u"y"_s, u"d"_s, u" "_s}});
    QStringList mergedTexts;
    // Each cell reads column:text@first row+span, with columns counted from 0. The value y stands
    // in rows 3 and 4 but gives two cells, 2:y@3+1 and 2:y@4+1, because the host changes from 甲 to
    // 乙 between them. A span of one is reported as well, and each host's cell comes before the
    // resource cells inside it. Column 0 holds the same text throughout and still gives no cell.
    for (const MergedCell &cell : merged)
        mergedTexts << u"%1:%2@%3+%4"_s.arg(cell.column).arg(cell.text).arg(cell.row).arg(cell.span);
    EXPECT_EQ(mergedTexts, (QStringList{u"1:甲@1+3"_s, u"2:x@1+2"_s, u"2:y@3+1"_s, u"1:乙@4+1"_s, u"2:y@4+1"_s}));
}

TEST_F(PublicResources, CoverFieldsLeaveUnknownChoicesEmpty)
{
    const auto field = [](const QVariantMap &unit, const QString &caption) {
        for (const CoverField &f : UnitCoverFields(unit))
            if (f.caption == caption)
                return f.value;
        return u"<none>"_s;
    };
    // A default value expects an empty text, as a null QString equals an empty one. The name comes
    // back without its outer spaces. Its key is A1 here and a1 in the print test, so the unit's
    // fields must be found under either spelling.
    const struct {
        QVariantMap unit;
        QString caption, value;
    } cases[] = {{{{u"tblx"_s, u"汇总单位"_s}}, u"填报类型"_s, u"汇总单位"_s},
                 {{{u"tblx"_s, u"其他"_s}}, u"填报类型"_s, {}},
                 {{{u"A12"_s, u"事业单位"_s}}, u"单位类型"_s, u"事业单位"_s},
                 {{{u"a12"_s, u"企业"_s}}, u"单位类型"_s, {}},
                 {{{u"A1"_s, u" 第一中学 "_s}}, u"单位名称"_s, u"第一中学"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(field(c.unit, c.caption), c.value) << c.caption;
}

TEST_F(PublicResources, PrintsTheSevenLayouts)
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // Each value is different, so a cover line that took the wrong field would show it.
    const QVariantMap unit{{u"a1"_s, u"第一中学"_s}, {u"a7"_s, u"12345"_s}, {u"a2"_s, u"王校长"_s},
                           {u"a3"_s, u"李会计"_s}, {u"a6"_s, u"5551234"_s}, {u"a4"_s, u"人民路1号"_s}};
    // the first project of each list, by name
    const auto first = [&](ProjectList list) {
        QList<QVariantMap> rows = PublicResourceProjects(db(), session, chosen, u"2008"_s, list);
        // The comparison goes by code point, which puts 停车场 (停 is U+505C) before 公交线路 (公 is
        // U+516C) and 灯箱广告, and 广告1 before 广告2. The layouts below rely on these two names.
        std::sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return a.value(u"xm_name"_s).toString() < b.value(u"xm_name"_s).toString();
        });
        // With no rows this gives an empty list instead of reading past the end, so a failing
        // query shows up as a wrong page text.
        return rows.mid(0, 1);
    };
    const QList<QVariantMap> implemented = first(ProjectList::Implemented);
    const QList<QVariantMap> planned = first(ProjectList::Planned);
    // Both prints of this layout share one text in which the project's name alone varies; even the
    // title is the same for implemented and planned projects. The contact and telephone stay blank
    // although the project rows hold both.
    const auto layoutTwo = [](const QString &project) {
        return u"公共资源市场化配置有关情况一览表\n"
               "填报单位、部门（盖章）：第一中学  联系人：            联系电话：\n"
               "公共资源项目名称  项目内容说明  市场化配置计划  备注\n"
               "推行市场化运作方式和措施  完成时间  分管领导  责任部门\n"_s +
               project +
               u"  公开招标  2008-12  资产科\n"
               "说明：\n"
               "1、项目主要指依附于市政公用事业及设施的经营性项目，包括户外广告、公交线路经营权等；\n"
               "非经营性的市政公共设施（包括园林绿化、环境卫生等）的日常养护，公共场所保洁，大型公共设施的物业管理等\n"
               "2、运作方式和措施主要指公开招标、拍卖、挂牌和协议出让等公平竞争的配置方式。\n"
               "第 1 页"_s;
    };
    // The rows are held by reference, so the two lists above have to outlive this table. An empty
    // cell leaves no trace in the page text: the planned list has a heading for the reason, yet
    // its row goes from 停车场 straight to 2008-12. The transaction print shows 1,200.00 before
    // 1,000.00 and the approval print the reverse, which pins the two amounts to their columns.
    const struct {
        ResourcePrint print;
        const QList<QVariantMap> &rows;
        QPageLayout::Orientation orientation;
        QString text;
    } cases[] = {
        {ResourcePrint::ImplementedList, implemented, QPageLayout::Portrait, 
         u"已实行市场化配置公共资源项目一览表\n"
          "填报单位（盖章）：第一中学  打印日期：<today>\n"
          "项目名称  配置方式  实施时限  配置成效  主办科室  联系人及联系电话\n"
          "广告1  公开招标  2008-12  增收  资产科  张工  5550001\n"
          "第 1 页"_s},
        {ResourcePrint::PlannedList, planned, QPageLayout::Portrait, 
         u"拟实行市场化配置公共资源项目一览表\n"
          "填报单位（盖章）：第一中学  打印日期：<today>\n"
          "项目名称  具体原因  实施时限  主办科室  联系人及联系电话\n"
          "停车场  2008-12  资产科  张工  5550001\n"
          "第 1 页"_s},
        {ResourcePrint::Cover, planned, QPageLayout::Portrait, 
         u"行政事业单位封面信息表\n单位名称(公章)：第一中学\n单位统一代码：12345\n单位负责人：王校长\n"
          "填     表    人：李会计\n电  话  号  码：5551234\n单  位  地  址：人民路1号"_s},
        {ResourcePrint::ImplementedTwo, implemented, QPageLayout::Landscape, 
         layoutTwo(u"广告1"_s)},
        {ResourcePrint::PlannedTwo, planned, QPageLayout::Landscape, 
         layoutTwo(u"停车场"_s)},
        {ResourcePrint::Transactions, implemented, QPageLayout::Landscape, 
         u"市场化配置-----交易备案表\n"
          "单位名称（盖章）：  打印日期：<today>\n"
          "项目名称  座落地点  规格型号  单\n位  数量  成交商  成交时间  配置方式  评估价  起拍价/\n保留价  成交价  "
          "配置\n成本  资金\n结余  收款\n时间  资金\n管理\n方式  评估\n机构  委托\n交易\n机构\n"
          "广告1  1  公开招标  1,200.00  1,000.00\n"
          "单位负责人：（签名盖章）        审核人：        填表人：  第 1 页"_s},
        {ResourcePrint::Approval, implemented, QPageLayout::Portrait, 
         u"市场化配置审批表\n"
          "单位名称：（盖章）  申请时间：  年   月    日\n"
          "项目名称  座  落\n地  点  规格\n型号  单\n位  数量  帐面\n净值  评估\n值  标的物限额标准  标的物配置方式  备注\n"
          "转让  租赁  招标  拍卖  挂牌  竞争性谈判  询价  协议转让\n"
          "大宗  一般  大宗  一般\n"
          "广告1  1  1,000.00  1,200.00\n"
          "主管部门（或）乡镇人民政府意见\n单位负责人：        经办人：        （公章）        年   月  日\n"
          "县政府领导意见\n单位负责人：        经办人：        （公章）        年   月  日\n"
          "县财政部门意见\n单位负责人：        经办人：        （公章）        年   月  日\n"
          "说明：限额标准填相应数量；配置方式在相应栏目打\"√\"。\n"
          "第 1 页"_s},
    };
    for (const auto &c : cases) {
        // The cover gets project rows like the other prints, but its expected text contains none
        // of them.
        const report::LaidOutDocument document = ResourceDocument(c.print, unit, c.rows);
        EXPECT_EQ(document.orientation, c.orientation) << int(c.print);
        // The date of the run is swapped for a fixed mark before comparing, so the expected texts
        // do not change from day to day. Prints without a date pass through this unchanged.
        EXPECT_EQ(document.pageText(0).replace(today, u"<today>"_s), c.text) << int(c.print);
    }
}

}  // namespace
}  // namespace quorin::assetuse
