#pragma once
// The pieces the query forms of the all-assets family build alike: the tool bar, the check lists,
// and a condition kept as a list of typed entries ("+" adds the edit's text, "-" takes the
// selected entry out).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace quorin::analyses {

// The buttons (object name, caption) in a row at the top of the layout, in order.
QList<QPushButton *> AddToolBar(QWidget *form, QBoxLayout *layout, const QList<QPair<QString, QString>> &buttons);

// A list whose entries carry check boxes, none checked.
QListWidget *CheckableList(const char *name, const QStringList &entries, QWidget *parent);
// Adds entries with check boxes, not checked.
void AddCheckableEntries(QListWidget *list, const QStringList &entries);
// The entries of a list (only the checked ones when asked).
QStringList ListEntries(const QListWidget *list, bool checkedOnly = false);

// A condition of typed entries: its check box, the edit, its "+" and "-" and the list; `row`
// holds the check box, the edit and the two buttons for the caller to place with the list.
struct EntryListCondition {
    QCheckBox *box = nullptr;
    QLineEdit *edit = nullptr;
    QListWidget *list = nullptr;
    QHBoxLayout *row = nullptr;
};
EntryListCondition NewEntryListCondition(QWidget *panel, const char *check, const QString &caption, const char *editName,
                                         const char *addName, const char *removeName, const char *listName);

}  // namespace quorin::analyses
