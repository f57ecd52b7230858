/*
 * Rows of one fixed 111-column table are built here from two sources, insert statements in text
 * files and the package database, and both end as a ReportRow whose cells are addressed by
 * position. On the text path ReadReportTexts hands each line to ParseReportLine, which finds the
 * values list, splits it outside quotes and converts each value by its column's kind. On the
 * database path ForEachReportRow runs the query of ReportRowsList and passes the rows to a
 * callback one at a time. Parser, select list and accessors all count on the order of
 * ReportColumns.
 */
#include "dalvent/logic/ReportData.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "dalvent/logic/PackageDb.h"
#include "office/GbkLines.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

constexpr int kReportRowPos = 5;       // "rowpos", whose blank value reads as 0
constexpr int kReportFirstCell = 10;   // "str1"

// Ten leading columns, fifty str/num pairs and the memo must add up to kReportCells. The pairs
// alternate: str1 is at 10, num1 at 11, str2 at 12, and memono ends the list at 110.
QStringList makeReportColumns()
{
    QStringList c{u"unitid"_s,         u"deptid"_s,         u"rsid"_s,           u"sheetid"_s,
                  u"indexrowpos"_s,    u"rowpos"_s,         u"baserowpos"_s,     u"initbaserowpos"_s,
                  u"initbaserowtype"_s, u"adjusttype"_s};
    for (int i = 1; i <= 50; ++i)
        c << u"str%1"_s.arg(i) << u"num%1"_s.arg(i);
    c << u"memono"_s;
    return c;
}

// The dash the package writes for "nothing" (GBK A1AA, which decoders map to either of the two).
bool isReportDash(QChar c)
{
    return c == QChar(0x2014) || c == QChar(0x2015);
}

// A value as a decimal number: a plain figure, or one with a sign or an exponent as the export's
// number columns may carry; never a text the engines would not store as a number.
std::optional<double> reportNumberIn(const QString &value)
{
    if (const std::optional<double> figure = FigureIn(value))
        return figure;
    const QString t = value.trimmed();
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E'))
            return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Adding 0.0 turns a negative zero into plain zero and changes no other value.
    return v + 0.0;
}

// Where the values list of the line opens: the first "(" directly after "VALUES" or after
// "VALUES" and one more character; -1 when there is none.
qsizetype valuesListStart(const QString &line)
{
    static const QString word = u"VALUES"_s;
    // Brackets that do not follow the word, such as those of a column list before it, are passed
    // over. The word is matched in capitals: "VALUES(1" opens at index 6, "VALUES (1" at index 7.
    for (qsizetype at = line.indexOf(u'('); at >= 0; at = line.indexOf(u'(', at + 1)) {
        if (at >= 6 && QStringView(line).mid(at - 6, 6) == word)
            return at;
        if (at >= 7 && QStringView(line).mid(at - 7, 6) == word)
            return at;
    }
    return -1;
}

// The values of the list opening at `open`: commas and the closing ")" count only after an even
// number of quotes. Values past the row's cells are not read (they are ignored). False when the
// list is not closed.
bool splitReportValues(const QString &line, qsizetype open, QStringList &values)
{
    // A doubled quote inside a text adds two to the count, so the parity still tells inside from
    // outside. In (1,'a,b',2) the comma after a is met at a count of one and stays in the value;
    // the quotes are kept for the later type checks.
    int quotes = 0;
    qsizetype from = open + 1;
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\'') {
            ++quotes;
        } else if (quotes % 2 == 0 && (c == u',' || c == u')')) {
            values << line.mid(from, i - from).trimmed();
            if (c == u')' || values.size() > kReportCells)
                return true;
            from = i + 1;
        }
    }
    return false;
}

bool isQuotedValue(const QString &value)
{
    return value.startsWith(u'\'');
}

// A quoted value less its first and last character.
QString unquotedValue(const QString &value)
{
    return value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
}

// The value of a number column; nothing when it is no number.
std::optional<double> reportNumberValue(const QString &value, int column)
{
    if (isQuotedValue(value)) {
        // The first character inside the quotes decides: an empty '' shows its closing quote
        // there, a dash stands for nothing, and a blank counts as zero for rowpos alone. '20.5'
        // goes on to be read as 20.5.
        const QChar first = value.size() > 1 ? value[1] : QChar();
        if (first == u'\'' || isReportDash(first) || (column == kReportRowPos && first == u' '))
            return 0.0;
        return reportNumberIn(unquotedValue(value));
    }
    // The unquoted word null becomes 0 and not a null cell, so a number cell that comes from the
    // text export is never null.
    if (value.startsWith(u"null"_s))
        return 0.0;
    return reportNumberIn(value);
}

}  // namespace

