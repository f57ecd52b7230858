/*
 * Changes how one column is drawn, without touching the model: the delegate takes the code's text
 * out of the style option and, on a detail row, puts a file icon in its place. Cells of other
 * columns keep the option the base class filled.
 */
#include "annualworkbench/forms/ScanPictures.h"

#include <QApplication>
#include <QStyle>
#include <QStyledItemDelegate>

#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

const QString kScanField = u"psmj"_s;
const QString kDetailRow = u"40"_s;

class ScanPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // Must run first, as it fills the text and features that the lines below take away again.
        QStyledItemDelegate::initStyleOption(option, index);
        const QString field =
            index.model()->headerData(index.column(), Qt::Horizontal, ui::GridModel::FieldRole).toString();
        if (field.compare(kScanField, Qt::CaseInsensitive) != 0)
            return;
        const bool detail = index.data(Qt::DisplayRole).toString().trimmed() == kDetailRow;
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
        if (!detail)
            return;
        const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
        option->icon = style->standardIcon(QStyle::SP_FileIcon, nullptr, option->widget);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignCenter;
    }
};

}  // namespace

void ShowScanPictures(ui::DataGrid *grid)
{
    // A view does not own its delegate; the grid as parent deletes it.
    grid->setItemDelegate(new ScanPictureDelegate(grid));
}

}  // namespace quorin::annualworkbench
