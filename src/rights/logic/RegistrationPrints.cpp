/*
 * Lays the registration sheet out for print and gathers it with the detail lists into one document
 * or one workbook. SheetLines describes the sheet as lines of captions and fields, and both
 * outputs read that description: SheetDocument places it in millimetres, WriteRegistrationWorkbook
 * writes it cell by cell. The lists take their rows from RegistrationListQuery through ListRowsOf.
 * The caller passes the page numbers, normally from RegistrationPrintPages, and their order is the
 * order of the lists in the output. The certificate reuses the same sheet with fewer lines and its
 * own query.
 */
#include "rights/logic/RegistrationPrints.h"

#include <algorithm>

#include "annualworkbench/logic/PrintedSets.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "core/db/Database.h"
#include "office/XlsxWriter.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"
#include "rights/logic/RegistrationLists.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights {

using namespace Qt::StringLiterals;

namespace {

// Heads the printed register and, in bold, each registration in the workbook; the workbook's tab
// has the separate name below.
const QString kRegisterTitle = u"年 度 检 查"_s;
const QString kRegisterSheet = u"产权登记"_s;
const QString kCertificateTitle = u"产权证"_s;

// A cell of the printed form: a caption, or the value of a field of the registration row.
struct PrintedCell {
    QString text;
    // Decides the kind of cell: empty means the text is printed, anything else means the value of
    // this field is. A cell with both would show the value alone.
    QString field;
    double width = 0;   // mm
    bool figure = false;   // right-aligned
};

// The cells stand side by side without gaps, so their widths add up to the width of the line. The
// height also sets the style: above 10 mm SheetDocument wraps the text and starts it at the top
// left.
struct PrintedLine {
    QList<PrintedCell> cells;
    double height = 7;  // mm
    bool heading = false;
};

// Caption and Value fill PrintedCell by position, so the order of its members must not change
// without changing both.
PrintedCell Caption(const QString &text, double width)
{
    return PrintedCell{text, {}, width};
}

PrintedCell Value(const QString &field, double width, bool figure = false)
{
    return PrintedCell{{}, field, width, figure};
}

// The captions of the thirteen items, in the order of the registration's figure columns.
const QStringList &ItemCaptions()
{
    // The position is the link to the figures: SheetLines pairs caption i with column i of each
    // figure set. A caption added here without a column in all three sets would index past their
    // end.
    static const QStringList captions = {
        u"资 产 总 额"_s,        u"负 债 总 额"_s,         u"国有资产总额"_s,  u"其中：固定资产总额"_s,
        u"土地占用面积（M²）"_s, u"房屋建筑面积（M²）"_s, u"其中：未取得权证面积"_s, u"汽   车（辆）"_s,
        u"专用仪器设备（台）"_s, u"经营性资产总额"_s,     u"其中：对外投资"_s, u"　　　出租、出借"_s,
        u"　　　其他"_s};
    return captions;
}

// The sheet under its title and unit line, in two columns across an A4 landscape page: on the
// left the particulars (the register adds the unit's nature and staff number) and the thirteen
// items in their three sets, 150 mm; on the right the two opinions with their officers and dates
// and the remark, 120 mm.
struct SheetColumns {
    QList<PrintedLine> left;
    QList<PrintedLine> right;
    // Left lines first, then right. The workbook writes them below one another in this order.
    QList<PrintedLine> all() const { return left + right; }
};

// The left column's 150 mm and a gap of 7; with the 120 mm of the right column the sheet ends at
// 277 mm.
constexpr double kRightColumn = 157;   // mm from the left margin

// Each line has to fill its column's width, or the right edge of the ruled cells becomes ragged.
// On the left 30+45+30+45 and 54+3×32 both make 150; on the right 40+80 and 16+24+16+24+14+26 both
// make 120.
SheetColumns SheetLines(bool withUnitRecord)
{
    SheetColumns sheet;
    QList<PrintedLine> &left = sheet.left;
    const auto pair = [](const QString &c1, const QString &f1, const QString &c2, const QString &f2) {
        return PrintedLine{{Caption(c1, 30), Value(f1, 45), Caption(c2, 30), Value(f2, 45)}, 8};
    };
    left << pair(u"单位名称"_s, u"comname"_s, u"成立日期"_s, u"opendate"_s);
    left << pair(u"地    点"_s, u"addr"_s, u"编   码"_s, u"post"_s);
    left << pair(u"开户银行"_s, u"bank"_s, u"帐    号"_s, u"accounts"_s);
    left << pair(u"单位法定代表人"_s, u"unitmaster"_s, u"主管部门"_s, u"bzmens"_s);
    // These two fields come from the joined unit record, so only rows read by RegisterRows have
    // them.
    if (withUnitRecord)
        left << pair(u"单位性质"_s, u"unit_nature"_s, u"编制人数"_s, u"a14"_s);
    left << PrintedLine{{Caption(u"项    目"_s, 54), Caption(u"单位申报"_s, 32), Caption(u"主管部门核实"_s, 32),
                       Caption(u"国有资产主管部门审定"_s, 32)},
                      8, true};
    // One line per item with a figure from each of the three sets, in the order of the heading
    // above: declared, verified, approved.
    for (int item = 0; item < ItemCaptions().size(); ++item)
        left << PrintedLine{{Caption(ItemCaptions().at(item), 54), Value(RegistrationFigureColumns(0).at(item), 32, true),
                           Value(RegistrationFigureColumns(1).at(item), 32, true),
                           Value(RegistrationFigureColumns(2).at(item), 32, true)}};
    QList<PrintedLine> &right = sheet.right;
    // The prefix selects the authority's fields: "zg" gives zgremark, zgagent, zgmaster and
    // zgdate1. The remark line below is written out because its field, remarkgz, carries the
    // letters at the end.
    const auto opinion = [&right](const QString &caption, const QString &prefix) {
        right << PrintedLine{{Caption(caption, 40), Value(prefix + u"remark"_s, 80)}, 30};
        right << PrintedLine{{Caption(u"经办人："_s, 16), Value(prefix + u"agent"_s, 24), Caption(u"负责人："_s, 16),
                            Value(prefix + u"master"_s, 24), Caption(u"日期"_s, 14), Value(prefix + u"date1"_s, 26)}};
    };
    opinion(u"主管部门审查意见"_s, u"zg"_s);
    opinion(u"国有资产主管部门审定意见"_s, u"gz"_s);
    right << PrintedLine{{Caption(u"备注"_s, 40), Value(u"remarkgz"_s, 80)}, 20};
    return sheet;
}

// Names the columns the report table needs, taken from the lines themselves, so a field added to
// SheetLines reaches the print without a second list to maintain.
QStringList SheetFields(const QList<PrintedLine> &lines)
{
    QStringList fields;
    for (const PrintedLine &line : lines)
        for (const PrintedCell &cell : line.cells)
            if (!cell.field.isEmpty())
                fields << cell.field;
    return fields;
}

// The unit's nature as the sheet shows it: the record's text from its sixth character on.
void AddUnitNature(QList<QVariantMap> &rows)
{
    // A text of five characters or fewer, or a missing one, gives an empty nature. The result goes
    // under a key of its own and a12 stays as read.
    for (QVariantMap &row : rows)
        row.insert(u"unit_nature"_s, row.value(u"a12"_s).toString().mid(5).trimmed());
}

// Each registration row on a page of its own: the title, the unit line and "金额：万元", the sheet.
report::LaidOutDocument SheetDocument(const QString &title, const QString &unitLine, const SheetColumns &sheet,
                                      const QList<QVariantMap> &rows)
{
    report::ReportLayout layout;
    layout.name = title;
    layout.paper.orientation = QPageLayout::Landscape;
    const double width = layout.paper.contentWidth();
    report::Band &band = layout.detail;
    // The sheet is the detail band, repeated per row; this keeps two registrations from sharing a
    // page.
    band.newPage = true;
    band.add(report::Element::label(QRectF(0, 0, width, 12), title).withFont(16, true).aligned(Qt::AlignCenter));
    band.add(report::Element::label(QRectF(0, 14, width * 0.6, 6), unitLine));
    band.add(report::Element::label(QRectF(width * 0.6, 14, width * 0.4, 6), u"金额：万元"_s)
                 .aligned(Qt::AlignRight | Qt::AlignVCenter));
    // Places one column from 22 mm down, below the title (0 to 12) and the unit line (14 to 20),
    // and returns where it ends. Only the left edge differs between the two calls.
    const auto place = [&band](const QList<PrintedLine> &lines, double left) {
        double y = 22;
        for (const PrintedLine &line : lines) {
            double x = left;
            for (const PrintedCell &cell : line.cells) {
                const QRectF rect(x, y, cell.width, line.height);
                report::Element e = cell.field.isEmpty() ? report::Element::label(rect, cell.text)
                                                         : report::Element::dbField(rect, cell.field);
                e.ruled().shrunk();
                if (line.heading)
                    e.aligned(Qt::AlignCenter);
                else if (cell.figure)
                    e.aligned(Qt::AlignRight | Qt::AlignVCenter);
                // Comes after the other alignments so that it overrides them. It catches the
                // opinions (30 mm) and the remark (20 mm), captions included, whose long texts
                // need several lines.
                if (line.height > 10)
                    e.wrapped().aligned(Qt::AlignLeft | Qt::AlignTop);
                band.add(e);
                x += cell.width;
            }
            y += line.height;
        }
        return y;
    };
    // The band must hold the longer column. For the register the left one ends at 22+40+8+91=161
    // mm and the right at 22+74+20=116, so the height is 161; the certificate, one line shorter,
    // gets 153.
    band.height = std::max(place(sheet.left, 0), place(sheet.right, kRightColumn));
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, SheetFields(sheet.all())));
}

