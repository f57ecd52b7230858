/*
 * Builds panels that float over a card page as its children, outside its layout, and start hidden.
 * PopupPanel makes the frame with its caption and a vertical layout, to which the funding and
 * procurement builders add their content and a button that only hides the panel, so what was typed
 * stays in the controls. PlacePanel opens a panel.
 */
#include "assets/common/forms/CardPanels.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/common/forms/GridCells.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

QFrame *PopupPanel(const char *objectName, const QString &title, QWidget *page)
{
    auto *panel = new QFrame(page);
    panel->setObjectName(QString::fromLatin1(objectName));
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel lies over other controls, which would show through without a filled background.
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    auto *caption = new QLabel(title, panel);
    caption->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(caption);
    panel->hide();
    return panel;
}

// The panel needs a parent, whose current size sets the place: on a page 1000 wide a panel of 600
// goes to x = 200, and on one 500 wide it shrinks to 500 at x = 0. Nothing here follows a later
// resize.
void PlacePanel(QWidget *panel)
{
    QWidget *page = panel->parentWidget();
    const QSize room = page->size();
    const QSize wanted = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    const QSize size(qMin(wanted.width(), room.width()), qMin(wanted.height(), room.height()));
    panel->setGeometry(QRect(QPoint(qMax(0, (room.width() - size.width()) / 2), 0), size));
    panel->show();
    panel->raise();
}

QList<GridCell> EditableCells(const QList<GridCellColumn> &columns, const QList<GridCell> &extra)
{
    QList<GridCell> cells = extra;
    for (const GridCellColumn &c : columns)
        cells << GridCell{c.column, c.row};
    return cells;
}

FundingPanel BuildFundingPanel(QWidget *page, const char *panelName, const char *gridName, const char *okName,
                               const GridLayout &layout, const QList<GridCell> &editable)
{
    FundingPanel f;
    f.panel = PopupPanel(panelName, QStringLiteral("经费来源明细"), page);
    f.grid = new QTableWidget(f.panel);
    f.grid->setObjectName(QString::fromLatin1(gridName));
    ApplyGridLayout(f.grid, layout, editable);
    f.panel->layout()->addWidget(f.grid);
    QPushButton *ok = ui::CommandButton(QString::fromLatin1(okName), QStringLiteral("确  定"), f.panel);
    f.panel->layout()->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, f.panel, &QWidget::hide);
    return f;
}

QFrame *BuildPurchasePanel(QWidget *page, QLineEdit *code, QComboBox *type, QLineEdit *name)
{
    QFrame *panel = PopupPanel("Panel_purchase", QStringLiteral("采购项目信息"), page);
    auto *grid = new QGridLayout;
    QLineEdit *nameCopy = ui::NamedLineEdit("Purchase_name1", panel);
    nameCopy->setReadOnly(true);
    code->setParent(panel);
    type->setParent(panel);
    // Changing the parent hid both inputs; shown again, they still appear only together with the
    // panel.
    code->show();
    type->show();
    grid->addWidget(new QLabel(QStringLiteral("采购编号："), panel), 0, 0);
    grid->addWidget(code, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("采购组织形式："), panel), 1, 0);
    grid->addWidget(type, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("采购项目名："), panel), 2, 0);
    grid->addWidget(nameCopy, 2, 1);
    // Relies on PopupPanel giving its frame a QVBoxLayout.
    auto *box = qobject_cast<QVBoxLayout *>(panel->layout());
    box->addLayout(grid);
    QPushButton *ok = ui::CommandButton(QStringLiteral("Button_purchaseok"), QStringLiteral("确  定"), panel);
    box->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, panel, &QWidget::hide);
    // One way only, and from the next change on: text the name field already holds is not copied
    // here.
    QObject::connect(name, &QLineEdit::textChanged, nameCopy, &QLineEdit::setText);
    return panel;
}

}  // namespace quorin::assets
