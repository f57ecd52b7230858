/*
 * Compares the fixed-asset value of the asset cards with the fixed-asset line of the stored
 * balance sheets, at the beginning and at the end of the year, and marks units whose report set is
 * incomplete. CheckUnitBalance does this for one unit and also returns its sheets;
 * CheckAllUnitsBalance walks the units below the chosen one and lists those with a finding. Both
 * read the sheets through BalanceSheetValues and the line counts through ReportSetLines inside one
 * transaction, and write differences with Compare. The result lines share one nine-cell layout,
 * which BalanceCheckGridLayout heads and WriteBalanceCheckWorkbook exports.
 */
#include "financereports/logic/BalanceSheetCheck.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "office/XlsxWriter.h"
#include "report/BalanceSheets.h"
#include "statistics/logic/ElevenClassTables.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The sheets a complete report set of the year holds more than 42 lines of.
const QStringList kCompletenessSheets{u"分析报告"_s, u"决算对比报告"_s, u"机构人员情况表"_s};
constexpr int kCompleteLines = 42;

// Cells of a result line: 0 the unit's name, 1 to 3 the card value, sheet value and difference at
// the beginning, 4 to 6 the same at the end, 7 the completeness mark, 8 the unit code, which the
// one-unit check leaves empty.
constexpr int kColumns = 9;
// The all-unit check reads its figures in this many slices of the units.
constexpr qsizetype kProgressSlices = 10;
constexpr int kMarkColumn = 7;
constexpr int kCodeColumn = 8;

QString checkedDate(const QString &text)
{
    return CheckedDate(text, {u"shdata"_s, u"审核日期"_s}, EmptyDate::Refused);
}

// A figure as the list shows it, "0.00".
QString Money(double value)
{
    const double rounded = RoundHalfAway(value, 2);
    // A small negative value rounds to minus zero, which compares equal to 0 and is replaced by a
    // plain 0.0, so -0.004 gives "0.00" and not "-0.00". Compare depends on this, as it compares
    // the texts.
    return DecimalText(rounded == 0 ? 0.0 : rounded, 2);
}

struct SheetValues {
    double beginning = 0;
    double end = 0;
};

// The fixed-asset values of the balance sheets of the date of the units the condition on dwbm
// keeps, by unit: of each format's sheet, the fixed-asset line of the layout the sheet was written
// in (BalanceSheets.h tells the layout by its lines).
QHash<QString, SheetValues> BalanceSheetValues(const db::Database &db, const SqlCondition &units, const QString &date)
{
    QStringList lines;
    // The parameters follow the placeholders: the date, then for each format its sheet name and
    // its line numbers, then those of the unit condition.
    QVariantList params{date};
    for (const report::BalanceFormat format : report::BalanceFormats()) {
        QStringList numbers;
        for (const report::BalanceSheetLayout *layout : report::BalanceSheetLayouts(format)) {
            numbers << u"?"_s;
            params << QString::number(layout->fixedAssetLine);
        }
        lines << u"(biaoshi=? and a2 in (%1))"_s.arg(numbers.join(u","_s));
        // The sheet name's placeholder stands before the line numbers, which are already in the
        // list, so it is inserted in front of them. With the date and two line numbers present,
        // the position is 3 - 2 = 1, right after the date.
        params.insert(params.size() - numbers.size(), report::PlainBalanceSheet(format).set);
    }
    // the candidate lines of each unit's sheet
    QHash<QString, QHash<QString, QList<QVariantMap>>> candidates;
    // The query fetches the fixed-asset lines of all layouts, because which layout a sheet was
    // written in shows only from its rows. Unit codes are trimmed, so callers have to look them up
    // trimmed.
    for (const QVariantMap &row :
         db.rows(u"select dwbm, biaoshi, a1, a2, a3, a4 from n_czb_gzbb where times=? and ("_s + lines.join(u" or "_s) + u")"_s
                     + units.text,
                 params + units.params))
        candidates[row.value(u"dwbm"_s).toString().trimmed()][row.value(u"biaoshi"_s).toString()] << row;
    QHash<QString, SheetValues> values;
    for (auto unit = candidates.cbegin(); unit != candidates.cend(); ++unit) {
        SheetValues &v = values[unit.key()];
        for (const report::BalanceFormat format : report::BalanceFormats()) {
            const QList<QVariantMap> rows = unit->value(report::PlainBalanceSheet(format).set);
            const QString latest = QString::number(report::LatestBalanceSheet(format).fixedAssetLine);
            // The line number alone does not prove the latest layout, since an older sheet can
            // hold another item on that line. The caption in a1 has to be the fixed-asset one too;
            // otherwise the plain layout's line is used.
            const bool later = std::any_of(rows.cbegin(), rows.cend(), [&latest](const QVariantMap &row) {
                return row.value(u"a2"_s).toString() == latest
                       && row.value(u"a1"_s).toString().trimmed() == report::FixedAssetCaption();
            });
            const QString line = later ? latest : QString::number(report::PlainBalanceSheet(format).fixedAssetLine);
            for (const QVariantMap &row : rows)
                if (row.value(u"a2"_s).toString() == line) {
                    // The values are added up over the formats, so a unit with both an
                    // administrative and an institution sheet is compared by the sum of the two.
                    v.beginning += FigureOrZero(row.value(u"a3"_s).toString());
                    v.end += FigureOrZero(row.value(u"a4"_s).toString());
                }
        }
    }
    // A unit without any of these lines is missing from the map, and the callers' value() then
    // gives 0 for both sides.
    return values;
}

