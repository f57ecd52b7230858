// The world's report rows: balance sheets, personnel and finance report tables.
#include "FinanceWorld.h"
