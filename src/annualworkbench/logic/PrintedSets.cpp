/*
 * Turns the tabs picked in a window into one printed document or one workbook. Fixed tables of
 * lines tell, for each tab, its place in the window, its name and title and where its data comes
 * from; SelectSetLines narrows such a table to the user's choice, keeping its order.
 * PrintReportSet and WriteSetWorkbook then walk the chosen lines and fetch by source. Lists reach
 * both through RowsOfLine, so a printed list and its exported sheet share rows and columns, while
 * filled sheets go through GridTemplate. A line whose key leads to no data ends the run with a
 * Refusal.
 */
#include "annualworkbench/logic/PrintedSets.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/OperatingAssets.h"
#include "annualworkbench/logic/StatisticsViews.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "office/XlsxHeadings.h"
#include "office/XlsxWriter.h"
#include "report/GridTemplate.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/Sheet.h"
#include "report/TableReport.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

const QString kCoverTitle = u"单位基本情况表"_s;
// Serves as the printed title, as the name of the export line and as the name of the workbook's
// first sheet, so a change here shows in all three.
const QString kBalanceSheet = u"资产负债表"_s;
// Title and sheet name only: the heading written inside the workbook's sheet reads 固定资产基本情况表, and
// the print layout's file name has its own wording too.
const QString kFixedAssets = u"固定资产情况表"_s;

// The meaning of two arguments depends on the table being built. `name` is a layout file in the
// print tables and a sheet name in the export tables. `key` follows the source: a list key for
// List, a grid name for Sheet, a way for Decoupling, and nothing for the cover and the two checked
// sheets. The flags statistics, groupAlone and operatingAssets keep their defaults here and are
// set afterwards by the builders that need them.
SetLine Line(const QString &top, const QString &group, const QString &tab, const QString &name, const QString &title,
             SetSource source, const QString &key = {})
{
    SetLine l;
    l.top = top;
    l.group = group;
    l.tab = tab;
    l.name = name;
    l.title = title;
    l.source = source;
    l.key = key;
    return l;
}

// The tab decides when a cover is taken by SelectSetLines: with an empty tab only when all pages
// are asked for, with a tab equal to its top whenever that top is chosen.
SetLine Cover(const QString &top, const QString &tab, const QString &name)
{
    return Line(top, {}, tab, name, kCoverTitle, SetSource::Cover);
}

// The finance statistics' six and seven sheets of the two groups.
const QStringList kStatisticsSheets = {u"资产情况表"_s, u"机构人员情况表"_s, u"固定资产情况表"_s, u"土地情况表"_s,
                                       u"房屋情况表"_s, u"车辆情况表"_s,     u"无形资产情况表"_s};

// The order of the lines is the order of the printed pages, since neither the selection nor the
// printing sorts them. A key may stand under several tabs: "land" is printed for tab_DBG_tdsb of
// the first page and again for TPAGE2_6 of T_page2, from the same list and layout name.
QList<SetLine> MakeWorkbenchPrintLines()
{
    const QString one = u"T_page1"_s;
    const QString three = u"T_page2"_s;
    const QString two = u"T_page5"_s;
    const QString four = u"T_page3"_s;
    QList<SetLine> lines;
    // Tab and top are the same here, so this cover is taken whenever T_1 is chosen, whatever the
    // set of active tabs holds.
    lines << Cover(u"T_1"_s, u"T_1"_s, u"0封面信息表.fr3"_s);
    // the first page's tabs lie side by side in the window: no group between them
    lines << Cover(one, {}, u"0封面信息表.fr3"_s)
          << Line(one, {}, u"T_2"_s, u"1资产负债表.fr3"_s, kBalanceSheet, SetSource::BalanceSheet)
          << Line(one, {}, u"T_3"_s, u"2.0资产情况表.fr3"_s, kFixedAssets, SetSource::FixedAssets);
    const QList<std::tuple<QString, QString, QString, QString>> details = {
        {u"tab_DBG_tdsb"_s, u"2.1固定资产明细表(土地).fr3"_s, u"固定资产明细表(土地)"_s, u"land"_s},
        {u"tab_DBG_fwsb"_s, u"2.2固定资产明细表(房屋建筑物).fr3"_s, u"固定资产明细表(房屋建筑物)"_s, u"buildings"_s},
        {u"tab_DBG_clsb"_s, u"2.3固定资产明细表(车辆).fr3"_s, u"固定资产明细表(车辆)"_s, u"vehicles"_s},
        {u"tab_DB_zcmx_zy"_s, u"2.4固定资产明细表(专用设备).fr3"_s, u"固定资产明细表(专用设备)"_s, u"special"_s},
        {u"tab_DBG_zclose"_s, u"2.5固定资产处置情况报备明细表.fr3"_s, u"固定资产处置情况报备明细表"_s, u"disposals"_s},
        {u"tab_DBG_wxzc"_s, u"2.6无形资产明细表.fr3"_s, u"无形资产明细表"_s, u"intangibles"_s},
        {u"tab_DBG_rjsoft"_s, u"2.7软件资产使用情况表.fr3"_s, u"软件资产使用情况表"_s, u"software"_s},
        {u"tab_DBG_zccz"_s, u"2.8出租出借情况明细表.fr3"_s, u"出租出借情况明细表"_s, u"leases"_s},
        {u"tab_DBG_dwtz"_s, u"2.9对外投资情况明细表.fr3"_s, u"对外投资情况明细表"_s, u"investments"_s},
    };
    for (const auto &[tab, name, title, key] : details)
        lines << Line(one, {}, tab, name, title, SetSource::List, key);
    // The key of a Sheet line is the grid name that SheetCache::sheet branches on; it has to match
    // one of the names there or a grid of the finance statistics.
    lines << Line(one, {}, u"T_15"_s, u"4.1资产分析报告.fr3"_s, u"资产分析报告"_s, SetSource::Sheet, u"adv_zcfxbb"_s);

    lines << Cover(three, u"TPAGE2_1"_s, u"3.0封面信息表.fr3"_s);
    const QList<std::tuple<QString, QString, QString, QString>> deals = {
        {u"TPAGE2_3"_s, u"3.1进场交易执行情况表(房地产出租).fr3"_s, u"进场交易执行情况表(房地产出租)"_s, u"housedeals"_s},
        {u"TPAGE2_4"_s, u"3.2进场交易执行情况表(其他出租).fr3"_s, u"进场交易执行情况表(其他出租)"_s, u"otherdeals"_s},
        {u"TPAGE2_5"_s, u"3.3进场交易执行情况表（资产出售）.fr3"_s, u"进场交易执行情况表（资产出售）"_s, u"saledeals"_s},
        {u"TPAGE2_6"_s, u"2.1固定资产明细表(土地).fr3"_s, u"固定资产明细表(土地)"_s, u"land"_s},
        {u"TPAGE2_7"_s, u"2.2固定资产明细表(房屋建筑物).fr3"_s, u"固定资产明细表(房屋建筑物)"_s, u"buildings"_s},
        {u"TPAGE2_8"_s, u"2.3固定资产明细表(车辆).fr3"_s, u"固定资产明细表(车辆)"_s, u"vehicles"_s},
        {u"TPAGE2_9"_s, u"2.4固定资产明细表(专用设备).fr3"_s, u"固定资产明细表(专用设备)"_s, u"special"_s},
        {u"TPAGE2_10"_s, u"2.8出租出借情况明细表.fr3"_s, u"出租出借情况明细表"_s, u"leases"_s},
    };
    for (const auto &[tab, name, title, key] : deals)
        lines << Line(three, {}, tab, name, title, SetSource::List, key);

    lines << Cover(two, {}, u"2.10封面信息表.fr3"_s);
    // The position of a way carries meaning: the first gets the full list's layout on page_4_2,
    // each later one a numbered layout of its own. Reordering the ways would pair them with other
    // tabs and files.
    const QStringList ways = DecouplingWays();
    lines << Line(two, {}, u"page_4_2"_s, u"2.10经营性资产脱钩情况明细表.fr3"_s, u"经营性资产脱钩情况明细表"_s,
                  SetSource::Decoupling, ways.at(0));
    // Tab and file number run apart by two: the way at index 1 gets page_4_3 and the file ending
    // in 1, index 2 gets page_4_4 and the file ending in 2. page_4_7 belongs to the summary sheet
    // below, so the scheme has room for indexes up to 4.
    for (int k = 1; k < ways.size(); ++k)
        lines << Line(two, {}, u"page_4_%1"_s.arg(k + 2), u"2.11经营性资产脱钩分类明细表%1.fr3"_s.arg(k),
                      u"经营性资产脱钩分类明细表（%1）"_s.arg(ways.at(k)), SetSource::Decoupling, ways.at(k));
    lines << Line(two, {}, u"page_4_7"_s, u"2.11经营性资产脱钩情况汇总表.fr3"_s, u"经营性资产脱钩情况汇总表"_s,
                  SetSource::Sheet, u"adv_tgbb_hzb"_s);

    // This cover has no group, so unlike the statistics sheets after it, it does not depend on
    // which of the two groups is in front.
    SetLine cover = Line(four, {}, u"adv_czfmb"_s, u"0-0.fr3"_s, u"财政封面表"_s, SetSource::Sheet, u"adv_czfmb"_s);
    cover.statistics = true;
    lines << cover;
    // Three numberings meet here. Set 1 gives the files 1-1 to 1-6 and the grids adv_2_1 to
    // adv_2_6 under tab_xzdw; set 2 gives 2-1 to 2-7 and adv_3_1 to adv_3_7 under tab_sydw. The
    // grid's number is thus one above the file's, and the seventh title, 无形资产情况表, is used by set 2
    // alone.
    for (int set = 1; set <= 2; ++set) {
        const int count = set == 1 ? 6 : 7;
        for (int k = 1; k <= count; ++k) {
            SetLine l = Line(four, set == 1 ? u"tab_xzdw"_s : u"tab_sydw"_s, u"adv_%1_%2"_s.arg(set + 1).arg(k),
                             u"%1-%2.fr3"_s.arg(set).arg(k), kStatisticsSheets.at(k - 1), SetSource::Sheet,
                             u"adv_%1_%2"_s.arg(set + 1).arg(k));
            l.statistics = true;
            // Makes SelectSetLines drop the line while the other group is in front, even when all
            // pages are asked for; without it both groups' sheets would be printed together.
            l.groupAlone = true;
            lines << l;
        }
    }
    return lines;
}

