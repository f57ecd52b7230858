#include "quickreports/logic/QuickReportsTables.h"

#include "core/db/Schema.h"

namespace quorin::quickreports {

void DeclareQuickReportsTables(db::SchemaRegistry &)
{
}

}  // namespace quorin::quickreports
