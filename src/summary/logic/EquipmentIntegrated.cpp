/*
 * Supplies the equipment side of the integrated management: the definition for the frame, a
 * variant of it for printing vehicles, the commands that open the form with their fixed filters,
 * the class trees for the pickers, and finding and deleting one card. The definitions, the kinds
 * and the trees are constant data, built on first use and shared by reference. A command is turned
 * into its kind by text, and the kind brings the SQL condition that narrows the list. For a
 * deletion, the row's unit and number are first resolved to a card with its id, and the card is
 * then loaded again by that id within the user's scope before it is removed.
 */
#include "summary/logic/EquipmentIntegrated.h"

#include "assets/common/logic/CardStore.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "core/data/Refusal.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

assets::ListColumn figure(const QString &field, const QString &caption, int decimals)
{
    return assets::ListColumn::amount(field, caption, decimals);
}

// Shared by the lookup and the deletion, so that a card that has disappeared is reported in the
// same words at either step.
QString cardGoneMessage()
{
    return u"该设备已不存在，请重新查询！"_s;
}

// The text becomes part of the SQL as it stands, with no bound parameters, so pass only text fixed
// in the code, not user input. It has to start with " and " because it continues an existing where
// clause; an empty text adds no restriction.
SqlCondition filter(const QString &text)
{
    return {text, {}};
}

}  // namespace

