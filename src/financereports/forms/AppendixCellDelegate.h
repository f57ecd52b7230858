#pragma once
// The cell editors of the two appendix sheets (adv_bb_9, adv_bb_10), installed by the window on
// their grids: each value cell edits with its field's editor (logic/AppendixSheets.h), a list
// refilled at every edit and picking only its texts, a date as "yyyy-MM-dd", whole and decimal
// numbers, and the code cells a text with a "..." button opening the code picker (a picker closed
// without a choice keeps the text). Label and heading cells have no editor. Another sheet of the
// same kinds of cells hands its own editor of a cell.

#include <QStyledItemDelegate>
#include <functional>

#include "financereports/logic/AppendixSheets.h"
#include "ui/forms/FormContext.h"

namespace quorin::financereports {

class AppendixCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    AppendixCellDelegate(const ui::FormContext &context, AppendixSheet sheet, QObject *parent = nullptr);
    using EditorOf = std::function<AppendixField(int column, int row)>;
    AppendixCellDelegate(const ui::FormContext &context, EditorOf editorOf, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    ui::FormContext m_context;
    EditorOf m_editorOf;
};

}  // namespace quorin::financereports
