// The demo database's asset-use rows: with both demo units listed in the unit panel, every query of
// asset use shows rows of each of them, and the declarations recompute without a message.

#include <gtest/gtest.h>

#include <QSet>

#include "AssetUseDb.h"
#include "assetuse/logic/AssetUseDemo.h"
#include "assetuse/logic/Declarations.h"
#include "assetuse/logic/Evaluations.h"
#include "assetuse/logic/PaidUse.h"
#include "assetuse/logic/PublicResources.h"
#include "assetuse/logic/ReportDocuments.h"
#include "core/module/Module.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Runs the asset-use queries over the demo rows and checks that both chosen units come back,
// mostly by comparing the set of unit codes found with the expected pair. The fixture seeds three
// units and chooses two, and both tests work on the database and session it leaves behind. The
// second test loads D1's declaration in each report type and recomputes its grid.
class AssetUseDemo : public test::AssetUseDb {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the seeding and the choice below work on what it
        // prepares.
        AssetUseDb::SetUp();
        DemoUnits demo;
        demo.units = {{u"D0"_s, u"示范局"_s, u"DX"_s, u"000"_s},
                      {u"D1"_s, u"第一中学"_s, u"D0"_s, u"000001"_s},
                      {u"D2"_s, u"实验小学"_s, u"D0"_s, u"000002"_s}};
        demo.year = u"2026"_s;
        AddAssetUseDemoRows(db(), demo);
        // D0, the parent of the two, is seeded but not chosen, so a row of D0 in a result would
        // add a third code and fail the comparison.
        choose({u"D1"_s, u"D2"_s});
    }

    // The units the rows are of.
    static QSet<QString> unitsOf(const QList<QVariantMap> &rows, const QString &field = u"dwbm"_s)
    {
        // Repeated codes collapse into one. An empty list gives an empty set and a row without the
        // field adds an empty text, so neither case can equal the expected pair.
        QSet<QString> units;
        for (const QVariantMap &row : rows)
            units.insert(row.value(field).toString());
        return units;
    }
};

TEST_F(AssetUseDemo, EveryQueryListsRowsOfBothUnits)
{
    const QSet<QString> both{u"D1"_s, u"D2"_s};
    for (const PaidUseModeInfo &mode : PaidUseModes()) {
        SCOPED_TRACE(mode.command.toStdString());
        const PaidUseLists lists = PaidUseStatistics(db(), session, chosen, mode.mode);
        if (mode.contracts)
            EXPECT_EQ(unitsOf(lists.contracts), both);
        if (mode.declarations)
            EXPECT_EQ(unitsOf(lists.declarations), both);
        if (mode.assets)
            EXPECT_EQ(unitsOf(lists.assets), both);
    }
    EXPECT_EQ(unitsOf(PaidUseContracts(db(), session, chosen)), both);
    for (const IncomeModeInfo &mode : IncomeModes())
        EXPECT_EQ(unitsOf(IncomeHandovers(db(), session, chosen, mode.modeText)), both) << mode.command.toStdString();
    EXPECT_EQ(unitsOf(Evaluations(db(), session, chosen, EvaluationKind::Detail, {})), both);
    for (ProjectList list : {ProjectList::Implemented, ProjectList::Planned})
        EXPECT_EQ(unitsOf(PublicResourceProjects(db(), session, chosen, DefaultProjectYear(), list)), both);
    // Only the number of rows is checked here, not their unit codes.
    EXPECT_EQ(PublicResourceSummary(db(), session, chosen, DefaultProjectYear()).size(), 2);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    for (const QString &category : {u"报告"_s, u"书籍资料"_s})
        EXPECT_EQ(unitsOf(DocumentRowsOfCategory(db(), chosen, scope, category)), both) << category.toStdString();
}

TEST_F(AssetUseDemo, DeclarationsOfBothTypesRecomputeWithoutAMessage)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    for (ReportType type : {ReportType::Institution, ReportType::Administrative}) {
        const DeclarationLayout &layout = LayoutOf(type);
        SCOPED_TRACE(layout.caption.toStdString());
        Declaration declaration = LoadDeclaration(db(), scope, layout, u"D1"_s);
        EXPECT_FALSE(declaration.items.isEmpty());
        // An empty optional means that the recomputation ran to its end; a text would name the
        // cell that stopped it.
        EXPECT_EQ(Recompute(layout, declaration.grid), std::nullopt);
    }
}

}  // namespace
}  // namespace quorin::assetuse
