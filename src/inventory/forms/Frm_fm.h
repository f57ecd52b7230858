#pragma once
// TFrm_fm "封面录入": the inventory cover (logic/Cover.h). The stored cover is loaded when the window
// opens and after a save, so what is typed survives a preview or a message. "..." beside a code
// opens its pick list over the form: the institution classes (Tv_xzls), the department codes
// (Panel3 with DBGrid1) and the regions (Tv_xzls1, for xzls or officezip); a double click copies
// the code and closes the list. "保存" (Button1), "导出" (Button3), "打印" (Button4), "退出" (Button2).

#include <QHash>
#include <QList>

#include "inventory/logic/Cover.h"
#include "ui/forms/Form.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::inventory {

class TFrm_fm : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_fm(const ui::FormContext &context, QWidget *parent = nullptr);

    QHash<QString, QLineEdit *> edits;   // by column: dwmc, duty, ..., qt
    QList<QRadioButton *> natures;       // RB1 .. RB5
    QList<QRadioButton *> levels;        // RB6 .. RB10
    QComboBox *reporttype = nullptr;
    QTreeWidget *Tv_xzls = nullptr;
    QTreeWidget *Tv_xzls1 = nullptr;
    QFrame *Panel3 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    QLineEdit *Edit1 = nullptr;          // the region list's target: "1" xzls, "2" officezip

    CoverValues typed() const;
    bool save();
    bool exportCover();
    bool printCover();
    // The pick lists.
    void showClasses();
    void showDepartmentCodes();
    void showRegions(const QString &target);
    void pickClass(QTreeWidgetItem *item);
    void pickDepartmentCode();
    void pickRegion(QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape closes an open pick list, not the form behind it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QButtonGroup *m_natures = nullptr;
    QButtonGroup *m_levels = nullptr;
    ui::SqlGridModel *m_codes = nullptr;
    bool m_loaded = false;

    void build();
    void load();
    void placeOver(QWidget *popup, QWidget *field);
};

}  // namespace quorin::inventory
