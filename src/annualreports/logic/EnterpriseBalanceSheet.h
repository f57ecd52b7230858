#pragma once
// The boxes of the enterprise balance-sheet form ("企业单位资产负债表"): 22 items, each an opening
// and a closing amount (Edit99 .. Edit140 in pairs, the item " 财政应返还额度" Edit147 and
// Edit148), in one block headed 年初数 and 年末数. The totals (资产, 负债, 所有者权益 and the state
// assets) are computed, not typed. The boxes are an entry layout only: no sum, load or store.

#include "report/Sheet.h"

namespace quorin::annualreports {

const report::Sheet &EnterpriseBalanceSheet();

}  // namespace quorin::annualreports
