/*
 * Supplies, fills and reads back the in-cell editors of a sheet grid. The editor function held by
 * the delegate decides the widget once, when the editor is created. Filling and storing do not ask
 * it again: they recognise the widget by its class, or the code picker by the object name of its
 * inner text box, so a new kind of editor needs a branch in all three steps. What is typed stays
 * in the widget until it is stored in the model.
 */
#include "financereports/forms/AppendixCellDelegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "financereports/forms/AppendixCodePick.h"
#include "ui/forms/DateInput.h"
#include "ui/sheet/TemplateGrid.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

const QString kAppendixDateFormat = u"yyyy-MM-dd"_s;

}  // namespace

// The sheet is captured by value, so the lookup stays valid for as long as the delegate does.
AppendixCellDelegate::AppendixCellDelegate(const ui::FormContext &context, AppendixSheet sheet, QObject *parent)
    : AppendixCellDelegate(context, [sheet](int column, int row) { return AppendixEditorAt(sheet, column, row); }, parent)
{
}

AppendixCellDelegate::AppendixCellDelegate(const ui::FormContext &context, EditorOf editorOf, QObject *parent)
    : QStyledItemDelegate(parent), m_context(context), m_editorOf(std::move(editorOf))
{
}

QWidget *AppendixCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int column = index.column();
    const int row = index.row();
    // This guard works only when the delegate's parent is a TemplateGrid; under another parent the
    // cell goes straight to m_editorOf. A null editor makes the view open nothing.
    if (const auto *grid = qobject_cast<const ui::TemplateGrid *>(this->parent())) {
        const report::GridTemplate &layout = grid->layout();
        if (layout.isLabelCell(column, row) || column < layout.fixedColumns || row < layout.fixedRows)
            return nullptr;
    }
    const AppendixField field = m_editorOf(column, row);
    switch (field.editor) {
    case AppendixEditor::List: {
        auto *box = new QComboBox(parent);
        box->setObjectName(u"appendixList"_s);
        box->setEditable(false);
        box->addItems(field.items);
        return box;
    }
    case AppendixEditor::Date: {
        auto *date = new ui::DateInput(parent);
        date->setObjectName(u"appendixDate"_s);
        date->setCaption(field.heading);
        return date;
    }
    case AppendixEditor::CodePicker: {
        auto *box = new QWidget(parent);
        box->setObjectName(u"appendixCode"_s);
        // Without its own background the container would let the cell's painted text show through
        // around the line and button.
        box->setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *text = new QLineEdit(box);
        text->setObjectName(u"appendixCodeText"_s);
        auto *button = new QToolButton(box);
        button->setObjectName(u"appendixCodeButton"_s);
        button->setText(u"..."_s);
        layout->addWidget(text, 1);
        layout->addWidget(button);
        // The view gives focus to the container; the proxy passes it on, so typing reaches the
        // text at once.
        box->setFocusProxy(text);
        const ui::FormContext context = m_context;
        // The lambda runs after this call has returned, so it holds copies. With box as the
        // connection's context, the connection ends with the editor. The picker starts from the
        // text as typed so far, not from the stored cell.
        QObject::connect(button, &QToolButton::clicked, box, [context, box, text, column, row] {
            text->setText(PickAppendixCell(context, box->window(), column, row, text->text()));
        });
        return box;
    }
    case AppendixEditor::Whole:
    case AppendixEditor::Decimal:
    case AppendixEditor::Text:
        break;
    }
    auto *line = new QLineEdit(parent);
    line->setObjectName(u"appendixText"_s);
    // Both patterns also accept an empty text, so a number can be cleared. Whole takes "-12" but
    // refuses the point of "1.5"; Decimal takes "-1,234.50", and its commas are stored as typed.
    if (field.editor == AppendixEditor::Whole)
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?\\d*"_s), line));
    else if (field.editor == AppendixEditor::Decimal)
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[\\d,]*(\\.\\d*)?"_s), line));
    return line;
}

void AppendixCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // A text that is not on the list gives index -1, so the box opens with nothing chosen;
        // setModelData then leaves the cell as it is.
        box->setCurrentIndex(box->findText(text));
    } else if (auto *date = qobject_cast<ui::DateInput *>(editor)) {
        // Only the first ten characters count, so "2023-12-31 00:00:00" reads as 2023-12-31. An
        // empty or unreadable cell starts from today.
        const QDate value = QDate::fromString(text.left(10), kAppendixDateFormat);
        date->setDate(value.isValid() ? value : QDate::currentDate());
    } else if (auto *line = editor->findChild<QLineEdit *>(u"appendixCodeText"_s)) {
        line->setText(text);
    } else if (auto *plain = qobject_cast<QLineEdit *>(editor)) {
        plain->setText(text);
    }
}

void AppendixCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QString text;
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (box->currentIndex() < 0)
            return;
        text = box->currentText();
    } else if (auto *date = qobject_cast<ui::DateInput *>(editor)) {
        // a day not in the calendar was refused as it was typed; the cell keeps its date
        if (!date->isValidDate())
            return;
        // Input that passes the check above but holds no valid day empties the cell.
        text = date->date().isValid() ? date->date().toString(kAppendixDateFormat) : QString();
    } else if (auto *line = editor->findChild<QLineEdit *>(u"appendixCodeText"_s)) {
        text = line->text();
    } else if (auto *plain = qobject_cast<QLineEdit *>(editor)) {
        text = plain->text();
    } else {
        // An unknown widget must leave here, or the empty text would overwrite the cell.
        return;
    }
    model->setData(index, text, Qt::EditRole);
}

}  // namespace quorin::financereports

#include "moc_AppendixCellDelegate.cpp"