// Here `name` becomes the sheet's name in the workbook, with no layout file involved. Excel
// accepts sheet names of at most 31 characters and no two alike in one book, which new lines have
// to respect. The balance sheet and fixed asset lines add no sheet of their own in
// WriteSetWorkbook; they decide whether the two fixed sheets are filled.
QList<SetLine> MakeWorkbenchExportLines()
{
    const QString one = u"T_page1"_s;
    QList<SetLine> lines;
    lines << Line(one, {}, u"T_2"_s, kBalanceSheet, kBalanceSheet, SetSource::BalanceSheet)
          << Line(one, {}, u"T_3"_s, kFixedAssets, kFixedAssets, SetSource::FixedAssets);
    const QList<std::tuple<QString, QString, QString>> sheets = {
        {u"tab_DBG_tdsb"_s, u"土地情况表"_s, u"land"_s},          {u"tab_DBG_fwsb"_s, u"房屋情况表"_s, u"buildings"_s},
        {u"tab_DB_zcmx_ty"_s, u"通用设备情况表"_s, u"general"_s}, {u"tab_DBG_clsb"_s, u"交通情况表"_s, u"vehicles"_s},
        {u"tab_DB_zcmx_zy"_s, u"专用情况表"_s, u"special"_s},     {u"tab_DB_zcmx_ww"_s, u"文物陈列品情况表"_s, u"relics"_s},
        {u"tab_DB_zcmx_ts"_s, u"图书档案情况表"_s, u"books"_s},   {u"tab_DB_zcmx_jj"_s, u"家具用具情况表"_s, u"furniture"_s},
        {u"tab_DBG_zclose"_s, u"报备情况表"_s, u"disposals"_s},   {u"tab_DBG_wxzc"_s, u"无形资产情况表"_s, u"intangibles"_s},
        {u"tab_DBG_rjsoft"_s, u"软件情况表"_s, u"software"_s},    {u"tab_DBG_zccz"_s, u"出租出借情况表"_s, u"leases"_s},
        {u"tab_DBG_dwtz"_s, u"对外投资情况表"_s, u"investments"_s},
    };
    for (const auto &[tab, name, key] : sheets)
        lines << Line(one, {}, tab, name, name, SetSource::List, key);
    const QList<std::tuple<QString, QString, QString>> deals = {
        {u"TPAGE2_3"_s, u"房屋进场交易表"_s, u"housedeals"_s},
        {u"TPAGE2_4"_s, u"其他资产进场交易表"_s, u"otherdeals"_s},
        {u"TPAGE2_5"_s, u"资产出售进场交易表"_s, u"saledeals"_s},
    };
    for (const auto &[tab, name, key] : deals)
        lines << Line(u"T_page2"_s, {}, tab, name, name, SetSource::List, key);
    return lines;
}

// This list and the three after it are read side by side by index, so they need the same length
// and order. Index 1, for example, joins 办公 (file name), tab_DBG_zccz_new2, 办公用房 (title) and
// leasesOffice (key). The loops run over the size of this list and fetch from the others with
// at(), which must not be given an index past the end.
const QStringList kLeaseClasses = {u"土地"_s, u"办公"_s, u"业务"_s, u"商业"_s, u"公有"_s, u"其他"_s};
const QStringList kLeaseClassTabs = {u"tab_DBG_zccz_new1"_s, u"tab_DBG_zccz_new2"_s, u"tab_DBG_zccz_new3"_s,
                                     u"tab_DBG_zccz_new4"_s, u"tab_DBG_zccz_new5"_s, u"tab_DBG_zccz_new6"_s};
