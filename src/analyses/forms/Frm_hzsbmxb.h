#pragma once
// Tfrm_hzsbmxb "固定资产汇总明细表": the cards in use of one category of the chosen units, in detail
// and per unit, under the conditions of its panel, exported to a workbook.

#include <QList>

#include "analyses/logic/CategoryQueries.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::analyses {

class UnitSidePanel;

class Tfrm_hzsbmxb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_hzsbmxb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("固定资产汇总分类查询"); }

    // A category tab: its sub-tabs and the detail and summary grids.
    struct CategoryPage {
        CategoryTab tab = CategoryTab::Equipment;
        // The page's heading ("设备类查询分析"), saying once a list is shown whether it counts the unit
        // alone (本单位) or others with it (含下级单位).
        QLabel *label = nullptr;
        QString heading;
        QTabWidget *subTabs = nullptr;
        ui::DataGrid *detail = nullptr;
        ui::DataGrid *summary = nullptr;
        ui::SqlGridModel *detailModel = nullptr;
        ui::SqlGridModel *summaryModel = nullptr;
    };

    QPushButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton6 = nullptr;
    UnitSidePanel *side = nullptr;
    ui::UnitFigures *figures = nullptr;   // the units whose lists the pages show
    QTabWidget *p_all = nullptr;
    QList<CategoryPage> pages;
    QWidget *Panel3 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox9 = nullptr, *CheckBox8 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QLineEdit *classifyno = nullptr, *Edit3 = nullptr, *Edit1 = nullptr, *startdate = nullptr, *enddate = nullptr;
    QListWidget *listname = nullptr, *listname1 = nullptr, *CHECK1 = nullptr;
    QRadioButton *gb = nullptr, *jy = nullptr;
    QTreeWidget *tree1 = nullptr, *tree2 = nullptr;
    QPushButton *Button1 = nullptr, *BitBtn1 = nullptr, *BitBtn3 = nullptr;

    CategoryPage &page(CategoryTab tab);
    // 统计: the unit list's unit with every unit below it; the active list without conditions.
    bool computeStatistics();
    // 查 询 of the unit list: the checked units; the panel opens.
    bool queryCheckedUnits();
    // 开始查询: the active list under the panel's conditions.
    bool runQuery();
    // 导Excel: the active list (path empty: asked).
    bool exportToExcel(const QString &path = {});

private:
    bool runActive(const CategoryConditions &conditions);
    CategoryConditions panelConditions() const;
};

}  // namespace quorin::analyses