QString ReportTableName()
{
    return u"Y2007FloatReportData"_s;
}

const QStringList &ReportColumns()
{
    static const QStringList columns = makeReportColumns();
    return columns;
}

bool IsReportNumberColumn(int column)
{
    // Past the fixed columns, odd distances from str1 are numbers: column 15 is 5 away and is
    // num3, while column 14 is str3. The upper bound keeps memono and whatever lies beyond it out.
    if (column < kReportFirstCell)
        return column >= 2 && column != 8;   // rsid .. adjusttype, but for initbaserowtype
    return column < kReportCells - 1 && (column - kReportFirstCell) % 2 == 1;
}

ReportRow::ReportRow()
{
    for (int i = 0; i < kReportCells; ++i)
        cells << (IsReportNumberColumn(i) ? QVariant(0.0) : QVariant(QString()));
}

ReportRow::ReportRow(QVariantList values) : cells(std::move(values))
{
    // The accessors index cells without checking its size, so a short list is filled up with nulls
    // to 111; a longer one is left as it is.
    while (cells.size() < kReportCells)
        cells << QVariant();
}

QString ReportRow::unitId() const
{
    return cells[0].toString();
}

int ReportRow::rsid() const
{
    // The cell holds a double, so the cast drops any fraction; a null cell reads as 0.
    return static_cast<int>(cells[2].toDouble());
}

int ReportRow::sheetId() const
{
    return static_cast<int>(cells[3].toDouble());
}

int ReportRow::indexRowPos() const
{
    return static_cast<int>(cells[4].toDouble());
}

QString ReportRow::str(int i) const
{
    return i >= 1 && i <= 50 ? cells[kReportFirstCell + 2 * (i - 1)].toString() : QString();
}

double ReportRow::num(int i) const
{
    return i >= 1 && i <= 50 ? cells[kReportFirstCell + 2 * (i - 1) + 1].toDouble() : 0.0;
}

QString ReportRow::numText(int i) const
{
    if (i < 1 || i > 50)
        return {};
    const QVariant &cell = cells[kReportFirstCell + 2 * (i - 1) + 1];
    return cell.isNull() ? QString() : NumberText(cell.toDouble());
}

QString ReportRow::cellText(const QString &column) const
{
    // The column names are in small letters, so only the argument is folded. An unknown name gives
    // an empty text, just as an empty cell does.
    const qsizetype at = ReportColumns().indexOf(column.toLower());
    if (at < 0)
        return {};
    const QVariant &cell = cells[at];
    if (!IsReportNumberColumn(static_cast<int>(at)))
        return cell.toString();
    return cell.isNull() ? QString() : NumberText(cell.toDouble());
}

std::optional<ReportRow> ParseReportLine(const QString &line, QString *why)
{
    // Cleared at once, so that a reason from an earlier line cannot be taken for this one; the
    // caller tells a line without a list from a refused one by this text.
    if (why)
        why->clear();
    const QString text = line.trimmed();
    const qsizetype open = valuesListStart(text);
    if (open < 0)
        return std::nullopt;
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QStringList values;
    if (!splitReportValues(text, open, values))
        return refuse(u"值列表没有结束"_s);
    // One value short is allowed because memono comes last and may be left off: 110 values pass,
    // 109 are refused.
    if (values.size() < kReportCells - 1)
        return refuse(u"只有%1个值，应有%2个"_s.arg(values.size()).arg(kReportCells));
    QVariantList cells;
    cells.reserve(kReportCells);
    for (int i = 0; i < kReportCells; ++i) {
        if (i >= values.size()) {   // the memo left off
            cells << QString();
            continue;
        }
        const QString &value = values[i];
        if (!IsReportNumberColumn(i)) {
            cells << (isQuotedValue(value) ? unquotedValue(value) : value);
            continue;
        }
        const std::optional<double> number = reportNumberValue(value, i);
        if (!number)
            return refuse(u"第%1个值（%2）不是数字：%3"_s.arg(i + 1).arg(ReportColumns()[i], value.left(40)));
        cells << *number;
    }
    return ReportRow(std::move(cells));
}

