#pragma once
// One card of the card package as the package exchange holds it in memory: its values by the
// place of their column among the package's 72 (PackageCardColumnNames), so that a reader that
// knows the places fills it and the staging and the mapping to cards read it without looking a
// name up. A value never given is an invalid QVariant (staged as NULL, read as empty or 0).

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace quorin::dalvent {

class PackageRecord {
public:
    PackageRecord();
    // The values in the columns' order (as many as there are columns).
    explicit PackageRecord(QVariantList values);
    // A record by column name (lower-case); names of no package column are left out.
    PackageRecord(const QVariantMap &byName);   // NOLINT(google-explicit-constructor): records are given by name

    // The place of a package column (lower-case name), -1 for none.
    static int placeOf(QStringView column);

    const QVariant &at(int place) const { return m_values.at(place); }
    void set(int place, QVariant value) { m_values[place] = std::move(value); }
    // The value of the column by name; invalid for a column never given or of no such name.
    QVariant value(const QString &column) const;
    // The values in the columns' order.
    const QVariantList &values() const { return m_values; }
    // The columns given, by name.
    QVariantMap toMap() const;
    operator QVariantMap() const { return toMap(); }   // NOLINT(google-explicit-constructor)

private:
    QVariantList m_values;
};

}  // namespace quorin::dalvent