const QStringList kLeaseClassCaptions = {u"土地"_s, u"办公用房"_s, u"业务用房"_s, u"商业用房"_s, u"公有住房"_s, u"其他房产"_s};
const QStringList kLeaseClassKeys = {u"leasesLand"_s,       u"leasesOffice"_s, u"leasesService"_s,
                                     u"leasesCommercial"_s, u"leasesHousing"_s, u"leasesOther"_s};
// Used for the printed titles, with the position giving both tab and key: the first way belongs to
// tab_DBG_zccz_tgfa1 and review1. The export table keeps its own wording in the same order.
const QStringList kReviewWays = {u"转变用途"_s, u"转让变卖"_s, u"划转移交"_s};

// Marks every line of a finished table, which is what sends its List lines to the operating-asset
// lists in RowsOfLine. The mark is needed because keys such as "land" and "buildings" are used by
// the workbench tables as well.
QList<SetLine> OfOperatingAssets(QList<SetLine> lines)
{
    for (SetLine &l : lines)
        l.operatingAssets = true;
    return lines;
}

// Lines inside the groups RzPage_gdzc and Rzpage_zccznew are taken when their group is in front,
// or when all pages are asked for: groupAlone stays unset, so here both groups can be printed in
// one set.
QList<SetLine> MakeOperatingAssetPrintLines()
{
    const QString one = u"T_page1"_s;
    const QString two = u"T_page2"_s;
    const QString assets = u"RzPage_gdzc"_s;
    const QString leases = u"Rzpage_zccznew"_s;
    QList<SetLine> lines;
    lines << Cover(u"T_1"_s, u"T_1"_s, u"0.1经营性资产清查.fr3"_s) << Cover(one, {}, u"0.1经营性资产清查.fr3"_s)
          << Line(one, {}, u"T_2"_s, u"1资产负债表.fr3"_s, kBalanceSheet, SetSource::BalanceSheet)
          << Line(one, assets, u"T_3"_s, u"2.0资产情况表.fr3"_s, kFixedAssets, SetSource::FixedAssets)
          << Line(one, assets, u"tab_DBG_tdsb"_s, u"2.1固定资产明细表(土地).fr3"_s, u"固定资产明细表(土地)"_s, SetSource::List,
                  u"land"_s)
          << Line(one, assets, u"tab_DBG_fwsb"_s, u"2.2固定资产明细表(房屋建筑物).fr3"_s, u"固定资产明细表(房屋建筑物)"_s,
                  SetSource::List, u"buildings"_s)
          << Line(one, assets, u"tab_DBG_fwsb_sy"_s, u"2.2固定资产明细表(商业用房).fr3"_s, u"固定资产明细表(商业用房)"_s,
                  SetSource::List, u"commercial"_s)
          << Line(one, {}, u"tab_DBG_dwtz"_s, u"2.9对外投资情况明细表.fr3"_s, u"对外投资情况明细表"_s, SetSource::List,
                  u"investments"_s)
          << Line(one, {}, u"tab_DBG_zccz"_s, u"2.8出租出借情况明细表.fr3"_s, u"出租出借情况明细表(2013年)"_s, SetSource::List,
                  u"leases2013"_s)
          << Line(one, leases, u"tab_DBG_zccz_new"_s, u"2.8.1出租出借情况明细表2014.fr3"_s, u"出租出借情况明细表(2014年)"_s,
                  SetSource::List, u"leases2014"_s);
    // For k = 3 this gives tab_DBG_zccz_new4, the layout 2.8.1出租出借情况明细表商业.fr3, the title
    // 出租出借情况明细表(商业用房) and the key leasesCommercial: the short class name goes into the file, the
    // caption into the title.
    for (int k = 0; k < kLeaseClasses.size(); ++k)
        lines << Line(one, leases, kLeaseClassTabs.at(k), u"2.8.1出租出借情况明细表%1.fr3"_s.arg(kLeaseClasses.at(k)),
                      u"出租出借情况明细表(%1)"_s.arg(kLeaseClassCaptions.at(k)), SetSource::List, kLeaseClassKeys.at(k));
    lines << Line(one, leases, u"tab_DBG_zccz_fssb"_s, u"2.8.5闲置设备明细表.fr3"_s, u"出租出借情况明细表(附属设备)"_s,
                  SetSource::List, u"ancillary"_s)
          << Line(one, {}, u"tab_DBG_zccz_xzzc"_s, u"2.8.2闲置资产情况表.fr3"_s, u"闲置资产情况表"_s, SetSource::List, u"idle"_s)
          << Line(one, {}, u"tab_DBG_zccz_xzzy"_s, u"2.8.4经营性资产转自用或闲置情况明细表.fr3"_s,
                  u"经营性资产转自用或闲置情况明细表"_s, SetSource::List, u"turned"_s)
          << Line(one, {}, u"tab_DBG_fwsb_zy"_s, u"2.8.3商业用房自用表.fr3"_s, u"商业用房自用表"_s, SetSource::List, u"ownUse"_s)
          << Line(one, {}, u"adv_jybb_hzb"_s, u"3.0经营性资产情况汇总表.fr3"_s, u"经营性资产情况汇总表"_s, SetSource::Sheet,
                  u"adv_jybb_hzb"_s);
    lines << Cover(two, {}, u"0.1脱钩方案审核表.fr3"_s);
    for (int k = 0; k < kReviewWays.size(); ++k)
        lines << Line(two, {}, u"tab_DBG_zccz_tgfa%1"_s.arg(k + 1), u"2.8.6脱钩方案审核表%1.fr3"_s.arg(k + 1),
                      u"脱钩方案审核表(%1)"_s.arg(kReviewWays.at(k)), SetSource::List, u"review%1"_s.arg(k + 1));
    return lines;
}

