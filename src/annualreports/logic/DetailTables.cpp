/*
 * Describes ten list viewers as data and turns those descriptions into SQL and a printed page. The
 * definitions are built once; a caller looks one up by kind, picks the rows by unit code, and
 * receives a ListQuery holding the statement text and its bound values. The unit conditions are
 * made first, then DetailSelect adds the conditions on nature, row kind and year that the
 * definition asks for. The same query is later handed to the print function, which runs it and
 * matches fields to printed columns by name, so a name used in a print layout must also be one
 * that the select yields.
 */
#include "annualreports/logic/DetailTables.h"

#include <QHash>

#include "core/data/Session.h"
#include "core/module/Module.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// These four helpers fill DetailColumn by position: field, title, hidden, summed, number, lime.
// The last four are all bool, so reordering the struct's members would still compile and quietly
// swap the flags here.
DetailColumn shown(const QString &field, const QString &title)
{
    return DetailColumn{field, title};
}
// A hidden column stays in the definition and is still selected by DetailSelect, so its value is
// in the row even though the grid does not show it.
DetailColumn hidden(const QString &field, const QString &title)
{
    return DetailColumn{field, title, true};
}
// Summing and numeric export are separate choices: number stays false unless the caller passes
// true, as the account amounts do and the building counts do not.
DetailColumn summed(const QString &field, const QString &title, bool number = false)
{
    return DetailColumn{field, title, false, true, number};
}
DetailColumn lime(const QString &field, const QString &title)
{
    return DetailColumn{field, title, false, false, false, true};
}

// The receivables and payables of the units' own accounts, by the nature of the amount; the
// amounts are texts as typed, read as numbers for the sums.
QList<DetailColumn> AccountColumns(const QString &counterparty)
{
    // a1, a2 and a3 are not columns of the table. SelectTerm makes them from zmsyn, zmsys and zms
    // under these aliases, so renaming one here means renaming it there and in AccountPrint.
    return {shown(u"dwname"_s, u"单位名称"_s),
            shown(u"zwfmc"_s, counterparty + u"|栏次"_s),
            shown(u"kxxx"_s, u"款项性质|1"_s),
            shown(u"ybdwgx"_s, u"与本单位关系|2"_s),
            summed(u"a3"_s, u"账面数|3"_s, true),
            summed(u"a1"_s, u"账面数按账龄划分|三年以内|4"_s, true),
            summed(u"a2"_s, u"账面数按账龄划分|三年以上|5"_s, true),
            hidden(u"zj"_s, u"清查变动数|增加|6"_s),
            hidden(u"js"_s, u"清查变动数|减少|7"_s),
            hidden(u"qcs"_s, u"清查数|8"_s),
            shown(u"bdyy"_s, u"变动原因|9"_s),
            shown(u"bz"_s, u"备注|10"_s)};
}

QList<PrintedColumn> AccountPrint()
{
    // Leaves out the three counted fields that the grid hides, which is why the printed numbers
    // jump from 5 to 9. The amounts are printed through the aliases a3, a1 and a2, the only names
    // under which this list's rows hold them.
    return {{u"单位名称"_s, u"dwname"_s, {}, 2},
            {u"债权方名称"_s, u"zwfmc"_s, u"栏次"_s, 2},
            {u"款项性质"_s, u"kxxx"_s, u"1"_s},
            {u"与本单位关系"_s, u"ybdwgx"_s, u"2"_s},
            {u"账面数"_s, u"a3"_s, u"3"_s},
            {u"账面数按账龄划分|三年以内"_s, u"a1"_s, u"4"_s},
            {u"账面数按账龄划分|三年以上"_s, u"a2"_s, u"5"_s},
            {u"变动原因"_s, u"bdyy"_s, u"9"_s, 1.5},
            {u"备注"_s, u"bz"_s, u"10"_s, 1.5}};
}

QList<DetailColumn> KindColumns(const QString &counterparty)
{
    // Unlike AccountColumns, this takes zms, zmsyn and zmsys as stored, without reading them as
    // figures, and it sums nothing. The two lists read the same table, so a change to how amounts
    // are read has to be considered in both.
    return {shown(u"bm"_s, u"表名"_s),
            shown(u"yl3"_s, u"序号"_s),
            shown(u"zwfmc"_s, counterparty + u"|栏次"_s),
            shown(u"kxxx"_s, u"款项性质|1"_s),
            shown(u"ybdwgx"_s, u"与本单位关系|2"_s),
            lime(u"zms"_s, u"账面数|3"_s),
            shown(u"zmsyn"_s, u"账面数按账龄划分|三年以内|4"_s),
            shown(u"zmsys"_s, u"账面数按账龄划分|三年以上|5"_s),
            shown(u"zj"_s, u"清查变动数|增加|6"_s),
            shown(u"js"_s, u"清查变动数|减少|7"_s),
            lime(u"qcs"_s, u"清查数|8"_s),
            shown(u"bdyy"_s, u"变动原因|9"_s),
            shown(u"bz"_s, u"备注|10"_s)};
}

QList<PrintedColumn> KindPrint()
{
    // The first column has no field and so prints empty; the other fields must be among those
    // KindColumns selects.
    return {{u"序号"_s, {}, {}, 0.6},
            {u"债权方名称"_s, u"zwfmc"_s, u"栏次"_s, 2},
            {u"款项性质"_s, u"kxxx"_s, u"1"_s},
            {u"与本单位关系"_s, u"ybdwgx"_s, u"2"_s},
            {u"账面数"_s, u"zms"_s, u"3"_s},
            {u"账面数按账龄划分|三年以内"_s, u"zmsyn"_s, u"4"_s},
            {u"账面数按账龄划分|三年以上"_s, u"zmsys"_s, u"5"_s},
            {u"清查变动数|增加"_s, u"zj"_s, u"6"_s},
            {u"清查变动数|减少"_s, u"js"_s, u"7"_s},
            {u"清查数"_s, u"qcs"_s, u"8"_s},
            {u"变动原因"_s, u"bdyy"_s, u"9"_s, 1.5},
            {u"备注"_s, u"bz"_s, u"10"_s, 1.5}};
}

