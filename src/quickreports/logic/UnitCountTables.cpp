/*
 * Builds the unit count tables and the vehicle table as texts ready for display. Both unit tables
 * load the visible units once and then count in memory, walking the same rows from CountRows and
 * combining each row's test with a test for the column. The vehicle table works differently and
 * lets the database count and sum, with one query per row. A counted cell without matches reads
 * "0", while a cell left empty was not counted at all.
 */
#include "quickreports/logic/UnitCountTables.h"

#include <functional>

#include "core/data/AssetKinds.h"
#include "core/util/Text.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// Codes are held as trimmed text and compared exactly, so "1" and "01" are different codes.
struct Unit {
    QString a10, a11, a12, yl1;
};

using Test = std::function<bool(const Unit &)>;

// A row of the unit tables: its caption and condition; a heading counts every unit, a spacer is
// never filled.
struct CountRow {
    // Kind decides whether a row is filled, not its caption: one spacer below carries a caption
    // and still stays empty.
    enum Kind { Heading, Spacer, Item } kind;
    QString caption;
    Test test;
    QString nature;   // the item's own a10 code (nature rows)
};

QList<Unit> VisibleUnits(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition where = scope.condition(u"dwdm"_s);
    QList<Unit> units;
    for (const QVariantMap &r : db.rows(u"select a10, a11, a12, yl1 from hzfmb where 1=1"_s + where.text, where.params))
        units << Unit{r.value(u"a10"_s).toString().trimmed(), r.value(u"a11"_s).toString().trimmed(),
                      r.value(u"a12"_s).toString().trimmed(), r.value(u"yl1"_s).toString().trimmed()};
    return units;
}

// An empty test sets no condition, so a heading's empty test counts every visible unit. With two
// tests a unit must pass both.
QString CountOf(const QList<Unit> &units, const Test &a, const Test &b = {})
{
    int n = 0;
    for (const Unit &u : units)
        if ((!a || a(u)) && (!b || b(u)))
            ++n;
    return QString::number(n);
}

// The position is the code: the first caption stands for a10 "01", the eleventh for "11". Rows and
// quick-view columns both rely on it, so inserting a caption shifts every code after it.
QStringList NatureCaptions()
{
    return {u"党的机关"_s,           u"人大机关"_s,         u"行政机关"_s,         u"政协机关"_s,
            u"审判机关"_s,           u"检察机关"_s,         u"民主党派机关"_s,     u"参照公务员制度管理的"_s,
            u"财政补助事业单位"_s, u"经费自理事业单位"_s, u"其他社会团体"_s};
}

// Pads with leading zeros and does not cut longer numbers: Code(3, 2) is "03", Code(10, 2) is "10"
// and Code(3, 1) is "3".
QString Code(int n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

QList<CountRow> CountRows()
{
    QList<CountRow> rows;
    rows << CountRow{CountRow::Heading, u"一、按财务隶属关系分"_s, {}, {}} << CountRow{CountRow::Spacer, {}, {}, {}};
    const QStringList affiliations{u"一级单位"_s, u"二级单位"_s, u"基层单位"_s};
    for (int i = 0; i < affiliations.size(); ++i) {
        const QString code = Code(i + 1, 1);
        // The test captures the code by value because it is called long after this loop variable
        // is gone.
        rows << CountRow{CountRow::Item, affiliations.at(i), [code](const Unit &u) { return u.a12 == code; }, {}};
    }
    rows << CountRow{CountRow::Heading, u"二、按单位性质分"_s, {}, {}} << CountRow{CountRow::Spacer, {}, {}, {}};
    const QStringList natures = NatureCaptions();
    for (int i = 0; i < natures.size(); ++i) {
        // The spacer goes in before the ninth nature, code "09". It adds a row but does not shift
        // the codes, which come from i and not from the row number.
        if (i == 8)
            rows << CountRow{CountRow::Spacer, u"事业单位和社会团体"_s, {}, {}};
        const QString code = Code(i + 1, 2);
        rows << CountRow{CountRow::Item, natures.at(i), [code](const Unit &u) { return u.a10 == code; }, code};
    }
    rows << CountRow{CountRow::Heading, u"三、按级次分"_s, {}, {}} << CountRow{CountRow::Spacer, {}, {}, {}};
    const QStringList levels{u"中央级"_s, u"地(市)级"_s, u"地级直属乡"_s, u"地级直属镇"_s,
                             u"县级"_s,   u"县级直属乡"_s, u"县级直属镇"_s};
    for (int i = 0; i < levels.size(); ++i) {
        const QString code = Code(i + 1, 1);
        rows << CountRow{CountRow::Item, levels.at(i), [code](const Unit &u) { return u.a11 == code; }, {}};
    }
    return rows;
}

}  // namespace

