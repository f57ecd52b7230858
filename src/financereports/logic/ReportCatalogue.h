#pragma once
// The finance-ministry report set as one table: the unit kinds that decide a unit's row, the sheets
// (code, grid, rows stored, where the total, the subtotals and each kind's row lie) and the grid
// templates the window loads by report date. Generation, save, summaries and exports read it here
// and nowhere else.

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "report/GridTemplate.h"
#include "report/Sheet.h"

namespace quorin::financereports {

// A unit's type by the first two characters of its hzfmb.a12.
enum class UnitType { Administrative, Institution, Enterprise };
UnitType UnitTypeOf(const QString &a12);

// A unit kind as the column hy holds it ("101.共产党机关"): the code, the name and the index that
// gives the unit's row in the sheets of its type.
struct UnitKind {
    int code;
    const char16_t *name;
    int index;
};
// Administrative kinds skip index 7, the row of the subtotal between the two groups.
inline constexpr UnitKind kAdministrativeKinds[] = {
    {101, u"共产党机关", 1}, {102, u"政府机关", 2}, {103, u"人大机关", 3}, {104, u"政协机关", 4},
    {105, u"民主党派", 5},   {106, u"群众团体", 6}, {107, u"公安", 8},     {108, u"检察", 9},
    {109, u"法院", 10},      {110, u"司法行政", 11}, {111, u"监狱", 12},   {112, u"劳教", 13},
    {113, u"司法其他", 14},
};
inline constexpr UnitKind kInstitutionKinds[] = {
    {201, u"农、林、牧、渔业", 1},
    {202, u"交通运输、仓储和邮政业", 2},
    {203, u"科学研究、技术服务和地质勘查业", 3},
    {204, u"水利、环境和公共设施管理业", 4},
    {205, u"教育", 5},
    {206, u"卫生、社会保障和社会福利业", 6},
    {207, u"文化、体育和娱乐业", 7},
    {208, u"事业其他", 8},
};
inline constexpr UnitKind kEnterpriseKind{301, u"企业", 1};

// "101.共产党机关": the text hy holds for the kind.
QString UnitKindText(const UnitKind &kind);
// Every kind's text in the order of the window's box: administrative, institution, enterprise.
QStringList UnitKindTexts();

// What the kind index is read from: the unit's finance classification (first four characters of
// a10), its xx_3 code (first six characters) and its kind text hy; the unit's name and code only
// name it in a refusal.
struct KindSource {
    QString a10;
    QString xx3;
    QString hy;
    QString unitName;
    QString unitCode;
};

// How the kind text is read. The report set reads the kind code (the first three characters);
// the 2012 set reads the institution kind by the third digit alone.
enum class KindReading { KindCode, ThirdDigit };

// The row offset k of an administrative unit: by its finance classification, then its xx_3 code,
// 14 when neither tells; a kind code in hy of an administrative kind decides over both.
int AdministrativeKindIndex(const KindSource &unit, KindReading reading = KindReading::KindCode);
// The same for an institution unit: by the finance classification, 8 when it does not tell; a
// kind code of an institution kind in hy (or, read by the third digit, any digit 1..8) decides.
int InstitutionKindIndex(const KindSource &unit, KindReading reading = KindReading::KindCode);
// Both refuse a hy that is neither empty nor begins with a kind code, naming the unit:
// "单位“<name>（<code>）”的单位性质“<hy>”不是单位性质代码，请先设置单位性质。"

// A sheet of the report set. Administrative sheets have a total row, two group subtotals below it
// (kinds 1..6, kinds 8..14) and kind k in row total + 1 + k; institution sheets a total row and
// kind k in row total + k; enterprise sheets a total row and one data row below it.
struct ReportSheet {
    const char *code;           // "Z1-1"; the enterprise sheets (Z3) are shown, never stored
    const char *grid;           // "adv_2_1"
    UnitType type;
    const char *templateName;   // "1-1": lsexcel\grd\1-1.grd, lsexcel\2014财政\20141-1.grd
    int totalRow;
    int lastRow;                // the last kind row; stored rows run from totalRow to lastRow
    bool sixClassVariant;       // "六类报表" loads <template>_6 for the report date 2013-12-31
};
inline constexpr ReportSheet kReportSheets[] = {
    {"Z1-1", "adv_2_1", UnitType::Administrative, "1-1", 7, 22, false},
    {"Z1-2", "adv_2_2", UnitType::Administrative, "1-2", 8, 23, false},
    {"Z1-3", "adv_2_3", UnitType::Administrative, "1-3", 7, 22, true},
    {"Z1-4", "adv_2_4", UnitType::Administrative, "1-4", 9, 24, false},
    {"Z1-5", "adv_2_5", UnitType::Administrative, "1-5", 9, 24, false},
    {"Z1-6", "adv_2_6", UnitType::Administrative, "1-6", 9, 24, false},
    {"Z2-1", "adv_3_1", UnitType::Institution, "2-1", 7, 15, false},
    {"Z2-2", "adv_3_2", UnitType::Institution, "2-2", 8, 16, false},
    {"Z2-3", "adv_3_3", UnitType::Institution, "2-3", 8, 16, true},
    {"Z2-4", "adv_3_4", UnitType::Institution, "2-4", 7, 15, false},
    {"Z2-5", "adv_3_5", UnitType::Institution, "2-5", 7, 15, false},
    {"Z2-6", "adv_3_6", UnitType::Institution, "2-6", 8, 16, false},
    {"Z2-7", "adv_3_7", UnitType::Institution, "2-7", 8, 16, false},
    {"Z3-1", "adv_4_1", UnitType::Enterprise, "2-1", 7, 15, false},
    {"Z3-2", "adv_4_2", UnitType::Enterprise, "2-2", 8, 16, false},
    {"Z3-3", "adv_4_3", UnitType::Enterprise, "2-3", 8, 16, true},
    {"Z3-4", "adv_4_4", UnitType::Enterprise, "2-4", 7, 15, false},
    {"Z3-5", "adv_4_5", UnitType::Enterprise, "2-5", 7, 15, false},
    {"Z3-6", "adv_4_6", UnitType::Enterprise, "2-6", 8, 16, false},
    {"Z3-7", "adv_4_7", UnitType::Enterprise, "2-7", 8, 16, false},
};

// The sheet of a grid or of a code, null for none.
const ReportSheet *SheetOfGrid(const QString &grid);
const ReportSheet *SheetOfCode(const QString &code);

// The row of kind index k in the sheet; none where it lies below the sheet's last row (an
// administrative unit's index above 8 in an institution sheet): such figures are dropped.
std::optional<int> KindRow(const ReportSheet &sheet, int kindIndex);
// The subtotal rows of a sheet with the first and last row each sums; the total row last.
struct SumRow {
    int row;
    QList<int> rows;   // the rows summed
};
QList<SumRow> SumRows(const ReportSheet &sheet);

// The grids of one report set by grid name ("adv_2_1", "adv_fxbg" ...).
using ReportGrids = QMap<QString, report::GridTemplate>;

// The template a sheet's grid is loaded from for the report date: the 2014 set for 2014-12-31
// exactly (administrative and institution sheets), the six-class fixed-asset sheet when asked for
// 2013-12-31, else the standard set.
QString SheetTemplatePath(const ReportSheet &sheet, const QString &reportDate, bool sixClass);
// The cover grid.
inline constexpr const char *kCoverGrid = "adv_fmb";
// The cover's cells, each named by the field of the unit's hzfmb row it shows, and "报送日期", the
// day the set is sent, which is left to the clerk. The first eight, in order, are the values the
// cover print shows (unit name, budget code ... the day sent).
const report::Sheet &ReportCoverSheet();
// The cover grid's template.
QString CoverTemplatePath();
// The fields of the unit record the cover shows: every cell but the day sent.
QStringList ReportCoverFields();
// The cover print's eight values from the cover's cells.
QStringList ReportCoverValues(const report::SheetCells &cover);
// The analysis report grid (adv_fxbg) and its template: rows 5..16, the administrative half in
// columns 3..10 and the institution half in 12..19, each half's line captions in column 1 and 11
// (silver label cells, so column 11 holds no figure).
inline constexpr const char *kAnalysisGrid = "adv_fxbg";
QString AnalysisTemplatePath();
// The final-accounts comparison grid's template (kComparisonGrid, AnalysisReports.h).
QString ComparisonTemplatePath();
// Every sheet grid of the report set and the analysis grid, loaded from their templates for the
// report date. The templates are built into the program: one missing is a fault of the build,
// refused as report::LoadGridTemplate refuses it.
ReportGrids LoadReportGrids(const QString &reportDate, bool sixClass);

// Recomputes every subtotal and total row of every sheet grid, columns 3..40 as far as the grid
// reaches: the sum of the rows' figures (FigureOrZero), written "0.00".
void RecomputeSums(ReportGrids &grids);

// A figure as the sheets show it: "1234.50" ("0" for whole numbers: staffing figures).
QString SheetFigure(double value, int decimals = 2);

}  // namespace quorin::financereports