QList<DetailDefinition> MakeDefinitions()
{
    // One local d is filled, appended and reused. Appending stores a copy, so later changes to d
    // do not reach entries already in the list. The entries follow the order of the enum.
    QList<DetailDefinition> all;

    DetailDefinition d;
    d.kind = DetailTable::Guarantees;
    d.objectName = u"frm_sydbb"_s;
    d.caption = u"单位担保情况表"_s;
    d.table = u"sydwqkdb7"_s;
    d.statistics = d.yearFilter = d.exportable = true;
    d.columns = {shown(u"dwname"_s, u"单位名称"_s),
                 shown(u"dbsx"_s, u"担保事项|1"_s),
                 shown(u"bdbmc"_s, u"被担保单位情况|名称|2"_s),
                 shown(u"bdbxz"_s, u"被担保单位情况|性质|3"_s),
                 shown(u"bdbgx"_s, u"被担保单位情况|与本单位关系|4"_s),
                 shown(u"dbfs"_s, u"担保方式|5"_s),
                 shown(u"dbzl"_s, u"用于担保资产情况|种类|6"_s),
                 shown(u"dbzcjz"_s, u"用于担保资产情况|价值|7"_s),
                 shown(u"dbjz"_s, u"担保其制起止时间|8"_s),
                 shown(u"dbje"_s, u"担保金额|9"_s),
                 shown(u"dkje"_s, u"贷款金额|10"_s),
                 shown(u"ychje"_s, u"已偿还金额|11"_s),
                 shown(u"yqwhje"_s, u"逾期未还金额|12"_s),
                 shown(u"sf"_s, u"是否上级指定担保|13"_s),
                 shown(u"bz"_s, u"备注|14"_s)};
    d.printTitle = u"事业单位担保情况表"_s;
    // The first column is printed empty, and its weight of 0.6 makes it narrower than the default
    // of 1. The weights are relative and need not add up to a fixed total.
    d.printColumns = {{u"行次"_s, {}, {}, 0.6},
                      {u"担保事项"_s, u"dbsx"_s, u"1"_s, 1.5},
                      {u"被担保单位情况|名称"_s, u"bdbmc"_s, u"2"_s, 1.5},
                      {u"被担保单位情况|性质"_s, u"bdbxz"_s, u"3"_s},
                      {u"被担保单位情况|与本单位关系"_s, u"bdbgx"_s, u"4"_s},
                      {u"担保方式"_s, u"dbfs"_s, u"5"_s},
                      {u"用于担保资产情况|种类"_s, u"dbzl"_s, u"6"_s},
                      {u"用于担保资产情况|价值"_s, u"dbzcjz"_s, u"7"_s},
                      {u"担保起止时间"_s, u"dbjz"_s, u"8"_s},
                      {u"担保金额"_s, u"dbje"_s, u"9"_s},
                      {u"贷款金额"_s, u"dkje"_s, u"10"_s},
                      {u"已偿还金额"_s, u"ychje"_s, u"11"_s},
                      {u"逾期未还金额"_s, u"yqwhje"_s, u"12"_s},
                      {u"是否上级指定担保"_s, u"sf"_s, u"13"_s},
                      {u"备注"_s, u"bz"_s, u"14"_s}};
    all << d;

    // Resetting d brings back every default, including printed = true and the clicked field dwdm.
    // Without it, flags and layouts of the previous viewer would leak into this one.
    d = {};
    d.kind = DetailTable::Investments;
    d.objectName = u"frm_sydwtz"_s;
    d.caption = u"单位对外投资情况表"_s;
    d.table = u"dwtzqk6"_s;
    d.statistics = d.yearFilter = d.exportable = d.analysis = true;
    // With no preview, printTitle and printColumns are left empty for this viewer.
    d.printed = false;
    // zj, js and qcs are selected but hidden. The analysis does not depend on this list:
    // InvestmentSums reads zms and qcs straight from the table.
    d.columns = {shown(u"dwname"_s, u"单位名称| "_s),
                 shown(u"btzdw"_s, u"被投资单位（项目）|栏次"_s),
                 shown(u"zms"_s, u"本期账面数|1"_s),
                 hidden(u"zj"_s, u"清查变动数|增加|2"_s),
                 hidden(u"js"_s, u"清查变动数|减少|3"_s),
                 hidden(u"qcs"_s, u"清查数|4"_s),
                 shown(u"cstzxj"_s, u"其他投资|初始投资额|小计|5"_s),
                 shown(u"cstzhb"_s, u"其他投资|初始投资额|其中：货币基金|6"_s),
                 shown(u"cstzsw"_s, u"其他投资|初始投资额|其中：实物资产|7"_s),
                 shown(u"ljsjtz"_s, u"其他投资|累计实际投资金额|8"_s),
                 shown(u"sf"_s, u"其他投资|是否直属/控制|9"_s),
                 shown(u"tzxs"_s, u"其他投资|投资形式|10"_s),
                 shown(u"cgbl"_s, u"其他投资|持股比例（%）|11"_s),
                 shown(u"btzzc"_s, u"其他投资|被投资单位情况|资产总额|12"_s),
                 shown(u"btzfz"_s, u"其他投资|被投资单位情况|负债总额|13"_s),
                 shown(u"btzqy"_s, u"其他投资|被投资单位情况|所有者权益/净资产|14"_s),
                 shown(u"btzsr"_s, u"其他投资|被投资单位情况|收入|15"_s),
                 shown(u"btzlr"_s, u"其他投资|被投资单位情况|利润/结余|16"_s),
                 shown(u"dnyssy"_s, u"其他投资|被投资单位情况|本期应收收益|17"_s),
                 shown(u"dnsssy"_s, u"其他投资|被投资单位情况|本期实收收益|18"_s),
                 shown(u"zqgmrq"_s, u"债券投资|购买日期|19"_s),
                 shown(u"zqtzje"_s, u"债券投资|投资金额|20"_s),
                 shown(u"zqpmje"_s, u"债券投资|票面金额|21"_s),
                 shown(u"bdyy"_s, u"变动原因|22"_s)};
    all << d;

    d = {};
    d.kind = DetailTable::Securities;
    d.objectName = u"frm_xzyjzj"_s;
    d.caption = u"单位有价证券清查明细表"_s;
    d.table = u"xz6j05"_s;
    d.statistics = d.yearFilter = d.exportable = true;
    d.columns = {shown(u"dwname"_s, u"单位名称"_s),
                 shown(u"zqmc"_s, u"证券名称|栏次"_s),
                 shown(u"fxrq"_s, u"发行日期|1"_s),
                 shown(u"tzrq"_s, u"投资日期|2"_s),
                 shown(u"dqr"_s, u"到期日|3"_s),
                 shown(u"pmll"_s, u"票面利率%|4"_s),
                 shown(u"pmje"_s, u"票面金额|5"_s),
                 shown(u"ystzje"_s, u"原始投资金额|6"_s),
                 shown(u"zms"_s, u"账面数|7"_s),
                 shown(u"zj"_s, u"清查变动数|增加|8"_s),
                 shown(u"js"_s, u"清查变动数|减少|9"_s),
                 shown(u"qcs"_s, u"清查数|10"_s),
                 shown(u"bdyy"_s, u"变动原因|11"_s),
                 shown(u"bz"_s, u"备注|12"_s)};
    d.printTitle = u"行政单位有价证券清查明细表"_s;
    d.printColumns = {{u"序号"_s, u"zqmc"_s, u"栏次"_s, 2},
                      {u"发行日期"_s, u"fxrq"_s, u"1"_s},
                      {u"投资日期"_s, u"tzrq"_s, u"2"_s},
                      {u"到期日"_s, u"dqr"_s, u"3"_s},
                      {u"票面利率"_s, u"pmll"_s, u"4"_s},
                      {u"票面金额"_s, u"pmje"_s, u"5"_s},
                      {u"原始投资金额"_s, u"ystzje"_s, u"6"_s},
                      {u"账面数"_s, u"zms"_s, u"7"_s},
                      {u"清查变动数|增加"_s, u"zj"_s, u"8"_s},
                      {u"清查变动数|减少"_s, u"js"_s, u"9"_s},
                      {u"清查数"_s, u"qcs"_s, u"10"_s},
                      {u"变动原因"_s, u"bdyy"_s, u"11"_s, 1.5},
                      {u"备注"_s, u"bz"_s, u"12"_s, 1.5}};
    all << d;

    d = {};
    d.kind = DetailTable::TemporaryDeposits;
    d.objectName = u"frm_czzck"_s;
    d.caption = u"单位暂存款清查明细表"_s;
    d.table = u"sydwzkb0"_s;
    d.statistics = d.yearFilter = d.exportable = true;
    // A row is listed when kxxx contains either text. Among the demo rows 应付账款 and 其他应付款（暂存款）
    // match, while 预收账款 and 其他负债 do not and appear only in the viewer that lists by row kind.
    d.natures = {u"应付"_s, u"暂存"_s};
    d.columns = AccountColumns(u"债权方名称"_s);
    d.printTitle = u"单位暂存款清查明细表"_s;
    d.printColumns = AccountPrint();
    all << d;

    // d is deliberately not reset here: the table, the statistics, year and export flags and the
    // print columns carry over from the entry above. Only what differs is assigned, so a change to
    // the deposits' shared settings changes this viewer too.
    d.kind = DetailTable::TemporaryAdvances;
    d.objectName = u"frm_xzzfk"_s;
    d.caption = u"单位暂付款（其他应收款）情况表"_s;
    // Replaces the carried-over natures. In the demo rows this picks 应收账款 and 其他应收款（暂付款）; 预付账款
    // contains neither text and is left out.
    d.natures = {u"应收"_s, u"暂付"_s};
    d.columns = AccountColumns(u"债务方名称"_s);
    d.printTitle = u"单位暂付款（其他应收款）情况表"_s;
    all << d;

    d = {};
    d.kind = DetailTable::UnconvertedBuildings;
    d.objectName = u"frm_xzwzfw"_s;
    d.caption = u"单位已使用未转固定资产房屋及构筑物明细表"_s;
    d.table = u"class_10"_s;
    // There is no year filter here, so DetailSelect ignores any year in the filter passed for this
    // viewer.
    d.statistics = d.exportable = true;
    // This viewer takes the clicked unit's code from a7 of the unit list instead of the default
    // dwdm.
    d.clickedUnitField = u"a7"_s;
    // The usage counts are summed in the footer but not marked as numbers for the export, because
    // summed is called without its third argument.
    d.columns = {shown(u"dwname"_s, u"单位名称"_s),
                 shown(u"fclassid"_s, u"固定资产分类代码|栏次"_s),
                 shown(u"flistid"_s, u"固定资产编号|1"_s),
                 shown(u"fname"_s, u"名称|2"_s),
                 shown(u"fplace"_s, u"座落位置|3"_s),
                 shown(u"budgetsum"_s, u"预算投资总额"_s),
                 shown(u"fpaytotal"_s, u"投资总额|4"_s),
                 shown(u"fkgdate"_s, u"开工日期|5"_s),
                 shown(u"fusedate"_s, u"投入使用日期|6"_s),
                 shown(u"farea"_s, u"占地面积(平方米)|7"_s),
                 summed(u"fusemo_total"_s, u"使用方向(数量)|合计|8"_s),
                 summed(u"fusemo_memo"_s, u"使用方向(数量)|单位自用|9"_s),
                 summed(u"fusebehind"_s, u"使用方向(数量)|单位自用|其中:后勤使用|10"_s),
                 summed(u"fbrow"_s, u"使用方向(数量)|出借|11"_s),
                 summed(u"flease"_s, u"使用方向(数量)|出租|12"_s),
                 summed(u"funused"_s, u"使用方向(数量)|闲置|13"_s),
                 summed(u"fother"_s, u"使用方向(数量)|其他|14"_s),
                 shown(u"fbrow_unit"_s, u"出租出借单位名称|出借|15"_s),
                 shown(u"flease_unit"_s, u"出租出借单位名称|出租|16"_s),
                 shown(u"fbecause"_s, u"未转固原因|17"_s),
                 shown(u"fmemo"_s, u"备注|18"_s)};
    // printTitle stays empty for this viewer, so its page has no title line and
    // DetailTableDocument names the document by the caption instead.
    d.printColumns = {{u"固定资产分类代码"_s, u"fclassid"_s, u"栏次"_s, 1.3},
                      {u"固资编号"_s, u"flistid"_s, u"1"_s},
                      {u"名称"_s, u"fname"_s, u"2"_s, 1.3},
                      {u"坐落位置"_s, u"fplace"_s, u"3"_s, 1.3},
                      {u"投资总额"_s, u"fpaytotal"_s, u"4"_s},
                      {u"开工日期"_s, u"fkgdate"_s, u"5"_s},
                      {u"投入使用日期"_s, u"fusedate"_s, u"6"_s},
                      {u"占地面积"_s, u"farea"_s, u"7"_s},
                      {u"使用方向|合计"_s, u"fusemo_total"_s, u"8"_s, 0.8},
                      {u"使用方向|单位自用"_s, u"fusemo_memo"_s, u"9"_s, 0.8},
                      {u"使用方向|其中:后勤使用"_s, u"fusebehind"_s, u"10"_s, 0.8},
                      {u"使用方向|出借"_s, u"fbrow"_s, u"11"_s, 0.8},
                      {u"使用方向|出租"_s, u"flease"_s, u"12"_s, 0.8},
                      {u"使用方向|闲置"_s, u"funused"_s, u"13"_s, 0.8},
                      {u"使用方向|其他"_s, u"fother"_s, u"14"_s, 0.8},
                      {u"出租出借单位名称|出借"_s, u"fbrow_unit"_s, u"15"_s},
                      {u"出租出借单位名称|出租"_s, u"flease_unit"_s, u"16"_s},
                      {u"未转固原因"_s, u"fbecause"_s, u"17"_s},
                      {u"备注"_s, u"fmemo"_s, u"18"_s}};
    all << d;

    d = {};
    d.kind = DetailTable::Receivables;
    d.objectName = u"frm_sy789"_s;
    d.caption = u"帐款清查明细表"_s;
    d.table = u"sydwzkb0"_s;
    // The rows are chosen by yl2 alone, besides the units. No natures are set, so the text in kxxx
    // does not narrow this list.
    d.subtree = d.byRowKind = d.refresh = true;
    d.columns = KindColumns(u"债务方名称"_s);
    // Serves only as the fallback: DetailPrintTitle replaces it whenever the row kind is one it
    // knows.
    d.printTitle = u"事业单位应收账款清查明细表"_s;
    d.printColumns = KindPrint();
    all << d;

    // Carries on from the receivables without a reset, keeping the table, the subtree and row kind
    // flags and the print columns. That is why refresh has to be switched off explicitly below.
    d.kind = DetailTable::Payables;
    d.objectName = u"frm_syzqqc"_s;
    d.caption = u"事业单位债权清查明细表"_s;
    d.refresh = false;
    d.columns = KindColumns(u"债权方名称"_s);
    d.printTitle = u"事业单位预收账款清查明细表"_s;
    all << d;

    d = {};
    d.kind = DetailTable::ServiceUnits;
    d.objectName = u"frm_xzfshq"_s;
    d.caption = u"行政单位附属后勤服务单位基本情况表"_s;
    d.table = u"xz35j11"_s;
    d.subtree = true;
    // hc is no stored value in this list: SelectTerm yields an empty text under that name. The
    // unit's own dwname is not selected either; the first column is dwmc, the name of the service
    // unit.
    d.columns = {shown(u"dwmc"_s, u"单位名称|栏次"_s),
                 shown(u"hc"_s, u"行次"_s),
                 shown(u"lsgx"_s, u"隶属关系|1"_s),
                 shown(u"dwxz"_s, u"单位性质|2"_s),
                 shown(u"cstzxj"_s, u"初始投资额|小记|3"_s),
                 shown(u"cstzhz"_s, u"初始投资额|其中:货币基金|4"_s),
                 shown(u"cstzsw"_s, u"初始投资额|其中:实物资产|5"_s),
                 shown(u"ljsjtz"_s, u"累计实际投资额|6"_s),
                 shown(u"hqfwzc"_s, u"后勤单位服务情况|资产总额|7"_s),
                 shown(u"hqfwfz"_s, u"后勤单位服务情况|负债总额|8"_s),
                 shown(u"hqfwjzc"_s, u"后勤单位服务情况|净资产|9"_s),
                 shown(u"hqfwsr"_s, u"后勤单位服务情况|收入|10"_s),
                 shown(u"hqfwjy"_s, u"后勤单位服务情况|结余/净利润|11"_s),
                 shown(u"zyjgzc"_s, u"占用机关资产总额|12"_s),
                 shown(u"dnyssy"_s, u"当年应收收益"_s),
                 shown(u"dnsssy"_s, u"当年实收收益"_s),
                 shown(u"bz"_s, u"备注"_s)};
    d.printTitle = u"行政单位附属后勤服务单位基本情况表"_s;
    // The last three columns are numbered 13 to 15 here although their grid titles carry no
    // number; headings and numbers of the print are kept separately from the grid's.
    d.printColumns = {{u"单位名称"_s, u"dwmc"_s, u"栏次"_s, 2},
                      {u"行次"_s, {}, {}, 0.6},
                      {u"隶属关系"_s, u"lsgx"_s, u"1"_s},
                      {u"单位性质"_s, u"dwxz"_s, u"2"_s},
                      {u"初始投资额|小计"_s, u"cstzxj"_s, u"3"_s},
                      {u"初始投资额|其中:货币基金"_s, u"cstzhz"_s, u"4"_s},
                      {u"初始投资额|其中:实物资产"_s, u"cstzsw"_s, u"5"_s},
                      {u"累计实际投资额"_s, u"ljsjtz"_s, u"6"_s},
                      {u"后勤服务单位情况|资产总额"_s, u"hqfwzc"_s, u"7"_s},
                      {u"后勤服务单位情况|负债总额"_s, u"hqfwfz"_s, u"8"_s},
                      {u"后勤服务单位情况|净资产"_s, u"hqfwjzc"_s, u"9"_s},
                      {u"后勤服务单位情况|收入"_s, u"hqfwsr"_s, u"10"_s},
                      {u"后勤服务单位情况|结余/净利润"_s, u"hqfwjy"_s, u"11"_s},
                      {u"占用机关资产总额"_s, u"zyjgzc"_s, u"12"_s},
                      {u"当年应收收益"_s, u"dnyssy"_s, u"13"_s},
                      {u"当年实收收益"_s, u"dnsssy"_s, u"14"_s},
                      {u"备注"_s, u"bz"_s, u"15"_s}};
    all << d;

    d = {};
    d.kind = DetailTable::AttachedEntities;
    d.objectName = u"frm_xzwtjj"_s;
    d.caption = u"行政单位未脱钩经济实体基本情况表"_s;
    d.table = u"xz36j12"_s;
    d.subtree = true;
    d.columns = {shown(u"jjstmc"_s, u"经济实体名称|栏次"_s),
                 shown(u"hc"_s, u"行次"_s),
                 shown(u"cstzxj"_s, u"初始投资额|小计|1"_s),
                 shown(u"cstzhb"_s, u"初始投资额|其中:货币基金|2"_s),
                 shown(u"cstzsw"_s, u"初始投资额|其中:实物资产|3"_s),
                 shown(u"ljtze"_s, u"累计投资额|4"_s),
                 shown(u"tzxs"_s, u"投资形式|5"_s),
                 shown(u"cgbl"_s, u"持股比例|6"_s),
                 shown(u"jjstzc"_s, u"经济实体情况|资产总额|7"_s),
                 shown(u"jjstfz"_s, u"经济实体情况|负债总额|8"_s),
                 shown(u"jjstqy"_s, u"经济实体情况|所有者权益|9"_s),
                 shown(u"jjstsr"_s, u"经济实体情况|收入|10"_s),
                 shown(u"jjstlr"_s, u"经济实体情况|利润|11"_s),
                 shown(u"dnyssy"_s, u"当年应收收益|12"_s),
                 shown(u"dnsssy"_s, u"当年实收收益|13"_s)};
    d.printTitle = u"行政单位未脱钩经济实体基本情况表"_s;
    // The line number column has no field, so the hc of the grid is not asked for when printing.
    d.printColumns = {{u"经济实体名称"_s, u"jjstmc"_s, u"栏次"_s, 2},
                      {u"行次"_s, {}, {}, 0.6},
                      {u"初始投资额|小计"_s, u"cstzxj"_s, u"1"_s},
                      {u"初始投资额|其中:货币基金"_s, u"cstzhb"_s, u"2"_s},
                      {u"初始投资额|其中:实物资产"_s, u"cstzsw"_s, u"3"_s},
                      {u"累计实际投资额"_s, u"ljtze"_s, u"4"_s},
                      {u"投资形式"_s, u"tzxs"_s, u"5"_s},
                      {u"持股比例"_s, u"cgbl"_s, u"6"_s},
                      {u"经济实体情况|资产总额"_s, u"jjstzc"_s, u"7"_s},
                      {u"经济实体情况|负债总额"_s, u"jjstfz"_s, u"8"_s},
                      {u"经济实体情况|所有者权益"_s, u"jjstqy"_s, u"9"_s},
                      {u"经济实体情况|收入"_s, u"jjstsr"_s, u"10"_s},
                      {u"经济实体情况|利润"_s, u"jjstlr"_s, u"11"_s},
                      {u"当年应收收益"_s, u"dnyssy"_s, u"12"_s},
                      {u"当年实收收益"_s, u"dnsssy"_s, u"13"_s}};
    all << d;
    return all;
}