// Built once on the first call and shared afterwards. VehiclePrintDesign copies it, so a change to
// the table, columns, conditions or orders here also reaches the vehicle printout.
const IntegratedDesign &EquipmentIntegratedDesign()
{
    static const IntegratedDesign design = [] {
        using assets::ListColumn;
        IntegratedDesign d;
        d.table = u"apparatus"_s;
        d.codeColumn = u"fixtureno"_s;
        d.quantity = u"num"_s;
        d.amountColumn = u"price"_s;
        d.depreciationKind = u"设备"_s;
        // The part of a caption before the bar names its group. Columns of one group stand side by
        // side in the list below and share the prefix, so a new vehicle, computer or depreciation
        // column belongs next to its group.
        const QString car = u"汽车|"_s;
        const QString computer = u"计算机|"_s;
        const QString depreciation = u"折旧信息|"_s;
        // positions 0-42: the positions of the saved layout
        d.columns = {
            ListColumn(u"dwbm"_s, u"单位编码"_s), ListColumn(u"dwname"_s, u"单位名称"_s),
            ListColumn(u"updwdm"_s, u"上级单位代码"_s), ListColumn(u"name"_s, u"设备名称"_s),
            ListColumn(u"specify"_s, u"型号"_s), ListColumn(u"specs"_s, u"规格"_s),
            figure(u"num"_s, u"数量"_s, 0), figure(u"price"_s, u"金额"_s, 2),
            ListColumn(u"optiondate"_s, u"登记日期"_s), ListColumn(u"cp"_s, car + u"车牌号"_s),
            ListColumn(u"pql"_s, car + u"排气量"_s), ListColumn(u"lx"_s, car + u"类型"_s),
            ListColumn(u"fdjh"_s, car + u"发动机号"_s), ListColumn(u"cjh"_s, car + u"底盘号码"_s),
            ListColumn(u"cpxh"_s, car + u"厂牌型号"_s), ListColumn(u"ys"_s, car + u"颜色"_s),
            ListColumn(u"zd3"_s, u"已行驶里程"_s), ListColumn(u"office"_s, u"使用部门"_s),
            ListColumn(u"units"_s, u"计量"_s), ListColumn(u"factory"_s, u"厂家"_s),
            ListColumn(u"state"_s, u"现状"_s), ListColumn(u"voucher"_s, u"凭证号"_s),
            ListColumn(u"invoice"_s, u"发票号"_s), ListColumn(u"usedirection"_s, u"使用方向"_s),
            ListColumn(u"buydate"_s, u"购置日期"_s), ListColumn(u"username"_s, u"购置人"_s),
            ListColumn(u"account"_s, u"验收人"_s), ListColumn(u"dutyman"_s, u"保管人"_s),
            ListColumn(u"field2"_s, u"存放地点"_s), ListColumn(u"abstract"_s, u"摘要"_s),
            ListColumn(u"accountdate"_s, u"启用日期"_s), ListColumn(u"field1"_s, u"二级单位"_s),
            ListColumn(u"zp"_s, computer + u"主频"_s), ListColumn(u"nc"_s, computer + u"内存"_s),
            ListColumn(u"yp"_s, computer + u"硬盘容量"_s), ListColumn(u"pmgg"_s, computer + u"屏幕规格"_s),
            ListColumn(u"xdfs"_s, computer + u"携带方式"_s), ListColumn(u"classifyno"_s, u"分类号"_s),
            ListColumn(u"fixtureno"_s, u"设备编号"_s), figure(u"a1"_s, depreciation + u"月折旧额"_s, 2),
            figure(u"a2"_s, depreciation + u"累计折旧"_s, 2), figure(u"a4"_s, depreciation + u"已提月份"_s, 0),
            figure(u"a3"_s, depreciation + u"使用年限"_s, 0),
        };
        // Widths are matched by field name, so the order here is free and columns may be missing:
        // pql, lx, fdjh, cjh, ys and field1 get no width from this call. The columns must be
        // filled first.
        SetColumnWidths(d.columns, {{u"dwname"_s, 150}, {u"name"_s, 96}, {u"specify"_s, 54}, {u"specs"_s, 35},
                                    {u"num"_s, 31}, {u"price"_s, 60}, {u"optiondate"_s, 62}, {u"cp"_s, 75},
                                    {u"cpxh"_s, 79}, {u"zd3"_s, 50}, {u"office"_s, 177}, {u"units"_s, 49},
                                    {u"factory"_s, 112}, {u"state"_s, 53}, {u"voucher"_s, 60}, {u"invoice"_s, 55},
                                    {u"usedirection"_s, 52}, {u"buydate"_s, 59}, {u"username"_s, 47},
                                    {u"account"_s, 73}, {u"dutyman"_s, 49}, {u"field2"_s, 87}, {u"abstract"_s, 142},
                                    {u"accountdate"_s, 59}, {u"zp"_s, 69}, {u"nc"_s, 71}, {u"yp"_s, 94},
                                    {u"pmgg"_s, 99}, {u"xdfs"_s, 111}, {u"classifyno"_s, 52}, {u"fixtureno"_s, 50},
                                    {u"a1"_s, 50}, {u"a2"_s, 50}, {u"a4"_s, 50}, {u"a3"_s, 50}});
        // The two unit codes keep their places 0 and 2 in the columns and are only hidden, because
        // removing them would shift the positions the saved layout relies on.
        d.hiddenFields = {u"dwbm"_s, u"updwdm"_s};
        d.comparisonColumns = {ListColumn(u"dwname"_s, u"单位名称"_s), figure(u"num"_s, u"合计数量"_s, 0),
                               figure(u"price"_s, u"合计金额"_s, 2)};
        // The comparison columns are separate objects that the widths above do not touch, so the
        // unit name gets its width here; it must stay the first column.
        d.comparisonColumns.first().width = 200;
        // Both date entries test optiondate, one as the start and one as the end of the period.
        // The first value of an entry is its key, by which other settings refer to it, as
        // motorVehicleInput does below.
        d.conditions = {
            {u"classifyno"_s, u"分 类 号："_s, u"classifyno"_s, Match::Prefix},
            {u"code"_s, u"设备编号："_s, u"fixtureno"_s, Match::Prefix},
            {u"cp"_s, u"车牌号码："_s, u"cp"_s, Match::Containing},
            {u"edname"_s, u"设备名称："_s, u"name"_s, Match::Containing},
            {u"Edit1"_s, u"行业分类："_s, u"classifyno_qt"_s, Match::Prefix},
            {u"startdate"_s, u"登记时间："_s, u"optiondate"_s, Match::DateFrom},
            {u"enddate"_s, u"至"_s, u"optiondate"_s, Match::DateTo},
            {u"class11"_s, u"对应十一类："_s, u"class11"_s, Match::Prefix, 2},
        };
        d.priceCondition = true;
        // This must equal the key of a condition above, here the one on class11, and the item
        // below must be worded exactly as in EquipmentClass11Items; a change to one side alone
        // breaks the link.
        d.motorVehicleInput = u"class11"_s;
        d.motorVehicleItem = TransportClass11Item();
        // "单位名称" orders as "设备编号" does: by unit name, then number
        d.orders = {{u"RadioButton1"_s, u"设备编号"_s, u"dwname, fixtureno"_s},
                    {u"RadioButton2"_s, u"分类号"_s, u"dwname, classifyno, fixtureno"_s},
                    {u"RadioButton3"_s, u"单位名称"_s, u"dwname, fixtureno"_s},
                    {u"RadioButton4"_s, u"登记时间"_s, u"dwname, optiondate, classifyno, fixtureno"_s}};
        d.gridTitle = u"通用(专用)设备一览表"_s;
        d.printTitle = u"通用(专用)设备一览表"_s;
        // The last value appears on figures only and agrees with the grid's decimals: 2 for price,
        // 0 for num.
        d.printedColumns = {{u"登记日期"_s, u"optiondate"_s, 20},   {u"使用部门"_s, u"office"_s, 26},
                            {u"金额"_s, u"price"_s, 20, 2},          {u"数量"_s, u"num"_s, 10, 0},
                            {u"规格"_s, u"specs"_s, 16},             {u"型号"_s, u"specify"_s, 18},
                            {u"设备名称"_s, u"name"_s, 30},          {u"设备编号"_s, u"fixtureno"_s, 20},
                            {u"分类号"_s, u"classifyno"_s, 18}};
        return d;
    }();
    return design;
}

