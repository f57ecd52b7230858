/*
 * Defines the eight sheets of the report and moves a unit's figures between the form and the table
 * gxcybb. buildSheets joins the labels with each sheet's design and formulas into definitions that
 * are built once; fetch, save and demo data all walk these definitions by index and find cells by
 * the names IndustryCellName makes. A fetch lays the stored rows over a full set of zero cells and
 * also returns them as read. A save turns all cells into rows first, then compares, deletes,
 * inserts and reads back in one transaction, and its result serves as the loaded rows of the next
 * save.
 */
#include "annualreports/logic/IndustryReport.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/SqlCondition.h"
#include "core/module/Module.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// Used for the checks and the insert; the select and the delete spell gxcybb out in their SQL, so
// a change of table has to reach those too.
const QString kTable = u"gxcybb"_s;
const QString kNoUnitText = u"请先选择单位"_s;

// The row labels of the eight sheets, by row number from 1.
const QList<QStringList> &SheetLabels()
{
    // The outer list is read by sheet index, the inner ones by row number less one, so an inserted
    // label moves each later one away from the row numbers used in the formulas and heading lists
    // of buildSheets. reportRows also writes the label into the name column, so a changed text is
    // stored from the next save on.
    static const QList<QStringList> labels = {
        // ADV1
        {u"资产流动"_s, u"货币资金"_s, u"其中:现金"_s, u"银行存款"_s, u"短期投资"_s, u"应收票据"_s, u"应收帐款"_s,
         u"减:坏帐准备"_s, u"应收帐款净额"_s, u"预付帐款"_s, u"其他应收款"_s, u"存     货"_s, u"待摊费用"_s,
         u"待处理流动资产净损失"_s, u"一年内到期长期债券投资"_s, u"其他流动资产"_s, u"流动资产合计"_s, u"长期投资:"_s,
         u"其中:货币资金"_s, u"土地使用权"_s, u"专利技术"_s, u"非专利技术"_s, u"实物"_s, u"其他"_s, u"长期投资合计"_s,
         u"固定资产:"_s, u"固定资产原值"_s, u"减:累计折旧"_s, u"固定资产净值"_s, u"固定资产清理"_s, u"在建工程"_s,
         u"待处理固定资产净损失"_s, u"固定资产合计"_s, u"无形及递延资产:"_s, u"无形资产"_s, u"递延资产"_s,
         u"无形及递延资产合计"_s, u"其他长期资产合计"_s, u"资产合计"_s, u"负债及所有者权益"_s, u"流动负债"_s,
         u"短期借款"_s, u"应付票据"_s, u"应付帐款"_s, u"预收帐款"_s, u"其他应付款"_s, u"应付工资"_s, u"应付福利费"_s,
         u"未交税金"_s, u"未付利润"_s, u"其中:未付学校利润"_s, u"其他未交款"_s, u"预提费用"_s,
         u"一年内到期的长期负债"_s, u"其他流动负债"_s, u"流动负债合计"_s, u"长期负债:"_s, u"长期借款"_s,
         u"应付债券"_s, u"长期应付款"_s, u"其他长期负债"_s, u"长期负债合计"_s, u"负债合计"_s, u"所有者权益:"_s,
         u"实收资本(股本)"_s, u"其中:国家资本"_s, u"国有法人资本"_s, u"自然人资本"_s, u"其他资本"_s, u"资本公积"_s,
         u"其中:资本(股本)溢价"_s, u"接受各种捐赠"_s, u"拨款转入"_s, u"其他"_s, u"盈余公积"_s, u"其中:路润归还投资"_s,
         u"未分配利润"_s, u"所有者权益合计"_s, u"负债及所有者权益合计"_s},
        // ADV2
        {u"一、主营业务收入"_s, u"其中：出口产品（商品）销售收入"_s, u"进口产品（商品）销售收入"_s,
         u"减：（一）销售折扣与折让"_s, u"（二）其他"_s, u"二、主营业务净收入"_s, u"减：（一）主营业务成本"_s,
         u"其中：出口产品（商品）销售成本"_s, u"（二）销售（营业）费用"_s, u"（三）主营业务税金及附加"_s,
         u"（四）其他"_s, u"加：递延收益"_s, u"三、销售利润"_s, u"加：（一）代购代销收入"_s, u"（二）其他"_s,
         u"四、主营业务利润"_s, u"加：其他业务利润"_s, u"减：（一）存货跌价损失"_s, u"（二）管理费用"_s,
         u"（三）财务费用"_s, u"（四）其他"_s, u"五、营业利润"_s, u"加：（一）投资收益"_s, u"（二）期货收益"_s,
         u"（三）补贴收入"_s, u"其中：补贴前亏损企业补贴收入"_s, u"（四）营业外收入"_s, u"（五）其他"_s,
         u"其中：用以前年度含量工资结余祢补利润"_s, u"减：（一）营业外支出"_s, u"（二）其他支出"_s,
         u"其中：接转的含量工资包干结余"_s, u"加：以前年度损益调整"_s, u"六、利润总额"_s, u"减：所得税"_s,
         u"*           少数股东损益"_s, u"*    加：未确定的投资损失"_s, u"七：净利润"_s,
         u"加：（一）年初未分配利润"_s, u"（二）其他调整因素"_s, u"八、当年可供分配利润"_s, u"加：盈余公积补亏"_s,
         u"减：（一）单项留用的利润"_s, u"其中：1、留给企业技术转让利润"_s, u"2、留给企业治理“三废”产品利润"_s,
         u"（二）补充流动资产"_s, u"（三）提取盈余公积"_s, u"其中：提取法定盈余公积"_s, u"其中：提取公益金"_s,
         u"（四）应付投资者利润（股利）"_s, u"（五）其他"_s, u"九、未分配利润"_s},
        // ADV3
        {u"一、经营活动产生的现金流量："_s, u"销售商品、提供劳务收到的现金"_s, u"收到的税费返还"_s,
         u"收到的其他与经营活动有关的现金"_s, u"现金流入小计"_s, u"购买商品、接受劳务支付的现金"_s,
         u"支付给职工以及为职工支付的现金"_s, u"支付的各项税费"_s, u"支付的其他与经营活动有关的现金"_s,
         u"现金流进小计"_s, u"经营活动产生的现金流量净额"_s, u"二、投资活动产生的现金流量："_s,
         u"收回投资所收到的现金"_s, u"其中：出售子公司所收到的现金"_s, u"取得投资收益所收到的现金"_s,
         u"处置固定资产、无形资产和其他长期资产所收回的现金净额"_s, u"收到的其他与投资活动有关的现金"_s,
         u"现金流入小计"_s, u"购建固定资产、无形资产和其他长期资产所支付的现金"_s, u"投资所支付的现金"_s,
         u"其中：购买子公司所支付的现金"_s, u"支付的其他与投资活动有关的现金"_s, u"现金流出小计"_s,
         u"投资活动产生的现金流量净额"_s, u"三、筹资活动产生的现金流量"_s, u"吸收投资所收到的现金"_s,
         u"借款所收到的现金"_s, u"收到的其他与筹资活动有关的现金"_s, u"现金流入小计"_s, u"偿还债务所支付的现金"_s,
         u"分配股利、利润或偿付利息所支付的现金"_s, u"支付的其他与筹资活动有关的现金"_s, u"现金流出小计"_s,
         u"筹资活动产生的现金流量净额"_s, u"四、汇率变动对现金的影响"_s, u"五、现金及现金等价物净增加额"_s,
         u"补充资料"_s, u"一、将净利润调节为经营活动现金流量："_s, u"净利润"_s, u"加：少数股东损益"_s,
         u"减：未确认的投资损失"_s, u"加：计提的资产减值准备"_s, u"固定资产折旧"_s, u"无形资产推销"_s,
         u"长期待摊费用摊销"_s, u"待摊费用减少（减：增加）"_s, u"预提费用增加（减：减少）"_s,
         u"处置固定资产、无形资产和其他长期资产的损失（减：损失）"_s, u"固定资产报废损失"_s, u"财务费用"_s,
         u"投资损失（减：收益）"_s, u"递延税款贷项（减：借项）"_s, u"存货的减少（减：增加）"_s,
         u"经营性应收项目的减少（减：增加）"_s, u"经营性应付项目的增加（减：减少）"_s, u"其他"_s,
         u"经营活动产生的现金流量净额"_s, u"二、不涉及现金收支的投资和筹资活动："_s, u"债务转为资本"_s,
         u"一年内到期的可转换公司债券"_s, u"融资租入固定资产"_s, u"其他"_s, u"三、现金及现金等价物净增加的情况"_s,
         u"现金的期末金额"_s, u"减：现金的期初余额"_s, u"加：现金等价物的期末余额"_s, u"减：现金等价物的期初余额"_s,
         u"现金及现金等价物净增加额"_s},
        // ADV4
        {u"一、实收资本："_s, u"年初余额"_s, u"本年增加"_s, u"其中：资本公积转入"_s, u"盈余公积转入"_s,
         u"利润分配转入"_s, u"新增资本（或股东）"_s, u"本年减少"_s, u"年末余额"_s, u"二、资本公积"_s, u"年初余额"_s,
         u"本年增加"_s, u"其中：资本（或股本）溢价"_s, u"接受各种捐赠"_s, u"拨款转入"_s, u"本年减少"_s,
         u"其中：转赠资本（或股本）"_s, u"年末余额"_s, u"三、法定和任意盈余公积金"_s, u"年初余额"_s, u"本年增加"_s,
         u"其中：从利润提取"_s, u"本年减少："_s, u"其中：祢补亏损"_s, u"转赠资本（或股本）"_s, u"分配股票股利"_s,
         u"年末余额"_s, u"其中：法定萦纡公积"_s, u"企业发展基金"_s, u"四、法定萦纡公积金"_s, u"年初余额"_s,
         u"本年增加"_s, u"其中：从利润中提取"_s, u"本年减少"_s, u"其中：集体福利支出"_s, u"年末余额"_s,
         u"五、未分配利润"_s, u"年初余额"_s, u"本年净利数"_s, u"本年净利分配数"_s, u"年末为分配利润数"_s,
         u"六、其他经济事项统计"_s, u"或有经济事项总额"_s, u"其中：对外担保总额"_s, u"涉及诉讼总额"_s,
         u"不良资产总额"_s, u"其中：积压三年以上的存货"_s, u"超过三年的应收账款"_s},
        // ADV5
        {u"企业期末从业人员总数（人）"_s, u"其中：学校事业编制人员"_s, u"学校企业编制人员"_s, u"其他编制人员"_s,
         u"企业专业技术人员（人）"_s, u"其中：高级职称"_s, u"中级职称"_s, u"初级职称"_s, u"其他"_s,
         u"企业人员学历情况（人）"_s, u"其中：博士"_s, u"硕士"_s, u"本科"_s, u"大专"_s, u"中专"_s, u"其他"_s,
         u"企业从业人员年末平均数"_s, u"其中：高层管理人员"_s, u"专业技术人员"_s, u"技术工人"_s, u"其他"_s,
         u"企业全年职工工资总额（元）"_s, u"企业职工年人均工资额（元）"_s, u"其他事项"_s, u"接纳学生实习人数"_s,
         u"累计实习工时（小时）"_s, u"培养研究生人数"_s, u"培养博士生人数"_s, u"接纳残疾人就业人数"_s,
         u"接纳下岗人员再就业人数"_s},
        // ADV6
        {u"1、当年应分配回学校的股利或利润"_s, u"其中：当年实际支付给学校的股利或利润"_s, u"2、当年返还学校费用"_s,
         u"其中：工资"_s, u"水电费"_s, u"房租费"_s, u"其他"_s, u"3、当年捐赠学校和资助学生经费总额"_s, u"合计"_s},
        // ADV7
        {u"一、本年度纳税总额"_s, u"1、增值税"_s, u"2、营业税"_s, u"3、个人所得税"_s, u"4、企业所得税"_s,
         u"5、其他税金及附加"_s, u"二、当年捐赠社会的费用总额"_s, u"三、利息支出总额"_s, u"总计"_s},
        // ADV8
        {u"一、企业拥有的知识产权"_s, u"累计获授权的专利（项）"_s, u"其中：发明专利（项）"_s, u"实用新型专利（项）"_s,
         u"外观设计专利（项）"_s, u"拥有的专有技术（项）"_s, u"累计登记的软件和继承电路版权（项）"_s,
         u"其中：计算机软件版权（项）"_s, u"集成电路版权（项）"_s, u"二、企业转化科技成果"_s,
         u"累计转化科技成果（项）"_s, u"其中：已转化成功投产或出让的（项）"_s, u"中止转化的（项）"_s,
         u"中止原因箭析（文字简述）"_s, u"正在实施转化的（项）"_s, u"其他"_s, u"转化科技成功累计投入资金"_s,
         u"本年度出让技术（项）"_s, u"三、成功转化成功后经济效益统计"_s, u"转化成功后累计增加的经营收入"_s,
         u"转化成功后累计增加的利润总额"_s, u"当年研究开发经费支出踪迹"_s, u"其中：支付学校研发经费"_s,
         u"自主研发支出研发经费"_s, u"支付其他单位研发经费"_s, u"其他"_s, u"四、研究开发经费来源"_s,
         u"其中：企业自筹"_s, u"政策性贷款"_s, u"政府拨款"_s, u"其他"_s, u"五、企业获奖（项）"_s,
         u"其中：国家级（项）"_s, u"省（市）部委级（项）"_s, u"国际或社会团体（项）"_s, u"其他"_s},
    };
    return labels;
}

