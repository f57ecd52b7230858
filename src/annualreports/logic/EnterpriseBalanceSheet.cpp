/*
 * Lays out the entry form from one table of captions and box numbers: makeSheet turns each item
 * into a line with two cells and puts the lines in one block, and EnterpriseBalanceSheet builds
 * the result once and hands out that same sheet afterwards.
 */
#include "annualreports/logic/EnterpriseBalanceSheet.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

report::Sheet makeSheet()
{
    struct Item {
        const char16_t *caption;
        int opening;   // the number of the opening box; the closing box follows it
        bool total;
    };
    static const Item items[] = {
        {u"一、资产合计", 99, true},       {u"流动资产", 101, false},       {u"长期投资", 103, false},
        {u"固定资产原值", 105, false},     {u"减：累计折旧", 107, false},   {u"固定资产净值", 109, false},
        {u"递延税款借项", 111, false},     {u" 财政应返还额度", 147, false}, {u"其他", 113, false},
        {u"二、负债合计", 115, true},       {u"流动负债", 117, false},       {u"长期负债", 119, false},
        {u"递延税款贷项", 121, false},     {u"其他", 123, false},           {u"三、少数股东权益", 125, false},
        {u"四、所有者权益合计", 127, true}, {u"实收资本", 129, false},       {u"其中：国家资本", 131, false},
        {u"资本公积", 133, false},         {u"盈余公积", 135, false},       {u"未分配利润", 137, false},
        {u"国有资产总量(计算机自动计算)", 139, true},
    };
    report::Sheet sheet;
    sheet.title = u"企业单位资产负债表"_s;
    int line = 0;
    for (const Item &item : items) {
        sheet.lines << report::SheetLine{++line, QString::fromUtf16(item.caption), {}, {}, false};
        for (int column = 1; column <= 2; ++column) {
            report::SheetCell cell;
            // The closing box takes the number after the opening one: 流动资产 with opening 101 gives
            // Edit101 in column 1 and Edit102 in column 2. The numbers need not rise down the
            // table, so 147 can stand between 111 and 113.
            cell.name = u"Edit%1"_s.arg(item.opening + column - 1);
            cell.line = line;
            cell.column = column;
            cell.entry = report::CellEntry::Free;   // typed as the clerk likes: nothing reads them
            cell.role = item.total ? report::CellRole::Computed : report::CellRole::Typed;
            sheet.cells << cell;
        }
    }
    // By now line holds the number of the last item, 22, so the block's range follows the table.
    sheet.blocks << report::SheetBlock{1, line, 0, {}, {u"年初数"_s, u"年末数"_s}, {}, u"项目"_s};
    return sheet;
}

}  // namespace

const report::Sheet &EnterpriseBalanceSheet()
{
    static const report::Sheet sheet = makeSheet();
    return sheet;
}

}  // namespace quorin::annualreports
