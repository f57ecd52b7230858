#pragma once
// The seven asset ledgers on paper: one A4 landscape page layout per ledger (title, cut-off date,
// department, columns, the totals of the build and the note on use states), printed from the same
// rows its grid shows; the titles of the grid printouts; the names the first four grids' column
// layouts are saved under (table ptsz, shared by every operator).

#include <QDate>
#include <QDateTime>
#include <QString>

#include "ledgers/assetledger/logic/AssetLedger.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::db {
class Database;
}

namespace quorin::ledgers {

// "固定资产（一般设备）台帐" and the like: the printed ledger's title.
QString AssetLedgerReportTitle(AssetLedgerKind kind);
// The title of the grid printout of the first four ledgers ("固定资产（交通设备）台帐" for vehicles).
QString AssetLedgerGridTitle(AssetLedgerKind kind);
// The saved column layout of the ledger's grid; empty for relics, books and land, which keep none.
QString AssetLedgerLayoutName(AssetLedgerKind kind);
// "截止日期：" and the cut-off (nothing after it before any build).
QString AssetLedgerDateLabel(const QDate &cutoff);

// What a page says besides its rows: the date label the last print command set (empty until one
// did) and the unit whose rows the page holds (its unit line is PrintedUnitOf's).
struct AssetLedgerPage {
    QString dateLabel;
    QString unitCode;
};

// The department name a printed line shows for an office "10100、财务处": the text after the
// five-digit code and its separator, at most 50 bytes of its GBK form.
QString AssetLedgerOfficeName(const QString &office);

// The layout of one ledger, its summary from the build's totals.
report::ReportLayout AssetLedgerReport(AssetLedgerKind kind, const AssetLedgers &ledgers, const QString &dateLabel,
                                       const QString &unitLine);
// The ledger's rows as the printed lines read them (the totals row of the grid is the summary's).
QList<QVariantMap> AssetLedgerPrintedRows(const db::Database &db, const AssetLedgers &ledgers, AssetLedgerKind kind);
// The ledger laid out on its rows; years in use count up to the cut-off year.
report::LaidOutDocument AssetLedgerDocument(const db::Database &db, const AssetLedgers &ledgers, AssetLedgerKind kind,
                                            const AssetLedgerPage &page,
                                            const QDateTime &printedAt = QDateTime::currentDateTime());

}  // namespace quorin::ledgers
