#pragma once
// The database of the asset-use tests: every register's cards (the transfer tests' database, which
// also keys the public-resource and document tables) with the asset-use tables, emptied before each
// test together with the windows' choices of units.

#include "TransferDb.h"
#include "assetuse/AssetUseModule.h"
#include "core/data/Units.h"

namespace quorin::assetuse::test {

class AssetUseDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first.
    static void addAssetUseModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&assetUseModule()))
            modules.add(assetUseModule());
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"tzc_hshz", "tzc_hsmx", "tzc_zcfl", "tzc_hsdw", "zc_dwsy_dj", "zc_dwsy", "zc_dwsy_mx",
                                  "czsysj_lose", "vr_pgb", "vrk_ggzygl", "vrk_wdgl", "temp_ggzy", "lsh"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
    }

protected:
    // A unit of the unit library below its parent, named 单位 and its code.
    static void addUnit(const QString &code, const QString &parent)
    {
        assets::test::InsertRow(db(), QStringLiteral("hzfmb"),
                                {{QStringLiteral("dwdm"), code}, {QStringLiteral("a7"), code}, {QStringLiteral("updwdm"), parent},
                                 {QStringLiteral("a1"), QStringLiteral("单位") + code}, {QStringLiteral("xx_1"), code},
                                 {QStringLiteral("a9"), code}});
    }
    // Bars the operator from the unit (and the units below it not allowed again).
    static void barUnit(const QString &userId, const QString &code)
    {
        assets::test::InsertRow(db(), QStringLiteral("userright"),
                                {{QStringLiteral("code"), userId}, {QStringLiteral("userright"), code}, {QStringLiteral("office"), QStringLiteral("F")}});
    }

    void SetUp() override
    {
        addAssetUseModules();
        TransferDb::SetUp();
    }

    // The window's choice of units, and another window's of the same operator.
    void choose(const QStringList &units) { SaveCheckedUnits(db(), session, units, chosen); }
    void chooseInOtherWindow(const QStringList &units) { SaveCheckedUnits(db(), session, units, otherWindow); }
    ScratchRun chosen;
    ScratchRun otherWindow;
};

}  // namespace quorin::assetuse::test