// The select term of a grid field: the amounts of the receivables and payables read as figures
// (FigureOrZeroSql: "1,200" is 1200, a text that is no figure, an empty one too, as 0 on both
// engines), the empty 行次; every other field as stored.
QString SelectTerm(const QString &field)
{
    // Built on the first call and kept. Each alias must equal the key it is stored under, because
    // grids, footers and print layouts find the value by the field name in the definition.
    static const QHash<QString, QString> terms{
        {u"a1"_s, FigureOrZeroSql(u"zmsyn"_s, SqlNull::Kept) + u" as a1"_s},
        {u"a2"_s, FigureOrZeroSql(u"zmsys"_s, SqlNull::Kept) + u" as a2"_s},
        {u"a3"_s, FigureOrZeroSql(u"zms"_s, SqlNull::Kept) + u" as a3"_s},
        {u"hc"_s, u"'' as hc"_s}};
    // A field without an entry falls back to itself and goes into the select as a plain column
    // name, so a misspelt field in a definition only shows up when the statement runs.
    return terms.value(field, field);
}

// " and nd like <the 年度 text>%": the years that begin with the text; nothing for an empty text
// or "全部" (every year).
SqlCondition YearCondition(const QString &year)
{
    const QString typed = year.trimmed();
    // The text is trimmed before the test, so blanks alone also mean every year. Other text is
    // taken as a prefix: "2008" gives that year, while "200" covers 2007, 2008 and 2009 among the
    // years on offer.
    if (typed.isEmpty() || typed == EveryYearText())
        return {};
    return {u" and nd like ?"_s, {db::likePrefix(typed)}};
}

