#pragma once
// The asset-verification declarations of a unit: the declaration of an institution (report type 1)
// and of an administrative unit (report type 0) are one screen over two sheets of the sheet engine
// (report::Sheet): the lines with their labels (a placeholder line is a dashed line), the nine
// value cells of each other line placed on the declaration grid, the recomputation as the sheet's
// cross sums, and the codes that pick a handling class; the screen, the recomputation, the handling
// suggestion and the two workbook pages are written once over it.
//
// The declaration grid has 22 columns (0-10 the asset half, 11-21 liabilities and net assets:
// label, line number, nine values) and rows 0-3 of headings; line n of the left half is grid row
// n + 3, of the right half n - (last left line) + 3. Value k of line n is the cell "L<n>_<k>".

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/util/Text.h"
#include "report/Sheet.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::assetuse {

enum class ReportType { Administrative = 0, Institution = 1 };

enum class LineKind { Stored, Computed, Placeholder };

// A handling class picked by a subject or classification code: codes tested in order.
struct ClassCode {
    enum class Match { Exact, Prefix, TextRange } match = Match::Exact;
    QString from;
    QString to;  // TextRange: the last code (inclusive, text order)
    QString classCode;
};

// The sheet: lines 1..lastLine (report::Sheet::lines), the value cells "L<n>_<k>" placed on the
// grid, typed (values 1 to 8 of a stored line) or computed (value 9, every value of a computed
// line), and the recomputation as its sums in order.
struct DeclarationLayout : report::Sheet {
    ReportType type = ReportType::Institution;
    QString caption;      // the window
    QString declarationTitle;  // page 1
    QString itemsTitle;        // page 2
    int lastLeftLine = 28;
    int lastLine = 56;
    QString subjectPrefix;  // codes of the accounting subjects ("sy", "xz"); any other code is class '01'
    QList<ClassCode> classCodes;

    int gridRows() const { return lastLeftLine + 4; }
    LineKind kindOf(int line) const;
    QString labelOf(int line) const;   // with its leading blanks
    bool isRight(int line) const { return line > lastLeftLine; }
    int gridRowOf(int line) const { return isRight(line) ? line - lastLeftLine + 3 : line + 3; }
    // Grid column of value k (1..9) of the line.
    int valueColumn(int line, int k) const { return (isRight(line) ? 12 : 1) + k; }
};

// The name of value k (1..9) of a line.
QString ValueCellName(int line, int k);

const DeclarationLayout &LayoutOf(ReportType type);

// The text of every value cell of a placeholder line.
QString PlaceholderText();
// The headings of the nine value columns ("帐面数", "增加", ...), for messages.
QString ValueName(int k);

// The empty declaration: headings, column numbers, labels, line numbers and placeholders.
TextGrid EmptyDeclarationGrid(const DeclarationLayout &layout);

// One stored declaration line (F_ROW and the nine amounts as text) into the grid; false, and
// nothing placed, for a line number outside the layout or a placeholder line.
bool PlaceLine(const DeclarationLayout &layout, TextGrid &grid, int line, const QStringList &amounts);

// Recomputes the computed cells step by step. A cell that is neither empty nor a number stops it
// there, what was written before staying, and the message names the line and the value column;
// nothing when it ran through.
std::optional<QString> Recompute(const DeclarationLayout &layout, TextGrid &grid);

// The handling class of an item's code: '01'..'08', empty for none.
QString HandlingClass(const DeclarationLayout &layout, const QString &code);

// A class's limit row of TZC_ZCFL.
struct HandlingLimit {
    double amount = 0;  // F_JE
    QString isAmount;   // F_isje: '1' below the amount, '0' up to and including it
};
// What the limit table gave for a class.
struct LimitLookup {
    bool tableMissing = false;
    std::optional<HandlingLimit> limit;
};

// The suggested handling ("单位自处理", "主管部门处理", "财政部门处理") of an item with the code and
// the amount; nothing when no suggestion can be made (the amount no number, the limit table
// missing, or no limit row while the amount is below 50000): the handling then stays as it was.
// `lookup` is asked only when the code picks a class.
std::optional<QString> SuggestHandling(const DeclarationLayout &layout, const QString &code, const QString &amount,
                                       const std::function<LimitLookup(const QString &classCode)> &lookup);