QList<SetLine> MakeOperatingAssetExportLines()
{
    const QString one = u"T_page1"_s;
    const QString assets = u"RzPage_gdzc"_s;
    const QString leases = u"Rzpage_zccznew"_s;
    QList<SetLine> lines;
    lines << Line(one, {}, u"T_2"_s, kBalanceSheet, kBalanceSheet, SetSource::BalanceSheet)
          << Line(one, assets, u"T_3"_s, kFixedAssets, kFixedAssets, SetSource::FixedAssets);
    // Appends to `lines` by reference, so calls mixed with direct appends keep their order. The
    // sheet name doubles as the title, which also appears in the refusal when a list cannot be
    // found.
    const auto add = [&lines](const QString &group, const QString &tab, const QString &name, const QString &key) {
        lines << Line(u"T_page1"_s, group, tab, name, name, SetSource::List, key);
    };
    add(assets, u"tab_DBG_tdsb"_s, u"土地情况表"_s, u"land"_s);
    add(assets, u"tab_DBG_fwsb"_s, u"房屋情况表"_s, u"buildings"_s);
    add(assets, u"tab_DBG_fwsb_sy"_s, u"商业用房情况表"_s, u"commercial"_s);
    add({}, u"tab_DBG_dwtz"_s, u"对外投资情况表"_s, u"investments"_s);
    add({}, u"tab_DBG_zccz"_s, u"出租出借情况表(2013年)"_s, u"leases2013"_s);
    add(leases, u"tab_DBG_zccz_new"_s, u"出租出借情况表(2014年)"_s, u"leases2014"_s);
    for (int k = 0; k < kLeaseClasses.size(); ++k)
        add(leases, kLeaseClassTabs.at(k), u"出租出借情况表(%1)"_s.arg(kLeaseClassCaptions.at(k)), kLeaseClassKeys.at(k));
    add(leases, u"tab_DBG_zccz_fssb"_s, u"出租出借情况表(设备)"_s, u"ancillary"_s);
    add({}, u"tab_DBG_zccz_xzzc"_s, u"资产闲置情况表"_s, u"idle"_s);
    add({}, u"tab_DBG_zccz_xzzy"_s, u"经营性资产转闲置或自用"_s, u"turned"_s);
    add({}, u"tab_DBG_fwsb_zy"_s, u"商业用房自用情况表"_s, u"ownUse"_s);
    // the sheet of the second review list says 转让变现 where its tab says 转让变卖
    const QStringList sheetWays = {u"转变用途"_s, u"转让变现"_s, u"划转移交"_s};
    for (int k = 0; k < sheetWays.size(); ++k)
        lines << Line(u"T_page2"_s, {}, u"tab_DBG_zccz_tgfa%1"_s.arg(k + 1), u"脱钩审核表(%1)"_s.arg(sheetWays.at(k)),
                      u"脱钩审核表(%1)"_s.arg(sheetWays.at(k)), SetSource::List, u"review%1"_s.arg(k + 1));
    return lines;
}

// --- values and texts -------------------------------------------------------------------------

QString UnitLine(const QString &unitName)
{
    return u"编制单位："_s + unitName.trimmed();
}

// Prefers a7 and falls back to dwdm when a7 is blank or absent. A request without a unit row gives
// an empty code.
QString UnitCodeOf(const SetRequest &request)
{
    const QString a7 = request.unit.value(u"a7"_s).toString().trimmed();
    return a7.isEmpty() ? request.unit.value(u"dwdm"_s).toString().trimmed() : a7;
}

// Empty when the request has no unit row; for the operating-asset lists an empty level code stands
// for every unit rather than for none.
QString LevelCodeOf(const SetRequest &request)
{
    return request.unit.value(u"xx_1"_s).toString().trimmed();
}

// --- the two sheets ---------------------------------------------------------------------------

// The sheet of a year filled for the request's unit (its seals checked).
report::GridTemplate FilledSheet(const db::Database &db, const UnitScope &scope, SetSource source,
                                 const SetRequest &request)
{
    // Loads and checks both sheets although one is used, and does so at each call, so a set
    // holding both of them reads them twice.
    const CheckedSheets checked = LoadCheckedSheets(db, scope, request.year, UnitCodeOf(request));
    if (source == SetSource::BalanceSheet)
        return FilledBalanceSheet(BalanceSheetLayout(db, request.year), checked.balance);
    return FilledFixedAssetTable(FixedAssetLayout(db, request.year), checked.assets);
}

// A column letter row ("A", "B" ...) heads some layouts: it is no heading a reader needs.
bool IsLetterRow(const report::GridTemplate &sheet, int row)
{
    static const QRegularExpression letters(u"^[A-Z]{1,2}$"_s);
    bool any = false;
    for (int c = 0; c < sheet.columns; ++c) {
        const QString text = sheet.text(c, row).trimmed();
        if (text.isEmpty())
            continue;
        if (!letters.match(text).hasMatch())
            return false;
        any = true;
    }
    return any;
}

// A filled sheet as printed rows: its first row of headings (the first row with two texts or more
// that is no row of column letters) over every row below it, the columns right of the fixed ones.
report::SheetGrid SheetGridOf(const report::GridTemplate &sheet)
{
    report::SheetGrid grid;
    // Skips the fixed columns but leaves at least one column when the sheet has any: 1 fixed of 5
    // starts at column 1, 1 fixed of 1 starts at column 0. SheetPage computes its start the same
    // way, and the two must agree or the widths would fall on the wrong columns.
    const int first = std::min(sheet.fixedColumns, std::max(0, sheet.columns - 1));
    int heading = -1;
    // A title row with a single text is passed over by the count, a row of column letters by
    // IsLetterRow. Rows above the heading found are left out of the printed grid altogether.
    for (int r = 0; r < sheet.rows && heading < 0; ++r) {
        int texts = 0;
        for (int c = first; c < sheet.columns; ++c)
            texts += sheet.text(c, r).trimmed().isEmpty() ? 0 : 1;
        if (texts >= 2 && !IsLetterRow(sheet, r))
            heading = r;
    }
    // Without a heading row the captions are empty but still one per column, and because `heading`
    // is then -1 the row loop below starts at row 0 and loses nothing.
    for (int c = first; c < sheet.columns; ++c)
        grid.captions << (heading < 0 ? QString() : sheet.text(c, heading).trimmed());
    for (int r = heading + 1; r < sheet.rows; ++r) {
        QStringList cells;
        bool any = false;
        for (int c = first; c < sheet.columns; ++c) {
            cells << sheet.text(c, r).trimmed();
            any = any || !cells.last().isEmpty();
        }
        // Wholly blank rows are dropped, so a row's position in the printed grid may differ from
        // its row in the sheet.
        if (any)
            grid.rows << cells;
    }
    return grid;
}

// --- the lists --------------------------------------------------------------------------------

bool Summed(const ListColumn &c)
{
    return c.subtotal == ListSubtotal::Sum || c.subtotal == ListSubtotal::Sum2 || c.number;
}

}  // namespace

// Puts the leading unit columns first, as plain text columns, then the list's own columns that are
// neither hidden nor without caption. Leading columns are not filtered, so the caller passes just
// the ones to be shown. The order made here is the order on the page and in the workbook.
QList<PageColumn> ListColumnsShown(const QList<std::pair<QString, QString>> &leading, const QList<ListColumn> &columns)
{
    QList<PageColumn> shown;
    for (const auto &[field, caption] : leading)
        shown << PageColumn{field, caption, false};
    for (const ListColumn &c : columns)
        if (!c.hidden && !c.caption.isEmpty())
            shown << PageColumn{c.field, c.caption, Summed(c)};
    return shown;
}

