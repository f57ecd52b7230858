/*
 * Turns one built asset ledger into a printable document. A kind picks a column plan with
 * captions, widths, cell sources and total positions, which becomes a table report with the
 * build's totals in its summary band. The card rows are read back from the ledger's scratch run
 * without its stored totals row, and the layout engine joins them to that report. Totals and
 * cut-off come from the AssetLedgers value, so the ledgers have to be built before anything is
 * printed. The titles and labels depend only on their arguments.
 */
#include "ledgers/assetledger/logic/AssetLedgerPrints.h"

#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

// The columns of zctz a printed line reads.
const QStringList &printedFields()
{
    // One list serves both the query on the run and the field list of the report table. A column
    // or expression that reads a further field needs it added here too; office and specs are
    // listed because computed cells read them, though no column names them as its field.
    static const QStringList f = u"classifyno,fixtureno,name,specify,specs,num,price,dj,buydate,state,dutyman,abstract,"
                                 u"office,cp,pql,buildarea,usearea,accountdate,housecard,account,optioner,optiondate"_s
                                     .split(u',');
    return f;
}

// Where a cell's text comes from: Field reads the column named in PrintedColumn::field, the others
// are worked out in cellExpression, which needs a case for each new value.
enum class Cell { Field, Years, OfficeName, One, Empty, SpecsAndSpecify };

