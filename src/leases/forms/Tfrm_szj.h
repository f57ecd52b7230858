#pragma once
// Tfrm_szj "租金收益登记": the money a lessee pays against one lease document. The clerk chooses the
// owning unit (the unit highlighted in the tree of "...."), the lessee or an address, and the
// document; its open rent items fill the
// grid. "保   存" settles the ticked items ("001 租金") or records a one-off payment of the kind
// chosen; "租金调整" adjusts the ticked items; "收据打印" prints the receipt of the first row when it
// is ticked; "删除单据" deletes the document (asked first); "明   细" opens the part payments of the
// current item. Opened with arguments (RentCollectionCommands.h) it starts from them.

#include <QList>
#include <QVariantMap>

#include "leases/logic/RentCollection.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace quorin::ui {
class DateInput;
class TickGrid;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::leases {

class Tfrm_szj : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_szj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_szj() override;

    // the grid's columns
    enum Column {
        Tick, Item, Deadline, State, Due, LateFee, Adjustment, Remission, Received, OtherFees, Total, Note, AssetName,
        ColumnCount
    };

    QComboBox *q_dw = nullptr;
    QPushButton *Button4 = nullptr;   // "....": the unit tree
    QGroupBox *Panel2 = nullptr;      // the tree's panel
    ui::UnitCheckTree *TreeView1 = nullptr;
    QLineEdit *address = nullptr;
    QComboBox *jkuser = nullptr;
    QComboBox *kxxz = nullptr;
    QComboBox *djh = nullptr;
    QComboBox *jsfs = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QComboBox *skuser = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *sprice = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *invoicelx = nullptr;
    QCheckBox *ssbz = nullptr;
    ui::TickGrid *SGrid1 = nullptr;
    QLabel *Label19 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *Button2 = nullptr;   // "保   存"
    QPushButton *Button5 = nullptr;   // "租金调整"
    QPushButton *ertr = nullptr;      // "明   细"
    QPushButton *Button8 = nullptr;   // "收据打印"
    QPushButton *Button1 = nullptr;   // "删除单据"
    QPushButton *Button3 = nullptr;   // "退   出"
    QGroupBox *Panel1 = nullptr;      // "租赁单租金调整"
    QLineEdit *Edit4 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button6 = nullptr;   // "确  定"
    QPushButton *Button7 = nullptr;   // "取  消"

    // The status bar's panel (0 "操作员", 1 the operator, 2 "操作日期", 4 "说明", 5 the column's field).
    QString statusPanel(int panel) const;

private:
    QList<QVariantMap> m_loaded;
    OneOffState m_oneOff;   // the chosen document's one-off amounts and receipts as loaded
    QList<QLabel *> m_panels;

    QString m_unitCode;   // the owning unit chosen in the tree

    void showUnitTree();
    void unitChosen(const QString &code);
    void lesseeChosen();
    void searchAddress();
    void documentChosen();
    void loadItems(const QString &number);
    void clearItems();
    // The 状况 text of each item, with what its receipts hold now.
    QStringList itemStates(const QList<QVariantMap> &items) const;
    void kindChosen();
    void rowClicked(int row, int column);
    void tickChanged(int row, bool ticked);
    void rowEntered(int row, int column);
    void save();
    void settleRent();
    void recordOneOff();
    void showAdjustment();
    void adjustRent();
    void printReceipt();
    void deleteDocument();
    void openPayments();
    CollectionHeader typedHeader() const;
    QString cell(int row, int column) const;
};

}  // namespace quorin::leases