namespace {

// Returns the columns together with the rows, which are keyed by field, so a field that is fetched
// but has no column here is simply not shown.
ListRows LoadListRows(const db::Database &db, const UnitScope &scope, const SetLine &line, const SetRequest &request,
                      const QString &ownName)
{
    ListRows out;
    // Has to come before the search by key: the key of a decoupling line is a way, not the key of
    // a detail list.
    if (line.source == SetSource::Decoupling) {
        DecouplingListRequest r;
        r.levelCode = LevelCodeOf(request);
        r.year = request.year;
        r.ownName = ownName;
        r.way = line.key;
        r.viewMode = request.viewMode;
        for (const auto &[field, caption] : DecouplingListColumns())
            out.columns << PageColumn{field, caption, false};
        out.rows = DecouplingList(scope, r).rows(db);
        return out;
    }
    if (const DetailList *list = FindDetailList(line.key)) {
        AnnualViewRequest r;
        r.year = request.year;
        r.unitCode = UnitCodeOf(request);
        r.levelCode = LevelCodeOf(request);
        r.viewMode = request.viewMode;
        r.unitStatus = request.unitStatus;
        r.assetStatus = request.assetStatus;
        QList<std::pair<QString, QString>> leading;
        // The loop fixes the order upname, levels, xx_1, whatever order the list names them in,
        // and takes only those the list has.
        for (const QString &f : {u"upname"_s, u"levels"_s, u"xx_1"_s})
            if (list->leading.contains(f))
                leading.push_back({f, list->leadingCaptions.value(f)});
        out.columns = ListColumnsShown(leading, list->columns);
        out.rows = DetailListQuery(scope, r, *list, ownName).rows(db);
        return out;
    }
    throw Refusal(u"没有报表“%1”的数据来源。"_s.arg(line.title));
}

// Counterpart of LoadListRows for the operating-asset window. The leading columns do not come from
// the list's design: levels and xx_1 are put before it in each list, upname only where parentShown
// is set, and the heading of xx_1 varies with the list.
ListRows LoadOperatingRows(const db::Database &db, const UnitScope &scope, const SetLine &line,
                           const SetRequest &request, const QString &ownName)
{
    const OperatingAssetList *list = FindOperatingAssetList(line.key);
    if (!list)
        throw Refusal(u"没有报表“%1”的数据来源。"_s.arg(line.title));
    OperatingAssetRequest r;
    r.year = request.year;
    r.levelCode = LevelCodeOf(request);
    r.ownName = ownName;
    r.viewMode = request.viewMode;
    QList<std::pair<QString, QString>> leading;
    if (list->parentShown)
        leading.push_back({u"upname"_s, u"主管单位"_s});
    leading.push_back({u"levels"_s, u"级次"_s});
    leading.push_back({u"xx_1"_s, list->levelCaption});
    ListRows out;
    out.columns = ListColumnsShown(leading, list->design.columns);
    out.rows = OperatingAssetListQuery(scope, r, *list).rows(db);
    return out;
}

// --- the pages --------------------------------------------------------------------------------

report::Paper SetPaper()
{
    report::Paper paper;
    paper.orientation = QPageLayout::Landscape;
    return paper;
}

// Common frame of list and sheet pages: the title, the unit at the left and the year at the right,
// 2014 giving 2014年度. The callers add the columns, which are still empty here.
report::TableDesign PageDesign(const QString &title, const SetRequest &request)
{
    report::TableDesign design;
    design.title = title;
    design.unitLeft = UnitLine(request.unitName);
    design.unitRight = request.year + u"年度"_s;
    design.paper = SetPaper();
    design.titleSize = 14;
    design.footerCenter = u"第 {page} 页"_s;
    return design;
}

}  // namespace

report::LaidOutDocument ListPage(const QString &title, const ListRows &list, const SetRequest &request)
{
    report::TableDesign design = PageDesign(title, request);
    // Shares the width evenly but gives no column less than 10. On a content width of 270, 9
    // columns get 30 each, while 30 columns would get 9 and are held at 10, together 300 and so
    // wider than the paper. The inner maximum avoids dividing by zero for a list without columns.
    const double width = std::max(10.0, design.paper.contentWidth() / double(std::max<qsizetype>(1, list.columns.size())));
    // Lists of 15 columns or more get the small type, as their columns are narrow.
    if (list.columns.size() > 14)
        design.fontSize = 7;
    // Collected in step with the design's columns, because the report table picks the values out
    // of each row map by these names.
    QStringList fields;
    for (const PageColumn &c : list.columns) {
        design.columns << report::tableColumn(c.caption, c.field, width, c.number ? Qt::AlignRight : Qt::AlignLeft);
        fields << c.field;
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(list.rows, fields));
}

