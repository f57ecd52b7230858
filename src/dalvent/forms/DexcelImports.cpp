#include "dalvent/forms/DexcelImports.h"

#include "dalvent/forms/Tfrm_dexcel.h"

namespace quorin::dalvent {

DexcelImports::DexcelImports(Tfrm_dexcel *form) : QObject(form) {}

}  // namespace quorin::dalvent

#include "moc_DexcelImports.cpp"
