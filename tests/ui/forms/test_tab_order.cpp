// The keyboard order of a window follows what the operator sees, whatever order the widgets were
// made in.
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/forms/TabOrder.h"

using namespace quorin::ui;

namespace {

QLineEdit *edit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    // The object name is what the test compares widgets by, so each widget expected in the order
    // needs its own.
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Keeps the order of the list. A widget without an object name gives an empty string, so an
// unexpected one still shows up in the comparison.
QStringList names(const QList<QWidget *> &widgets)
{
    QStringList list;
    for (const QWidget *w : widgets)
        list << w->objectName();
    return list;
}

TEST(TabOrder, FollowsRowsThenPagesAndKeepsContainersTogether)
{
    QDialog window;
    // made right to left and bottom to top on purpose
    auto *ok = new QPushButton(QStringLiteral("确定"), &window);
    ok->setObjectName(QStringLiteral("ok"));
    QLineEdit *right = edit("right", &window);
    QLineEdit *left = edit("left", &window);
    QLineEdit *later = edit("later", &window);   // hidden until needed, where "left" is
    // An explicit hide() outlasts window.show(), so this field is still hidden when the order is
    // read, yet it is expected in it.
    later->hide();
    QLineEdit *noFocus = edit("noFocus", &window);
    noFocus->setFocusPolicy(Qt::NoFocus);
    auto *tabs = new QTabWidget(&window);
    auto *second = new QWidget;
    auto *secondLayout = new QVBoxLayout(second);
    QLineEdit *lower = edit("lower", second);
    QLineEdit *upper = edit("upper", second);
    secondLayout->addWidget(upper);
    secondLayout->addWidget(lower);
    auto *first = new QWidget;
    auto *firstLayout = new QHBoxLayout(first);
    auto *box = new QGroupBox(QStringLiteral("组"), first);
    auto *boxLayout = new QVBoxLayout(box);
    QLineEdit *boxBottom = edit("boxBottom", box);
    QLineEdit *boxTop = edit("boxTop", box);
    boxLayout->addWidget(boxTop);
    boxLayout->addWidget(boxBottom);
    QLineEdit *beside = edit("beside", first);
    firstLayout->addWidget(box);
    firstLayout->addWidget(beside);
    // Page order comes from these calls: "first" precedes "second" although it was made after it.
    // addTab also gives the parentless pages their parent.
    tabs->addTab(first, QStringLiteral("一"));
    tabs->addTab(second, QStringLiteral("二"));

    auto *grid = new QGridLayout(&window);
    grid->addWidget(new QLabel(QStringLiteral("名称："), &window), 0, 0);
    grid->addWidget(left, 0, 1);
    // Shares cell 0,1 with "left", so position alone can't separate the two; "left" is expected
    // first.
    grid->addWidget(later, 0, 1);
    grid->addWidget(right, 0, 2);
    grid->addWidget(noFocus, 1, 1);
    grid->addWidget(tabs, 2, 0, 1, 3);
    grid->addWidget(ok, 3, 2);

    SetTabOrderOnFirstShow(&window);
    window.show();

    // QTabWidget makes its own tab bar, so it is named here, before names() reads it.
    tabs->tabBar()->setObjectName(QStringLiteral("tabBar"));
    // "boxBottom" comes before "beside" because a group box is finished before its neighbour.
    // "upper" and "lower" count although their page is not the current one.
    const QStringList expected{QStringLiteral("left"),   QStringLiteral("later"),  QStringLiteral("right"),
                               QStringLiteral("tabBar"), QStringLiteral("boxTop"), QStringLiteral("boxBottom"),
                               QStringLiteral("beside"), QStringLiteral("upper"),  QStringLiteral("lower"),
                               QStringLiteral("ok")};
    EXPECT_EQ(names(VisualTabOrder(&window)), expected);

    // the focus chain runs the same way
    QList<QWidget *> chain;
    const QList<QWidget *> inputs = VisualTabOrder(&window);
    // The focus chain is a ring that also holds labels, containers and "noFocus", which are
    // skipped.
    for (QWidget *w = left; chain.size() < inputs.size(); w = w->nextInFocusChain()) {
        if (inputs.contains(w) && !chain.contains(w))
            chain << w;
        // Back at the start: a missing input then leaves a short list that fails below, not an
        // endless loop.
        if (w->nextInFocusChain() == left)
            break;
    }
    EXPECT_EQ(names(chain), expected);
}

}  // namespace
