/*
 * Builds and lays out the controls that forms share: line edits, choosers, buttons, criteria
 * grids, button rows and the split frame. Widgets are handed their parent at creation, so Qt's
 * ownership frees them and callers keep plain pointers. Behaviour that outlasts a call sits in
 * event filter objects, owned by the window or handle they watch. Editable choosers also carry a
 * property with the items they were built with, written at creation and read on an empty refill.
 */
#include "ui/forms/Widgets.h"

#include "core/util/CurrentPeriod.h"

#include <QMouseEvent>

#include <QLabel>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace quorin::ui {

namespace {
// The items a chooser was built with, which an empty refill leaves in place.
constexpr const char *kFixedItems = "quorinFixedItems";

class ShownOrActivatedFilter : public QObject {
public:
    ShownOrActivatedFilter(QWidget *window, std::function<void()> refresh)
        : QObject(window), m_window(window), m_refresh(std::move(refresh))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ActivationChange also arrives when the window loses activation, hence the second test. A
        // show that activates the window too runs refresh twice, so refresh must bear repeating.
        if (watched == m_window
            && (event->type() == QEvent::Show || (event->type() == QEvent::ActivationChange && m_window->isActiveWindow())))
            m_refresh();
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_refresh;
};
}  // namespace

QLineEdit *NamedLineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox *NamedComboBox(const char *name, QWidget *parent, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Enter on typed text would otherwise add it to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Without the property an empty refill leaves the list empty.
    if (!items.isEmpty())
        box->setProperty(kFixedItems, items);
    return box;
}

QCheckBox *NamedCheckBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

std::optional<QString> TextWhenChecked(const QCheckBox *box, const QString &text)
{
    // A ticked box with empty text still gives a value, the empty string; only an unticked one
    // gives nullopt.
    return box->isChecked() ? std::optional<QString>(text) : std::nullopt;
}

void LayCriteria(QGridLayout *grid, const QList<QPair<QCheckBox *, QWidget *>> &criteria, int perRow)
{
    for (int i = 0; i < criteria.size(); ++i) {
        // Each criterion takes two columns. With perRow 3, the criterion at index 4 lands in row
        // 1, its check box in column 2 and its input in column 3. perRow must not be 0, as it
        // divides.
        grid->addWidget(criteria.at(i).first, i / perRow, (i % perRow) * 2);
        grid->addWidget(criteria.at(i).second, i / perRow, (i % perRow) * 2 + 1);
    }
}

QComboBox *NamedChoiceBox(const char *name, QWidget *parent, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const QString &item : items)
        box->addItem(item, item);
    return box;
}

void FillYears(QComboBox *box, int first, const QString &suffix)
{
    box->clear();
    for (int year : YearsUpTo(first))
        box->addItem(QString::number(year) + suffix);
    box->setCurrentIndex(box->count() - 1);
}

void ChooseYear(QComboBox *box, const QString &year)
{
    // Only the first four characters count, so "2026年" and " 2026" both compare as 2026.
    const QString digits = year.trimmed().left(4);
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).left(4) == digits) {
            box->setCurrentIndex(i);
            return;
        }
    // The suffix is taken from the first item: with "2020年" there, a missing 2015 becomes "2015年".
    // On a box that is not editable, setCurrentText can only pick an existing item.
    const QString suffix = box->count() > 0 ? box->itemText(0).mid(4) : QString();
    box->setCurrentText(digits + suffix);
}

void FillChooser(QComboBox *box, const QStringList &items)
{
    // clear() also empties the edit field, so the text is saved first; an editable box gets it
    // back even if the new list lacks it.
    const QString text = box->currentText();
    box->clear();
    // an empty list (a code list nothing filled yet, or one that cannot be read) leaves the
    // chooser the items it was built with
    box->addItems(items.isEmpty() ? box->property(kFixedItems).toStringList() : items);
    box->setCurrentText(text);
}

QPushButton *NamedButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QLabel *HeadingLabel(const QString &text, QWidget *parent, int pointSize)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *CommandButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    QPushButton *button = NamedButton(objectName, caption, parent);
    // Push buttons in a dialog are auto-default from the start, so both flags are cleared.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QProgressBar *NamedPercentBar(const QString &name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

DialogButtons AddButtonRow(QWidget *parent, QBoxLayout *into, const QString &acceptCaption, const QString &acceptName,
                           const QString &cancelName, const QString &cancelCaption)
{
    DialogButtons buttons;
    buttons.accept = NamedButton(acceptName, acceptCaption, parent);
    buttons.cancel = NamedButton(cancelName, cancelCaption, parent);
    buttons.row = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the right.
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.accept);
    buttons.row->addWidget(buttons.cancel);
    // With no layout given, the caller has to place buttons.row itself.
    if (into)
        into->addLayout(buttons.row);
    return buttons;
}

DialogButtons AddDialogButtons(QDialog *dialog, QBoxLayout *into, const QString &acceptCaption, const QString &acceptName,
                               const QString &cancelName, const QString &cancelCaption)
{
    DialogButtons buttons = AddButtonRow(dialog, into, acceptCaption, acceptName, cancelName, cancelCaption);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void RefreshWhenShownOrActivated(QWidget *window, std::function<void()> refresh)
{
    window->installEventFilter(new ShownOrActivatedFilter(window, std::move(refresh)));
}

namespace {

// Moves its widget by the cursor's displacement while the left button, pressed on the handle, is down.
class HandleDrag : public QObject {
public:
    HandleDrag(QWidget *moved, QWidget *handle) : QObject(handle), m_moved(moved) { handle->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                // Global coordinates are used since a handle inside the moved widget travels with
                // it, which would falsify local ones. From cursor (500, 300) and widget (20, 40),
                // a cursor at (530, 290) puts the widget at (50, 30).
                m_cursorStart = mouse->globalPosition().toPoint();
                m_widgetStart = m_moved->pos();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging)
                m_moved->move(m_widgetStart + static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_cursorStart);
            break;
        case QEvent::MouseButtonRelease:
            // The release of any button ends the drag, not just the left.
            m_dragging = false;
            break;
        default:
            break;
        }
        // Nothing is consumed, so the handle still gets its own mouse events.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_moved;
    bool m_dragging = false;
    QPoint m_cursorStart;   // the cursor where the drag began (global)
    QPoint m_widgetStart;   // the widget's place then
};

}  // namespace

void DragWithHandle(QWidget *moved, QWidget *handle)
{
    // The filter belongs to the handle and keeps a plain pointer to moved, so moved must live as
    // long as the handle can be dragged.
    new HandleDrag(moved, handle);
}

QToolButton *TextBarButton(QToolBar *bar, const char *name, const QString &caption)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

void HideBarWidget(QToolBar *bar, QWidget *widget)
{
    for (QAction *action : bar->actions())
        if (bar->widgetForAction(action) == widget)
            action->setVisible(false);
}

QTabWidget *SideAndPagesFrame(QWidget *window, QWidget *top, QWidget *side, const QString &pagesName)
{
    auto *layout = new QVBoxLayout(window);
    if (top)
        layout->addWidget(top);
    auto *split = new QSplitter(window);
    // Order matters: side becomes pane 0 and the pages pane 1, the index setStretchFactor names
    // below so that extra width goes to the pages.
    split->addWidget(side);
    auto *pages = new QTabWidget(split);
    pages->setObjectName(pagesName);
    split->addWidget(pages);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    return pages;
}

}  // namespace quorin::ui
