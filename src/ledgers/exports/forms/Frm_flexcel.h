#pragma once
// TFrm_flexcel ("资产分类导出Excel"): the cards of the department chosen in "office" (empty: every
// department) by asset class into a spreadsheet workbook (logic/ClassExports.h). "确定" exports the
// checked class to the file the clerk names, with the progress line "已完成…条记录,请稍等..." while
// the rows are written; the line is hidden again on every way out.
//
// Arguments: "kind" 0, 1 or 2 checks 通用及专用设备类, 交通运输工具类 or 土地及房屋建筑物类 when the
// window opens.

#include <functional>

#include "ledgers/exports/logic/ClassExports.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quorin::ledgers {

class TFrm_flexcel : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_flexcel(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *office = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // 通用及专用设备类
    QRadioButton *RadioButton2 = nullptr;   // 交通运输工具类
    QRadioButton *RadioButton3 = nullptr;   // 土地及房屋建筑物类
    QPushButton *Button1 = nullptr;         // 确定
    QPushButton *Button2 = nullptr;         // 退出
    QLabel *Panel2 = nullptr;               // the progress line

    // Where the workbook goes: the save dialog (empty when cancelled).
    std::function<QString()> askPath;

    bool exportClassSheet();
    ClassExportKind checkedKind() const;
};

}  // namespace quorin::ledgers