// The lines of the year's report-set sheets that tell a complete set, by unit.
QHash<QString, int> ReportSetLines(const db::Database &db, const SqlCondition &units, const QString &year)
{
    QHash<QString, int> counts;
    // The count runs over the three sheets together and over all dates beginning with the year,
    // not over the check date alone. A unit without such lines is missing from the result and
    // reads as 0, which is incomplete.
    const SqlCondition sheets = InListCondition(u"biaoshi"_s, kCompletenessSheets);
    for (const QVariantMap &row :
         db.rows(u"select dwbm, count(*) as num from n_czb_gzbb where times like ?"_s + sheets.text + units.text
                     + u" group by dwbm"_s,
                 QVariantList{db::likePrefix(year)} + sheets.params + units.params))
        counts.insert(row.value(u"dwbm"_s).toString().trimmed(), row.value(u"num"_s).toInt());
    return counts;
}

// The comparison of one side into the line's columns (first the card value's): true when the
// values differ as "0.00" texts, and then written with their difference.
bool Compare(QStringList &line, int first, double card, double sheet)
{
    // Compared as rounded texts, so 1500.004 and 1500 agree and the three cells stay empty.
    // 1500.01 against 1500 gives "1500.01", "1500.00" and "0.01".
    if (Money(card) == Money(sheet))
        return false;
    line[first] = Money(card);
    line[first + 1] = Money(sheet);
    line[first + 2] = Money(card - sheet);
    return true;
}

// The name of a unit as the unit list shows it: its library row, the own unit's cover for the
// own unit.
QString UnitName(const db::Database &db, const QString &unit)
{
    return statistics::ReadUnitCover(db, unit).name;
}

QList<QStringList> SheetLines(const db::Database &db, const QString &unit, const QString &date, const QString &sheet)
{
    QList<QStringList> lines;
    for (const QVariantMap &row :
         db.rows(u"select a1, a2, a3, a4, a5, a6, a7, a8 from n_czb_gzbb where times=? and biaoshi=? and dwbm=? order by pxl"_s,
                 {date, sheet, unit})) {
        // Eight cells for every row, a null one as an empty text, in the stored order of pxl.
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << row.value(u"a%1"_s.arg(c)).toString();
        lines << cells;
    }
    return lines;
}

}  // namespace

