// The budget-unit package: the folder found in its three steps, the units its cover table offers,
// and the rows a key already has in the card tables.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "PackageFolderFixture.h"
#include "core/data/Refusal.h"
#include "office/OfficeError.h"
#include "verifypackages/logic/PackageFolder.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

// A folder is taken only with 200100 and all four tables; the names are found in any case.
TEST(PackageFolderSteps, TakesOnlyAFolderWithTheFourTables)
{
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> prepare;
        bool taken;
    };
    const QList<Case> cases = {
        {"no 200100", [](const QString &f) { QDir().mkpath(f + u"/other"_s); }, false},
        {"cover table only",
         [](const QString &f) {
             WritePackageFolder(f);
             QFile::remove(PackageTablePath(f, u"sbzc_0"_s));
         },
         false},
        {"no building table",
         [](const QString &f) {
             WritePackageFolder(f);
             QFile::remove(PackageTablePath(f, u"fjzc_0"_s));
         },
         false},
        {"upper-case cover table, upper-case card table",
         [](const QString &f) {
             WritePackageFolder(f);
             QFile::rename(PackageTablePath(f, u"gjzc_0"_s), f + u"/200100/GJZC_0.Dbf"_s);
         },
         true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.path() + u"/包"_s;
        QDir().mkpath(folder);
        c.prepare(folder);
        if (!c.taken) {
            try {
                OpenPackageFolder(folder);
                ADD_FAILURE() << c.what << ": taken";
            } catch (const Refusal &r) {
                EXPECT_EQ(r.message(), u"数据设置错误！"_s) << c.what;
                EXPECT_EQ(r.field(), u"edtpath"_s) << c.what;
            }
            continue;
        }
        const PackageFolder package = OpenPackageFolder(folder);
        EXPECT_EQ(QFileInfo(package.tablePath(u"fm_0"_s)).fileName(), u"FM_0.DBF"_s) << c.what;
        EXPECT_EQ(QFileInfo(package.tablePath(u"gjzc_0"_s)).fileName(), u"GJZC_0.Dbf"_s) << c.what;
    }
}

// The cover table offers every unit's own report in file order, each with its own key; the overlay
// summaries and the deleted rows stay out, and a damaged cover table is named in the message.
TEST(PackageFolderSteps, OffersTheUnitsOfTheCoverTable)
{
    QTemporaryDir dir;
    PackageContents contents = SamplePackage();
    contents.units.clear();
    for (int i = 0; i < 12; ++i) {
        const QString code = u"12345678%1"_s.arg(i, 2, 10, QChar(u'0'));
        contents.units << PackageRecord{{{u"p_maincode"_s, code}, {u"b2"_s, u"学校%1"_s.arg(i)},
                                         {u"bblx"_s, i == 3 || i == 7 ? u"7"_s : u"0"_s}}};
    }
    contents.units << PackageRecord{{{u"p_maincode"_s, u"9999999990"_s}, {u"b2"_s, u"已删除"_s}}, true};
    WritePackageFolder(dir.path(), contents);
    const QList<PackageUnit> units = PackageUnits(OpenPackageFolder(dir.path()));
    ASSERT_EQ(units.size(), 10);
    int row = 0;
    for (int i = 0; i < units.size(); ++i, ++row) {
        if (row == 3 || row == 7)
            ++row;
        EXPECT_EQ(units[i].entry, u"%1、学校%2"_s.arg(i, 5, 10, QChar(u'0')).arg(row));
        EXPECT_EQ(units[i].mainCode, u"12345678%1"_s.arg(row, 2, 10, QChar(u'0')));
        EXPECT_EQ(units[i].name, u"学校%1"_s.arg(row));
    }

    QFile cover(PackageTablePath(dir.path(), u"fm_0"_s));
    ASSERT_TRUE(cover.open(QIODevice::ReadWrite));
    cover.resize(40);
    cover.close();
    try {
        PackageUnits(OpenPackageFolder(dir.path()));
        ADD_FAILURE() << "a damaged cover table was read";
    } catch (const office::OfficeError &e) {
        EXPECT_TRUE(e.message().contains(u"FM_0.DBF"_s)) << e.message().toStdString();
    }
}

// The rows a key already has, table by table; deleted rows and other keys do not count.
TEST(PackageFolderSteps, CountsTheRowsUnderAKey)
{
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    const PackageFolder package = OpenPackageFolder(dir.path());
    struct Case {
        QString key;
        QList<std::pair<QString, int>> expected;
    };
    const QList<Case> cases = {
        {u"1234567890"_s, {{u"gjzc_0"_s, 1}, {u"fjzc_0"_s, 1}}},   // its equipment row is deleted
        {u" 5555555550 "_s, {{u"sbzc_0"_s, 1}}},
        {u"123456789H"_s, {}},
    };
    for (const Case &c : cases) {
        QList<std::pair<QString, int>> found;
        for (const ExistingRows &rows : RowsUnderKey(package, c.key))
            found << std::pair{rows.table, rows.rows};
        EXPECT_EQ(found, c.expected) << c.key.toStdString();
    }
}

}  // namespace

}  // namespace quorin::verifypackages::test
