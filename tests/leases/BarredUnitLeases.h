#pragma once
// The barred-unit table over leases: the lease database with U1 current and BU barred
// (BarredUnit.h), and a lease of each unit seeded the same way: its document and a rent item, each
// with the columns the table's lists and writes look at.

#include <gtest/gtest.h>

#include <QString>
#include <QVariantMap>

#include "BarredUnit.h"
#include "LeasesDb.h"

namespace quorin::leases::test {

// The lease of a unit: the document (ry_zdd: its number, the unit as dwbm, the given columns) and
// one rent item of it (zdzjmx: the number and the given columns).
inline void SeedUnitLease(const db::Database &db, const QString &unit, const QString &djh, QVariantMap document,
                          QVariantMap item)
{
    document.insert(QStringLiteral("djh"), djh);
    document.insert(QStringLiteral("dwbm"), unit);
    assets::test::InsertRow(db, QStringLiteral("ry_zdd"), document);
    item.insert(QStringLiteral("djh"), djh);
    assets::test::InsertRow(db, QStringLiteral("zdzjmx"), item);
}

// The fixture of a table of barred-unit cases: U1 current in `session`, the barred world seeded
// (`barred` is the operator barred from BU) and cleared again after each case.
class BarredUnitLeasesDb : public LeasesDb, public ::testing::WithParamInterface<assets::test::BarredUnitCase> {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        session.CurUnitCode = QStringLiteral("U1");
        barred = assets::test::SeedBarredUnitWorld(db(), session);
    }
    void TearDown() override
    {
        assets::test::ClearBarredUnitWorld(db());
        LeasesDb::TearDown();
    }
    Session barred;
};

}  // namespace quorin::leases::test
