#pragma once
// One card of the card package (a row of assetscfg, or of its staged copy) as an exchange card of the registers: the one mapping of the package's cards, with the
// differences of the summary database's import as a parameter.

#include <QStringList>
#include <optional>

#include "assets/common/logic/ExchangeCards.h"
#include "dalvent/logic/PackageRecord.h"
#include "dalvent/logic/PackageValues.h"

namespace quorin::dalvent {

// Where the cards go: the main database (the package's cards) or the summary database (a backup's
// staged cards, which keep the use-direction codes, take the net value of a building and no
// depreciation).
enum class Target { MainDatabase, Summary };

// The kind a row goes to (PackageKindOf of its category and class code); none: passed over.
std::optional<QString> PackageRowKind(const PackageRecord &row);

// The card of the row for its kind. The department texts come from the offices (the main
// database's list). A class code whose first two characters are no number, for the kinds that
// derive a six-class code from it, refuses naming the card. Throws Refusal.
assets::ExchangeCard PackageCardOf(const PackageRecord &row, const QString &kind, Target target,
                                   const OfficeTexts &offices);

// The cards of the rows in their order, each naming its row's place (from 1) for messages. Rows of
// a category in `excludedTypes` are left out; rows no register takes are counted in `passedOver`.
// Two cards of one number in one register refuse the whole run, naming the number and `source`
// (a re-run replaces by number, so the second would silently take the first's place). Throws
// Refusal.
QList<assets::ExchangeCard> PackageCardsOf(const QList<PackageRecord> &rows, Target target, const OfficeTexts &offices,
                                           const QStringList &excludedTypes, const QString &source, int &passedOver);
// The same cards handed to `card` one at a time as they are made, none kept.
void ForEachPackageCard(const QList<PackageRecord> &rows, Target target, const OfficeTexts &offices,
                        const QStringList &excludedTypes, const QString &source, int &passedOver,
                        const assets::ExchangeCardSink &card);

// " and AssetsType not in (...)": the categories the operator left out, bound (the column is the
// package's own, program text).
SqlCondition ExcludedCategories(const CategoryChoice &categories);

}  // namespace quorin::dalvent
