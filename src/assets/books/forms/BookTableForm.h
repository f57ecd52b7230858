#pragma once
// The base of the two statistics windows of the books: the banner title over the window, the
// row of the window's dates with the grey "制表人：" field ("Ed_user", the operator's name), the
// fixed grid of figures beside its row labels ("SGrid1") and the buttons 清屏, 统计, 预览, 打印,
// 退出. The window keeps the run of the table it computed last (dropped when it closes); 预览 and
// 打印 print that run, and do nothing before one.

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

namespace quorin::books {

class BookTableForm : public ui::Form {
    Q_OBJECT
public:
    ~BookTableForm() override;

    QLineEdit *Ed_user = nullptr;
    QTableWidget *SGrid1 = nullptr;

    // "清屏" empties the grid (the table computed stays); "统计" computes, stores and shows it.
    void clearGrid();
    virtual bool compute() = 0;
    bool previewTable();
    bool printTable();

protected:
    BookTableForm(const ui::FormContext &context, QWidget *parent);
    // Builds the window: the banner, the dates (added to the row by the caller), the grid.
    void buildTable(const QString &banner, const std::function<void(QHBoxLayout *)> &addDates,
                    const QStringList &rowLabels, const QStringList &columnCaptions);
    // Writes a row of figure texts into the grid, right-aligned.
    void setGridRow(int row, const QStringList &texts);
    // The printed table of the run computed last.
    virtual report::LaidOutDocument tableDocument() const = 0;
    void changeEvent(QEvent *event) override;

    ScratchRun m_table;
};

}  // namespace quorin::books