// The rows of the viewer's table before their units: its columns, its row condition, the kind,
// the year.
ListQuery DetailSelect(const DetailDefinition &definition, const SqlCondition &units, const DetailFilter &filter)
{
    // The select terms follow the order of the definition's columns, hidden ones included.
    QStringList terms;
    for (const DetailColumn &column : definition.columns)
        terms << SelectTerm(column.field);
    // The placeholders are positional, so text and parameters must grow in the same order: units
    // first, then natures, row kind and year. Adding a condition's text in one place and its value
    // in another would bind values to the wrong question marks.
    SqlCondition where = units;
    if (!definition.natures.isEmpty()) {
        SqlCondition natures;
        QStringList likes;
        for (const QString &nature : definition.natures) {
            likes << u"kxxx like ?"_s;
            natures.params << db::likeContaining(nature);
        }
        // The brackets are needed because "and" binds tighter than "or". Two natures give " and
        // (kxxx like ? or kxxx like ?)"; without the brackets a row matching the second nature
        // would be listed whatever its unit.
        natures.text = u" and ("_s + likes.join(u" or "_s) + u')';
        where += natures;
    }
    // The kind is compared exactly and the condition is added even when rowKind is empty, unlike
    // the year, where an empty text drops the condition. The caller therefore has to supply the
    // kind for these viewers.
    if (definition.byRowKind)
        where += SqlCondition{u" and yl2=?"_s, {SqlText(filter.rowKind)}};
    if (definition.yearFilter)
        where += YearCondition(filter.year);
    // A subtree list comes in the order of the ids, the others grouped by unit name. The id at the
    // end keeps rows of the same unit in a fixed order.
    const QString order = definition.subtree ? u" order by id"_s : u" order by dwname, id"_s;
    // "where 1=1" lets each condition start with " and ", whether or not another precedes it.
    // Table and field names are joined into the text and come from the definitions above; what the
    // user picks or types is passed as a parameter.
    return {u"select "_s + terms.join(u", "_s) + u" from "_s + definition.table + u" where 1=1"_s + where.text + order,
            where.params};
}

