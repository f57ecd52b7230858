/*
 * Computes the increase/decrease table of book holdings for a period, stores it as a result run
 * and describes its printed form. One row per category is summed from the cards and the disposal
 * records, its subtotals and closing are derived from those sums, and the main rows are added into
 * a totals row. Categories, row labels, figures, field names and column heads are matched by
 * position only, so a change of order in one must be made in the others. The list and the document
 * read the stored run, so the table must have been computed before.
 */
#include "assets/books/logic/BookChangeTable.h"

#include "assets/books/logic/BookCategories.h"
#include "assets/books/logic/BookReports.h"
#include "core/data/FieldChecks.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

// The ways of acquisition counted as a new purchase; every other way, an empty one included, is
// "其他".
const QStringList kNewPurchase{u"新购"_s, u"购置"_s};
// The disposal kinds of their own columns; every other kind is "其他".
const QString kScrapped = u"报废"_s;
const QString kLost = u"报损"_s;

// The twelve rows: on-screen label, stored label.
const QList<QPair<QString, QString>> &rowLabels()
{
    static const QList<QPair<QString, QString>> labels{
        {u"中文图书"_s, u"中文图书"_s},       {u"其中:港台书"_s, u"其中:港台版中文书"_s},
        {u"外文图书"_s, u"外文图书"_s},       {u"其中:原版书"_s, u"其中:原版书"_s},
        {u"中文报刊"_s, u"中文报刊"_s},       {u"其中:港台刊"_s, u"其中:港台版中文刊"_s},
        {u"外文报刊"_s, u"外文报刊"_s},       {u"其中:原版刊"_s, u"其中:原版刊"_s},
        {u"音像资料"_s, u"音像资料"_s},       {u"微缩资料"_s, u"微缩资料"_s},
        {u"光盘资料"_s, u"光盘资料"_s},       {u"合  计:"_s, u"合  计"_s},
    };
    return labels;
}

// The select must already hold a where clause, because the text of the condition begins with " and
// ". Over no rows sum() yields NULL, which reads as 0 for both figures.
BookFigures sumOf(const db::Database &db, const QString &select, const SqlCondition &where)
{
    const QVariantMap row = db.row(select + where.text, where.params);
    return {row.value(u"n"_s).toInt(), RoundTo(row.value(u"t"_s).toDouble(), kMoneyDecimals)};
}

// Rounds after each step so that errors of binary fractions do not pile up: 0.1 plus 0.2 is kept
// as 0.3. A sign of -1 subtracts.
void add(BookFigures &to, const BookFigures &from, int sign = 1)
{
    to.num += sign * from.num;
    to.total = RoundTo(to.total + sign * from.total, kMoneyDecimals);
}

BookFigures plus(const BookFigures &a, const BookFigures &b)
{
    BookFigures sum = a;
    add(sum, b);
    return sum;
}

// Adds the subtotals and the closing as they stand instead of deriving them again, so a new
// BookFigures member must be named here too or the totals row will miss it.
void addRow(BookChangeRow &to, const BookChangeRow &from, int sign)
{
    for (auto part : {&BookChangeRow::start, &BookChangeRow::add, &BookChangeRow::addNew, &BookChangeRow::addOther,
                      &BookChangeRow::sub, &BookChangeRow::scrapped, &BookChangeRow::lost, &BookChangeRow::subOther,
                      &BookChangeRow::end})
        add(to.*part, from.*part, sign);
}

// A card registered before the start with 10 copies, 3 of them disposed of within the period, now
// holds 7: the opening is 7 + 3 = 10, the decrease 3 and the closing 10 - 3 = 7. With those 3
// disposed of after the end instead, the opening is still 10, the decrease 0 and the closing 10.
BookChangeRow categoryRow(const db::Database &db, const UnitScope &scope, const BookCategory &category,
                          const QString &start, const QString &end)
{
    const SqlCondition cards = category.condition() + scope.conditionWithUnstamped(u"dwbm"_s);
    const QString held = u"select sum(num) as n, sum(total) as t from books where 1=1"_s;
    // Increases use kc_num because num falls with each disposal: 5 copies registered and 2
    // disposed of within the period give increase 5, decrease 2 and closing 3, whereas num would
    // give increase 3 and take the 2 off twice.
    const QString registered = u"select sum(kc_num) as n, sum(kc_total) as t from books where 1=1"_s;
    const QString disposed = u"select sum(num) as n, sum(total) as t from bookslose where 1=1"_s;
    const SqlCondition period{u" and optiondate>=? and optiondate<=?"_s, {start, end}};

    BookChangeRow row;
    // on the books at the start: in use and registered before it ...
    row.start = sumOf(db, held, SqlCondition{u" and optiondate<? and state='0'"_s, {start}} + cards);
    // ... and what left them on or after the start from cards registered before it
    add(row.start, sumOf(db, u"select sum(b.num) as n, sum(b.total) as t from books a, bookslose b where a.code=b.code"_s,
                         SqlCondition{u" and a.optiondate<? and b.optiondate>=?"_s, {start, start}} + category.condition(u"a."_s)
                             + scope.conditionWithUnstamped(u"a.dwbm"_s)));
    // increases: registered within the period, stocktaking losses and gains left out
    const SqlCondition added = period + SqlCondition{u" and state<>'2' and state<>'3'"_s, {}} + cards;
    row.addNew = sumOf(db, registered, added + InListCondition(u"isnull(mode,'')"_s, kNewPurchase));
    // The two marks are filled from the first two entries of kNewPurchase; a third entry would
    // need its own mark here, or its cards would be counted in both columns.
    row.addOther = sumOf(db, registered, added + SqlCondition{u" and not (isnull(mode,'') in (?,?))"_s, {kNewPurchase.at(0), kNewPurchase.at(1)}});
    // decreases: disposals within the period, by the card's category they copied
    const SqlCondition disposals = period + category.condition() + scope.conditionWithUnstamped(u"dwbm"_s);
    row.scrapped = sumOf(db, disposed, disposals + SqlCondition{u" and state=?"_s, {kScrapped}});
    row.lost = sumOf(db, disposed, disposals + SqlCondition{u" and state=?"_s, {kLost}});
    // Without isnull a disposal with a NULL kind would drop out of all three columns, since NULL
    // compared by "not in" is not true.
    row.subOther = sumOf(db, disposed, disposals + SqlCondition{u" and isnull(state,'') not in (?,?)"_s, {kScrapped, kLost}});

    row.add = plus(row.addNew, row.addOther);
    row.sub = plus(plus(row.scrapped, row.lost), row.subOther);
    row.end = plus(row.start, row.add);
    add(row.end, row.sub, -1);
    return row;
}

