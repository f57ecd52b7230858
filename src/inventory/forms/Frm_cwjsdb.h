#pragma once
// Tfrm_cwjsdb "财务决算对比分析表": the final-account figures of the unit current in the unit list
// for a date beside its card figures, line by line in ten thousand yuan, with the difference; the
// figures are typed, saved, or taken from the final-account package, and the sheet is written as
// our layout of the ministry's table and previewed.

#include <functional>

#include "inventory/logic/FinalAccounts.h"
#include "ui/forms/Form.h"

class QTableWidget;

namespace quorin::ui {
class DateInput;
class UnitFigures;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::inventory {

class Tfrm_cwjsdb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_cwjsdb(const ui::FormContext &context, QWidget *parent = nullptr);

    bool count();             // "统  计"
    bool calculate();         // "表间计算"
    bool saveAccounts();      // "保存决算数"
    bool importPackage();     // "提取决算数"
    bool report();            // "Excel报告"

    // The package folder when the settings name none; a test replaces it.
    std::function<QString()> askPackageFolder;

    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose figures the sheet shows
    ui::DateInput *optiondate = nullptr;
    QTableWidget *adv_mo = nullptr;

    // The grid's columns.
    static constexpr int kAccountColumn = 2;
    static constexpr int kCardColumn = 3;
    static constexpr int kDifferenceColumn = 4;
    // The grid row of a sheet line.
    static int rowOf(int line) { return line - kFirstAccountLine; }

private:
    bool m_counted = false;   // the sheet shows the card figures of the unit of its figures
    // The stored figures as last loaded (or saved), of that unit and date: a save hands them back.
    struct Loaded {
        QString unit;
        QDate date;
        AccountColumn figures;
    };
    Loaded m_loaded;
    AccountSheet sheet() const;
    void showSheet(const AccountSheet &sheet);
    bool calculateFor(const QString &unit, const QDate &date);
};

}  // namespace quorin::inventory
