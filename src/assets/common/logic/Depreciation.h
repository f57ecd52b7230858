#pragma once
// The depreciation base of an asset card (one zjbase row, found by the kind of card, its number
// and its unit): the figures a card editor's depreciation page shows, the one rule set that
// derives rates and amounts from one another, and storing the row. How many decimals each figure
// keeps is a parameter of the kind (equipment shows "0.000" rates, buildings "0.0000").

#include <QList>
#include <functional>
#include <QString>
#include <optional>

#include "core/db/Database.h"

namespace quorin::assets {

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

// The method that stores no base.
QString NoDepreciationMethod();

// The figures the operator types; every other figure follows from them.
// Accrued: an accrued amount typed by hand (the net value follows it only where a kind says so).
enum class DepreciationInput { BookValue, ResidualRate, ResidualValue, Years, Months, Accrued };

// The decimals of the figures as the page derives and shows them, and as they are stored.
struct DepreciationFormats {
    int residual = 2;        // residual value and residual rate
    int rate = 3;            // annual rate
    int amount = 3;          // monthly amount, accrued amount, net value
    int stored = 2;          // every stored figure but the monthly amount (also how a loaded base shows)
    int storedMonthly = 3;   // the stored monthly amount and current period
    // The residual rate's decimals where a kind shows it apart from the residual value.
    std::optional<int> residualRate = std::nullopt;
    // The monthly amount from the depreciable amount, (R - C) / Y / 12, rather than from the
    // annual rate as rounded for showing (R x r / 100 / 12).
    bool monthlyFromDepreciable = false;

    int residualRateDecimals() const { return residualRate.value_or(residual); }
};

// Recomputes what depends on the figure that changed (R book value, C residual value, Y years,
// k months, r annual rate, m monthly amount):
//   residual rate typed      -> C = R x rate / 100, then as a change of C;
//   C changed                -> rate = C / R x 100, then r and m;
//   Y changed                -> r = (R - C) / Y / R x 100, m = R x r / 100 / 12;
//   k changed                -> accrued = m x k, net = R - accrued;
//   R changed                -> C from the rate, r and m, and the net value;
//   accrued typed            -> net = R - accrued.
// Each figure is rounded to its decimals. r and m follow every change of R, C or Y, and the
// accrued amount and net value follow every change of m. Nothing is divided by a book value of 0
// (r and m become 0) or by 0 years (r and m stay). An accrued amount typed by hand stays while no
// month is counted.
void Recompute(DepreciationBase &base, DepreciationInput changed, const DepreciationFormats &formats = {});

// The texts of the page's figures, as typed, for the checks before storing.
struct DepreciationTexts {
    QString source, czl, cz, ljzj, nzjl, monthzje;
    QString zgzl = {}, mygzl = {};   // workloads
    QString lastdate = {};           // last accrual; empty when none was typed
};
// Refuses "入账原值不能为空" when the book value is empty and "入帐原值不是有效的金额：…" when it is no
// amount; then each of residual rate, residual value, accrued, annual rate and monthly amount that
// is no number of the decimals the page shows it with ("预计净残值率输入错误!", ...; see
// core/data/FieldChecks.h for what a number is); then a workload that is no number
// ("预计总工作量不是有效的数值：…") and a last accrual that is no calendar date. The field of a
// refusal is the zjbase column.
void CheckDepreciationInput(const DepreciationTexts &texts, const DepreciationFormats &formats = {});

struct DepreciationKey {
    QString kind;      // zjbase.classify: the kind of card ("设备")
    QString drinum;    // card number, trimmed
    QString driName;   // card name
    QString dwbm;      // the card's unit
};

// The stored base of the card, if there is one.
std::optional<DepreciationBase> LoadDepreciationBase(const db::Database &db, const DepreciationKey &key);
bool HasDepreciationBase(const db::Database &db, const DepreciationKey &key);

// Refused for the method "不提折旧" ("不提折旧设备,不需保存!") and without a card number
// ("基本资料还未填完整, 不能进行折旧！", field fixtureno).
void CheckDepreciationStorable(const DepreciationKey &key, const DepreciationBase &base);

// Refuses a base that cannot be stored as it is: a start or last accrual that is no calendar date,
// a figure that is not finite or out of the amount range, a text longer than its column. A command
// that stores a base with other rows checks it before its first write.
void CheckDepreciationBase(const DepreciationKey &key, const DepreciationBase &base, const DepreciationFormats &formats = {});

enum class BaseWrite { Inserted, Replaced, Kept };
// Writes the base within the caller's transaction (after CheckDepreciationBase): a new row with zjstate "在提" when the card has
// none; the stored row replaced when replaceStored (the operator said so), else kept as it is.
// Amounts are rounded as stored; the workload figures are kept for the workload method only.
BaseWrite WriteDepreciationBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &base,
                                bool replaceStored, const DepreciationFormats &formats = {});

// The base a form loaded with its card (none when the card had none), under the card's key. A save
// that writes over the card's base is given it, and refuses (msg::changedByOther() of LoadedRows.h)
// when the stored base is no longer the loaded one.
struct LoadedBase {
    DepreciationKey key;
    std::optional<DepreciationBase> base;
};
// Refuses unless the base stored under the loaded key is the loaded one (also: none when none was
// loaded). Inside the caller's transaction, before its first write; the row stays locked.
void RequireBaseAsLoaded(const db::Database &db, const LoadedBase &loaded);

// A new book value of the card on its base (nothing when it has none), within the caller's
// transaction: the net value is the new value less what has accrued, and the new value less its
// residual is spread over the months that remain of the service life as the monthly amount and
// the current period's depreciation (0 when no month remains). For a value adjustment.
void RebaseDepreciation(const db::Database &db, const DepreciationKey &key, double newValue);

// What a save tells the operator who kept the stored base ("否" to "要修改折旧资料吗？").
QString KeptBaseNotice(const DepreciationBase &stored);

// The depreciation page's own save, after its question ("要修改折旧资料吗？" for a card that has a
// base, "是否要保存折旧资料?" otherwise) was answered yes: the checks, then the write in one
// transaction. Returns the notice: "完成数据修改!", "完成数据保存!", or empty when a base stored in
// the meantime was kept. With the base the form loaded for this card (the same key), the save
// first requires it to be still the stored one, and afterwards holds the base as now stored.
// alsoWrite, when given, runs in the same transaction after a base was written (not when kept).
QString SaveDepreciationBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &base,
                             bool replaceStored, const DepreciationFormats &formats = {}, LoadedBase *loaded = nullptr,
                             const std::function<void()> &alsoWrite = {});

}  // namespace quorin::assets
