#pragma once
// The tables the transfers reach that no other subsystem declares yet (the statistics, annual
// report and property-rights tables a unit hands in), declared with the columns the transfers
// use; their own subsystems add the rest. The identity columns every stamped table needs are
// declared here too, so that the stamping before upload finds them on every table it writes.

#include <QStringList>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::transfer {

void DeclareTransferTables(db::SchemaRegistry &r);

// The tables handed in as Paradox files by a reporting unit and taken in by the receiving
// department, in the order they are appended.
QStringList ReportedParadoxTables();

}  // namespace quorin::transfer
