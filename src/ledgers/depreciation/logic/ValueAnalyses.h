#pragma once
// The analyses of an accrued period, written as runs of the scratch table zjtemp in the order they
// are shown. Each refuses "请选择会计期间" without a period and works in one transaction over the
// units of the scope; an accrual row, its base row and its card belong together by unit, kind and
// number.
//
// Value structure: per class with depreciation, every card accrued in the period with its book
// value, accumulated depreciation, net value, the depreciation and the net value in per cent of
// the book value; a subtotal per class (also of none) and the total.
//
// Composition: the same cards with their book value in per cent of their class's and of all
// assets' book value in the depreciation base (disposed cards left out); a subtotal per class
// holding the class's base total, and the total of the base.
//
// Over-age by class: per class the count (buildings) or quantity of the cards accrued in the
// period that are not disposed, their book value and the book value of the over-age ones by the
// years beyond their life (up to 1, 2, 3, 5 and above 5).
//
// Over-age and idle by department: per department the value of its assets on the books (equipment
// and furniture from the threshold of the base table, buildings, expansions and books; land,
// animals and plants, bedding and clothing, relics with department 00000), the value of its
// over-age cards and of its idle ones (on the books, not in use) and both in per cent of it; the
// total.
//
// Over-age by department: per department the count and book value of its over-age buildings,
// equipment and furniture accrued in the period; the total.

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"

namespace quorin {
struct Session;
}

namespace quorin::ledgers {

enum class PeriodAnalysis { ValueStructure, Composition, OverAgeByClass, OverAgeAndIdle, OverAgeByDepartment };

ScratchRun ComputePeriodAnalysis(const db::Database &db, const Session &session, const UnitScope &scope,
                                 PeriodAnalysis analysis, const QString &period, const ScratchRun &replaced = {});

// The columns an analysis's grid shows, in order.
QStringList PeriodAnalysisColumns(PeriodAnalysis analysis);

// "12.50%" of part in whole; "0.00%" of a whole of 0.
QString ShareText(double part, double whole);

}  // namespace quorin::ledgers
