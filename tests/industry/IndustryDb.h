#pragma once
// The database of the industry tests: every register's cards (the transfer tests' database, with
// the class statistics and the unaccepted assets) with the asset-use unit panel and the industry
// tables, emptied before each test together with the operators' selections and result tables.
// The own unit is U1 (第一中学, fmb, parent code P0); the operator is 张三 (00001) of U1.

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include "ReportCards.h"
#include "RunAtOnce.h"
#include "TransferDb.h"
#include "assetuse/AssetUseModule.h"
#include "core/data/Units.h"
#include "industry/IndustryModule.h"

namespace quorin::industry::test {

class IndustryDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first.
    static void addIndustryModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        for (const Module *module : {&assetuse::assetUseModule(), &industryModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"tj_classify6", "tj_gz6zj", "classify18", "classhz", "lsh", "gz16zj", "gz16tj", "bmb",
                                  "zjgc", "base", "department"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
    }

protected:
    // A unit of the unit library: code, parent, name and 汇总/填报 (hzbz); its level code is its code.
    static void addUnit(const QString &code, const QString &parent, const QString &name,
                        const QString &hzbz = QStringLiteral("填报"))
    {
        assets::test::InsertRow(db(), QStringLiteral("hzfmb"),
                                {{QStringLiteral("dwdm"), code}, {QStringLiteral("a7"), code}, {QStringLiteral("updwdm"), parent},
                                 {QStringLiteral("a1"), name}, {QStringLiteral("xx_1"), code}, {QStringLiteral("shenh"), code},
                                 {QStringLiteral("hzbz"), hzbz}, {QStringLiteral("a9"), code}});
    }
    // The own unit U1 (第一中学) of parent P0 in fmb and hzfmb, its name the printed department's.
    static void seedOwnUnit()
    {
        for (const char *table : {"fmb", "hzfmb"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        db().execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','P0','第一中学','U1')"));
        db().execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
        addUnit(QStringLiteral("U1"), QString(), QStringLiteral("第一中学"), QStringLiteral("汇总"));
    }
    // The rows of a class list (tj_classify6, classify18), in place of what it held.
    static void setClassList(const QString &table, const QList<QPair<QString, QString>> &rows)
    {
        db().execute(QStringLiteral("delete from ") + table);
        for (const auto &row : rows)
            assets::test::InsertRow(db(), table, {{QStringLiteral("code"), row.first}, {QStringLiteral("name"), row.second}});
    }
    // A class of the fixed-asset summary: its code, the industry class prefix of its cards, its
    // name and unit of measure.
    static void addClassHz(const QString &code, const QString &prefix, const QString &name,
                           const QString &units = QString())
    {
        assets::test::InsertRow(db(), QStringLiteral("classhz"),
                                {{QStringLiteral("code"), code}, {QStringLiteral("classifyno_qt"), prefix},
                                 {QStringLiteral("name"), name}, {QStringLiteral("units"), units}});
    }
    // The units a window of the session's operator has chosen (a run of lsh), in place of the former.
    void chooseUnits(const Session &session, const QStringList &codes)
    {
        SaveCheckedUnits(db(), session, codes, m_chosen[session.CurUserID]);
    }
    // That window's choice (none before the operator chose).
    ScratchRun chosenOf(const Session &session) const { return m_chosen.value(session.CurUserID); }
    // The thresholds: equipment (base) and furniture (base1).
    static void setBase(double equipment, double furniture)
    {
        db().execute(QStringLiteral("delete from base"));
        db().execute(QStringLiteral("insert into base (base, base1) values (?, ?)"), {equipment, furniture});
    }

    void SetUp() override
    {
        addIndustryModules();
        TransferDb::SetUp();
    }

private:
    QHash<QString, ScratchRun> m_chosen;   // per operator: the window of the test
};

}  // namespace quorin::industry::test