double BalanceSheetFixedAssets(const db::Database &db, const QString &unit, const QString &date, BalanceSide side)
{
    // The code is trimmed both for the query and for the lookup, as the map is keyed by trimmed
    // codes. A unit without a sheet gives 0.
    const SheetValues v = BalanceSheetValues(db, SqlCondition{u" and dwbm=?"_s, {unit.trimmed()}}, date).value(unit.trimmed());
    return side == BalanceSide::Beginning ? v.beginning : v.end;
}

QString DefaultCheckDate()
{
    // Takes the first four characters of the setting as the year. An empty setting leaves
    // "-12-31", which is no valid date, and the fixed default is returned.
    const QString date = ReadIniStr({}, u"单位信息"_s, u"nd"_s).trimmed().left(4) + u"-12-31"_s;
    return QDate::fromString(date, Qt::ISODate).isValid() ? date : u"2012-12-31"_s;
}

QString CheckYearStart(const QString &checkDate)
{
    // The beginning of the year is the last day of the year before: 2013-06-30 gives 2012-12-31.
    // The cards held on that day are set against the beginning column of the sheet.
    return QString::number(checkDate.left(4).toInt() - 1) + u"-12-31"_s;
}

QString IncompleteReportSetMark()
{
    return u"报表不全"_s;
}

QString CompleteMarkOfOneUnit()
{
    // Differs from the all-unit mark by one more trailing space, so the two are not equal as
    // strings.
    return u"  - -  "_s;
}

QString CompleteMarkOfAllUnits()
{
    return u"  - - "_s;
}