ListQuery InvestmentSums(const SqlCondition &units, const QString &year)
{
    // Grouping is by name, not code, so units with the same dwname fall into one line. With no
    // year chosen the sums run over every year stored: 300000 for 2007 and 300000 for 2008 would
    // show as 600000.
    const SqlCondition where = units + YearCondition(year);
    return {u"select dwname, sum(zms) as 帐面数据, sum(qcs) as 清查数 from dwtzqk6 where 1=1"_s + where.text
                + u" group by dwname order by dwname"_s,
            where.params};
}

}  // namespace

const QList<DetailDefinition> &DetailDefinitions()
{
    // Built on first use and kept until the program ends, so references to entries, such as those
    // DetailDefinitionOf returns, stay valid and may be held.
    static const QList<DetailDefinition> all = MakeDefinitions();
    return all;
}

const DetailDefinition &DetailDefinitionOf(DetailTable kind)
{
    for (const DetailDefinition &definition : DetailDefinitions())
        if (definition.kind == kind)
            return definition;
    // Each enumerator has an entry today, so this is reached only if a kind is added without a
    // definition; the caller would then get the guarantees viewer rather than an error.
    return DetailDefinitions().first();
}

QString DetailRowKindArgument()
{
    return u"DetailRowKind"_s;
}

QString DetailPrintTitle(const DetailDefinition &definition, const QString &rowKind)
{
    static const QHash<QString, QString> titles{{u"8"_s, u"事业单位应收账款清查明细表"_s},
                                                {u"9"_s, u"事业单位预付账款清查明细表"_s},
                                                {u"10"_s, u"事业单位其他应收账款清查明细表"_s},
                                                {u"12"_s, u"事业单位应付账款清查明细表"_s},
                                                {u"13"_s, u"事业单位预收账款清查明细表"_s},
                                                {u"14"_s, u"事业单位其他应付账款清查明细表"_s},
                                                {u"15"_s, u"事业单位其他负债清查明细表"_s}};
    // The lookup needs an exact text and does not check that the kind belongs to the viewer. For
    // the payables, "12" gives the 应付账款 title, while "11", which has no entry, gives the designed
    // 预收账款 title. Viewers that do not list by kind ignore rowKind altogether.
    if (definition.byRowKind && titles.contains(rowKind))
        return titles.value(rowKind);
    return definition.printTitle;
}

