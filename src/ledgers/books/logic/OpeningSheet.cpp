/*
 * Keeps each unit's account-book opening sheet in table zbqyb and lays it out as a printed page.
 * The list from OpeningSheetFields drives the table's columns, the select, the update and the
 * insert, so names and bound values stay in the same order. Loading and saving take the unit from
 * the scope's current unit, and the layout looks its values up by column name in the sheet it is
 * handed.
 */
#include "ledgers/books/logic/OpeningSheet.h"

#include "core/data/FieldChecks.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

const QString kSheetTable = u"zbqyb"_s;

// The layout reads this list by index: 0 is the keeper, 1 to 3 the take-over date, 4 to 6 the
// hand-over date, 7 the supervisor, 8 the remark. Reordering it moves values into other cells of
// the printed table.
QStringList staffRow(int i)
{
    const QString n = QString::number(i);
    return {u"jgz"_s + n, u"jgn"_s + n, u"jgy"_s + n, u"jgr"_s + n, u"yjn"_s + n,
            u"yjy"_s + n, u"yjr"_s + n, u"kjfzr"_s + n, u"memo"_s + n};
}

// The unit's own name: what an empty sheet offers as its unit name.
QString ownName(const db::Database &db, const QString &unit)
{
    return PrintedUnitOf(db, unit).name;
}

}  // namespace

void DeclareOpeningSheetTable(db::SchemaRegistry &schema, const QString &owner)
{
    QStringList columns{u"id:id"_s, u"dwmc:v200"_s, u"zbmc:v200"_s};
    // mid(2) leaves out dwmc and zbmc, already declared above, so those two must stay first in
    // OpeningSheetFields. Of the 35 others the three remarks take v200 and the rest v50.
    for (const QString &c : OpeningSheetFields().mid(2))
        columns << c + (c.startsWith(u"memo"_s) ? u":v200"_s : u":v50"_s);
    columns << u"dwbm:v50"_s;
    schema.table(kSheetTable, columns.join(u", "_s), owner);
}

QStringList OpeningSheetFields()
{
    QStringList f{u"dwmc"_s, u"zbmc"_s, u"zbz"_s, u"zbh"_s, u"zbc"_s, u"zbzc"_s, u"zby"_s, u"zbqyn"_s, u"zbqyy"_s, u"zbqyr"_s};
    for (int i = 1; i <= 3; ++i)
        f += staffRow(i);
    return f;
}

StoredOpeningSheet LoadOpeningSheet(const db::Database &db, const UnitScope &scope)
{
    const QString unit = scope.requireCurrent();
    StoredOpeningSheet loaded;
    const QList<QVariantMap> rows = db.rows(u"select "_s + OpeningSheetFields().join(u", "_s)
                                                + u" from zbqyb where dwbm=? order by id"_s,
                                            {unit});
    // Fills all 37 keys whether or not a row exists; if a unit has several rows, the one with the
    // lowest id counts.
    for (const QString &f : OpeningSheetFields())
        loaded.sheet.insert(f, rows.isEmpty() ? QString() : SqlText(rows.first().value(f)));
    loaded.stored = !rows.isEmpty();
    if (!loaded.stored)
        loaded.sheet.insert(u"dwmc"_s, ownName(db, unit));
    return loaded;
}

bool SaveOpeningSheet(const db::Database &db, const UnitScope &scope, const OpeningSheet &sheet)
{
    const QString unit = scope.requireCurrent();
    const QStringList fields = OpeningSheetFields();
    QVariantList values;
    for (const QString &f : fields)
        values << sheet.value(f);
    CheckRowValues(kSheetTable, fields, values, {});
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // Counted inside the writing transaction that also does the insert or update: counted before
    // it, another save could add the row in between and leave the unit with two.
    const bool stored = db.scalar(u"select count(*) from zbqyb where dwbm=?"_s, {unit}).toInt() > 0;
    if (stored) {
        QStringList sets;
        for (const QString &f : fields)
            sets << f + u"=?"_s;
        db.execute(u"update zbqyb set "_s + sets.join(u", "_s) + u" where dwbm=?"_s, values + QVariantList{unit});
    } else {
        QStringList marks;
        // One mark more than there are fields, 38 for 37, the last for dwbm, filled by the unit
        // appended to the values.
        for (int i = 0; i <= fields.size(); ++i)
            marks << u"?"_s;
        db.execute(u"insert into zbqyb ("_s + fields.join(u", "_s) + u", dwbm) values ("_s + marks.join(u", "_s) + u")"_s,
                   values + QVariantList{unit});
    }
    transaction.commit();
    return !stored;
}