// Differs from the equipment definition in the print title and the printed columns alone; the grid
// title, conditions and orders are the same.
const IntegratedDesign &VehiclePrintDesign()
{
    static const IntegratedDesign design = [] {
        // A copy by value, so the changes below leave the shared equipment definition as it is.
        IntegratedDesign d = EquipmentIntegratedDesign();
        d.printTitle = u"交通工具一览表"_s;
        // The fields printed here are all among the copied columns; a field added to the printout
        // must be added to the equipment columns as well.
        d.printedColumns = {{u"单位名称"_s, u"dwname"_s, 24},  {u"设备名称"_s, u"name"_s, 20},
                            {u"车牌号"_s, u"cp"_s, 16},        {u"排气量"_s, u"pql"_s, 12},
                            {u"类型"_s, u"lx"_s, 12},          {u"发动机号"_s, u"fdjh"_s, 18},
                            {u"底盘号码"_s, u"cjh"_s, 18},     {u"厂牌型号"_s, u"cpxh"_s, 18},
                            {u"颜色"_s, u"ys"_s, 8},           {u"金额"_s, u"price"_s, 18, 2},
                            {u"登记日期"_s, u"optiondate"_s, 18}};
        return d;
    }();
    return design;
}

// The list holds the four main kinds, then one kind per equipment class, then the trade and
// summary kinds. Captions can repeat, as with 设备综合管理, but each command occurs once, which is what
// EquipmentKindOf depends on.
const QList<EquipmentKind> &EquipmentKinds()
{
    static const QList<EquipmentKind> kinds = [] {
        const QString general = u"通用及专用设备查询分析"_s;
        const QString byClass = u"设备分类综合管理"_s;
        const QString trade = u"行业资产管理"_s;
        const SqlCondition none = filter(QString());
        // The brackets in the first vehicle filter make the price limit apply to all three class
        // patterns; without them "and" would bind to the last pattern alone. In LIKE each
        // underscore stands for exactly one character, so '203____' accepts 2031234 but not
        // 203123. A price of exactly 5000 is left out. The second vehicle kind shares the kind
        // text but takes only the classes starting with 531.
        QList<EquipmentKind> k{
            {u"设备综合管理"_s, u"设备综合管理"_s, {}, u"进入通用设备综合查询表"_s, general, none},
            {u"交通综合管理"_s, u"交通综合管理"_s, {}, {}, VehicleKindText(),
             filter(u" and (classifyno like '531%' or classifyno like '0413%' or classifyno like '203____') and price>5000"_s)},
            {u"设备单位分布图"_s, u"设备单位分布图"_s, {}, {}, u"通用及专用设备"_s, none},
            {u"交通单位分布图"_s, u"交通单位分布图"_s, {}, {}, VehicleKindText(),
             filter(u" and classifyno like '531%' and price>5000"_s)},
        };
        // Caption and kind text are kept apart because they differ for some classes, such as 电子产品
        // and 电子产品通讯设备. There is no row for 05: transport equipment has its own kinds above, which
        // filter by class number.
        const struct {
            const char16_t *caption;
            const char16_t *code;
            const char16_t *kind;
        } classes[] = {{u"通用设备", u"03", u"通用设备"},       {u"专用设备", u"04", u"专用设备"},
                       {u"电器设备", u"06", u"电器设备"},       {u"电子产品", u"07", u"电子产品通讯设备"},
                       {u"仪器仪表", u"08", u"仪器仪表及量具类设备"}, {u"文艺体育", u"09", u"文艺体育设备"}};
        // The row for 03 yields the command "设备分类综合管理/通用设备", the caption "通用设备" and the condition
        // " and class11='03'". The codes come from the table above, so putting them into the SQL
        // text involves no input.
        for (const auto &c : classes) {
            const QString caption = QString::fromUtf16(c.caption);
            k.append({byClass + u"/"_s + caption, caption, byClass, {}, QString::fromUtf16(c.kind),
                      filter(u" and class11='"_s + QString::fromUtf16(c.code) + u"'"_s)});
        }
        // This kind has no kind text of its own, which goes together with keepsKind being set.
        EquipmentKind medical{trade + u"/医疗行业资产管理"_s, u"医疗行业资产管理"_s, trade, {}, {}, none};
        medical.keepsKind = true;
        // Copied after keepsKind was set, so the education kind inherits it along with the empty
        // condition; only the command and the caption are replaced.
        EquipmentKind education = medical;
        education.command = trade + u"/教育行业资产管理"_s;
        education.caption = u"教育行业资产管理"_s;
        // The only kind that sets keepsFilter as well as keepsKind. Its caption equals that of the
        // first kind, so the two can be told apart only by the command.
        EquipmentKind summary{u"国有资产汇总综合管理/设备综合管理"_s, u"设备综合管理"_s, u"国有资产汇总综合管理"_s, {}, {}, none};
        summary.keepsKind = true;
        summary.keepsFilter = true;
        k << medical << education << summary;
        return k;
    }();
    return kinds;
}

