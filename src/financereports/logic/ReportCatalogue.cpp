/*
 * Decides where a unit's figures belong in the finance reports and supplies the grids they go
 * into. A unit's type and kind codes lead to a kind index, KindRow turns that index into a row of
 * a sheet, and SumRows names the total rows above such rows, which RecomputeSums fills. The sheet
 * table kReportSheets drives the lookups, the loading of templates and the totals alike. The
 * cover's fields and the formatting of figures are settled here as well.
 */
#include "financereports/logic/ReportCatalogue.h"

#include <QPoint>

#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The administrative units without a kind: by finance classification, then by xx_3 code.
int AdministrativeByCodes(const QString &code4, const QString &code6)
{
    // The finance classification wins and the xx_3 code is asked only when it is unknown: "0103"
    // gives 2 whatever xx_3 holds, an unknown one with "1167" gives 8, and neither gives 14. Index
    // 7 is missing on purpose of the layout: KindRow would place it on the second subtotal row,
    // totalRow + 8.
    static const QMap<QString, int> byFinance{{u"0101"_s, 1}, {u"0102"_s, 3}, {u"0103"_s, 2}, {u"0104"_s, 4},
                                              {u"0105"_s, 10}, {u"0106"_s, 9}, {u"0107"_s, 5}};
    static const QMap<QString, int> byXx3{{u"1174"_s, 6}, {u"1175"_s, 6}, {u"1176"_s, 6}, {u"1177"_s, 6},
                                          {u"1167"_s, 8}, {u"1166"_s, 9}};
    if (byFinance.contains(code4))
        return byFinance.value(code4);
    return byXx3.value(code6, 14);
}

int InstitutionByCode(const QString &code4)
{
    // Several classifications may share an index, as "0203" and "0208" share 7; an unknown one
    // falls to 8.
    static const QMap<QString, int> byFinance{{u"0201"_s, 5}, {u"0202"_s, 3}, {u"0203"_s, 7}, {u"0204"_s, 6},
                                              {u"0205"_s, 1}, {u"0206"_s, 1}, {u"0207"_s, 4}, {u"0208"_s, 7}};
    return byFinance.value(code4, 8);
}

// The kind code the unit's hy begins with; none for an empty hy; a refusal naming the unit for a
// hy that begins with no kind code.
std::optional<int> KindCodeOf(const KindSource &unit)
{
    const QString head = unit.hy.trimmed().left(3);
    if (head.isEmpty())
        return std::nullopt;
    bool number = false;
    const int code = head.toInt(&number);
    const auto known = [code](const auto &kinds) {
        for (const UnitKind &k : kinds)
            if (k.code == code)
                return true;
        return false;
    };
    // The head must be three characters that form a number and appear in one of the three kind
    // tables. All tables are searched whatever the unit's type, so a code of another type is not
    // refused here; the callers fall back on the finance classification for it.
    if (!number || head.size() != 3 || !(known(kAdministrativeKinds) || known(kInstitutionKinds) ||
                                         code == kEnterpriseKind.code))
        throw Refusal(u"单位“%1（%2）”的单位性质“%3”不是单位性质代码，请先设置单位性质。"_s.arg(
                          unit.unitName.trimmed(), unit.unitCode.trimmed(), unit.hy.trimmed()),
                      u"hy"_s);
    return code;
}

template <typename Kinds>
std::optional<int> IndexOfCode(const Kinds &kinds, int code)
{
    // Gives none for a code from another table, which is what sends the callers to their fallback
    // index.
    for (const UnitKind &k : kinds)
        if (k.code == code)
            return k.index;
    return std::nullopt;
}

}  // namespace

UnitType UnitTypeOf(const QString &a12)
{
    // The type is judged by the first two characters alone, so "01      行政单位" is administrative.
    // Everything else, an empty text included, counts as an enterprise.
    const QString head = a12.left(2).trimmed();
    if (head == u"01"_s)
        return UnitType::Administrative;
    if (head == u"02"_s)
        return UnitType::Institution;
    return UnitType::Enterprise;
}

