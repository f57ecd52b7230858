#pragma once
// The approval workflows' tables: each part of the subsystem declares its own tables in its logic
// and is called from here, so the module entry declares them all at once.

#include <QString>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner);

}  // namespace quorin::workflow
