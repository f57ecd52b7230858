#pragma once
// What the installation says about its card editors.

#include "core/db/Database.h"

namespace quorin::assets {

// True when an editor closes after a successful save: the first name (by name) of the code list
// "录入完成窗体状态" is "关闭". Read afresh at every save; a failure reaches the caller.
bool EditorClosesAfterSave(const db::Database &db);

}  // namespace quorin::assets
