#pragma once
// "资产出租登记管理": the lease registration. The clerk chooses the owning unit in the unit tree,
// the asset to let from its cards (or types it), fills the header and the leased item, adds the
// item to the item grid, generates the rent schedule ("标准租金初始化", kept in the form's memory
// until the save) and saves the document; in the modes 删除 and 修改 the document list chooses the
// document to delete or change. The particular amounts panel keeps the document's extra amounts;
// "打印预览" shows the lease sheet.

#include <QList>
#include <QVariantMap>

#include "leases/logic/ItemPanelFigures.h"
#include "leases/logic/LeaseDocuments.h"
#include "leases/logic/LeaseRegister.h"
#include "leases/logic/RentSchedule.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class DateInput;
class EntryLinesGrid;
class RowsGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::leases {

class Tfrm_czdj : public ui::Form {
    Q_OBJECT
public:
    Tfrm_czdj(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("非转经租赁单"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // header (Panel1)
    QComboBox *q_dw = nullptr;
    QLineEdit *djh = nullptr;
    ui::DateInput *djdate = nullptr;
    QLineEdit *office = nullptr;
    QComboBox *zrr = nullptr;
    QLineEdit *tel1 = nullptr;
    QComboBox *czuser = nullptr;
    QLineEdit *tel = nullptr;
    QComboBox *xmname = nullptr;
    QComboBox *hth = nullptr;
    QComboBox *czclass = nullptr;
    QLineEdit *znjbz = nullptr;
    QLineEdit *bz = nullptr;
    // leased item (Panel2)
    QComboBox *cz_name = nullptr;
    QComboBox *cz_units = nullptr;
    QLineEdit *cz_num = nullptr;
    QLineEdit *address = nullptr;
    QComboBox *Edit16 = nullptr;   // 交租方式
    ui::DateInput *cz_qoptiondate = nullptr;
    ui::DateInput *cz_zoptiondate = nullptr;
    QLineEdit *jssl = nullptr;
    QComboBox *Edit10 = nullptr;   // the period unit
    QLineEdit *Edit11 = nullptr;   // 租金标准
    QLineEdit *bzprice = nullptr;
    QLineEdit *dr_price = nullptr;
    QLineEdit *T_DATE = nullptr;
    QLineEdit *T_PRICE = nullptr;
    QLineEdit *Edit7 = nullptr;    // 合同金额
    QLineEdit *Edit4 = nullptr;    // with the extra days
    QLineEdit *Edit14 = nullptr;   // 交款期限调整天数
    QLineEdit *Edit6 = nullptr;    // 中止日期
    QLineEdit *Edit8 = nullptr;
    QLineEdit *Edit15 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit13 = nullptr;
    QLineEdit *Edit17 = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *type1 = nullptr;
    QString m_endBeforeExtraDays;  // DateTimePicker2
    QTableWidget *SGrid1 = nullptr;
    // annual increase (Pan_n)
    QCheckBox *CheckBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *ch_qtbz = nullptr;
    // left (Panel8)
    ui::UnitCheckTree *TreeView2 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    ui::RowsGridModel *m_assetsModel = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *fixtureno = nullptr;
    // modes and the document list
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;
    ui::RowsGridModel *m_documentsModel = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button10 = nullptr;
    // floating windows
    QFrame *tool_zrbm = nullptr;
    ui::UnitCheckTree *TreeView1 = nullptr;
    QFrame *ToolWindow971 = nullptr;
    ui::DataGrid *DBGrid3 = nullptr;
    ui::RowsGridModel *m_earlierModel = nullptr;
    // particular amounts (Panel10)
    QFrame *Panel10 = nullptr;
    QLineEdit *price = nullptr;
    ui::DateInput *DateTimePicker1 = nullptr;
    QLineEdit *qtbz = nullptr;
    ui::EntryLinesGrid *SGrid2 = nullptr;
    QLabel *m_hint = nullptr;      // StatusBar1's panel 5
    QFrame *Pan_n = nullptr;
    QScrollArea *scroll = nullptr;   // the right side, which scrolls on a small screen

    QString m_ownerCode;                    // the owning unit chosen
    LeaseDocument m_loaded;                 // the document loaded (删除, 修改)
    QList<QVariantMap> m_documents;         // the document list as shown
    QList<QVariantMap> m_assets;            // the asset list as shown
    QList<QVariantMap> m_earlier;           // the earlier leases shown
    QList<QVariantMap> m_particulars;       // the particular amounts as the panel loaded them
    RentSchedule m_schedule;                // the schedule last generated
    QList<OtherRentStandard> m_otherStandards;   // stored under the number shown
    bool m_filling = false;                 // the program is setting fields: no live figures

    LeaseMode mode() const;
    LeaseHeader header() const;
    LeasedItem shownItem() const;           // the item grid's item (empty without one)
    void showItem(const LeasedItem &item);   // into the item grid
    // The item panel: each text of the item and the box that shows it.
    struct PanelField {
        QString LeasedItem::*field;
        QWidget *widget;
    };
    QList<PanelField> m_panelFields;        // in the order of the field table
    void buildItemPanel(QWidget *panel, QGridLayout *grid);
    LeasedItem panelItem() const;           // the item panel's values
    void setItemFields(const LeasedItem &item);

    void drawNumber();
    void clearForm();
    void chooseOwner(const QString &unitCode);
    void ownerClicked(QTreeWidgetItem *item);
    void listAssets(const QString &codeText);
    void assetChosen();
    void assetNameTyped(const QString &name);
    void findEarlierLeases();
    void earlierLeaseChosen();
    void lesseeChanged(const QString &name);
    void personChanged(const QString &name);
    void addItem();
    void itemClicked();
    void modeChanged();
    void listDocuments(const LeaseDocumentFilter &filter);
    void documentChosen();
    void loadDocument(const QString &number);
    void moveDocument(int step);
    void save();
    bool generate();
    void showSchedule();
    void openOtherStandards(bool ticked);
    void loadOtherStandards();
    void openParticularAmounts();
    void addParticularAmount();
    void saveParticularAmounts();
    void previewSheet();
    // the live term and contract amount of the item panel
    // every figure of the item panel from the logic (ItemPanelFigures.h), whichever field changed
    ItemPanelFigures itemFigures() const;
    void showContractAmount();
    void rentChanged();
    void datesChanged(bool endChanged);
    void paymentModeChanged();
    void countChanged();
    void extraDaysChanged();
    void showAmountWithExtraDays();
};

}  // namespace quorin::leases
