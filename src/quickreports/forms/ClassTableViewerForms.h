#pragma once
// The class-table viewers. Seven of one design (ClassTableViewerForm): the year box nd, the unit
// tree TreeView1 ("树型结构") and the unit list CheckListBox1 with "统  计" (Button1) and
// "反  选" (Button2); a click on a unit lists its rows of the year in DBGrid1 and its sub-units in
// the list, "统  计" the sums over the units ticked; "预览(&V)" (BitBtn4, and "打印(&P)" BitBtn3
// where it acts) previews the rows shown under the unit's name. The change-table viewer TFrm_hzbdb
// places a unit's gzbdb rows in the fixed grid SGrid1 by class.

#include "core/data/ListQuery.h"
#include "quickreports/logic/ClassTableViewers.h"
#include "ui/forms/Form.h"
#include "ui/units/UnitPane.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::quickreports {

class ClassTableViewerForm : public ui::Form {
    Q_OBJECT
public:
    ClassTableViewerForm(const ui::FormContext &context, const ClassTableViewer &viewer, QWidget *parent = nullptr);

    QComboBox *nd = nullptr;
    ui::UnitPane *PageControl1 = nullptr;   // the unit pane: TreeView1, CheckListBox1
    ui::UnitCheckTree *TreeView1 = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;

    // True when the grid lists the unit's rows.
    bool TreeView1Click(QTreeWidgetItem *item);
    bool sumTickedUnits();
    // True when a page was previewed.
    bool previewReport();

private:
    const ClassTableViewer &m_viewer;
    ui::SqlGridModel *m_model = nullptr;
    ListQuery m_rows;
    QString m_unitName;

    bool showRows(const ListQuery &rows);
};

#define QUORIN_CLASS_TABLE_VIEWER(Class, unit)                                                                    \
    class Class : public ClassTableViewerForm {                                                                   \
    public:                                                                                                       \
        explicit Class(const ui::FormContext &context, QWidget *parent = nullptr)                                 \
            : ClassTableViewerForm(context, ClassTableViewerOf(QStringLiteral(unit)), parent)                     \
        {                                                                                                         \
        }                                                                                                         \
    };
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz11tj, "hz11tj")
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz6zj, "hz6zj")
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz11zj, "hz11zj")
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz4tj, "hz4tj")
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz4zj, "hz4zj")
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz16tj, "hz16tj")
QUORIN_CLASS_TABLE_VIEWER(Tfrm_hz16zj, "hz16zj")
#undef QUORIN_CLASS_TABLE_VIEWER

class TFrm_hzbdb : public ui::Form {
    Q_OBJECT
public:
    TFrm_hzbdb(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *TreeView1 = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *Ed_jbr1 = nullptr;
    QTableWidget *SGrid1 = nullptr;

    bool TreeView1Click(QTreeWidgetItem *item);
    // "清屏": every cell blank.
    void clearScreen();
    // "预览": true when a page was previewed.
    bool previewReport();

private:
    QString m_unitName;
    bool m_shown = false;
};

}  // namespace quorin::quickreports
