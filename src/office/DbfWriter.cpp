#include "office/DbfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shapefil.h>

#include "core/util/Gbk.h"

namespace quorin::office {

namespace {

QString failure(const QString &name, const QString &why)
{
    return QStringLiteral("无法保存文件：%1（%2）").arg(name, why);
}

}  // namespace

void WriteDbfTable(const QString &path, const QList<DbfField> &fields, const QList<QVariantList> &rows)
{
    const QString name = QFileInfo(path).fileName();
    if (fields.isEmpty() || fields.size() > 255)
        throw OfficeError(failure(name, QStringLiteral("字段数不正确")));
    for (const DbfField &f : fields)
        if (f.type != 'C' || f.width < 1 || f.width > 254 || f.name.isEmpty() || ToGbk(f.name).size() > 10)
            throw OfficeError(failure(name, QStringLiteral("字段%1的类型或宽度不能写入").arg(f.name)));

    // shapelib names the file itself ("<base>.dbf"): the hidden file beside the target ends in
    // ".dbf", and is moved over the target once complete
    ReplacementFile temp(path, QStringLiteral(".dbf"));
    const QString tempPath = temp.path();
    DBFHandle h = DBFCreateEx(QFile::encodeName(tempPath).constData(), "LDID/122");
    if (!h)
        throw OfficeError(failure(name, QStringLiteral("无法创建文件")));
    bool ok = true;
    for (const DbfField &f : fields)
        ok = ok && DBFAddField(h, ToGbk(f.name).constData(), FTString, f.width, 0) >= 0;
    int record = 0;
    for (const QVariantList &row : rows) {
        for (int i = 0; ok && i < fields.size(); ++i) {
            const QVariant v = row.value(i);
            if (v.isNull() || v.toString().isEmpty())
                ok = DBFWriteNULLAttribute(h, record, i) != 0;
            else
                ok = DBFWriteStringAttribute(h, record, i, ToGbk(GbkLeft(v.toString(), fields[i].width)).constData()) != 0;
        }
        ++record;
    }
    DBFClose(h);
    if (!ok)
        throw OfficeError(failure(name, QStringLiteral("写入记录失败")));
    if (!temp.replaceTarget())
        throw OfficeError(failure(name, QStringLiteral("文件正被使用或文件夹不可写")));
    // the hidden file was private to its owner; an exported table is an ordinary file
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace quorin::office
