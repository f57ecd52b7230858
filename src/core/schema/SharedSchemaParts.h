#pragma once
// The parts registerSharedSchema() is made of. Each declares one family of tables, or the
// upgrade steps, or the seed rows, into the program's schema registry. Every one of them may
// run more than once: the registry merges repeated declarations and ignores repeated steps.

#include <QString>

namespace quorin::schema::detail {

// Code lists, catalogues, class tables, thresholds and the dictionaries loaded at start-up.
void declareCodeTables();
// Asset cards, their disposals and change records, and the rows that hang on cards.
void declareCardTables();
// Construction in progress, intangible assets, depreciation, pictures, declarations.
void declareCompanionTables();
// The annual-report family, the finance report sets and the other tables the start-up
// upgrade creates.
void declareAnnualTables();
// The roles of the shared card tables and the rows that hang on cards (after they are declared).
void describeTableRoles();
// Conversions and additions that an older database needs beyond the declared columns.
void registerUpgradeSteps();
// Rows of a new database.
void registerSeedSteps();

// The unit stamp that every card, disposal and change row carries.
inline QString unitStamp()
{
    return QStringLiteral("dwbm:v50, dwname:v200, updwdm:v50, nd:v10");
}

}  // namespace quorin::schema::detail
