#pragma once
// Writes dBase tables (.dbf) of text fields through shapelib: the exchange tables this system hands
// to another installation. Text is GBK (code page 936 in the header), cut to the field width on a
// character boundary; a null value is written blank.

#include <QList>
#include <QString>
#include <QVariant>

#include "office/DbfReader.h"
#include "office/OfficeError.h"

namespace quorin::office {

// Writes a new table at `path` (replacing the file) with the fields (type 'C', width 1-254) and
// the rows, one value per field. Written beside the target first and moved over it when complete:
// a failed write leaves the older file as it was. Throws OfficeError ("无法保存文件：<name>（…）").
void WriteDbfTable(const QString &path, const QList<DbfField> &fields, const QList<QVariantList> &rows);

}  // namespace quorin::office
