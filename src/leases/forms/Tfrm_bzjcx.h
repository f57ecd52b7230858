#pragma once
// "保证金查询": the lease documents of the owning unit clicked in the unit tree, with the
// guarantee deposit received and refunded, filtered by the ticked criteria and printed as
// "保证金明细表".

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class DateInput;
class RowsGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::leases {

struct DepositFilter;

class Tfrm_bzjcx : public ui::Form {
    Q_OBJECT
public:
    Tfrm_bzjcx(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("租赁保证金查询"); }

private:
    ui::UnitCheckTree *TreeView1 = nullptr;
    QLabel *Label2 = nullptr;               // the owning unit clicked (hidden)
    QCheckBox *CheckBox1 = nullptr;         // 单据日期
    QCheckBox *CheckBox2 = nullptr;         // 单据号
    QCheckBox *CheckBox3 = nullptr;         // 资产名称
    QCheckBox *CheckBox4 = nullptr;         // 交款日期
    QLineEdit *djh = nullptr;
    QLineEdit *name = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    ui::DateInput *DateTimePicker1 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    ui::RowsGridModel *m_model = nullptr;
    QList<QVariantMap> m_documents;         // the documents listed by the last query
    bool m_queried = false;

    void chooseUnit(QTreeWidgetItem *item);
    DepositFilter filter() const;
    void query();
    void previewList();
};

}  // namespace quorin::leases
