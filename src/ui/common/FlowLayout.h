#pragma once
// A layout that places its widgets left to right and starts a new row when the next one does not
// fit the width: a row of buttons that wraps in a narrow window instead of scrolling sideways.
// Its height follows its width (heightForWidth), so a scroll area around it scrolls only downwards.

#include <QLayout>
#include <QList>

namespace quorin::ui {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QLayoutItem *> m_items;

    int gap() const;
    // Places the items in the rectangle (only measures when place is false); the height used.
    int arrange(const QRect &rect, bool place) const;
};

}  // namespace quorin::ui
