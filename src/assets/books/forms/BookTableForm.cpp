#include "assets/books/forms/BookTableForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/forms/Widgets.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

QLabel *BookTableBanner(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(u"Label_title"_s);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QLineEdit *AddTabulatorField(QHBoxLayout *row, const QString &operatorName, QWidget *parent)
{
    QLineEdit *edit = ui::NamedLineEdit("Ed_user", parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette grey = edit->palette();
    grey.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
    edit->setPalette(grey);
    edit->setText(operatorName);
    row->addWidget(new QLabel(u"制表人："_s, parent));
    row->addWidget(edit);
    return edit;
}

QTableWidget *BookFiguresGrid(const QStringList &rowLabels, const QStringList &columnCaptions, QWidget *parent)
{
    auto *grid = new QTableWidget(int(rowLabels.size()), int(columnCaptions.size()), parent);
    grid->setObjectName(u"SGrid1"_s);
    grid->setVerticalHeaderLabels(rowLabels);
    grid->setHorizontalHeaderLabels(columnCaptions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setMinimumSectionSize(40);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setWordWrap(true);
    ClearFiguresGrid(grid);
    return grid;
}

void ClearFiguresGrid(QTableWidget *grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        SetGridRow(grid, r, QStringList());
}

void SetGridRow(QTableWidget *grid, int row, const QStringList &texts)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(texts.value(c));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, c, item);
    }
}

BookTableButtons AddBookTableButtons(QHBoxLayout *row, QWidget *parent)
{
    BookTableButtons b;
    b.clear = ui::CommandButton(u"Btn_clear"_s, u"清屏"_s, parent);
    b.compute = ui::CommandButton(u"Btn_compute"_s, u"统计"_s, parent);
    b.previewButton = ui::CommandButton(u"Btn_preview"_s, u"预览"_s, parent);
    b.printButton = ui::CommandButton(u"Btn_print"_s, u"打印"_s, parent);
    b.exit = ui::CommandButton(u"Btn_exit"_s, u"退出"_s, parent);
    row->addStretch(1);
    for (QPushButton *button : {b.clear, b.compute, b.previewButton, b.printButton, b.exit})
        row->addWidget(button);
    return b;
}

}  // namespace quorin::books
