/*
 * Offers a button and two radio buttons for a classification, and drives two tree widgets handed
 * in by the form. A click on the button runs showPicker and then emits asked; showPicker does
 * nothing until both trees are set, so a form without them can act on asked alone. A double click
 * on a node has its code read first, then the trees are hidden and classChosen is emitted.
 */
#include "ui/forms/ClassChooser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "ui/forms/Widgets.h"

namespace quorin::ui {

ClassChooser::ClassChooser(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // narrow, so a condition panel with the chooser fits a 1366-pixel screen
    button = CommandButton(QStringLiteral("Button1"), QStringLiteral("..."), this);
    button->setMaximumWidth(32);
    gb = new QRadioButton(QStringLiteral("国标分类"), this);
    gb->setObjectName(QStringLiteral("gb"));
    gb->setChecked(true);
    jy = new QRadioButton(QStringLiteral("教育分类"), this);
    jy->setObjectName(QStringLiteral("jy"));
    row->addWidget(button);
    row->addWidget(gb);
    row->addWidget(jy);
    connect(button, &QPushButton::clicked, this, [this] {
        showPicker();
        emit asked();
    });
    // The two radio buttons exclude each other, so gb toggles on a switch in either direction and
    // one connection is enough.
    connect(gb, &QRadioButton::toggled, this, &ClassChooser::hidePickers);
}

bool ClassChooser::education() const
{
    return jy->isChecked();
}

// Call once for a pair of trees: each call adds another double-click connection, so repeating it
// would emit classChosen more than once.
void ClassChooser::setPickers(QTreeWidget *national, QTreeWidget *education, const CodeOf &codeOf)
{
    m_national = national;
    m_education = education;
    const CodeOf code = codeOf ? codeOf : [](const QTreeWidgetItem *item) { return item->data(0, Qt::UserRole).toString(); };
    for (QTreeWidget *picker : {national, education})
        connect(picker, &QTreeWidget::itemDoubleClicked, this, [this, code](QTreeWidgetItem *item) {
            if (!item)
                return;
            const QString chosen = code(item);
            hidePickers();
            emit classChosen(chosen);
        });
}

void ClassChooser::hidePickers()
{
    for (QTreeWidget *picker : {m_national, m_education})
        if (picker)
            picker->hide();
}

void ClassChooser::showPicker()
{
    if (!m_national || !m_education)
        return;
    QTreeWidget *shown = education() ? m_education : m_national;
    (shown == m_national ? m_education : m_national)->hide();
    if (!shown->isWindow()) {
        shown->setVisible(!shown->isVisible());
        return;
    }
    // A window of its own is placed in screen coordinates, hence the mapping from the button's
    // lower left corner.
    shown->move(button->mapToGlobal(QPoint(0, button->height())));
    shown->show();
    shown->raise();
}

}  // namespace quorin::ui

#include "moc_ClassChooser.cpp"
