/*
 * Describes the asset lists of the annual workbench as data and turns each description into a
 * query. MakeLists builds the descriptions once, from field and caption pairs, subtotal kinds, a
 * source table and fixed row conditions; OperatingAssetLists keeps them for the life of the
 * program. A request supplies what varies, such as the year, the level code and the view mode, and
 * OperatingAssetListQuery joins the two through SubtreeListQuery. LoadOperatingAssetTables gathers
 * the checked sheets, the unit list, the summary and these queries into one view, announcing its
 * steps as it goes. The order of MakeLists is the order in which the queries are built and handed
 * out.
 */
#include "annualworkbench/logic/OperatingAssets.h"

#include "annualworkbench/logic/StatisticsViews.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

using Subtotals = QHash<QString, ListSubtotal>;

// The columns in order as field and heading; a column without heading is hidden. `hidden` names
// columns with a heading the grid keeps hidden; `texts` the text of a Text subtotal.
QList<ListColumn> Columns(const QList<QPair<QString, QString>> &fields, const Subtotals &subtotals,
                          const QHash<QString, QString> &texts = {}, const QStringList &hidden = {})
{
    // Subtotals and texts are looked up by field name, so one shared map can serve lists with
    // different columns: an entry for a field the list lacks is simply not used. A field without
    // an entry gets ListSubtotal::Star and an empty text.
    QList<ListColumn> out;
    for (const auto &[field, caption] : fields) {
        ListColumn c;
        c.field = field;
        c.caption = caption;
        c.subtotal = subtotals.value(field, ListSubtotal::Star);
        c.text = texts.value(field);
        // An empty caption is enough to hide a column, which is how the lists below carry a field
        // without showing it. Clearing a caption therefore hides, and filling one reveals; the
        // `hidden` names serve columns that keep their caption.
        c.hidden = caption.isEmpty() || hidden.contains(field);
        out << c;
    }
    return out;
}

// List sets this caption by default; the lease, idle and review lists replace it with kLeaseLevel
// after they are made.
const QString kUnitLevel = u"国资码"_s;
const QString kLeaseLevel = u"单位国资码"_s;

// The 29 columns shared by the 2014 lease lists and, after changes, by the turned, idle and review
// lists. Six of them have no caption here and stay hidden: bzdw, total, start, djh, ysje and wsje.
// The order matters beyond the display, because LeaseColumnsToWay cuts the row at tgtype; a column
// inserted before it also appears in the turned and idle lists.
QList<QPair<QString, QString>> LeaseColumns2014()
{
    return {{u"bzdw"_s, u""_s},
            {u"classify"_s, u"资产类别"_s},
            {u"code"_s, u"资产编号"_s},
            {u"name"_s, u"资产名称"_s},
            {u"zrbm"_s, u"土地或房产地址"_s},
            {u"hth"_s, u"合同号"_s},
            {u"total"_s, u""_s},
            {u"start"_s, u""_s},
            {u"djh"_s, u""_s},
            {u"jkqx"_s, u"合同期限"_s},
            {u"startdate"_s, u"启租日期"_s},
            {u"enddate"_s, u"终止日期"_s},
            {u"price"_s, u"年合同租金"_s},
            {u"ysje"_s, u""_s},
            {u"wsje"_s, u""_s},
            {u"zprice"_s, u"出租面积|土地"_s},
            {u"zhtprice"_s, u"出租面积|房屋"_s},
            {u"bz"_s, u"备注"_s},
            {u"state"_s, u"资产现状"_s},
            {u"ifcq"_s, u"产权情况|是否办理产权"_s},
            {u"tcardcode"_s, u"产权情况|产权证号"_s},
            {u"ifwzcz"_s, u"产权情况|是否完整出租"_s},
            {u"tgtype"_s, u"脱钩情况|拟脱钩方式"_s},
            {u"tgtype1"_s, u"脱钩情况|具体方式"_s},
            {u"if_dq_1"_s, u"到期情况|2016年1月1日之后到期"_s},
            {u"if_dq_2"_s, u"到期情况|2015年6月30日之后到期"_s},
            {u"if_yj"_s, u"是否一层沿街店面"_s},
            {u"if_jf"_s, u"是否存在纠纷"_s},
            {u"if_zl"_s, u"资产是否在省会城市"_s}};
}

