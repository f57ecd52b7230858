#pragma once
// The query list of the workbench window: the query panel (Panel17) that collects cells picked in
// the report grids and lists them for many units, and the result panel (Panel18) that shows such a
// list, or the grid tools' subtotals, with footers and an export to a spreadsheet.

#include <QList>
#include <QPointer>

#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/QueryList.h"

class QButtonGroup;
class QListWidget;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::annualworkbench {

class QueryListPanels : public QueryList {
public:
    // Without `queryPanel` only the result panel is built (queryPanel() is null).
    QueryListPanels(WorkbenchHost &host, QWidget *parent, bool queryPanel = true);
    ~QueryListPanels() override;

    QWidget *queryPanel() override { return m_query; }
    QWidget *resultPanel() override { return m_result; }
    void cellDoubleClicked(QAbstractItemView *grid, const QModelIndex &index) override;
    void showResult(const QStringList &titles, const QList<QVariantList> &rows, int footerFrom) override;

    // 查询分析 and 退出查询: shows the query panel, or hides it when shown.
    void toggleQueryPanel();
    const QList<PickedCell> &picks() const { return m_picks; }
    // 统  计: lists the picked cells for the chosen units and shows the result panel.
    bool listPickedCells();
    // 导Excel: writes the result to a workbook, asking for the file when no path is given; true when
    // written.
    bool exportResult(QString path = {});

private:
    WorkbenchHost &m_host;
    QPointer<QWidget> m_query;
    QPointer<QWidget> m_result;
    QListWidget *m_captions = nullptr;   // select_list_caption
    QListWidget *m_picked = nullptr;     // select_list_date: what each title stands for
    QButtonGroup *m_scope = nullptr;
    ui::DataGrid *m_grid = nullptr;
    ui::RowsGridModel *m_model = nullptr;
    QList<PickedCell> m_picks;

    void buildQueryPanel(QWidget *parent);
    void buildResultPanel(QWidget *parent);
    void removePick();
    void clearPicks();
    void movePick(int step);
};

}  // namespace quorin::annualworkbench
