#pragma once
// TForm6 "清除汇总数据": the administrator removes the data of the units checked in the unit tree, or
// their in-use equipment below the statistics threshold.

#include "ui/forms/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace quorin::ui {
class UnitCheckTree;
}

namespace quorin::summary {

class TForm6 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm6(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *rz_hzfmb_tree = nullptr;
    QLabel *rz_dwbm = nullptr, *rz_dwname = nullptr;
    QLabel *Panel1 = nullptr;   // "正在创建树型，请稍等...."
    QCheckBox *CheckBox2 = nullptr;   // "包含单位信息"
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr;

    // Builds the tree: the own unit with the units below it. False (the form then closes) when the
    // cover is empty.
    bool buildTree();
    // "全部初始化": true when the data was cleared.
    bool initialiseAll();
    // "删除标准以下数据": true when the cards were deleted.
    bool deleteBelowStandard();

private:
    bool m_built = false;
    bool rootChecked() const;
};

}  // namespace quorin::summary
