#pragma once
// The account-book look of an amount column in a ledger grid: the amount in fen, one digit a
// compartment aligned on 分, "￥" before its leading digit, silver rules between the compartments,
// green after every third place left of 元, red between 元 and 角; zero amounts blank, negative
// ones red with a minus sign. The place names head the column's second heading line.

#include <QStyledItemDelegate>

namespace quorin::ledgers {

class AccountBookDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    AccountBookDelegate(int compartments, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The characters of the compartments for an amount, left to right ("" for an empty one), with
    // "￥" in the compartment before the leading digit (or the minus sign) when there is room.
    static QStringList compartmentTexts(const QVariant &amount, int compartments);

private:
    int m_compartments;
};

// The quantity columns of a ledger grid: right-aligned, as in the book.
class QuantityDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

}  // namespace quorin::ledgers
