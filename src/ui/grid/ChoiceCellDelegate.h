#pragma once
// The cell editor of a grid whose columns may offer a list of choices: a list box opened on a cell
// shows the cell's text (the first choice when the text is none of them; an editable box keeps any
// text) and puts the chosen text back. Subclasses make the editors; other editors work as usual.

#include <QAbstractItemModel>
#include <QComboBox>
#include <QStyledItemDelegate>

#include <algorithm>

namespace quorin::ui {

class ChoiceCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (!box) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const QString text = index.data().toString();
        if (box->isEditable())
            box->setCurrentText(text);
        else
            box->setCurrentIndex(std::max(0, int(box->findText(text))));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

}  // namespace quorin::ui
