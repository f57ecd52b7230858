#pragma once
// TFrm_dwfdc "单位各类资产一览表": the unit profiles (logic/UnitProfiles.h) listed by code at the
// left (DBGrid1), the profile of the row chosen on the page "单位概况" and its unit's cards on eight
// asset pages (PageControl1). "增 加" empties the profile and becomes "保 存" until the second press
// saves or the list moves; "修 改", "删 除", "打印预览" and "打 印" act on the code typed. The list and
// the default-unit check are read when the window opens and after every save, not on every
// activation, so a preview or a message keeps what is typed.

#include <QHash>
#include <QList>

#include "inventory/logic/UnitProfiles.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::inventory {

class TFrm_dwfdc : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_dwfdc(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DataGrid *DBGrid1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QHash<QString, QLineEdit *> edits;   // by column: edit_dwbm ... edit_cyxmj
    QComboBox *cmbbox_lb = nullptr;
    QCheckBox *CheckBox_mrdw = nullptr;
    QList<ui::DataGrid *> sheets;        // the eight asset pages
    QPushButton *BitBtn_add = nullptr;
    QPushButton *BitBtn_delete = nullptr;
    QPushButton *BitBtn_change = nullptr;
    QPushButton *BitBtn_preview = nullptr;
    QPushButton *BitBtn_print = nullptr;

    bool adding() const;
    bool add();
    bool change();
    bool remove();
    bool previewProfile(bool toPrinter);

protected:
    void showEvent(QShowEvent *event) override;

private:
    ui::SqlGridModel *m_list = nullptr;
    QList<ui::SqlGridModel *> m_sheets;
    bool m_opened = false;

    void build();
    void openList();
    void showRow(int row);
    void clearProfile();
    ProfileValues typed() const;
    void setAdding(bool on);
    void pageChanged(int page);
};

}  // namespace quorin::inventory