// The 2014 lease columns up to the planned decoupling way, as the turned and idle lists show them.
QList<QPair<QString, QString>> LeaseColumnsToWay(bool idle)
{
    QList<QPair<QString, QString>> out;
    // Each pair is copied, so the captions can be changed for this list without touching the
    // shared row.
    for (auto c : LeaseColumns2014()) {
        // Idle assets use the lease fields for other things: price holds a building area instead
        // of a rent, startdate a purchase or construction date, and djh, hidden for leases, tells
        // whether the asset is on the books. The contract fields hth, jkqx and enddate lose their
        // caption and are thereby hidden by Columns.
        if (idle) {
            if (c.first == u"price"_s)
                c.second = u"建筑面积(平方米)"_s;
            else if (c.first == u"zprice"_s)
                c.second = u"闲置面积|土地"_s;
            else if (c.first == u"zhtprice"_s)
                c.second = u"闲置面积|房屋"_s;
            else if (c.first == u"djh"_s)
                c.second = u"是否入帐"_s;
            else if (c.first == u"startdate"_s)
                c.second = u"购建日期"_s;
            else if (QStringList{u"hth"_s, u"jkqx"_s, u"enddate"_s}.contains(c.first))
                c.second.clear();
        }
        if (c.first == u"tgtype"_s)
            c.second = u"拟脱钩方式"_s;
        out << c;
        // Stops after tgtype has been added, so 23 of the 29 columns remain and the specific way,
        // the expiry columns and the three closing questions fall away.
        if (c.first == u"tgtype"_s)
            break;
    }
    return out;
}

// Used by the 2013 and 2014 leases and by the turned and idle lists. It also names fields that
// some of these hide, such as total in 2014; Columns still gives those their subtotal kind,
// whatever the visibility.
const Subtotals kLeaseSubtotals = {{u"bzdw"_s, ListSubtotal::UnitName}, {u"name"_s, ListSubtotal::UnitName},
                                   {u"zrbm"_s, ListSubtotal::Text},     {u"hth"_s, ListSubtotal::Count},
                                   {u"total"_s, ListSubtotal::Sum},     {u"price"_s, ListSubtotal::Sum},
                                   {u"ysje"_s, ListSubtotal::Sum},      {u"wsje"_s, ListSubtotal::Sum},
                                   {u"zprice"_s, ListSubtotal::Sum},    {u"zhtprice"_s, ListSubtotal::Sum}};
const QHash<QString, QString> kLeaseTexts = {{u"zrbm"_s, u"小计："_s}};

SqlCondition Kind(const QString &kind)
{
    // The text begins with " and" and names the alias b, so it can only follow an existing
    // condition on the list's rows. Further conditions are joined with +, and their values must
    // stand in the order of the question marks.
    return {u" and b.bbtypes=?"_s, {kind}};
}

OperatingAssetList List(const QString &key, const QString &caption, const QString &grid, const QString &step,
                        const QString &table, const QString &yearColumn, const QList<ListColumn> &columns,
                        const QStringList &sort, const SqlCondition &rows = {})
{
    // Fills in what the lists have in common. The level caption, the parent and tab flags and a
    // source other than a plain table are not parameters, so callers set them on the returned list
    // before adding it.
    OperatingAssetList l;
    l.key = key;
    l.caption = caption;
    l.grid = grid;
    l.step = step;
    l.levelCaption = kUnitLevel;
    l.design.table = table;
    l.design.yearColumn = yearColumn;
    l.design.columns = columns;
    l.design.sort = sort;
    l.design.rowCondition = rows;
    return l;
}

