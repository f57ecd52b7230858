/*
 * Builds the stocktaking table of books as of a date, stores it as a result run and describes its
 * printed form. The categories are read from tsqc and checked first, so a bad one stops the run
 * before a figure is read. Each row then takes its sums from books by card status and its
 * final-account amount from tscwzs, derives its other figures from them, and is added into the
 * totals if it is a main category. Fields, figures and column heads correspond by position only.
 */
#include "assets/books/logic/BookCheckTable.h"

#include <QRegularExpression>

#include "assets/books/logic/BookCategories.h"
#include "assets/books/logic/BookReports.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

// The categories whose figures are part of the one above them.
const QStringList kPartCodes{u"02"_s, u"04"_s, u"06"_s, u"08"_s};

double round2(double value)
{
    return RoundTo(value, kMoneyDecimals);
}

struct CheckCategory {
    QString code;
    QString name;
    BookCategory category;
};

// The categories of tsqc in code order, each checked: a code that names a final-account column and
// a condition the program holds.
QList<CheckCategory> checkCategories(const db::Database &db)
{
    // The code later forms a column name of tscwzs, code07 for 07. Without this limit a code such
    // as 12 would find no column, and its final-account amount would silently read as 0.
    static const QRegularExpression validCode(u"^(0[1-9]|1[01])$"_s);
    QList<CheckCategory> list;
    for (const QVariantMap &row : db.rows(u"select code, name, expression from tsqc order by code"_s)) {
        const QString code = row.value(u"code"_s).toString().trimmed();
        const QString name = row.value(u"name"_s).toString().trimmed();
        const QString expression = row.value(u"expression"_s).toString().trimmed();
        if (!validCode.match(code).hasMatch())
            throw Refusal(u"图书资料清查类别“%1”的代码“%2”无效（应为01至11），清查表未生成。"_s.arg(name, code));
        // The expression is only compared with the names of the program's categories; the name
        // column is what the row shows and may differ from it.
        const std::optional<BookCategory> category = BookCategoryNamed(expression);
        if (!category)
            throw Refusal(u"图书资料清查类别“%1”的统计条件“%2”不是本系统的图书类别，清查表未生成。"_s.arg(name, expression));
        list << CheckCategory{code, name, *category};
    }
    return list;
}

// Gives quantity and amount, both 0 when no card matches, because sum() then yields NULL.
QPair<double, double> sumOf(const db::Database &db, const SqlCondition &where)
{
    const QVariantMap row = db.row(u"select sum(num) as n, sum(total) as t from books where 1=1"_s + where.text, where.params);
    return {round2(row.value(u"n"_s).toDouble()), round2(row.value(u"t"_s).toDouble())};
}

// Field 0 holds the classify text, so figure i belongs to field i + 1; figures() must give
// thirteen values at most, in the order of the fields.
QVariantMap rowValues(const BookCheckRow &row)
{
    QVariantMap values{{u"classify"_s, row.classify}};
    const QStringList fields = BookCheckFields();
    const QList<double> figures = row.figures();
    for (int i = 0; i < figures.size(); ++i)
        values.insert(fields.at(i + 1), round2(figures.at(i)));
    return values;
}

}  // namespace

QStringList BookCheckRowLabels()
{
    return {u"中文图书"_s,   u"港台版中文图书"_s, u"外文图书"_s, u"其中：原版书"_s, u"中文报刊"_s, u"港台版中文报刊"_s,
            u"外文报刊"_s,   u"其中：原版报刊"_s, u"音像资料"_s, u"微缩资料"_s,     u"光盘资料"_s, u"小  计"_s};
}

