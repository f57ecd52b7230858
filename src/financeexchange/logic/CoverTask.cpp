/*
 * Builds the organisation task from the units' cover rows. WriteCoverTask asks LoadCoverRows for
 * the rows in the run's unit order, has CoverRecord lay each one out by position, and writes the
 * collected records under a name stamped with the clock. The small converters turn cover values of
 * the form code, blank, text into the codes a record takes, with a fixed fallback where a value
 * can't be read. The column list is shared by both selects and by the keys CoverRecord looks up,
 * so a new source column has to enter the list first.
 */
#include "financeexchange/logic/CoverTask.h"

#include <QHash>

#include "core/data/SqlCondition.h"
#include "core/util/Text.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/SheetTasks.h"
#include "financeexchange/logic/TaskColumns.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "financeexchange/logic/TaskRecords.h"

namespace quorin::financeexchange {

namespace {

using namespace Qt::StringLiterals;

const QString kCoverZeroGuid = u"00000000000000000000000000000000"_s;

QString CoverText(const QVariantMap &cover, const QString &column)
{
    // A column missing from the row comes as an invalid variant and raises no error, so a mistyped
    // name shows up just as an odd field in the record.
    return SqlText(cover.value(column));
}

}  // namespace

const QStringList &CoverRowColumns()
{
    static const QStringList columns =
        u"vrk_guid,dwdm,a1,xx_1,xx_4,a4,a5,xx_5,xx_6,xx_7,a9,a10,a11,a12,a13,a14,a16,xx_2,xx_3,xx_8,yl1"_s.split(u',');
    return columns;
}

QString CoverCodePart(const QString &value)
{
    // "0101 text" gives "0101". A bare "0101" and a value that begins with a blank both give empty
    // text, which sends the converters to their fallbacks.
    const qsizetype blank = value.indexOf(u' ');
    return blank < 0 ? QString() : value.left(blank);
}

QString NumberTextOr10(const QString &codePart)
{
    // Empty text fails the conversion too, so a cover value without a blank ends as "10".
    bool ok = false;
    const double number = codePart.trimmed().toDouble(&ok);
    return ok ? NumberText(number) : u"10"_s;
}

QString IntegerFormOrZero(const QString &codePart)
{
    // Text with a fraction, such as "1.5", is no whole number here and gives "0".
    bool ok = false;
    const qlonglong number = codePart.trimmed().toLongLong(&ok);
    return ok ? QString::number(number) : u"0"_s;
}

QString DefaultTo1(const QString &codePart)
{
    return codePart.isEmpty() ? u"1"_s : codePart;
}

QString UnitNatureCode(const QString &nature)
{
    // The cut comes before the trim: "01" and "01  text" both leave "01", while "0201 text" leaves
    // "0201".
    static const QHash<QString, QString> codes = {
        {u"01"_s, u"1"_s}, {u"02"_s, u"2"_s}, {u"0201"_s, u"3"_s}, {u"0202"_s, u"4"_s}};
    return codes.value(nature.left(4).trimmed(), u"5"_s);
}

QString UnitCategoryCode(const QString &category)
{
    // Built once, on the first call. The loops shift the last digit: "0103" becomes 3 + 1 = 4 and
    // "0208" becomes 8 + 10 = 18. The keys of the two-digit codes hold two blanks because the
    // lookup doesn't trim, so a bare "01" falls to "9".
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> c{{u"01  "_s, u"1"_s}, {u"02  "_s, u"10"_s}, {u"0299"_s, u"19"_s}};
        for (int k = 1; k <= 7; ++k)
            c.insert(u"010%1"_s.arg(k), QString::number(k + 1));
        for (int k = 1; k <= 8; ++k)
            c.insert(u"020%1"_s.arg(k), QString::number(k + 10));
        return c;
    }();
    return codes.value(category.left(4), u"9"_s);
}