// The four helpers below fill this by position, so the order of the members matters to them.
struct PrintedColumn {
    QString caption;
    Cell cell = Cell::Field;
    QString field;
    double width = 20;
    // -1 sets no fixed number of decimals; amount() asks for 2.
    int decimals = -1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

PrintedColumn col(const QString &caption, const QString &field, double width)
{
    return {caption, Cell::Field, field, width};
}
PrintedColumn amount(const QString &caption, const QString &field, double width)
{
    return {caption, Cell::Field, field, width, 2, Qt::AlignRight};
}
PrintedColumn quantity(const QString &caption, const QString &field, double width)
{
    return {caption, Cell::Field, field, width, -1, Qt::AlignRight};
}
PrintedColumn special(const QString &caption, Cell cell, double width)
{
    return {caption, cell, {}, width, -1, cell == Cell::One ? Qt::AlignRight : Qt::AlignLeft};
}

// Where the build's totals go: the column index of each value.
struct SummaryCell {
    // Zero-based index into LedgerPrint::columns. Inserting or moving a column means renumbering
    // the totals of that ledger.
    int column;
    QString text;
};

// The plan of one printed ledger. The entries of totals stand in ascending column order, because
// the first one decides how far the total caption stretches.
struct LedgerPrint {
    QList<PrintedColumn> columns;
    // Empty for a ledger without a use state; its years column then stays blank.
    QString stateField;   // the use state that decides whether the years print
    QString dateField;    // the date the years count from
    QString totalCaption;
    QList<SummaryCell> totals;
    QString unitRight = u"单位：(元)"_s;
};

QString money(double v) { return DecimalText(v, 2); }

// The equipment ledgers and the books, relics and land share one run of twelve columns.
QList<PrintedColumn> twelve(const QString &number, const QString &name, const QString &kind, Cell kindCell,
                            const QString &count, const QString &countField, const QString &priceField,
                            const QString &amountField, const QString &date, const QString &state, const QString &man)
{
    // Fixed positions that the totals rely on: 4 is the count and 6 the amount. The widths add up
    // to 277, the same as the vehicles' and buildings' own columns, so a changed width should be
    // balanced by another.
    QList<PrintedColumn> c{col(u"分类号"_s, u"classifyno"_s, 22), col(number, u"fixtureno"_s, 24), col(name, u"name"_s, 36)};
    c << (kindCell == Cell::Field ? col(kind, u"specify"_s, 36) : special(kind, kindCell, 36));
    // Without a count field each card prints as 1, which is why the land total is the number of
    // cards and not a sum of num.
    c << (countField.isEmpty() ? special(count, Cell::One, 18) : quantity(count, countField, 18));
    c << amount(u"单价"_s, priceField, 22) << amount(u"原值"_s, amountField, 24) << col(u"购置日期"_s, date, 22);
    c << special(u"已使用年限"_s, Cell::Years, 16);
    c << (state.isEmpty() ? special(u"使用状况"_s, Cell::Empty, 16) : col(u"使用状况"_s, state, 16));
    c << (man.isEmpty() ? special(u"领管人"_s, Cell::Empty, 18) : col(man, u"dutyman"_s, 18));
    // The remark follows the state: a ledger that passes no state field prints both columns blank,
    // keeping the twelve positions intact.
    c << (state.isEmpty() ? special(u"备注"_s, Cell::Empty, 23) : col(u"备注"_s, u"abstract"_s, 23));
    return c;
}

// The totals are turned to text here, so the plan belongs to one build and is made anew for each
// report.
LedgerPrint ledgerPrint(AssetLedgerKind kind, const AssetLedgerTotals &t)
{
    LedgerPrint p;
    p.totalCaption = u"合 计"_s;
    switch (kind) {
    case AssetLedgerKind::General:
    case AssetLedgerKind::Special:
        // Unit price and original value both print the card's price; only the value in column 6
        // gets a total.
        p.columns = twelve(u"设备编号"_s, u"设备名称"_s, u"规格型号"_s, Cell::SpecsAndSpecify, u"数量（台、件）"_s, u"num"_s,
                           u"price"_s, u"price"_s, u"buydate"_s, u"state"_s, u"领管员"_s);
        p.stateField = u"state"_s;
        p.dateField = u"buydate"_s;
        p.totals = {{4, NumberText(t.num)}, {6, money(t.amount)}};
        if (kind == AssetLedgerKind::Special)
            p.unitRight = u"单位： （元）"_s;
        break;
    case AssetLedgerKind::Vehicles:
        // Vehicles have fifteen columns of their own, so the count total sits at 8 and the amount
        // at 10.
        p.columns = {col(u"分类号"_s, u"classifyno"_s, 18),   col(u"设备编号"_s, u"fixtureno"_s, 20),
                     col(u"型号规格"_s, u"specify"_s, 24),    col(u"设备名称"_s, u"name"_s, 26),
                     col(u"汽车牌照号"_s, u"cp"_s, 18),       col(u"排气量(升)"_s, u"pql"_s, 14),
                     col(u"购置日期"_s, u"buydate"_s, 20),    special(u"已使用年限"_s, Cell::Years, 14),
                     quantity(u"数量(台、辆)"_s, u"num"_s, 14), amount(u"单价"_s, u"price"_s, 20),
                     amount(u"原值"_s, u"price"_s, 20),       col(u"使用状况"_s, u"state"_s, 14),
                     col(u"领管员"_s, u"dutyman"_s, 16),      special(u"使用部门"_s, Cell::OfficeName, 22),
                     col(u"备注"_s, u"abstract"_s, 17)};
        p.stateField = u"state"_s;
        p.dateField = u"buydate"_s;
        p.totals = {{8, NumberText(t.num)}, {10, money(t.amount)}};
        break;
    case AssetLedgerKind::Buildings:
        p.columns = {col(u"分类号"_s, u"classifyno"_s, 18),
                     col(u"房屋编号"_s, u"fixtureno"_s, 20),
                     col(u"房屋名称"_s, u"name"_s, 30),
                     amount(u"建筑面积（平方米）"_s, u"buildarea"_s, 20),
                     amount(u"使用面积（平方米）"_s, u"usearea"_s, 20),
                     col(u"竣工时间"_s, u"accountdate"_s, 20),
                     special(u"已使用年限"_s, Cell::Years, 14),
                     special(u"数量(栋、套)"_s, Cell::One, 14),
                     amount(u"原值"_s, u"price"_s, 24),
                     col(u"使用状况"_s, u"state"_s, 14),
                     col(u"房产证号"_s, u"housecard"_s, 22),
                     col(u"领管人"_s, u"dutyman"_s, 16),
                     special(u"使用单位"_s, Cell::OfficeName, 24),
                     col(u"备注"_s, u"abstract"_s, 21)};
        p.stateField = u"state"_s;
        // Years of a building count from the date printed as its completion, not from a purchase
        // date.
        p.dateField = u"accountdate"_s;
        p.totalCaption = u"合计："_s;
        p.totals = {{3, money(t.area)}, {4, money(t.useArea)}, {7, QString::number(t.count)}, {8, money(t.amount)}};
        break;
    case AssetLedgerKind::Relics: {
        p.columns = twelve(u"设备编号"_s, u"设备名称"_s, u"规格型号"_s, Cell::Empty, u"数量"_s, u"num"_s, u"price"_s,
                           u"price"_s, u"optiondate"_s, u"account"_s, u"领管员"_s);
        // Column 10 is the custodian, which twelve() ties to dutyman; relics read optioner
        // instead, so this has to come after the call.
        p.columns[10].field = u"optioner"_s;
        p.stateField = u"account"_s;
        p.dateField = u"optiondate"_s;
        p.totalCaption = u" 合计数量:"_s;
        p.totals = {{4, NumberText(t.num)}, {6, money(t.amount) + u"元"_s}};
        break;
    }
    case AssetLedgerKind::Books:
        // a batch of copies: the unit price, and the value of all of them
        p.columns = twelve(u"编号"_s, u"名称"_s, u"类型"_s, Cell::Field, u"数量（册）"_s, u"num"_s, u"dj"_s, u"price"_s,
                           u"buydate"_s, u"account"_s, u"领管人"_s);
        p.stateField = u"account"_s;
        p.dateField = u"buydate"_s;
        p.totals = {{4, NumberText(t.num)}, {6, money(t.amount)}};
        break;
    case AssetLedgerKind::Land:
        p.columns = twelve(u"编号"_s, u"名称"_s, u"规格型号"_s, Cell::Empty, u"数量（台、件）"_s, {}, u"price"_s, u"price"_s,
                           u"optiondate"_s, {}, {});
        // No state or date field is set, so land prints no years in use.
        p.totals = {{4, QString::number(t.count)}, {6, money(t.amount) + u"元"_s}};
        break;
    }
    return p;
}

// Gives the computed cells their expression; a Field column gets an empty one and carries only its
// field name.
report::Expression cellExpression(const PrintedColumn &c, const LedgerPrint &p, int cutoffYear)
{
    switch (c.cell) {
    case Cell::Years: {
        if (p.stateField.isEmpty())
            return [](const report::RowContext &) { return QVariant(QString()); };
        const QString state = p.stateField, date = p.dateField;
        // The names are captured by copy because the expression lives on in the returned layout,
        // after the plan it was made from is gone.
        return [state, date, cutoffYear](const report::RowContext &r) -> QVariant {
            // Years print only for cards whose state is exactly "在用"; any other state, or none,
            // leaves the cell blank.
            if (SqlText(r.value(state)) != u"在用"_s)
                return QString();
            const QString year = SqlText(r.value(date)).left(4);
            bool ok = false;
            const int y = year.toInt(&ok);
            // The length is checked as well because a short text can still be a number: "99" would
            // print 1925 for a cut-off in 2024.
            if (!ok || year.size() != 4)
                return QString();
            // Calendar years only, months are ignored: bought in 2015-12 with a cut-off of
            // 2024-01-31 gives 9.
            return QString::number(cutoffYear - y);
        };
    }
    case Cell::OfficeName:
        return [](const report::RowContext &r) -> QVariant { return AssetLedgerOfficeName(SqlText(r.value(u"office"_s))); };
    case Cell::One:
        return [](const report::RowContext &) -> QVariant { return 1; };
    case Cell::Empty:
        return [](const report::RowContext &) -> QVariant { return QString(); };
    case Cell::SpecsAndSpecify:
        return [](const report::RowContext &r) -> QVariant {
            return SqlText(r.value(u"specs"_s)) + u"/"_s + SqlText(r.value(u"specify"_s));
        };
    case Cell::Field:
        break;
    }
    return {};
}

}  // namespace

