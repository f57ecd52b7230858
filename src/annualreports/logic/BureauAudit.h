#pragma once
// The audit of the bureau's annual report tables (G_GDZCB, the fixed-asset situation table, and
// G_ZCFZB, the balance sheet): fixed rules that flag the units whose figures do not add up, rules
// that list rows breaking a condition, and a composable balance-sheet formula with its presets.
//
// A unit reports once a year, and the tables hold every year received: each rule and the formula
// take a unit's rows one report year at a time and flag that year's rows (cw = '1'); a run clears
// its table's flags first. The operator's barred units (and the units below them in the bureau's
// tree) are left out of every run: neither counted, listed, summed nor shown, and their flags are
// neither cleared nor set. Amounts are compared as the clerk reads them, to the cent: every row's
// amount is rounded to two decimals as it is read (a missing row or an empty amount counts 0),
// sums are taken over those and rounded again.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualreports {

enum class AuditRule {
    OpeningPlusChanges,   // opening + additions − reductions = closing (fixed-asset table rows 2..5)
    FirstRowFilled,       // the fixed-asset change table's first row holds data
    TotalOfKinds,         // the total of fixed assets = the sum of its kinds (rows 14 = 15+20+21+28+29+30)
    AssetRowEmpty,        // a fixed-asset row that should be empty
    OpeningEmpty,         // a balance-sheet row whose opening amount should be empty
    ClosingEmpty,         // a balance-sheet row whose closing amount should be empty
    NameEmpty,            // a balance-sheet row without a name
    NameContains,         // a balance-sheet row whose name contains a text
    NameLacks,            // a balance-sheet row whose name does not contain it
    SheetTotalsMatch,     // the fixed-asset table's opening and closing totals found in the balance sheet
};

// The rules that flag units (the others only list rows).
bool FlagsUnits(AuditRule rule);
// The listing rules that ask for a row number, and those that ask for a name after it.
bool AsksRowNumber(AuditRule rule);
bool AsksName(AuditRule rule);

// The fixed-asset table's two sums the audit and the bureau window check: the amount of the total
// row against the plus rows' less the minus rows'.
struct FixedAssetSum {
    int total = 0;
    QList<int> plus;
    QList<int> minus;
};
// OpeningPlusChanges 5 = 2 + 3 − 4, TotalOfKinds 14 = 15 + 20 + 21 + 28 + 29 + 30; none for the
// other rules.
std::optional<FixedAssetSum> FixedAssetSumOf(AuditRule rule);

// Called as a run goes: the units checked so far of all units to check.
using AuditProgress = std::function<void(int checked, int units)>;

struct AuditOutcome {
    int units = 0;            // the units checked (a flag run)
    ListQuery list;           // the result list: the flagged units, or the rows listed
    bool hasSum = false;      // a listing rule that sums its column
    QString sum;              // that sum's text, empty when no row has a value
};

// The row number the clerk typed: a whole number, else refused ("特殊行行号必须为数值!"; an empty
// text "不能为空!请重新特殊行行号!"), the field named.
int TypedRowNumber(const QString &typed, const QString &field = {});

// A flag rule over every unit and year of its table, in one writing transaction serialised with
// the other runs on the same table.
AuditOutcome RunFlagRule(const db::Database &db, const Session &session, AuditRule rule,
                         const AuditProgress &progress = {});
// A listing rule; the row number as typed, the name as typed (found anywhere in the row's name).
AuditOutcome RunListingRule(const db::Database &db, const Session &session, AuditRule rule, const QString &typedRow,
                            const QString &name = {});

// The balance-sheet formula: total row = ± row ± row ..., on the opening or the closing amounts.
// An operator stands to the right of a line and applies to the checked line after it; "+" adds,
// anything else subtracts.
struct FormulaLine {
    bool checked = false;
    QString row;                 // as typed
    QString op = QStringLiteral("+");
};
struct BalanceFormula {
    bool opening = true;         // 年初数, else 年末数
    QString totalRow;            // as typed
    std::array<FormulaLine, 11> lines;
};
// Checks every unit and year of the balance sheet against the formula and flags the failing ones.
// A checked line's row and the total row must be whole numbers ("特殊行行号必须为数值!", naming
// "h<line>" or "hj1"); nothing is written then.
AuditOutcome RunBalanceFormula(const db::Database &db, const Session &session, const BalanceFormula &formula,
                               const AuditProgress &progress = {});

// The preset formulas of the three balance-sheet formats.
struct FormulaPreset {
    QString name;       // the radio button's object name
    QString caption;
    int tab = 0;        // 0 行政单位, 1 事业单位, 2 企业化管理事业单位
    int totalRow = 0;
    QList<int> operands;
    bool hidden = false;
};
const QList<FormulaPreset> &FormulaPresets();
QStringList FormulaPresetTabs();
// Fills the formula as a preset does: the total row, the operands into the first lines, the rest
// of the first eight lines emptied, exactly the operand lines checked; the other row numbers, the
// operators and the column stay.
void ApplyPreset(BalanceFormula &formula, const FormulaPreset &preset);

// The detail of a unit's year for the rule that found it: the headings and the values of the
// fixed-asset rows it compares (the opening rule adds the closing amount it computes). Other rules
// have no detail (empty lists). A unit the operator is barred from reads as one without rows.
QStringList AuditDetailHeadings(AuditRule rule);
QStringList AuditDetailValues(const db::Database &db, const Session &session, AuditRule rule, const QString &unit,
                              const QString &year);

}  // namespace quorin::annualreports
