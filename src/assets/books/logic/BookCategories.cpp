/*
 * Holds the fixed book categories and turns each into an SQL condition on kind and edition.
 * Callers walk the list in row order or look up one entry by name, then append that entry's
 * condition to a query.
 */
#include "assets/books/logic/BookCategories.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

SqlCondition BookCategory::condition(const QString &qualifier) const
{
    SqlCondition c = InListCondition(qualifier + u"classify"_s, kinds);
    if (originalOnly) {
        c.text += u" and "_s + qualifier + u"version=?"_s;
        c.params << u"原版"_s;
    }
    // mid(5) drops the leading " and " so that one bracket can enclose kind and edition; this
    // relies on InListCondition beginning its text with exactly those five characters.
    c.text = u" and ("_s + c.text.mid(5) + u")"_s;
    return c;
}

const QList<BookCategory> &BookCategories()
{
    static const QList<BookCategory> categories{
        {u"中文图书"_s, {u"中文图书"_s, u"港台版图书"_s}},
        {u"港台版中文图书"_s, {u"港台版图书"_s}, false, true},
        {u"外文图书"_s, {u"外文图书"_s}},
        {u"原版书"_s, {u"外文图书"_s}, true, true},
        {u"中文报刊"_s, {u"中文报刊"_s, u"港台版报刊"_s}},
        {u"港台版中文报刊"_s, {u"港台版报刊"_s}, false, true},
        {u"外文报刊"_s, {u"外文报刊"_s}},
        {u"原版报刊"_s, {u"外文报刊"_s}, true, true},
        {u"音像资料"_s, {u"音像资料"_s}},
        {u"微缩资料"_s, {u"微缩资料"_s}},
        {u"光盘资料"_s, {u"光盘资料"_s}},
    };
    return categories;
}

std::optional<BookCategory> BookCategoryNamed(const QString &name)
{
    for (const BookCategory &c : BookCategories())
        if (c.name == name.trimmed())
            return c;
    return std::nullopt;
}

}  // namespace quorin::books