// Compares the whole command text and returns a copy of the first match. An unknown or empty
// command gives a default-constructed kind, recognisable by its empty command, and not an error.
EquipmentKind EquipmentKindOf(const QString &command)
{
    for (const EquipmentKind &kind : EquipmentKinds())
        if (kind.command == command)
            return kind;
    return {};
}

// The one source of this wording: the two vehicle kinds carry it and IsVehicleKind compares with
// it, so it can be changed here without the two drifting apart.
QString VehicleKindText()
{
    return u"交通工具类查询分析"_s;
}

// Exact comparison of the whole text. It holds for the kind text of both vehicle kinds and for
// none of the other kinds; an empty text gives false.
bool IsVehicleKind(const QString &kindText)
{
    return kindText == VehicleKindText();
}

QString EquipmentFormCaption()
{
    return u"设备管理--(通用及专用设备)"_s;
}

// The seven columns grouped under 汽车 in the equipment definition plus zd3, the mileage, whose
// column stands outside that group. The names must stay those of the definition's columns.
QStringList VehicleFields()
{
    return {u"cp"_s, u"pql"_s, u"lx"_s, u"fdjh"_s, u"cjh"_s, u"cpxh"_s, u"ys"_s, u"zd3"_s};
}

// The five columns grouped under 计算机 in the equipment definition, by the same field names.
QStringList ComputerFields()
{
    return {u"zp"_s, u"nc"_s, u"yp"_s, u"pmgg"_s, u"xdfs"_s};
}

