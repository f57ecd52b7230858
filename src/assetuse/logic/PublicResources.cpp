/*
 * Reads a year's public-resource projects and the documents of the listed units, and turns project
 * and unit data into grids, a paired summary, cover fields and print layouts. The summary takes
 * two steps: PublicResourceSummary groups, pairs and sorts the rows, then SummaryMergedCells
 * derives cells by comparing neighbouring rows, so it needs them in that order. ResourceDocument
 * picks a layout by print kind and passes it with the caller's rows to PrintList, except for the
 * cover, which is drawn line by line from UnitCoverFields.
 */
#include "assetuse/logic/PublicResources.h"

#include <algorithm>

#include "report/LayoutEngine.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

QStringList ProjectYears() { return {u"2007"_s, u"2008"_s, u"2009"_s, u"2010"_s}; }
QString DefaultProjectYear() { return u"2008"_s; }

// The text is also the ntype value the project query looks for, so changing it changes which rows
// are found. PublicResourceSummary spells both texts out itself and has to be changed along with
// it.
QString ProjectListType(ProjectList list) { return list == ProjectList::Implemented ? u"已实行"_s : u"拟实行"_s; }

QList<QVariantMap> PublicResourceProjects(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &year,
                                          ProjectList list)
{
    // The values are bound in the order of the placeholders, type first and then year.
    return ListedUnitRows(db, session, chosen, u"vrk_ggzygl"_s, {u" and ntype=? and nd=?"_s, {ProjectListType(list), year}},
                          u"dwbm, xm_name"_s);
}

QList<GridColumn> ProjectColumns(ProjectList list)
{
    QList<GridColumn> columns{{u"nd"_s, u"年度"_s}, {u"xm_zgdw"_s, u"主办单位"_s}, {u"xm_name"_s, u"公共资源项目名称"_s},
                              {u"xm_memo"_s, u"项目内容说明(原因)"_s}};
    // Columns are appended in display order, in stages, because the two lists differ in the
    // middle. The 市场化配置计划 group must stay unbroken: its first columns end this step and 分管领导 and
    // 责任部门 open the next. Planned projects get just pz_wzsj here, titled 完成时限 instead of 完成时间.
    if (list == ProjectList::Implemented)
        columns << GridColumn{u"xm_pzsx"_s, u"配置生效"_s}
                << GridColumn{u"pz_fscs"_s, u"市场化配置计划|推行市场化运作方式和措施"_s}
                << GridColumn{u"pz_wzsj"_s, u"市场化配置计划|完成时间"_s};
    else
        columns << GridColumn{u"pz_wzsj"_s, u"市场化配置计划|完成时限"_s};
    columns << GridColumn{u"pz_fgld"_s, u"市场化配置计划|分管领导"_s}
            << GridColumn{u"pz_zrbm"_s, u"市场化配置计划|责任部门"_s};
    if (list == ProjectList::Implemented)
        columns << GridColumn{u"field2"_s, u"其他信息|坐落位置"_s} << GridColumn{u"specify"_s, u"其他信息|型号规格"_s}
                << GridColumn{u"num"_s, u"其他信息|数量"_s, true, true}
                << GridColumn{u"total"_s, u"其他信息|帐面净值"_s, true, true}
                << GridColumn{u"total_pg"_s, u"其他信息|评估值"_s, true, true};
    columns << GridColumn{u"xm_username"_s, u"联系人"_s} << GridColumn{u"xm_tel"_s, u"联系电话"_s}
            << GridColumn{u"memo1"_s, u"工作目标"_s} << GridColumn{u"memo2"_s, u"工作要求"_s};
    // These fields get an empty title and are marked not visible, so they belong to the column
    // list without being shown.
    for (const QString &hidden : {u"ntype"_s, u"dwbm"_s, u"dwname"_s, u"updwdm"_s})
        columns << GridColumn{hidden, {}, false};
    return columns;
}

