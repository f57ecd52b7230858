#pragma once
// Cards of the finance world's units, written through their kinds' descriptions (the fields the
// card tasks read), with the disposal rows and expansions that hang on them.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "financeexchange/logic/FinanceCards.h"

namespace quorin::financeexchange::test {

using CardValues = QList<QPair<CardField, QVariant>>;

// A card of the kind with the fields given (an identifier of 32 characters made from `code` when
// none is given).
void SeedCard(const db::Database &db, const QString &kind, const QString &unit, const QString &code,
              const CardValues &values);
// A disposal row of the kind's card: its identifier, count and amount.
void SeedDisposal(const db::Database &db, const QString &kind, const QString &unit, const QString &code,
                  const QString &identifier, const QVariant &count, const QVariant &amount);
// An expansion of a building, held ("0") or disposed of ("1").
void SeedExpansion(const db::Database &db, const QString &unit, const QString &code, double value, const QString &state);
// An intangible asset.
void SeedIntangible(const db::Database &db, const QString &unit, const QString &code, const QString &name,
                    const QString &voucher, double value);
// A finance code-list row of a unit (rwid, standard code, name) of a kind.
void SeedFinanceCode(const db::Database &db, CodeKind kind, const QString &unit, const QString &rwid,
                     const QString &stdcode, const QString &stdname);
// `count` equipment cards of unit U1 of the class, numbered from `first`, written at once.
void SeedEquipmentRows(const db::Database &db, int count, const QString &class11, int first = 1);

// The cards of the package's world: a building of 1000 with expansions of 100 and 50, land, a book
// of 3 with two disposals, a relic, furniture with three disposals and a live card, bedding, a
// tree, `equipment` computers of class 03 and a car of class 05, an intangible patent.
void SeedPackageCards(const db::Database &db, int equipment = 10005);

// The identifier the seeds give a card or row of that code.
QString SeedGuid(const QString &code);

}  // namespace quorin::financeexchange::test