// The decoupling candidates of every kind in one row form: leases, ancillary equipment let out,
// idle assets and the commercial buildings in the units' own use, each with its kind and class in
// classifys (its leading number orders the kinds within a unit).
SubtreeListSource DecouplingCandidates()
{
    // The 30 names define the row form. Each of the four union branches must yield 30 values in
    // this order, since SQL matches union branches by position and not by name; a column added
    // here needs a value in all four.
    const QStringList columns{u"comid"_s,   u"bzdw"_s,      u"sbnd"_s,    u"xx_1"_s,     u"my_guid"_s, u"tgtype"_s,
                              u"classifys"_s, u"code"_s,    u"name"_s,    u"zrbm"_s,     u"hth"_s,     u"jkqx"_s,
                              u"startdate"_s, u"enddate"_s, u"price"_s,   u"ifinput"_s,  u"optiondate"_s,
                              u"zprice"_s,  u"zhtprice"_s,  u"ifcq"_s,    u"tcardcode"_s, u"ifwzcz"_s, u"state"_s,
                              u"bz"_s,      u"tgtype1"_s,   u"if_dq_1"_s, u"if_dq_2"_s,  u"if_yj"_s,   u"if_jf"_s,
                              u"if_zl"_s};
    // each branch's values in the order of `columns`; the first names them
    const QString common = u"s.comid, s.bzdw, s.sbnd, s.xx_1, s.my_guid, s.tgtype, "_s;
    // Stands in for a number a branch does not have. An empty text, used for the missing text
    // values, would put text into a numeric column of the union.
    const QString zero = u"cast(0 as float)"_s;
    // The cast gives the bound value a definite type, which a bare parameter in a select list or
    // beside || may lack on a strict server.
    const QString kind = u"cast(? as varchar(50))"_s;
    // Written as one text and split at comma and space, so no single expression may contain that
    // sequence: a function call with two arguments would be torn in two and shift the names after
    // it.
    const QStringList leases = (common + kind +
                                u" || s.classify, s.code, s.name, s.zrbm, s.hth, s.jkqx, s.startdate, s.enddate, s.price, "
                                "'', '', s.zprice, s.zhtprice, s.ifcq, s.tcardcode, s.ifwzcz, s.state, s.bz, s.tgtype1, "
                                "s.if_dq_1, s.if_dq_2, s.if_yj, s.if_jf, s.if_zl"_s)
                                   .split(u", "_s);
    QStringList named;
    // Gives each value of the first branch its column name, for example "s.code as code"; the
    // union takes its names from there.
    for (int k = 0; k < columns.size(); ++k)
        named << leases[k] + u" as "_s + columns[k];
    SubtreeListSource source;
    // The branches are leases, ancillary equipment, idle assets and buildings in own use. The
    // equipment has no areas and gets two zeros. The idle branch puts 0 for price, because that
    // field holds an area there, and reads djh and startdate as ifinput and optiondate. The
    // building branch maps its own names, such as hscode to code and area_zy to zhtprice, and
    // supplies its state as a bound value.
    source.sql =
        u"select "_s + named.join(u", "_s) + u" from zccz_new s where s.bbtypes=?"
        " union all select "_s + common + kind + u", s.code, s.name, s.zrbm, s.hth, s.jkqx, s.startdate, s.enddate, s.price,"
        " '', '', "_s + zero + u", "_s + zero +
        u", '', '', '', s.state, s.bz, '', '', '', '', '', '' from zccz_new s where s.bbtypes=?"
        " union all select "_s + common + kind +
        u" || s.classify, s.code, s.name, s.zrbm, '', '', '', '', "_s + zero +
        u", s.djh, s.startdate, s.zprice, s.zhtprice, '', '', '', s.state, s.bz, '', '', '', '', '', ''"
        " from zccz_new s where s.bbtypes=?"
        " union all select "_s + common + kind + u", s.hscode, s.hsname, s.addr, '', '', '', '', "_s + zero +
        u", s.ifinput, s.buliddate, "_s + zero +
        u", s.area_zy, s.ifcq, s.housecard, '', "_s + kind + u", s.remark, '', '', '', '', '', '' from n_thousemxb_zy s"_s;
    // Holds the two hand-written lists to one length: 6 common values and 24 more make 30.
    // Q_ASSERT is active in debug builds, and it covers the lease branch, not the other three.
    Q_ASSERT(leases.size() == columns.size());
    // The values follow the question marks through the text: for each of the first three branches
    // the kind label and then its bbtypes, for the last the label and then the state. With the
    // class 土地, a lease gets the classifys "1、出租-土地". Moving a branch means moving its pair here.
    source.params = {u"1、出租-"_s,   u"出租出借"_s, u"2、附属设备"_s, u"附属设备"_s, u"3、闲置-"_s,
                     u"闲置资产"_s, u"4、自用-商业用房"_s, u"自用"_s};
    source.columns = columns;
    // The columns the review lists sum; in each branch they hold either a field of the row or the
    // float zero.
    source.numeric = {u"price"_s, u"zprice"_s, u"zhtprice"_s};
    return source;
}

