#pragma once
// The category summary of a department (Tfrm_ghzb "固定资产汇总表", by asset category and item,
// held at "截止日期：") and the list of the equipment shares of several departments (Tfrm_bmlb
// "资产多部门使用列表"). The end date is today when the form opens and keeps what the clerk types.

#include "statistics/forms/StatisticRunForm.h"

class QComboBox;
class QLabel;

namespace quorin::ui {
class DateInput;
}

namespace quorin::analyses {

class Tfrm_ghzb : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    explicit Tfrm_ghzb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产部门汇总表（按资产类别汇总）"); }
    static QString ledgerCommandName() { return QStringLiteral("固定资产汇总表"); }

    ui::DateInput *enddate = nullptr;
    QComboBox *office = nullptr;
    QLabel *StatusBar1 = nullptr;
    // The heading, saying once a run is shown that it counts the unit's own cards (本单位).
    QLabel *LabelEffect1 = nullptr;

    // "统  计": true when the grid shows the new run.
    bool computeStatistics();
    // "打印": the preview of the run shown.
    bool previewReport() { return showReport(false); }

protected:
    report::LaidOutDocument document() const override;

private:
    QString m_end;          // of the run shown
    QString m_department;
};

class Tfrm_bmlb : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    explicit Tfrm_bmlb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产多部门使用列表"); }

    bool listSharedUse();
    bool previewReport() { return showReport(false); }
    bool printReport() { return showReport(true); }

protected:
    report::LaidOutDocument document() const override;
};

}  // namespace quorin::analyses
