#pragma once
// The printed asset card: one portrait page with the card's captions and values in ruled cells,
// two to a row, an optional block of parameters under a side caption (a vehicle's "有  关 / 参  数",
// a computer's "技  术 / 参  数"), the remarks across the page and the signature line, under the
// title and the unit line ("单位：" + the own unit's name when the unit prints it).
//
// A kind's card is a field list: captions and the card columns they print, read from the card's
// column -> text map, so each register lists its cards instead of laying them out.

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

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
// "审核：", "负责：", "保管：" (its place left blank without the keeper).
void AddSignatureLine(report::Band &band, double y, double width, const QString &operatorName, bool keeper = true);

// The inventory card ("资产清查卡片") of a register: an A4 portrait page with the register's title
// centred at the top; the funding tick (public funds for "财政拨款" or no funding source,
// self-raised funds for any other); and its foot from y: the picture area under its caption
// "图片浏览" (the card's picture when it has one) and the signature line "制表人：", "管理人：",
// "审核人：".
report::ReportLayout InventoryCardLayout(const QString &title);
bool PublicFunds(const QString &fundingSource);
void CloseInventoryCard(report::Band &band, double y, double width, const QImage &picture, double pictureHeight = 60);

report::ReportLayout CardPrintLayout(const CardPrint &card);
report::LaidOutDocument CardPrintDocument(const CardPrint &card);

// A card laid out in rows of its own: each row shares the width among its cells, a cell being a
// ruled caption and a ruled value beside it. A cell without a value prints its caption alone (a
// side caption such as "其中"); a caption of several lines is wrapped.
struct CardCell {
    QString caption;
    QString text;               // the value printed ...
    report::Expression value;   // ... or the value of the data row the band prints (wins)
    bool captionOnly = false;

    static CardCell of(const QString &caption, const QString &text);
    static CardCell field(const QString &caption, report::Expression value);
    // The column of the data row, as reports print it.
    static CardCell column(const QString &caption, const QString &column);
    static CardCell heading(const QString &caption);
};

struct CardRow {
    QList<CardCell> cells;
    double height = 10;   // mm
};

// Adds the rows to the band from y across the width; returns the y under the last row.
double AddCardRows(report::Band &band, double y, double width, const QList<CardRow> &rows);

// A card band's head: the title (14 pt bold) centred across the width, and under it at the left the
// unit line, unitWidth wide. Takes 14 mm.
void AddCardTitle(report::Band &band, double width, const QString &title, const QString &unitLabel, double unitWidth);

// A register's management card or addition slip: a portrait page with the title, the unit line
// ("单位：…" or empty), the rows and the signature line (the keeper's place blank without it).
report::ReportLayout ManagementCardLayout(const QString &title, const QString &unitLine, const QList<CardRow> &rows,
                                          const QString &operatorName, bool keeper = true);

// The department name of an office text "code、name" or "code.name": what follows the five-character
// code and its separator, at most 50 GBK bytes, blanks around it removed.
QString CardDepartmentName(const QString &office);
// The department code of an office text: its first five characters.
QString CardDepartmentCode(const QString &office);

}  // namespace quorin::assets