QString AssetLedgerReportTitle(AssetLedgerKind kind)
{
    // Indexed by the enum's value, so the order has to match AssetLedgerKind.
    static const QStringList titles{u"固定资产（一般设备）台帐"_s,     u"固定资产（交通运输工具）台帐"_s,
                                    u"固定资产（专用设备）台帐"_s,     u"固定资产（房屋及构建物）台帐"_s,
                                    u"固定资产（文物及陈列品）台帐"_s, u"固定资产（图书）台帐"_s,
                                    u"固定资产（其他）台帐"_s};
    return titles.at(static_cast<int>(kind));
}

QString AssetLedgerGridTitle(AssetLedgerKind kind)
{
    return kind == AssetLedgerKind::Vehicles ? u"固定资产（交通设备）台帐"_s : AssetLedgerReportTitle(kind);
}

QString AssetLedgerLayoutName(AssetLedgerKind kind)
{
    switch (kind) {
    case AssetLedgerKind::General:
        return u"固定资产一般设备台帐"_s;
    case AssetLedgerKind::Vehicles:
        return u"固定资产交通设备台帐"_s;
    case AssetLedgerKind::Special:
        return u"固定资产专用设备台帐"_s;
    case AssetLedgerKind::Buildings:
        return u"固定资产房屋台帐"_s;
    default:
        // Relics, books and land have no layout name; callers get an empty string for them.
        return {};
    }
}

QString AssetLedgerDateLabel(const QDate &cutoff)
{
    return u"截止日期："_s + (cutoff.isValid() ? cutoff.toString(u"yyyy-MM-dd"_s) : QString());
}

