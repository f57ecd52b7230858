#include "ledgers/logic/LedgersTables.h"

namespace quorin::ledgers {

void DeclareLedgersTables(db::SchemaRegistry &schema)
{
    Q_UNUSED(schema);
}

}  // namespace quorin::ledgers
