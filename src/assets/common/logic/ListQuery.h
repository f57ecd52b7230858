#pragma once
// A query of a list a form shows (the card list, a catalogue): its text and bound values. The
// logic writes the text; the form's grid runs it.

#include <QString>
#include <QVariantList>

namespace quorin::assets {

struct ListQuery {
    QString sql;
    QVariantList params;
};

}  // namespace quorin::assets