namespace {

// A sheet's page: its columns as wide as the layout has them, across the page.
report::LaidOutDocument SheetPage(const SetLine &line, const report::GridTemplate &sheet, const SetRequest &request)
{
    report::TableDesign design = PageDesign(line.title, request);
    const int first = std::min(sheet.fixedColumns, std::max(0, sheet.columns - 1));
    // Pixel widths are scaled to the page by their share of the total, with 64 for a column that
    // has no width of its own. Widths of 64, 128 and 64 on a content width of 280 become 70, 140
    // and 70. A total of 0 leaves the design without columns instead of dividing by it.
    double pixels = 0;
    for (int c = first; c < sheet.columns; ++c)
        pixels += sheet.widths.value(c, 64);
    for (int c = first; c < sheet.columns && pixels > 0; ++c) {
        report::TableColumn column;
        column.width = design.paper.contentWidth() * sheet.widths.value(c, 64) / pixels;
        design.columns << column;
    }
    return report::SheetGridDocument(design, SheetGridOf(sheet));
}

// The cover captions of the printed sheet: left the cells of column 1, right those of column 3.
struct CoverCaption {
    // `column` and `row` are the cell's position in the cover grid as filled by CoverTextsOf, not
    // its place on the page. `cut` marks values printed without their first four characters.
    QString caption;
    int column;
    int row;
    bool cut;
};

// Within each side the order of the entries is the order down the page. Positions have to match
// CoverCellFields; a cell filled there but not named here, such as (3, 3), is not printed.
const QList<CoverCaption> &CoverCaptions()
{
    static const QList<CoverCaption> captions = {
        {u"单位名称："_s, 1, 0, false},   {u"负  责  人"_s, 1, 1, false},  {u"联系电话"_s, 1, 2, false},
        {u"单位层次代码"_s, 1, 3, false}, {u"单位类型"_s, 1, 4, true},     {u"单位垂管状况"_s, 1, 5, true},
        {u"行政区划"_s, 1, 6, true},      {u"财务制度"_s, 1, 7, true},     {u"同级财政单位层次代码"_s, 1, 8, false},
        {u"单位地址"_s, 1, 9, false},     {u"邮政编码"_s, 1, 10, false},   {u"批准设立单位"_s, 1, 11, false},
        {u"批准设立文号"_s, 1, 12, false}, {u"备注"_s, 1, 13, false},      {u"联系手机"_s, 1, 15, false},
        {u"开户行"_s, 1, 16, false},      {u"填报类型"_s, 1, 17, false},   {u"映射类型"_s, 1, 18, false},
        {u"资产负责人"_s, 3, 0, false},   {u"经  办  人"_s, 3, 1, false},  {u"组织机构代码"_s, 3, 2, false},
        {u"单位基本性质"_s, 3, 4, true},  {u"预算级次"_s, 3, 5, true},     {u"行业"_s, 3, 6, true},
        {u"管理办法"_s, 3, 7, true},      {u"所属财政关系"_s, 3, 8, true}, {u"编制人数"_s, 3, 10, false},
        {u"成立日期"_s, 3, 12, false},    {u"电子邮箱"_s, 3, 15, false},   {u"帐号"_s, 3, 16, false},
        {u"报送日期"_s, 3, 17, false},    {u"财政预算代码"_s, 3, 18, false},
    };
    return captions;
}

QString CoverValue(const QHash<QPoint, QString> &cells, const CoverCaption &c)
{
    const QString text = cells.value(QPoint(c.column, c.row));
    // Drops the first four characters and keeps at most 100 after them: "0101ABC" prints as "ABC".
    // A text of four characters or fewer prints as nothing, so `cut` suits only cells that carry
    // such a prefix.
    return c.cut ? text.mid(4, 100).trimmed() : text;
}

// Lays the cover out as a report with one detail row per pair of captions, so the cells are
// ordinary ruled fields. With an empty unit line the title band shrinks from 22 to 16 and the line
// is left out.
report::LaidOutDocument CoverPage(const QHash<QPoint, QString> &cells, const report::Paper &paper,
                                  const QString &unitLine)
{
    report::ReportLayout layout;
    layout.name = kCoverTitle;
    layout.paper = paper;
    const double width = paper.contentWidth();
    // Two captions of 0.18 and two values of 0.32 make up exactly the full width; changing one
    // share means changing another.
    const double caption = width * 0.18;
    const double value = width * 0.32;
    const double height = 8;
    layout.title.height = unitLine.isEmpty() ? 16 : 22;
    layout.title.add(report::Element::label(QRectF(0, 0, width, 12), kCoverTitle)
                         .withFont(16, true)
                         .aligned(Qt::AlignCenter));
    if (!unitLine.isEmpty())
        layout.title.add(report::Element::label(QRectF(0, 14, width, 6), unitLine).withFont(9));
    layout.detail.height = height;
    const QList<std::pair<QString, double>> cellsOfRow = {
        {u"c1"_s, caption}, {u"v1"_s, value}, {u"c2"_s, caption}, {u"v2"_s, value}};
    double x = 0;
    for (const auto &[field, w] : cellsOfRow) {
        layout.detail.add(report::Element::dbField(QRectF(x, 0, w, height), field).withFont(9).ruled().shrunk());
        x += w;
    }
    QList<CoverCaption> left;
    QList<CoverCaption> right;
    for (const CoverCaption &c : CoverCaptions())
        (c.column == 1 ? left : right) << c;
    report::ReportTable rows({u"c1"_s, u"v1"_s, u"c2"_s, u"v2"_s});
    // The sides are paired by position in their lists, not by grid row: the fourth line has grid
    // row 3 at the left and grid row 4 at the right. The left side has 18 entries and the right
    // 14, so the last four lines are filled up with blanks to keep four cells a row.
    for (int i = 0; i < std::max(left.size(), right.size()); ++i) {
        QVariantList row;
        for (const QList<CoverCaption> *side : {&left, &right}) {
            if (i < side->size())
                row << side->at(i).caption << CoverValue(cells, side->at(i));
            else
                row << QString() << QString();
        }
        rows.appendRow(row);
    }
    return report::layoutReport(layout, rows);
}

// Every page of a set is laid out on the set's paper.
void Append(report::LaidOutDocument &set, const report::LaidOutDocument &page)
{
    set.pages += page.pages;
    set.notices += page.notices;
}

// The sheets of the windows by grid name, read once per run.
class SheetCache {
public:
    SheetCache(const db::Database &db, const UnitScope &scope, const SetRequest &request)
        : m_db(db), m_scope(scope), m_request(request)
    {
    }
    // A name that is none of the three summaries is looked up among the finance grids, so a
    // misspelt one costs a full load of them before it is refused. The unit is passed in two ways:
    // the analysis and operating-asset summaries want dwdm and fall back on the unit code, the
    // decoupling summary takes the unit code, which prefers a7.
    report::GridTemplate sheet(const QString &grid)
    {
        const QString code = UnitCodeOf(m_request);
        const QString dwdm = m_request.unit.value(u"dwdm"_s).toString().trimmed();
        if (grid == u"adv_zcfxbb"_s)
            return LoadAssetAnalysisSheet(m_db, m_scope, dwdm.isEmpty() ? code : dwdm, m_request.year);
        if (grid == u"adv_tgbb_hzb"_s)
            return LoadDecouplingSummary(m_db, m_scope, code, m_request.year);
        if (grid == u"adv_jybb_hzb"_s)
            return LoadOperatingAssetSummary(m_db, m_scope, dwdm.isEmpty() ? code : dwdm, m_request.year);
        // An unset optional means not loaded yet, which differs from loaded without grids; the
        // load therefore runs once even if it yields nothing.
        if (!m_finance) {
            m_finance = LoadFinanceTables(m_db, m_scope, m_request.unit, m_request.year);
        }
        if (!m_finance->contains(grid))
            throw Refusal(u"没有报表“%1”的数据来源。"_s.arg(grid));
        return m_finance->value(grid);
    }

private:
    const db::Database &m_db;
    const UnitScope &m_scope;
    const SetRequest &m_request;
    // Filled by the first request for a finance grid and shared by the other statistics sheets of
    // the run.
    std::optional<StatisticsGrids> m_finance;
};

// The single way to a list's rows for print and export. Decoupling lines go to LoadListRows even
// in a marked table, since only that function knows them.
ListRows RowsOfLine(const db::Database &db, const UnitScope &scope, const SetLine &line, const SetRequest &request,
                    const QString &ownName)
{
    if (line.source == SetSource::List && line.operatingAssets)
        return LoadOperatingRows(db, scope, line, request, ownName);
    return LoadListRows(db, scope, line, request, ownName);
}

// --- the workbook -----------------------------------------------------------------------------

// Writes a filled sheet's texts where the set's workbook has them: grid cell (c, r) at sheet row
// r + rowOffset (counted from 1) and column c; amounts only in `values` (numbers where they read
// as one), other cells as labels; the fixed column and the first row of the grid are no part of it.
void WriteFixedSheet(office::XlsxWriter &book, int ws, const report::GridTemplate &sheet, int rowOffset,
                     const QList<int> &valueColumns, const QList<int> &allValueColumns, bool filled)
{
    // Visits only the cells that have a text, in whatever order the map holds them, as each is
    // written to its own address. Grid cell (3, 3) with an offset of 2 goes to row index 4 and
    // column index 2, which is C5 in the workbook; with an offset of 3 it is C6.
    for (auto it = sheet.texts.begin(); it != sheet.texts.end(); ++it) {
        const int c = it.key().x();
        const int r = it.key().y();
        if (c < 1 || r < 1 || it.value().isEmpty())
            continue;
        // Rows 1 and 2 of an amount column are headings and are written as labels; from row 3 on
        // its cells are amounts.
        const bool valueColumn = allValueColumns.contains(c) && r >= 3;
        // Drops amounts when the sheet was not chosen, so that only the form is written, and also
        // amounts in columns the year does not have, which are in allValueColumns but not in
        // valueColumns.
        if (valueColumn && (!filled || !valueColumns.contains(c)))
            continue;
        const QString text = valueColumn ? it.value().trimmed() : it.value();
        bool number = false;
        const double value = text.toDouble(&number);
        if (valueColumn && number && std::isfinite(value))
            book.writeNumber(ws, r + rowOffset - 1, c - 1, value);
        else
            book.writeString(ws, r + rowOffset - 1, c - 1, text);
    }
}

}  // namespace