QString AssetLedgerOfficeName(const QString &office)
{
    // Drops the first six characters, a five-character key and its dot: "01200.办公室" gives "办公室". A
    // text of six characters or fewer gives an empty name.
    return GbkLeft(office.mid(6), 50);
}

report::ReportLayout AssetLedgerReport(AssetLedgerKind kind, const AssetLedgers &ledgers, const QString &dateLabel,
                                       const QString &unitLine)
{
    const LedgerPrint p = ledgerPrint(kind, ledgers.totals[static_cast<int>(kind)]);
    // Years are counted up to the cut-off of the build, not the day of printing; today's year is
    // used only when the build carries no valid date.
    const int cutoffYear = ledgers.cutoff.isValid() ? ledgers.cutoff.year() : QDate::currentDate().year();
    report::TableDesign design;
    design.title = AssetLedgerReportTitle(kind);
    design.titleOnEveryPage = true;
    design.subtitle = dateLabel;
    design.unitLeft = unitLine.isEmpty() ? ledgers.departmentLabel : unitLine + u"    "_s + ledgers.departmentLabel;
    design.unitRight = p.unitRight;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 8;
    // Left edges of the columns, with one more entry than there are columns: the last is the full
    // table width, used for the note.
    QList<double> lefts{0};
    for (const PrintedColumn &c : p.columns) {
        report::TableColumn column = report::tableColumn(c.caption, c.field, c.width, c.alignment, c.decimals);
        column.expression = cellExpression(c, p, cutoffYear);
        design.columns << column;
        lefts << lefts.last() + c.width;
    }
    design.footerCenter = u"第 {page} 页"_s;
    design.footerRight = u"打印时间：{date}"_s;
    report::ReportLayout layout = report::tableReport(design);
    for (report::Element &cell : layout.detail.elements)
        cell.shrunk();

    // the totals of the build under their columns, the caption across the columns before them,
    // and the note on the use states below
    report::Band &summary = layout.summary;
    const double h = design.rowHeight;
    // A totals row, a gap of 1 and the row with the note.
    summary.height = 2 * h + 1;
    // The caption spans everything left of the first total. For buildings that is column 3, so it
    // is 18 + 20 + 30 = 68 wide.
    const int first = p.totals.isEmpty() ? 0 : p.totals.first().column;
    summary.add(report::Element::label({0, 0, lefts.at(first), h}, p.totalCaption)
                    .aligned(Qt::AlignCenter).withFont(design.fontSize).ruled());
    // Columns without a total still get an empty ruled cell, so the grid lines run on to the right
    // edge.
    for (int c = first; c < p.columns.size(); ++c) {
        QString text;
        for (const SummaryCell &s : p.totals)
            if (s.column == c)
                text = s.text;
        summary.add(report::Element::label({lefts.at(c), 0, p.columns.at(c).width, h}, text)
                        .aligned(Qt::AlignRight | Qt::AlignVCenter).withFont(design.fontSize).ruled().shrunk());
    }
    summary.add(report::Element::label({0, h + 1, lefts.last(), h}, u"注：使用状况包括  1、在用    2、未使用    3、不需用"_s)
                    .withFont(design.fontSize));
    return layout;
}

QList<QVariantMap> AssetLedgerPrintedRows(const db::Database &db, const AssetLedgers &ledgers, AssetLedgerKind kind)
{
    const ScratchRun &run = ledgers.runs[static_cast<int>(kind)];
    if (run.isEmpty())
        return {};
    const ListQuery list = RunRowsList(run, printedFields());
    QList<QVariantMap> rows;
    for (const QVariantMap &row : db.rows(list.sql, list.params)) {
        // The stored totals row is left out because the summary band prints the totals. Both tests
        // are needed: a card that happens to be named "合计：" but has a number is still printed.
        if (SqlText(row.value(u"name"_s)) == u"合计："_s && SqlText(row.value(u"fixtureno"_s)).trimmed().isEmpty())
            continue;
        rows << row;
    }
    return rows;
}

report::LaidOutDocument AssetLedgerDocument(const db::Database &db, const AssetLedgers &ledgers, AssetLedgerKind kind,
                                            const AssetLedgerPage &page, const QDateTime &printedAt)
{
    // The rows keep the order in which the build wrote them; nothing is sorted again for printing.
    const report::ReportTable rows = report::ReportTable::fromMaps(AssetLedgerPrintedRows(db, ledgers, kind), printedFields());
    const QString unitLine = PrintedUnitOf(db, page.unitCode).line();
    return report::layoutReport(AssetLedgerReport(kind, ledgers, page.dateLabel, unitLine), rows, printedAt);
}

}  // namespace quorin::ledgers
