/*
 * Draws a ledger amount as a row of digit boxes instead of as text. The style first paints the
 * empty cell, then paint() splits the model's raw value with compartmentTexts() and draws rules
 * and characters box by box. The box count given at construction drives the splitting, the
 * painting and the width hint, so all three agree.
 */
#include "ledgers/books/forms/AccountBookDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "report/ReportLayout.h"
#include "ui/grid/GridModel.h"

namespace quorin::ledgers {

AccountBookDelegate::AccountBookDelegate(int compartments, QObject *parent)
    : QStyledItemDelegate(parent), m_compartments(compartments)
{
}

QStringList AccountBookDelegate::compartmentTexts(const QVariant &amount, int compartments)
{
    QStringList cells = report::digitBoxTexts(amount, compartments);
    // The first filled box holds the leading digit or the minus sign. With 10 boxes 123.45 fills
    // boxes 5 to 9 and "￥" goes into box 4; an amount that starts in box 0 gets no "￥", and a
    // blank amount leaves the loop with nothing changed.
    for (int i = 0; i < cells.size(); ++i) {
        if (!cells.at(i).isEmpty()) {
            if (i > 0)
                cells[i - 1] = QStringLiteral("￥");
            break;
        }
    }
    return cells;
}

void AccountBookDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // the cell's background and selection without its text: the compartments are the text
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QVariant raw = index.data(ui::GridModel::RawValueRole);
    const QStringList cells = compartmentTexts(raw, m_compartments);
    const bool negative = raw.toDouble() < 0;
    const QRectF r = option.rect;
    const double width = r.width() / m_compartments;
    painter->save();
    for (int i = 0; i < m_compartments; ++i) {
        const QRectF cell(r.left() + i * width, r.top(), width, r.height());
        if (i > 0) {
            // With 10 boxes the rule at i = 8 has place 0 and is red, i = 5 and i = 2 have places
            // 3 and 6 and are green, and i = 9 has place -1 and stays grey.
            const int place = m_compartments - 3 - (i - 1);   // of the compartment left of the rule; 0 = 元
            const QColor colour = place == 0 ? QColor(Qt::red) : (place > 0 && place % 3 == 0 ? QColor(0, 128, 0) : QColor(Qt::lightGray));
            painter->setPen(colour);
            painter->drawLine(cell.topLeft(), cell.bottomLeft());
        }
        // Tested after the rule is drawn, so blank boxes still show their rules.
        if (cells.at(i).isEmpty())
            continue;
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(negative ? QColor(Qt::red) : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell, Qt::AlignCenter, cells.at(i));
    }
    painter->restore();
}

QSize AccountBookDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Room for two digit widths a box, unless the base hint is already wider.
    size.setWidth(qMax(size.width(), m_compartments * option.fontMetrics.horizontalAdvance(QLatin1Char('0')) * 2));
    return size;
}

void QuantityDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which fills in the alignment itself and would overwrite this one.
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace quorin::ledgers

#include "moc_AccountBookDelegate.cpp"