QString UnitKindText(const UnitKind &kind)
{
    return u"%1.%2"_s.arg(kind.code).arg(QString::fromUtf16(kind.name));
}

QStringList UnitKindTexts()
{
    QStringList texts;
    for (const UnitKind &k : kAdministrativeKinds)
        texts << UnitKindText(k);
    for (const UnitKind &k : kInstitutionKinds)
        texts << UnitKindText(k);
    texts << UnitKindText(kEnterpriseKind);
    return texts;
}

int AdministrativeKindIndex(const KindSource &unit, KindReading)
{
    const int byCodes = AdministrativeByCodes(unit.a10.left(4).trimmed(), unit.xx3.left(6).trimmed());
    // Read even though byCodes already holds an index, because a malformed hy has to raise its
    // refusal and a valid one takes precedence.
    const std::optional<int> code = KindCodeOf(unit);
    if (!code)
        return byCodes;
    return IndexOfCode(kAdministrativeKinds, *code).value_or(byCodes);
}

int InstitutionKindIndex(const KindSource &unit, KindReading reading)
{
    const int byCode = InstitutionByCode(unit.a10.left(4).trimmed());
    const std::optional<int> code = KindCodeOf(unit);
    if (!code)
        return byCode;
    if (reading == KindReading::ThirdDigit) {
        // This reading takes the last digit as the index without consulting the table: a code
        // ending in 3 gives 3, while one ending in 0 or 9 falls back on the classification.
        const int digit = *code % 10;
        return digit >= 1 && digit <= 8 ? digit : byCode;
    }
    return IndexOfCode(kInstitutionKinds, *code).value_or(byCode);
}

// The pointer leads into the shared table and is not the caller's to delete; it is null for an
// unknown name, so check it unless the name is known to be in the table.
const ReportSheet *SheetOfGrid(const QString &grid)
{
    for (const ReportSheet &s : kReportSheets)
        if (QLatin1String(s.grid) == grid)
            return &s;
    return nullptr;
}

const ReportSheet *SheetOfCode(const QString &code)
{
    for (const ReportSheet &s : kReportSheets)
        if (QLatin1String(s.code) == code)
            return &s;
    return nullptr;
}

std::optional<int> KindRow(const ReportSheet &sheet, int kindIndex)
{
    if (kindIndex < 1)
        return std::nullopt;
    int row = 0;
    switch (sheet.type) {
    case UnitType::Administrative:
        // Row totalRow + 1 is a subtotal, so the first kind stands one row lower than on an
        // institution's sheet: with the total in row 7, index 1 gives row 9 here and row 8 there.
        row = sheet.totalRow + 1 + kindIndex;
        break;
    case UnitType::Institution:
        row = sheet.totalRow + kindIndex;
        break;
    case UnitType::Enterprise:
        // An enterprise sheet has one row for all kinds, so the index does not matter beyond being
        // at least 1.
        row = sheet.totalRow + 1;
        break;
    }
    // A sheet too short for the kind gives none rather than a row below its last.
    if (row > sheet.lastRow)
        return std::nullopt;
    return row;
}

QList<SumRow> SumRows(const ReportSheet &sheet)
{
    const auto range = [](int first, int last) {
        QList<int> rows;
        for (int r = first; r <= last; ++r)
            rows << r;
        return rows;
    };
    const int t = sheet.totalRow;
    // The order counts: the subtotals come before the total that adds them. With t = 7, row 8 sums
    // rows 9 to 14, row 15 sums row 16 to the last, and row 7 adds rows 8 and 15, so no unit row
    // is counted twice.
    if (sheet.type == UnitType::Administrative)
        return {{t + 1, range(t + 2, t + 7)}, {t + 8, range(t + 9, sheet.lastRow)}, {t, {t + 1, t + 8}}};
    return {{t, range(t + 1, sheet.lastRow)}};
}

