#pragma once
// The printed general equipment card ("通用设备卡片", titled "仪器设备管理卡"): one portrait page
// with the card's captions and values in ruled cells, the remarks across the page and the
// signature line, under the unit line ("单位：" + the own unit's name when the unit prints it).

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
    QList<CardPrintField> fields;   // printed two to a row, in order
    QString abstract;               // "摘    要"
    QString unitLine;               // "单位：…" or empty
    QString operatorName;           // beside "制表："
};

QString GeneralCardTitle();
report::ReportLayout GeneralCardLayout(const GeneralCardPrint &card);
report::LaidOutDocument GeneralCardDocument(const GeneralCardPrint &card);

}  // namespace quorin::equipment
