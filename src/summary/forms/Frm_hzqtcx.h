#pragma once
// TFrm_hzqtcx "其他资产综合管理": land, animals and plants, bedding and clothing, and relics of a unit
// and every unit below it, one kind at a time, on the integrated frame without its condition panel,
// unit tree and chart. "统  计" (or a click on a unit) lists the kind's cards held on the books
// and their total per unit; the counted kinds show their totals and print their property
// account; land starts the quick-report land import.

#include "summary/forms/IntegratedForm.h"
#include "summary/logic/OtherAssetsIntegrated.h"

class QRadioButton;
class QPushButton;

namespace quorin::summary {

class TFrm_hzqtcx : public IntegratedForm {
    Q_OBJECT
public:
    explicit TFrm_hzqtcx(const ui::FormContext &context, QWidget *parent = nullptr);

    QList<QRadioButton *> kindButtons;    // RadioButton1 "查询土地" ... RadioButton4
    QPushButton *ToolButton6 = nullptr;   // "快报导入", while land is chosen

    OtherAssetKind kind() const { return m_kind; }
    void chooseKind(OtherAssetKind kind);
    // "统  计": the unit list's unit with every unit below it.
    bool statistics();
    // "预览" and "打印": the property account of a counted kind; nothing for land.
    bool previewAccount();
    bool printAccount();
    // "快报导入": asks, then opens the quick-report land import on the unit list's unit.
    bool quickReportImport();

protected:
    SqlCondition classFilter() const override { return OtherAssetsHeld(m_kind); }
    bool openUnit(const QString &unitCode) override;
    QString statusText(const IntegratedTotals &totals, bool hover) const override;

private:
    OtherAssetKind m_kind = OtherAssetKind::Land;
};

// The main-window command "其他资产综合管理".
QList<ui::FormCommand> OtherAssetsIntegratedCommands();

}  // namespace quorin::summary
