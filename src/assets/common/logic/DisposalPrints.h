#pragma once
// The prints of a disposal query, the same for every register that takes assets off the books
// (buildings, furniture, books ...): the statutory detail table "行政事业单位国有资产处置情况明细表"
// (A4 landscape, one line per disposal, totals of quantity, book value, appraised value and
// proceeds) and the write-off slips "报废固定资产核销单" (A4 portrait, one slip per disposal).
// A register fills the rows from its own disposal and card tables; the layouts know no table.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::assets {

// One disposal as the detail table prints it.
struct DisposalDetailRow {
    QString assetClass;          // "房屋建筑物", "家具" ...
    QString code;
    QString name;
    QString acquired;            // 购(建)日期
    std::optional<int> yearsUsed;   // 已使用年限 (empty when it cannot be told)
    QString department;          // the using department's name
    QString keeper;              // 领管员
    double quantity = 0;         // area or count
    double total = 0;            // original value
    std::optional<double> unitPrice;   // printed in the value column of a design that shows it
    double pgje = 0;             // appraised value
    double czje = 0;             // proceeds
    QString manner;              // 处置方式
    QString fileno;              // 批准文号
    QString abstract;            // 备注
};

struct DisposalDetailDesign {
    QString unitName;                                   // after "编制单位：" (empty: the caption alone)
    QString quantityCaption = QStringLiteral("建筑面积");
    QString acquiredCaption = QStringLiteral("购(建)日期");
    // The column before 帐面价值: the original value, or the unit price of the rows ("单价").
    QString valueCaption = QStringLiteral("原值");
};

// The detail table, every page headed by the title, "编制单位：", the measuring units and the page
// number; a totals line "合   计" closes it.
report::LaidOutDocument DisposalDetailTable(const DisposalDetailDesign &design, const QList<DisposalDetailRow> &rows);

// One write-off slip.
struct WriteOffSlip {
    QString account;    // 使用单位 (the department that takes the asset back)
    QString date;       // the disposal date
    QString code;
    QString classifyno;
    QString name;
    QString specify;    // 规格型号 (buildings have none)
    std::optional<double> quantity;   // empty: the box stays blank (land carries no quantity)
    double total = 0;
    QString unit;       // measuring unit; empty: the design's
    double unitPrice = 0;   // for a design with a unit-price caption
    QString title;      // the slip's own title (its unit's name and "报废固定资产核销单"); empty: the design's
};

struct WriteOffDesign {
    QString title;                                       // the unit's name and "报废固定资产核销单"
    QString codeCaption = QStringLiteral("房屋编号");
    QString nameCaption = QStringLiteral("房屋名称");
    QString quantityCaption = QStringLiteral("建筑面积");
    QString quantityUnit = QStringLiteral("平方米");
    QString totalCaption = QStringLiteral("原值");
    // When set, the last line holds the unit price under this caption beside the total.
    QString unitPriceCaption;
    // The total on the quantity's line, after the measuring unit (a table of three lines).
    bool totalBesideQuantity = false;
};

report::LaidOutDocument WriteOffSlips(const WriteOffDesign &design, const QList<WriteOffSlip> &slips);

// The title of a unit's write-off slips: its printed name and "报废固定资产核销单" (the current
// unit's, given as the unit, for rows of no unit). Throws db::DbError.
QString WriteOffTitle(const db::Database &db, const QString &unitCode);
// The design of the slips of registers that number and name their items plainly: "编    号",
// "名    称", "数量" in the measuring unit (none: its box stays empty) and "原值", under the current
// unit's title. Throws db::DbError.
WriteOffDesign ItemWriteOffDesign(const db::Database &db, const QString &currentUnit, const QString &quantityUnit);
// The slips of disposal rows, each titled with the unit whose disposal it is (dwbm; the current
// unit's for a row of none) and filled from the row's account, optiondate, code, classifyno and
// name; `fill` then adds what the register's rows carry (quantity, value, a card's own texts).
// Throws db::DbError.
QList<WriteOffSlip> WriteOffSlipsOfRows(const db::Database &db, const QString &currentUnit, const QList<QVariantMap> &rows,
                                        const std::function<void(const QVariantMap &row, WriteOffSlip &slip)> &fill);

// The years an asset was in use: the disposal year less the year it was acquired; empty when
// either date does not begin with a four-digit year.
std::optional<int> YearsInUse(const QString &disposalDate, const QString &acquired);
// The department's name in a department text: what follows the five-character code and its
// separator, at most 50 bytes of it (GBK), trimmed.
QString DepartmentNameOfText(const QString &officeText);

}  // namespace quorin::assets
