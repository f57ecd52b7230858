#pragma once
// The printed depreciation card of an asset card ("交通设备折旧卡", "专用设备折旧卡"): the figures of
// the depreciation page under the title, one line per accrual period of the card (fqzj rows of the
// card's kind, in their order) and the signature line. The number and name captions are the
// kind's ("设备编号", "设备名称").

#include <QDate>
#include <QString>
#include <optional>

#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::assets {

struct DepreciationCardHeader {
    QString kind;   // zjbase and fqzj classify of the card: "设备"
    QString title, number, name, method, bookValue, years, annualRate, residualRate, residualValue, netValue,
        monthlyAmount, monthsAccrued, operatorName;
    QDate printDate;
    int monthlyRateDecimals = 3;   // "月折旧率" is shown with these decimals
    // The card's owning unit: when set, only the periods of that unit's card print (a card of
    // another unit may have the same number); when not set, the periods of the number.
    std::optional<QString> dwbm;
};

// "月折旧率": the annual rate / 12 with the decimals and "%"; empty when the rate is no number.
QString MonthlyRateText(const QString &annualRate, int decimals = 3);

// The card with the periods of the header's number (throws db::DbError when they cannot be read).
report::LaidOutDocument DepreciationCardDocument(const db::Database &db, const DepreciationCardHeader &h);

}  // namespace quorin::assets