QList<ResourceSummaryRow> PublicResourceSummary(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &year)
{
    // The year's placeholder comes first in the joined text, so its value comes first in the
    // joined parameters. The query puts this text after its own ntype test, which has no
    // placeholders.
    const SqlCondition listed = SqlCondition{u" and nd=?"_s, {year}} + ListedUnitsCondition(session, chosen, u"dwbm"_s);
    // The grouping below compares each row with the start of its group and stops at the first
    // difference, so equal t1, t2, t3 must arrive together; without this order one resource would
    // split into several groups. Within a group, dwbm and xm_name decide which names end up side
    // by side.
    const QList<QVariantMap> projects = db.rows(
        u"select t1, t2, t3, ntype, xm_name from vrk_ggzygl where ntype in ('已实行','拟实行')"_s + listed.text +
            u" order by t1, t2, t3, dwbm, xm_name"_s,
        listed.params);
    QList<ResourceSummaryRow> rows;
    // This loop has no step of its own: the inner loop advances i. The first row of a group is
    // compared with itself and matches, so i moves by at least one and the loop ends.
    for (qsizetype i = 0; i < projects.size();) {
        const QVariantMap &first = projects.at(i);
        const QString t1 = first.value(u"t1"_s).toString(), t2 = first.value(u"t2"_s).toString(),
                      t3 = first.value(u"t3"_s).toString();
        QStringList implemented, planned;
        for (; i < projects.size(); ++i) {
            const QVariantMap &p = projects.at(i);
            if (p.value(u"t1"_s).toString() != t1 || p.value(u"t2"_s).toString() != t2 ||
                p.value(u"t3"_s).toString() != t3)
                break;
            (p.value(u"ntype"_s).toString() == u"已实行"_s ? implemented : planned) << p.value(u"xm_name"_s).toString();
        }
        // Runs as often as the longer list has names. Implemented A and B with planned X give the
        // rows (A, X) and (B, space). Two names on one row share the group and nothing more.
        for (qsizetype k = 0; k < std::max(implemented.size(), planned.size()); ++k)
            rows << ResourceSummaryRow{t1, t2, t3, k < implemented.size() ? implemented.at(k) : u" "_s,
                                       k < planned.size() ? planned.at(k) : u" "_s};
    }
    // the grid groups by host department, then by main resource
    std::stable_sort(rows.begin(), rows.end(), [](const ResourceSummaryRow &a, const ResourceSummaryRow &b) {
        // t1 is not compared. Groups that differ only in t1 become neighbours and, because the
        // sort is stable, keep the order of the query among themselves.
        return a.t2 != b.t2 ? a.t2 < b.t2 : a.t3 < b.t3;
    });
    return rows;
}

// Works in one pass: a changed value opens a cell, an unchanged one lengthens the open cell. Rows
// with (t2, t3) of (A, x), (A, x), (A, y), (B, y) give A at row 1 spanning 3, x at row 1 spanning
// 2, y at row 3, then B and a second y at row 4. Equal departments must be adjacent, or one
// department gets several cells. No rows give no cells.
QList<MergedCell> SummaryMergedCells(const QList<ResourceSummaryRow> &rows)
{
    QList<MergedCell> cells;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ResourceSummaryRow &row = rows.at(i);
        const bool newDepartment = i == 0 || rows.at(i - 1).t2 != row.t2;
        if (newDepartment)
            cells << MergedCell{row.t2, 1, int(i) + 1, 1};
        else
            for (qsizetype c = cells.size() - 1; c >= 0; --c)
                if (cells[c].column == 1) {
                    // The department's cell is not the last in the list, because a resource cell
                    // was added right after it. Searching backwards finds the nearest department
                    // cell, which is the current one.
                    ++cells[c].span;
                    break;
                }
        // A new department opens a new resource cell even if the resource text is unchanged, so a
        // cell does not reach across two departments. It also ensures that the last cell is a
        // resource cell whenever the else branch lengthens it.
        if (newDepartment || rows.at(i - 1).t3 != row.t3)
            cells << MergedCell{row.t3, 2, int(i) + 1, 1};
        else
            ++cells.last().span;
    }
    return cells;
}

QStringList SummaryTitles() { return {QString(), u"主办单位"_s, u"主要公共资源"_s, u"已市场化配置的公共资源"_s, u"拟市场化配置的公共资源"_s}; }

