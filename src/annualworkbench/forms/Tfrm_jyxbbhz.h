#pragma once
// The operating-asset inventory window "岭东省直行政机关单位经营性资产清查统计表": the annual data of
// the summary database seen from the side of operating assets. It is a sister of the annual-report
// workbench: the same unit panel, navigation, temporary summary unit, cover and commands, with its
// own pages (the unit's sheets and the operating-asset lists of its subtree, the summary sheet and
// the three decoupling review lists), its tree by finance code and its summary of subordinate units
// that sums the operating-asset summary sheet.

#include <QList>

#include "annualworkbench/forms/Tfrm_cqnb.h"

namespace quorin::annualworkbench {

class Tfrm_jyxbbhz : public Tfrm_cqnb {
    Q_OBJECT
public:
    explicit Tfrm_jyxbbhz(const ui::FormContext &context, QWidget *parent = nullptr);

    // The flow chart's 数据汇总.
    static QString commandName() { return QStringLiteral("SpeedButton46"); }
    static WorkbenchKind operatingAssetKind();
};

// The window's pages: 一、经营性清查统计表 and 二、脱钩方案审核表; the first loads both.
QList<WorkbenchPage *> MakeOperatingAssetPages(WorkbenchHost &host, QWidget *parent);

}  // namespace quorin::annualworkbench
