#pragma once
// Reading a printed card as the operator reads it: the value printed in the cell just right of a
// caption's cell, on the same line.

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

#include "report/LaidOutDocument.h"

namespace quorin::assets::test {

// The texts printed beside every cell captioned so, page after page; "?" where no cell stands
// beside the caption.
inline QStringList ValuesBeside(const report::LaidOutDocument &document, const QString &caption)
{
    QStringList values;
    for (const report::LaidOutPage &page : document.pages) {
        for (const report::LaidOutItem &label : page.items) {
            if (label.kind != report::LaidOutItem::Kind::Text || label.text != caption)
                continue;
            QString value = QStringLiteral("?");
            for (const report::LaidOutItem &item : page.items) {
                if (item.kind == report::LaidOutItem::Kind::Text && qAbs(item.rect.left() - label.rect.right()) < 0.01
                    && qAbs(item.rect.top() - label.rect.top()) < 0.01) {
                    value = item.text;
                    break;
                }
            }
            values << value;
        }
    }
    return values;
}

// The value beside the caption's only cell; "?" when the caption is missing or not alone.
inline QString ValueBeside(const report::LaidOutDocument &document, const QString &caption)
{
    const QStringList values = ValuesBeside(document, caption);
    return values.size() == 1 ? values.first() : QStringLiteral("?");
}

// A caption and the value expected beside it.
struct PrintedCell {
    const char16_t *caption;
    const char16_t *value;
};

// Expects each value beside its caption: on the only card printed, or on the card of this index
// (in print order) when the document holds several.
inline void ExpectCells(const report::LaidOutDocument &document, std::initializer_list<PrintedCell> cells, int card = -1)
{
    for (const PrintedCell &c : cells) {
        const QString caption = QString::fromUtf16(c.caption);
        const QString printed =
            card < 0 ? ValueBeside(document, caption) : ValuesBeside(document, caption).value(card, QStringLiteral("?"));
        EXPECT_EQ(printed, QString::fromUtf16(c.value)) << caption.toStdString();
    }
}

}  // namespace quorin::assets::test