QString EveryYearText()
{
    // YearCondition compares with this same text, so the item shown in the box and the value that
    // switches the filter off cannot drift apart.
    return u"全部"_s;
}

QStringList DetailYearItems()
{
    // A fixed list, not read from the table. YearCondition does not depend on it and accepts any
    // other year text as well.
    return {EveryYearText(), u"2012"_s, u"2011"_s, u"2010"_s, u"2009"_s, u"2008"_s, u"2007"_s};
}

ListQuery DetailRowsOfUnit(const DetailDefinition &definition, const UnitScope &scope, const QString &unitCode,
                           const DetailFilter &filter)
{
    // The unit and the scope are joined with "and", so the scope can only narrow the result. The
    // definition's subtree flag is not consulted here; choosing between this and DetailRowsOfUnits
    // is up to the caller.
    return DetailSelect(definition, SqlCondition{u" and dwbm=?"_s, {SqlText(unitCode.trimmed())}} + scope.condition(),
                        filter);
}

QStringList DetailSubtreeUnits(const db::Database &db, const Session &session, const UnitScope &scope,
                               const QString &unitCode)
{
    const QString code = unitCode.trimmed();
    // With no unit there is nothing to cover, and the database is not asked.
    if (code.isEmpty())
        return {};
    // SubUnitCodes supplies the units below, so the clicked code is put in front by hand; without
    // it the unit's own rows would be missing from its subtree list.
    return scope.within(QStringList{code} + SubUnitCodes(db, session, code));
}