void WriteListSheet(office::XlsxWriter &book, int ws, const ListRows &list)
{
    QStringList captions;
    for (const PageColumn &c : list.columns)
        captions << c.caption;
    // The number of heading rows depends on the captions, so the data has to start at the returned
    // count and not at a fixed row.
    const int headerRows = office::WriteStackedHeadings(book, ws, 0, captions);
    for (int r = 0; r < list.rows.size(); ++r)
        for (int c = 0; c < list.columns.size(); ++c) {
            const QVariant value = list.rows.at(r).value(list.columns.at(c).field);
            // A field missing from the row map is null as well; the cell is still written so that
            // its border closes the table.
            if (value.isNull())
                book.writeBlank(ws, headerRows + r, c, office::CellStyle::Border);
            else
                book.writeValue(ws, headerRows + r, c, value, office::CellStyle::Border);
        }
    // Counts two units per character, as wide Chinese characters need, plus two, held between 8
    // and 30: 级次 gives 6 and becomes 8, 主管单位 gives 10, a caption of 15 characters gives 32 and
    // becomes 30.
    for (int c = 0; c < list.columns.size(); ++c)
        book.setColumnWidth(ws, c, std::clamp(double(list.columns.at(c).caption.size()) * 2 + 2, 8.0, 30.0));
}

// Built at the first call and kept for the life of the program, as in the three functions that
// follow, so callers may hold on to the reference and to pointers into the list.
const QList<SetLine> &WorkbenchPrintLines()
{
    static const QList<SetLine> lines = MakeWorkbenchPrintLines();
    return lines;
}

const QList<SetLine> &WorkbenchExportLines()
{
    static const QList<SetLine> lines = MakeWorkbenchExportLines();
    return lines;
}

const QList<SetLine> &OperatingAssetPrintLines()
{
    static const QList<SetLine> lines = OfOperatingAssets(MakeOperatingAssetPrintLines());
    return lines;
}

const QList<SetLine> &OperatingAssetExportLines()
{
    static const QList<SetLine> lines = OfOperatingAssets(MakeOperatingAssetExportLines());
    return lines;
}

// Applies the tests from the outside in: the top page, then the group, then the tab. With top
// T_page1, active tab T_2 and allPages off, the workbench print table yields the balance sheet
// alone; with allPages on it yields every line of T_page1, cover included. An empty result is
// possible and is left to the caller.
QList<SetLine> SelectSetLines(const QList<SetLine> &lines, const SetChoice &choice)
{
    QList<SetLine> taken;
    for (const SetLine &line : lines) {
        if (line.top != choice.top)
            continue;
        if (!line.group.isEmpty()) {
            const bool groupInFront = choice.active.contains(line.group);
            // A line in a group that is not in front survives only when all pages are asked for
            // and the group may be printed along with others.
            if (!groupInFront && (line.groupAlone || !choice.allPages))
                continue;
        }
        // A line without a tab cannot be in front, so only allPages brings it in. A line whose tab
        // is its own top is always taken once the top matches.
        if (line.tab.isEmpty() ? choice.allPages
                               : (line.tab == line.top || choice.allPages || choice.active.contains(line.tab)))
            taken << line;
    }
    return taken;
}

// Years are compared as text, which orders them correctly as long as they have four digits. For
// 1-1.fr3 of the statistics, 2013 gives lsexcel\fr3\13报表\1-1.fr3, 2014 gives
// lsexcel\fr3\13报表2014\1-1.fr3 and 2016 gives lsexcel\fr32016\13报表2014\1-1.fr3: the year joins the
// fr3 folder from 2015 on, while the inner folder changes in 2014 and then stays.
QString WorkbenchLayoutPath(const SetLine &line, const QString &year)
{
    QString path = u"lsexcel\\fr3"_s;
    if (year >= u"2015"_s)
        path += year;
    path += u"\\"_s;
    if (line.statistics)
        path += (year >= u"2014"_s ? u"13报表2014\\"_s : u"13报表\\"_s);
    return path + line.name;
}

QString OperatingAssetLayoutPath(const SetLine &line)
{
    return u"lsexcel\\fr3\\"_s + line.name;
}

QString NothingToPrintText()
{
    return u"您所选择的报表不需要打印！"_s;
}

QString NothingToExportText()
{
    return u"您所选择的页面没有可导出的报表，未写入文件！"_s;
}

// Lays out each line in turn and strings the pages together in the order given. An empty list of
// lines yields a document without pages, not a refusal; a refusal at a later line discards the
// pages already made.
report::LaidOutDocument PrintReportSet(const db::Database &db, const UnitScope &scope, const QList<SetLine> &lines,
                                       const SetRequest &request)
{
    report::LaidOutDocument set;
    set.title = u"报表打印"_s;
    set.pageSizeMm = SetPaper().sizeMm();
    set.orientation = SetPaper().orientation;
    const QString ownName = OwnDepartmentName(db);
    SheetCache sheets(db, scope, request);
    for (const SetLine &line : lines) {
        switch (line.source) {
        case SetSource::Cover: {
            // the cover of the unit the set is for (its row of the year, or the own unit's cover
            // when that is the unit shown), so the page is the unit its heading names
            QVariantMap cover = request.unit;
            if (cover.isEmpty()) {
                // Without a unit row the cover is read from fmb within the operator's scope; the
                // constant 1=1 gives the scope's condition something to be appended to, and its
                // values stay bound.
                const SqlCondition scoped = scope.condition(u"dwdm"_s);
                cover = db.row(u"select * from fmb where 1=1"_s + scoped.text, scoped.params);
            }
            Append(set, CoverPage(CoverTextsOf(cover), SetPaper(), UnitLine(request.unitName)));
            break;
        }
        case SetSource::BalanceSheet:
        case SetSource::FixedAssets:
            Append(set, SheetPage(line, FilledSheet(db, scope, line.source, request), request));
            break;
        case SetSource::Sheet:
            Append(set, SheetPage(line, sheets.sheet(line.key), request));
            break;
        case SetSource::List:
        case SetSource::Decoupling:
            Append(set, ListPage(line.title, RowsOfLine(db, scope, line, request, ownName), request));
            break;
        }
    }
    return set;
}