QList<OperatingAssetList> MakeLists()
{
    // Adds 21 lists in a fixed order. Each block builds its own columns, while the area columns,
    // the lease columns and the subtotal maps are shared between blocks.
    QList<OperatingAssetList> lists;
    const QList<QPair<QString, QString>> areas = {{u"area_zy"_s, u"使用情况|自用"_s},
                                                  {u"area_cz"_s, u"使用情况|出租"_s},
                                                  {u"area_cj"_s, u"使用情况|出借"_s},
                                                  {u"area_xz"_s, u"使用情况|闲置"_s}};
    const Subtotals areaSums = {{u"area_zy"_s, ListSubtotal::Sum},
                                {u"area_cz"_s, ListSubtotal::Sum},
                                {u"area_cj"_s, ListSubtotal::Sum},
                                {u"area_xz"_s, ListSubtotal::Sum}};

    // land and buildings of the annual report
    {
        QList<QPair<QString, QString>> f = {{u"bzdw"_s, u""_s},           {u"gdcode"_s, u"土地编码"_s},
                                            {u"gdname"_s, u"土地名称"_s},  {u"groundadd"_s, u"地址"_s},
                                            {u"ifcq"_s, u"是否产权"_s},     {u"groundcard"_s, u"土地证号"_s},
                                            {u"bulidhouse"_s, u"面积|总面积"_s}, {u"usearea"_s, u"面积|使用面积"_s},
                                            {u"proportion"_s, u"面积|分摊面积"_s}};
        f += areas;
        f += {{u"ifinput"_s, u"是否入帐"_s}, {u"groundcost"_s, u"帐面价值"_s}, {u"useby"_s, u"取得方式"_s},
              {u"states"_s, u"使用方向"_s},  {u"regdate"_s, u"取得日期"_s},  {u"remark"_s, u"备注"_s}};
        // Starts from a copy of the four area sums and merges the list's own entries into it; on
        // an equal key the later entry would win.
        Subtotals s = areaSums;
        s.insert({{u"bzdw"_s, ListSubtotal::UnitName}, {u"gdname"_s, ListSubtotal::UnitName},
                  {u"groundadd"_s, ListSubtotal::Text}, {u"groundcard"_s, ListSubtotal::Count},
                  {u"bulidhouse"_s, ListSubtotal::Sum}, {u"usearea"_s, ListSubtotal::Sum},
                  {u"proportion"_s, ListSubtotal::Sum}, {u"groundcost"_s, ListSubtotal::Sum}});
        // The column states has a caption but is named as hidden, so it stays in the row without
        // being shown.
        lists << List(u"land"_s, u"土地明细表"_s, u"DBG_tdsb"_s, u"正在统计土地情况表，请稍后...."_s,
                      u"n_tgroundmxb"_s, u"sbnd"_s, Columns(f, s, {{u"groundadd"_s, u"小计"_s}}, {u"states"_s}),
                      {u"gdcode"_s});
    }
    {
        QList<QPair<QString, QString>> f = {{u"bzdw"_s, u""_s},         {u"hscode"_s, u"房屋编码"_s},
                                            {u"hsname"_s, u"房屋名称"_s}, {u"classifyno"_s, u"房屋用途"_s},
                                            {u"addr"_s, u"座落地址"_s},   {u"structure"_s, u"结构"_s},
                                            {u"floor"_s, u"楼层数"_s},    {u"buildarea"_s, u"建筑面积"_s}};
        f += areas;
        f += {{u"ifinput"_s, u"是否入帐"_s}, {u"housecost"_s, u"帐面价值"_s}, {u"ifcq"_s, u"是否产权"_s},
              {u"housecard"_s, u"产权证号"_s}, {u"states"_s, u"使用方向"_s}, {u"buliddate"_s, u"取得日期"_s},
              {u"remark"_s, u"备注"_s}};
        Subtotals s = areaSums;
        s.insert({{u"bzdw"_s, ListSubtotal::UnitName}, {u"hsname"_s, ListSubtotal::UnitName},
                  {u"addr"_s, ListSubtotal::Text}, {u"floor"_s, ListSubtotal::Count},
                  {u"buildarea"_s, ListSubtotal::Sum}, {u"housecost"_s, ListSubtotal::Sum}});
        // One set of columns serves both the full building list and the commercial one. The two
        // read the same table and differ in the condition on classifyno, so a change to these
        // columns shows in both.
        const QList<ListColumn> columns = Columns(f, s, {{u"addr"_s, u"小计"_s}}, {u"states"_s});
        lists << List(u"buildings"_s, u"房屋构筑物"_s, u"DBG_fwsb"_s, u"正在统计房屋情况表，请稍后...."_s,
                      u"n_thousemxb"_s, u"sbnd"_s, columns, {u"classifyno"_s, u"hscode"_s});
        lists << List(u"commercial"_s, u"商业用房明细表"_s, u"DBG_fwsb_sy"_s,
                      u"正在统计房屋情况表(商业用房)，请稍后...."_s, u"n_thousemxb"_s, u"sbnd"_s, columns,
                      {u"classifyno"_s, u"hscode"_s}, {u" and b.classifyno=?"_s, {u"商业用房"_s}});
    }
    {
        // Reads n_thousemxb_zy, the table that also feeds the last branch of DecouplingCandidates.
        // The let, lent and idle areas have no caption here, so they are hidden although areaSums
        // still marks them as sums. The count stands under pzno, where the building list has it
        // under floor.
        const QList<QPair<QString, QString>> f = {
            {u"bzdw"_s, u""_s},          {u"hscode"_s, u"房屋编码"_s},      {u"hsname"_s, u"房屋名称"_s},
            {u"classifyno"_s, u""_s},    {u"addr"_s, u"座落地址"_s},        {u"structure"_s, u"结构"_s},
            {u"floor"_s, u"楼层数"_s},   {u"pzno"_s, u"产权情况|完整商业房"_s}, {u"buildarea"_s, u"建筑面积|合计"_s},
            {u"area_zy"_s, u"建筑面积|其中:自用"_s}, {u"area_cz"_s, u""_s}, {u"area_cj"_s, u""_s},
            {u"area_xz"_s, u""_s},       {u"ifinput"_s, u"是否入帐"_s},     {u"housecost"_s, u"帐面价值"_s},
            {u"ifcq"_s, u"产权情况|是否产权"_s}, {u"housecard"_s, u"产权情况|产权证号"_s}, {u"states"_s, u""_s},
            {u"buliddate"_s, u"取得日期"_s}, {u"tgtype"_s, u"拟脱钩方式"_s}, {u"remark"_s, u"备注"_s}};
        Subtotals s = areaSums;
        s.insert({{u"bzdw"_s, ListSubtotal::UnitName}, {u"hsname"_s, ListSubtotal::UnitName},
                  {u"addr"_s, ListSubtotal::Text}, {u"pzno"_s, ListSubtotal::Count},
                  {u"buildarea"_s, ListSubtotal::Sum}, {u"housecost"_s, ListSubtotal::Sum}});
        lists << List(u"ownUse"_s, u"商业用房自用表"_s, u"DBG_fwsb_zy"_s,
                      u"正在统计房屋情况表(商业用房自用表)，请稍后...."_s, u"n_thousemxb_zy"_s, u"sbnd"_s,
                      Columns(f, s, {{u"addr"_s, u"小计"_s}}), {u"hscode"_s});
    }

    // the leases
    {
        const QList<QPair<QString, QString>> f = {
            {u"bzdw"_s, u""_s},           {u"classify"_s, u"资产类别"_s},      {u"code"_s, u"资产编号"_s},
            {u"name"_s, u"资产名称"_s},   {u"zrbm"_s, u"土地或房产地址"_s},   {u"hth"_s, u"合同号"_s},
            {u"total"_s, u"帐面价值"_s},  {u"start"_s, u"出租出借类型"_s},    {u"djh"_s, u"出租方式"_s},
            {u"jkqx"_s, u"合同期限"_s},   {u"startdate"_s, u"启租日期"_s},    {u"price"_s, u"年合同租金"_s},
            {u"ysje"_s, u"年实际收益|金额"_s}, {u"wsje"_s, u"年实际收益|缴财政额"_s},
            {u"zprice"_s, u"出租面积|土地"_s}, {u"zhtprice"_s, u"出租面积|房屋"_s}, {u"bz"_s, u"备注"_s}};
        // The 2013 leases have a table of their own, zccz, and need no Kind condition. Here total,
        // start, djh, ysje and wsje carry captions and are visible, unlike in the 2014 row.
        OperatingAssetList l = List(u"leases2013"_s, u"出租出借表(2013)"_s, u"DBG_zccz"_s,
                                    u"正在统计出租出借情况表(2013年)，请稍后...."_s, u"zccz"_s, u"sbnd"_s,
                                    Columns(f, kLeaseSubtotals, kLeaseTexts), {u"classify"_s, u"code"_s});
        l.levelCaption = kLeaseLevel;
        lists << l;
    }
    const QString step2014 = u"正在统计出租出借情况表(2014年)，请稍后...."_s;
    const QList<ListColumn> leases = Columns(LeaseColumns2014(), kLeaseSubtotals, kLeaseTexts);
    const QStringList byClass{u"classify"_s, u"code"_s};
    {
        OperatingAssetList l = List(u"leases2014"_s, u"出租出借表（2014年）"_s, u"DBG_zccz_new"_s, step2014,
                                    u"zccz_new"_s, u"sbnd"_s, leases, byClass, Kind(u"出租出借"_s));
        l.levelCaption = kLeaseLevel;
        lists << l;
    }
    // Paired by position with classKeys, so both lists must keep the same length and order. The
    // position also makes the grid name: 土地 is first and gets the key leasesLand and the grid
    // DBG_zccz_new1, so a reordering would move the grid names to other classes.
    const QStringList classes{u"土地"_s, u"办公用房"_s, u"业务用房"_s, u"商业用房"_s, u"公有住房"_s, u"其他房产"_s};
    const QStringList classKeys{u"leasesLand"_s,       u"leasesOffice"_s, u"leasesService"_s,
                                u"leasesCommercial"_s, u"leasesHousing"_s, u"leasesOther"_s};
    for (int k = 0; k < classes.size(); ++k) {
        OperatingAssetList l =
            List(classKeys[k], u"出租出借表（%1）"_s.arg(classes[k]), u"DBG_zccz_new%1"_s.arg(k + 1), step2014,
                 u"zccz_new"_s, u"sbnd"_s, leases, byClass,
                 Kind(u"出租出借"_s) + SqlCondition{u" and b.classify=?"_s, {classes[k]}});
        l.levelCaption = kLeaseLevel;
        lists << l;
    }
    {
        // These rows are still of the lease kind; what brings them here is their state, either 闲置
        // or 转自用. They therefore appear in the 2014 lease list as well.
        OperatingAssetList l =
            List(u"turned"_s, u"经营性资产转自用或闲置表"_s, u"DBG_zccz_xzzy"_s,
                 u"正在统计出租出借情况表(经营性转闲置或自用)，请稍后...."_s, u"zccz_new"_s, u"sbnd"_s,
                 Columns(LeaseColumnsToWay(false), kLeaseSubtotals, kLeaseTexts), byClass,
                 Kind(u"出租出借"_s) + SqlCondition{u" and b.state in (?, ?)"_s, {u"闲置"_s, u"转自用"_s}});
        l.levelCaption = kLeaseLevel;
        lists << l;
    }
    {
        // The asset class is hidden in this list but still takes part in the sort, through
        // byClass.
        const QList<QPair<QString, QString>> f = {
            {u"bzdw"_s, u""_s},         {u"classify"_s, u""_s},       {u"code"_s, u"资产编号"_s},
            {u"name"_s, u"资产名称"_s}, {u"zrbm"_s, u"土地或房产地址"_s}, {u"hth"_s, u"合同号"_s},
            {u"total"_s, u""_s},        {u"start"_s, u""_s},          {u"djh"_s, u""_s},
            {u"jkqx"_s, u"合同期限"_s}, {u"startdate"_s, u"启租日期"_s}, {u"enddate"_s, u"终止日期"_s},
            {u"price"_s, u"年合同租金"_s}, {u"bz"_s, u"备注"_s},      {u"state"_s, u"资产现状"_s},
            {u"tgtype"_s, u"拟脱钩方式"_s}};
        QList<ListColumn> columns = Columns(
            f,
            {{u"bzdw"_s, ListSubtotal::UnitName}, {u"name"_s, ListSubtotal::UnitName}, {u"zrbm"_s, ListSubtotal::Text},
             {u"hth"_s, ListSubtotal::Count}, {u"total"_s, ListSubtotal::Sum}, {u"start"_s, ListSubtotal::Sum},
             {u"price"_s, ListSubtotal::Sum}},
            kLeaseTexts);
        // the equipment's value let out is kept as text; the list reads and sums it as a number
        for (ListColumn &c : columns)
            c.number = c.field == u"start"_s;
        OperatingAssetList l = List(u"ancillary"_s, u"出租出借表（附属设备）"_s, u"DBG_zccz_fssb"_s,
                                    u"正在统计出租出借情况表(附属设备)，请稍后...."_s, u"zccz_new"_s, u"sbnd"_s, columns,
                                    byClass, Kind(u"附属设备"_s));
        l.levelCaption = kLeaseLevel;
        lists << l;
    }
    {
        // Passing true switches on the idle captions of LeaseColumnsToWay, while the subtotals
        // remain those of the leases: price is still summed, here as an area.
        OperatingAssetList l = List(u"idle"_s, u"资产闲置表"_s, u"DBG_zccz_xzzc"_s,
                                    u"正在统计出租出借情况表(闲置资产)，请稍后...."_s, u"zccz_new"_s, u"sbnd"_s,
                                    Columns(LeaseColumnsToWay(true), kLeaseSubtotals, kLeaseTexts), byClass,
                                    Kind(u"闲置资产"_s));
        l.levelCaption = kLeaseLevel;
        lists << l;
    }

    // the three decoupling review lists
    {
        // Derives the review row from the lease row: 5 of the 29 fields are dropped and 2 are
        // added, which leaves 26. Each of these must be a column of DecouplingCandidates, which
        // has the 26 and besides them comid, sbnd, xx_1 and my_guid. A field added to
        // LeaseColumns2014 must therefore be added to the union too, or skipped here.
        QList<QPair<QString, QString>> f;
        for (const auto &c : LeaseColumns2014()) {
            if (QStringList{u"total"_s, u"start"_s, u"djh"_s, u"ysje"_s, u"wsje"_s}.contains(c.first))
                continue;
            // The class column is replaced by classifys, which carries the numbered kind in front
            // of the class, and one caption is shortened; other columns pass unchanged.
            f << (c.first == u"classify"_s ? qMakePair(u"classifys"_s, u"资产类别"_s)
                  : c.first == u"if_yj"_s  ? qMakePair(c.first, u"是否沿街店面"_s)
                                           : c);
            // The two added columns follow price directly. The union fills them for idle assets
            // and for buildings in own use, and leaves them empty for leases and equipment.
            if (c.first == u"price"_s)
                f += {{u"ifinput"_s, u"是否入帐"_s}, {u"optiondate"_s, u"购建日期"_s}};
        }
        const QList<ListColumn> columns =
            Columns(f,
                    {{u"bzdw"_s, ListSubtotal::UnitName}, {u"name"_s, ListSubtotal::Text},
                     {u"zrbm"_s, ListSubtotal::UnitName}, {u"price"_s, ListSubtotal::Sum},
                     {u"zprice"_s, ListSubtotal::Sum}, {u"zhtprice"_s, ListSubtotal::Sum}},
                    {{u"name"_s, u"小计"_s}});
        const QStringList ways{u"转变用途"_s, u"转让变卖"_s, u"划转移交"_s};
        // The three lists share columns, source and sort and differ in the way bound to tgtype.
        // The sort on classifys is one of texts, so the leading 1 to 4 puts leases first and
        // buildings in own use last.
        for (int k = 0; k < ways.size(); ++k) {
            OperatingAssetList l =
                List(u"review%1"_s.arg(k + 1), u"脱钩审核表(%1)"_s.arg(ways[k]), u"DBG_zccz_tgfa%1"_s.arg(k + 1),
                     u"正在统计脱钩方案审核表(转变用途)，请稍后...."_s, u"all_gttype"_s, u"sbnd"_s, columns,
                     {u"classifys"_s, u"code"_s}, {u" and b.tgtype=?"_s, {ways[k]}});
            l.levelCaption = kLeaseLevel;
            // Each list gets its own copy of the union and its bound values as the design's
            // source.
            l.design.source = DecouplingCandidates();
            lists << l;
        }
    }

    // intangibles, software and investments
    {
        const QList<QPair<QString, QString>> f = {
            {u"dwname"_s, u"单位名称"_s}, {u"code"_s, u"资产编号"_s},   {u"name"_s, u"资产名称"_s},
            {u"src"_s, u"取得方式"_s},    {u"optiondate"_s, u"取得日期"_s}, {u"classify"_s, u"资产类别"_s},
            {u"num"_s, u"数量"_s},        {u"isinput"_s, u"是否入帐"_s}, {u"total"_s, u"帐面原值"_s},
            {u"states"_s, u"使用情况"_s}, {u"buydate"_s, u"注册日期"_s}, {u"username"_s, u"注册机构"_s},
            {u"usercom"_s, u"专利号"_s},  {u"files"_s, u"批准文号"_s},   {u"abstract"_s, u"备注"_s}};
        // The year column of this table is nd, not sbnd as in the other lists; a wrong name here
        // would break the year condition.
        OperatingAssetList l = List(
            u"intangibles"_s, u"无形资产"_s, u"DBG_wxzc"_s, u"正在统计无形资产情况表，请稍后...."_s, u"n_wxzc"_s, u"nd"_s,
            Columns(f,
                    {{u"dwname"_s, ListSubtotal::UnitName}, {u"name"_s, ListSubtotal::UnitName},
                     {u"optiondate"_s, ListSubtotal::Text}, {u"num"_s, ListSubtotal::Sum},
                     {u"total"_s, ListSubtotal::Sum2}},
                    {{u"optiondate"_s, u"小计"_s}}),
            {u"code"_s});
        // The unit name is a visible column of this list, unlike in the land, building and lease
        // lists, where bzdw has no caption.
        l.parentShown = false;
        l.tabHidden = true;
        lists << l;
    }
    {
        const QList<QPair<QString, QString>> f = {
            {u"dwname"_s, u"单位名称"_s},          {u"code"_s, u"资产编号"_s},
            {u"name"_s, u"资产名称"_s},            {u"stype"_s, u"种类"_s},
            {u"duydate"_s, u"购买日期"_s},         {u"snum"_s, u"数量(套)|合计"_s},
            {u"num1"_s, u"数量(套)|已授权"_s},     {u"num2"_s, u"数量(套)|未授权"_s},
            {u"shifdlgm"_s, u"本年购买情况|是否单独购买"_s}, {u"num3"_s, u"本年购买情况|购买数量"_s},
            {u"total"_s, u"本年购买情况|单独购买帐面价值"_s}, {u"rgz"_s, u"本年购买情况|资产类型"_s},
            {u"country"_s, u"是否国产软件"_s},     {u"abstract"_s, u"备注"_s}};
        OperatingAssetList l = List(
            u"software"_s, u"软件使用情况表"_s, u"DBG_rjsoft"_s, u"正在统计软件情况表，请稍后...."_s, u"n_soft_sy"_s,
            u"sbnd"_s,
            Columns(f,
                    {{u"dwname"_s, ListSubtotal::UnitName}, {u"name"_s, ListSubtotal::UnitName},
                     {u"duydate"_s, ListSubtotal::Text}, {u"snum"_s, ListSubtotal::Sum}, {u"num1"_s, ListSubtotal::Sum},
                     {u"num2"_s, ListSubtotal::Sum}, {u"num3"_s, ListSubtotal::Sum}, {u"total"_s, ListSubtotal::Sum2}},
                    {{u"duydate"_s, u"小计"_s}}),
            {u"code"_s, u"name"_s});
        l.parentShown = false;
        l.tabHidden = true;
        lists << l;
    }
    {
        const QList<QPair<QString, QString>> f = {
            {u"bzdw"_s, u"单位名称"_s},
            {u"xmbh"_s, u"项目编号"_s},
            {u"btzdw"_s, u"被投资单位（项目）"_s},
            {u"optiondate"_s, u"初始投资时间"_s},
            {u"zms"_s, u"年末金额"_s},
            {u"cstzhb"_s, u"实体投资|初始投资额|货币资金"_s},
            {u"cstzsw"_s, u"实体投资|初始投资额|实物资产"_s},
            {u"ljsjtz"_s, u"实体投资|初始投资额|无形资产"_s},
            {u"cgbl"_s, u"实体投资|持股比率(%)"_s},
            {u"btzzc"_s, u"实体投资|被投资单位情况|资产总额"_s},
            {u"btzfz"_s, u"实体投资|被投资单位情况|负债总额"_s},
            {u"btzqy"_s, u"实体投资|被投资单位情况|所有者权"_s},
            {u"btzlr"_s, u"实体投资|被投资单位情况|本年利润"_s},
            {u"dnsssy"_s, u"实体投资|本年收益额"_s},
            {u"zqgmrq"_s, u"债券投资|购买日期"_s},
            {u"zqtzje"_s, u"债券投资|投资金额"_s},
            {u"zqpmje"_s, u"债券投资|票面金额"_s},
            {u"btzsr"_s, u"债券投资|票面利率"_s},
            {u"tzxs"_s, u"债券投资|到期日期"_s}};
        // Two columns carry a fixed text in the subtotal row, optiondate and btzsr, whose texts
        // are given with the list below. The amounts are added by the loop. The share cgbl is left
        // out of the sums, since percentages of different investments do not add up.
        Subtotals s = {{u"bzdw"_s, ListSubtotal::UnitName}, {u"btzdw"_s, ListSubtotal::UnitName},
                       {u"optiondate"_s, ListSubtotal::Text}, {u"btzsr"_s, ListSubtotal::Text}};
        for (const QString &sum : {u"zms"_s, u"cstzhb"_s, u"cstzsw"_s, u"ljsjtz"_s, u"btzzc"_s, u"btzfz"_s, u"btzqy"_s,
                                   u"btzlr"_s, u"dnsssy"_s, u"zqtzje"_s, u"zqpmje"_s})
            s.insert(sum, ListSubtotal::Sum);
        OperatingAssetList l =
            List(u"investments"_s, u"对外投资表"_s, u"DBG_dwtz"_s, u"正在统计对外投资情况表，请稍后...."_s, u"dwtz"_s,
                 u"sbnd"_s, Columns(f, s, {{u"optiondate"_s, u"小计"_s}, {u"btzsr"_s, u"1"_s}}),
                 {u"btzdw"_s, u"xmbh"_s});
        l.parentShown = false;
        lists << l;
    }
    return lists;
}

}  // namespace

