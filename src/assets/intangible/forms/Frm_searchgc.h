#pragma once
// Tfrm_searchgc "查询--在建工程数据": the criteria of a search of the construction projects (number,
// name, managing department, second-level department, a registration-date range, the state) and
// the order of the result. "开始查询" hands them to the list form's search and closes when it ran
// (a refused criterion keeps the dialog open); "新搜索" empties the criteria; "退出" closes without
// searching. The dialog holds no data of its own: its choices come from its opener.

#include <QDialog>
#include <functional>

#include "assets/intangible/logic/ConstructionList.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quorin::intangible {

class Tfrm_searchgc : public QDialog {
    Q_OBJECT
public:
    using Search = std::function<bool(const ProjectSearch &)>;
    Tfrm_searchgc(const ProjectSearchChoices &choices, Search search, QWidget *parent = nullptr);

    QLineEdit *code = nullptr;        // 项目编号
    QLineEdit *name = nullptr;        // 项目名称
    QComboBox *office = nullptr;      // 管理部门
    QComboBox *office2 = nullptr;     // 二级单位
    QLineEdit *startdate = nullptr;   // 登记时间
    QLineEdit *enddate = nullptr;
    QRadioButton *rbAll = nullptr, *rbBuilding = nullptr, *rbCompleted = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr;

    ProjectSearch criteria() const;
    // "开始查询": true when the search ran (the dialog then closes).
    bool startSearch();
    // "新搜索".
    void clearCriteria();

private:
    Search m_search;
};

}  // namespace quorin::intangible