// Display texts of the item codes.
QString ProfitLossText(int paltype);        // 1 盘盈, 2 盘亏, else 挂账
QString HandlingText(const QString &dpltype);  // '1' 单位自处理, '2' 主管部门处理, else 财政部门处理

// One declared item as the item grid shows it.
struct DeclaredItem {
    QString id;  // F_PJID
    QString name;
    QString amount;
    int profitLoss = 0;
    QString classCode;
    QString className;
    QString evidenceId;
    QString evidenceCount;
    QString memo;
    QString handling;  // F_DPLTYPE
};

// Orders items by handling type (when byHandling) and then by the running number at the end of
// the item identifier, as a number (item 10 after item 2).
void OrderItems(QList<DeclaredItem> &items, bool byHandling);

// The item grid: heading row, the items numbered from 1, one blank row; 11 columns.
TextGrid ItemGrid(const QList<DeclaredItem> &items);

// Cells of a workbook page by (row, column), both from 1, as the spreadsheet shows them.
struct WorkbookCell {
    int row = 0;
    int col = 0;
    QString text;
};
struct DeclarationSheet {
    QString name;
    QList<WorkbookCell> cells;
    int insertedRows = 0;  // rows inserted at sheet row 20 for a long item list
};

// The declaration page as its sheet: titles, headings, labels and line numbers of our own layout,
// "填报单位：<name>" in A2 and L2, the values of line i in row i + 6 (columns C-K left, N-V right).
DeclarationSheet DeclarationSheetOf(const DeclarationLayout &layout, const TextGrid &grid, const QString &unitName);
// The item page as its sheet: "填报单位：<name>" in A2, item columns 1-4 and 6-9 of grid row i in
// columns A-H of sheet row i + 4; a grid of 16 rows or more inserts (rows - 15) rows at row 20,
// pushing the footer down.
DeclarationSheet ItemSheetOf(const DeclarationLayout &layout, const TextGrid &items, const QString &unitName);

// The sheet as the preview shows it: its cells in their rows and columns under the column letters.
report::LaidOutDocument SheetPreviewDocument(const DeclarationSheet &sheet);

// The calculator program "计算器" starts: qmr.ini "设置"/"计算器", else the desktop's calculator.
QString CalculatorProgram();

// Writes the sheet as an .xlsx workbook (temporary file and rename). Throws office::OfficeError.
void WriteSheet(const DeclarationSheet &sheet, const QString &path);

// A unit's declaration as the two pages show it.
struct Declaration {
    TextGrid grid;               // the declaration page
    QList<DeclaredItem> items;   // ordered by handling type, then running number
};

// The most items a declaration is read with: the rows are put there from outside the system.
inline constexpr int kMaxDeclaredItems = 20000;

// Reads the declaration of the unit (its dwdm, within the scope) for the layout's report type: the
// stored lines placed by line number (a number outside the layout is skipped; of two rows of one
// line the later read wins), computed cells as stored. Refuses a unit outside the scope and an
// item list longer than kMaxDeclaredItems; throws DbError when the tables cannot be read.
Declaration LoadDeclaration(const db::Database &db, const UnitScope &scope, const DeclarationLayout &layout,
                            const QString &unitCode);

// The unit's items through the filters of the item page: the first character of each filter's
// text, '1'..'3', picks a handling type (F_DPLTYPE) or a gain/loss type (F_PALTYPE); any other
// character filters nothing. Ordered by running number.
QList<DeclaredItem> FilteredItems(const db::Database &db, const UnitScope &scope, const DeclarationLayout &layout,
                                  const QString &unitCode, const QString &handlingFilter,
                                  const QString &profitLossFilter);

// The limit row (the first) of a handling class for the layout's report type in TZC_ZCFL; a
// failed read (no such table) gives tableMissing.
LimitLookup ReadHandlingLimit(const db::Database &db, const DeclarationLayout &layout, const QString &classCode);

}  // namespace quorin::assetuse
