#pragma once
// What the two statistics windows of the books share: the banner title over the window, the grey
// "制表人：" field with the operator's name, the fixed grid of figures beside its row labels
// ("SGrid1") and the button row 清屏, 统计, 预览, 打印, 退出.

#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace quorin::books {

// The banner title.
QLabel *BookTableBanner(const QString &text, QWidget *parent);
// "制表人：" and its grey, read-only field ("Ed_user") showing the name, added to the row.
QLineEdit *AddTabulatorField(QHBoxLayout *row, const QString &operatorName, QWidget *parent);
// The grid of rows x columns of figures, the row labels at its left and the column captions over
// it; nothing in it can be edited.
QTableWidget *BookFiguresGrid(const QStringList &rowLabels, const QStringList &columnCaptions, QWidget *parent);
// Empties every cell.
void ClearFiguresGrid(QTableWidget *grid);
// Writes the row's figure texts, right-aligned.
void SetGridRow(QTableWidget *grid, int row, const QStringList &texts);

struct BookTableButtons {
    QPushButton *clear = nullptr;
    QPushButton *compute = nullptr;
    QPushButton *previewButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *exit = nullptr;
};
// "清屏", "统计", "预览", "打印", "退出" at the right of the row.
BookTableButtons AddBookTableButtons(QHBoxLayout *row, QWidget *parent);

}  // namespace quorin::books
