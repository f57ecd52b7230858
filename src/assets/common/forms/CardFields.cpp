/*
 * Builds the controls of a card page from a list of field descriptions, then moves text between
 * them and card values. build must run first: it makes or takes over a widget for each field and
 * keeps it at the field's index, so the later methods walk m_fields and m_widgets in parallel.
 * Loading, clearing and reading all go through the two free text functions, which hide the
 * control's class. The card table is kept by address and must outlive the list.
 */
#include "assets/common/forms/CardFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

QString FieldText(const QWidget *field)
{
    // (a date input is a line edit that reads its date whole)
    if (auto *date = qobject_cast<const ui::DateInput *>(field))
        return ui::DateText(date);
    if (auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (auto *b = qobject_cast<const QComboBox *>(field))
        return b->currentText();
    if (auto *s = qobject_cast<const QSpinBox *>(field))
        return QString::number(s->value());
    if (auto *m = qobject_cast<const QPlainTextEdit *>(field))
        return m->toPlainText();
    // A null field, or a control of another class such as a radio button pair, reads as empty
    // text.
    return {};
}

// Null fields and other classes are left alone. In a spin box, text that is no number counts as 0
// and is raised to the minimum: with a range of 1 to 100, an empty text shows 1.
void SetFieldText(QWidget *field, const QString &text)
{
    if (auto *date = qobject_cast<ui::DateInput *>(field))
        ui::SetDateText(date, text);
    else if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setText(text);
    else if (auto *b = qobject_cast<QComboBox *>(field))
        b->setCurrentText(text);
    else if (auto *s = qobject_cast<QSpinBox *>(field))
        s->setValue(qMax(s->minimum(), text.toInt()));
    else if (auto *m = qobject_cast<QPlainTextEdit *>(field))
        m->setPlainText(text);
}

// The grid has four columns, caption and field twice: field 3 lands in row 1, its caption in
// column 2 and itself in column 3. The page must not have a layout yet.
void LayOutCardPage(QWidget *page, const QList<CardPageField> &fields, QWidget *remarks, const QString &remarksCaption)
{
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(fields.at(i).first, page), row, column);
        QWidget *field = fields.at(i).second;
        if (field->parentWidget() != page)
            field->setParent(page);
        // Qt hides a widget when its parent changes, so a field just moved here has to be shown
        // again.
        field->show();
        grid->addWidget(field, row, column + 1);
    }
    // Rounds up for an odd count: 5 fields fill rows 0 to 2 and give 3, 4 fields give 2.
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(new QLabel(remarksCaption, page), last, 0);
    grid->addWidget(remarks, last, 1, 1, 3);
    grid->setRowStretch(last, 1);
}

// The pair has no parent until the caller puts it in a layout. Both widgets become its children,
// so their parentWidget() is then the pair and not the page.
QWidget *SideBySide(QWidget *first, QWidget *second)
{
    auto *pair = new QWidget;
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return pair;
}

namespace {

// An explicit widget wins, then own items, then the column's kind; a column unknown to the table
// gets a line. The result is never ByKind, which build relies on to mark a given widget.
CardFieldList::Widget widgetOf(const CardFieldList::Field &field, const CardColumn *column)
{
    if (field.widget != CardFieldList::Widget::ByKind)
        return field.widget;
    if (!field.items.isEmpty())
        return CardFieldList::Widget::Chooser;
    switch (column ? column->kind : ColumnKind::Text) {
    case ColumnKind::CodeList:
        return CardFieldList::Widget::Chooser;
    case ColumnKind::Date:
        return CardFieldList::Widget::Date;
    default:
        return CardFieldList::Widget::Line;
    }
}

}  // namespace

void CardFieldList::build(const CardTable &table, const QList<Field> &fields, QWidget *page)
{
    m_table = &table;
    m_fields = fields;
    m_widgets.clear();
    QList<CardPageField> shown;
    QWidget *memo = nullptr;
    QString memoCaption;
    for (const Field &f : fields) {
        const QByteArray name = f.objectName.toLatin1();
        const CardColumn *column = table.column(f.column);
        QWidget *w = f.given;
        switch (w ? Widget::ByKind : widgetOf(f, column)) {
        case Widget::ByKind:
            w->setParent(page);
            break;
        case Widget::Chooser: {
            QComboBox *box = ui::NamedComboBox(name.constData(), page, f.items);
            box->setCurrentText(QString());
            w = box;
            break;
        }
        case Widget::Date:
            w = ui::NamedDateInput(name.constData(), page, column ? column->caption : QString());
            break;
        case Widget::Memo: {
            auto *m = new QPlainTextEdit(page);
            m->setObjectName(f.objectName);
            m->setTabChangesFocus(true);
            w = m;
            break;
        }
        case Widget::Spin: {
            auto *spin = new QSpinBox(page);
            spin->setObjectName(f.objectName);
            spin->setRange(f.minimum, f.maximum);
            w = spin;
            break;
        }
        default:
            w = ui::NamedLineEdit(name.constData(), page);
            break;
        }
        // Hidden fields are appended too, which keeps the indexes in step with m_fields.
        m_widgets << w;
        if (qobject_cast<QPlainTextEdit *>(w) && !f.label.isEmpty()) {
            memo = w;
            memoCaption = f.label;
        } else if (f.besidePrevious && !shown.isEmpty()) {
            // The pair replaces the last shown entry, so this field's own label goes unused.
            shown.last().second = SideBySide(shown.last().second, w);
        } else if (f.label.isEmpty()) {
            w->hide();
        } else {
            shown << CardPageField{f.label, w};
        }
    }
    // Without a memo, an empty widget takes the stretching last row and keeps the fields together
    // at the top.
    if (memo)
        LayOutCardPage(page, shown, memo, memoCaption);
    else
        LayOutCardPage(page, shown, new QWidget(page), QString());
}