// A sheet's sums as formulas "9=7-8": the total's row, then the rows added ("+", or unsigned first)
// and subtracted ("-"), each formula run on both value columns before the next.
void addFormulas(IndustrySheet &sheet, const QStringList &formulas)
{
    // A term is an optional sign and a row number; a first term without a sign is captured with an
    // empty one and so counts as added.
    static const QRegularExpression term(u"([+-]?)(\\d+)"_s);
    for (const QString &formula : formulas) {
        const QStringList sides = formula.split(u'=');
        for (int column = 1; column <= 2; ++column) {
            report::CrossSum sum;
            sum.total = IndustryCellName(sides.at(0).toInt(), column);
            for (auto it = term.globalMatch(sides.at(1)); it.hasNext();) {
                // "9=7-8" in column 1 gives the total r9c1, with r7c1 among the parts and r8c1 in
                // less; column 2 gives the same with r9c2, r7c2 and r8c2.
                const QRegularExpressionMatch m = it.next();
                (m.captured(1) == u"-"_s ? sum.less : sum.parts) << IndustryCellName(m.captured(2).toInt(), column);
            }
            sheet.sums << sum;
        }
    }
}

// What differs from sheet to sheet, as listed in buildSheets; buildSheet adds what the sheets have
// in common.
struct SheetDesign {
    const char16_t *tab;
    const char16_t *tableName;
    // Four captions: item, row number and the two value columns. buildSheet takes the last two by
    // position to name the value columns.
    QStringList headings;
    int shownRows;
    // Rows here and in clearedRows are numbered from 1, like those in the formulas.
    QList<int> headingRows;
    QList<int> clearedRows;
    QStringList formulas;
};