ListQuery DetailRowsOfUnits(const DetailDefinition &definition, const UnitScope &scope, const QStringList &unitCodes,
                            const DetailFilter &filter)
{
    // The scope is applied twice: the codes are cut down to it before the in-list is written, and
    // its condition is added to the statement. A list of codes from elsewhere than
    // DetailSubtreeUnits is thus held to the scope too.
    return DetailSelect(definition, InListCondition(u"dwbm"_s, scope.within(unitCodes)) + scope.condition(), filter);
}

ListQuery InvestmentSumsOfChildren(const UnitScope &scope, const QString &unitCode, const QString &year)
{
    // Matches updwdm, the code of the unit above, so the clicked unit's own investments are not in
    // these sums and neither are those of units two levels down.
    return InvestmentSums(SqlCondition{u" and updwdm=?"_s, {SqlText(unitCode.trimmed())}} + scope.condition(), year);
}

ListQuery InvestmentSumsOfUnits(const UnitScope &scope, const QStringList &unitCodes, const QString &year)
{
    return InvestmentSums(InListCondition(u"dwbm"_s, scope.within(unitCodes)) + scope.condition(), year);
}

// The parameter shown hides the column helper of the same name inside this function.
report::LaidOutDocument DetailTableDocument(const db::Database &db, const DetailDefinition &definition,
                                            const QString &title, const ListQuery &shown)
{
    report::TableDesign design;
    // Only the document's name falls back to the caption; the title line itself stays empty when
    // title is.
    design.name = title.isEmpty() ? definition.caption : title;
    design.title = title;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 8;
    design.titleSize = 14;
    // The total must be known before the first width can be worked out, hence two passes over the
    // columns.
    double weights = 0;
    for (const PrintedColumn &column : definition.printColumns)
        weights += column.weight;
    // Read after the orientation is set, since the usable width of a sheet depends on which way it
    // lies.
    const double width = design.paper.contentWidth();
    QStringList fields;
    for (const PrintedColumn &column : definition.printColumns) {
        // Each column gets its share of the page. The account layout's weights add up to 12, so
        // the unit name with 2 takes a sixth of the width and the remarks with 1.5 an eighth. With
        // no columns the total is 0, but the division is then never reached.
        report::TableColumn printed = report::tableColumn(column.heading, column.field, width * column.weight / weights);
        printed.number = column.number;
        design.columns << printed;
        // A column without a field keeps its place and width on the page but is not looked up in
        // the rows.
        if (!column.field.isEmpty())
            fields << column.field;
    }
    // The list's statement runs here, so the print shows the data as it stands now, not as it was
    // when the grid was filled.
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(shown.rows(db), fields));
}

