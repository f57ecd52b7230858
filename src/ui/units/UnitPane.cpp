/*
 * Builds the tabs of a unit pane and passes the clicks in them on as signals. Each add function
 * makes its widget, keeps it in a public pointer and puts it straight into a tab, or into a holder
 * page when something else must sit beside it or the page needs a name. There is one pointer for
 * each kind of page, so a second page of a kind would take the pointer over from the first. The
 * functions that fill, read or invert ticks use these pointers unchecked, so the matching page
 * must be added before they are called.
 */
#include "ui/units/UnitPane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Units.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::ui {

namespace {

// A page that holds more than its one widget: a named widget with a column layout.
QVBoxLayout *pageLayout(QWidget *page, const QString &name)
{
    page->setObjectName(name);
    return new QVBoxLayout(page);
}

}  // namespace

// The database and the session are kept as references and handed to the list panel later, so both
// must outlive the pane.
UnitPane::UnitPane(const db::Database &db, const Session &session, QWidget *parent, const QString &objectName)
    : QTabWidget(parent), m_db(db), m_session(session)
{
    setObjectName(objectName);
}

UnitListPanel *UnitPane::addListPage(const ListPage &page)
{
    // A panel with neither search nor page name is the tab itself; otherwise a holder widget
    // carries the name and the layout.
    const bool alone = !page.search && page.pageName.isEmpty();
    QWidget *holder = alone ? nullptr : new QWidget(this);
    units = new UnitListPanel(m_db, m_session, page.source, alone ? static_cast<QWidget *>(this) : holder);
    if (!page.panelName.isEmpty())
        units->setObjectName(page.panelName);
    // Left uncalled for an empty name, so the panel keeps its default serial field.
    if (!page.serialField.isEmpty())
        units->setSerialField(page.serialField);
    connect(units->grid(), &QAbstractItemView::clicked, this, &UnitPane::unitClicked);
    if (alone) {
        addTab(units, page.caption);
        return units;
    }
    QVBoxLayout *layout = pageLayout(holder, page.pageName);
    if (page.search) {
        auto *search = new QHBoxLayout;
        if (!page.searchLabel.isEmpty()) {
            auto *label = new QLabel(page.searchLabel, holder);
            label->setObjectName(page.searchLabelName);
            search->addWidget(label);
        }
        searchEdit = new QLineEdit(holder);
        searchEdit->setObjectName(page.searchEdit);
        QPushButton *find = CommandButton(page.searchButton, page.searchCaption, holder);
        search->addWidget(searchEdit, 1);
        search->addWidget(find);
        layout->addLayout(search);
        // Listed here so that button() finds the search button like those of the other pages.
        m_buttons << find;
        connect(find, &QPushButton::clicked, this, &UnitPane::searchAsked);
        connect(searchEdit, &QLineEdit::returnPressed, this, &UnitPane::searchAsked);
    }
    // The stretch of 1 gives the spare height to the list; the search row keeps its own.
    layout->addWidget(units, 1);
    addTab(holder, page.caption);
    return units;
}

UnitCheckTree *UnitPane::addTreePage(const TreePage &page)
{
    // Being checkable needs no holder, since the tree draws its own boxes; a page name, a hint or
    // a button does.
    const bool alone = page.pageName.isEmpty() && page.hints.isEmpty() && page.buttons.isEmpty();
    QWidget *holder = alone ? nullptr : new QWidget(this);
    tree = new UnitCheckTree(alone ? static_cast<QWidget *>(this) : holder);
    tree->setObjectName(page.treeName);
    tree->setCheckable(page.checkable);
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { emit treeItemClicked(item); });
    if (alone) {
        addTab(tree, page.caption);
        return tree;
    }
    QVBoxLayout *layout = pageLayout(holder, page.pageName);
    layout->addWidget(tree, 1);
    for (const QString &hint : page.hints)
        layout->addWidget(new QLabel(hint, holder));
    if (!page.buttons.isEmpty())
        layout->addWidget(addButtons(holder, page.buttons, true));
    addTab(holder, page.caption);
    return tree;
}