// The index counts from 0 and ties the design to the label list in the same place and to the
// number in the grid's name.
IndustrySheet buildSheet(int index, const SheetDesign &design)
{
    IndustrySheet s;
    s.grid = u"ADV%1"_s.arg(index + 1);
    // Index 0 gives ADV1 and adv1. The lower-case form is stored with each row and is how a fetch
    // finds the sheet again, so changing it would cut stored reports off from their sheets.
    s.classify = s.grid.toLower();
    s.tab = QString::fromUtf16(design.tab);
    s.tableName = QString::fromUtf16(design.tableName);
    s.title = s.tab;
    s.headings = design.headings;
    s.heads = design.headings.mid(2);
    // the row numbers' column as wide as the asset sheet's, where "行次" can be read
    s.widths = index == 0 ? QList<int>{250, 32, 117, 117} : QList<int>{350, 32, 121, 121};
    s.shownRows = design.shownRows;
    s.headingRows = design.headingRows;
    s.clearedRows = design.clearedRows;
    // a cell that is no number (typed text, a heading emptied on entering its tab) stops the sums
    s.emptyIsZero = false;
    s.notANumber = report::NotANumber::Refused;
    const QStringList &labels = SheetLabels().at(index);
    // All 80 rows get a line and two cells even where fewer are shown, because a save writes each
    // row and reads both of its cells.
    for (int row = 1; row <= kIndustryRows; ++row) {
        // value() returns an empty text past the end of the list, which is how the 9 labels of
        // ADV7 serve 80 rows.
        const QString label = labels.value(row - 1);
        s.lines << report::SheetLine{row, label, {}, {}, false};
        for (int column = 1; column <= 2; ++column) {
            report::SheetCell cell;
            cell.name = IndustryCellName(row, column);
            cell.line = row;
            cell.column = column;
            cell.entry = report::CellEntry::Signed;
            // The caption is what a refusal shows. Row 12 of the asset sheet, column 2, reads
            // 资产情况表第12行“存 货”的期末数, since simplified() shrinks the run of spaces in the label to
            // one. A row without a label is named by its number alone.
            cell.caption = label.isEmpty() ? u"%1第%2行的%3"_s.arg(s.tab).arg(row).arg(s.heads.at(column - 1))
                                           : u"%1第%2行“%3”的%4"_s.arg(s.tab).arg(row).arg(label.simplified(),
                                                                                          s.heads.at(column - 1));
            s.cells << cell;
        }
    }
    addFormulas(s, design.formulas);
    return s;
}

