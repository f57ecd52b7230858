#pragma once
// Tfrm_searchfw "查询--房屋（构筑物）类数据": up to six optional criteria on the building and
// structure cards (class, number, name, department, second-level department, a registration date
// range whose empty bound is open) and the order of the result; "开始查询" copies the matches into
// housels with a totals row and closes the form, which then holds the result for its opener
// (logic/BuildingSearch.h). The class picker offers the catalogue's building or
// structure classes as a tree; a double-click puts the class code into the class field.

#include "assets/buildings/logic/BuildingSearch.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quorin::buildings {

class Tfrm_searchfw : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_searchfw(const ui::FormContext &context, QWidget *parent = nullptr);

    QLineEdit *classifyno = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *edname = nullptr;
    QComboBox *office = nullptr;
    QComboBox *cb_office2 = nullptr;
    QLineEdit *startdate = nullptr;
    QLineEdit *enddate = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // 编号
    QRadioButton *RadioButton2 = nullptr;   // 分类号
    QRadioButton *RadioButton3 = nullptr;   // 所属部门
    QRadioButton *RadioButton4 = nullptr;   // 登记时间
    QWidget *Panel1 = nullptr;              // the class picker's choice
    QTreeWidget *TreeView1 = nullptr;       // building classes
    QTreeWidget *TreeView2 = nullptr;       // structure classes

    // "开始查询": true when the search ran (the form is then closed).
    bool search();
    // The last search's result: the list of the cards found and its count and sums.
    const BuildingSearchResult &searchResult() const { return m_result; }
    // "新搜索": empties the criteria, keeps the order.
    void clearCriteria();
    // "...", then "房屋" or "构筑物".
    void showClassChoice();
    void showClassTree(bool structures);

private:
    void build();
    void classChosen(QTreeWidget *tree, QTreeWidgetItem *item);

    BuildingSearchResult m_result;
};

}  // namespace quorin::buildings
