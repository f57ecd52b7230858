#pragma once
// The workbench sheet "清查对比未报单位": the inventory-check units that have not reported the
// quarter, one level at a time (adv_qcfmb), with the note editor "未报单位情况编辑" (GroupBox1),
// the unit editor "编辑清查单位信息" (GroupBox2) and the column setting "页面设置" (GroupBox3).
// The window's "编辑清查单位" shows the unit editor (showUnitEditor) and its "整   理" runs tidy().

#include <QList>
#include <functional>
#include <optional>

#include "workbench/forms/WorkbenchPage.h"
#include "workbench/logic/InventoryUnits.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace quorin::workbench {

class InventoryUnitsPage : public WorkbenchPage {
    Q_OBJECT
public:
    InventoryUnitsPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent = nullptr);

    // The units below the window's current unit that have not reported, with the stored widths.
    void reload() override;
    // "编辑清查单位".
    void showUnitEditor();
    // "整   理": asks, then derives the flags of the window's year and recounts the departments.
    // True when it ran.
    bool tidy();

    // Switching sheets hides the note editor.
    void hideNoteEditor();
    QTableWidget *grid() const { return m_grid; }

signals:
    // "上  级" at the top: the window's unit list goes up to the logged-in unit's own row.
    void unitListToOwnRowRequested();
    // "整   理" changed the department counts.
    void departmentCountsChanged();

private:
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    QGroupBox *m_noteBox = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QLabel *m_noteColumn = nullptr;
    QLabel *m_noteRow = nullptr;
    QGroupBox *m_editor = nullptr;
    QRadioButton *m_treeMode = nullptr;
    QRadioButton *m_coverMode = nullptr;
    QLineEdit *m_oldCode = nullptr;
    QLineEdit *m_newCode = nullptr;
    QLineEdit *m_newName = nullptr;
    QLineEdit *m_upper = nullptr;
    QGroupBox *m_columnsBox = nullptr;
    QList<QCheckBox *> m_columnChecks;

    InventoryUnitList m_list;
    int m_column = -1;   // the cell clicked last; -1 before the first click
    int m_row = -1;      // its data row (0-based), -1 before the first click
    bool m_filling = false;

    void fill(const InventoryUnitList &list);
    // Whether a row was clicked (else says so).
    bool rowRemembered();
    // Lists the level the call selects, when it selects one, with its first row current.
    void showLevel(const std::function<std::optional<InventoryUnitList>()> &select);
    void cellClicked(int row, int column);
    void down();
    void up();
    void search();
    void saveNote();
    void saveList();
    void userFlagPicked(int row, const QString &flag);
    void openColumnSetting();
    void applyColumnSetting();
    void applyStoredWidths();
    void changeCode();
    void deleteUnit();
    QString cellText(int row, int column) const;
};

}  // namespace quorin::workbench