QListWidget *UnitPane::addTickPage(const TickPage &page)
{
    // The heading and the "全选" box are widgets beside the list, so either one calls for a holder
    // too.
    const bool alone = page.pageName.isEmpty() && page.heading.isEmpty() && page.selectAll.isEmpty() && page.hints.isEmpty()
        && page.buttons.isEmpty();
    QWidget *holder = alone ? nullptr : new QWidget(this);
    ticks = new QListWidget(alone ? static_cast<QWidget *>(this) : holder);
    ticks->setObjectName(page.listName);
    if (alone) {
        addTab(ticks, page.caption);
        return ticks;
    }
    QVBoxLayout *layout = pageLayout(holder, page.pageName);
    if (!page.heading.isEmpty())
        layout->addWidget(new QLabel(page.heading, holder));
    layout->addWidget(ticks, 1);
    if (!page.selectAll.isEmpty()) {
        selectAllBox = new QCheckBox(QStringLiteral("全选"), holder);
        selectAllBox->setObjectName(page.selectAll);
        layout->addWidget(selectAllBox);
        // The list is read at the moment of the change, so items filled in later are covered. The
        // signal also comes when code changes the box, which then sets every tick the same way.
        connect(selectAllBox, &QCheckBox::toggled, this, [this](bool on) {
            for (int i = 0; i < ticks->count(); ++i)
                ticks->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        });
    }
    for (const QString &hint : page.hints)
        layout->addWidget(new QLabel(hint, holder));
    if (!page.buttons.isEmpty())
        layout->addWidget(addButtons(holder, page.buttons, false));
    addTab(holder, page.caption);
    return ticks;
}

// Serves both the tree and the tick page; onTree only decides which ticks an inverting button
// turns over. Other buttons are just collected, for the form to fetch with button() and connect.
QWidget *UnitPane::addButtons(QWidget *page, const QList<Button> &buttons, bool onTree)
{
    auto *row = new QWidget(page);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Button &b : buttons) {
        QPushButton *button = CommandButton(b.objectName, b.caption, row);
        layout->addWidget(button);
        m_buttons << button;
        if (b.invert)
            connect(button, &QPushButton::clicked, this, onTree ? &UnitPane::invertTreeTicks : &UnitPane::invertListTicks);
    }
    return row;
}

// Searches the buttons of all pages in the order they were made, so of two with the same name the
// earlier is returned. Null when none has the name.
QPushButton *UnitPane::button(const QString &objectName) const
{
    for (QPushButton *b : m_buttons)
        if (b->objectName() == objectName)
            return b;
    return nullptr;
}

// Clearing deletes the old items, so pointers to them must not be kept across this call.
void UnitPane::listToTick(const QStringList &items)
{
    ticks->clear();
    for (const QString &text : items) {
        auto *entry = new QListWidgetItem(text, ticks);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so this is needed even though
        // the state is unticked.
        entry->setCheckState(Qt::Unchecked);
    }
}

// With "01.A" and "03.C" ticked and "02.B" not, the result is "01", "03".
QStringList UnitPane::tickedCodes() const
{
    QStringList ticked;
    for (int i = 0; i < ticks->count(); ++i)
        if (ticks->item(i)->checkState() == Qt::Checked)
            ticked << UnitCodeOfNodeText(ticks->item(i)->text());
    return ticked;
}

void UnitPane::invertTreeTicks()
{
    tree->invertTicks();
}

// Anything not fully ticked becomes ticked: ticked, unticked, ticked turns into unticked, ticked,
// unticked.
void UnitPane::invertListTicks()
{
    for (int i = 0; i < ticks->count(); ++i) {
        QListWidgetItem *entry = ticks->item(i);
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

}  // namespace quorin::ui

#include "moc_UnitPane.cpp"