QList<IndustrySheet> buildSheets()
{
    const QStringList items = {u"项目"_s, u"行次"_s};
    const QStringList amounts = items + QStringList{u"上年金额"_s, u"本年金额"_s};
    const QStringList figures = items + QStringList{u"上年数"_s, u"本年数"_s};
    // The order must match SheetLabels, since both are read with the same index. Within a sheet, a
    // formula that uses another total stands after that total's own formula: in the asset sheet 2
    // and 9 come before 17, and 17 before 39. Moved ahead, it would add up the old value. Row 51
    // details row 50, so the sum for row 56 goes from 50 straight to 52 and does not count it
    // twice.
    const QList<SheetDesign> designs = {
        {u"资产情况表", u"资产情况", {u"            资            产            "_s, u"序号"_s, u"期初数"_s, u"期末数"_s}, 79,
         {1, 18, 26, 34, 41, 57, 64}, {1, 18, 26, 34, 41, 57, 64},
         // receivables and fixed assets are added net of their allowance and depreciation
         {u"2=3+4"_s, u"9=7-8"_s, u"17=2+5+6+9+10+11+12+13+14+15+16"_s, u"25=19+20+21+22+23+24"_s, u"29=27-28"_s,
          u"33=29+30+31+32"_s, u"37=35+36"_s, u"39=17+25+33+37+38"_s,
          u"56=42+43+44+45+46+47+48+49+50+52+53+54+55"_s, u"62=58+59+60+61"_s, u"63=56+62"_s, u"65=66+67+68+69"_s,
          u"70=71+72+73+74"_s, u"78=65+70+75+77"_s, u"79=63+78"_s}},
        {u"利润及分配情况表", u"利润及分配情况", amounts, 52, {1, 6, 13, 16, 22, 34, 38, 41}, {},
         {u"1=2+3-4-5"_s, u"6=12-7-9-10-11"_s, u"13=14+15"_s, u"16=17-18-19-20-21"_s, u"22=23+24+25+27+28+33-30-31"_s,
          u"34=37-35-36"_s, u"38=39+40"_s, u"41=42-43-46-47-50-51"_s}},
        {u"现金流量情况表", u"现金流量情况", amounts, 68, {1, 12, 25, 38, 58, 63}, {1, 12, 25, 38, 39, 58, 63},
         {u"5=2+3+4"_s, u"10=6+7+8+9"_s, u"11=5-10"_s, u"18=13+15+16+17"_s, u"23=19+20+22"_s, u"24=18-23"_s,
          u"29=26+27+28"_s, u"33=30+31+32"_s, u"34=29-33"_s,
          u"57=40-41+42+43+44+45+46+47+48+49+50+51+52+53+54+55+56"_s, u"68=65+66+67"_s}},
        {u"所有权益或股本增减变动情况表", u"所有权益或股本增减变动情况", figures, 48, {1, 10, 19, 30, 37, 42}, {},
         {u"1=2+3+8+9"_s, u"10=11+12+16+18"_s, u"19=20+21+23+27"_s, u"30=31+32+34+36"_s, u"37=38+39+40+41"_s,
          u"42=43+46"_s}},
        {u"从业人员情况表", u"从业人员情况", figures, 47, {1, 5, 10, 17, 24}, {},
         {u"1=2+3+4"_s, u"5=6+7+8+9"_s, u"10=11+12+13+14+15+16"_s, u"17=18+19+20+21"_s}},
        {u"回报学校情况表", u"回报学校情况", figures, 9, {}, {}, {u"3=4+5+6+7"_s, u"9=1+3+8"_s}},
        {u"对社会贡献情况表", u"对社会贡献情况", figures, 9, {}, {}, {u"1=2+3+4+5+6"_s, u"9=1+7+8"_s}},
        {u"科学创新能力情况表", u"科技创新能力情况", figures, 36, {}, {},
         {u"2=3+4+5"_s, u"7=8+9"_s, u"1=2+6+7"_s, u"11=12+13+14+15+16"_s, u"10=11+18"_s, u"22=23+24+25+26"_s,
          u"27=28+29+30+31"_s, u"32=33+34+35+36"_s}},
    };
    QList<IndustrySheet> sheets;
    for (int i = 0; i < designs.size(); ++i)
        sheets << buildSheet(i, designs.at(i));
    return sheets;
}

