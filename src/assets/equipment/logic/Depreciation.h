#pragma once
// The depreciation base of an equipment card (one zjbase row of kind "设备", found by the card
// number and the card's unit): the figures the card editors' depreciation pages show, the one
// rule set that derives rates and amounts from one another, and storing the row.

#include <QString>
#include <functional>
#include <optional>

#include "assets/equipment/logic/EquipmentCard.h"
#include "assets/equipment/logic/Outcome.h"
#include "core/db/Database.h"

namespace quorin::equipment {

struct DepreciationBase {
    QString qydate;                       // start of depreciation (the card's date taken into use)
    double source = 0;                    // book value
    QString mould = QStringLiteral("平均年限法");   // method
    int zjns = 5;                         // expected years of use
    double nzjl = 0;                      // annual rate, per cent
    double ljzj = 0;                      // depreciation accrued
    double czl = 0;                       // residual rate, per cent
    int monthzj = 0;                      // months accrued
    double Bqyjzj = 0;                    // depreciation of the current period
    double Monthzje = 0;                  // monthly amount
    double cz = 0;                        // residual value
    double jz = 0;                        // net value
    QString addtype = QStringLiteral("直接购入");   // how the asset was acquired
    double zgzl = 0;                      // total workload (workload method)
    double mygzl = 0;                     // monthly workload
    QString gzldw;                        // workload unit
    QString lastdate;                     // last accrual, as typed
    QString office;                       // department text of the card
    std::optional<QString> T_KSHS;        // "T1"/"F1"; left as it is when not set
    QString zjstate;                      // read only: "在提", "报损"
    QString CreateDate;                   // read only: date of the last save
};

// The figures the operator types; every other figure follows from them.
enum class DepreciationInput { BookValue, ResidualRate, ResidualValue, Years, Months };

// Recomputes what depends on the figure that changed (R book value, C residual value, Y years,
// k months, r annual rate, m monthly amount):
//   residual rate typed      -> C = R x rate / 100 (0.00), then as a change of C;
//   C changed                -> rate = C / R x 100 (0.00), then r and m;
//   Y changed                -> r = (R - C) / Y / R x 100 (0.000), m = R x r / 100 / 12 (0.000);
//   k changed                -> accrued = m x k (0.000), net = R - accrued (0.000);
//   R changed                -> C from the rate, r and m, and the net value.
// r and m follow every change of R, C or Y, and the accrued amount and net value follow every
// change of m. Nothing is divided by a book value of 0 (r and m become 0) or by 0 years (r and
// m stay). An accrued amount typed by hand stays while no month is counted.
void Recompute(DepreciationBase &base, DepreciationInput changed);

// The texts of the page's figures, as typed, for the checks before storing.
struct DepreciationTexts {
    QString source, czl, cz, ljzj, nzjl, monthzje;
};
// "入账原值不能为空" when the book value is empty, then each of residual rate, residual value,
// accrued, annual rate and monthly amount must be a number ("预计净残值率输入错误!", ...).
// The field of a refusal is the zjbase column.
Outcome CheckDepreciationInput(const DepreciationTexts &texts);

struct DepreciationKey {
    QString drinum;    // card number, trimmed
    QString driName;   // card name
    QString dwbm;      // the card's unit
    static DepreciationKey of(const EquipmentCard &card);
};

// The stored base of the card, if there is one.
std::optional<DepreciationBase> LoadDepreciationBase(const db::Database &db, const DepreciationKey &key);

// Stores the base: nothing for the method "不提折旧" ("不提折旧设备,不需保存!") or without a card
// number ("基本资料还未填完整, 不能进行折旧！"). When the card has a row, confirm("要修改折旧资料吗？")
// decides whether it is updated ("完成数据修改!"); otherwise confirm("是否要保存折旧资料?") whether a
// row is inserted with zjstate "在提" ("完成数据保存!"). A question answered No ends the command with
// nothing written: the outcome is not ok and has no message. Amounts are rounded as stored
// (0.01; the monthly amount, also the current period's, 0.001); the workload figures are kept
// for the workload method only.
Outcome SaveDepreciationBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &base,
                             const std::function<bool(const QString &question)> &confirm);

// A figure rounded as the pages show and store it ("0.00" is 2, "0.000" is 3 decimals).
double RoundTo(double value, int decimals);

}  // namespace quorin::equipment
