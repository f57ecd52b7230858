#pragma once
// Tfrm_cgys "预算管理系统": the procurement budget form. A unit tree on the left, the page path on
// top, a status bar at the foot and one page at a time in the middle, chosen by the form's menu
// "预算管理". The entry, modify and delete pages, the dictionaries' pick panels, the budget query and
// the carry-over are here; the sending and review pages and the spreadsheet import fill the pages
// this form keeps for them (Tfrm_cgysReview.cpp).
//
// The menu's commands that the form does not offer (entry, modify, delete, the send and
// second-level lists, the procurement budget table, the payment queries) stay hidden; their pages
// are reached through the methods below.

#include <QVariantMap>

#include "ui/forms/Form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::workflow {

enum class BudgetDictionary;

class Tfrm_cgys : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_cgys(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString command() { return QStringLiteral("预算管理"); }

    // Menu "预算管理"
    QMenuBar *MainMenu1 = nullptr;
    QAction *N_entry = nullptr;       // 预算录入 (hidden)
    QAction *N_modify = nullptr;      // 预算修改 (hidden)
    QAction *N_delete = nullptr;      // 预算删除 (hidden)
    QAction *N_send = nullptr;        // 基层预算审核发送 (hidden)
    QAction *N_second = nullptr;      // 二级预算审核 (hidden)
    QAction *N_review = nullptr;      // 审核
    QAction *N_query = nullptr;       // 预算查询
    QAction *N_table = nullptr;       // 政府采购预算表 (hidden)
    QAction *N_import = nullptr;      // 预算导入
    QAction *N_carry = nullptr;       // 预算结转
    QAction *N_payment = nullptr;     // 政府采购资金支付执行情况查询 (hidden)
    QAction *N_yearStart = nullptr;   // 政府采购年初预算执行情况查询 (hidden)
    QAction *N_added = nullptr;       // 政府采购追加预算执行情况查询 (hidden, no action)

    ui::UnitCheckTree *TreeView1 = nullptr;
    QLabel *Label_path = nullptr;
    QStackedWidget *Pages = nullptr;
    // status bar: budget unit number, dm_department, dm_unit, operator, progress, (empty), level
    QList<QLabel *> StatusPanels;

    // Entry page
    QWidget *page_entry = nullptr;
    QComboBox *cb_type = nullptr;
    QLineEdit *ed_subject = nullptr;
    QLineEdit *ed_subjectno = nullptr;   // hidden
    QLineEdit *ed_item = nullptr;
    QLineEdit *ed_itemno = nullptr;      // hidden
    QLineEdit *ed_goods = nullptr;
    QLineEdit *ed_goodsno = nullptr;     // hidden
    QLineEdit *ed_amount = nullptr;
    QLineEdit *ed_budgetno = nullptr;    // hidden: empty for a new budget
    QPushButton *btn_save = nullptr;     // 保存
    QPushButton *btn_reset = nullptr;    // 重置
    // A pick panel per dictionary (subject, project, goods), opened below its field.
    struct PickPanel {
        QWidget *panel = nullptr;
        QTableWidget *list = nullptr;     // names, the number in a hidden column
        QLineEdit *search = nullptr;      // 搜索
        QLineEdit *newName = nullptr;     // 新建
        QPushButton *add = nullptr;       // 新增
        QPushButton *remove = nullptr;    // － beside the field
        QLineEdit *field = nullptr;
        QLineEdit *number = nullptr;
    };
    PickPanel subjectPick, itemPick, goodsPick;

    // The modify and delete lists (and the send list of the review): number box, year, 查询, 刷新.
    struct OwnList {
        QWidget *page = nullptr;
        QLineEdit *number = nullptr;      // 指标文号
        QComboBox *year = nullptr;        // 年度
        QPushButton *query = nullptr;     // 查询
        QPushButton *refresh = nullptr;   // 刷新
        ui::DataGrid *grid = nullptr;
        ui::SqlGridModel *model = nullptr;
        QString label;                    // the 操作 column's label
    };
    OwnList modifyList, deleteList;

    // Query page
    QWidget *page_query = nullptr;
    QLineEdit *ed_qno = nullptr;         // 指标文书：
    QLineEdit *ed_qgoods = nullptr;      // 品目名称：
    QLineEdit *ed_qitem = nullptr;       // 预算项目：
    QComboBox *cb_qyear = nullptr;       // 年度：
    QComboBox *cb_qfund = nullptr;       // 资金性质： (no items)
    QPushButton *btn_query = nullptr;    // 查询
    QPushButton *btn_queryAll = nullptr; // 刷新
    QPushButton *btn_export = nullptr;   // 导出
    ui::DataGrid *grid_query = nullptr;
    ui::SqlGridModel *model_query = nullptr;

    // Procurement budget table (hidden): an empty grid under its titles
    QWidget *page_table = nullptr;
    QTableWidget *grid_table = nullptr;

    // Payment query (hidden; the year-start query runs its two actions on the same fields)
    QWidget *page_payment = nullptr;
    QComboBox *cb_pyear = nullptr;       // 指标年度： (years with "年")
    ui::DateInput *ed_pfrom = nullptr;   // 计划时间：
    ui::DateInput *ed_pto = nullptr;     // 至
    QComboBox *cb_poffice = nullptr;     // 业务处室：
    QLineEdit *ed_punit = nullptr;       // 预算单位：
    QLineEdit *ed_psubject = nullptr;    // 预算科目：
    QLineEdit *ed_pitem = nullptr;       // 采购项目：
    QLineEdit *ed_pgoods = nullptr;      // 采购品目：
    QPushButton *btn_pquery = nullptr;   // 查询
    QPushButton *btn_preset = nullptr;   // 重置
    QWidget *page_paymentResult = nullptr;
    QList<QLabel *> PaymentHeading;      // title, 编报单位, 编报日期, 单位
    ui::DataGrid *grid_payment = nullptr;
    ui::SqlGridModel *model_payment = nullptr;

    // The pages of the sending and review and of the import (filled in Tfrm_cgysReview.cpp).
    QWidget *page_send = nullptr;
    QWidget *page_second = nullptr;
    QWidget *page_review = nullptr;
    QWidget *page_import = nullptr;

    // Sending and review: the send list (the owner's budgets, label "发送"), the second-level list,
    // the review page's list, each a list as the own lists; the second-level review of one budget
    // and the review page's opinion panel; one recipient list for all three.
    OwnList sendList, secondList, reviewList;
    QWidget *panel_second = nullptr;
    QTableWidget *grid_secondBudget = nullptr; // the budget reviewed, one row
    QLineEdit *ed_secondOpinion = nullptr;     // 输入审核意见：
    QPushButton *btn_secondPass = nullptr;     // 通过
    QPushButton *btn_secondReturn = nullptr;   // 退回
    QPushButton *btn_secondBack = nullptr;     // 返回
    QWidget *panel_opinion = nullptr;
    QLineEdit *ed_reviewOpinion = nullptr;     // 输入审核意见：
    QPushButton *btn_reviewPass = nullptr;     // 通过
    QPushButton *btn_reviewReturn = nullptr;   // 退回
    QPushButton *btn_reviewBack = nullptr;     // 返回
    QWidget *panel_recipients = nullptr;       // 请选择要发送至的人
    QTableWidget *list_recipients = nullptr;
    QPushButton *btn_recipientSend = nullptr;  // 发送
    QPushButton *btn_recipientCancel = nullptr;// 取消
    // Import: the staged files and the upload panel.
    QPushButton *btn_upload = nullptr;         // 上传文件
    ui::DataGrid *grid_import = nullptr;
    ui::SqlGridModel *model_import = nullptr;
    QWidget *panel_upload = nullptr;
    QLineEdit *ed_ifname = nullptr;            // 文件名称：
    QLineEdit *ed_ifpath = nullptr;            // 文    件：(read only)
    QPushButton *btn_browse = nullptr;         // 浏览...
    QLineEdit *ed_ifno = nullptr;              // 预算指标文号：
    QPushButton *btn_uploadBack = nullptr;     // 返回
    QPushButton *btn_uploadGo = nullptr;       // 上传
    QProgressBar *pb_upload = nullptr;         // the upload's rows
    QProgressBar *pb_import = nullptr;         // the import's rows, at the foot of the import page

    // What the recipient list's "发送" does.
    enum class Sending { None, ToSecondLevel, PassAtSecondLevel, PassOn };
    void showSendList(bool filtered);
    void showSecondLevelList(bool filtered);
    void showReviewList(bool filtered);
    void openRecipients(Sending sending);
    void sendToRecipient();
    void returnAtSecondLevel();
    void returnAtReview();
    // Hides the review page's "选择>>" words.
    void closeReviewChooser();
    void showStagedFiles();
    void openUpload();
    void chooseSheet(const QString &path);
    void uploadSheet();
    void actOnStagedFile(int row, const QString &field);

    // The current budget unit (number 0: none) and the operator's display name.
    int budgetUnit() const { return m_unitNumber; }
    QString operatorName() const;

    // Pages, as the menu opens them.
    void openEntryPage();
    void openModifyList();
    void openDeleteList();
    void openQueryPage();
    void openReviewPage();
    void openSendList();
    void openSecondLevelList();
    void openImportPage();
    QString pagePath() const;

    // Entry
    void openPick(PickPanel &pick);
    void searchPick(PickPanel &pick);
    void addPickName(PickPanel &pick);
    void removePickName(PickPanel &pick);
    void pickRow(PickPanel &pick, int row);
    bool saveBudget();
    void resetEntry();

    // Lists
    void showOwnList(OwnList &list, bool filtered);
    // The 操作 of a row: modify opens the entry page on it, delete deletes it (after the question).
    void actOnRow(OwnList &list, int row);

    // Query
    void queryBudgets(bool filtered);
    bool exportQuery(const QString &path = {});

    // 预算结转
    void carryOver();

    void openTablePage();
    void openPaymentQuery();
    void queryPayments();
    void resetPaymentQuery();

    // The year lists' years: 2000 to 2020 and up to the current year.
    static QStringList listYears();

protected:
    void showEvent(QShowEvent *event) override;
    // a click on a dictionary field opens its pick panel
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildEntryPage();
    PickPanel buildPick(const QString &name, QLineEdit *field, QLineEdit *number, QWidget *page);
    void connectPick(PickPanel &pick);
    void buildOwnList(OwnList &list, const QString &name, const QString &label);
    void buildQueryPage();
    void buildTablePage();
    void buildPaymentPages();
    // The pages of the sending, the reviews and the import.
    void buildReviewPages();
    void showPage(QWidget *page, const QString &path);
    void fillUnitTree();
    BudgetDictionary dictionaryOf(const PickPanel &pick) const;

    // The budget's own columns of a list row, as the list shows them: what an action on the row
    // passes as loaded, so that a change made since the list was shown refuses it.
    QVariantMap listedRow(const OwnList &list, int row) const;
    void actOnReviewRow(OwnList &list, int row);
    // The status bar's progress panel, shown at once (empty: cleared).
    void showProgressText(const QString &text);
    void buildReviewList(OwnList &list, QWidget *page);
    QString m_chosen;             // the budget the review pages act on
    QVariantMap m_chosenLoaded;   // it as loaded (send list, second-level review)
    Sending m_sending = Sending::None;

    int m_unitNumber = 0;
    QVariantMap m_loaded;   // the budget being modified, as loaded
};

}  // namespace quorin::workflow