// Brings a database value to one text form, whether it arrives as a number or as numeric text:
// 12.5 and "12.50" give the same result. Null gives an empty text, and a value that is no number
// keeps its trimmed text. Loaded and re-read rows are compared in this form, so a mere difference
// in notation does not look like a change.
QString storedNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? report::SheetNumberText(number) : value.toString().trimmed();
}

// The stored rows of a unit and date as the fetch reads them, in key order.
QList<IndustryStoredRow> readStoredRows(const db::Database &db, const QString &unitCode, const QString &date)
{
    QList<IndustryStoredRow> rows;
    for (const QVariantMap &r : db.rows(u"select classify, row, name, col1, col2, dwname, updwdm from gxcybb"
                                        " where optiondate=? and dwbm=?"_s,
                                        {date, unitCode})) {
        rows << IndustryStoredRow{SqlText(r.value(u"classify"_s)).trimmed(), r.value(u"row"_s).toInt(),
                                  SqlText(r.value(u"name"_s)), storedNumber(r.value(u"col1"_s)),
                                  storedNumber(r.value(u"col2"_s)), SqlText(r.value(u"dwname"_s)),
                                  SqlText(r.value(u"updwdm"_s))};
    }
    // The select names no order, so two reads of the same rows may differ in sequence. Sorting by
    // all seven fields makes equal contents equal lists, which the comparison before a save relies
    // on; rows that tie are identical, so their order does not matter.
    std::sort(rows.begin(), rows.end(), [](const IndustryStoredRow &a, const IndustryStoredRow &b) {
        return std::tie(a.classify, a.row, a.name, a.col1, a.col2, a.dwname, a.updwdm)
               < std::tie(b.classify, b.row, b.name, b.col1, b.col2, b.dwname, b.updwdm);
    });
    return rows;
}

