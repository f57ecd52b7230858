#pragma once
// The stocktaking gain and loss lists (logic/GainLoss.h). Each window has the unit list "单位列表"
// at its left (temp_dw in DBGrid3, 上级 BitBtn6, 下级 BitBtn7, opened on the own unit) and the box
// "统计本单位（连下级单位）" (CheckBox1): a query covers the unit chosen, with every unit below it
// when the box is ticked.
// - TFrm_yzww "查询有帐无物(盘亏)设备" and TFrm_ywwz "查询有物无帐(盘盈)设备": the loss or gain cards of
//   the category chosen (RadioButton1 .. RadioButton5) in DBGrid1; "查询" (SpeedButton1) lists,
//   "打印" (SpeedButton3) previews the list shown; choosing another category empties the list.
// - Tfrm_pypk "固定资产盘盈盘亏明细表": "查询" rebuilds the detail table of the five registers
//   (one line per card, the total line last) and "打印" previews it.

#include <QList>

#include "core/data/ScratchRuns.h"
#include "inventory/logic/GainLoss.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class UnitFigures;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::inventory {

// The unit list, the box and the window's frame; the window adds its own part at the right.
class GainLossFormBase : public ui::Form {
    Q_OBJECT
public:
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose cards the list shows
    QCheckBox *CheckBox1 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // 查询
    QPushButton *SpeedButton3 = nullptr;   // 打印
    QPushButton *SpeedButton2 = nullptr;   // 退出

    // The units the next query covers: the unit chosen, with those below it when the box is
    // ticked; none ("请先选择单位") while the list highlights none.
    QStringList coveredUnits();

protected:
    GainLossFormBase(const ui::FormContext &context, QWidget *parent);
    // Lays the window out; `top` is added above the list.
    void buildWindow(QWidget *top);
    void showEvent(QShowEvent *event) override;
    // Another unit chosen: the list of the unit queried leaves the screen.
    virtual void closeList();

    ui::SqlGridModel *m_model = nullptr;

private:
    bool m_opened = false;
};

class TFrm_yzww : public GainLossFormBase {
    Q_OBJECT
public:
    explicit TFrm_yzww(const ui::FormContext &context, QWidget *parent = nullptr, Stocktaking status = Stocktaking::Loss);

    QList<QRadioButton *> categories;   // RadioButton1 .. RadioButton5

    bool query();
    bool printList();

private:
    Stocktaking m_status;
    int m_listed = -1;   // the category of the list shown
    QStringList m_units;

    int chosenCategory() const;
    void closeList() override;
};

class TFrm_ywwz : public TFrm_yzww {
    Q_OBJECT
public:
    explicit TFrm_ywwz(const ui::FormContext &context, QWidget *parent = nullptr);
};

class Tfrm_pypk : public GainLossFormBase {
    Q_OBJECT
public:
    explicit Tfrm_pypk(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_pypk() override;

    bool query();
    bool printTable();

private:
    ScratchRun m_run;
    QString m_unit;   // the unit the table was made for
};

}  // namespace quorin::inventory