// An item is the two-digit class11 code, a dot and the name. The codes are the ones the kind
// filters compare with, so "03.通用设备" belongs to class11='03'.
QStringList EquipmentClass11Items()
{
    return {u"03.通用设备"_s,     u"04.专用设备"_s,           u"05.交通运输设备"_s, u"06.电气设备"_s,
            u"07.电子产品及通讯设备"_s, u"08.仪器仪表及量具衡器类"_s, u"09.文化体育设备类"_s};
}

// Has to be the same text as the 05 entry of EquipmentClass11Items, since the equipment definition
// names the item by its full wording.
QString TransportClass11Item()
{
    return u"05.交通运输设备"_s;
}

// All group headings carry the code 99, so a heading cannot be identified by its code; the real
// class codes are the two-digit ones on the indented lines, and these do not repeat. The
// indentation decides which group a class falls under.
const QList<assets::ClassNode> &NationalClassTree()
{
    static const QList<assets::ClassNode> tree = assets::ClassTreeFromOutline(uR"(
99 通用设备
  06 锅炉及构筑物
  07 金属加工设备
  08 起重设备
  09 输送设备
  10 给料设备
  11 装卸设备
  12 泵
  13 风机
  14 气体压缩机
  15 气体分离及液化设备
  16 制冷空调设备
  17 真空获得及其应用设备
  18 分离及干燥设备
  19 减速机及传动装置
  20 金属表面处理设备
  21 包装、气动工具等
99 专用设备
  25 探矿、采矿、选矿和造团设备
  26 炼油和金属冶炼轧制设备
  27 炼油、化工、橡胶及塑料设备
  28 电力工业专用设备
  29 非金属矿物制品工业专用设备
  30 核工业专用设备
  31 航空航天工业设备
  32 兵器工业专用设备
  33 工程机械
  34 农业和林业机械
  35 畜牧业和渔业机械
  36 木材采集和加工设备
  37 食品工业专用设备
  38 饮料加工设备
  39 烟草加工设备
  40 粮油作物和饲料加工设备
  41 纺织设备
  42 缝纫、服饰、制革和毛皮加工设备
  43 造纸和印刷机械
  44 化学药品和中成药制炼设备
  45 医疗器械
  46 其他行业专用设备
  47 武器装备
99 交通运输设备
  52 铁路运输设备
  53 汽车、电车（含地铁车辆）、摩托车及非机动车辆
  54 水上交通运输设备
  55 飞机及其配套设备
  56 工矿车辆
99 电气设备
  60 电机
  61 变压器、整流器、电抗器和电容器
  62 生产辅助用电器
  63 生活用电器和照明设备
  64 电器机械设备
  65 电工、电子专用生产设备
99 电子产品及通信设备
  68 雷达和无线电导航设备
  69 通信设备
  70 广播电视设备
  71 电子计算机及其外围设备
99 仪器仪表、计量标准器具及量具、衡器
  74 仪器仪表
  75 电子和通信测量仪器
  76 专用仪器仪表
  77 计量标准器具及量具、衡器
99 文体育设备
  80 文艺设备
  81 体育设备
  82 娱乐设备
)"_s);
    return tree;
}

