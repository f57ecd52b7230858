/*
 * Builds widget groups for query forms: a button row, check lists and a condition whose entries
 * the operator types in. The functions keep no state of their own; the widgets belong to the form
 * or panel passed in, and ListEntries reads a list back as strings.
 */
#include "analyses/forms/QueryPanelParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/forms/Widgets.h"

namespace quorin::analyses {

QList<QPushButton *> AddToolBar(QWidget *form, QBoxLayout *layout, const QList<QPair<QString, QString>> &buttons)
{
    auto *bar = new QHBoxLayout;
    QList<QPushButton *> made;
    for (const auto &b : buttons) {
        made << ui::CommandButton(b.first, b.second, form);
        bar->addWidget(made.last());
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    return made;
}

QListWidget *CheckableList(const char *name, const QStringList &entries, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    AddCheckableEntries(list, entries);
    return list;
}

void AddCheckableEntries(QListWidget *list, const QStringList &entries)
{
    for (const QString &e : entries) {
        auto *item = new QListWidgetItem(e, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A QListWidgetItem shows no box until a check state is set, so the flag alone would not
        // do.
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList ListEntries(const QListWidget *list, bool checkedOnly)
{
    QStringList entries;
    // With checkedOnly false the check state isn't looked at, so lists without boxes work too.
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            entries << list->item(i)->text();
    return entries;
}

EntryListCondition NewEntryListCondition(QWidget *panel, const char *check, const QString &caption, const char *editName,
                                         const char *addName, const char *removeName, const char *listName)
{
    EntryListCondition c;
    c.box = ui::NamedCheckBox(check, caption, panel);
    c.edit = ui::NamedLineEdit(editName, panel);
    auto *add = ui::CommandButton(QString::fromLatin1(addName), QStringLiteral("+"), panel);
    auto *remove = ui::CommandButton(QString::fromLatin1(removeName), QStringLiteral("-"), panel);
    c.list = new QListWidget(panel);
    c.list->setObjectName(QString::fromLatin1(listName));
    // The row has no parent yet: the caller has to add it, and the list separately, to a layout.
    c.row = new QHBoxLayout;
    c.row->addWidget(c.box);
    c.row->addWidget(c.edit, 1);
    c.row->addWidget(add);
    c.row->addWidget(remove);
    // The handlers outlive c, so they copy the two pointers instead of referring to the struct.
    QLineEdit *edit = c.edit;
    QListWidget *list = c.list;
    QObject::connect(add, &QPushButton::clicked, panel, [edit, list] {
        if (!edit->text().trimmed().isEmpty())
            list->addItem(edit->text().trimmed());
    });
    QObject::connect(remove, &QPushButton::clicked, panel, [list] {
        // Deleting an item also takes it out of its list; with nothing selected the click does
        // nothing.
        const QList<QListWidgetItem *> selected = list->selectedItems();
        if (!selected.isEmpty())
            delete selected.first();
    });
    return c;
}

}  // namespace quorin::analyses
