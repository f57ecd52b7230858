// The lease documents as a whole: the numbers new documents take and the deletion of a document.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/db/Database.h"
#include "leases/logic/LeaseDocuments.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

class LeaseDocuments : public test::LeasesDb {
protected:
    static void carry(const QString &table, const QString &djh)
    {
        QVariantMap row{{u"djh"_s, djh}};
        if (table == u"ry_zdd"_s)
            row.insert(u"dwbm"_s, u"U1"_s);
        assets::test::InsertRow(db(), table, row);
    }
};

TEST_F(LeaseDocuments, NumberFollowsHighestSequenceOfSeriesInAnyLeaseTable)
{
    const struct {
        const char *operatorId;
        QList<QPair<const char *, const char *>> carried;   // table, number
        const char *expected;
    } cases[] = {
        // the first of a year: series, year, sequence 1 in five digits
        {"00000", {}, "DJ-202600001"},
        {"00000", {{"ry_zdd", "DJ-202500007"}}, "DJ-202600001"},
        {"00003", {{"ry_zdd", "DJ-202600004"}}, "DB-202600001"},
        {"00042", {}, "DN-202600001"},
        // operators 00001 and 00009 share the DH series
        {"00009", {{"ry_zdd", "DH-202600008"}}, "DH-202600009"},
        {"00001", {{"ry_zdd", "DH-202600008"}}, "DH-202600009"},
        // receipts of a deleted document and amounts saved under an unsaved number keep theirs
        {"00000", {{"ry_zdd", "DJ-202600002"}, {"zjskmx", "DJ-202600005"}}, "DJ-202600006"},
        {"00000", {{"ry_zdd", "DJ-202600002"}, {"zdtsbz", "DJ-202600003"}}, "DJ-202600004"},
        {"00000", {{"zdqtbzmx", "DJ-202600011"}, {"zd_xmmx", "DJ-202600010"}, {"zdzjmx", "DJ-202600009"}},
         "DJ-202600012"},
        // a number of another shape takes no sequence of the series
        {"00000", {{"ry_zdd", "DJ-2026ABCDE"}}, "DJ-202600001"},
    };
    for (const auto &c : cases) {
        for (const char *table : {"ry_zdd", "zd_xmmx", "zdzjmx", "zdtsbz", "zdqtbzmx", "zjskmx"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        for (const auto &[table, djh] : c.carried)
            carry(QString::fromLatin1(table), QString::fromLatin1(djh));
        EXPECT_EQ(NextDocumentNumber(db(), QString::fromLatin1(c.operatorId), u"2026-12-16"_s),
                  QString::fromLatin1(c.expected))
            << c.operatorId << " " << c.expected;
    }
}

TEST_F(LeaseDocuments, DeleteTakesDocumentItemsAndParticularAmountsAndLeavesReceiptsAndStandards)
{
    for (const QString &djh : {u"DJ-202600001"_s, u"DJ-202600002"_s})
        for (const char *table : {"ry_zdd", "zd_xmmx", "zdzjmx", "zdtsbz", "zdqtbzmx", "zjskmx"})
            carry(QString::fromLatin1(table), djh);
    DeleteLeaseDocument(db(), session.unitScope(), u"DJ-202600001"_s);
    for (const char *table : {"ry_zdd", "zd_xmmx", "zdzjmx", "zdtsbz"}) {
        EXPECT_EQ(count(QString::fromLatin1(table), u"djh='DJ-202600001'"_s), 0) << table;
        EXPECT_EQ(count(QString::fromLatin1(table), u"djh='DJ-202600002'"_s), 1) << table;
    }
    for (const char *table : {"zdqtbzmx", "zjskmx"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 2) << table;

    // a document gone, or of a unit outside the scope, is refused and nothing goes
    db().execute(u"update ry_zdd set dwbm='U9' where djh='DJ-202600002'"_s);
    for (const QString &djh : {u"DJ-202600001"_s, u"DJ-202600002"_s})
        EXPECT_FALSE(quorin::test::RefusalOf([&] { DeleteLeaseDocument(db(), session.unitScope(), djh); })
                         .message()
                         .isEmpty());
    EXPECT_EQ(count(u"zdzjmx"_s), 1);
}

}  // namespace
}  // namespace quorin::leases
