#pragma once
// The records file of a card package backup (assetsCfg.txt): GBK lines of 72 fields closed by
// "|", one card a line.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "dalvent/logic/PackageRecord.h"

namespace quorin {
class ReadBudget;
}

namespace quorin::dalvent {

inline constexpr int kBackupFields = 72;

struct BackupRecords {
    int lines = 0;              // lines read, headings included
    QList<PackageRecord> rows;  // the cards, by staging column
    QStringList listed;         // lines passed over, one text each
};

// Throws office::OfficeError naming the file when a limit of the budget is passed.
BackupRecords ReadBackupRecords(const QByteArray &bytes, ReadBudget &budget);

}  // namespace quorin::dalvent
