#pragma once
// Tfrm_sh "审核审批": the review of purchase plans addressed to the logged-in operator. A unit tree
// (display only), four filters with their check boxes, the plan list, the state of the clicked
// plan, the opinion and review date, and the steps: 通过, 不通过, 撤消, 发送 (until a plan is clicked
// all four are off), 终审 and 生成报表 for level "6" in place of 通过, 退出. The goods lines of a
// clicked plan open in a panel over the list ("确定" closes it). "发送" opens the panel Tfrm_fs
// ("发送"): the persons one level up, the chosen person's display name and the sending date.

#include <QVariantMap>

#include "ui/forms/DateInput.h"
#include "ui/forms/Form.h"
#include "workflow/logic/PlanReview.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::workflow {

class Tfrm_sh : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sh(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString command() { return QStringLiteral("采购管理"); }

    ui::UnitCheckTree *TreeView1 = nullptr;
    QCheckBox *ck_serial = nullptr;       // 流水号
    QLineEdit *ed_serial = nullptr;
    QCheckBox *ck_name = nullptr;         // 计划名称
    QLineEdit *ed_name = nullptr;
    QCheckBox *ck_date = nullptr;         // 登记时间
    ui::DateInput *dt_from = nullptr;
    ui::DateInput *dt_to = nullptr;           // 至
    QCheckBox *ck_sender = nullptr;       // 发送人
    QLineEdit *ed_sender = nullptr;
    QPushButton *btn_query = nullptr;     // 查询
    ui::DataGrid *grid_plans = nullptr;
    ui::SqlGridModel *model_plans = nullptr;
    QLabel *lb_state = nullptr;
    QLineEdit *ed_opinion = nullptr;      // 审核意见：
    ui::DateInput *dt_review = nullptr;       // 审核日期：
    QPushButton *btn_pass = nullptr;      // 通过
    QPushButton *btn_reject = nullptr;    // 不通过
    QPushButton *btn_withdraw = nullptr;  // 撤消
    QPushButton *btn_forward = nullptr;   // 发送
    QPushButton *btn_final = nullptr;     // 终审
    QPushButton *btn_report = nullptr;    // 生成报表
    QPushButton *btn_exit = nullptr;      // 退出
    QWidget *panel_goods = nullptr;
    QTableWidget *grid_goods = nullptr;
    QPushButton *btn_goodsOk = nullptr;   // 确定
    QWidget *panel_report = nullptr;      // the empty report page, over the whole form
    // Tfrm_fs "发送"
    QWidget *Tfrm_fs = nullptr;
    QTableWidget *list_persons = nullptr; // 请选择要发送至的人：
    QLineEdit *ed_personName = nullptr;   // 用户名称：
    ui::DateInput *dt_send = nullptr;         // 发送日期：
    QPushButton *btn_fsOk = nullptr;      // 确定
    QPushButton *btn_fsCancel = nullptr;  // 取消

    void queryPlans();
    void clickPlan(int row);
    void passPlan();
    void rejectPlan();
    void withdrawPlan();
    void forwardPlan();
    void sendForward();
    void finalApprove();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void showState(const PlanState &state);
    void reload();

    QString m_level;
    QString m_serial;     // the clicked plan
    QString m_sender;     // the sender of its hop to the operator
    QString m_forwarded;  // the plan Tfrm_fs was opened for: a plan clicked meanwhile does not change it
    PlanHops m_hops;      // its hops as loaded
};

}  // namespace quorin::workflow