QList<CoverField> UnitCoverFields(const QVariantMap &unit)
{
    // A missing column gives an empty text, just like a blank value, so callers cannot tell the
    // two apart.
    const auto text = [&unit](const char *column) {
        // fmb and hzfmb spell some columns in capitals on one engine
        for (auto it = unit.cbegin(); it != unit.cend(); ++it)
            if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return it.value().toString().trimmed();
        return QString();
    };
    // The value arrives trimmed, so a padded 行政单位 still matches its item; otherwise the comparison
    // is exact.
    const auto choice = [](const QString &value, const QStringList &items) {
        return items.contains(value) ? value : QString();
    };
    return {{u"填报类型"_s, choice(text("tblx"), {u"填报单位"_s, u"汇总单位"_s})},
            {u"单位名称"_s, text("a1")},
            {u"单位负责人"_s, text("a2")},
            {u"经 办 人"_s, text("a3")},
            {u"单位地址"_s, text("a4")},
            {u"联系电话"_s, text("a6")},
            {u"组织机构代码"_s, text("a7")},
            {u"单位基本性质"_s, text("a10")},
            {u"手机号码"_s, text("a11")},
            {u"单位类型"_s, choice(text("a12"), {u"行政单位"_s, u"事业单位"_s, u"企业化管理事业单位"_s})},
            {u"行政区划代码"_s, text("a13")},
            {u"电子邮箱"_s, text("a16")},
            {u"业务主管单位代码"_s, text("updwdm")},
            {u"单位垂管状况"_s, text("xx_2")},
            {u"邮政编码"_s, text("xx_5")},
            {u"备注"_s, text("xx_8")},
            {u"财务制度"_s, text("yl1")}};
}

QList<QVariantMap> ListedDocuments(const db::Database &db, const Session &session, const ScratchRun &chosen)
{
    // the stored bytes stay in the database: the list shows the documents' descriptions only
    const SqlCondition listed = ListedUnitsCondition(session, chosen, u"dwbm"_s);
    // The test 1=1 gives the unit condition something to follow as a further and-clause. dwbm is
    // selected although DocumentColumns has no column for it.
    return db.rows(u"select dwbm, ntype, code, name, path, memo1 from vrk_wdgl where 1=1"_s + listed.text +
                       u" order by code"_s,
                   listed.params);
}

QList<GridColumn> DocumentColumns()
{
    return {{u"ntype"_s, u"文档类型"_s}, {u"code"_s, u"文档编号"_s}, {u"name"_s, u"文档名称"_s},
            {u"path"_s, u"路径"_s},      {u"memo1"_s, u"备注"_s}};
}

namespace {

QString unitName(const QVariantMap &unit)
{
    for (auto it = unit.cbegin(); it != unit.cend(); ++it)
        if (it.key().compare(u"a1"_s, Qt::CaseInsensitive) == 0)
            return it.value().toString().trimmed();
    return {};
}

// Takes its values from UnitCoverFields instead of the unit row, so the same trimming and column
// matching apply to the printed cover.
report::LaidOutDocument coverDocument(const QVariantMap &unit)
{
    const QList<CoverField> fields = UnitCoverFields(unit);
    // Looks up by caption, which must match UnitCoverFields character for character, including the
    // spaces in 经 办 人. A caption that is not found prints an empty value without any error.
    const auto value = [&fields](const QString &caption) {
        for (const CoverField &field : fields)
            if (field.caption == caption)
                return field.value;
        return QString();
    };
    const QList<std::pair<QString, QString>> lines{{u"单位名称(公章)："_s, value(u"单位名称"_s)},
                                                   {u" 单位统一代码："_s, value(u"组织机构代码"_s)},
                                                   {u"  单位负责人："_s, value(u"单位负责人"_s)},
                                                   {u"  填     表    人："_s, value(u"经 办 人"_s)},
                                                   {u"  电  话  号  码："_s, value(u"联系电话"_s)},
                                                   {u"   单  位  地  址："_s, value(u"单位地址"_s)}};
    report::ReportLayout layout;
    layout.name = u"行政事业单位封面信息表"_s;
    layout.title.add(report::Element::label({0, 30, 190, 12}, layout.name).withFont(20, true));
    // The six lines start at 80 and step by 16, so the last stands at 160. Each label is 10 high,
    // which leaves 6 between lines.
    double y = 80;
    for (const auto &line : lines) {
        layout.title.add(report::Element::label({30, y, 150, 10}, line.first + line.second).withFont(12));
        y += 16;
    }
    // Set after the loop, when y has reached 176, so the height covers the lines and grows if one
    // is added.
    layout.title.height = y;
    return report::layoutReport(layout);
}

const QStringList &layoutTwoNotes()
{
    static const QStringList notes{
        u"说明："_s, u"1、项目主要指依附于市政公用事业及设施的经营性项目，包括户外广告、公交线路经营权等；"_s,
        u"非经营性的市政公共设施（包括园林绿化、环境卫生等）的日常养护，公共场所保洁，大型公共设施的物业管理等"_s,
        u" 2、运作方式和措施主要指公开招标、拍卖、挂牌和协议出让等公平竞争的配置方式。"_s};
    return notes;
}

}  // namespace

