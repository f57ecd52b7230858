#pragma once
// The integrated management of one asset category across the units of the summary database: the
// cards of the units the operator chose (his rows of lsh) that meet the condition panel, their
// totals, the per-unit comparison of quantity and amount, the cards of one clicked unit and the
// printed list. Each category is a definition (IntegratedDesign): its card table, the columns of
// the detail grid, the conditions its panel offers, its orders, its layout name and its titles;
// the functions below serve every category from it.
//
// Every list, total and comparison also takes the unit scope of the units the operator may see,
// so that a unit barred for him is never listed or counted, whatever lsh still holds. Every typed
// value is bound; the names in the statements are the definition's, which is program text.

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::summary {

// How a condition's typed text meets its column.
enum class Match {
    Prefix,       // column like text%
    Containing,   // column like %text%
    Equal,        // column = text
    DateFrom,     // column >= date (a date; the range is open above while the end is empty)
    DateTo,       // column <= date (open below while the start is empty)
};

// One input of a category's condition panel.
struct ConditionField {
    QString input;          // the input's object name, and the key of its text in the criteria
    QString caption;        // its label ("分 类 号：")
    QString column;
    Match match = Match::Prefix;
    int leadingChars = 0;   // > 0: only the text's first characters are matched (class11: 2)
    bool inComparison = true;   // false: the comparison leaves it out
};

// An order of the detail list: the radio button and what the list is ordered by.
struct ListOrder {
    QString objectName;
    QString caption;
    QString orderBy;        // program text: "dwname, fixtureno"
};

// A printed list's column.
struct PrintedColumn {
    QString caption;
    QString field;
    double width = 20;      // mm
    int decimals = -1;      // an amount printed with these decimals
};

struct IntegratedDesign {
    QString table;               // the card table: "apparatus"
    QString codeColumn;          // the card number: "fixtureno"
    QString quantity;            // the quantity summed: "num"; empty: the number of cards
    QString amountColumn;        // "price"
    QString comparisonAmount;    // the comparison's amount field (its alias): "price"; empty: amountColumn
    // zjbase.classify of the depreciation values a1 (monthly amount), a2 (accumulated), a3 (years)
    // and a4 (months depreciated); empty: the category has none.
    QString depreciationKind;
    assets::ListColumns columns;   // the detail grid in position order (a1-a4 for the depreciation)
    QStringList hiddenFields;      // columns that start hidden
    assets::ListColumns comparisonColumns;   // dwname, the quantity (num) and the amount
    QList<ConditionField> conditions;
    bool priceCondition = false;   // "资产原值：": an operator and an amount over amountColumn
    // The input of the class whose choice offers the motor-vehicle box ("机动车辆"); empty: no box.
    QString motorVehicleInput;
    QString motorVehicleItem;      // the class text that offers it ("05.交通运输设备")
    QList<ListOrder> orders;       // the first is the default
    QString layoutName;            // ptsz name of the detail grid's saved layout; empty: none
    QString gridTitle;             // the title of the grid print ("动态预览")
    QString printTitle;            // the printed list's title
    QList<PrintedColumn> printedColumns;
};

// The operator's conditions: each applies only when its text is not empty.
struct IntegratedCriteria {
    QHash<QString, QString> texts;   // by the condition's input
    QString priceOperator;           // ">", ">=", "=", "<=", "<", "<>"
    QString priceText;               // applies when it reads as a number greater than 0
    bool motorVehicles = false;      // "机动车辆", with a class11 text chosen
    int order = 0;                   // index into the design's orders
    SqlCondition classFilter;        // the category kind's own filter (program text), such as class11='03'
    // Set: the list covers this unit alone in place of the window's choice of units.
    QString unit;
    ScratchRun chosen;   // the window's choice of units (a run of lsh)
};

struct IntegratedTotals {
    int count = 0;
    double quantity = 0;
    double amount = 0;
};

// The comparison operators the price condition offers, ">" first.
QStringList PriceOperators();

// The cards of the window's chosen units (or of criteria.unit) that meet the criteria, with the
// depreciation values, in the chosen order. A date that is none is refused naming its field.
ListQuery IntegratedList(const db::Database &db, const Session &session, const UnitScope &scope,
                         const IntegratedDesign &design, const IntegratedCriteria &criteria);
IntegratedTotals IntegratedTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                    const IntegratedDesign &design, const IntegratedCriteria &criteria);
// One row per unit name: dwname, num (the quantity) and the amount, by unit name.
ListQuery IntegratedComparison(const db::Database &db, const Session &session, const UnitScope &scope,
                               const IntegratedDesign &design, const IntegratedCriteria &criteria);

// The cards of one unit, whatever the conditions and the selection (the kind's filter still
// applies), with its subordinate units' cards too when asked (books), by card number.
enum class UnitReach { Unit, UnitAndChildren };
ListQuery UnitCards(const UnitScope &scope, const IntegratedDesign &design, const QString &unitCode,
                    const SqlCondition &classFilter = {}, UnitReach reach = UnitReach::Unit);
IntegratedTotals UnitCardTotals(const db::Database &db, const UnitScope &scope, const IntegratedDesign &design,
                                const QString &unitCode, const SqlCondition &classFilter = {},
                                UnitReach reach = UnitReach::Unit);
// The comparison of the units directly below a unit: one row per unit name among the cards whose
// parent unit (updwdm) is the unit.
ListQuery SubunitComparison(const UnitScope &scope, const IntegratedDesign &design, const QString &unitCode);

// "合计记录：<n>合计数量：<quantity, whole> 合计金额：<amount, 0.00>"
QString QueryStatusText(const IntegratedTotals &totals);
// "  合计记录数: <n>  合计数量: <quantity>  合计金额: <amount, 0.00>"
QString HoverStatusText(const IntegratedTotals &totals);

// The names the motor-vehicle box leaves out (sbdate), in stored order.
QStringList MotorVehicleExclusions(const db::Database &db);

// The printed list, laid out over the detail rows: the design's title, the unit line of the units
// whose rows it holds (PrintedUnitOfUnits, "编制单位："), "单位：(元)", the columns, and the
// summary "总计数量：" and "总计金额：" of the totals given.
report::ReportLayout IntegratedListLayout(const db::Database &db, const Session &session, const IntegratedDesign &design,
                                          const QStringList &unitCodes, const IntegratedTotals &totals);

// The chart printed as "打印统计图": A4 landscape, the picture 5 % of the page in from its top-left
// corner, half the width and half the height that remain inside those margins.
report::LaidOutDocument ChartDocument(const QImage &chart);

}  // namespace quorin::summary