const QList<OperatingAssetList> &OperatingAssetLists()
{
    // Built on the first call and kept from then on. C++ runs the initialisation of a local static
    // once, even when threads arrive together, and the elements keep their address, so pointers
    // into the list stay valid.
    static const QList<OperatingAssetList> lists = MakeLists();
    return lists;
}

// The key is compared exactly, including its case. An unknown key gives null, which the caller has
// to test; a pointer that is found belongs to the static list and is not to be deleted.
const OperatingAssetList *FindOperatingAssetList(const QString &key)
{
    for (const OperatingAssetList &l : OperatingAssetLists())
        if (l.key == key)
            return &l;
    return nullptr;
}

// Joins the fixed design of a list with the request's values. It takes no database, so nothing is
// read here: the rows come when the returned query is run. That is also why the department name
// must already be in the request.
ListQuery OperatingAssetListQuery(const UnitScope &scope, const OperatingAssetRequest &request,
                                  const OperatingAssetList &list)
{
    SubtreeListRequest subtree;
    subtree.levelCode = request.levelCode;
    subtree.year = request.year;
    subtree.ownName = request.ownName;
    subtree.viewMode = request.viewMode;
    return SubtreeListQuery(scope, list.design, subtree);
}

// Pairs each query with the key of its list, in the order of OperatingAssetLists, so a result can
// be matched to its description through FindOperatingAssetList.
QList<QPair<QString, ListQuery>> OperatingAssetListQueries(const UnitScope &scope, const OperatingAssetRequest &request)
{
    QList<QPair<QString, ListQuery>> out;
    for (const OperatingAssetList &l : OperatingAssetLists())
        out.append({l.key, OperatingAssetListQuery(scope, request, l)});
    return out;
}

