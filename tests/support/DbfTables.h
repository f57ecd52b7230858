#pragma once
// A small dBase table written through shapelib for the tests of the DBF packages' readers: text
// fields (C, 50 wide) and number fields (N, 15 wide with the given decimals), GBK text, one record
// per row of values in field order. The program that includes it links shapelib.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>
#include <shapefil.h>

namespace quorin::test {

struct DbfTableField {
    QString name;
    bool number = false;
    int decimals = 2;
};

inline bool WriteDbfTable(const QString &path, const QList<DbfTableField> &fields, const QList<QVariantList> &rows)
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/122");
    if (!h)
        return false;
    for (const DbfTableField &f : fields)
        DBFAddField(h, f.name.toLatin1().constData(), f.number ? FTDouble : FTString, f.number ? 15 : 50,
                    f.number ? f.decimals : 0);
    QStringEncoder gbk("GBK");
    for (int r = 0; r < rows.size(); ++r)
        for (int f = 0; f < fields.size() && f < rows.at(r).size(); ++f) {
            if (fields.at(f).number)
                DBFWriteDoubleAttribute(h, r, f, rows.at(r).at(f).toDouble());
            else
                DBFWriteStringAttribute(h, r, f, QByteArray(gbk(rows.at(r).at(f).toString())).constData());
        }
    DBFClose(h);
    return true;
}

}  // namespace quorin::test