// Both the fetch and the save pass through here before they read or write stored rows. They go on
// with the returned, trimmed code, which is the one matched against dwbm.
QString requireUnit(const UnitScope &scope, const QString &unitCode)
{
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        throw Refusal(kNoUnitText);
    scope.require(code);
    return code;
}

// The 640 rows of a report, row by row and sheet by sheet, each value cell read as a number; a
// cell that is none is refused, naming its sheet and row.
QList<QVariantList> reportRows(const IndustryUnit &unit, const QString &code, const QString &date,
                               const QList<report::SheetCells> &sheetCells)
{
    // The cell lists carry no sheet name; they are matched to the definitions by index, so the
    // caller has to keep them in tab order.
    const QList<IndustrySheet> &sheets = IndustrySheets();
    QList<QVariantList> rows;
    for (int row = 1; row <= kIndustryRows; ++row) {
        for (int i = 0; i < sheets.size(); ++i) {
            const IndustrySheet &sheet = sheets.at(i);
            // A list shorter than the number of sheets gives an empty set of cells here, and its
            // first cell is then refused as empty instead of being stored as 0.
            const report::SheetCells cells = sheetCells.value(i);
            double values[2] = {0, 0};
            for (int column = 1; column <= 2; ++column) {
                const QString name = IndustryCellName(row, column);
                const QString text = cells.value(name).trimmed();
                const QString caption = sheet.cellCaption(name);
                // An empty cell gets its own message because the calculation can fill it, while a
                // text that is no number has to be corrected by hand.
                if (text.isEmpty())
                    throw Refusal(u"%1为空，请先计算或填入数值。数据未保存。"_s.arg(caption));
                values[column - 1] = CheckedFigure(text, {name, caption}, kAnyDecimals);
            }
            // These 13 values stand in the order of the column list in insertRows, so a change to
            // one needs the same change in the other. The three zeros go to col3, col4 and col5,
            // for which the sheets have no value column. line(row) finds a line for each row
            // because buildSheet makes all 80.
            rows << QVariantList{sheet.classify, sheet.tableName, SqlText(sheet.line(row)->caption), row, values[0], values[1],
                                 0.0, 0.0, 0.0, date, code, SqlText(unit.name), SqlText(unit.parent)};
        }
    }
    return rows;
}