OperatingAssetView LoadOperatingAssetTables(const db::Database &db, const UnitScope &scope,
                                            const OperatingAssetLoadRequest &request,
                                            const std::function<void(const QString &)> &step)
{
    const auto say = [&](const QString &line) {
        // The callback is optional, and calling an empty std::function throws, hence the test.
        if (step)
            step(line);
    };
    OperatingAssetView view;
    // The sheets come first, and their loader gets the raw callback to announce its own steps; the
    // message for the unit list follows once they are done.
    view.sheets = LoadCheckedSheets(db, scope, request.year, request.unitCode, step);
    say(u"正在统计单位基本情况表，请稍后...."_s);
    AnnualViewRequest units;
    units.year = request.year;
    units.unitCode = request.unitCode;
    units.levelCode = request.levelCode;
    view.units = UnitListQuery(scope, units);
    // The summary goes by summaryUnit, which the request carries apart from the unitCode used for
    // the sheets and the unit list.
    view.summary = LoadOperatingAssetSummary(db, scope, request.summaryUnit, request.year);
    OperatingAssetRequest lists;
    lists.year = request.year;
    lists.levelCode = request.levelCode;
    // Read from the database once, before the loop, and shared by the queries of all lists.
    lists.ownName = OwnDepartmentName(db);
    lists.viewMode = request.viewMode;
    for (const OperatingAssetList &l : OperatingAssetLists()) {
        // Announces the list before its query is built. The same loop fills view.lists in the
        // order of OperatingAssetLists, as OperatingAssetListQueries does without messages.
        say(l.step);
        view.lists.append({l.key, OperatingAssetListQuery(scope, lists, l)});
    }
    return view;
}

}  // namespace quorin::annualworkbench