QString SheetTemplatePath(const ReportSheet &sheet, const QString &reportDate, bool sixClass)
{
    const QString date = reportDate.trimmed();
    const QString name = QString::fromLatin1(sheet.templateName);
    // Tested first, so sixClass has no effect on this date. Enterprise sheets pass on to the
    // common template.
    if (date == u"2014-12-31"_s && sheet.type != UnitType::Enterprise)
        return u"lsexcel\\2014财政\\2014"_s + name + u".grd"_s;
    // The six-class template needs all three: the flag, a sheet that has the variant, and exactly
    // this date.
    if (sixClass && sheet.sixClassVariant && date == u"2013-12-31"_s)
        return u"lsexcel\\grd\\"_s + name + u"_6.grd"_s;
    return u"lsexcel\\grd\\"_s + name + u".grd"_s;
}

const report::Sheet &ReportCoverSheet()
{
    static const report::Sheet sheet = [] {
        report::Sheet s;
        s.title = u"封面信息"_s;
        // The eleven fields stand one below the other from row 2, which puts a1 in row 2, 报送日期 in
        // row 9 and hy in row 12. A field inserted in the middle moves all those after it and
        // changes the eight that ReportCoverValues takes.
        int row = 2;
        for (const char *field : {"a1", "cz_ysdm", "a8", "a3", "a6", "a4", "xx_5", "报送日期", "a12", "a10", "hy"})
            s.cells << report::GridPlacedCell(QString::fromUtf8(field), 1, row++);
        return s;
    }();
    return sheet;
}

QString CoverTemplatePath()
{
    return u"lsexcel\\grd\\0-1.grd"_s;
}

QStringList ReportCoverFields()
{
    QStringList fields = ReportCoverSheet().cellNames();
    fields.removeOne(u"报送日期"_s);
    return fields;
}

QStringList ReportCoverValues(const report::SheetCells &cover)
{
    QStringList values;
    // The first eight run from a1 to 报送日期; the type and kind fields a12, a10 and hy are left out.
    for (const QString &name : ReportCoverSheet().cellNames().mid(0, 8))
        values << cover.value(name);
    return values;
}

QString AnalysisTemplatePath()
{
    return u"lsexcel\\grd\\2014_BB_1.grd"_s;
}

QString ComparisonTemplatePath()
{
    return u"lsexcel\\grd\\2011_BB_2.grd"_s;
}

ReportGrids LoadReportGrids(const QString &reportDate, bool sixClass)
{
    ReportGrids grids;
    for (const ReportSheet &s : kReportSheets)
        grids.insert(QString::fromLatin1(s.grid), report::LoadGridTemplate(SheetTemplatePath(s, reportDate, sixClass)));
    grids.insert(QString::fromLatin1(kAnalysisGrid), report::LoadGridTemplate(AnalysisTemplatePath()));
    return grids;
}

void RecomputeSums(ReportGrids &grids)
{
    for (const ReportSheet &s : kReportSheets) {
        auto grid = grids.find(QString::fromLatin1(s.grid));
        if (grid == grids.end())
            continue;
        // the figures as stored (a text that is no figure counts 0), the totals in two decimals
        report::Sheet sums = report::StoredFigureSheet(QString::fromLatin1(s.code));
        // Columns count from 0, so a grid of 20 columns is summed up to column 19; wider grids
        // stop at column 40.
        const int lastColumn = std::min(40, grid->columns - 1);
        // The sums are queued in the order SumRows gives, subtotals first. A total row that the
        // grid does not reach is passed over.
        for (const SumRow &sum : SumRows(s))
            if (sum.row < grid->rows)
                for (int c = 3; c <= lastColumn; ++c)
                    sums.sums << report::GridColumnSum(c, sum.row, sum.rows);
        // The cells need their places before the sums run over the grid.
        report::PlaceGridCells(sums);
        report::RunGridSums(sums, *grid);
    }
}

QString SheetFigure(double value, int decimals)
{
    // Adding 0.0 turns a negative zero into a plain one: -0.004 at two decimals rounds to -0 and
    // is written "0.00". The test on the text below drops any minus sign still left before a zero.
    const double rounded = RoundHalfAway(value, decimals) + 0.0;
    const QString text = DecimalText(rounded, decimals);
    return text.startsWith(u'-') && text.toDouble() == 0 ? text.mid(1) : text;
}

}  // namespace quorin::financereports
