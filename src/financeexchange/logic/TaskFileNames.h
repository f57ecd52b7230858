#pragma once
// The names of the task files in the finance package and of the package itself.
//
// A task file's name carries some Chinese words as their UTF-8 bytes inside an otherwise ASCII
// name, as the finance software expects them; the finance software reads the name as GBK. So a
// name is kept as bytes (the archive entry), and shown or written into the task XML as their GBK
// reading.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quorin::financeexchange {

// The slots of the package: 0 organisation, 1 land, 2 buildings, 3..9 equipment of classes
// 03..09, 10 books and relics, 11 furniture, bedding, animals and plants, 13/14 balance sheets,
// 15/16 disposals, 17 personnel, 18 intangibles, 25..27 code lists.
inline constexpr int kCodeListSlots[] = {25, 26, 27};

// The name of a slot's task file stamped with the run's clock (yyyyMMddHHmmss); empty for a slot
// the package does not use.
QByteArray TaskFileName(int slot, const QDateTime &stamp);
// The fixed name of a finance report table's file ("ZCGL_TB74.data" ...).
QByteArray ReportTableFileName(int table);
// The name as the finance software reads it (the bytes decoded as GBK).
QString TaskFileDisplayName(const QByteArray &name);
// The package's file name: the unit name made fit for a file name, "_基础数据采集", the stamp, "7.dzp".
QString PackageFileName(const QString &unitName, const QDateTime &stamp);

}  // namespace quorin::financeexchange
