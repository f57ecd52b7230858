#include "OfficeTestFiles.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <stdexcept>

namespace quorin::test {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file");
    return f.readAll();
}

QString truncatedCopy(const QString &source, const QString &target, qint64 keep)
{
    writeBytes(target, readBytes(source).left(keep));
    return target;
}

QByteArray randomBytes(int size)
{
    QRandomGenerator gen(20240315);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

office::ParadoxTable sampleCatalogue()
{
    using namespace office;
    ParadoxTable t;
    t.fields = {{QStringLiteral("RwID"), ParadoxType::Long, 0},
                {QStringLiteral("StdCode"), ParadoxType::Alpha, 10},
                {QStringLiteral("StdName"), ParadoxType::Alpha, 20},
                {QStringLiteral("Price"), ParadoxType::Number, 0},
                {QStringLiteral("Levels"), ParadoxType::Short, 0},
                {QStringLiteral("BuyDate"), ParadoxType::Date, 0},
                {QStringLiteral("InUse"), ParadoxType::Logical, 0},
                {QStringLiteral("Amount"), ParadoxType::Currency, 0}};
    t.rows = {{1, QStringLiteral("01"), QStringLiteral("土地"), 1.5, -1, QDate(2024, 3, 15), true, 100.25},
              // 11 Chinese characters take 22 GBK bytes: cut to 20, between characters
              {2, QStringLiteral("0101"), QStringLiteral("房屋及构筑物类资产的说明文字"), QVariant(), 2, QStringLiteral("1999-12-31"), false, 0.0},
              {3, QStringLiteral("02"), QVariant(), 0.0, QVariant(), QVariant(), QVariant(), QVariant()}};
    return t;
}

}  // namespace quorin::test