// Heights add up downwards: title to 14, five rows of 12 to 74, staff table from 76, its heads to
// 94 and three rows of 12 to 130, within the band's 160.
report::ReportLayout OpeningSheetLayout(const OpeningSheet &sheet)
{
    report::ReportLayout layout;
    layout.name = u"帐簿启用表"_s;
    layout.paper.orientation = QPageLayout::Landscape;
    layout.paper.margins = {10, 10, 10, 10};
    report::Band &band = layout.title;
    band.height = 160;
    const QString family = u"宋体"_s;
    auto caption = [&](double x, double y, double w, double h, const QString &text, bool ruled = true) {
        report::Element e = report::Element::label({x, y, w, h}, text);
        e.aligned(Qt::AlignCenter).withFont(12).withFamily(family);
        if (ruled)
            e.ruled();
        band.add(e);
    };
    // Takes a column name and looks its text up; a column not in the sheet prints empty. Unruled
    // by default, since an information row draws one box and sets several values and words inside
    // it.
    auto value = [&](double x, double y, double w, double h, const QString &field, Qt::Alignment align, bool ruled = false) {
        report::Element e = report::Element::label({x, y, w, h}, sheet.value(field));
        e.aligned(align | Qt::AlignVCenter).withFont(11).withFamily(family).shrunk();
        if (ruled)
            e.ruled();
        band.add(e);
    };
    // 277 is the 297 mm width of A4 landscape less 10 mm margins at both sides; the values get 277
    // - 60 - 60 = 157.
    const double width = 277, labelWidth = 60, sealWidth = 60, valueWidth = width - labelWidth - sealWidth;
    band.add(report::Element::label({0, 0, width, 14}, u"帐   簿   启   用   表"_s)
                 .aligned(Qt::AlignCenter).withFont(18, true).withFamily(family).ruled());
    // the five information rows, the unit's seal box at the right
    const double rowHeight = 12, top = 14;
    const QStringList labels{u"单 位 名 称"_s, u"帐 簿 名 称"_s, u"帐 簿 编 号"_s, u"帐 簿 页 数"_s, u"启 用 日 期"_s};
    for (int r = 0; r < labels.size(); ++r) {
        const double y = top + r * rowHeight;
        caption(0, y, labelWidth, rowHeight, labels.at(r));
        band.add(report::Element::label({labelWidth, y, valueWidth, rowHeight}, QString()).ruled());
    }
    const double x = labelWidth + 2;
    value(x, top, valueWidth - 4, rowHeight, u"dwmc"_s, Qt::AlignLeft);
    value(x, top + rowHeight, valueWidth - 4, rowHeight, u"zbmc"_s, Qt::AlignLeft);
    double at = x;
    const QStringList numberWords{u"字 第"_s, u"号 第"_s, u"册 共"_s, u"册"_s};
    const QStringList numberFields{u"zbz"_s, u"zbh"_s, u"zbc"_s, u"zbzc"_s};
    // Each value takes 24 and its words 13, so the four pairs start at 62, 99, 136 and 173 and end
    // at 210, short of the seal column at 217.
    for (int i = 0; i < 4; ++i) {
        value(at, top + 2 * rowHeight, 24, rowHeight, numberFields.at(i), Qt::AlignRight);
        caption(at + 24, top + 2 * rowHeight, 13, rowHeight, numberWords.at(i), false);
        at += 37;
    }
    caption(x, top + 3 * rowHeight, 24, rowHeight, u"本册共计"_s, false);
    value(x + 24, top + 3 * rowHeight, 40, rowHeight, u"zby"_s, Qt::AlignCenter);
    caption(x + 64, top + 3 * rowHeight, 10, rowHeight, u"页"_s, false);
    at = x;
    const QStringList dateWords{u"年"_s, u"月"_s, u"日"_s};
    const QStringList dateFields{u"zbqyn"_s, u"zbqyy"_s, u"zbqyr"_s};
    for (int i = 0; i < 3; ++i) {
        value(at, top + 4 * rowHeight, 26, rowHeight, dateFields.at(i), Qt::AlignRight);
        caption(at + 26, top + 4 * rowHeight, 10, rowHeight, dateWords.at(i), false);
        at += 36;
    }
    caption(width - sealWidth, top, sealWidth, 10, u"单 位 公 章"_s);
    band.add(report::Element::label({width - sealWidth, top + 10, sealWidth, 5 * rowHeight - 10}, QString()).ruled());
    // the double rule, then the staff table
    const double ruleY = top + 5 * rowHeight;
    band.add(report::Element::rule({0, ruleY + 1}, {width, ruleY + 1}));
    const double t = ruleY + 2;
    // The widths must add up to the table's 277, so widening one column means narrowing another.
    // lefts gets twelve entries, the last being the right edge.
    const QList<double> widths{34, 22, 13, 13, 13, 13, 13, 13, 34, 22, 87};
    QList<double> lefts{0};
    for (double w : widths)
        lefts << lefts.last() + w;
    const double head1 = 10, head2 = 8;
    caption(lefts[0], t, lefts[2] - lefts[0], head1, u"经 管 人 员"_s);
    caption(lefts[2], t, lefts[5] - lefts[2], head1, u"接  管"_s);
    caption(lefts[5], t, lefts[8] - lefts[5], head1, u"移  交"_s);
    caption(lefts[8], t, lefts[10] - lefts[8], head1, u"会计负责人"_s);
    caption(lefts[10], t, widths[10], head1 + head2, u"备     注"_s);
    const QStringList heads{u"姓    名"_s, u"盖 章"_s, u"年"_s, u"月"_s, u"日"_s, u"年"_s, u"月"_s, u"日"_s, u"姓     名"_s, u"盖 章"_s};
    for (int c = 0; c < heads.size(); ++c)
        caption(lefts[c], t + head1, widths[c], head2, heads.at(c));
    for (int r = 1; r <= 3; ++r) {
        const QStringList f = staffRow(r);
        const double y = t + head1 + head2 + (r - 1) * rowHeight;
        // keeper, seal, take-over, hand-over, supervisor, seal, remark
        const QStringList cells{f[0], {}, f[1], f[2], f[3], f[4], f[5], f[6], f[7], {}, f[8]};
        for (int c = 0; c < cells.size(); ++c) {
            // Tests the column name, not the stored text: the two seal cells have no column and
            // get a bare ruled box, while a field with an empty value still goes through value().
            if (cells.at(c).isEmpty()) {
                band.add(report::Element::label({lefts[c], y, widths[c], rowHeight}, QString()).ruled());
                continue;
            }
            const bool datePart = c >= 2 && c <= 7;
            value(lefts[c], y, widths[c], rowHeight, cells.at(c), datePart ? Qt::AlignHCenter : Qt::AlignLeft, true);
        }
    }
    return layout;
}

report::LaidOutDocument OpeningSheetDocument(const db::Database &db, const UnitScope &scope)
{
    // A load without a row still offers the unit's own name as dwmc, so the stored flag, not the
    // sheet's content, decides what prints.
    const StoredOpeningSheet loaded = LoadOpeningSheet(db, scope);
    // what is stored prints; with nothing stored every value prints empty
    return report::layoutReport(OpeningSheetLayout(loaded.stored ? loaded.sheet : OpeningSheet{}));
}

}  // namespace quorin::ledgers
