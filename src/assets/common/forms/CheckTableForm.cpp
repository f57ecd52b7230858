/*
 * Provides the shared window of a category table, while derived windows supply the figures and the
 * printed document. buildTable has to run before the grid is used, because it creates the grid,
 * the operator field and the buttons. A click on a button leads to clearing, the derived compute,
 * preview or print, or closing. Preview and print work from the computed run and not from the
 * grid's cells, so emptying the grid does not affect them.
 */
#include "assets/common/forms/CheckTableForm.h"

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

namespace quorin::assets {

using namespace Qt::StringLiterals;

CheckTableForm::CheckTableForm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent) {}

CheckTableForm::~CheckTableForm()
{
    // Drops the stored rows of the last run, which nothing would refer to once the window is gone.
    DropScratchRun(db(), m_table);
}

void CheckTableForm::buildTable(const QString &banner, const std::function<void(QHBoxLayout *)> &addDates,
                                const QStringList &rowLabels, const QStringList &columnCaptions,
                                const CheckTableNames &names, QWidget *side)
{
    // Has no parent yet: it becomes either the right part beside the side panel or the window's
    // own layout.
    QBoxLayout *outer = new QVBoxLayout;
    if (side) {
        auto *across = new QHBoxLayout(this);
        across->addWidget(side);
        across->addLayout(outer, 1);
    } else {
        setLayout(outer);
    }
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
    Ed_user = ui::NamedLineEdit(names.user.toLatin1().constData(), this);
    Ed_user->setReadOnly(true);
    Ed_user->setFocusPolicy(Qt::NoFocus);
    // Paints the field's background in the window's colour, which marks it as not for typing.
    QPalette grey = Ed_user->palette();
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
    const QList<std::pair<QPushButton *, std::function<void()>>> buttons{
        {ui::CommandButton(names.clear, u"清屏"_s, this), [this] { clearGrid(); }},
        {ui::CommandButton(names.compute, u"统计"_s, this), [this] { compute(); }},
        {ui::CommandButton(names.preview, u"预览"_s, this), [this] { previewTable(); }},
        {ui::CommandButton(names.print, u"打印"_s, this), [this] { printTable(); }},
        {ui::CommandButton(names.exit, u"退出"_s, this), [this] { close(); }},
    };
    for (const auto &[button, action] : buttons) {
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
    }
    outer->addLayout(bottom);
}

// The operator's name is read again each time the window becomes active, so a change made
// meanwhile shows up. Such events can arrive before buildTable has made the field, hence the null
// test.
void CheckTableForm::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Ed_user)
        Ed_user->setText(session().CurUserName);
}

void CheckTableForm::clearGrid()
{
    for (int r = 0; r < SGrid1->rowCount(); ++r)
        setGridRow(r, QStringList());
}

// A short list leaves the remaining cells blank and surplus texts are ignored, so clearGrid can
// pass an empty list to blank a row. The table owns its items, and setItem deletes the one it
// replaces.
void CheckTableForm::setGridRow(int row, const QStringList &texts)
{
    for (int c = 0; c < SGrid1->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(texts.value(c));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SGrid1->setItem(row, c, item);
    }
}

// True only if a document with at least one page was handed to the preview. The flag is set last
// inside run, so work that stops early leaves it false.
bool CheckTableForm::previewTable()
{
    if (!hasTable())
        return false;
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

bool CheckTableForm::printTable()
{
    if (!hasTable())
        return false;
    bool printed = false;
    run([&] {
        const report::LaidOutDocument document = tableDocument();
        if (document.pageCount() > 0)
            printed = print(document);
    });
    return printed;
}

}  // namespace quorin::assets

#include "moc_CheckTableForm.cpp"
