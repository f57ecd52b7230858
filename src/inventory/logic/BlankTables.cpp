/*
 * Lays out empty registration sheets to be printed and filled in by hand. A number picks one of
 * the static descriptions; its columns become a table design, which is given numbered blank lines
 * and a foot for totals and signatures. No database is involved.
 */
#include "inventory/logic/BlankTables.h"

#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

struct BlankTable {
    QString title;
    QPageSize::PageSizeId paper;
    QString department;
    QStringList columns;   // after "序号"
    QStringList kinds;     // preprinted in the first column of the first lines
};

// The position in this list is the number BlankBaseTable takes, and it must agree with the order
// of BlankTableCaptions.
const QList<BlankTable> &blankTables()
{
    static const QList<BlankTable> tables{
        {u"资产清查基础数据登记表"_s, QPageSize::A3, u"填报部门(使用部门)："_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"数量"_s, u"单价"_s, u"型号规格"_s, u"厂家"_s, u"购置日期"_s, u"凭证号"_s,
          u"帐面数"_s, u"清查数"_s, u"备注"_s},
         {}},
        {u"资产清查数据登记表"_s, QPageSize::A3, u"填报部门(使用部门)："_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"数量"_s, u"计量单位"_s, u"造价"_s, u"建置日期"_s, u"经费来源"_s,
          u"占地面积"_s, u"使用面积"_s, u"凭证号"_s, u"房产/宗地编号"_s, u"帐面数"_s, u"清查数"_s, u"备注"_s},
         {}},
        {u"资产清查基础数据登记表"_s, QPageSize::A3, u"填报部门(使用部门)："_s,
         {u"资料类型"_s, u"计量单位"_s, u"数量"_s, u"金额"_s, u"备   注"_s},
         {u"中文图书"_s, u"外文图书"_s, u"其他图书"_s, u"中文期刊"_s, u"外文期刊"_s, u"其他期刊"_s, u"特种文献资料"_s,
          u"缩微资料"_s, u"视听资料"_s, u"机读资料"_s, u"其他资料"_s}},
        {u"资产清查基础数据登记表"_s, QPageSize::A3, u"填报部门(使用部门)："_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"数量"_s, u"计量单位"_s, u"金额"_s, u"面积"_s, u"土地证号"_s,
          u"所属部门"_s, u"凭证号"_s, u"帐面数"_s, u"清查数"_s, u"备注"_s},
         {}},
        {u"资产清查基础数据登记表"_s, QPageSize::A4, u"填报部门（使用部门）："_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"数量"_s, u"计量单位"_s, u"单价"_s, u"金额"_s, u"所属部门"_s,
          u"购置日期"_s, u"凭证号"_s, u"帐面数"_s, u"清查数"_s, u"备注"_s},
         {}},
    };
    return tables;
}

// The sheet with preprinted kinds fills its first 11 lines with them and leaves 14 open, so this
// number must not fall below the longest list of kinds.
constexpr int kBlankLines = 25;

}  // namespace

QStringList BlankTableCaptions()
{
    return {u"设备家具表格"_s, u"房屋构筑物表格"_s, u"图书表格"_s, u"土地资产空表"_s, u"其他资产空表"_s};
}

report::LaidOutDocument BlankBaseTable(int which)
{
    // A number out of range is drawn to the nearest sheet: -1 gives the first, 9 the last.
    const BlankTable &table = blankTables().at(qBound(0, which, int(blankTables().size()) - 1));
    report::TableDesign design;
    design.title = table.title;
    design.unitLeft = table.department;
    design.unitRight = u"填报日期：                "_s;
    design.paper.size = table.paper;
    design.paper.orientation = QPageLayout::Landscape;
    design.totalCaption.clear();
    design.footerCenter.clear();
    design.rowHeight = table.paper == QPageSize::A3 ? 8 : 5;
    design.paper.margins = {10, 8, 10, 6};
    const double numberWidth = 12;
    // The line number keeps its fixed 12 and the other columns share the rest equally. The width
    // is read after paper size, orientation and margins have been set.
    const double width = (design.paper.contentWidth() - numberWidth) / table.columns.size();
    // The fields, the design columns and the values of a line run in the same order, the line
    // number first.
    QStringList fields{u"xh"_s};
    design.columns << report::tableColumn(u"序号"_s, u"xh"_s, numberWidth, Qt::AlignCenter);
    for (int i = 0; i < table.columns.size(); ++i) {
        fields << u"c%1"_s.arg(i);
        design.columns << report::tableColumn(table.columns.at(i), fields.last(), width);
    }
    report::ReportLayout layout = report::tableReport(design);
    const double y = layout.summary.height + 2;
    const double contentWidth = layout.paper.contentWidth();
    // Makes room for two rows of labels, the lower one ending at y + 16.
    layout.summary.height = y + 18;
    layout.summary.add(report::Element::label({0, y, contentWidth / 2, 7}, u"合计数量："_s));
    layout.summary.add(report::Element::label({contentWidth / 2, y, contentWidth / 2, 7}, u"合计金额："_s));
    for (int i = 0; i < 3; ++i)
        layout.summary.add(report::Element::label({i * contentWidth / 3, y + 9, contentWidth / 3, 7},
                                                  QStringList{u"制表："_s, u"审核："_s, u"负责："_s}.at(i)));
    report::ReportTable rows(fields);
    for (int line = 1; line <= kBlankLines; ++line) {
        QVariantList values{line};
        // QStringList::value gives an empty string past the last kind, so later lines, and sheets
        // without kinds, stay blank in the first column. The other columns get null values.
        for (int i = 0; i < table.columns.size(); ++i)
            values << (i == 0 ? QVariant(table.kinds.value(line - 1)) : QVariant());
        rows.appendRow(values);
    }
    return report::layoutReport(layout, rows);
}

}  // namespace quorin::inventory
