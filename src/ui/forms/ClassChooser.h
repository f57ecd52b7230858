#pragma once
// The class chooser beside a class number condition: the button "..." ("Button1") and the
// classification, "国标分类" ("gb", chosen at start) or "教育分类" ("jy"). A form that gives it the
// pickers of the two classifications (trees whose nodes carry their class in Qt::UserRole) has
// "..." show the chosen classification's picker and hide the other: a picker of its own window
// opens under the button, one inside the form shows or hides at each click. Another choice of
// classification hides both; a double click on a class gives its code and hides both. A form
// without pickers does what "..." asks itself (asked).

#include <QWidget>
#include <functional>

class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {

class ClassChooser : public QWidget {
    Q_OBJECT
public:
    explicit ClassChooser(QWidget *parent);

    QPushButton *button = nullptr;   // "..."
    QRadioButton *gb = nullptr;
    QRadioButton *jy = nullptr;

    bool education() const;
    // The class of a picker's node; by default its Qt::UserRole as text.
    using CodeOf = std::function<QString(const QTreeWidgetItem *)>;
    void setPickers(QTreeWidget *national, QTreeWidget *education, const CodeOf &codeOf = {});
    void hidePickers();

signals:
    // "..." was clicked.
    void asked();
    // A class was chosen in a picker.
    void classChosen(const QString &code);

private:
    QTreeWidget *m_national = nullptr;
    QTreeWidget *m_education = nullptr;

    void showPicker();
};

}  // namespace quorin::ui