QList<BookCheckRow> RunBookCheckTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const QString &checkDate, ScratchRun &run)
{
    const QString date = CheckedDate(checkDate, {u"startdate"_s, u"清查时间"_s}, EmptyDate::Refused);
    const QList<CheckCategory> categories = checkCategories(db);
    // the final account's amounts by column; none without its row
    const QVariantMap finalAccounts = db.row(u"select * from tscwzs"_s);

    QList<BookCheckRow> rows;
    BookCheckRow totals;
    totals.classify = u"合  计"_s;
    for (const CheckCategory &c : categories) {
        const SqlCondition cards = c.category.condition() + scope.conditionWithUnstamped(u"dwbm"_s);
        BookCheckRow row;
        row.code = c.code;
        row.classify = c.name;
        // Only cards in use are limited by the check date; cards marked missing or found count
        // whatever their date.
        std::tie(row.presentNum, row.presentTotal) =
            sumOf(db, SqlCondition{u" and state='0' and optiondate<=?"_s, {date}} + cards);
        std::tie(row.missingNum, row.missingTotal) = sumOf(db, SqlCondition{u" and state='2'"_s, {}} + cards);
        std::tie(row.foundNum, row.foundTotal) = sumOf(db, SqlCondition{u" and state='3'"_s, {}} + cards);
        row.finalAccount = round2(finalAccounts.value(u"code"_s + c.code).toDouble());
        row.deriveTotals();
        // The final-account amount has to be set before this call, as the difference is measured
        // between the check result and that amount.
        row.deriveDifference();
        rows << row;
        // The tsqc code decides here, not partOfAbove of the category it names: code 02 stays out
        // of the totals even if its expression names a main category. Its own row has already been
        // kept.
        if (kPartCodes.contains(c.code))
            continue;
        totals.add(row);
    }
    // The difference is not derived for the totals: one category 100 above its account and another
    // 40 below stay as 100 and 40, where deriving it from the sums would net them to 60.
    totals.roundToFen();
    totals.deriveTotals();
    rows << totals;

    QList<QVariantMap> written;
    for (const BookCheckRow &row : rows)
        written << rowValues(row);
    WriteResultRun(db, session, u"booksqc"_s, BookCheckFields(), written, run);
    return rows;
}

QStringList BookCheckFields()
{
    return u"classify,resultnum,resulttotal,accountnum,accounttotal,yzywnum,yzywtotal,yzwwnum,yzwwtotal,ywwznum,ywwztotal,"
           u"cwzs,addtotal,subtotal"_s.split(u',');
}

ListQuery BookCheckList(const ScratchRun &run)
{
    return ResultRunList(u"booksqc"_s, BookCheckFields(), run);
}

BookTableDesign BookCheckDesign(const QString &checkDate)
{
    const QString result = u"清 查 结 果 数"_s;
    const QString books = u"图  书  资  料  财  产  帐  面  数"_s;
    const QString found = u"有 物 无 帐 数"_s;
    const QString difference = u"清查结果数与财\n务决算数差额"_s;
    BookTableDesign design;
    design.title = u"图书资料清查情况表"_s;
    design.rightLine = u"清查时间："_s + checkDate;
    design.heads = QStringList{u"图书类别名称"_s, result + u"|数量"_s, result + u"|金额(元)"_s};
    // These six heads follow the first three, and five more come after them: 14 in all, one for
    // each field of BookCheckFields().
    for (const QString &part : {u"合      计"_s, u"有 帐 有 物 数"_s, u"有 帐 无 物 数"_s})
        design.heads << books + QLatin1Char('|') + part + u"|数 量"_s << books + QLatin1Char('|') + part + u"|金 额"_s;
    design.heads << found + u"|数 量"_s << found + u"|金 额"_s << u"财务决算|金额（元）"_s << difference + u"|增加"_s
                 << difference + u"|减少"_s;
    design.fields = BookCheckFields();
    design.labelWidth = 33;
    design.headerRowHeight = 9;   // room for the two lines of the difference's heading
    design.signatures = {u"制表人："_s, u"单位负责人："_s, u"打印时间：{date}"_s};
    return design;
}

report::LaidOutDocument BookCheckDocument(const db::Database &db, const ScratchRun &run, const QString &checkDate,
                                          const QString &unitCode)
{
    return BookTableDocument(db, u"booksqc"_s, BookCheckDesign(checkDate), run, unitCode);
}

}  // namespace quorin::books