QStringList CoverRecord(const QVariantMap &cover, const QDate &runDay)
{
    const auto text = [&cover](const char *column) { return CoverText(cover, QString::fromLatin1(column)); };
    const auto code = [&text](const char *column) { return CoverCodePart(text(column)); };
    const QString guid = text("vrk_guid");
    const QString zero = u"0"_s;
    const QString none;

    // Positions count from 1 and both ends are included, so put(12, 13, guid) fills r[11] and
    // r[12]. The calls below cover 1 to 91 without gap or overlap; the template needs at least 91
    // fields, or the index runs past the list.
    QStringList r(TaskColumns(TaskKind::Cover).size());
    const auto put = [&r](int first, int last, const QString &value) {
        for (int row = first; row <= last; ++row)
            r[row - 1] = value;
    };
    put(1, 1, guid);
    put(2, 2, u"102"_s);
    put(3, 3, u"1487"_s);
    put(4, 4, u"1866"_s);
    put(5, 5, runDay.toString(u"yyyy-MM-dd"_s));
    put(6, 6, text("xx_1"));
    put(7, 7, text("a1"));
    put(8, 8, u"|102|"_s);
    put(9, 9, u"-1"_s);
    put(10, 10, u"102"_s);
    put(11, 11, none);
    put(12, 13, guid);
    put(14, 14, zero);
    put(15, 17, none);
    put(18, 18, kCoverZeroGuid);
    put(19, 20, zero);
    put(21, 23, none);
    put(24, 24, zero);
    put(25, 25, runDay.toString(u"yyyy"_s));
    put(26, 28, none);
    put(29, 36, zero);
    put(37, 38, none);
    put(39, 39, zero);
    put(40, 40, u"5"_s);
    put(41, 41, kCoverZeroGuid);
    put(42, 42, text("dwdm").left(9));
    put(43, 43, text("xx_4"));
    put(44, 44, zero);
    put(45, 45, none);
    put(46, 46, u"102"_s);
    put(47, 49, none);
    put(50, 51, zero);
    put(52, 52, none);
    put(53, 53, text("a4"));
    put(54, 54, none);
    put(55, 55, text("xx_5"));
    put(56, 56, text("a5"));
    put(57, 57, text("xx_6"));
    put(58, 58, text("xx_7"));
    // Nature and category get the whole text, not the code part, since their functions cut the
    // first four characters themselves.
    put(59, 59, UnitNatureCode(text("a12")));
    put(60, 60, text("a14"));
    put(61, 61, NumberTextOr10(code("xx_3")));
    put(62, 62, NumberTextOr10(code("a13")));
    put(63, 63, zero);
    put(64, 64, none);
    put(65, 65, IntegerFormOrZero(code("xx_2")));
    put(66, 66, text("xx_8"));
    put(67, 67, u"1899-12-30"_s);
    put(68, 68, DefaultTo1(code("a11")));
    put(69, 69, zero);
    put(70, 70, none);
    put(71, 71, u"系统管理员"_s);
    put(72, 72, UnitCategoryCode(text("a10")));
    put(73, 73, text("xx_4"));
    put(74, 74, IntegerFormOrZero(code("yl1")));
    put(75, 75, IntegerFormOrZero(code("a9")));
    put(76, 76, NumberTextOr10(code("a16")));
    put(77, 78, none);
    put(79, 83, zero);
    put(84, 85, none);
    put(86, 91, zero);
    return r;
}

QList<QVariantMap> LoadCoverRows(const db::Database &db, const ScratchRun &run)
{
    const QString columns = CoverRowColumns().join(u", "_s);
    // One statement for the library's rows of the run, keyed by code; the own unit's cover
    // stands for its own row.
    QHash<QString, QVariantMap> byCode;
    const SqlCondition inRun = RunUnitsOf(run, u"hzfmb.dwdm"_s);
    for (const QVariantMap &row : db.rows(u"select "_s + columns + u" from hzfmb where 1=1"_s + inRun.text, inRun.params)) {
        // Of several library rows with one code the first read stays; the select has no order, so
        // the database decides which that is.
        const QString code = SqlText(row.value(u"dwdm"_s));
        if (!byCode.contains(code))
            byCode.insert(code, row);
    }
    // Runs after the library rows so that insert replaces the unit's library row with its own
    // cover.
    const QVariantMap own = db.row(u"select "_s + columns + u" from fmb"_s);
    if (!own.isEmpty())
        byCode.insert(SqlText(own.value(u"dwdm"_s)), own);

    // The hash keeps no order, so the list of the run's units sets the order of the records.
    QList<QVariantMap> rows;
    for (const FinanceUnit &unit : RunUnits(db, run))
        if (byCode.contains(unit.code))
            rows << byCode.value(unit.code);
    return rows;
}

QByteArray WriteCoverTask(const db::Database &db, const ScratchRun &run, const QDateTime &clock, const QString &folder)
{
    // The records' date and the file name come from the same clock and so agree, even when the run
    // passes midnight.
    TaskRecords records(TaskColumns(TaskKind::Cover));
    for (const QVariantMap &cover : LoadCoverRows(db, run))
        records.add(CoverRecord(cover, clock.date()));
    const QByteArray name = TaskFileName(0, clock);
    WriteTaskRecords(folder, name, LineStyle::QueryExport, records);
    return name;
}

}  // namespace quorin::financeexchange