// Opens no transaction itself; the save calls it inside its own, after the delete.
void insertRows(const db::Database &db, const QList<QVariantList> &rows)
{
    db::BatchInsert batch = db.batchInsert(kTable, {u"classify"_s, u"tablename"_s, u"name"_s, u"row"_s, u"col1"_s,
                                                    u"col2"_s, u"col3"_s, u"col4"_s, u"col5"_s, u"optiondate"_s,
                                                    u"dwbm"_s, u"dwname"_s, u"updwdm"_s});
    for (const QVariantList &row : rows)
        batch.add(row);
    batch.finish();
}

}  // namespace

// Built on the first call and shared from then on, so references to a sheet and indexes into the
// list stay valid while the program runs.
const QList<IndustrySheet> &IndustrySheets()
{
    static const QList<IndustrySheet> sheets = buildSheets();
    return sheets;
}

// Row 9, column 1 is r9c1. Definitions, sums, fetch and save all take the name from here; a name
// built another way could miss its cell, and a save would then refuse that cell as empty.
QString IndustryCellName(int row, int column)
{
    return u"r%1c%2"_s.arg(row).arg(column);
}

// Year "08" gives 2008年12月31日. This text is itself the key in optiondate for the select, the
// delete and the insert, so a change to its wording would put stored reports out of reach.
QString IndustryReportDate(const QString &year)
{
    return u"20"_s + year + u"年12月31日"_s;
}

// A cell missing from the map counts as empty too. The result holds the filled cells alone, so the
// caller has to merge them into its own set before running the sums, which stop at an empty cell.
report::SheetCells PreparedIndustryCells(const IndustrySheet &sheet, const report::SheetCells &cells)
{
    report::SheetCells filled;
    for (const report::SheetCell &cell : sheet.cells)
        if (cells.value(cell.name).isEmpty())
            filled.insert(cell.name, u"0.00"_s);
    return filled;
}

QStringList IndustryUnitLines(const db::Database &db, const UnitScope &scope, const IndustryUnit &unit)
{
    const QString code = unit.code.trimmed();
    // No unit gives no lines here, whereas the fetch and the save refuse.
    if (code.isEmpty())
        return {};
    QStringList lines{code + u"."_s + unit.name.trimmed()};
    // The scope's condition stands after updwdm=? in the text, so its parameters have to follow
    // the code in the parameter list.
    const SqlCondition units = scope.condition(u"dwdm"_s);
    for (const QVariantMap &row : db.rows(u"select a7, a1 from hzfmb where updwdm=?"_s + units.text + u" order by xx_1, shenh, a7"_s,
                                          QVariantList{code} + units.params))
        lines << SqlText(row.value(u"a7"_s)).trimmed() + u"."_s + SqlText(row.value(u"a1"_s)).trimmed();
    return lines;
}

IndustryReport FetchIndustryReport(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                   const QString &year)
{
    const QString code = requireUnit(scope, unitCode);
    IndustryReport report;
    db::Transaction transaction(db);
    report.loaded = readStoredRows(db, code, IndustryReportDate(year));
    transaction.commit();
    const QList<IndustrySheet> &sheets = IndustrySheets();
    // Each of the 1280 cells starts at 0.00, so a unit with no stored report still opens with a
    // complete set of numbers, which a save accepts as it stands.
    for (const IndustrySheet &sheet : sheets) {
        report::SheetCells cells;
        for (const report::SheetCell &cell : sheet.cells)
            cells.insert(cell.name, u"0.00"_s);
        report.cells << cells;
    }
    // Should two stored rows name the same sheet and row, the later one in key order is what the
    // cells show.
    for (const IndustryStoredRow &row : report.loaded) {
        for (int i = 0; i < sheets.size(); ++i) {
            // The classify is matched without regard to case. A row of an unknown sheet, or one
            // numbered outside 1 to 80, shows in no cell but stays in loaded, so the next save
            // still compares it, and its delete removes it.
            if (sheets.at(i).classify.compare(row.classify, Qt::CaseInsensitive) != 0 || !sheets.at(i).line(row.row))
                continue;
            // A stored null arrives as an empty text and replaces the 0.00, so the cell shows
            // empty and a save refuses it until it is filled.
            report.cells[i].insert(IndustryCellName(row.row, 1), row.col1);
            report.cells[i].insert(IndustryCellName(row.row, 2), row.col2);
        }
    }
    return report;
}

