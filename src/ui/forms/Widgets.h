#pragma once
// The little widgets every form builds the same way, named as the form's fields, and the button
// row of a dialog. Dates show and read as "yyyy-MM-dd"; a date field also holds "no date" (blank,
// read as empty text), which an empty or unreadable date text sets.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <QList>
#include <QPair>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace quorin {

// The widget with its component name, so a form's set-up reads as one line per control (every
// subsystem's forms call it unqualified).
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace quorin

namespace quorin::ui {

QLineEdit *NamedLineEdit(const char *name, QWidget *parent);
// An editable chooser that offers the items and takes typed text; FillChooser with an empty list
// gives it these items back.
QComboBox *NamedComboBox(const char *name, QWidget *parent, const QStringList &items = {});
// A chooser that takes only its items; each item's data is its text (currentData() reads it).
QComboBox *NamedChoiceBox(const char *name, QWidget *parent, const QStringList &items = {});
// A progress bar counting percent, standing at 0.
QProgressBar *NamedPercentBar(const QString &name, QWidget *parent);

// A criterion of a query: its check box, and the text of its input when it is ticked.
QCheckBox *NamedCheckBox(const char *name, const QString &caption, QWidget *parent);
std::optional<QString> TextWhenChecked(const QCheckBox *box, const QString &text);
// Lays the criteria out, each check box before its input, perRow of them a row.
void LayCriteria(QGridLayout *grid, const QList<QPair<QCheckBox *, QWidget *>> &criteria, int perRow);
// Replaces a chooser's entries, keeping its text. An empty list never replaces the items the
// chooser was built with (a code list nothing has filled offers them instead).
void FillChooser(QComboBox *box, const QStringList &items);
// A year box: the years from `first` to the current one, each as "<year><suffix>" ("2026年"), the
// current year chosen.
void FillYears(QComboBox *box, int first, const QString &suffix = QStringLiteral("年"));
// Chooses the item of a year however it is written ("2026" or "2026年"), so that the box shows it
// as its list does and the list opens on it; a year the list lacks is shown as the list writes years.
void ChooseYear(QComboBox *box, const QString &year);

// A form's heading: bold, centred, in the point size given.
QLabel *HeadingLabel(const QString &text, QWidget *parent, int pointSize = 16);

// A push button with its object name and caption.
QPushButton *NamedButton(const QString &objectName, const QString &caption, QWidget *parent);
// The same for a command of a form with line edits: Enter in a line edit never presses it (Enter
// there searches or moves on), so it is neither the dialog's default nor made default on focus.
QPushButton *CommandButton(const QString &objectName, const QString &caption, QWidget *parent);

// The buttons at the foot of a dialog, right-aligned: the accepting button (its caption and
// name given, e.g. "确定"/"btnOk") and "取消" (named cancelName), which rejects the dialog.
// The accepting button is returned unconnected: the form connects its own command.
struct DialogButtons {
    QHBoxLayout *row = nullptr;
    QPushButton *accept = nullptr;
    QPushButton *cancel = nullptr;
};
DialogButtons AddDialogButtons(QDialog *dialog, QBoxLayout *into, const QString &acceptCaption,
                               const QString &acceptName, const QString &cancelName = QStringLiteral("btnCancel"),
                               const QString &cancelCaption = QStringLiteral("取消"));
// The same row for a box floating over a form (no dialog to reject): both buttons unconnected.
DialogButtons AddButtonRow(QWidget *parent, QBoxLayout *into, const QString &acceptCaption, const QString &acceptName,
                           const QString &cancelName, const QString &cancelCaption);

// A text-only button added at the end of a tool bar, with its object name and caption.
QToolButton *TextBarButton(QToolBar *bar, const char *name, const QString &caption);
// Hides a widget a tool bar holds (a button a mode or a version does not offer): the bar's action
// for it, as hiding the widget alone leaves its place.
void HideBarWidget(QToolBar *bar, QWidget *widget);

// The frame of a window of units and pages: `top` (a tool bar; none when null) across the top, and
// below it `side` (the unit panel) split beside the pages, which take the room. Lays `window` out
// and returns the page control, named pagesName.
QTabWidget *SideAndPagesFrame(QWidget *window, QWidget *top, QWidget *side, const QString &pagesName);

// Pressing the mouse on `handle` and moving it drags `moved` about its parent (a panel that floats
// over a form, dragged by its caption or frame).
void DragWithHandle(QWidget *moved, QWidget *handle);

// Calls `refresh` each time the window is shown and each time it becomes the active window again
// (the lists a form offers then follow what other windows changed meanwhile).
void RefreshWhenShownOrActivated(QWidget *window, std::function<void()> refresh);

}  // namespace quorin::ui