// The own unit's registration rows of the year with its nature and staff number.
QList<QVariantMap> RegisterRows(const db::Database &db, const UnitScope &scope, const QString &year)
{
    // The alias must be given because the statement joins two tables. The inner join leaves out a
    // registration whose unit has no row in fmb, and the year is bound before the scope's values,
    // as their placeholders stand in the text.
    const SqlCondition inScope = scope.condition(u"a.comid"_s);
    QList<QVariantMap> rows =
        db.rows(u"select a.*, b.a12, b.a14 from n_tassetreg a, fmb b where a.sbnd=? and a.comid=b.dwdm"_s +
                    inScope.text + u" order by a.comid"_s,
                QVariantList{year} + inScope.params);
    AddUnitNature(rows);
    return rows;
}

report::LaidOutDocument RegisterDocument(const db::Database &db, const UnitScope &scope,
                                         const RegistrationPrintRequest &request)
{
    // The rows already carry unit_nature here. The empty row added below has no fields at all,
    // which is enough to make the detail band print once.
    QList<QVariantMap> rows = RegisterRows(db, scope, request.year);
    // without a registration the register prints its captions empty
    if (rows.isEmpty())
        rows << QVariantMap();
    return SheetDocument(kRegisterTitle, request.unitName.trimmed(), SheetLines(true), rows);
}