// The heading and its first class both have the code 03, so the code alone does not tell them
// apart; their level in the tree does.
const QList<assets::ClassNode> &EducationClassTree()
{
    static const QList<assets::ClassNode> tree = assets::ClassTreeFromOutline(uR"(
03 仪器设备类
  03 仪器仪表
  04 机电设备
  05 电子设备
  06 印刷设备
  07 卫生医疗设备
  08 文体设备
  09 标本设备
  10 文物及陈列品
  12 工具量具和器皿
  14 行政办公设备
)"_s);
    return tree;
}

// The four digits of a class begin with the two digits of its group, so a prefix match on 02
// covers 0201 to 0212. The numbering has gaps, for instance between 0208 and 0211, and group 18
// has no classes below it.
const QList<assets::ClassNode> &IndustryClassTree()
{
    static const QList<assets::ClassNode> tree = assets::ClassTreeFromOutline(uR"(
01 钻探设备
  0101 浅孔钻机
  0102 岩心钻机
  0103 水文水井钻机
  0104 石油钻机
  0105 金属钻塔
  0106 泥浆泵
  0107 工业泵
  0108 钻探附属设备
  0109 固井及其它钻探险设备
02 坑探设备
  0201 凿岩机
  0202 凿岩台车
  0203 装岩机
  0204 牵引机车
  0205 装运机
  0206 矿车
  0207 卷扬提升机械
  0208 通风机
  0211 坑探专修机械
  0212 其它附属设备
03 动力设备
  0301 柴油机
  0302 内然发电机
  0303 空气压缩机
  0304 冷冻设备
  0305 变压器
  0306 电动机
  0307 生产锅炉
04 运输起重设备
  0401 轻便汽车
  0402 载重汽车
  0403 民用改装车
  0404 工程作业车
  0405 其它运输机械
  0407 流动吊车
  0408 拖拉机
  0409 履带式拖拉机
  0409 推土机
  0410 挖掘机
  0411 其它工程起重设备
05 金属切削机床
  0501 车床
  0502 钻床
  0503 镗床
  0504 磨床
  0505 铣床
  0506 齿轮花键加工机床
  0507 刨床
  0508 拉床
  0509 电火花加工机床
  0510 管子机床
  0511 切断机床
06 锻铸及其它机修设备
  0601 锻铸设备
  0602 铸造设备
  0603 热处理设备
  0604 焊接设备
  0605 电镀设备
  0606 机械计量及测试仪器
  0607 木工机械
  0608 电子测试及维修仪器
07 物探、测井仪器
  0701 重力仪
  0702 地震仪
  0703 磁法仪
  0704 电法仪
  0705 射线仪器
  0706 水文、土工仪器
  0707 井中仪器
08 实验室设备
  0801 破碎设备
  0802 筛分及分级机
  0803 浮选及重选设备
  0804 磁选及电选设备
  0805 切磨片设备
  0806 显微镜
  0807 光谱仪
  0808 光度计
  0809 天平
  0810 极谱仪
  0811 质谱仪
  0812 能谱仪
  0813 X射线衍射仪
  0814 色谱仪
  0817 热液实验设备
  0818 其它实验设备
09 测绘仪器
  0901 经纬仪
  0902 水准仪
  0903 平板仪
  0904 测距仪
  0905 印刷设备
  0906 航测内业仪器
  0907 遥感设备
10 办公及通讯设备
  1001 通信设备
  1002 计算机
  1008 电教设备
  1009 导航设备
11 其它生产用设备
  1101 其它生产设备
  1103 飞机及附属设备
  1104 船舶
  1105 人造矿产设备
  1106 建筑设备
  1110 采油及炼油设备
  1111 海洋设备
12 行政生活用设备类
  1201 行政用设备
  1202 生活用设备
  1207 医疗设备
13 文体宣传器械类
  1301 文娱宣传器械
  1302 体育用具
17 油气井及附属设备
  1701 油气井
  1702 输油气管线
  1703 油气集输设施
18 油气田储油气设施
)"_s);
    return tree;
}

