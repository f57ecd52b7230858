#pragma once
// The base of the windows of an inventory-check or increase/decrease table by category (the books',
// the assets' by class): the banner title over the window, the row of the window's dates with the
// grey "制表人：" field (the operator's name), the fixed grid of figures beside its row labels
// ("SGrid1"), an optional side panel at the left (a unit list) and the buttons 清屏, 统计, 预览, 打印,
// 退出, their object names given by the window. The window keeps the run of the table it computed
// last (dropped when it closes); 预览 and 打印 print the table, and do nothing before there is one.

#include <QStringList>
#include <functional>

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QHBoxLayout;
class QLineEdit;
class QTableWidget;

namespace quorin::report {
class LaidOutDocument;
}

namespace quorin::assets {

// The object names of the window's inputs.
struct CheckTableNames {
    QString user = QStringLiteral("Ed_user");
    QString clear = QStringLiteral("Btn_clear");
    QString compute = QStringLiteral("Btn_compute");
    QString preview = QStringLiteral("Btn_preview");
    QString print = QStringLiteral("Btn_print");
    QString exit = QStringLiteral("Btn_exit");
};

class CheckTableForm : public ui::Form {
    Q_OBJECT
public:
    ~CheckTableForm() override;

    QLineEdit *Ed_user = nullptr;
    QTableWidget *SGrid1 = nullptr;

    // "清屏" empties the grid (the table computed stays); "统计" computes, stores and shows it.
    void clearGrid();
    virtual bool compute() = 0;
    bool previewTable();
    bool printTable();

protected:
    CheckTableForm(const ui::FormContext &context, QWidget *parent);
    // Builds the window: the banner, the dates (added to the row by the caller), the grid.
    void buildTable(const QString &banner, const std::function<void(QHBoxLayout *)> &addDates,
                    const QStringList &rowLabels, const QStringList &columnCaptions, const CheckTableNames &names = {},
                    QWidget *side = nullptr);
    // True when there is a table to print: by default, a run computed.
    virtual bool hasTable() const { return !m_table.isEmpty(); }
    // Writes a row of figure texts into the grid, right-aligned.
    void setGridRow(int row, const QStringList &texts);
    // The printed table of the run computed last.
    virtual report::LaidOutDocument tableDocument() const = 0;
    void changeEvent(QEvent *event) override;

    ScratchRun m_table;
};

}  // namespace quorin::assets