// Runs the same query as the form's grid with the print's year, unit and view mode, so the print
// follows the list kind on screen. The rows are read afresh from the database, not taken from the
// grid.
annualworkbench::ListRows ListRowsOf(const db::Database &db, const UnitScope &scope,
                                     const RegistrationPrintRequest &request, const RegistrationList &list,
                                     const QString &ownName)
{
    RegistrationListRequest r;
    r.year = request.year;
    r.levelCode = request.levelCode;
    r.viewMode = request.viewMode;
    annualworkbench::ListRows out;
    // The leading columns are passed separately because the design doesn't contain them; without
    // them the print would lack the number or the parent unit and code.
    out.columns = annualworkbench::ListColumnsShown(list.leading, list.design.columns);
    out.rows = RegistrationListQuery(scope, r, list, ownName).rows(db);
    return out;
}

annualworkbench::SetRequest SetRequestOf(const RegistrationPrintRequest &request)
{
    annualworkbench::SetRequest set;
    set.year = request.year;
    set.unitName = request.unitName;
    set.viewMode = request.viewMode;
    return set;
}

}  // namespace

// Filters one fixed sequence, so the print order is set in a single place. A current page of 5
// alone gives {5}, and a number outside the sequence gives an empty list.
QList<int> RegistrationPrintPages(int currentPage, bool allPages)
{
    QList<int> pages;
    // Leases (6) stand before investments (5) on purpose: the print order differs from the form's
    // page order.
    for (int page : {0, 1, 2, 3, 4, 6, 5})
        if (allPages || page == currentPage)
            pages << page;
    return pages;
}

report::LaidOutDocument RegistrationPrintSet(const db::Database &db, const UnitScope &scope,
                                             const RegistrationPrintRequest &request, const QList<int> &pages)
{
    report::LaidOutDocument set;
    set.title = u"产权登记打印"_s;
    // Looked up once for the whole run and passed to each list.
    const QString own = annualworkbench::OwnDepartmentName(db);
    for (int page : pages) {
        report::LaidOutDocument part;
        if (page == 0) {
            part = RegisterDocument(db, scope, request);
        } else if (const RegistrationList *list = RegistrationListOfPage(page)) {
            part = annualworkbench::ListPage(list->title, ListRowsOf(db, scope, request, *list, own),
                                             SetRequestOf(request));
        } else {
            // A number that is neither the register nor a list adds nothing, and the run goes on
            // with the next page.
            continue;
        }
        // The document has one paper size and orientation, taken from the first part that brings
        // pages. Later parts add their pages and notices but don't change it.
        if (set.pages.isEmpty()) {
            set.pageSizeMm = part.pageSizeMm;
            set.orientation = part.orientation;
        }
        set.pages += part.pages;
        set.notices += part.notices;
    }
    return set;
}