// Fills a ListPrint according to the kind and hands it to PrintList. Nothing here filters the rows
// by year or type, so the caller must pass those that belong to the requested print.
report::LaidOutDocument ResourceDocument(ResourcePrint which, const QVariantMap &unit, const QList<QVariantMap> &rows)
{
    ListPrint print;
    // One printed column fed by two fields, used by the two list prints.
    const PrintColumn contact{u"联系人及联系电话"_s, {u"xm_username"_s, u"xm_tel"_s}, 34};
    switch (which) {
    case ResourcePrint::Cover:
        // Leaves before print is used, so the rows play no part in the cover.
        return coverDocument(unit);
    case ResourcePrint::ImplementedList:
    case ResourcePrint::PlannedList: {
        const bool implemented = which == ResourcePrint::ImplementedList;
        print.title = implemented ? u"已实行市场化配置公共资源项目一览表"_s : u"拟实行市场化配置公共资源项目一览表"_s;
        print.unitCaption = u"填报单位（盖章）："_s + unitName(unit);
        print.columns << PrintColumn{u"项目名称"_s, {u"xm_name"_s}, 36};
        // Both variants have the same total width of 180: 36, 34, 22, 30, 24 and 34 for the
        // implemented list, and 36, 50, 36, 24 and 34 for the planned one. A changed width needs a
        // matching change elsewhere to keep that.
        if (implemented)
            print.columns << PrintColumn{u"配置方式"_s, {u"pz_fscs"_s}, 34} << PrintColumn{u"实施时限"_s, {u"pz_wzsj"_s}, 22}
                          << PrintColumn{u"配置成效"_s, {u"xm_pzsx"_s}, 30};
        else
            print.columns << PrintColumn{u"具体原因"_s, {u"xm_memo"_s}, 50} << PrintColumn{u"实施时限"_s, {u"pz_wzsj"_s}, 36};
        print.columns << PrintColumn{u"主办科室"_s, {u"pz_zrbm"_s}, 24} << contact;
        break;
    }
    // Both kinds share this layout down to the title, so the rows passed in are what tells the two
    // prints apart.
    case ResourcePrint::ImplementedTwo:
    case ResourcePrint::PlannedTwo:
        print.title = u"公共资源市场化配置有关情况一览表"_s;
        print.unitCaption = u"填报单位、部门（盖章）："_s + unitName(unit);
        print.rightCaption = u"联系人：            联系电话："_s;
        print.printDate = false;
        print.orientation = QPageLayout::Landscape;
        print.columns = {{u"公共资源项目名称"_s, {u"xm_name"_s}, 40},
                         {u"项目内容说明"_s, {u"xm_memo"_s}, 50},
                         {u"市场化配置计划|推行市场化运作方式和措施"_s, {u"pz_fscs"_s}, 50},
                         {u"市场化配置计划|完成时间"_s, {u"pz_wzsj"_s}, 24},
                         {u"市场化配置计划|分管领导"_s, {u"pz_fgld"_s}, 22},
                         {u"市场化配置计划|责任部门"_s, {u"pz_zrbm"_s}, 22},
                         {u"备注"_s, {u"memo2"_s}, 32}};
        print.closingLines = layoutTwoNotes();
        break;
    case ResourcePrint::Transactions:
        print.title = u"市场化配置-----交易备案表"_s;
        print.unitCaption = u"单位名称（盖章）："_s;
        print.orientation = QPageLayout::Landscape;
        // The line breaks inside titles stack the text of narrow columns, for example 单 above 位 in
        // a column of width 8.
        print.columns = {{u"项目名称"_s, {u"xm_name"_s}, 26},     {u"座落地点"_s, {u"field2"_s}, 20},
                         {u"规格型号"_s, {u"specify"_s}, 16},     {u"单\n位"_s, {u"s6"_s}, 8},
                         {u"数量"_s, {u"num"_s}, 10},             {u"成交商"_s, {u"s4"_s}, 18},
                         {u"成交时间"_s, {u"s3"_s}, 18},          {u"配置方式"_s, {u"pz_fscs"_s}, 18},
                         {u"评估价"_s, {u"total_pg"_s}, 16, 2},   {u"起拍价/\n保留价"_s, {u"s1"_s}, 16},
                         {u"成交价"_s, {u"total"_s}, 16, 2},      {u"配置\n成本"_s, {u"s8"_s}, 12},
                         {u"资金\n结余"_s, {u"s2"_s}, 12},        {u"收款\n时间"_s, {u"s10"_s}, 14},
                         {u"资金\n管理\n方式"_s, {u"s9"_s}, 12},  {u"评估\n机构"_s, {u"s7"_s}, 14},
                         {u"委托\n交易\n机构"_s, {u"s5"_s}, 14}};
        print.footerLines = {u"单位负责人：（签名盖章）"_s, u"审核人："_s, u"填表人："_s};
        break;
    case ResourcePrint::Approval: {
        print.title = u"市场化配置审批表"_s;
        print.unitCaption = u"单位名称：（盖章）   "_s;
        print.rightCaption = u"申请时间：  年   月    日   "_s;
        print.printDate = false;
        print.columns = {{u"项目名称"_s, {u"xm_name"_s}, 22},  {u"座  落\n地  点"_s, {u"field2"_s}, 14},
                         {u"规格\n型号"_s, {u"specify"_s}, 12}, {u"单\n位"_s, {u"s6"_s}, 6},
                         {u"数量"_s, {u"num"_s}, 8},           {u"帐面\n净值"_s, {u"total"_s}, 12, 2},
                         {u"评估\n值"_s, {u"total_pg"_s}, 12, 2}};
        // Gives four columns, 标的物限额标准|转让|大宗 and 标的物限额标准|转让|一般, then the same pair for 租赁. Their
        // field lists are empty, like those of the six 标的物配置方式 columns and 备注, so these cells take
        // no value from the rows; the last closing line tells how to fill them in.
        for (const QString &kind : {u"转让"_s, u"租赁"_s})
            for (const QString &size : {u"大宗"_s, u"一般"_s})
                print.columns << PrintColumn{u"标的物限额标准|"_s + kind + u"|"_s + size, {}, 8};
        for (const QString &way : {u"招标"_s, u"拍卖"_s, u"挂牌"_s, u"竞争性谈判"_s, u"询价"_s, u"协议转让"_s})
            print.columns << PrintColumn{u"标的物配置方式|"_s + way, {}, 9};
        print.columns << PrintColumn{u"备注"_s, {}, 10};
        // Each office adds two lines, its heading and a signature line, so with the note after the
        // loop there are seven.
        for (const QString &office : {u"主管部门（或）乡镇人民政府意见"_s, u"县政府领导意见"_s, u"县财政部门意见"_s})
            print.closingLines << office << u"单位负责人：        经办人：        （公章）        年   月  日"_s;
        print.closingLines << u"说明：限额标准填相应数量；配置方式在相应栏目打\"√\"。"_s;
        break;
    }
    }
    return PrintList(print, rows);
}

}  // namespace quorin::assetuse
