#pragma once
// The eleven book categories of the increase/decrease table and the inventory-check table, held by
// the program: each selects cards (or disposal records, which copy the card's kind and edition) by
// their kind (classify) and edition (version). Four are parts of the category above them ("其中"):
// the Hong Kong and Taiwan editions within Chinese books and periodicals, the original editions
// within foreign books and periodicals.
//
// The inventory check's category table tsqc names a condition in its column expression; only the
// names below are known, so no text stored in the database reaches SQL.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/SqlCondition.h"

namespace quorin::books {

struct BookCategory {
    QString name;              // the condition's name, as tsqc.expression gives it
    QStringList kinds;         // the card kinds (classify) it takes
    bool originalOnly = false; // only the edition "原版"
    bool partOfAbove = false;  // a "其中" row, left out of totals

    // " and (classify in (?,...)[ and version=?])" over the columns of the qualifier ("a." for a
    // card joined under that alias).
    SqlCondition condition(const QString &qualifier = {}) const;
};

// The eleven, in the order of the tables' rows.
const QList<BookCategory> &BookCategories();

// The category of that name; none for any other text.
std::optional<BookCategory> BookCategoryNamed(const QString &name);

}  // namespace quorin::books