UnitBalanceCheck CheckUnitBalance(const db::Database &db, const Session &session, const UnitScope &scope,
                                  const QString &unit, const QString &checkDate)
{
    const QString date = checkedDate(checkDate);
    const QString code = unit.trimmed();
    if (code.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    // The scope is checked before the transaction opens and anything is read for the unit.
    scope.require(code);
    const QString year = date.left(4);
    const SqlCondition own{u" and dwbm=?"_s, {code}};
    // every figure read as of one moment
    db::Transaction reading(db);
    UnitBalanceCheck check;
    check.line = QStringList(kColumns);
    const QString name = UnitName(db, code);
    const SheetValues sheet = BalanceSheetValues(db, own, date).value(code);
    const double cardsAtStart =
        statistics::ElevenClassTotalsByUnit(db, session, scope, {code}, CheckYearStart(date)).value(code);
    const double cardsAtEnd = statistics::ElevenClassTotalsByUnit(db, session, scope, {code}, date).value(code);
    // The name is written only when one of the two sides differs, so an empty first cell tells
    // that both agree, even if the mark says the set is incomplete.
    if (Compare(check.line, 1, cardsAtStart, sheet.beginning))
        check.line[0] = name;
    if (Compare(check.line, 4, cardsAtEnd, sheet.end))
        check.line[0] = name;
    // the completeness rule of the all-unit check, so both checks call one set complete alike
    check.line[kMarkColumn] = ReportSetLines(db, own, year).value(code) > kCompleteLines ? CompleteMarkOfOneUnit()
                                                                                        : IncompleteReportSetMark();
    // The lines of both formats are returned whatever the comparison found; a format the unit has
    // no sheet of gives an empty list.
    check.administrative = SheetLines(db, code, date, report::PlainBalanceSheet(report::BalanceFormat::Administrative).set);
    check.institution = SheetLines(db, code, date, report::PlainBalanceSheet(report::BalanceFormat::Institution).set);
    reading.commit();
    return check;
}

QList<QStringList> CheckAllUnitsBalance(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const QString &chosenUnit, const QString &checkDate,
                                        const std::function<void(int, int)> &progress)
{
    const QString date = checkedDate(checkDate);
    const QString chosen = chosenUnit.trimmed();
    if (chosen.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    scope.require(chosen);
    const QString year = date.left(4);
    // every figure read as of one moment
    db::Transaction reading(db);

    // the unit library as the operator may see it: names and children
    const SqlCondition visible = scope.condition(u"dwdm"_s);
    QHash<QString, QString> names;
    QHash<QString, QStringList> children;
    // Ordered by level code, so the children of a parent, and with them the result lines, follow
    // the order of the unit library.
    for (const QVariantMap &row :
         db.rows(u"select dwdm, a1, updwdm from hzfmb where 1=1"_s + visible.text + u" order by xx_1, dwdm"_s, visible.params)) {
        const QString code = row.value(u"dwdm"_s).toString().trimmed();
        names.insert(code, row.value(u"a1"_s).toString().trimmed());
        children[row.value(u"updwdm"_s).toString().trimmed()] << code;
    }
    // a summary unit has units under it, whether the operator may see them or not
    QSet<QString> summaries;
    // Read without the scope condition on purpose: with it, a summary unit whose children are
    // hidden from the operator would pass for a unit with cards of its own.
    for (const QVariantMap &row : db.rows(u"select distinct updwdm from hzfmb"_s))
        summaries.insert(row.value(u"updwdm"_s).toString().trimmed());
    // The chosen unit may have no visible row in hzfmb, for instance the own unit kept on its
    // cover; its name is then read separately.
    if (!names.contains(chosen))
        names.insert(chosen, UnitName(db, chosen));

    // the chosen unit, its children and ten more levels below them
    QStringList tree{chosen}, level{chosen};
    QSet<QString> seen{chosen};
    // Goes down one level per round: round 0 adds the children, rounds 1 to 10 the levels below.
    // The set of units seen keeps a code from being added twice and stops a loop of parents, such
    // as a unit entered as its own parent.
    for (int depth = 0; depth < 11 && !level.isEmpty(); ++depth) {
        QStringList next;
        for (const QString &parent : level)
            for (const QString &child : children.value(parent))
                if (!seen.contains(child)) {
                    seen.insert(child);
                    next << child;
                }
        tree += next;
        level = next;
    }
    // Summary units are left out, the chosen one included if it has units under it, so the list
    // can end up empty and no line is returned.
    QStringList units;
    for (const QString &code : tree)
        if (!summaries.contains(code))
            units << code;

    // The progress starts at 2 and goes up by one per unit, so it ends exactly at the maximum: 25
    // units run from 2 to 27.
    const int maximum = int(units.size()) + 2;
    if (progress)
        progress(2, maximum);
    // the units in a few slices, each read at once, so the progress moves while the figures are read
    const qsizetype slice = std::max<qsizetype>(1, (units.size() + kProgressSlices - 1) / kProgressSlices);
    QList<QStringList> lines;
    int position = 2;
    for (qsizetype first = 0; first < units.size(); first += slice) {
        const QStringList part = units.mid(first, slice);
        const SqlCondition counted = InListCondition(u"dwbm"_s, part);
        const QHash<QString, double> cardsAtStart =
            statistics::ElevenClassTotalsByUnit(db, session, scope, part, CheckYearStart(date));
        const QHash<QString, double> cardsAtEnd = statistics::ElevenClassTotalsByUnit(db, session, scope, part, date);
        const QHash<QString, SheetValues> sheets = BalanceSheetValues(db, counted, date);
        const QHash<QString, int> reportLines = ReportSetLines(db, counted, year);
        for (const QString &code : part) {
            QStringList line(kColumns);
            const SheetValues sheet = sheets.value(code);
            bool listed = Compare(line, 1, cardsAtStart.value(code), sheet.beginning);
            // Compare has to stand on the left of the "or": it also fills cells 4 to 6, and with
            // listed first it would be skipped whenever the beginning already differs.
            listed = Compare(line, 4, cardsAtEnd.value(code), sheet.end) || listed;
            if (reportLines.value(code) > kCompleteLines) {
                line[kMarkColumn] = CompleteMarkOfAllUnits();
            } else {
                line[kMarkColumn] = IncompleteReportSetMark();
                // An incomplete set is reason enough to list the unit. If its values agree, cells
                // 1 to 6 stay empty.
                listed = true;
            }
            if (listed) {
                line[0] = names.value(code);
                // The cell holds the code behind a letter, "A001" for 001, so whoever reads the
                // code back has to drop the first character.
                line[kCodeColumn] = u"A"_s + code;
                lines << line;
            }
            // Counted for listed and unlisted units alike, otherwise the progress would stop short
            // of its maximum.
            if (progress)
                progress(++position, maximum);
        }
    }
    reading.commit();
    return lines;
}

report::GridTemplate BalanceCheckGridLayout()
{
    report::GridTemplate layout;
    layout.name = u"资产负债表原值查错"_s;
    layout.columns = kColumns;
    layout.rows = 2;
    layout.fixedRows = 2;
    layout.widths.insert(0, 220);
    for (int c = 1; c < kColumns; ++c)
        layout.widths.insert(c, 100);
    // Points are column then row. Columns 7 and 8, the mark and the code, get no heading.
    layout.texts.insert(QPoint(0, 0), u"            单       位        名          称"_s);
    layout.texts.insert(QPoint(1, 0), u"       固定资产期初数"_s);
    layout.texts.insert(QPoint(4, 0), u"       固定资产期末数"_s);
    const QStringList captions{u"卡片价值"_s, u"负债表价值"_s, u"差额(卡片-负债)"_s};
    for (int c = 0; c < 3; ++c) {
        layout.texts.insert(QPoint(1 + c, 1), captions.at(c));
        layout.texts.insert(QPoint(4 + c, 1), captions.at(c));
    }
    // Left, top, width and height: the name spans both heading rows, and the two group headings
    // span three columns each, 1 to 3 and 4 to 6.
    layout.spans = {QRect(0, 0, 1, 2), QRect(1, 0, 3, 1), QRect(4, 0, 3, 1)};
    return layout;
}

void WriteBalanceCheckWorkbook(const QString &path, const QList<QStringList> &lines)
{
    using office::CellStyle;
    const report::GridTemplate layout = BalanceCheckGridLayout();
    office::XlsxWriter book(path);
    const int sheet = book.addSheet(layout.name);
    const office::CellStyles heading = CellStyle::Bold | CellStyle::Center | CellStyle::Border;
    // QRect's bottom and right are inclusive, so the span (1, 0, 3, 1) merges columns 1 to 3 of
    // row 0. The captions are padded with spaces for the grid and are trimmed here, where the cell
    // is centred instead.
    for (const QRect &span : layout.spans)
        book.mergeRange(sheet, span.top(), span.left(), span.bottom(), span.right(),
                        layout.text(span.left(), span.top()).trimmed(), heading);
    // Starts at column 1 because the second heading row of column 0 belongs to the merged name
    // cell.
    for (int c = 1; c < kColumns; ++c)
        if (const QString caption = layout.text(c, 1); !caption.isEmpty())
            book.writeString(sheet, 1, c, caption, heading);
    for (int c = 0; c < kColumns; ++c)
        book.setColumnWidth(sheet, c, layout.widths.value(c) / 7.0 + 1);
    int row = layout.fixedRows;
    for (const QStringList &line : lines) {
        // A line shorter than the layout is written as far as it goes. Cells 1 to 6 without a
        // figure, as on a side that agrees, are written as text.
        for (int c = 0; c < kColumns && c < line.size(); ++c) {
            const QString &text = line.at(c);
            // the figures as numbers, the rest as the list shows it
            if (c >= 1 && c <= 6 && FigureIn(text))
                book.writeNumber(sheet, row, c, *FigureIn(text), CellStyle::Border);
            else
                book.writeString(sheet, row, c, text, CellStyle::Border);
        }
        ++row;
    }
    book.save();
}

}  // namespace quorin::financereports
