#pragma once
// The tables every register shares and the pieces of a card table's column list (in the schema
// registry's compact form). A register's module declares its own card and disposal tables with
// these pieces and calls DeclareCardKitTables, so the shared tables exist whichever registers a
// program links; declaring them again changes nothing.

#include <QString>
#include <QStringList>
#include <initializer_list>

#include "core/db/Schema.h"

namespace quorin::assets {

// The roles of a register's card and disposal tables, and of the rows keyed to its cards.
inline constexpr unsigned kCardTableRoles = db::CardTable | db::StampedWithUnit | db::ClearedByInit;
inline constexpr unsigned kCardCompanionRoles = db::CardCompanion | db::StampedWithUnit | db::ClearedByInit;

// Column lists joined by ", ", empty parts left out.
QString JoinColumns(std::initializer_list<QString> parts);
// The unit stamp of every card, disposal and change row.
QString UnitStampColumns();
// The identifier of exchanges (vrk_guid) and the year-on-year comparison mark (hdbz).
QString ExchangeMarkColumns();
// What the start-up upgrade gives every card table.
QString CardUpgradeColumns();
// The funding split of a card's value.
QString FundingColumns();
// The same columns as a list, in the order the finance exchange lists the shares: the financial
// allocation, other funds, business income, income outside the budget, finance-education funds.
QStringList FundingShares();
// The purchase a card came from.
QString PurchaseColumns();

// Declares the change records of every kind of card (bdk), the depreciation base and its accrual
// history (zjbase, fqzj, keyed by kind, card number and unit), department shares (bmmore) and
// card pictures (vrk_tpgl), with their roles.
void DeclareCardKitTables(db::SchemaRegistry &schema);

// Declares the disposal declarations of the approval workflow (dfixlose), which the disposal
// forms of several registers offer and mark.
void DeclareDisposalDeclarations(db::SchemaRegistry &schema);

}  // namespace quorin::assets
