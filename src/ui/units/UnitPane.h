#pragma once
// The unit pane on the left of the forms that count or list over units ("PageControl1"): tabs of
// three kinds, in the order a form adds them, each with its own buttons and hints under it:
//   - the unit list (UnitListPanel: "上级", "下级" and the unit grid), with the unit search above
//     it where a form asks for one (a label, the search text and "回车");
//   - the operator's unit tree (UnitCheckTree), with check boxes or without;
//   - the units to tick (a list of "code.name" items), with a heading, "全选" where asked.
// A page's button marked to invert ("反  选") turns every tick of its page over; the pane does
// nothing else by itself. The form connects the other buttons, runs the search the pane asks for
// (searchAsked) and fills the lists.

#include <QList>
#include <QStringList>
#include <QTabWidget>

#include "ui/units/UnitListPanel.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidgetItem;

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::ui {

class UnitCheckTree;
class UnitListPanel;

class UnitPane : public QTabWidget {
    Q_OBJECT
public:
    struct Button {
        QString objectName;
        QString caption;
        bool invert = false;   // "反  选": turns the page's ticks over
    };
    // Each page's object names; an empty one leaves the widget unnamed.
    struct ListPage {
        QString caption;
        QString pageName;
        QString panelName;
        QString serialField;        // the field shown as 序号 (the panel's own when empty)
        bool search = false;
        QString searchLabel;        // the text before the search (none when empty)
        QString searchLabelName;
        QString searchEdit = QStringLiteral("Edit2");
        QString searchButton = QStringLiteral("Button7");
        QString searchCaption = QStringLiteral("回车");
        UnitListSource source = {};   // the unit table listed: the unit library unless given
    };
    struct TreePage {
        QString caption;
        QString pageName;
        QString treeName = QStringLiteral("TreeView1");
        bool checkable = true;
        QStringList hints;
        QList<Button> buttons;
    };
    struct TickPage {
        QString caption;
        QString pageName;
        QString listName = QStringLiteral("CheckListBox1");
        QString heading;            // a label above the list (none when empty)
        QString selectAll;          // the object name of the check box "全选" (none when empty)
        QStringList hints;
        QList<Button> buttons;
    };

    UnitPane(const db::Database &db, const Session &session, QWidget *parent,
             const QString &objectName = QStringLiteral("PageControl1"));

    UnitListPanel *addListPage(const ListPage &page);
    UnitCheckTree *addTreePage(const TreePage &page);
    QListWidget *addTickPage(const TickPage &page);

    // What the pages made (null for a kind of page the pane does not have).
    UnitListPanel *units = nullptr;
    QLineEdit *searchEdit = nullptr;
    UnitCheckTree *tree = nullptr;
    QListWidget *ticks = nullptr;
    QCheckBox *selectAllBox = nullptr;
    // A button of a page by its object name.
    QPushButton *button(const QString &objectName) const;

    // The units to tick: these "code.name" texts, none ticked.
    void listToTick(const QStringList &items);
    // The codes (text before the first ".") of the ticked items, in list order.
    QStringList tickedCodes() const;
    // Every tick of the tree and of the list turned over.
    void invertTreeTicks();
    void invertListTicks();

signals:
    // "回车" or Enter in the search text.
    void searchAsked();
    // A click on a row of the unit list.
    void unitClicked();
    // A click on a unit of the tree.
    void treeItemClicked(QTreeWidgetItem *item);

private:
    const db::Database &m_db;
    const Session &m_session;
    QList<QPushButton *> m_buttons;

    QWidget *addButtons(QWidget *page, const QList<Button> &buttons, bool onTree);
};

}  // namespace quorin::ui