QVariantMap rowValues(const BookChangeRow &row)
{
    QVariantMap values{{u"classify"_s, row.classify}};
    const QStringList fields = BookChangeFields();
    const QList<double> figures = row.figures();
    // Field 0 is classify, so figure i goes to field i + 1. An even i is a quantity, written as an
    // integer, an odd i an amount; figure 2, for example, lands in add_xj_num.
    for (int i = 0; i < figures.size(); ++i) {
        if (i % 2 == 0)
            values.insert(fields.at(i + 1), int(figures.at(i)));
        else
            values.insert(fields.at(i + 1), figures.at(i));
    }
    return values;
}

}  // namespace

QList<double> BookChangeRow::figures() const
{
    QList<double> list;
    for (const BookFigures &f : {start, add, addNew, addOther, sub, scrapped, lost, subOther, end})
        list << f.num << f.total;
    return list;
}

QStringList BookChangeRowLabels()
{
    QStringList labels;
    for (const auto &label : rowLabels())
        labels << label.first;
    return labels;
}

QList<BookChangeRow> RunBookChangeTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const QString &startDate, const QString &endDate, ScratchRun &run)
{
    const QString start = CheckedDate(startDate, {u"startdate"_s, u"起始时间"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(endDate, {u"enddate"_s, u"终止时间"_s}, EmptyDate::Refused);

    // every figure is read before the run is written, so a failure leaves the earlier run as it was
    QList<BookChangeRow> rows;
    BookChangeRow totals;
    const QList<BookCategory> &categories = BookCategories();
    for (int i = 0; i < categories.size(); ++i) {
        BookChangeRow row = categoryRow(db, scope, categories.at(i), start, end);
        row.label = rowLabels().at(i).first;
        row.classify = rowLabels().at(i).second;
        // The kinds of a part are also taken by the category above it: 100 Chinese books, 20 of
        // them Hong Kong or Taiwan editions, enter the totals as 100 and not as 120.
        if (!categories.at(i).partOfAbove)
            addRow(totals, row, 1);
        rows << row;
    }
    totals.label = rowLabels().last().first;
    totals.classify = rowLabels().last().second;
    rows << totals;

    QList<QVariantMap> written;
    for (const BookChangeRow &row : rows)
        written << rowValues(row);
    WriteResultRun(db, session, u"booksjj"_s, BookChangeFields(), written, run);
    return rows;
}

QStringList BookChangeFields()
{
    return u"classify,startnum,starttotal,add_xj_num,add_xj_total,add_xg_num,add_xg_total,add_qt_num,add_qt_total,"
           u"sub_hj_num,sub_hj_total,sub_bf_num,sub_bf_total,sub_bs_num,sub_bs_total,sub_qt_num,sub_qt_total,endnum,"
           u"endtotal"_s.split(u',');
}

ListQuery BookChangeList(const ScratchRun &run)
{
    return ResultRunList(u"booksjj"_s, BookChangeFields(), run);
}

BookTableDesign BookChangeDesign(const QString &startDate, const QString &endDate)
{
    const QString opening = u"期 初 数"_s;
    const QString increase = u"本   年   增   加   数"_s;
    const QString decrease = u"本  年   减   少   数"_s;
    const QString closing = u"年  末   数"_s;
    BookTableDesign design;
    design.title = u"图书资料增减情况表"_s;
    design.rightLine = u"时间："_s + startDate + u" 至 "_s + endDate;
    design.heads = QStringList{u"图书资料\n分  类"_s, opening + u"|数量\n(本，套)"_s, opening + u"|金额\n(元)"_s};
    // After the label and two opening heads this loop adds six, the next one eight, and the
    // closing two more: 19 heads, one for each field.
    for (const QString &part : {u"小  计"_s, u"新  购"_s, u"其  他"_s})
        design.heads << increase + QLatin1Char('|') + part + u"|数 量"_s << increase + QLatin1Char('|') + part + u"|金 额"_s;
    for (const QString &part : {u"小  计"_s, u"报  废"_s, u"报损 (丢失)"_s, u"其  他"_s})
        design.heads << decrease + QLatin1Char('|') + part + u"|数 量"_s << decrease + QLatin1Char('|') + part + u"|金 额"_s;
    design.heads << closing + u"|数量"_s << closing + u"|金额"_s;
    design.fields = BookChangeFields();
    design.labelWidth = 25;
    design.margins = QMarginsF(8, 10, 8, 10);
    design.signatures = {u"制表人："_s, u"单位负责人："_s};
    return design;
}

report::LaidOutDocument BookChangeDocument(const db::Database &db, const ScratchRun &run, const QString &startDate,
                                           const QString &endDate, const QString &unitCode)
{
    return BookTableDocument(db, u"booksjj"_s, BookChangeDesign(startDate, endDate), run, unitCode);
}

}  // namespace quorin::books
