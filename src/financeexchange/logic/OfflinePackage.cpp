#include "financeexchange/logic/OfflinePackage.h"

#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

struct PackageTableReader::Impl {
    QString file;
    QString empty;
};

QStringList OfflinePackage::filesWith(QStringView tag) const
{
    QStringList out;
    for (const QString &f : files)
        if (f.contains(tag, Qt::CaseInsensitive))
            out << f;
    return out;
}

QString OfflinePackage::path(const QString &file) const
{
    return folder ? folder->filePath(file) : QString();
}

OfflinePackage FetchOfflinePackage(const QString &)
{
    throw Refusal(u"尚未完成"_s);
}

ReadLimits PackageTableLimits()
{
    ReadLimits limits;
    limits.elements = 2'000'000;
    limits.textBytes = 64 * 1024;
    return limits;
}

PackageTableReader::PackageTableReader() : d(std::make_unique<Impl>()) {}
PackageTableReader::PackageTableReader(const OfflinePackage &, const QString &, const QStringList &)
    : d(std::make_unique<Impl>())
{
    throw Refusal(u"尚未完成"_s);
}
PackageTableReader::PackageTableReader(const QByteArray &, const QString &, const QStringList &)
    : d(std::make_unique<Impl>())
{
    throw Refusal(u"尚未完成"_s);
}
PackageTableReader PackageTableReader::byPosition(const OfflinePackage &, const QString &, QList<int>)
{
    throw Refusal(u"尚未完成"_s);
}
PackageTableReader::~PackageTableReader() = default;
PackageTableReader::PackageTableReader(PackageTableReader &&) noexcept = default;
PackageTableReader &PackageTableReader::operator=(PackageTableReader &&) noexcept = default;
bool PackageTableReader::next() { return false; }
const QString &PackageTableReader::value(int) const { return d->empty; }
const QString &PackageTableReader::value(QStringView) const { return d->empty; }
int PackageTableReader::recordNumber() const { return 0; }
QString PackageTableReader::where() const { return d->file; }
const QString &PackageTableReader::file() const { return d->file; }

}  // namespace quorin::financeexchange
