#pragma once
// "租赁明细查询": the clerk's desk over the leases. The unit tree chooses the owning unit (the
// lists then hold its leases; before any choice, those of every unit the operator may see), the
// lessee list one lessee of it, the filter boxes and the combined filter other selections, and a
// double click on a lease document that document alone. The seven tabs list the documents, the
// rent items, the settled items, the other payments, the leased items, the receipts and the
// overdue items; their context menus refund, reverse, undo, delete and terminate, the bottom bar
// prints and opens the yearly rent card.
//
// The unit chosen last is kept for the rest of the program's run: the form opens on it again.

#include <QStringList>
#include <QVariantMap>

#include "leases/logic/LeaseQueries.h"
#include "ui/forms/Form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorin::assets {
class QueryConditionPanel;
}
namespace quorin::ui {
class DataGrid;
class DateInput;
class RowsGridModel;
class SqlGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::leases {

class YearlyCardPanel;
class LeaseListModel;

class Tfrm_zpcx : public ui::Form {
    Q_OBJECT
public:
    Tfrm_zpcx(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("租赁明细查询"); }
    static QString twinCommandName() { return QStringLiteral("租赁查询"); }

    // The context menus' commands (also reached through the menus' actions).
    void refundFromDocument(const QString &type);
    void refundFromSettledItem();
    void confirmRefund();
    void reverseSettlement();
    void undoSettlements();
    void deleteReceipt();
    void terminateLease();
    void collectForDocument();
    void showCombinedFilter();
    void runCombinedFilter();
    // "预  浏" of the print options: closes them once a paper and a direction are chosen.
    void closePrintOptions();

    QComboBox *PaperSize = nullptr;
    QComboBox *PrintDirection = nullptr;

private:
    // left
    ui::UnitCheckTree *TreeView1 = nullptr;
    ui::DataGrid *DBGrid4 = nullptr;
    ui::RowsGridModel *m_lesseeModel = nullptr;
    QLineEdit *edit_kh = nullptr;
    // filter boxes: the box, its edit and the column, in the order their conditions join
    struct FilterBox {
        QCheckBox *box;
        QLineEdit *edit;
        QString column;
    };
    QList<FilterBox> m_filters;
    QLineEdit *CQDW_EDIT = nullptr;
    QLineEdit *CZKH_EDIT = nullptr;
    // the lists
    QTabWidget *PageControl1 = nullptr;
    ui::DataGrid *DBGridEh3 = nullptr;   // 租赁单列表
    ui::DataGrid *DBGridEh2 = nullptr;   // 出租应收列表
    ui::DataGrid *DBGridEh1 = nullptr;   // 租金已收列表
    ui::DataGrid *DBGrid5 = nullptr;     // 其他款项查询
    ui::DataGrid *DBGridEh4 = nullptr;   // 出租资产列表
    ui::DataGrid *DBGridEh5 = nullptr;   // 收款明细
    ui::DataGrid *DBGridEh6 = nullptr;   // 租金到期未缴客户
    LeaseListModel *m_documents = nullptr;
    ui::SqlGridModel *m_payments = nullptr;   // the same documents, as the other payments show them
    LeaseListModel *m_items = nullptr;
    ui::SqlGridModel *m_settled = nullptr;
    ui::SqlGridModel *m_leased = nullptr;
    ui::SqlGridModel *m_receipts = nullptr;
    ui::SqlGridModel *m_overdue = nullptr;
    QRadioButton *m_dueToday = nullptr;
    QLineEdit *Edit9 = nullptr;
    // the bottom bar
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button12 = nullptr;
    QPushButton *Button18 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    YearlyCardPanel *m_card = nullptr;
    // the refund window
    QDialog *tool_skmx_dj = nullptr;
    QLineEdit *db_zrbm = nullptr;
    QLineEdit *db_djh = nullptr;
    QLineEdit *db_name = nullptr;
    QLineEdit *tk_user = nullptr;
    QComboBox *tk_Skr = nullptr;
    ui::DateInput *tk_Optiondate = nullptr;
    QLineEdit *tk_Price = nullptr;
    QLineEdit *tk_bz = nullptr;
    QComboBox *tk_type = nullptr;
    QCheckBox *t_yprice = nullptr;
    QVariantMap m_refundRow;
    bool m_refundIsItem = false;
    // the combined filter's panel
    QDialog *m_conditionsWindow = nullptr;
    // "动态浏览": the print options
    QDialog *m_printOptions = nullptr;
    assets::QueryConditionPanel *m_conditions = nullptr;

    LeaseSelection m_selection;        // what the lists hold
    QString m_unitName;                // the unit chosen in the tree (empty: none)

    LeaseOrder order() const;
    bool openLists(const LeaseSelection &selection, bool documents, bool receipts);
    void openList(ui::SqlGridModel *model, const ListQuery &list);
    void chooseUnit();
    void chooseLessee();
    void typedLessee();
    void runFilter();
    void chooseDocument();
    void showItemReceipts(bool rentOnly);
    void showOtherPayments();
    void collectItem();
    void refresh();
    void pageChanged();
    void listOverdue();
    void printReceivables();
    void printDeposits();
    void printOverdueNotice();
    void showCard();
    void showRefundWindow(const QString &type, const QVariantMap &row, bool isItem, const QString &payee);
    QVariantMap currentDocument() const;
    static QVariantMap rowOf(const ui::DataGrid *grid, int row);
    static QList<QVariantMap> rowsOf(const ui::DataGrid *grid);
};

}  // namespace quorin::leases
