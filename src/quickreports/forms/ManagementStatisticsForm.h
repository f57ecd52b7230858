#pragma once
// Tfrm_gyzcgl "国有资产管理信息统计表": the own unit's management information statistics. Opening
// clears the cells and reads the own unit's cover (an empty parent code is asked for in the unit's
// basic information first, and read again after it). "统        计" (Button1) fills the 38
// computed cells over every unit the operator may see; "预      览" (Button2) previews the table;
// "保     存" (Button3) saves it for the end date, asking before it changes a saved one;
// "退     出" (Button4) closes.

#include <optional>

#include "quickreports/forms/ManagementCellsForm.h"

class QTreeWidgetItem;

namespace quorin::ui {
class UnitCheckTree;
}

namespace quorin::quickreports {

class Tfrm_gyzcgl : public ManagementCellsForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("国有资产管理信息统计表"); }

    Tfrm_gyzcgl(const ui::FormContext &context, QWidget *parent = nullptr);

    bool computeStatistics();
    bool previewReport();
    bool saveTable();

private:
    QString m_unitName;
    // The own unit's saved table of the end date as last read: what a save replaces.
    struct Loaded {
        QString end;
        std::optional<QStringList> cells;
    };
    Loaded m_loaded;
    bool loadSaved();
};

// Tfrm_hzgyzcgl: the summary side's view of the tables its units saved. A click on a unit of the
// tree (TreeView1) shows its table for the "至" date (empty cells and a notice when it saved none);
// "预      览" (Button2) prints it under that unit's name; "退     出" (Button4) asks "退出吗？".
class Tfrm_hzgyzcgl : public ManagementCellsForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("汇总国有资产管理信息统计表"); }

    Tfrm_hzgyzcgl(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *TreeView1 = nullptr;

    // True when the unit's saved table is shown.
    bool TreeView1Click(QTreeWidgetItem *item);
    bool previewReport();
    void askToClose();

private:
    QString m_unitName;
};

}  // namespace quorin::quickreports