ReportTexts ReadReportTexts(const QStringList &paths)
{
    ReportTexts texts;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        const QByteArray bytes = office::GbkLineReader::ReadFile(path);
        ReadBudget budget = office::officeBudget(path, office::GbkLineLimits());
        // a line is one field: no separator can occur inside it
        office::GbkLineReader reader(bytes, u'\n', budget);
        office::DelimitedLine line;
        QString why;
        while (reader.next(line)) {
            // A line with no values list leaves the reason empty and passes without a mark; a list
            // that gave no row is noted with file name and line number.
            if (std::optional<ReportRow> row = ParseReportLine(line.text, &why))
                texts.rows << std::move(*row);
            else if (!why.isEmpty())
                texts.skipped << u"%1 第%2行：%3"_s.arg(name).arg(line.number).arg(why);
        }
        ++texts.files;
    }
    return texts;
}

QHash<QString, QStringList> ReportPackageTables()
{
    return {{ReportTableName(), ReportColumns()}, {u"unit"_s, {u"unitid"_s, u"unitname"_s, u"fatherid"_s}}};
}

ReportUnits ReadReportUnits(const db::Database &package)
{
    ReportUnits units;
    QSqlQuery query = package.exec(u"select unitid, unitname, fatherid from unit"_s);
    while (query.next())
        units.insert(query.value(0).toString(), {query.value(1).toString(), query.value(2).toString()});
    return units;
}

ReportStamp StampOf(const ReportUnits &units, const QString &unitId)
{
    // The lookup uses the full id; the cut to 20 characters touches only what is returned, so ids
    // alike in their first 20 characters share a code.
    const auto it = units.constFind(unitId);
    if (it == units.constEnd())
        return {unitId.left(20), {}, {}};
    return {unitId.left(20), it->name, it->parent.left(20)};
}

ListQuery ReportRowsList(const ReportFilter &filter)
{
    // The select list follows ReportColumns, so result column i is cell i, which ForEachReportRow
    // depends on. Parameters must be added in the order of their marks: rsid 2 with sheets 8 and 9
    // gives "rsid = ? and sheetid in (?, ?)" bound to 2, 8, 9.
    QString sql = u"select %1 from %2 where indexrowpos > 15"_s.arg(ReportColumns().join(u", "_s), ReportTableName());
    QVariantList params;
    if (filter.rsid != 0) {
        sql += u" and rsid = ?"_s;
        params << filter.rsid;
    }
    if (!filter.sheets.isEmpty()) {
        QStringList marks;
        for (int sheet : filter.sheets) {
            marks << u"?"_s;
            params << sheet;
        }
        sql += u" and sheetid in (%1)"_s.arg(marks.join(u", "_s));
    }
    if (!filter.codePrefixes.isEmpty()) {
        QStringList likes;
        for (const QString &prefix : filter.codePrefixes) {
            likes << u"str2 like ?"_s;
            params << prefix + u"%"_s;
        }
        // The brackets keep the prefixes one condition; without them a row matching the second
        // prefix would get past the sheet and rsid conditions.
        sql += u" and (%1)"_s.arg(likes.join(u" or "_s));
    }
    sql += u" order by unitid, sheetid, indexrowpos"_s;
    return {sql, params};
}

void ForEachReportRow(const db::Database &package, const ReportFilter &filter,
                      const std::function<void(const ReportRow &)> &row)
{
    const ListQuery list = ReportRowsList(filter);
    ReadBudget budget(ReportTableName(), PackageReadLimits());
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    budget.setInputSize(StoredSize(package));
    // a row's cells as the engine gives them: null, a number, or a text within the budget
    QVariantList cells;
    const auto take = [&](const auto &isNull, const auto &figure, const auto &text) {
        budget.addElements();
        cells.clear();
        for (int i = 0; i < kReportCells; ++i) {
            if (isNull(i)) {
                cells << QVariant();
            } else if (IsReportNumberColumn(i)) {
                cells << QVariant(figure(i));
            } else {
                QString value = text(i);
                budget.checkText(value.size());
                cells << QVariant(std::move(value));
            }
        }
        // The callback gets a temporary row, so it must copy whatever it wants to keep after
        // returning.
        row(ReportRow(cells));
    };
    // streamed where the engine can; a package of many units is never held whole
    const bool streamed = package.eachNativeRow(list.sql, list.params, [&](const db::NativeRow &r) {
        take([&](int i) { return r.isNull(i); }, [&](int i) { return r.figure(i); }, [&](int i) { return r.text(i); });
    });
    if (streamed)
        return;
    QSqlQuery query = package.exec(list.sql, list.params);
    while (query.next())
        take([&](int i) { return query.value(i).isNull(); }, [&](int i) { return query.value(i).toDouble(); },
             [&](int i) { return query.value(i).toString(); });
}

}  // namespace quorin::dalvent
