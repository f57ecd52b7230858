// The registers' cards of the world's units.
#include "FinanceWorld.h"