void AddDemoDetailTables(const db::Database &db, const DemoUnits &demo)
{
    // The first unit is read right after this, which an empty list does not allow.
    if (demo.units.isEmpty())
        return;
    const QString own = demo.units.first().code;
    int n = 0;
    for (const DemoUnits::Unit &unit : demo.units) {
        // The first unit keeps its own upper code, even an empty one. Any other unit without an
        // upper code is hung below the first, so that clicking the first unit finds children for
        // the investments' analysis.
        const QString parent = unit.code == own ? unit.upperCode : (unit.upperCode.isEmpty() ? own : unit.upperCode);
        // These three values fill the first three placeholders of every insert below, so each
        // column list has to begin with dwbm, dwname, updwdm.
        const QVariantList stamp{unit.code, unit.name, parent};
        ++n;
        db.execute(u"insert into sydwqkdb7 (dwbm, dwname, updwdm, nd, dbsx, bdbmc, bdbxz, bdbgx, dbfs, dbzl, dbzcjz, dbjz,"
                   " dbje, dkje, ychje, yqwhje, sf, bz) values (?, ?, ?, '2008', '银行贷款担保', '校办印刷厂', '企业',"
                   " '下属企业', '保证', '房屋', '800000', '2007-03至2010-03', '500000', '500000', '100000', '0', '否', '')"_s,
                   stamp);
        // The amounts grow with the unit's position so that the analysis shows different sums:
        // 300000 for the first unit, 600000 for the second.
        db.execute(u"insert into dwtzqk6 (dwbm, dwname, updwdm, nd, btzdw, zms, qcs, cstzxj, cstzhb, cstzsw, ljsjtz, sf, tzxs,"
                   " cgbl, bdyy) values (?, ?, ?, '2008', '科技开发公司', ?, ?, '300000', '200000', '100000', '300000', '是',"
                   " '股权', '60', '')"_s,
                   stamp + QVariantList{300000.0 * n, 300000.0 * n});
        db.execute(u"insert into xz6j05 (dwbm, dwname, updwdm, nd, zqmc, fxrq, tzrq, dqr, pmll, pmje, ystzje, zms, zj, js,"
                   " qcs, bdyy, bz) values (?, ?, ?, '2008', '2006年记账式国债', '2006-05-01', '2006-06-01', '2011-05-01',"
                   " '3.2', '100000', '100000', '100000', '0', '0', '100000', '', '')"_s,
                   stamp);
        // The kinds are the seven that DetailPrintTitle knows. The nature texts also decide which
        // rows the deposits and advances viewers pick up from this shared table: 12 and 14 for the
        // former, 8 and 10 for the latter.
        const struct {
            const char16_t *kind;
            const char16_t *nature;
            const char16_t *counterparty;
        } accounts[] = {{u"8", u"应收账款", u"市第一医院"}, {u"9", u"预付账款", u"教材供应站"},
                        {u"10", u"其他应收款（暂付款）", u"职工借款"}, {u"12", u"应付账款", u"设备供应公司"},
                        {u"13", u"预收账款", u"培训学员"}, {u"14", u"其他应付款（暂存款）", u"工程保证金"},
                        {u"15", u"其他负债", u"代管经费"}};
        // Starts again for each unit, so yl3 runs from 1 to 7 within it.
        int line = 0;
        // The appended values follow the placeholders: kind to yl2, line number to yl3,
        // counterparty to zwfmc, nature to kxxx. The amounts agree with each other, 10000 and 2000
        // making 12000, so with two matching rows the deposits viewer sums to 24000 per unit.
        for (const auto &a : accounts)
            db.execute(u"insert into sydwzkb0 (dwbm, dwname, updwdm, nd, yl2, bm, yl3, zwfmc, kxxx, ybdwgx, zms, zmsyn,"
                       " zmsys, zj, js, qcs, bdyy, bz) values (?, ?, ?, '2008', ?, '帐款清查明细表', ?, ?, ?, '业务往来',"
                       " '12000', '10000', '2000', '0', '0', '12000', '', '')"_s,
                       stamp + QVariantList{QString::fromUtf16(a.kind), QString::number(++line),
                                            QString::fromUtf16(a.counterparty), QString::fromUtf16(a.nature)});
        // hc is not filled because the list never reads it from the table. The net assets of
        // 700000 are the 900000 of assets less the 200000 of debts.
        db.execute(u"insert into xz35j11 (dwbm, dwname, updwdm, nd, dwmc, lsgx, dwxz, cstzxj, cstzhz, cstzsw, ljsjtz, hqfwzc,"
                   " hqfwfz, hqfwjzc, hqfwsr, hqfwjy, zyjgzc, dnyssy, dnsssy, bz) values (?, ?, ?, '2008', '机关服务中心',"
                   " '直属', '事业', '500000', '300000', '200000', '500000', '900000', '200000', '700000', '400000',"
                   " '50000', '600000', '0', '0', '')"_s,
                   stamp);
        db.execute(u"insert into xz36j12 (dwbm, dwname, updwdm, nd, jjstmc, cstzxj, cstzhb, cstzsw, ljtze, tzxs, cgbl, jjstzc,"
                   " jjstfz, jjstqy, jjstsr, jjstlr, dnyssy, dnsssy) values (?, ?, ?, '2008', '信息技术服务部', '200000',"
                   " '200000', '0', '200000', '货币', '100', '350000', '50000', '300000', '260000', '30000', '0', '0')"_s,
                   stamp);
        // The number is padded to three digits, so the first unit gets ZJ001; from 1000 on it
        // simply grows longer. The usage counts are written as numbers, a total of 1 with 1 in the
        // unit's own use.
        db.execute(u"insert into class_10 (dwbm, dwname, updwdm, nd, fclassid, flistid, fname, fplace, budgetsum, fpaytotal,"
                   " fkgdate, fusedate, farea, fusemo_total, fusemo_memo, fusebehind, fbrow, flease, funused, fother,"
                   " fbrow_unit, flease_unit, fbecause, fmemo) values (?, ?, ?, '2008', '02010100', ?, '实验楼', '校园东区',"
                   " '3000000', '2950000', '2006-03-01', '2007-09-01', '1200', 1, 1, 0, 0, 0, 0, 0, '', '',"
                   " '未办理竣工决算', '')"_s,
                   stamp + QVariantList{u"ZJ%1"_s.arg(n, 3, 10, QLatin1Char('0'))});
    }
}

}  // namespace quorin::annualreports
