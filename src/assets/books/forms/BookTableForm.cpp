/*
 * Common frame of the book table forms: a title, a row of dates with the user's name, a read-only
 * grid and a row of buttons. buildTable() has to run before the grid is touched, since it creates
 * SGrid1 and Ed_user. The compute button calls compute(), while preview and print lay out
 * tableDocument() and do nothing as long as m_table is empty. The scratch run in m_table belongs
 * to the form and is dropped with it.
 */
#include "assets/books/forms/BookTableForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/Widgets.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

BookTableForm::BookTableForm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent) {}

BookTableForm::~BookTableForm()
{
    DropScratchRun(db(), m_table);
}

// The two label lists also set the grid's size, one row or column per label. addDates gets the top
// row while it is still empty, so its widgets stand left of the stretch and the user's name stands
// at the right.
void BookTableForm::buildTable(const QString &banner, const std::function<void(QHBoxLayout *)> &addDates,
                               const QStringList &rowLabels, const QStringList &columnCaptions)
{
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(banner, this);
    title->setObjectName(u"Label_title"_s);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);

    auto *top = new QHBoxLayout;
    addDates(top);
    top->addStretch(1);
    Ed_user = ui::NamedLineEdit("Ed_user", this);
    Ed_user->setReadOnly(true);
    Ed_user->setFocusPolicy(Qt::NoFocus);
    QPalette grey = Ed_user->palette();
    // The field takes the window's own background colour, so it does not look like something to
    // type in.
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    Ed_user->setPalette(grey);
    Ed_user->setText(session().CurUserName);
    top->addWidget(new QLabel(u"制表人："_s, this));
    top->addWidget(Ed_user);
    outer->addLayout(top);

    SGrid1 = new QTableWidget(int(rowLabels.size()), int(columnCaptions.size()), this);
    SGrid1->setObjectName(u"SGrid1"_s);
    SGrid1->setVerticalHeaderLabels(rowLabels);
    SGrid1->setHorizontalHeaderLabels(columnCaptions);
    SGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SGrid1->horizontalHeader()->setMinimumSectionSize(40);
    SGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    clearGrid();
    outer->addWidget(SGrid1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    // The order of this list is the order of the buttons from left to right. Each action is
    // connected with the form as context, so the connection ends with the form whose members it
    // calls.
    const QList<std::pair<QPushButton *, std::function<void()>>> buttons{
        {ui::CommandButton(u"Btn_clear"_s, u"清屏"_s, this), [this] { clearGrid(); }},
        {ui::CommandButton(u"Btn_compute"_s, u"统计"_s, this), [this] { compute(); }},
        {ui::CommandButton(u"Btn_preview"_s, u"预览"_s, this), [this] { previewTable(); }},
        {ui::CommandButton(u"Btn_print"_s, u"打印"_s, this), [this] { printTable(); }},
        {ui::CommandButton(u"Btn_exit"_s, u"退出"_s, this), [this] { close(); }},
    };
    for (const auto &[button, action] : buttons) {
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
    }
    outer->addLayout(bottom);
}

void BookTableForm::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    // ActivationChange arrives on losing activation as well as on gaining it, and isActiveWindow()
    // keeps the second case. The name is read again then, so a change of user shows when the
    // operator returns to the form. Ed_user is tested because buildTable() makes it, not the
    // constructor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Ed_user)
        Ed_user->setText(session().CurUserName);
}

// Blanks the cells only; m_table stays as it is.
void BookTableForm::clearGrid()
{
    for (int r = 0; r < SGrid1->rowCount(); ++r)
        setGridRow(r, QStringList());
}

// A list shorter than the grid is wide leaves the remaining cells blank, as value() gives an empty
// string past the end: with three columns, "5" and "12" fill the first two and the third is empty.
// Surplus texts are ignored. setItem() takes ownership of the new item and deletes the one it
// replaces.
void BookTableForm::setGridRow(int row, const QStringList &texts)
{
    for (int c = 0; c < SGrid1->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(texts.value(c));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SGrid1->setItem(row, c, item);
    }
}

bool BookTableForm::previewTable()
{
    if (m_table.isEmpty())
        return false;
    // Turns true only after preview() has returned for a document with at least one page.
    bool shown = false;
    run([&] {
        const report::LaidOutDocument document = tableDocument();
        if (document.pageCount() > 0) {
            preview(document);
            shown = true;
        }
    });
    return shown;
}

bool BookTableForm::printTable()
{
    if (m_table.isEmpty())
        return false;
    bool printed = false;
    run([&] {
        const report::LaidOutDocument document = tableDocument();
        // Unlike the preview, the result here is what print() reports, so having pages is not
        // enough for true.
        if (document.pageCount() > 0)
            printed = print(document);
    });
    return printed;
}

}  // namespace quorin::books

#include "moc_BookTableForm.cpp"
