#pragma once
// The printed equipment cards: one portrait page with the card's captions and values in ruled cells,
// an optional block of parameters under a side caption (the vehicle's "有  关 / 参  数", the
// computer's "技  术 / 参  数"), the remarks across the page and the signature line, under the title
// and the unit line ("单位：" + the own unit's name when the unit prints it). The general card
// ("通用设备卡片", titled "仪器设备管理卡") is the card without a parameter block; the other editors
// give their own title and fields.

#include <QList>
#include <QString>

#include "core/report/LaidOutDocument.h"
#include "core/report/ReportLayout.h"

namespace quorin::equipment {

struct CardPrintField {
    QString caption;
    QString value;
};

struct GeneralCardPrint {
    QString title = QStringLiteral("仪器设备管理卡");
    QString layoutName = QStringLiteral("通用设备卡片");
    QList<CardPrintField> fields;   // printed two to a row, in order
    QStringList blockCaption;       // side caption of the parameter block, one line each; none without a block
    QList<CardPrintField> blockFields;   // the block's fields, two to a row beside the side caption
    QString abstract;               // "摘    要"
    QString unitLine;               // "单位：…" or empty
    QString operatorName;           // beside "制表："
};

QString GeneralCardTitle();
report::ReportLayout GeneralCardLayout(const GeneralCardPrint &card);
report::LaidOutDocument GeneralCardDocument(const GeneralCardPrint &card);

}  // namespace quorin::equipment
