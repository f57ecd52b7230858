#pragma once
// The fields of a card page: a control's text as a card column holds it (and the reverse), and
// the layout every card page shares.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "assets/common/logic/CardTable.h"

class QPushButton;
class QWidget;

namespace quorin::assets {

// A control's text as a card column holds it, and the reverse (line edits, choosers, spin boxes,
// date fields as "yyyy-MM-dd", memos).
QString FieldText(const QWidget *field);
void SetFieldText(QWidget *field, const QString &text);

// A caption and the field it stands before on a card page.
using CardPageField = QPair<QString, QWidget *>;

// A card page laid out so: the fields (moved onto the page) two to a row under their captions,
// the remarks (under remarksCaption) across the page below.
void LayOutCardPage(QWidget *page, const QList<CardPageField> &fields, QWidget *remarks,
                    const QString &remarksCaption = QStringLiteral("摘    要："));
// Two fields sharing one place of the layout ("数    量": the count and its unit).
QWidget *SideBySide(QWidget *first, QWidget *second);

// The fields of a card editor as a list over its card table definition: each field is bound to a
// column, and its widget follows the column's kind (a line for texts and figures, a chooser for a
// code list, the core's date input for a date), under the component name the editor gives it. The
// list lays the page out, fills the choosers from the code lists the editor read, clears, loads a
// card and reads what the operator typed, as texts or as the typed card values.
class CardFieldList {
public:
    enum class Widget { ByKind, Line, Chooser, Date, Memo, Spin };

    struct Field {
        QString column;              // the card column
        QString objectName;          // the component name ("edname")
        QString label;               // the page's caption; empty: carried with the card, not shown
        Widget widget = Widget::ByKind;
        QStringList items;           // a chooser's own items (not from a code list)
        bool keptOnClear = false;    // clearing leaves it as it is (a condition, a date)
        QString clearedText;         // what clearing leaves in it otherwise
        bool besidePrevious = false; // shares the previous shown field's place ("数量" and its unit)
        int minimum = 0;             // a spin box's range
        int maximum = 100;
        // A widget the editor made itself (a pair of radio buttons), laid out in the field's place;
        // the editor loads and reads it.
        QWidget *given = nullptr;
    };

    // Builds every field's widget on the page and lays the page out: the shown fields two to a
    // row under their captions, a memo field across the page below them.
    void build(const CardTable &table, const QList<Field> &fields, QWidget *page);

    QWidget *widget(const QString &column) const;
    template <typename W>
    W *as(const QString &column) const
    {
        return qobject_cast<W *>(widget(column));
    }
    // A button beside the shown field of the column, in the field's place on the page, named
    // after the field with "Button" (the editor connects it); none for a field not shown.
    QPushButton *addButton(const QString &column, const QString &caption);
    // The button beside the column's field; none when the field has none.
    QPushButton *button(const QString &column) const;
    // The fields' columns and widgets, in the list's order.
    QList<QPair<QString, QWidget *>> columns() const;

    // The code list each chooser of a code-list column offers (column -> list of classify).
    QHash<QString, QString> codeLists() const;
    // The choosers of the columns named (column -> items); each is left without a choice.
    void fillCodeLists(const QHash<QString, QStringList> &choices);
    // Every field not kept on clearing: empty, or its cleared text.
    void clear();
    // Takes what the kept date fields show as the editor opens (today's date, say).
    void rememberOpening();
    // The kept fields keep their values on "清 屏" (a series of cards of one brand, unit of measure,
    // acquisition and day), but a kept date that is no date goes back to how the editor opened.
    void restoreInvalidDates();
    // Each field shows the card's value of its column (numbers in their shortest form).
    void load(const CardValues &card);
    // What the fields hold, by column.
    QHash<QString, QString> texts() const;
    // What the fields hold as the card's typed values, each checked by its column's kind; a
    // Refusal names the first field that fails.
    CardValues values() const;

private:
    const CardTable *m_table = nullptr;
    QList<Field> m_fields;
    QList<QWidget *> m_widgets;
    QHash<QString, QPushButton *> m_buttons;
    QHash<int, QString> m_opening;   // field index -> text of a kept date field as the editor opened
};

}  // namespace quorin::assets