CountTable UnitCountClearingTable(const db::Database &db, const UnitScope &scope)
{
    const QList<Unit> units = VisibleUnits(db, scope);
    CountTable table;
    table.columnCaptions = {u"小计"_s, QString(), u"行政单位\n会计制度"_s, u"事业单位\n会计制度"_s,
                            u"民间非营利组织\n会计制度"_s, u"其他"_s};
    for (const CountRow &row : CountRows()) {
        table.rowCaptions << row.caption;
        QStringList cells(table.columnCaptions.size(), QString());
        if (row.kind != CountRow::Spacer) {
            // The subtotal does not look at yl1, so it can exceed the four systems together. With
            // ten units, four of "1", five of "2" and one blank, the row reads 10, empty, 4, 5, 0,
            // 0.
            cells[0] = CountOf(units, row.test);
            for (int s = 1; s <= 4; ++s) {
                const QString system = QString::number(s);
                // Column 1 is the blank one, so systems 1 to 4 land in columns 2 to 5.
                cells[1 + s] = CountOf(units, row.test, [system](const Unit &u) { return u.yl1 == system; });
            }
        }
        table.cells << cells;
    }
    return table;
}

CountTable UnitCountQuickView(const db::Database &db, const UnitScope &scope)
{
    const QList<Unit> units = VisibleUnits(db, scope);
    CountTable table;
    table.columnCaptions = QStringList{QString(), u"合计"_s} + NatureCaptions();
    // Natures start at column 2, so code 06, the sixth, is at 2 + 5 = 7. Only the column caption
    // changes; the row keeps the shared one.
    table.columnCaptions[2 + 5] = u"检查机关"_s;   // the quick view's own caption of 06
    for (const CountRow &row : CountRows()) {
        table.rowCaptions << row.caption;
        QStringList cells(table.columnCaptions.size(), QString());
        if (row.kind != CountRow::Spacer) {
            // a nature row stands only in its own nature column
            if (row.nature.isEmpty())
                cells[1] = CountOf(units, row.test);
            for (int n = 1; n <= 11; ++n) {
                const QString code = Code(n, 2);
                if (!row.nature.isEmpty() && row.nature != code)
                    continue;
                // Natures 1 to 11 fill columns 2 to 12. On a nature row the row test and the
                // column test ask for the same code, so the cell is simply that nature's count.
                cells[1 + n] = CountOf(units, row.test, [code](const Unit &u) { return u.a10 == code; });
            }
        }
        table.cells << cells;
    }
    return table;
}

CountTable VehicleUseTable(const db::Database &db, const UnitScope &scope)
{
    CountTable table;
    table.columnCaptions = {u"数量"_s, u"金额"_s};
    // Each pair is the caption shown and the assetno text searched for. They differ in the last
    // two rows, where the caption has 他 and the stored text 它, so neither can replace the other.
    const QList<QPair<QString, QString>> rows{
        {u"1.按用途分"_s, QString()},    {u"领导用车"_s, u"领导用车"_s}, {u"公务用车"_s, u"公务用车"_s},
        {u"专业用车"_s, u"专业用车"_s},  {u"生活用车"_s, u"生活用车"_s}, {u"接待用车"_s, u"接待用车"_s},
        {u"其他用车"_s, u"其它用车"_s},  {u"其          他"_s, u"其它"_s}};
    // vehicles held on the books, idle ones included
    const SqlCondition vehicles =
        SqlCondition{u" and class11='05'"_s + KindOf(u"equipment"_s).heldCondition({}), {}} + scope.condition(u"dwbm"_s);
    for (const auto &[caption, use] : rows) {
        // Starts again from the shared condition for each row, otherwise the uses would pile up
        // and later rows would match nothing. The first row has no use and so covers all held
        // vehicles, including those with a use not listed.
        SqlCondition where = vehicles;
        if (!use.isEmpty())
            where += SqlCondition{u" and assetno=?"_s, {use}};
        const QVariantMap r =
            db.row(u"select count(*) as n, sum(price) as total from apparatus where 1=1"_s + where.text, where.params);
        table.rowCaptions << caption;
        // SQL gives a null sum when no row matches or no price is set. That becomes an empty text
        // beside a count, not a 0 amount.
        const QVariant total = r.value(u"total"_s);
        table.cells << QStringList{QString::number(r.value(u"n"_s).toLongLong()),
                                   total.isNull() ? QString() : NumberText(total.toDouble())};
    }
    return table;
}

}  // namespace quorin::quickreports