// Returns a flat list in the order of the class numbers, without children, and an empty list when
// the catalogue has nothing under the code.
QList<assets::ClassNode> CatalogueClassesUnder(const db::Database &db, const QString &classCode)
{
    QList<assets::ClassNode> nodes;
    // Catalogue numbers are matched from the left, so a one-digit code needs its leading zero: "6"
    // becomes "06", while "45" stays. An empty code becomes "0" and so selects the numbers
    // starting with 0.
    const QString code = classCode.size() < 2 ? u"0"_s + classCode : classCode;
    for (const QVariantMap &row : db.rows(u"select classifyno, name from classname where classifyno like ? order by classifyno"_s,
                                          {db::likePrefix(code)})) {
        // Blanks are removed before the number is cut, so they do not count among the six
        // characters of the node's code. The caption keeps the full number: 0612345 gives the code
        // 061234 and a caption starting with "0612345.". Longer numbers with the same first six
        // characters therefore share a code.
        const QString number = row.value(u"classifyno"_s).toString().trimmed();
        nodes.append({number.left(6), number + u"."_s + row.value(u"name"_s).toString().trimmed(), {}});
    }
    return nodes;
}

// Resolves a row of the grid, known by unit and number, to the card's id and the texts needed for
// the question and the editor. It throws a Refusal when there is no such card, so a returned card
// was found in the table.
SummaryEquipmentCard SummaryEquipmentCardOf(const db::Database &db, const UnitScope &scope, const QString &unit,
                                            const QString &number)
{
    // The unit is checked before any query is made, and the scope's condition then goes into the
    // query as well.
    scope.require(unit);
    const SqlCondition where = scope.condition(u"dwbm"_s);
    // The unit and the number are bound before the scope's parameters because their placeholders
    // come first in the text; changing one order requires changing the other. Sorting by id
    // settles which card comes first if a number occurs twice in a unit.
    const QVariantMap row = db.row(u"select id, fixtureno, name, classifyno, dwbm from apparatus where dwbm=? and fixtureno=?"_s
                                       + where.text + u" order by id"_s,
                                   QVariantList{unit, number} + where.params);
    // An empty number is refused even if the query found a row, since a card without a number
    // cannot be picked out reliably by it.
    if (row.isEmpty() || number.isEmpty())
        throw Refusal(cardGoneMessage());
    // The values follow the member order of SummaryEquipmentCard, so reordering its members would
    // silently swap the texts here.
    return {row.value(u"id"_s).toInt(), row.value(u"fixtureno"_s).toString().trimmed(), row.value(u"name"_s).toString().trimmed(),
            row.value(u"classifyno"_s).toString().trimmed(), row.value(u"dwbm"_s).toString().trimmed()};
}

// Only the first character after leading blanks decides: 5310101 opens 交通设备登记, 0413001 opens
// 通用及专用设备登记, and so does an empty class number.
QString EquipmentEditorCommand(const QString &classifyno)
{
    return classifyno.trimmed().startsWith(u'5') ? u"交通设备登记"_s : u"通用及专用设备登记"_s;
}

// Both values go into a single arg call, which fills the places in one pass; with chained calls, a
// number containing "%1" or "%2" could be taken for a place itself.
QString DeleteEquipmentQuestion(const SummaryEquipmentCard &card)
{
    return u"要删除该记录（%1 %2）吗？"_s.arg(card.number, card.name);
}

// Takes just the id and reads the card again, because it may have been removed between the
// question and the answer. In that case it throws the same Refusal as the lookup and deletes
// nothing.
void DeleteSummaryEquipmentCard(const db::Database &db, const UnitScope &scope, int id)
{
    const std::optional<assets::CardValues> card = assets::LoadCard(db, scope, equipment::EquipmentCardTable(), id);
    if (!card)
        throw Refusal(cardGoneMessage());
    // The values passed on are the ones loaded a moment ago, not those shown in the grid. Scope
    // and card table must be the same as in the load above, so that both steps speak of the same
    // card.
    assets::DeleteCard(db, scope, equipment::EquipmentCardTable(), *card);
}

}  // namespace quorin::summary
