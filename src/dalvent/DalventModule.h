#pragma once
// Dalvent's tables in the main database: the staging tables a card package's backup file is read
// into before its cards go to the summary database. Schema only: Dalvent's commands live in its
// own registry, not on Quorin's main window; Quorin lists the module so that its start-up upgrade
// makes the tables too.

#include <QString>
#include <QStringList>

#include "core/module/Module.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::dalvent {

// The staging tables of the backup files: one card a row, one department a row, each run under a
// run id of its own.
inline constexpr const char16_t *kStagedCardsTable = u"assetscfg";
inline constexpr const char16_t *kStagedDepartmentsTable = u"dept";

void DeclareDalventTables(db::SchemaRegistry &schema);

// The 72 columns of a card of the card package (its table assetscfg, and the staging table), in
// the order its backup file carries them, in the registry's compact form ("serialnum:f, ...").
QString PackageCardColumns();
// Their names alone, in that order.
QStringList PackageCardColumnNames();

const Module &dalventModule();

}  // namespace quorin::dalvent
