#pragma once
// Construction projects stored as the tests need them: a number, a unit (empty for a project of no
// unit yet) and the columns a test cares about.

#include <QVariantMap>

#include "core/db/Database.h"

namespace quorin::intangible::test {

// Inserts a project and returns its id. Defaults: 在建, registered 2024-03-01, area 100, budget 1000.
int StoreProject(const db::Database &db, const QString &number, const QString &unit, const QVariantMap &extra = {});

}  // namespace quorin::intangible::test
