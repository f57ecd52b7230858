#pragma once
// The fields of a card page: a control's text as a card column holds it (and the reverse), and
// the layout every card page shares.

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace quorin::assets {

// A control's text as a card column holds it, and the reverse (line edits, choosers, spin boxes,
// date fields as "yyyy-MM-dd", memos).
QString FieldText(const QWidget *field);
void SetFieldText(QWidget *field, const QString &text);

// A caption and the field it stands before on a card page.
using CardPageField = QPair<QString, QWidget *>;

// A card page laid out so: the fields (moved onto the page) two to a row under their captions,
// the remarks (under remarksCaption) across the page below.
void LayOutCardPage(QWidget *page, const QList<CardPageField> &fields, QWidget *remarks,
                    const QString &remarksCaption = QStringLiteral("摘    要："));
// Two fields sharing one place of the layout ("数    量": the count and its unit).
QWidget *SideBySide(QWidget *first, QWidget *second);

}  // namespace quorin::assets
