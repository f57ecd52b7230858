#pragma once
// Tfrm_shrk "上报数据导入汇总库": the units of the receive database, ticked and, where a unit is known
// under another code, mapped onto a unit of the summary database, are taken over into the summary
// database.

#include <functional>

#include "summary/logic/SummaryImport.h"
#include "ui/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace quorin::summary {

class Tfrm_shrk : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_shrk(const ui::FormContext &context, QWidget *parent = nullptr);

    // The grid's columns.
    enum Column { RowNumber, Ticked, LevelCode, UnitCode, UnitName, ParentCode, ColumnCount };

    QTableWidget *Editgrid = nullptr;
    QGroupBox *GB_HZFMB = nullptr;   // "原库单位查询"
    QLineEdit *Edit1 = nullptr;      // the search text
    QPushButton *BitBtn3 = nullptr;  // "查  询"
    QTableWidget *DBGridEh1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QLabel *Label9 = nullptr;
    QProgressBar *pro_max = nullptr;

    // The receive database (the console's, unless a test gives another).
    std::function<const db::Database &()> receiveDatabase;

    // Loads the units of the receive database into the grid, every one unticked.
    void FormShow();
    // The search panel over the form for the grid row (from 1), its unit name as the search text.
    void EditgridEllipsClick(int row);
    // "查  询": lists the summary database's units whose name holds the search text.
    void searchUnits();
    // A double click in the found units: the chosen unit's level code, code, name and parent code go
    // into the grid row the panel was opened for; the panel closes in any case.
    void DBGridEh1DblClick();
    // "确定导入": true when the import ran.
    bool importUnits();

    // The grid's rows as the import takes them.
    QList<ReceivedUnit> gridUnits() const;

private:
    QList<ReceivedUnit> m_loaded;   // what each grid row is called in the receive database
    QList<SummaryUnit> m_found;
    int m_searchRow = 0;
};

}  // namespace quorin::summary