QWidget *CardFieldList::widget(const QString &column) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).column == column)
            return m_widgets.at(i);
    }
    return nullptr;
}

// Swaps the field in the page's grid for a pair of field and button. A field already in a pair has
// a parent with a row layout, not a grid, so it gives null, as does a second call for the same
// column.
QPushButton *CardFieldList::addButton(const QString &column, const QString &caption)
{
    QWidget *field = widget(column);
    QWidget *page = field ? field->parentWidget() : nullptr;
    auto *grid = page ? qobject_cast<QGridLayout *>(page->layout()) : nullptr;
    const int index = grid ? grid->indexOf(field) : -1;
    if (index < 0)
        return nullptr;
    int row = 0, place = 0, rows = 1, places = 1;
    // The position is read before the item is taken out, as the index is void afterwards. Deleting
    // the item leaves the widget alive.
    grid->getItemPosition(index, &row, &place, &rows, &places);
    delete grid->takeAt(index);
    auto *button = ui::CommandButton(field->objectName() + QStringLiteral("Button"), caption, page);
    button->setMaximumWidth(32);
    QWidget *pair = SideBySide(field, button);
    if (auto *line = qobject_cast<QHBoxLayout *>(pair->layout())) {
        line->setSpacing(2);
        line->setStretch(1, 0);
    }
    grid->addWidget(pair, row, place, rows, places);
    field->show();
    m_buttons.insert(column, button);
    return button;
}

QPushButton *CardFieldList::button(const QString &column) const
{
    return m_buttons.value(column);
}

QList<QPair<QString, QWidget *>> CardFieldList::columns() const
{
    QList<QPair<QString, QWidget *>> list;
    for (int i = 0; i < m_fields.size(); ++i)
        list << qMakePair(m_fields.at(i).column, m_widgets.at(i));
    return list;
}

// A code-list column whose field got another kind of widget is left out, as it has no chooser to
// fill.
QHash<QString, QString> CardFieldList::codeLists() const
{
    QHash<QString, QString> lists;
    for (int i = 0; i < m_fields.size(); ++i) {
        const CardColumn *column = m_table ? m_table->column(m_fields.at(i).column) : nullptr;
        if (column && column->kind == ColumnKind::CodeList && !column->codeList.isEmpty()
            && qobject_cast<QComboBox *>(m_widgets.at(i)))
            lists.insert(column->name, column->codeList);
    }
    return lists;
}

void CardFieldList::fillCodeLists(const QHash<QString, QStringList> &choices)
{
    for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
        if (auto *box = qobject_cast<QComboBox *>(widget(it.key()))) {
            ui::FillChooser(box, it.value());
            // This also drops what the chooser showed before, so fill the choosers before loading
            // a card.
            box->setCurrentText(QString());
        }
    }
}

void CardFieldList::clear()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_fields.at(i).keptOnClear)
            SetFieldText(m_widgets.at(i), m_fields.at(i).clearedText);
    }
}

// Texts are kept by field index, so call this after build and once the opening values are set.
void CardFieldList::rememberOpening()
{
    m_opening.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).keptOnClear && qobject_cast<ui::DateInput *>(m_widgets.at(i)))
            m_opening.insert(i, FieldText(m_widgets.at(i)));
}

void CardFieldList::restoreInvalidDates()
{
    for (auto it = m_opening.cbegin(); it != m_opening.cend(); ++it) {
        auto *date = qobject_cast<ui::DateInput *>(m_widgets.at(it.key()));
        if (date && !date->isValidDate())
            SetFieldText(date, it.value());
    }
}

void CardFieldList::load(const CardValues &card)
{
    for (int i = 0; i < m_fields.size(); ++i)
        SetFieldText(m_widgets.at(i), card.text(m_fields.at(i).column));
}

// If two fields share a column, the later one wins here, whereas widget() finds the earlier.
QHash<QString, QString> CardFieldList::texts() const
{
    QHash<QString, QString> texts;
    for (int i = 0; i < m_fields.size(); ++i)
        texts.insert(m_fields.at(i).column, FieldText(m_widgets.at(i)));
    return texts;
}

// Fields are checked in list order, which makes the first failing one the one reported. Text of a
// column unknown to the table is passed on as typed.
CardValues CardFieldList::values() const
{
    CardValues values(m_table);
    const QHash<QString, QString> typed = texts();
    for (const Field &f : m_fields) {
        const CardColumn *column = m_table ? m_table->column(f.column) : nullptr;
        values.set(f.column, column ? CheckedColumnValue(*column, typed.value(f.column)) : QVariant(typed.value(f.column)));
    }
    return values;
}

}  // namespace quorin::assets