void WriteRegistrationWorkbook(const db::Database &db, const UnitScope &scope, const RegistrationPrintRequest &request,
                               const QList<int> &pages, const QString &path)
{
    // everything is read before the file is begun
    QList<QVariantMap> registrations;
    // Each list keeps its title beside its rows, as the title becomes the name of its sheet
    // further down.
    QList<std::pair<QString, annualworkbench::ListRows>> lists;
    const QString own = annualworkbench::OwnDepartmentName(db);
    for (int page : pages) {
        if (page == 0)
            registrations = RegisterRows(db, scope, request.year);
        else if (const RegistrationList *list = RegistrationListOfPage(page))
            lists.push_back({list->title, ListRowsOf(db, scope, request, *list, own)});
    }
    office::XlsxWriter book(path);
    if (pages.contains(0)) {
        const int ws = book.addSheet(kRegisterSheet);
        // Includes the unit's nature and staff number, matching the rows RegisterRows delivers.
        // Built once and used for each registration.
        const QList<PrintedLine> lines = SheetLines(true).all();
        int row = 0;
        for (const QVariantMap &registration : std::as_const(registrations)) {
            book.writeString(ws, row++, 0, kRegisterTitle, office::CellStyle::Bold);
            // The row isn't advanced here, so the unit's name and the unit of the amounts share
            // one row, in the first and fourth column.
            book.writeString(ws, row, 0, request.unitName.trimmed());
            book.writeString(ws, row++, 3, u"金额：万元"_s);
            for (const PrintedLine &line : lines) {
                for (int c = 0; c < line.cells.size(); ++c) {
                    const PrintedCell &cell = line.cells.at(c);
                    // A caption is written as text and a value by its own type. A null or absent
                    // value still gets a bordered blank, so the grid has no holes.
                    if (cell.field.isEmpty())
                        book.writeString(ws, row, c, cell.text, office::CellStyle::Border);
                    else if (registration.value(cell.field).isNull())
                        book.writeBlank(ws, row, c, office::CellStyle::Border);
                    else
                        book.writeValue(ws, row, c, registration.value(cell.field), office::CellStyle::Border);
                }
                ++row;
            }
            // Leaves an empty row between registrations. One takes a title row, a unit row, 24
            // lines and this gap, so the next begins 27 rows further down.
            ++row;
        }
        // Six columns cover the widest line, the one with agent, officer and date. The millimetre
        // widths of the cells play no part in the workbook.
        for (int c = 0; c < 6; ++c)
            book.setColumnWidth(ws, c, 20);
    }
    // The lists follow the register's sheet in the order of the given pages, whatever place page 0
    // had among them.
    for (const auto &[title, list] : lists)
        annualworkbench::WriteListSheet(book, book.addSheet(title), list);
    book.save();
}

// Looks for the registration by all three keys, so one stored under a different unit name isn't
// found. The name is compared as passed and trimmed only for the print.
std::optional<report::LaidOutDocument> RegistrationCertificate(const db::Database &db, const UnitScope &scope,
                                                               const QString &unitCode, const QString &unitName,
                                                               const QString &year)
{
    // No alias here, since the statement reads a single table.
    const SqlCondition inScope = scope.condition(u"comid"_s);
    const QList<QVariantMap> rows =
        db.rows(u"select * from n_tassetreg where comid=? and comname=? and sbnd=?"_s + inScope.text,
                QVariantList{unitCode, unitName, year} + inScope.params);
    // Returns before any layout, so the caller can tell a missing registration from a blank sheet;
    // the register prints empty captions in that case.
    if (rows.isEmpty())
        return std::nullopt;
    // Asks for the sheet without nature and staff number, because this query doesn't join the unit
    // record that holds them.
    report::LaidOutDocument document = SheetDocument(kCertificateTitle, unitName.trimmed(), SheetLines(false), rows);
    document.title = kCertificateTitle;
    return document;
}

}  // namespace quorin::rights