QList<IndustryStoredRow> SaveIndustryReport(const db::Database &db, const UnitScope &scope,
                                            const IndustryReportSave &save)
{
    const QString code = requireUnit(scope, save.unit.code);
    const QString date = IndustryReportDate(save.year);
    // These four values go into all 640 rows alike, so they are checked once up front, each with
    // the caption a message should use.
    CheckRowValues(kTable, {u"optiondate"_s, u"dwbm"_s, u"dwname"_s, u"updwdm"_s},
                   {date, code, SqlText(save.unit.name), SqlText(save.unit.parent)},
                   {{u"optiondate"_s, u"报告期"_s}, {u"dwbm"_s, u"单位代码"_s}, {u"dwname"_s, u"单位名称"_s},
                    {u"updwdm"_s, u"上级单位代码"_s}});

    // every value a number before anything is written: the report stays whole or as it was
    const QList<QVariantList> rows = reportRows(save.unit, code, date, save.cells);

    // The comparison belongs inside the transaction and ahead of the delete: made earlier, it
    // would let another workstation store in between and have its rows wiped out.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const auto readNow = [&] { return readStoredRows(db, code, date); };
    RequireStillAsLoaded(db, {kTable, {code}, date}, save.loaded, readNow);
    // The delete goes by date and unit alone, whatever the classify, so the full set inserted next
    // does not stand beside older rows.
    db.execute(u"delete from gxcybb where optiondate=? and dwbm=?"_s, {date, code});
    insertRows(db, rows);
    // Read back before the commit, so the result is what this save wrote, in the form and order of
    // readStoredRows. The caller needs it as loaded for its next save; with the old list, the rows
    // just written would look like someone else's change.
    QList<IndustryStoredRow> stored = readNow();
    transaction.commit();
    return stored;
}

void AddIndustryReportDemoRows(const db::Database &db, const DemoUnits &demo)
{
    // The own unit comes first in the list, so without a second one there is no unit to give a
    // report to.
    if (demo.units.size() < 2)
        return;
    const DemoUnits::Unit &own = demo.units.first();
    const DemoUnits::Unit &unit = demo.units.at(1);
    // A unit without an upper code is placed under the own unit.
    const QString parent = unit.upperCode.isEmpty() ? own.code : unit.upperCode;
    // the year the form opens on, its subtotals as a click leaves them
    QList<report::SheetCells> cells;
    // Each cell starts as "0" because the sums stop at an empty cell and reportRows refuses one.
    for (const IndustrySheet &sheet : IndustrySheets()) {
        report::SheetCells zero;
        for (const report::SheetCell &cell : sheet.cells)
            zero.insert(cell.name, u"0"_s);
        cells << zero;
    }
    // Each entry is a sheet index from 0, a row from 1 and the value for column 2; the totals are
    // left to the sums. The asset sheet balances: 276000 of current and 450000 of fixed assets
    // give 726000 in row 39, and 100000 of liabilities plus 626000 of capital give the same in row
    // 79.
    const QList<std::tuple<int, int, double>> figures = {
        {0, 3, 50000}, {0, 4, 150000}, {0, 7, 80000}, {0, 8, 4000}, {0, 27, 600000}, {0, 28, 150000},
        {0, 42, 100000}, {0, 66, 626000}, {4, 2, 12}, {4, 3, 30}, {5, 2, 20000}};
    // Column 1 gets nine tenths of the value: 50000 becomes 45000 there and stays 50000 in column
    // 2.
    for (const auto &[sheet, row, value] : figures)
        for (int column = 1; column <= 2; ++column)
            cells[sheet].insert(IndustryCellName(row, column), report::SheetNumberText(value * (column == 1 ? 0.9 : 1)));
    for (int i = 0; i < cells.size(); ++i) {
        // This has to run after the figures are placed. Row 9 of the asset sheet, for example,
        // becomes 80000 - 4000 = 76000 in column 2, and the totals are then put back among the
        // cells to be stored.
        const report::SheetCells totals = report::RunSumsInOrder(IndustrySheets().at(i), cells.at(i));
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            cells[i].insert(it.key(), it.value());
    }
    // The rows pass the same number check as in a save, but no delete comes first, so they are
    // added to whatever the unit already has for 2008年12月31日.
    insertRows(db, reportRows({unit.code, unit.name, parent}, unit.code, IndustryReportDate(u"08"_s), cells));
}

}  // namespace quorin::annualreports