// The book always begins with the balance sheet and the fixed asset sheet, chosen or not, followed
// by one sheet for each list in the order of the lines. The result is the number of sheets: a
// choice of the balance sheet and two lists returns 4, and a single list returns 3.
int WriteSetWorkbook(const db::Database &db, const UnitScope &scope, const QList<SetLine> &lines,
                     const SetRequest &request, const QString &path)
{
    if (lines.isEmpty())
        throw Refusal(NothingToExportText());
    // everything is read before the file is begun, so that a refusal leaves no file behind
    const auto taken = [&lines](SetSource source) {
        return std::any_of(lines.begin(), lines.end(), [source](const SetLine &l) { return l.source == source; });
    };
    const bool balanceTaken = taken(SetSource::BalanceSheet);
    const bool assetsTaken = taken(SetSource::FixedAssets);
    // A sheet not chosen is represented by the year's empty layout, so the workbook still has its
    // form, without unit line and amounts.
    const report::GridTemplate balance = balanceTaken ? FilledSheet(db, scope, SetSource::BalanceSheet, request)
                                                      : BalanceSheetLayout(db, request.year);
    const report::GridTemplate assets = assetsTaken ? FilledSheet(db, scope, SetSource::FixedAssets, request)
                                                    : FixedAssetLayout(db, request.year);
    const QString ownName = OwnDepartmentName(db);
    QList<std::pair<QString, ListRows>> added;
    for (const SetLine &line : lines)
        if (line.source == SetSource::List || line.source == SetSource::Decoupling)
            added.push_back({line.name, RowsOfLine(db, scope, line, request, ownName)});

    // A year that does not begin with four digits turns into 0 and is treated like the years
    // before 2011.
    const int year = request.year.left(4).toInt();
    office::XlsxWriter book(path);
    const int fzb = book.addSheet(kBalanceSheet);
    book.writeString(fzb, 0, 0, kBalanceSheet, office::CellStyle::Bold);
    if (balanceTaken)
        book.writeString(fzb, 1, 0, UnitLine(request.unitName));   // row 2, column 1
    // Columns 15 and 16 are amounts from 2011 on. The full set is passed as well, so that for 2010
    // their cells are recognised as amounts and left out instead of being written as labels.
    QList<int> balanceValues{3, 4, 7, 8, 11, 12};
    if (year > 2010)
        balanceValues << 15 << 16;
    // grid row r in sheet row r + 2
    WriteFixedSheet(book, fzb, balance, 2, balanceValues, {3, 4, 7, 8, 11, 12, 15, 16}, balanceTaken);
    const int gdzcb = book.addSheet(kFixedAssets);
    book.writeString(gdzcb, 0, 0, u"固定资产基本情况表"_s, office::CellStyle::Bold);
    if (assetsTaken)
        book.writeString(gdzcb, 2, 0, UnitLine(request.unitName));   // row 3, column 1
    // Column 9 is the reverse case: an amount up to 2010 and left empty from 2011 on.
    QList<int> assetValues{3, 6};
    if (year < 2011)
        assetValues << 9;
    // grid row r in sheet row r + 3
    WriteFixedSheet(book, gdzcb, assets, 3, assetValues, {3, 6, 9}, assetsTaken);
    for (const auto &[name, list] : added)
        WriteListSheet(book, book.addSheet(name), list);
    book.save();
    return 2 + int(added.size());
}

// Ties each cell of the cover grid, as column and row, to its field in the unit's row.
// CoverCaptions refers to the same positions, so moving a cell here means moving its caption too.
const QList<CoverCellField> &CoverCellFields()
{
    static const QList<CoverCellField> cells = {
        {1, 0, "a1"},    {3, 0, "a8"},     {1, 1, "a2"},    {3, 1, "a3"},   {1, 2, "a6"},    {3, 2, "a7"},
        {1, 3, "xx_1"},  {3, 3, "updwdm"}, {1, 4, "a12"},   {3, 4, "a10"},  {1, 5, "xx_2"},  {3, 5, "a11"},
        {1, 6, "a13"},   {3, 6, "xx_3"},   {1, 7, "yl1"},   {3, 7, "a9"},   {1, 8, "xx_4"},  {3, 8, "a16"},
        {1, 9, "a4"},    {3, 9, "xx_9"},   {1, 10, "xx_5"}, {3, 10, "a14"}, {1, 11, "xx_6"}, {3, 11, "a15"},
        {1, 12, "xx_7"}, {3, 12, "a5"},    {1, 13, "xx_8"}, {1, 15, "zz_1"}, {3, 15, "zz_2"}, {1, 16, "bank"},
        {3, 16, "zh"},   {1, 17, "tblx"},  {1, 18, "hy"},   {3, 18, "cz_ysdm"},
    };
    return cells;
}

// Positions for a different cover grid with its values in column 2; CoverTextsOf does not read
// this table.
const QList<CoverCellField> &TransactionCoverCellFields()
{
    static const QList<CoverCellField> cells = {
        {2, 4, "a1"}, {2, 5, "a7"}, {2, 6, "a2"}, {2, 7, "a3"}, {2, 8, "a6"}, {2, 9, "a4"},
    };
    return cells;
}

// Makes an entry for each mapped cell: a field that is missing or null in the unit's row becomes
// an empty text, so an empty map yields a blank cover rather than an error.
QHash<QPoint, QString> CoverTextsOf(const QVariantMap &unit)
{
    QHash<QPoint, QString> cells;
    for (const CoverCellField &c : CoverCellFields())
        cells.insert(QPoint(c.column, c.row), unit.value(QString::fromLatin1(c.field)).toString().trimmed());
    return cells;
}

// The cover on its own, on the default paper and not the landscape paper of a set, and without the
// unit line.
report::LaidOutDocument CoverSheetDocument(const QHash<QPoint, QString> &cells)
{
    report::LaidOutDocument document = CoverPage(cells, report::Paper{}, {});
    document.title = kCoverTitle;
    return document;
}

}  // namespace quorin::annualworkbench
