#pragma once
// The printed asset card: one portrait page with the card's captions and values in ruled cells,
// two to a row, an optional block of parameters under a side caption (a vehicle's "有  关 / 参  数",
// a computer's "技  术 / 参  数"), the remarks across the page and the signature line, under the
// title and the unit line ("单位：" + the own unit's name when the unit prints it).
//
// A kind's card is a field list: captions and the card columns they print, read from the card's
// column -> text map, so each register lists its cards instead of laying them out.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/report/LaidOutDocument.h"
#include "core/report/ReportLayout.h"

namespace quorin::assets {

struct CardPrintField {
    QString caption;
    QString value;
};

struct CardPrint {
    QString title;
    QString layoutName;
    QList<CardPrintField> fields;        // printed fieldsPerRow to a row, in order
    int fieldsPerRow = 2;
    QStringList blockCaption;            // side caption of the parameter block, one line each; none without a block
    QList<CardPrintField> blockFields;   // the block's fields, two to a row beside the side caption
    QString abstract;                    // under abstractCaption
    QString abstractCaption = QStringLiteral("摘    要");
    QString unitLine;                    // "单位：…" or empty
    QString operatorName;                // beside "制表："
};

// A field of a list: the caption and the column whose text it prints.
struct CardPrintColumn {
    QString caption;
    QString column;
};

// A card as a list: titles, the fields, the parameter block and the column of the remarks.
struct CardPrintList {
    QString title;
    QString layoutName;
    QList<CardPrintColumn> fields;
    QStringList blockCaption;
    QList<CardPrintColumn> blockFields;
    QString abstractColumn;
    int fieldsPerRow = 2;
    QString abstractCaption = QStringLiteral("摘    要");
};

// The card of the list filled from the card's texts (column -> text; a missing column prints empty).
CardPrint CardPrintOf(const CardPrintList &list, const QHash<QString, QString> &texts, const QString &unitLine,
                      const QString &operatorName);

// The signature line of the printed cards across the width at y: "制表：" with the operator,
// "审核：", "负责：", "保管：".
void AddSignatureLine(report::Band &band, double y, double width, const QString &operatorName);

report::ReportLayout CardPrintLayout(const CardPrint &card);
report::LaidOutDocument CardPrintDocument(const CardPrint &card);

}  // namespace quorin::assets
