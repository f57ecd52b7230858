#pragma once
// Reading a printed card as the operator reads it (the common tests' PrintedCells.h).

#include "PrintedCells.h"

namespace quorin::buildings::test {

using assets::test::ExpectCells;
using assets::test::PrintedCell;
using assets::test::ValueBeside;
using assets::test::ValuesBeside;

}  // namespace quorin::buildings::test
