/*
 * Keeps the values of one card in a list indexed by column place, and turns a column name into its
 * place through a hash built once from the column list. Both constructors that build the list size
 * it to the number of columns, so a place returned by placeOf can index it directly.
 */
#include "dalvent/logic/PackageRecord.h"

#include <QHash>

#include "dalvent/DalventModule.h"

namespace quorin::dalvent {

namespace {

const QStringList &names()
{
    static const QStringList columns = PackageCardColumnNames();
    return columns;
}

const QHash<QString, int> &places()
{
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        for (int i = 0; i < names().size(); ++i)
            h.insert(names().at(i), i);
        return h;
    }();
    return byName;
}

}  // namespace

PackageRecord::PackageRecord() : m_values(names().size()) {}

PackageRecord::PackageRecord(QVariantList values) : m_values(std::move(values))
{
    // A short list is filled up with invalid values and a long one loses its tail.
    m_values.resize(names().size());
}

PackageRecord::PackageRecord(const QVariantMap &byName) : PackageRecord()
{
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (const int place = placeOf(it.key()); place >= 0)
            m_values[place] = it.value();
}

int PackageRecord::placeOf(QStringView column)
{
    const auto it = places().constFind(column.toString());
    return it == places().cend() ? -1 : *it;
}

QVariant PackageRecord::value(const QString &column) const
{
    const int place = placeOf(column);
    return place < 0 ? QVariant() : m_values.at(place);
}

QVariantMap PackageRecord::toMap() const
{
    QVariantMap byName;
    // A column never given stays absent from the map instead of appearing with an empty value.
    for (int i = 0; i < m_values.size(); ++i)
        if (m_values.at(i).isValid())
            byName.insert(names().at(i), m_values.at(i));
    return byName;
}

}  // namespace quorin::dalvent
