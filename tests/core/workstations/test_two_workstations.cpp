// Two workstations on one database, each on a connection of its own. Every save of rows a form
// loaded is a row of the first table: A loads, B saves, A saves: A is refused and B's value stays;
// A loads again and saves, twice. Two saves of the same loaded rows at once: one is stored, the
// other refused. Every period run is a row of the second table: the same run, 15 rounds (a few for a
// run that sweeps whole tables), from two connections at once: one result each round. A save or a run added later adds its row.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <any>
#include <atomic>
#include <barrier>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "core/data/ScratchRuns.h"
#include "AtOnce.h"
#include "SealedBalanceSheet.h"
#include "TestDb.h"
#include "inventory/logic/BaseTableEntry.h"
#include "workbench/logic/DepartmentList.h"
#include "workbench/logic/InventoryUnits.h"
#include "workbench/logic/DepartmentStatus.h"
#include "financereports/logic/ClassSummaryQuery.h"
#include "WorkbenchDb.h"
#include "annualworkbench/AnnualWorkbenchModule.h"
#include "annualworkbench/logic/FinanceFormat.h"
#include "annualworkbench/logic/SubordinateSummary.h"
#include "annualworkbench/logic/WorkbenchUnits.h"
#include "annualreports/AnnualReportsModule.h"
#include "annualworkbench/logic/AnnualRepairs.h"
#include "annualreports/logic/BureauAudit.h"
#include "annualreports/logic/IndustryReport.h"
#include "core/data/LoadedRows.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/AnnualChecks.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/BureauAnalysis.h"
#include "financereports/logic/BureauReportSet.h"
#include "financereports/logic/DataValidation.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/BackupImport.h"
#include "dalvent/logic/CardExport.h"
#include "dalvent/logic/CardImport.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/CodeRepair.h"
#include "financereports/FinanceReportsModule.h"
#include "rights/RightsModule.h"
#include "workflow/WorkflowModule.h"
// procurement budgets
#include "workflow/logic/BudgetEntry.h"
#include "workflow/logic/Budgets.h"
// the receipt of a unit's disposal declarations
#include <QTemporaryDir>
#include "office/ParadoxTable.h"
#include "workflow/logic/DeclarationApproval.h"
#include "workflow/logic/DeclarationFiles.h"
#include "core/util/Gbk.h"
#include "workflow/logic/PurchaseReview.h"
#include "rights/logic/AnnualCheckRecords.h"
#include "rights/logic/Registration.h"
#include "FinalAccountPackageFiles.h"
#include "financereports/logic/FinalAccountPackage.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/FinanceSetStore.h"
#include "financereports/logic/ReportSetAudit.h"
#include "financereports/logic/ReportSetRuns.h"
#include "financereports/logic/UnitTreeRuns.h"
#include "financereports/logic/VehicleInventory.h"
// the recount of the departments' reporting status
#include "financereports/logic/ReportingStatus.h"
#include "inventory/InventoryModule.h"
#include "leases/LeasesModule.h"
#include "leases/logic/Contacts.h"
#include "leases/logic/LeaseRegister.h"
#include "leases/logic/OtherStandards.h"
#include "leases/logic/LeaseIncome.h"
#include "leases/logic/LeaseQueries.h"
#include "leases/logic/RentSchedule.h"
#include "leases/logic/RentCollectionTable.h"
#include "leases/logic/YearlyRentCard.h"
#include "leases/logic/RentCollection.h"
#include "leases/logic/RentPayments.h"
#include "inventory/logic/CheckTable.h"
#include "inventory/logic/FinalAccounts.h"
#include "inventory/logic/UnitProfiles.h"
#include "ledgers/LedgersModule.h"
#include "ledgers/depreciation/logic/Accrual.h"
#include "quickreports/logic/ManagementStatistics.h"
#include "rights/logic/AnnualCheckReview.h"
#include "summary/SummaryModule.h"
#include "summary/logic/SummaryUnits.h"
#include "workbench/logic/BasicSituationSheet.h"
#include "workbench/logic/QuickReportSheets.h"
// the registration's summary and repair
#include "RegistrationSummaryWorld.h"
#include "rights/logic/RegistrationSummary.h"
// the disposal declarations' numbering
#include "workflow/logic/Declarations.h"
#include "workflow/logic/BudgetImport.h"
#include "workflow/logic/PlanReview.h"
// purchase applications
#include "workflow/logic/PurchaseApplications.h"
// the approval steps of budgets, plans, purchases and declarations
#include "office/XlsxWriter.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/ApprovalParameters.h"
#include "workflow/logic/BudgetReview.h"
#include "workflow/logic/DeclarationLists.h"
#include "leases/logic/OperatingContracts.h"
// the payment deadlines of a lease document's rent items
#include "leases/logic/Deadlines.h"
#include "PackageFolderFixture.h"
#include "core/data/AssetKinds.h"
#include "office/DbfReader.h"
#include "verifypackages/logic/FoxProExport.h"
#include "verifypackages/logic/FoxProImport.h"
#include "verifypackages/logic/TextImports.h"
// the report package of the inventory package exchange
#include "dalvent/logic/ReportCards.h"
#include "dalvent/logic/ReportImport.h"
#include "dalvent/logic/ReportTables.h"
// the download from the asset system's network edition
#include "networkexchange/logic/NetworkDownload.h"
// the finance exchange's code list and centre preparation
#include "financeexchange/FinanceExchangeModule.h"
#include "financeexchange/logic/FinanceCodes.h"
#include "financeexchange/logic/FinancePreparation.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/JiuqiExport.h"
#include "financeexchange/logic/HuaxingClassCheck.h"
#include "financeexchange/logic/HuaxingRun.h"
#include "financeexchange/logic/HuaxingSetup.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "HuaxingTarget.h"
#include "OfflineFixture.h"
// the vehicle and building tables and the summary by state
#include "analyses/AnalysesModule.h"
#include "analyses/logic/KindTables.h"
#include "analyses/logic/StateSummary.h"
#include "assets/common/logic/UnitSelection.h"

namespace quorin::test {

namespace {

using namespace Qt::StringLiterals;

// The fixture's member takes a list of these by reference, which needs just the name here. The
// full type follows further down, before the first list is built.
struct RunCase;
// Declared ahead because SetUp calls it, while its definition stands with the other data of the
// workflow cases.
void StoreWorkflowPlan(const db::Database &db);   // the purchase plan of the approval cases

// Gives the tests a database with the program's tables, a session and a second one for the other
// workstation. A test either passes two connections to a case by hand or leaves the meeting of two
// threads to runEachAtOnce.
class TwoWorkstations : public workbench::test::WorkbenchDb {
protected:
    // Each case's rounds from two connections at once (the tables of period runs below).
    void runEachAtOnce(const QList<RunCase> &cases);

    // The modules and table names are put into the program's lists before the base class prepares
    // the database. The unit library and the purchase plan are rows, so they can be stored after
    // that and not before.
    void SetUp() override
    {
        addModules();
        WorkbenchDb::SetUp();
        seedUnitLibrary();   // the own unit U1 第一中学, U2 below it
        StoreWorkflowPlan(db());
    }

public:
    // The modules and tables of the program's database.
    static void addModules()
    {
        // Static and public so that the child process of the last test can call it without a
        // fixture. The lists belong to the whole program and this runs at each test's start, so a
        // module already in the list is not added again.
        ModuleList &modules = assets::test::ProgramModules();
        workbench::test::WorkbenchDb::addWorkbenchModules();
        for (const Module *module : {&inventory::inventoryModule(), &summary::summaryModule(), &ledgers::ledgersModule(),
                                     &annualreports::annualreportsModule(), &annualworkbench::annualworkbenchModule(),
                                     &financereports::financereportsModule(), &rights::rightsModule(),
                                     &workflow::workflowModule(), &leases::leasesModule(), &dalvent::dalventModule(),
                                     &financeexchange::financeExchangeModule(), &analyses::analysesModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
        // Tables named one by one beside the modules. The contains check keeps the list from
        // growing with each test, as above for the modules.
        QStringList &tables = assets::test::ProgramTables();
        for (const QString &table : {u"n_czb_jss"_s, u"nydw"_s, u"gyzcgl"_s, u"gdzcqkb"_s, u"kb_tgzgluser"_s, u"zcqc"_s,
                                      u"dwgkb"_s, u"hzfmb_nb"_s, u"gxcybb"_s, u"n_zcfzb"_s, u"n_czb_gzbb"_s, u"n_czb_hzbb"_s,
                                      u"shiydwgyzcqkb"_s, u"ndjc"_s, u"n_tassetreg"_s, u"fzj"_s,
                                      u"ry_zdd"_s, u"zd_xmmx"_s, u"zdzjmx"_s, u"zdtsbz"_s, u"zdqtbzmx"_s})
            if (!tables.contains(table))
                tables << table;
    }
};

// A save as a form makes it: what it loaded on its connection, and the save of a value with it,
// after which what it has loaded is what it saved.
struct LoadedForm {
    // Forms load quite different types, so the value is held as std::any and the case's own save
    // casts it back. The cast needs the exact type: load and save of one case must put the same
    // type in, or any_cast throws.
    std::any loaded;
    std::function<std::any(const db::Database &, const QString &value, const std::any &loaded)> save;
    // The new state is assigned after save has returned. When save throws a refusal, the form
    // still holds what it loaded before, so it stays stale until the test loads it again.
    void saveValue(const db::Database &db, const QString &value) { loaded = save(db, value, loaded); }
};

// One row of the table of saves. A case says how its form loads and saves, and reads the value
// back by a way of its own, so that the tests compare plain text such as "2" whatever table lies
// behind it.
struct SaveCase {
    const char *name;
    // Makes the rows it needs on first use, then reads what the form would show. Since both
    // workstations call it, the making has to cope with the rows already being there.
    std::function<LoadedForm(const db::Database &, const Session &)> load;
    // the value the save writes, as stored now
    std::function<QString(const db::Database &, const Session &)> stored;
};

// The account date used by the final-account case for loading, saving and reading back; one
// constant keeps the three on the same column.
const QDate kAccountDate(2023, 12, 31);

// The budget the budget cases work on: 张三's first budget of 2007, entered when missing.
QString StoredBudget(const db::Database &db)
{
    // The number is returned as a constant, so the function relies on the numbering giving exactly
    // this number to the budget entered below. The dictionary names and the unit are stored first
    // because the budget refers to them.
    const QString number = u"QT200700001"_s;
    if (workflow::BudgetRow(db, number).isEmpty()) {
        workflow::AddDictionaryName(db, workflow::BudgetDictionary::Subject, u"教育支出"_s);
        workflow::AddDictionaryName(db, workflow::BudgetDictionary::Item, u"校舍维修"_s);
        workflow::AddDictionaryName(db, workflow::BudgetDictionary::Goods, u"计算机"_s);
        // A unit row is added just when none is current, so that a second call after a deleted
        // budget does not leave two.
        if (!workflow::CurrentBudgetUnit(db))
            db.execute(u"insert into budget_department (dm_unit) values ('教育局')"_s);
        // an amount no round saves: a save of the stored figures would leave the row as loaded
        workflow::SaveBudget(db, u"张三"_s, {{}, u"其他预算"_s, u"教育支出"_s, u"校舍维修"_s, u"计算机"_s, u"1000"_s}, {},
                             QDate(2007, 5, 10));
    }
    return number;
}
// Closing date shared by the management table and the eleven-class sheet, so that load, save and
// read-back meet the same period.
const QString kEnd = u"2020-12-31"_s;

// The purchase plan and the budget file of the approval workflows' cases: a reviewer of each
// level that the steps need, a plan of two goods lines addressed to 王三 (level 3) and to 孙六
// (level 6), and a staged budget file of three rows.
Session WorkflowReviewer(const QString &id, const QString &name)
{
    // A session with a user id and a name and nothing else set. It stands in where a step is
    // decided by who the reviewer is, so the same reviewer can act from both connections whatever
    // session the test hands in.
    Session s;
    s.CurUserID = id;
    s.CurUserName = name;
    return s;
}

// Called at set-up and again before rounds of the approval cases, so it must give the same state
// each time. It empties the five plan and purchase tables completely, and removes from the shared
// tables of users and class names just the rows it is about to write.
void StoreWorkflowPlan(const db::Database &db)
{
    for (const QString &table : {u"t_stockplanbill"_s, u"t_stockplanbilldetail"_s, u"checkdetail"_s, u"t_stockbill"_s,
                                 u"t_stockbilldetail"_s})
        db.execute(u"delete from %1"_s.arg(table));
    // Other rows of the users table belong to other cases, such as the supervisors, and are left
    // alone.
    db.execute(u"delete from users where userid in ('91003', '91006')"_s);
    db.execute(u"insert into users (userid, displayname, levelid) values ('91003', '王三', '3'), ('91006', '孙六', '6')"_s);
    // The plan carries two numbers: the goods lines hang on B9, the approval steps on P9. Mixing
    // them up leaves a plan without lines or without reviewers.
    db.execute(u"insert into t_stockplanbill (stockbillcode, billcode, planstockname, subjectno, billdate, checkresult) "
               "values ('P9', 'B9', '设备采购', 1, '2024-03-15', '0')"_s);
    // The two class names are the catalogue entries for the goods lines. They are deleted first so
    // that repeated calls do not store them twice.
    db.execute(u"delete from classname where classifyno in ('9010104', '9010105')"_s);
    for (const QString &code : {u"9010104"_s, u"9010105"_s}) {
        db.execute(u"insert into classname (classifyno, name) values (?, '品目')"_s, {code});
        db.execute(u"insert into t_stockplanbilldetail (billcode, goodcode, goodnum) values ('B9', ?, 1)"_s, {code});
    }
    // Both steps are open from the start, one addressed to 91003 and one to 91006. The third-level
    // review and the final approval can therefore be tested separately, without running the levels
    // between them.
    db.execute(u"insert into checkdetail (stockbillcode, sendhuman, sendstate, recievehuman, checkstate) "
               "values ('P9', '91000', 1, '91003', '0'), ('P9', '91005', 1, '91006', '0')"_s);
}

// One staged file W1, not imported yet, with three rows of the same content. An import must make
// three indices with three different numbers out of them, so equal rows may not be merged. The
// number table is emptied too, so each round numbers from the same start.
void StageWorkflowBudgetFile(const db::Database &db)
{
    for (const QString &table : {u"budget_auditing"_s, u"budget_number"_s, u"budget_filetemp"_s, u"budget_import_file"_s})
        db.execute(u"delete from %1"_s.arg(table));
    db.execute(u"insert into budget_import_file (if_filename, if_date, if_no, if_importdo) values ('a.xls', '2024-05-01', 'W1', 0)"_s);
    for (int i = 0; i < 3; ++i)
        db.execute(u"insert into budget_filetemp (auditing_no, auditing_type, auditing_subject, auditing_goods, "
                   "auditing_item, auditing_year, auditing_unit, auditing_inputsum) "
                   "values ('W1', '其他预算', '教育支出', '计算机', '信息化建设', '2024', '第一中学', 1)"_s);
}

// The approval-flow parameter set the parameter cases edit, its unit limit the value saved;
// entered when missing (two loads at once may enter it twice: the first by id is the one edited).
workflow::ParameterSet WorkflowParameterSet(const QString &unitLimit)
{
    // Everything but the unit limit is fixed, so two sets built from different values differ in
    // the one field that the case saves and reads back.
    workflow::ParameterSet set;
    set.name = u"并发流程"_s;
    set.businessType = u"购置"_s;
    set.nature = u"行政单位"_s;
    set.industries = {u"党的机关"_s};
    set.classNames = {u"办公用房"_s};
    set.classCodes = {u"0201"_s};
    set.supervisorLimit = u"1000"_s;
    set.unitLimit = unitLimit;
    return set;
}
QVariantMap StoredParameterSet(const db::Database &db)
{
    // The set is found by its name. It is saved when the search finds none, and then searched
    // again, because the case needs the row as the list gives it, with its id. On an empty list
    // value(0) would give an empty map instead of failing.
    const workflow::ParameterSetFilter filter{u"并发流程"_s, {}, {}, {}, {}};
    if (workflow::ParameterSetRows(db, 1, filter).isEmpty())
        workflow::SaveParameterSet(db, WorkflowParameterSet(u"500"_s), 1);   // a limit no round saves
    return workflow::ParameterSetRows(db, 1, filter).value(0);
}

// The rent item of 800 whose part payments the payment cases save: the document and the item are
// entered on first use, with no receipt (the sum of no receipt is no round's value).
QString PaidRentItem(const db::Database &db)
{
    // The document's presence decides for both inserts, so the document and its item are entered
    // together or not at all. The item's id is given by the database, which is why it is looked up
    // and returned as text.
    if (!db.scalar(u"select id from ry_zdd where djh='DJ-209900001'"_s).isValid()) {
        db.execute(u"insert into ry_zdd (djh, dwbm, htprice) values ('DJ-209900001', 'U1', 800)"_s);
        db.execute(u"insert into zdzjmx (djh, start, jkqx, price, zhtprice, wsje, ysje) "
                   "values ('DJ-209900001', '未结清', '2099-01-10', 800, 800, 800, 0)"_s);
    }
    return db.scalar(u"select id from zdzjmx where djh='DJ-209900001'"_s).toString();
}
// The rent item of 1000 the adjustment case adjusts: the document and the item are entered on first
// use, adjusted by an amount no round saves.
QList<QVariantMap> AdjustedRentItems(const db::Database &db, const UnitScope &scope)
{
    // The numbers fit each other: a price of 1000 with an adjustment of 0.5 makes the contract
    // price of 1000.5. Rounds save whole numbers, so a stored 0.5 still shows the untouched state.
    if (!db.scalar(u"select id from ry_zdd where djh='DJ-209900003'"_s).isValid()) {
        db.execute(u"insert into ry_zdd (djh, dwbm, htprice) values ('DJ-209900003', 'U1', 1000.5)"_s);
        db.execute(u"insert into zdzjmx (djh, start, jkqx, price, zhtprice, zprice, tprice) "
                   "values ('DJ-209900003', '未结清', '2099-01-10', 1000, 1000.5, 0, 0.5)"_s);
    }
    return leases::CollectableRentItems(db, scope, u"DJ-209900003"_s);
}
QString ItemReceiptsSum(const db::Database &db)
{
    const QVariant sum = db.scalar(u"select sum(price) from zjskmx where djh='DJ-209900001'"_s);
    return sum.isNull() ? QString() : NumberText(sum.toDouble());
}

// The lessee 承租公司 of U2 as the contact list shows it, filed on first use under a legal
// representative no round saves.
QVariantMap StoredLesseeContact(const db::Database &db, const Session &s)
{
    // The lessee belongs to U2, below the session's own unit, so the scope has to take in the
    // units below. When the list does not hold the company, the row that AddContact returns serves
    // as the loaded one.
    const UnitScope scope = s.unitScopeWithSubunits(db);
    for (const QVariantMap &row : leases::LesseeContacts(db, s, scope, u"U2"_s))
        if (row.value(u"dw"_s).toString() == u"承租公司"_s)
            return row;
    return leases::AddContact(db, scope, u"U2"_s, {{u"dw"_s, u"承租公司"_s}, {u"name"_s, u"联系人"_s}});
}

// The operating-use contract the contract cases change, its monthly income the value saved;
// added when missing with an income no round saves.
leases::OperatingContract OperatingContractOf(const QString &monthly)
{
    // The fields are given by position; the monthly income is the tenth. A field added to the type
    // in front of it would shift the value without an error, since the neighbours are texts as
    // well.
    return {u"1204"_s, u"丛书"_s, u"TS1"_s, u"并发合同"_s, u"2024-01-01"_s, u"2024-01-01"_s, u"2025-01-01"_s,
            u"新华书店"_s, u"王五"_s, monthly, u"12000"_s, u"12000"_s, u"文号"_s, {}, u"出租"_s, u"图书"_s};
}
QVariantMap StoredOperatingContract(const db::Database &db, const UnitScope &scope)
{
    // The row is read through the same list that the form uses, filtered by the contract's name.
    // The income of 1000 it starts with is larger than the values of the rounds, which end at 71.
    if (leases::OperatingContractRows(db, scope, u"并发合同"_s).isEmpty())
        leases::AddOperatingContract(db, scope, OperatingContractOf(u"1000"_s));
    return leases::OperatingContractRows(db, scope, u"并发合同"_s).value(0);
}

// The lease document the registration case modifies, saved on first use with a remark no round
// saves; its remark is the value.
leases::LeaseRequest LeaseOf(const QString &remark)
{
    // A lease of the whole year 2010 at 1000 a month, 12000 in all. The run that saves this
    // document from both workstations counts on it: one saved document must leave twelve rent
    // items.
    leases::LeaseRequest r;
    r.header.zrdw = u"00001.办公室"_s;
    r.header.djh = u"DH-201000001"_s;
    r.header.djdate = u"2010-01-01"_s;
    r.header.ownerUnit = u"U1"_s;
    r.header.office = u"第一中学"_s;
    r.header.zruser = u"赵六"_s;
    r.header.czkh = u"王五"_s;
    r.header.hth = u"HT-1"_s;
    r.header.address = u"中山路1号"_s;
    r.header.bz = remark;
    r.item = leases::LeasedItem();
    r.item.name = u"临街门面"_s;
    r.item.units = u"平方米"_s;
    r.item.num = u"120"_s;
    r.item.start = u"2010-01-01"_s;
    r.item.end = u"2010-12-31"_s;
    r.item.rent = u"1000"_s;
    r.item.mode = u"月"_s;
    r.item.amount = u"12000"_s;
    return r;
}
leases::LeaseDocument StoredLease(const db::Database &db, const Session &s)
{
    // Counts by document number before saving, because a new document under a number already held
    // is refused. What is returned is the loaded document as a whole, which a later save takes as
    // its proof of what the clerk saw.
    const UnitScope scope = s.unitScopeWithSubunits(db);
    if (db.scalar(u"select count(*) from ry_zdd where djh='DH-201000001'"_s).toInt() == 0)
        leases::SaveLease(db, s, scope, LeaseOf(u"初始"_s));
    return leases::LoadLeaseDocument(db, scope, u"DH-201000001"_s);
}

// The particular amounts of a number not saved yet, one amount no round saves at first; the
// amount is the value.
QList<QVariantMap> StoredParticularAmounts(const db::Database &db, const UnitScope &scope)
{
    // Works on a document number that has no document of its own, which is the state of amounts
    // typed before the lease is saved. When nothing is stored, the rows given back by the save are
    // the loaded ones.
    const QString number = u"DH-201000009"_s;
    QList<QVariantMap> rows = leases::ParticularAmountRows(db, scope, number);
    if (rows.isEmpty())
        rows = leases::SaveParticularAmounts(db, scope, {number, {}, {{u"2010-09-30"_s, u"500"_s, {}, {}}}, {}, {}, {}});
    return rows;
}

// The stretches of the lease ZL-201000001 of U1 as the other rent standards form lists them, one
// stretch entered on first use at a rent standard no round saves.
QList<QVariantMap> StoredStretches(const db::Database &db, const UnitScope &scope)
{
    // The lease row is entered first, as the stretches are loaded and saved for a document within
    // the unit's scope. Stored stretches are returned as they are; the starting stretch is written
    // just when the list is empty.
    const QString djh = u"ZL-201000001"_s;
    if (db.scalar(u"select count(*) from ry_zdd where djh=?"_s, {djh}).toInt() == 0)
        db.execute(u"insert into ry_zdd (djh, dwbm) values (?, 'U1')"_s, {djh});
    const QList<QVariantMap> stored = leases::LoadOtherStandards(db, scope, djh);
    if (!stored.isEmpty())
        return stored;
    return leases::SaveOtherStandards(db, scope, djh, {}, {{u"2010-01-01"_s, u"2010-12-31"_s, u"1000"_s}});
}

// The open rent item of the lease document the deadline case moves, as its grid loads it; entered
// on first use with a deadline no round saves. A round's value is its deadline in days after
// 2030-01-01.
const QString kDeadlineDocument = u"ZL-209900001"_s;
QList<QVariantMap> StoredDeadlineItems(const db::Database &db, const UnitScope &scope)
{
    // The item starts with the deadline 2029-06-01, which DeadlineDays turns into -214. The rounds
    // store zero or more days, so the starting state cannot be taken for a saved value.
    if (db.scalar(u"select count(*) from ry_zdd where djh=?"_s, {kDeadlineDocument}).toInt() == 0) {
        db.execute(u"insert into ry_zdd (djh, dwbm, zrbm) values (?, 'U1', '第一中学')"_s, {kDeadlineDocument});
        db.execute(u"insert into zdzjmx (djh, start, startdate, enddate, jkqx, price) "
                   "values (?, '未结清', '2029-06-01', '2029-06-30', '2029-06-01', 1000)"_s,
                   {kDeadlineDocument});
    }
    return leases::OpenRentItems(db, scope, kDeadlineDocument);
}
QString DeadlineDays(const QVariantMap &item)
{
    // The inverse of what the deadline case saves: value "2" is stored as 2030-01-03 and read back
    // as "2". Going through a day count lets the tests use small numbers where the column needs a
    // date.
    return QString::number(QDate(2030, 1, 1).daysTo(QDate::fromString(item.value(u"jkqx"_s).toString(), Qt::ISODate)));
}

// The lease the termination cases work on, entered with no termination date when missing (a date
// no round stores); a value is a day counted from 2010-01-01.
QVariantMap StoredLeaseDocument(const db::Database &db)
{
    // Looks the document up and enters it with an empty termination date when it is not there. The
    // whole row is returned, since the termination compares it with the stored one.
    const QString djh = u"ZL-209900003"_s;
    if (db.row(u"select id from ry_zdd where djh=?"_s, {djh}).isEmpty())
        db.execute(u"insert into ry_zdd (djh, dwbm, zrbm, zzdate) values (?, 'U1', '第一中学', '')"_s, {djh});
    return db.row(u"select * from ry_zdd where djh=?"_s, {djh});
}
QString TerminationDay(const QString &value)
{
    // Value "2" becomes 2010-01-03. The read-back in the termination case counts the days from the
    // same start, so both places must use one date.
    return QDate(2010, 1, 1).addDays(value.toInt()).toString(u"yyyy-MM-dd"_s);
}

QList<SaveCase> SaveCases()
{
    // The table of saves that both save tests run through. The inner lambdas capture scope and
    // keys by value because they are called after load has returned. The scope comes from the
    // session of the workstation that loaded, so the other workstation saves with the rights of
    // its own user.
    return {
        {"清查决算数",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             return LoadedForm{inventory::StoredFinalAccounts(db, scope, u"U1"_s, kAccountDate),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return inventory::SaveFinalAccounts(d, scope, u"U1"_s, kAccountDate, {{6, value}},
                                                                       std::any_cast<inventory::AccountColumn>(loaded));
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return inventory::StoredFinalAccounts(db, s.unitScopeOfVisibleUnits(), u"U1"_s, kAccountDate).value(6);
         }},
        {"汇总单位",
         [](const db::Database &db, const Session &s) {
             // The state is the list of chosen units, empty at first. The value goes in as the
             // name of U1, so the read-back takes the name of the first unit in the list.
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             return LoadedForm{summary::SavedSummaryUnits(db, scope),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return summary::SaveSummaryUnits(d, scope, {{u"U1"_s, value}},
                                                                    std::any_cast<QList<summary::ChosenSummaryUnit>>(loaded));
                               }};
         },
         [](const db::Database &db, const Session &s) {
             const auto units = summary::SavedSummaryUnits(db, s.unitScopeOfVisibleUnits());
             return units.isEmpty() ? QString() : units.first().name;
         }},
        {"国有资产管理信息统计表",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // The state is optional: no table stored for the period is something other than a
             // table of empty cells. A clerk who saw none must be refused when another has stored
             // one meanwhile.
             return LoadedForm{quickreports::OwnManagementCells(db, scope, kEnd),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   QStringList cells = quickreports::ClearedManagementCells();
                                   // The value goes into the first cell of a cleared table; the
                                   // other cells are saved cleared in every round, so a difference
                                   // can come from this cell alone.
                                   cells[0] = value;
                                   const quickreports::ManagementSave save{
                                       cells, u"2020-01-01"_s, kEnd, true, std::any_cast<std::optional<QStringList>>(loaded)};
                                   // The new state comes back through the pointer and is returned
                                   // as the next loaded one. Without it the second save of the
                                   // same form would be compared with the cells from before the
                                   // first.
                                   std::optional<QStringList> saved;
                                   quickreports::SaveManagementTable(d, scope, save, &saved);
                                   return saved;
                               }};
         },
         [](const db::Database &db, const Session &s) {
             const auto cells = quickreports::OwnManagementCells(db, s.unitScopeOfVisibleUnits(), kEnd);
             return cells ? cells->at(0) : QString();
         }},
        {"固定资产基本情况表（十一类）",
         [](const db::Database &db, const Session &s) {
             // This layout is stored for a unit code and a unit name together; load, save and
             // read-back must give the same pair, or they would look at different sheets.
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             const auto kind = workbench::BasicSituationLayout::ElevenClass;
             return LoadedForm{workbench::LoadBasicSituationSheet(db, scope, kind, u"第一中学"_s, u"U1"_s),
                               [scope, kind](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   workbench::SheetSave save;
                                   save.layout = kind;
                                   save.unitCode = u"U1"_s;
                                   save.unitName = u"第一中学"_s;
                                   save.end = kEnd;
                                   // Just the one cell is given. The sheet loaded earlier,
                                   // possibly none, goes along in the save so that it can be told
                                   // from what is stored now.
                                   save.cells = {{u"ed2"_s, value}};
                                   save.loaded = std::any_cast<std::optional<workbench::SheetCells>>(loaded);
                                   return workbench::SaveBasicSituationSheet(d, scope, save);
                               }};
         },
         [](const db::Database &db, const Session &s) {
             const auto cells = workbench::LoadBasicSituationSheet(db, s.unitScopeOfVisibleUnits(),
                                                                   workbench::BasicSituationLayout::ElevenClass,
                                                                   u"第一中学"_s, u"U1"_s);
             return cells ? cells->value(u"ed2"_s) : QString();
         }},
        {"固定资产基本情况表（十六类）",
         [](const db::Database &db, const Session &s) {
             // The sixteen-class layout is loaded by the unit's name without a code, and the save
             // leaves the code empty as well. It shares the cell name with the case before but not
             // the sheet.
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             const auto kind = workbench::BasicSituationLayout::SixteenClass;
             return LoadedForm{workbench::LoadBasicSituationSheet(db, scope, kind, u"财政局"_s),
                               [scope, kind](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   workbench::SheetSave save;
                                   save.layout = kind;
                                   save.unitName = u"财政局"_s;
                                   save.cells = {{u"ed2"_s, value}};
                                   save.loaded = std::any_cast<std::optional<workbench::SheetCells>>(loaded);
                                   return workbench::SaveBasicSituationSheet(d, scope, save);
                               }};
         },
         [](const db::Database &db, const Session &s) {
             const auto cells = workbench::LoadBasicSituationSheet(db, s.unitScopeOfVisibleUnits(),
                                                                   workbench::BasicSituationLayout::SixteenClass, u"财政局"_s);
             return cells ? cells->value(u"ed2"_s) : QString();
         }},
        {"国资快报联系人",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // The key is the unit, the year and the quarter. The state is the list of contact
             // rows, each a list of columns.
             return LoadedForm{workbench::UnitContacts(db, scope, u"U1"_s, u"2008"_s, u"第一季度"_s),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   workbench::ContactsRequest request{u"U1"_s, u"第一中学"_s, u"P0"_s, u"2008"_s, u"第一季度"_s,
                                                                      {{u"第一中学"_s, u"001"_s, u"财务科"_s, value}},
                                                                      std::any_cast<QList<QStringList>>(loaded)};
                                   // The rows as stored come back through the last argument. The
                                   // value is the fourth column of the one contact, which is index
                                   // 3 in the read-back.
                                   QList<QStringList> saved;
                                   workbench::SaveContacts(d, scope, request, &saved);
                                   return saved;
                               }};
         },
         [](const db::Database &db, const Session &s) {
             const auto rows = workbench::UnitContacts(db, s.unitScopeOfVisibleUnits(), u"U1"_s, u"2008"_s, u"第一季度"_s);
             return rows.isEmpty() ? QString() : rows.first().value(3);
         }},
        {"资产统计分析报告",
         [](const db::Database &db, const Session &s) {
             // Loading gives both the rows that guard the save and the grids the clerk sees. The
             // rows are the state; the grids are captured as they were loaded, so that each save
             // changes one cell of an otherwise unchanged report.
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             const financereports::AnalysisReportCells cells =
                 financereports::LoadAnalysisReports(db, scope, u"U1"_s, u"2013-12-31"_s);
             return LoadedForm{cells.loaded,
                               [scope, grids = cells.grids](const db::Database &d, const QString &value,
                                                            const std::any &loaded) -> std::any {
                                   report::GridTemplate analysis = grids.value(financereports::kAnalysisGrid);
                                   // The point is column 9 and row 5 of the analysis grid. A
                                   // computed cell would not do, as its text would be replaced by
                                   // the formula's result and the read-back could not find the
                                   // value.
                                   analysis.texts.insert(QPoint(9, 5), value);   // a cell no formula computes
                                   return financereports::SaveAnalysisReports(
                                              d, scope,
                                              {u"U1"_s, u"2013-12-31"_s, analysis,
                                               grids.value(financereports::kComparisonGrid),
                                               std::any_cast<QList<QVariantMap>>(loaded)})
                                       .loaded;
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return financereports::LoadAnalysisReports(db, s.unitScopeOfVisibleUnits(), u"U1"_s, u"2013-12-31"_s)
                 .grids.value(financereports::kAnalysisGrid)
                 .text(9, 5);
         }},
        {"高校产业报表",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // The cells are captured at loading and copied into each save, which then sets cell
             // r3c2 of the first table. The stored rows are the state to compare.
             const annualreports::IndustryReport report = annualreports::FetchIndustryReport(db, scope, u"U1"_s, u"08"_s);
             return LoadedForm{report.loaded,
                               [scope, cells = report.cells](const db::Database &d, const QString &value,
                                                             const std::any &loaded) -> std::any {
                                   annualreports::IndustryReportSave save{
                                       {u"U1"_s, u"第一中学"_s, {}}, u"08"_s, cells,
                                       std::any_cast<QList<annualreports::IndustryStoredRow>>(loaded)};
                                   save.cells[0].insert(u"r3c2"_s, value);
                                   return annualreports::SaveIndustryReport(d, scope, save);
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return annualreports::FetchIndustryReport(db, s.unitScopeOfVisibleUnits(), u"U1"_s, u"08"_s)
                 .cells.at(0)
                 .value(u"r3c2"_s);
         }},
        {"财政报表",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             return LoadedForm{financereports::LoadStoredReportSet(db, scope, u"U1"_s, u"2013-12-31"_s),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   // The grids are taken from the templates, not from what is
                                   // stored. The guard is the stored set in the request, so the
                                   // content of the other cells plays no part in the refusal.
                                   financereports::ReportGrids grids = financereports::LoadReportGrids(u"2013-12-31"_s, false);
                                   grids[u"adv_2_1"_s].texts.insert(QPoint(3, 9), value);
                                   return financereports::SaveReportSet(
                                       d, scope,
                                       {u"U1"_s, u"2013-12-31"_s, financereports::ReportPage::Administrative,
                                        std::any_cast<financereports::StoredReportSet>(loaded)},
                                       grids);
                               }};
         },
         [](const db::Database &db, const Session &) {
             // Read straight from the table, past the loading code: the cell at row 9 of the first
             // grid is the row with pxl 9 of sheet Z1-1. NumberText turns the number 2.0 back into
             // "2".
             return NumberText(db.scalar(u"select f1 from n_czb_hzbb where dwbm='U1' and times='2013-12-31' and "
                                         u"biaoshi='Z1-1' and pxl=9"_s)
                                   .toDouble());
         }},
        {"公车清查表",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             const financereports::VehicleUnit unit{u"U1"_s, u"第一中学"_s, u"001"_s};
             // The state is the stored lines, not the report's grids; each save starts from empty
             // templates and fills two cells of the cover.
             return LoadedForm{
                 financereports::LoadVehicleReport(db, scope, unit, u"2013-12-31"_s).loaded,
                 [scope, unit](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                     // the staff numbers go into the unit's summary line, which the save stores
                     financereports::VehicleReport report = financereports::VehicleReportTemplates();
                     // Both staff cells get the value. The read-back looks at column a3 of the
                     // unit's summary line, so the test follows the value from the cover sheet
                     // into another stored table.
                     report.cover.texts.insert(QPoint(3, 11), value);
                     report.cover.texts.insert(QPoint(3, 12), value);
                     return financereports::SaveVehicleReport(
                         d, scope, {unit, u"2013-12-31"_s, std::any_cast<financereports::StoredVehicleLines>(loaded)},
                         report);
                 }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select a3 from n_czb_gzbb where dwbm='U1' and times='2013-12-31' and "
                              u"biaoshi='公务用车清查表三'"_s)
                 .toString();
         }},
        // the particular report set's page save and the data page's edit of one stored cell
        {"财政专项报表",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // The state is the stored staffing table. The save takes the page's template and
             // writes the value at column 3, row 8; the read-back finds it in column a3 of the row
             // with pxl 8.
             return LoadedForm{financereports::LoadSetTable(db, scope, u"U1"_s, u"机构人员情况表"_s, u"2013-12-31"_s),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   financereports::SetGrid grid =
                                       financereports::LoadSetTemplates(u"2013-12-31"_s)[financereports::SetPage::Staffing];
                                   grid.texts.insert(QPoint(3, 8), value);
                                   return financereports::SaveSetPage(
                                       d, scope,
                                       {u"U1"_s, financereports::SetPage::Staffing, u"2013-12-31"_s,
                                        std::any_cast<financereports::StoredSetTable>(loaded)},
                                       grid);
                               }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select a3 from n_czb_gzbb where dwbm='U1' and biaoshi='机构人员情况表' and pxl=8"_s).toString();
         }},
        {"财政专项报表数据页",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // the row edited: the staffing table as a page save stores it, once, whichever workstation comes first
             const auto rowOf = [&] {
                 // Finds the row by its table name and line number among all rows of the data
                 // page. An empty map means that the staffing table is not stored yet.
                 for (const QVariantMap &row : financereports::DataPageRows(db, scope, u"U1"_s, u"2013-12-31"_s))
                     if (row.value(u"pxl"_s).toInt() == 8 && row.value(u"biaoshi"_s).toString() == u"机构人员情况表"_s)
                         return row;
                 return QVariantMap();
             };
             // The data page edits rows that a page save has made, so an unedited staffing page is
             // stored first when there is none. A refusal is swallowed here because the other
             // connection may do the same between the check and the save; any other failure goes
             // on to the test.
             if (rowOf().isEmpty()) {
                 try {
                     financereports::SaveSetPage(
                         db, scope,
                         {u"U1"_s, financereports::SetPage::Staffing, u"2013-12-31"_s,
                          financereports::LoadSetTable(db, scope, u"U1"_s, u"机构人员情况表"_s, u"2013-12-31"_s)},
                         financereports::LoadSetTemplates(u"2013-12-31"_s)[financereports::SetPage::Staffing]);
                 } catch (const Refusal &) {
                     // the other workstation stored it in between
                 }
             }
             // The row is looked up again after the page save, so the form holds the stored row
             // with its identifiers and not the empty one from the check.
             return LoadedForm{rowOf(), [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return financereports::SaveDataCell(
                                       d, scope, {std::any_cast<QVariantMap>(loaded), u"a3"_s, value});
                               }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select a3 from n_czb_gzbb where dwbm='U1' and biaoshi='机构人员情况表' and pxl=8"_s).toString();
         }},
        // the unit's annual check record: the row of its unit name and year
        {"年度检查",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScope();
             using Loaded = std::optional<rights::AnnualCheckRecord>;
             // The state is wrapped in the optional by name. A bare record in the std::any would
             // not match the cast in the save, and after a save the returned record has to be
             // wrapped the same way.
             return LoadedForm{Loaded(rights::LatestAnnualCheck(db, scope, u"第一中学"_s)),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   const rights::AnnualCheckRecord record{
                                       {u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, u"2020"_s}, {u"a4"_s, value}};
                                   return Loaded(rights::SaveUnitAnnualCheck(d, scope, {record, std::any_cast<Loaded>(loaded)}));
                               }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select a4 from ndjc where dwmc='第一中学' and nd='2020'"_s).toString();
         }},
        // the annual check review's save of a unit's record of a year
        {"年度检查审核",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // The review loads a unit without naming a year; the save then names 2012. The state
             // is the list of rows that loading found, which is empty the first time.
             return LoadedForm{rights::LoadReviewedAnnualCheck(db, scope, u"U2"_s).loaded,
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return rights::SaveReviewedAnnualCheck(
                                       d, scope,
                                       {u"U2"_s, {{u"nd"_s, u"2012"_s}, {u"b3"_s, value}},
                                        std::any_cast<QList<QVariantMap>>(loaded)});
                               }};
         },
         [](const db::Database &db, const Session &s) {
             // Gives empty text when the unit has no record yet, so an unsaved state is not
             // confused with a value.
             const auto record = rights::LoadReviewedAnnualCheck(db, s.unitScopeOfVisibleUnits(), u"U2"_s).record;
             return record ? record->value(u"b3"_s) : QString();
          }},
        // the property-rights registration sheet of a unit and year
        {"产权登记表",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             // The unit is described as the unit library would give it, with its superior. The
             // same map goes into load and save, so both mean the sheet of U2 for 2012.
             const QVariantMap unit{{u"dwdm"_s, u"U2"_s}, {u"a7"_s, u"U2"_s}, {u"a1"_s, u"第二中学"_s}, {u"updwdm"_s, u"U1"_s}};
             return LoadedForm{rights::LoadRegistration(db, scope, unit, u"2012"_s).loaded,
                               [scope, unit](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return rights::SaveRegistration(
                                       d, scope, {unit, u"2012"_s, {{u"zctotal0"_s, value}}, std::any_cast<QList<QVariantMap>>(loaded)});
                               }};
         },
         [](const db::Database &db, const Session &) {
             // Read as a number and shown as text, because the stored total may come back as 2.0
             // where the test expects "2".
             return NumberText(db.scalar(u"select zctotal0 from n_tassetreg where comid='U2' and sbnd='2012'"_s).toDouble());
         }},
        {"采购计划审核",
         [](const db::Database &db, const Session &) {
             const Session reviewer = WorkflowReviewer(u"91003"_s, u"王三"_s);
             // Both workstations act as reviewer 91003, whatever session the test passes in, since
             // the step is addressed to that user. The opinion is the value.
             return LoadedForm{workflow::LoadPlanHops(db, reviewer, u"P9"_s, u"91000"_s),
                               [reviewer](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   workflow::PassPlan(d, reviewer, std::any_cast<workflow::PlanHops>(loaded), value,
                                                      QDate(2024, 3, 16));
                                   // Passing the plan changes the step, so it is loaded again for
                                   // the next save of the same form. Returning the old steps would
                                   // make the form refuse its own second save.
                                   return workflow::LoadPlanHops(d, reviewer, u"P9"_s, u"91000"_s);
                               }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select checkopinion from checkdetail where recievehuman='91003'"_s).toString();
         }},
        // a budget modified by its owner on two workstations
        {"预算指标修改",
         [](const db::Database &db, const Session &) {
             const QString number = StoredBudget(db);
             // The budget's row is the state. Saving goes by the number in the input; with an
             // empty number, as StoredBudget uses it, the same call enters a new budget.
             return LoadedForm{workflow::BudgetRow(db, number),
                               [number](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   const workflow::BudgetInput input{number, u"其他预算"_s, u"教育支出"_s,
                                                                     u"校舍维修"_s, u"计算机"_s, value};
                                   workflow::SaveBudget(d, u"张三"_s, input, std::any_cast<QVariantMap>(loaded),
                                                        QDate(2007, 5, 10));
                                   // The saved row is read back and becomes the state, so the form
                                   // can save over its own change.
                                   return workflow::BudgetRow(d, number);
                               }};
         },
         [](const db::Database &db, const Session &) {
             return NumberText(db.scalar(u"select budget_inputsum from budget_detail where budget_no=?"_s,
                                         {StoredBudget(db)}).toDouble());
         }},
        // an approval-flow parameter set edited on two workstations
        {"审批流程参数",
         [](const db::Database &db, const Session &) {
             // The save is given the id and the whole row. The id tells which set is meant and the
             // row what the clerk saw of it; the saved set is then read back by name.
             return LoadedForm{StoredParameterSet(db),
                               [](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   const QVariantMap row = std::any_cast<QVariantMap>(loaded);
                                   workflow::SaveParameterSet(d, WorkflowParameterSet(value), 1,
                                                              row.value(u"id"_s).toLongLong(), row);
                                   return StoredParameterSet(d);
                               }};
         },
         [](const db::Database &db, const Session &) {
             return StoredParameterSet(db).value(u"dwtotal"_s).toString();
         }},
        // a lessee's contact changed on two workstations: its legal representative is the value
        {"承租客户联系资料",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeWithSubunits(db);
             // The row comes from the contact list, or from the first filing of the company.
             // ModifyContact returns the changed row, which is the next state.
             return LoadedForm{StoredLesseeContact(db, s),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return leases::ModifyContact(d, scope, std::any_cast<QVariantMap>(loaded), u"U2"_s,
                                                                {{u"dw"_s, u"承租公司"_s}, {u"name"_s, value}});
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return StoredLesseeContact(db, s).value(u"name"_s).toString();
         }},
        // a lease document modified on two workstations: its remark is the value
        {"非转经租赁单",
         [](const db::Database &db, const Session &s) {
             // The session is captured besides the scope because saving a lease needs both. The
             // scope is worked out again on the connection that saves.
             return LoadedForm{StoredLease(db, s),
                               [s](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   const UnitScope scope = s.unitScopeWithSubunits(d);
                                   leases::LeaseRequest r = LeaseOf(value);
                                   // In this mode an existing number is wanted and the loaded
                                   // document is compared. The default mode is used for first use
                                   // and by the run below, where a number already held is refused.
                                   r.mode = leases::LeaseMode::Modify;
                                   r.loaded = std::any_cast<leases::LeaseDocument>(loaded);
                                   leases::SaveLease(d, s, scope, r);
                                   return leases::LoadLeaseDocument(d, scope, u"DH-201000001"_s);
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return StoredLease(db, s).header.value(u"bz"_s).toString();
         }},
        // the particular amounts of a lease number saved on two workstations: the one amount is the value
        {"特殊租金明细",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeWithSubunits(db);
             // The state is the list of amounts. The save replaces it by one amount on one date,
             // so the read-back can take the first row's price.
             return LoadedForm{StoredParticularAmounts(db, scope),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return leases::SaveParticularAmounts(
                                       d, scope,
                                       {u"DH-201000009"_s, std::any_cast<QList<QVariantMap>>(loaded),
                                        {{u"2010-09-30"_s, value, {}, {}}}, {}, {}, {}});
                               }};
         },
         [](const db::Database &db, const Session &s) {
             const auto rows = StoredParticularAmounts(db, s.unitScopeWithSubunits(db));
             return QString::number(rows.value(0).value(u"price"_s).toDouble());
         }},
        // the other rent standards of a lease replaced on two workstations: the rent standard is the value
        {"其他租金标准",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScope();
             // The state is the list of stretches. The save hands in the full new list, one
             // stretch over the whole year with the value as its rent standard.
             return LoadedForm{StoredStretches(db, scope),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   return leases::SaveOtherStandards(d, scope, u"ZL-201000001"_s,
                                                                     std::any_cast<QList<QVariantMap>>(loaded),
                                                                     {{u"2010-01-01"_s, u"2010-12-31"_s, value}});
                               }};
         },
         [](const db::Database &db, const Session &s) {
             // The stored rows are turned into the form's lines before the value is taken, so the
             // text compared is the one the clerk would see.
             return leases::StretchLinesOf(StoredStretches(db, s.unitScope())).value(0).zjprice;
         }},
        // a rent item's part payments saved on two workstations: the one payment's amount is the value
        // a department's first-quarter note in the quick-report status list: the note is the value
        {"省直厅局单位快报报送情况",
         [](const db::Database &db, const Session &s) {
             // The department row is inserted once. The counts 2 and 0 make it appear in the list
             // of departments that have reported fully, which is the list this case fills.
             if (db.scalar(u"select count(*) from glj_hz116 where xh1='001'"_s).toInt() == 0)
                 db.execute(u"insert into glj_hz116 (xh1, name1, dwdm1, yyb1, ywb1) values ('001', '厅局甲', 'D1', 2, 0)"_s);
             // The clerk needs the right to edit this very note column; without it the save would
             // not reach the column. The changed session is captured and used for loading and
             // saving alike.
             Session clerk = s;
             clerk.UserQuickEditRight = u"备注1"_s;
             ScratchRun list;
             workbench::FillDepartmentList(db, clerk, u"第一季度"_s, workbench::StatusList::Fully, list);
             return LoadedForm{list, [clerk](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   // The state is the run of work rows that the list was filled
                                   // into. Saving sets the note in all rows of the run; the run
                                   // keeps what was loaded, so a later change by another
                                   // workstation can be told.
                                   const ScratchRun list = std::any_cast<ScratchRun>(loaded);
                                   QList<QVariantMap> rows = workbench::DepartmentListRows(d, list.id);
                                   for (QVariantMap &row : rows)
                                       row.insert(u"memo"_s, value);
                                   workbench::SaveDepartmentList(d, clerk, list.id, rows);
                                   return list;
                               }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select memo1 from glj_hz116 where xh1='001'"_s).toString();
         }},
        // an inventory-check unit's name in the list of units not reported: the name is the value
        {"清查对比未报单位",
         [](const db::Database &db, const Session &s) {
             // Inserted once and left for later cases: the quick-report tidy run below also works
             // with units Q1 and Q2.
             if (db.scalar(u"select count(*) from hzfmbqc where dwdm='Q1'"_s).toInt() == 0)
                 db.execute(u"insert into hzfmbqc (dwdm, a1, updwdm, c, wbtype) values ('Q1', '清查甲', 'QTOP', '1', '00000')"_s);
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             return LoadedForm{workbench::UnitsNotReportedBelow(db, s, scope, u"QTOP"_s, u"2008"_s, u"第一季度"_s),
                               [s, scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   // A copy of the list is edited, since the loaded one is const.
                                   // The save gets the new name and note followed by the old ones;
                                   // the note is the same in both, so the name is the change.
                                   workbench::InventoryUnitList list = std::any_cast<workbench::InventoryUnitList>(loaded);
                                   workbench::InventoryUnitRow &row = list.rows.first();
                                   const QString note = row.notes.value(list.ownNoteColumn);
                                   workbench::SaveInventoryList(d, s, scope, {{row.code, value, note, row.name, note}});
                                   // The copy takes on the saved name and is returned. Its old
                                   // name would otherwise go along with the next save and no
                                   // longer match the stored one.
                                   row.name = value;
                                   return list;
                               }};
         },
         [](const db::Database &db, const Session &) {
             return db.scalar(u"select a1 from hzfmbqc where dwdm='Q1'"_s).toString();
         }},
        {"租金缴款明细",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScope();
             // The item is made before the payments are loaded, because its id is part of the key.
             // The id is captured, so every save of the form pays the same item.
             const QString item = PaidRentItem(db);
             return LoadedForm{leases::ItemPayments(db, scope, u"DJ-209900001"_s, item),
                               [scope, item](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   leases::ItemPaymentsRequest request;
                                   request.djh = u"DJ-209900001"_s;
                                   request.itemId = item;
                                   request.jkqx = u"2099-01-10"_s;
                                   request.due = u"800"_s;
                                   request.loaded = std::any_cast<QList<QVariantMap>>(loaded);
                                   // The request holds one payment whose amount is the value,
                                   // against an item of 800. The list replaces the loaded
                                   // payments, so the sum over the receipts equals the value and
                                   // does not grow from save to save.
                                   request.lines << leases::PaymentLine{u"2099-01-05"_s, u"张三"_s, value, u"王五"_s, {}, {}};
                                   leases::SaveItemPayments(d, Session(), scope, request);
                                   return leases::ItemPayments(d, scope, u"DJ-209900001"_s, item);
                               }};
         },
         [](const db::Database &db, const Session &) { return ItemReceiptsSum(db); }},
        // a rent adjustment of the same items on two workstations: the adjustment is the value
        {"租金调整",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScope();
             // The state is the list of items that can still be collected, read from the document
             // after it was entered on first use.
             return LoadedForm{AdjustedRentItems(db, scope),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   leases::AdjustmentRequest request;
                                   request.djh = u"DJ-209900003"_s;
                                   request.loaded = std::any_cast<QList<QVariantMap>>(loaded);
                                   // Every loaded item is adjusted. The ids say which, and the
                                   // loaded rows say in what state the clerk saw them.
                                   for (const QVariantMap &item : request.loaded)
                                       request.ids << item.value(u"id"_s).toString();
                                   request.adjustment = value;
                                   request.reason = u"调价"_s;
                                   leases::AdjustRent(d, scope, request);
                                   return AdjustedRentItems(d, scope);
                               }};
         },
         [](const db::Database &db, const Session &) {
             return NumberText(db.scalar(u"select tprice from zdzjmx where djh='DJ-209900003'"_s).toDouble());
         }},
        {"非转经资产合同",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScope();
             // The id is taken from the loaded row, so the change goes to the row the clerk saw
             // and not to one found again by name.
             return LoadedForm{StoredOperatingContract(db, scope),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   const QVariantMap row = std::any_cast<QVariantMap>(loaded);
                                   leases::ChangeOperatingContract(d, scope, row.value(u"id"_s).toString(), row,
                                                                   OperatingContractOf(value));
                                   return StoredOperatingContract(d, scope);
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return StoredOperatingContract(db, s.unitScope()).value(u"mysy"_s).toString();
         }},
        {"缴款期限调整",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             return LoadedForm{StoredDeadlineItems(db, scope),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   const auto items = std::any_cast<QList<QVariantMap>>(loaded);
                                   const QString deadline = QDate(2030, 1, 1).addDays(value.toInt()).toString(Qt::ISODate);
                                   return leases::MoveDeadlines(
                                       d, scope, {kDeadlineDocument, items, {{1, items.value(0).value(u"id"_s), deadline}}});
                               }};
         },
         [](const db::Database &db, const Session &s) {
             return DeadlineDays(StoredDeadlineItems(db, s.unitScopeOfVisibleUnits()).value(0));
         }},
        // a lease terminated on two workstations: the termination day is the value
        {"终止租赁合同",
         [](const db::Database &db, const Session &s) {
             const UnitScope scope = s.unitScope();
             return LoadedForm{StoredLeaseDocument(db),
                               [scope](const db::Database &d, const QString &value, const std::any &loaded) -> std::any {
                                   // The whole loaded document goes in, and the document as
                                   // terminated comes back as the next state. The second save
                                   // therefore sets a date over its own first one.
                                   return leases::TerminateLease(d, scope, std::any_cast<QVariantMap>(loaded),
                                                                 TerminationDay(value));
                               }};
         },
         [](const db::Database &db, const Session &) {
             // An empty date is returned as it is. Counting days from it would give a number that
             // looks like a value, although the lease has not been terminated.
             const QString day = StoredLeaseDocument(db).value(u"zzdate"_s).toString();
             return day.isEmpty() ? day : QString::number(QDate(2010, 1, 1).daysTo(QDate::fromString(day, u"yyyy-MM-dd"_s)));
         }},
    };
}

// Turns a refusal into its text and success into empty text, so a test can compare either in one
// line. Other exceptions are not caught here: they end the test or, in a workstation's thread,
// land in its list of failures.
QString RefusalText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    }
    return {};
}

}  // namespace

// A loaded nothing or the rows another save left; either way B's save in between refuses A's.
TEST_F(TwoWorkstations, AStaleSaveIsRefusedAndTheOtherChangeStays)
{
    // A works on the test's own connection and B on the second one. They take turns in one thread
    // here; the case of the same moment is the next test.
    const db::Database &a = db();
    const db::Database &b = otherWorkstation();
    for (const SaveCase &c : SaveCases()) {
        SCOPED_TRACE(c.name);
        // In the second pass A first saves "1", so its form afterwards holds stored rows. In the
        // first pass a case starts from whatever its load finds or makes, which for many of them
        // is nothing.
        for (const bool storedBefore : {false, true}) {
            SCOPED_TRACE(storedBefore ? "rows stored before" : "nothing stored before");
            if (storedBefore)
                c.load(a, session).saveValue(a, u"1"_s);
            // The order is the test: A loads, then B loads and saves "2", then A tries "3".
            // Loading A after B's save would make A's form fresh and its save right.
            LoadedForm formA = c.load(a, session);
            c.load(b, otherSession()).saveValue(b, u"2"_s);
            EXPECT_EQ(RefusalText([&] { formA.saveValue(a, u"3"_s); }), ChangedByOtherText());
            EXPECT_EQ(c.stored(a, session), u"2"_s);

            // loaded again, A saves, and saves again over what it saved
            formA = c.load(a, session);
            // The values 3 and 4 differ so that the second save can be seen. Reading the result
            // through B shows that it is committed and not just visible on A's connection.
            EXPECT_EQ(RefusalText([&] { formA.saveValue(a, u"3"_s); }), QString());
            EXPECT_EQ(RefusalText([&] { formA.saveValue(a, u"4"_s); }), QString());
            EXPECT_EQ(c.stored(b, otherSession()), u"4"_s);
        }
    }
}

// Both workstations load the same rows and save at the same moment: one save is stored, the other
// is refused, round after round.
TEST_F(TwoWorkstations, TwoSavesOfTheSameLoadedRowsAtOnceStoreOne)
{
    // Eight rounds give values from 0 to 71, as round 7 on the second workstation saves 71. The
    // starting values of the cases are chosen outside this range.
    constexpr int kRounds = 8;
    for (const SaveCase &c : SaveCases()) {
        SCOPED_TRACE(c.name);
        c.load(db(), session);   // rows a case makes on first use exist before the two meet
        // each workstation keeps its connection over the rounds, as a clerk's program does
        std::barrier meet(3), loadedBoth(2);
        // The first barrier has three parties, the two threads and the test itself, and is passed
        // at the start and the end of a round. The second has two and lies between loading and
        // saving.
        std::atomic<int> saved{0}, refused{0};
        QStringList failures[2];
        // The body of both threads. The index chooses the session, the list for failures and the
        // last digit of the saved value.
        auto workstation = [&](int which) {
            db::Database own = database().openAnother();
            const Session s = which == 0 ? session : otherSession();
            for (int round = 0; round < kRounds; ++round) {
                meet.arrive_and_wait();
                try {
                    LoadedForm form = c.load(own, s);
                    // Neither saves before both have loaded. Without this meeting one could load
                    // what the other had just saved, both would succeed, and the count of one
                    // refusal would fail.
                    loadedBoth.arrive_and_wait();
                    const QString refusal = RefusalText([&] { form.saveValue(own, QString::number(round * 10 + which)); });
                    // The expected refusal is counted; any other text is kept as a failure, so the
                    // report shows what was said and not just a wrong count.
                    if (refusal.isEmpty())
                        ++saved;
                    else if (refusal == ChangedByOtherText())
                        ++refused;
                    else
                        failures[which] << refusal;
                } catch (const std::exception &e) {
                    // Caught inside the thread, because an exception that leaves a thread's
                    // function ends the program. The text reaches the test through the failure
                    // list.
                    failures[which] << QString::fromUtf8(e.what());
                }
                meet.arrive_and_wait();
            }
            own.close();
        };
        std::thread first(workstation, 0), second(workstation, 1);
        // The counters and lists are reset while both threads wait at the start, and read after
        // both have passed the end. The barrier orders these accesses, so the plain string lists
        // need no lock.
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            saved = 0;
            refused = 0;
            failures[0].clear();
            failures[1].clear();
            meet.arrive_and_wait();   // both load and save
            meet.arrive_and_wait();   // both done
            EXPECT_EQ(failures[0] + failures[1], QStringList());
            // Exactly one of each: two saves would mean a lost change, two refusals that neither
            // clerk could get through.
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(refused, 1);
        }
        first.join();
        second.join();
    }
}

namespace {

// Also the factor in the accrual's final check, which expects fifteen months on each card, so the
// two change together.
constexpr int kRunRounds = 15;

// A period run, its check of one round's result, and what it does to the base.
struct RunCase {
    // Shown by SCOPED_TRACE in a failure. The cases are otherwise told apart by nothing but their
    // place in the list.
    const char *name;
    // Runs on the test's connection while both threads wait, and may be empty. What it leaves is
    // the common start of both runs of the round.
    std::function<void(const db::Database &)> prepare;                         // before each round
    // Called by both threads with their own connection and session and the same round number. A
    // run throws to report a failure; a returned result that tells of one has to be turned into an
    // exception by the case.
    std::function<void(const db::Database &, const Session &, int round)> run;
    // the second run's refusal; none where the second run replaces the first's result
    QString doneText;
    // Looks at the database after both runs and describes what is wrong, with the numbers found.
    // Some results build up over the rounds, which is why it is given the round.
    std::function<QString(const db::Database &, int round)> wrong;               // empty when the round left one result
    // For results that can be judged after the last round alone, such as totals over all rounds;
    // may be empty.
    std::function<QString(const db::Database &)> wrongAtEnd;
    // fewer for a run that sweeps whole tables each round: its lock is taken the same way every round
    int rounds = kRunRounds;
};

// A card record of the finance software's package: equipment of the unit of the level code, in
// use ("1") or disposed ("0").
QHash<QString, QString> OfflineCardRecord(const QString &id, const QString &level, const QString &marker)
{
    // The identifier serves as the bill number and, with a prefix, as the name. The level code
    // ties the card to a unit, and the marker decides whether the receipt also makes a disposal
    // row.
    return {{u"G_ID"_s, id},         {u"BILLTAG"_s, u"1352"_s}, {u"BILLSTDCODE"_s, id},
            {u"STDNAME"_s, u"离线"_s + id}, {u"ORGCODE"_s, level},     {u"WEICZ"_s, marker},
            {u"QTY"_s, u"1"_s},      {u"ORGNVALUE"_s, u"100"_s}, {u"YZ"_s, u"80"_s},
            {u"BUILDDATE"_s, u"2012-03-04"_s}, {u"DISPDATE"_s, u"2013-01-02"_s}};
}

// An offline finance package of two units, unpacked once: their covers, three equipment cards
// (W1's second one disposed, its disposal document confirmed) and one of a unit the library does
// not hold, the departments' and staff's code lists, and W1's administrative balance sheet.
const financeexchange::OfflinePackage &OfflineFinancePackage()
{
    // The folder is static like the package, so it lasts as long as the program and is removed at
    // its end. The package's initialiser writes the archive and unpacks it on the first call; both
    // threads may call at once, and one then waits for the other.
    static QTemporaryDir folder;
    static const financeexchange::OfflinePackage package = [] {
        using financeexchange::TaskKind;
        using financeexchange::test::CoverValues;
        using financeexchange::test::TaskTable;
        const auto card = OfflineCardRecord;
        const QStringList codeColumns{u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s};
        // The tables are those the receiving steps read. Identifiers, codes and sheets begin with
        // LX, so the cases can delete and count their own rows by that prefix.
        return financeexchange::FetchOfflinePackage(financeexchange::test::MakeOfflinePackage(
            folder.path(),
            {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover,
                       {CoverValues(u"910101"_s, u"W1"_s, u"W1"_s), CoverValues(u"910102"_s, u"W2"_s, u"W2"_s)}),
             TaskTable(u"GD_AssetCard_H.data"_s, TaskKind::Card,
                       {card(u"LX1"_s, u"910101"_s, u"1"_s), card(u"LX2"_s, u"910101"_s, u"0"_s),
                        card(u"LX3"_s, u"910102"_s, u"1"_s), card(u"LX9"_s, u"910199"_s, u"1"_s)}),
             {u"JC_BM.data"_s, codeColumns, {{u"g1"_s, u"1"_s, u"LX12"_s, u"离线财务科"_s}, {u"g2"_s, u"2"_s, u"LX13"_s, u"离线后勤"_s}}},
             {u"JC_ZY.data"_s, codeColumns, {{u"g3"_s, u"3"_s, u"LX01"_s, u"离线李四"_s}}},
             TaskTable(u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz,
                       {{{u"G_ID"_s, u"LXB1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"910101"_s},
                         {u"ZICHJNC"_s, u"10.5"_s}}}),
             {u"GD_AssetDisMOF_H.data"_s,
              {u"G_ID"_s, u"CARDSORTID"_s, u"CONFIRMDATE"_s, u"PIZWH"_s},
              {{u"LXH1"_s, u"1352"_s, u"2013-02-03 00:00:00"_s, u"离线批文"_s}}},
             {u"GD_AssetDisMOF_I.data"_s,
              {u"ORGNVALUE"_s, u"ZHANGMJZ"_s, u"MASTERGUID"_s, u"CARDGUID"_s, u"REMARK"_s},
              {{u"20"_s, u"8"_s, u"LXH1"_s, u"LX2"_s, u"离线备注"_s}}}}));
    }();
    return package;
}

// Packages of one of those two units each (W1's first card, W2's, and the unit's administrative
// balance sheet), both with the card and the balance sheet of the unit the library does not hold.
const financeexchange::OfflinePackage &OfflineUnitCardPackage(int unit)
{
    // The same arrangement for two packages, chosen by index: 0 holds card LX1 of level 910101, 1
    // holds LX3 of 910102. Card LX9 and sheet LXB9 are in both.
    static QTemporaryDir folder;
    static const QList<financeexchange::OfflinePackage> packages = [] {
        using financeexchange::TaskKind;
        using financeexchange::test::TaskTable;
        const auto sheet = [](const QString &id, const QString &level) {
            return QHash<QString, QString>{
                {u"G_ID"_s, id}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, level}, {u"ZICHJNC"_s, u"10.5"_s}};
        };
        QList<financeexchange::OfflinePackage> made;
        // The archive's name is built from the card's identifier, so the second package does not
        // overwrite the first in their common folder.
        for (const auto &[id, level] : {std::pair{u"LX1"_s, u"910101"_s}, std::pair{u"LX3"_s, u"910102"_s}})
            made << financeexchange::FetchOfflinePackage(financeexchange::test::MakeOfflinePackage(
                folder.path(),
                {TaskTable(u"GD_AssetCard_H.data"_s, TaskKind::Card,
                           {OfflineCardRecord(id, level, u"1"_s), OfflineCardRecord(u"LX9"_s, u"910199"_s, u"1"_s)}),
                 TaskTable(u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz,
                           {sheet(u"B"_s + id, level), sheet(u"LXB9"_s, u"910199"_s)})},
                {}, id + u".dzp"_s));
        return made;
    }();
    return packages.at(unit);
}

// The package's units as its cover step leaves them, with none of their rows, and no card of the
// unit the library does not hold.
void StoreOfflinePackageUnits(const db::Database &db, const Session &session)
{
    // The cards and disposal rows of earlier rounds are deleted by the prefix before the covers
    // are received. The covers go last because the following steps find a unit by its level code
    // in the library.
    const AssetKind &k = KindOf(u"equipment"_s);
    db.execute(u"delete from %1 where %2 like 'LX%'"_s.arg(k.table, k.identifierColumn));
    db.execute(u"delete from %1 where %2 like 'LX%'"_s.arg(k.disposals.table, k.disposals.identifierColumn));
    financeexchange::ReceiveUnitCovers(db, session, OfflineFinancePackage());
}

// How the package's cards stand: identifier|cards|disposal rows, by identifier.
QStringList OfflinePackageCards(const db::Database &db)
{
    const AssetKind &k = KindOf(u"equipment"_s);
    const AssetDisposals &d = k.disposals;
    // A disposal table can serve several kinds of assets, told apart by a column. Where the kind
    // has such a column, the count is limited to it, or a row of another kind with the same
    // identifier would be counted too.
    const QString kind = d.kindColumn.isEmpty() ? QString() : u" and p.%1='%2'"_s.arg(d.kindColumn, d.kindValue);
    QStringList found;
    // One line for each identifier, sorted, so that it can be compared as a list. "LX2|1|1" reads:
    // card LX2 stored once, with one disposal row; a card received twice would show as
    // "LX2|2|...".
    for (const QVariantMap &r :
         db.rows(u"select c.%1 as i, count(*) as c, (select count(*) from %3 p where p.%4=c.%1%5) as p from %2 c "
                 u"where c.%1 like 'LX%' group by c.%1 order by 1"_s.arg(k.identifierColumn, k.table, d.table,
                                                                        d.identifierColumn, kind)))
        found << u"%1|%2|%3"_s.arg(r.value(u"i"_s).toString()).arg(r.value(u"c"_s).toInt()).arg(r.value(u"p"_s).toInt());
    return found;
}

// Number of cards that StoreAccruingCards writes. The checks multiply by it: one period gives 12
// rows, fifteen periods give 180.
constexpr int kCards = 12;
// The monthly amount of each card. Fifteen accrued months must add up to 157.5 on every card.
constexpr double kMonthly = 10.5;

// Empties the cards and the accrued periods and writes twelve fresh cards, C0 to C11. The value of
// 100000 is far above what seventeen months of 10.5 make, so no run here stops early because a
// card is written off.
void StoreAccruingCards(const db::Database &db)
{
    db.execute(u"delete from zjbase"_s);
    db.execute(u"delete from fqzj"_s);
    for (int i = 0; i < kCards; ++i)
        assets::test::InsertRow(db, u"zjbase"_s,
                                {{"classify", u"设备"_s}, {"drinum", u"C%1"_s.arg(i)}, {"driname", u"卡片"_s}, {"dwbm", u"U1"_s},
                                 {"qydate", u"2000-01-01"_s}, {"source", 100000.0}, {"monthzje", kMonthly}, {"ljzj", 0.0},
                                 {"monthzj", 0}, {"zjns", 50}, {"nzjl", 2.4}, {"cz", 0.0}, {"jz", 100000.0},
                                 {"zjstate", u"在提"_s}, {"yqmonth", 0}});
}

// Round 0 is January 2001 and round 14 March 2002. The accrual case takes the day before the next
// start as the period's end, which gives each month its right length.
QDate MonthStart(int round) { return QDate(2001, 1, 1).addMonths(round); }

// The annual rows the workbench's repairs rewrite: U1's units of 2015 (U1 > U2 > U3 by level code),
// U1's balance-sheet line and two land rows of one code, their seals stale, their addresses short.
const QString kAnnualYear = u"2015"_s;
// Stored before each round of the repair cases, so that every round finds the same damage. The
// annual rows are deleted whole; in the unit library just U2 and U3 are put back into place under
// U1.
void StoreAnnualRows(const db::Database &db)
{
    for (const QString &t : {u"hzfmb_nb"_s, u"n_zcfzb"_s, u"n_tgroundmxb"_s})
        db.execute(u"delete from "_s + t);
    db.execute(u"delete from hzfmb where dwdm='U3'"_s);
    // A level code repeats the code of the unit above and adds three digits: 001, 001001,
    // 001001001. The case that changes a level code relies on U3's code starting with U2's.
    db.execute(u"update hzfmb set xx_1='001001', updwdm='U1' where dwdm='U2'"_s);
    db.execute(u"insert into hzfmb (dwdm, a7, a1, xx_1, updwdm) values ('U3', 'U3', '附属小学', '001001001', 'U2')"_s);
    // The three cover rows have an empty superior unit, so the case that sets one can see its own
    // effect. All of them are reporting units of the year.
    for (const auto &[unit, name, level] : {std::tuple{u"U1"_s, u"第一中学"_s, u"001"_s}, std::tuple{u"U2"_s, u"第二中学"_s, u"001001"_s},
                                           std::tuple{u"U3"_s, u"附属小学"_s, u"001001001"_s}})
        db.execute(u"insert into hzfmb_nb (dwdm, a7, a1, a4, xx_1, updwdm, nd, tblx) values (?, ?, ?, '岭州市东城区人民路1号', ?, '', ?, '填报单位')"_s,
                   {unit, unit, name, level, kAnnualYear});
    db.execute(u"insert into n_zcfzb (comid, sb_year, name_1, arow_1, begins_1, xa_sh) values ('U1', ?, '流动资产', 1, 10.5, 'stale')"_s,
               {kAnnualYear});
    // Two land rows share one code and differ in name, with a seal that does not hold and the
    // address AB, which names no city.
    for (const QString &name : {u"办公用地"_s, u"教学用地"_s})
        db.execute(u"insert into n_tgroundmxb (comid, sbnd, gdcode, gdname, groundadd, xa_sh) values ('U1', ?, 'TD01', ?, 'AB', 'stale')"_s,
                   {kAnnualYear, name});
}

// U1's rows of 2015 whose seal does not hold.
int BrokenAnnualSeals(const db::Database &db)
{
    // Counts over both tables; right after StoreAnnualRows the count is three, one balance-sheet
    // line and two land rows. The seal of a land row is computed with the unit's name, that of the
    // balance sheet without one.
    int broken = 0;
    for (const QVariantMap &row : db.rows(u"select * from n_zcfzb"_s))
        broken += RowSealHolds(SealedTable::BalanceSheet, row, {}, SealMarkers::fromSettings()) ? 0 : 1;
    for (const QVariantMap &row : db.rows(u"select * from n_tgroundmxb"_s))
        broken += RowSealHolds(SealedTable::Land, row, u"第一中学"_s, SealMarkers::fromSettings()) ? 0 : 1;
    return broken;
}

annualworkbench::ServiceAnswer OperationPassword()
{
    // The repairs ask for an answer made of a code and a password. The password is taken from the
    // default settings, the same settings the runs are given, so the two always fit.
    return {u"12345678"_s, annualworkbench::ServiceCodeSettings::defaults().password};
}

// The summaries' world of the registration, afresh.
void StoreRegistrationWorld(const db::Database &db)
{
    // Removes the units of this world from the library and the year's rows from four tables before
    // seeding, so a round's sums never take in what the one before has left.
    db.execute(u"delete from hzfmb where dwdm in ('S', 'C1', 'C2', 'C9', 'O')"_s);
    for (const QString &t : {u"hzfmb_nb"_s, u"n_tassetreg"_s, u"n_zcfzb"_s, u"n_gdzcb"_s})
        db.execute(u"delete from "_s + t);
    rights::test::SeedRegistrationWorld(db);
}

// The folder of U2's equipment declarations, two cards.
QTemporaryDir &DeclarationFolder()
{
    // A static inside a function, so the folder is made on first use and lasts for the program.
    // The case's prepare step writes into it and both runs read from it.
    static QTemporaryDir folder;
    return folder;
}
void WriteDeclarationFolder()
{
    // Writes the declarations as a Paradox table under the file name the receipt looks for. Two
    // cards of U2 are the two rows that the case counts afterwards.
    office::ParadoxTable table;
    table.fields = {{u"dwbm"_s, office::ParadoxType::Alpha, 20}, {u"fixtureno"_s, office::ParadoxType::Alpha, 20},
                    {u"num"_s, office::ParadoxType::Long, 0}};
    table.rows << QVariantList{u"U2"_s, u"E1"_s, 5} << QVariantList{u"U2"_s, u"E2"_s, 1};
    table.write(DeclarationFolder().filePath(u"yqczsb.db"_s));
}

// The rows of the declaration both supervisors loaded before their decisions.
QList<QVariantMap> &LoadedDeclaration()
{
    // Filled by the prepare step while both threads wait, then read by both. Since the rows are
    // loaded before either decides, the second decision is stale whatever the timing.
    static QList<QVariantMap> rows;
    return rows;
}

// The purchase file both workstations receive (read once per round).
// The lease document's one-off state both clerks loaded before either recorded the deposit.
leases::OneOffState &LoadedDeposit()
{
    // Held between prepare and run in the same way: both clerks save against the state from before
    // the deposit, so one of them must be refused.
    static leases::OneOffState state;
    return state;
}

workflow::PurchaseFile &ReceivedPurchaseFile()
{
    // Read once in the prepare step and received by both runs, so the two cannot differ in what
    // they bring.
    static workflow::PurchaseFile file;
    return file;
}

// Writes the bytes to a file of the folder and gives its path once the file is closed. The import
// files below are made by it in a static's initialisation, which runs once and holds a second
// caller until it ends: both workstations of a round ask for a file at the same moment, and one
// that found the file the other was still writing would read no line and import nothing.
QString WrittenFile(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The file closes when the function returns. On a failed open the path is returned all the
    // same, and the import that reads it then reports the file.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A semicolon file of two equipment cards, written once for the import rounds.
QString VerificationTextFile()
{
    static QTemporaryDir dir;
    // One line stands for a quantity of two, and the import makes a card of each. The import case
    // counts on it: two cards from each run.
    static const QString path = WrittenFile(dir, u"cards.txt"_s, "069991;;2003.7.5;5;2;2;2000;2000;1;\r\n");
    return path;
}

// A semicolon file of a line of two vehicles in use, written once for the import rounds.
QString VerificationVehicleTextFile()
{
    static QTemporaryDir dir;
    // A line of the vehicle form, again for two pieces. Its numbers are drawn from the same range
    // as those of the package import, which the case of the two imports at once puts to the test.
    static const QString path =
        WrittenFile(dir, u"vehicles.txt"_s, "531000;;A1;1.8;2003.07.15;5;0;2;2;90000;90000;1;XY\r\n");
    return path;
}

// The report package's two tables in the test's own database, holding a debtor of unit U2 and an
// equipment card of U2 found at the stocktaking; with the earlier edition's sheet also an equipment
// card OS1 on its sheet 21.
void StoreReportSheets(const db::Database &db, bool olderSheet)
{
    // The column list is built from the conversion's own description of the table, so the test's
    // table follows a change there. Number columns become double precision, the others text.
    QStringList columns;
    for (int i = 0; i < dalvent::kReportCells; ++i)
        columns << dalvent::ReportColumns()[i]
                       + (dalvent::IsReportNumberColumn(i) ? u" double precision"_s : u" varchar(200)"_s);
    // Made if not there yet, since the function runs before every round. The rows are then
    // deleted, and the unit the report rows belong to is stored again.
    db.execRaw(u"create table if not exists %1 (%2)"_s.arg(dalvent::ReportTableName(), columns.join(u", "_s)));
    db.execRaw(u"create table if not exists unit (unitid varchar(50), unitname varchar(200), fatherid varchar(50))"_s);
    db.execute(u"delete from %1"_s.arg(dalvent::ReportTableName()));
    db.execute(u"delete from unit"_s);
    db.execute(u"insert into unit (unitid, unitname, fatherid) values ('U2', '第二中学', 'U1')"_s);
    // Writes one report row: the unit, the row number, the sheet and the position are set by
    // index, the other cells by column name. A name must be one of the report columns, because its
    // index is used unchecked.
    const auto put = [&](int rsid, int sheet, const QVariantMap &cells) {
        dalvent::ReportRow row;
        row.cells[0] = u"U2"_s;
        row.cells[2] = double(rsid);
        row.cells[3] = double(sheet);
        row.cells[4] = 16.0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            row.cells[dalvent::ReportColumns().indexOf(it.key())] = it.value();
        // One question mark for each column, so the statement takes the row's whole array of cells
        // as parameters.
        const QStringList marks(dalvent::kReportCells, u"?"_s);
        db.execute(u"insert into %1 (%2) values (%3)"_s.arg(dalvent::ReportTableName(),
                                                            dalvent::ReportColumns().join(u", "_s), marks.join(u", "_s)),
                   row.cells);
    };
    // Sheet 7 holds the debtor that the table conversion turns into one row, sheet 18 the
    // equipment card RP1 that the card conversion counts.
    put(1, 7, {{u"str2"_s, u"某债务人"_s}, {u"num6"_s, 100.0}});
    put(1, 18, {{u"str2"_s, u"0301"_s}, {u"str4"_s, u"RP1"_s}, {u"num18"_s, 900.0}, {u"num21"_s, 1.0}});
    // Given on request alone, since the conversion of the earlier edition would otherwise have its
    // card stored in cases that do not look for it.
    if (olderSheet)
        put(1, 21, {{u"str2"_s, u"0301"_s}, {u"str4"_s, u"OS1"_s}, {u"str5"_s, u"旧表设备"_s}, {u"num7"_s, 20060517.0},
                    {u"num21"_s, 900.0}});
}

void StoreReportPackage(const db::Database &db)
{
    // The plain form used as a prepare step: both sheets of the current edition, without sheet 21.
    StoreReportSheets(db, false);
}

// The report package's text export: an equipment card TX1 of U2 and a thousand lines of a sheet no
// conversion reads, so that a fill takes a while; written once.
constexpr int kExportLines = 1001;
QString ReportTextExport()
{
    // Folder and file are static, so the text is built and written once and both runs read the
    // finished file.
    static QTemporaryDir folder;
    static const QString path = [] {
        // Builds one insert statement with a value for every column in the table's order. Number
        // columns are written bare and default to 0, text columns go in quotes and default to
        // empty text; the texts hold no quote, so none is escaped.
        const auto statement = [](const QVariantMap &cells) {
            QStringList values;
            for (int i = 0; i < dalvent::kReportCells; ++i) {
                const QVariant value = cells.value(dalvent::ReportColumns()[i]);
                values << (dalvent::IsReportNumberColumn(i) ? QString::number(value.toDouble())
                                                            : u"'"_s + value.toString() + u"'"_s);
            }
            return u"INSERT INTO gyqcuser.Y2007FloatReportData VALUES ("_s + values.join(u","_s) + u")\r\n"_s;
        };
        QString text = statement({{u"unitid"_s, u"U2"_s}, {u"rsid"_s, 1}, {u"sheetid"_s, 18}, {u"indexrowpos"_s, 16},
                                  {u"str2"_s, u"0301"_s}, {u"str4"_s, u"TX1"_s}, {u"num18"_s, 900}, {u"num21"_s, 1}});
        for (int line = 1; line < kExportLines; ++line)
            text += statement({{u"unitid"_s, u"U2"_s}, {u"rsid"_s, 1}, {u"sheetid"_s, 99}, {u"indexrowpos"_s, 15 + line},
                               {u"str2"_s, u"某项目%1"_s.arg(line)}, {u"num6"_s, line}});
        const QString file = QDir(folder.path()).filePath(u"report.txt"_s);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(ToGbk(text));
        return file;
    }();
    return path;
}

// One equipment card of unit U1 of the number and national class, written afresh.
void StoreEquipmentCard(const db::Database &db, const QString &number, const QString &classCode)
{
    // Column names come from the description of the asset kind, so the same code follows a change
    // of the table. The card is deleted by unit and number first, which undoes what an earlier
    // round did to its class.
    const AssetKind &k = KindOf(u"equipment"_s);
    db.execute(u"delete from %1 where %2='U1' and %3=?"_s.arg(k.table, k.unitColumn, k.codeColumn), {number});
    assets::test::InsertRow(db, k.table,
                            {{k.codeColumn, number}, {k.nationalClass, classCode}, {k.elevenClassColumn, u"03"_s},
                             {k.nameColumn, u"并发设备"_s}, {k.exchange.acquired, u"2006-05-17"_s},
                             {k.dateColumn, u"2006-05-17"_s}, {k.stateColumn, u"0"_s}, {k.value, 1000.0},
                             {k.unitColumn, u"U1"_s}});
}

// The card package's two tables are the staging tables of the same names in the test's own
// database: emptied, and with one department and one equipment card PK1 when asked.
void StoreCardPackage(const db::Database &db, bool withCard)
{
    // Both staging tables are emptied in either case. The export case wants them empty, the import
    // case with one department and one card.
    db.execute(u"delete from %1"_s.arg(dalvent::PackageCardTable()));
    db.execute(u"delete from %1"_s.arg(dalvent::PackageDepartmentTable()));
    if (!withCard)
        return;
    db.execute(u"insert into %1 (deptid, deptname, grade) values ('101', '财务科', 0)"_s.arg(dalvent::PackageDepartmentTable()));
    db.execute(u"insert into %1 (assetstype, assetssortcode, serialcode, assetsname, assetsusedate, assetsprice)"
               u" values ('03', '46', 'PK1', '包内设备', 20060517, 10)"_s.arg(dalvent::PackageCardTable()));
}

// The count of U1's equipment cards of the number.
int EquipmentCardsOf(const db::Database &db, const QString &number, const QString &where = {})
{
    // The extra condition is put at the end of the statement as it stands, so it has to start with
    // " and ". It is used to count the cards whose class has been repaired.
    const AssetKind &k = KindOf(u"equipment"_s);
    return db.scalar(u"select count(*) from %1 where %2='U1' and %3=?%4"_s.arg(k.table, k.unitColumn, k.codeColumn, where),
                     {number})
        .toInt();
}

// A budget-unit package folder whose unit 1234567890 has two vehicles, written once per program.
QString VerificationPackageFolder()
{
    // The static flag exists for its initialiser: the folder is written on the first call and not
    // again. Both runs read from it and leave the package files as they are.
    static QTemporaryDir folder;
    static const bool written = (verifypackages::test::WritePackageFolder(folder.path()), true);
    (void)written;
    return folder.path();
}

// A package folder the exports of both workstations append to, written once per program.
QString VerificationExportFolder()
{
    // A folder apart from the one the imports read, because the exports append to its tables and
    // would change what an import finds.
    static QTemporaryDir folder;
    static const bool written = (verifypackages::test::WritePackageFolder(folder.path()), true);
    (void)written;
    return folder.path();
}

// Empty when every row number the exports gave under 123456789H stands `times` times in the
// package's card tables (each export numbers its rows from 000001), and some rows were written.
QString PackageExportsKept(int times)
{
    // Two exports in a round use the same row numbers, so after round 0 each number must stand
    // twice and after round 1 four times. Fewer means that one export replaced the package of the
    // other.
    QStringList wrong;
    int rows = 0;
    for (const char *table : {"sbzc_0", "gjzc_0", "fjzc_0"}) {
        const office::DbfReader dbf(verifypackages::test::PackageTablePath(VerificationExportFolder(), QString::fromLatin1(table)));
        const QList<office::DbfField> fields = dbf.fields();
        int key = -1, number = -1;
        // Looks for the two columns by name without regard to case. Each index keeps its last
        // match, so the other columns do not reset it.
        for (int i = 0; i < fields.size(); ++i) {
            key = fields[i].name.compare(u"p_maincode"_s, Qt::CaseInsensitive) == 0 ? i : key;
            number = fields[i].name.compare(u"p_float"_s, Qt::CaseInsensitive) == 0 ? i : number;
        }
        QMap<QString, int> seen;
        for (const QVariantList &record : dbf.records())
            if (record.value(key).toString().trimmed() == u"123456789H"_s) {
                ++seen[record.value(number).toString()];
                ++rows;
            }
        // Names the table, the row number and how often it was found, such as "sbzc_0 000001×1",
        // for each number that does not have the wanted count.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() != times)
                wrong << u"%1 %2×%3"_s.arg(QString::fromLatin1(table), it.key()).arg(it.value());
    }
    // Without this check an export that wrote nothing would pass, since there would be no number
    // with a wrong count.
    if (rows == 0)
        wrong << u"no rows exported"_s;
    return wrong.join(u", "_s);
}

// The network edition's equipment tables beside the program's (the download reads them through a
// connection of its own), its unit 101 holding two cards; U2's cards gone.
void StoreNetworkEquipment(const db::Database &db)
{
    // Creates the two equipment tables of the network edition from its own description, when the
    // database does not hold them. Other tables of that description are skipped, as the case
    // downloads equipment alone.
    for (const networkexchange::NetworkTable &t : networkexchange::NetworkTables()) {
        if ((t.name != u"TDEVICE"_s && t.name != u"TDEVICEDEAL"_s) || db.tableExists(t.name))
            continue;
        QStringList columns;
        for (const networkexchange::NetworkColumn &c : t.columns)
            columns << c.name + (c.kind == networkexchange::ValueKind::Text ? u" varchar(200)"_s : u" double precision"_s);
        db.execRaw(u"create table %1 (%2)"_s.arg(t.name.toLower(), columns.join(u", "_s)));
    }
    // The server's two cards are stored anew and U2's cards removed, so the round's count of two
    // can come from this download and from nothing before it.
    db.execute(u"delete from tdevice"_s);
    db.execute(u"insert into tdevice (classno, dvcode, dvname, dvnum, comid) values ('060101', 'N1', '电脑', 1, '101'), "
               "('060101', 'N2', '打印机', 1, '101')"_s);
    const AssetKind &k = KindOf(u"equipment"_s);
    db.execute(u"delete from %1 where %2='U2'"_s.arg(k.table, k.unitColumn));
}

QList<RunCase> RunCases()
{
    // Shared by the checks below, which copy it into their closures: the list outlives this
    // function, so a reference would dangle.
    const auto count = [](const db::Database &db, const QString &sql, const QVariantList &params = {}) {
        return db.scalar(sql, params).toInt();
    };
    return {
        {"折旧计提（同一期间）",
         {},
         [](const db::Database &db, const Session &s, int round) {
             // Every round accrues a month of its own, so there is nothing to prepare: one of the
             // two runs accrues it and the other finds the period taken. The last date lies after
             // every period.
             ledgers::AccruePeriod(db, s.unitScopeOfVisibleUnits(), MonthStart(round), MonthStart(round + 1).addDays(-1), QDate(2003, 1, 1));
         },
         ledgers::accrualmsg::overlaps(),
         [count](const db::Database &db, int round) {
             // Counted by the month's first day. Twenty-four rows would mean that both runs
             // accrued the month.
             const int rows = count(db, u"select count(*) from fqzj where startdate=?"_s, {MonthStart(round).toString(Qt::ISODate)});
             return rows == kCards ? QString() : u"%1 rows of the period"_s.arg(rows);
         },
         [count](const db::Database &db) {
             // every card accrued once a month: its months and its accumulated depreciation
             const int wrong = count(db, u"select count(*) from zjbase where monthzj<>? or abs(ljzj-?)>0.001"_s,
                                     {kRunRounds, kRunRounds * kMonthly});
             // Fifteen rounds of twelve cards must leave 180 rows. Together with the months and
             // sums on the cards this also finds a card that was accrued without its row, or the
             // other way round.
             const int rows = count(db, u"select count(*) from fqzj"_s);
             return wrong == 0 && rows == kRunRounds * kCards ? QString()
                                                              : u"%1 cards wrong, %2 rows"_s.arg(wrong).arg(rows);
         }},
        {"清产核资文本导入",
         {},
         [](const db::Database &db, const Session &s, int) {
             // Both runs import the same file, and none is refused: the import adds cards and
             // gives them new numbers. The conflict to find is in the numbers.
             verifypackages::TextImportRequest request;
             request.path = VerificationTextFile();
             request.today = QDate(2008, 6, 1);
             verifypackages::ImportVerificationText(db, s, request);
         },
         {},
         [count](const db::Database &db, int round) {
             // both imports of every round kept, no number given twice
             const AssetKind &k = KindOf(u"equipment"_s);
             // Both counts select by the class code of the file's line. After round 2 there must
             // be twelve cards, two from each of six imports, with twelve numbers.
             const QString of = u" from %1 where %2=?"_s.arg(k.table, k.nationalClass);
             const int rows = count(db, u"select count(*)"_s + of, {u"069991"_s});
             const int numbers = count(db, u"select count(distinct %1)"_s.arg(k.codeColumn) + of, {u"069991"_s});
             return rows == (round + 1) * 4 && numbers == rows ? QString()
                                                               : u"%1 cards, %2 numbers"_s.arg(rows).arg(numbers);
         }},
        {"历史折旧",
         StoreAccruingCards,
         [](const db::Database &db, const Session &s, int) {
             // Accrues all months up to June 2001 in one go. The cards are stored anew each round,
             // because a history is refused once a card has been accrued.
             ledgers::AccrueHistory(db, s.unitScopeOfVisibleUnits(), QDate(2001, 6, 30), QDate(2003, 1, 1));
         },
         ledgers::accrualmsg::historyAfterAccrual(),
         [count](const db::Database &db, int) {
             // One row for each card covers the whole stretch. Seventeen is the number of months
             // from February 2000, the month after the cards' date of use, to June 2001.
             const int rows = count(db, u"select count(*) from fqzj"_s);
             const int wrong = count(db, u"select count(*) from zjbase where monthzj<>17"_s);
             return rows == kCards && wrong == 0 ? QString() : u"%1 rows, %2 cards wrong"_s.arg(rows).arg(wrong);
         },
         {}},
        {"固定资产清查情况表",
         {},
         [](const db::Database &db, const Session &s, int) {
             // Both runs write the table of U1 for one date. The second replaces the first's rows,
             // so no refusal is expected.
             inventory::RunInventoryCheck(db, s, s.unitScopeOfVisibleUnits(), u"U1"_s, u"2023-12-31"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // the eleven classes and the subtotal, once
             const int rows = count(db, u"select count(*) from zcqc where dwbm='U1'"_s);
             return rows == 12 ? QString() : u"%1 rows"_s.arg(rows);
         },
         {}},
        {"清查报表导报表",
         StoreReportPackage,
         [](const db::Database &db, const Session &s, int) {
             // the report package is the test's own database
             dalvent::ConvertReportTables(db, db, s.unitScopeOfVisibleUnits(), {});
         },
         {},
         [count](const db::Database &db, int) {
             // the later run replaced the unit's rows of the earlier one
             const int rows = count(db, u"select count(*) from xz7j06 where dwbm='U2'"_s);
             // The one debtor on sheet 7 makes one row. Two would mean that the second conversion
             // did not see the first one's row when it cleared the unit.
             return rows == 1 ? QString() : u"%1 rows"_s.arg(rows);
         },
         {}},
        {"清查报表导卡片",
         StoreReportPackage,
         [](const db::Database &db, const Session &s, int) { dalvent::ConvertReportCards(db, db, s, {}); },
         {},
         [count](const db::Database &db, int) {
             const AssetKind &k = KindOf(u"equipment"_s);
             // RP1 is the number in the report row. It is counted in U2 alone, so cards of the
             // same number elsewhere play no part.
             const int cards =
                 count(db, u"select count(*) from %1 where %2='U2' and %3='RP1'"_s.arg(k.table, k.unitColumn, k.codeColumn));
             return cards == 1 ? QString() : u"%1 cards"_s.arg(cards);
         },
         {}},
        RunCase{"清查报表数据导入",
         StoreReportPackage,
         [](const db::Database &db, const Session &s, int) {
             // the package's table filled from its text export, then its cards: the package is the
             // test's own database
             dalvent::ImportReportTexts(db, db, s, {.files = {ReportTextExport()}});
         },
         {},
         [count](const db::Database &db, int) {
             // the later fill replaced the earlier one's rows, and its cards the earlier cards
             const AssetKind &k = KindOf(u"equipment"_s);
             // The report rows must match the file's lines exactly, and the card TX1 from the
             // first line must be there once. Two fills side by side would give 2002 rows.
             const int rows = count(db, u"select count(*) from %1"_s.arg(dalvent::ReportTableName()));
             const int cards =
                 count(db, u"select count(*) from %1 where %2='U2' and %3='TX1'"_s.arg(k.table, k.unitColumn, k.codeColumn));
             return rows == kExportLines && cards == 1 ? QString() : u"%1 rows, %2 cards"_s.arg(rows).arg(cards);
         },
         {},
         3},
        RunCase{"清查报表导固定资产",
         [](const db::Database &db) { StoreReportSheets(db, true); },
         [](const db::Database &db, const Session &s, int) {
             // Equipment is the one part asked for. The prepare step stored the older sheet with
             // card OS1.
             dalvent::ConvertOlderSheets(db, db, s, {.equipment = true});
         },
         {},
         [](const db::Database &db, int) {
             const int cards = EquipmentCardsOf(db, u"OS1"_s);
             return cards == 1 ? QString() : u"%1 cards"_s.arg(cards);
         },
         {}},
        RunCase{"卡片系统导入",
         [](const db::Database &db) { StoreCardPackage(db, true); },
         [](const db::Database &db, const Session &s, int) { dalvent::ImportPackageCards(db, db, s, {}); },
         {},
         [](const db::Database &db, int) {
             // the later import replaced the earlier one's card and department
             const int cards = EquipmentCardsOf(db, u"PK1"_s);
             // The department travels with the card package and is stored in the list of classes
             // under U1. Both it and the card have to be replaced and not added.
             const int departments =
                 db.scalar(u"select count(*) from classify where classify='单位' and dwbm='U1' and name='财务科'"_s).toInt();
             return cards == 1 && departments == 1 ? QString() : u"%1 cards, %2 departments"_s.arg(cards).arg(departments);
         },
         {}},
        RunCase{"设备分类码修复",
         [](const db::Database &db) {
             // The code table is the package's. The card's class 0301999 is not in it and is
             // expected to become 03010102, the one code that the table holds.
             db.execRaw(u"create table if not exists codetable (code varchar(50), grade integer)"_s);
             db.execute(u"delete from codetable"_s);
             db.execute(u"insert into codetable (code, grade) values ('03010102', 4)"_s);
             StoreEquipmentCard(db, u"CR1"_s, u"0301999"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             dalvent::RepairClassCodes(db, db, s.unitScopeOfVisibleUnits());
         },
         {},
         [](const db::Database &db, int) {
             const AssetKind &k = KindOf(u"equipment"_s);
             // Counts the card under its new class, so a card left unrepaired gives 0 and a card
             // stored twice gives 2.
             const int cards = EquipmentCardsOf(db, u"CR1"_s, u" and %1='03010102'"_s.arg(k.nationalClass));
             return cards == 1 ? QString() : u"%1 cards repaired"_s.arg(cards);
         },
         {}},
        RunCase{"卡片导出清查包",
         [](const db::Database &db) {
             // The package starts empty, while U1 holds a card EX1 to export. Other cards in the
             // program's database are exported with it, which is why the check does not expect one
             // row in all.
             StoreCardPackage(db, false);
             StoreEquipmentCard(db, u"EX1"_s, u"990000"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // the package is this database too, each export emptying it first; on PostgreSQL through
             // a connection of its own, as the export writes the package while it reads the cards
             if (db.engine() == db::Engine::SQLite) {
                 // The same connection serves as source and target here. The other engine gets a
                 // second connection, closed by hand once the export is done.
                 dalvent::ExportCardsToPackage(db, db, s, {.clearCards = true});
                 return;
             }
             db::Database package = db::Database::open(db.config());
             dalvent::ExportCardsToPackage(db, package, s, {.clearCards = true});
             package.close();
         },
         {},
         [](const db::Database &db, int) {
             // one export's cards: the card once, numbered from 1 of its category
             const QVariantMap card = db.row(u"select count(*) as n, max(serialnum) as last from %1 where serialcode='EX1'"_s.arg(
                 dalvent::PackageCardTable()));
             const int numbered = db.scalar(u"select count(*) from %1 where assetstype='03'"_s.arg(dalvent::PackageCardTable())).toInt();
             return card.value(u"n"_s).toInt() == 1 && card.value(u"last"_s).toInt() <= numbered
                        ? QString()
                        : u"%1 copies, number %2 of %3"_s.arg(card.value(u"n"_s).toInt()).arg(card.value(u"last"_s).toInt()).arg(numbered);
         },
         {}},
        {"单位基本概况",
         [](const db::Database &db) { db.execute(u"delete from dwgkb"_s); },
         [](const db::Database &db, const Session &s, int) {
             // The values of a unit's profile by column name. Both runs add the same unit, so the
             // second must be told that its code exists.
             inventory::ProfileValues profile{{u"dwbm"_s, u"U1"_s}, {u"dwlb"_s, u"事业单位"_s}, {u"dwmc"_s, u"第一中学"_s},
                                              {u"dz"_s, u"路一号"_s},  {u"fl"_s, u"张三"_s},       {u"fgld"_s, u"李四"_s},
                                              {u"bgsfg"_s, u"王五"_s}};
             const QStringList columns = inventory::ProfileColumns();
             // The columns from 11 to 22 take numbers, and the form would send them filled; they
             // are set to zero so that the values are complete.
             for (int i = 11; i <= 22; ++i)   // the counts and areas
                 profile.insert(columns.at(i), u"0"_s);
             inventory::AddProfile(db, s.unitScopeOfVisibleUnits(), profile);
         },
         u"该单位编码已经存在。如果要修改，请用修改按钮！"_s,
         [count](const db::Database &db, int) {
             // The table was emptied before the round, so the count covers everything both runs
             // have stored.
             const int rows = count(db, u"select count(*) from dwgkb"_s);
             return rows == 1 ? QString() : u"%1 profiles"_s.arg(rows);
         },
         {}},
        {"管理局年报审核标志",
         [](const db::Database &db) {
             db.execute(u"delete from g_gdzcb"_s);
             // U1's closing amount is not its opening plus changes; U2's is
             for (const auto &[unit, closing] : {std::pair{u"U1"_s, 101.0}, std::pair{u"U2"_s, 100.0}})
                 for (const auto &[row, value] : {std::pair{2, 100.0}, std::pair{3, 0.0}, std::pair{4, 0.0}, std::pair{5, closing}})
                     db.execute(u"insert into g_gdzcb (comid, comname, gbyear, rowss, moneys, cw) values (?,?,?,?,?,'1')"_s,
                                {unit, unit, u"2007"_s, row, value});
         },
         [](const db::Database &db, const Session &s, int) {
             // The rule writes flags in both directions and can be run again at will, so both runs
             // are expected to finish.
             annualreports::RunFlagRule(db, s, annualreports::AuditRule::OpeningPlusChanges);
         },
         {},
         [count](const db::Database &db, int) {
             // Both halves are needed: a run that flagged everything, or one that cleared
             // everything, would satisfy one count of four and not the other.
             const int flagged = count(db, u"select count(*) from g_gdzcb where cw='1' and comid='U1'"_s);
             const int cleared = count(db, u"select count(*) from g_gdzcb where cw='0' and comid='U2'"_s);
             return flagged == 4 && cleared == 4 ? QString() : u"%1 rows flagged, %2 cleared"_s.arg(flagged).arg(cleared);
         },
         {}},
        {"年报汇总",
         [](const db::Database &db) {
             // the summary unit S of 2015 over two children with a balance-sheet line each
             db.execute(u"delete from hzfmb_nb where dwdm in ('S', 'C1', 'C2')"_s);
             db.execute(u"delete from n_zcfzb"_s);
             // S is the summary unit, C1 and C2 report to it. The superior unit's code in the
             // fourth value is what makes them its children.
             for (const auto &[unit, parent, type] : {std::tuple{u"S"_s, u"TOP"_s, u"汇总单位"_s},
                                                      std::tuple{u"C1"_s, u"S"_s, u"填报单位"_s},
                                                      std::tuple{u"C2"_s, u"S"_s, u"填报单位"_s}})
                 db.execute(u"insert into hzfmb_nb (dwdm, a7, a1, updwdm, nd, tblx) values (?, ?, ?, ?, '2015', ?)"_s,
                            {unit, unit, unit, parent, type});
             // 1.5 and 2.25 can be represented exactly as binary fractions, so their sum can be
             // compared with 3.75 without a tolerance.
             for (const auto &[unit, amount] : {std::pair{u"C1"_s, 1.5}, std::pair{u"C2"_s, 2.25}})
                 db.execute(u"insert into n_zcfzb (comid, sb_year, arow_1, begins_1) values (?, '2015', 1, ?)"_s, {unit, amount});
         },
         [](const db::Database &db, const Session &s, int) {
             annualworkbench::SubordinateSummaryRequest request{u"S"_s, u"S"_s, u"TOP"_s, u"2015"_s};
             // The children are looked up among the units of the year and not in the unit library,
             // where C1 and C2 are not entered by this case.
             request.childrenOfYear = true;
             annualworkbench::SumSubordinateUnits(db, s, request);
         },
         {},
         [count](const db::Database &db, int) {
             // One line with the sum of both children. Two summaries that both inserted would
             // leave two lines, and one that took in the other's line a larger sum.
             const int rows = count(db, u"select count(*) from n_zcfzb where comid='S' and sb_year='2015'"_s);
             const double sum = db.scalar(u"select sum(begins_1) from n_zcfzb where comid='S'"_s).toDouble();
             return rows == 1 && sum == 3.75 ? QString() : u"%1 summary rows, %2 summed"_s.arg(rows).arg(sum);
         },
         {}},
        {"经营资产汇总",
         [](const db::Database &db) {
             // the operating-asset window's summary of S in 2015 over two children's summary-sheet line
             db.execute(u"delete from hzfmb_nb where dwdm in ('S', 'C1', 'C2')"_s);
             db.execute(u"delete from n_czb_gzbb where biaoshi='经营资产汇总表'"_s);
             // The same family of units as in the case before, entered again, because that case
             // may not have run in this share.
             for (const auto &[unit, parent, type] : {std::tuple{u"S"_s, u"TOP"_s, u"汇总单位"_s},
                                                      std::tuple{u"C1"_s, u"S"_s, u"填报单位"_s},
                                                      std::tuple{u"C2"_s, u"S"_s, u"填报单位"_s}})
                 db.execute(u"insert into hzfmb_nb (dwdm, a7, a1, updwdm, nd, tblx) values (?, ?, ?, ?, '2015', ?)"_s,
                            {unit, unit, unit, parent, type});
             for (const auto &[unit, amount] : {std::pair{u"C1"_s, u"1.5"_s}, std::pair{u"C2"_s, u"2.25"_s}})
                 db.execute(u"insert into n_czb_gzbb (dwbm, updwdm, times, biaoshi, pxl, a1, a2) values "
                            "(?, 'S', '2015', '经营资产汇总表', 3, '房屋', ?)"_s,
                            {unit, amount});
         },
         [](const db::Database &db, const Session &s, int) {
             annualworkbench::SubordinateSummaryRequest request{u"S"_s, u"S"_s, u"TOP"_s, u"2015"_s};
             request.childrenOfYear = true;
             // The flag chooses the summary of the operating-asset sheet; the rest of the request
             // equals that of the case before.
             request.operatingAssets = true;
             annualworkbench::SumSubordinateUnits(db, s, request);
         },
         {},
         [](const db::Database &db, int) {
             // Compares the text "3.75", so the way the sum is written counts as well as its
             // amount. value(0) lets the message be built when no row is there.
             const QList<QVariantMap> rows =
                 db.rows(u"select a2 from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='经营资产汇总表'"_s);
             return rows.size() == 1 && rows[0].value(u"a2"_s).toString() == u"3.75"_s
                        ? QString()
                        : u"%1 summary rows, first %2"_s.arg(rows.size()).arg(rows.value(0).value(u"a2"_s).toString());
         },
         {}},
        {"年度单位信息",
         {},
         [](const db::Database &db, const Session &, int) { RefreshAnnualUnitTable(db); },
         {},
         [count](const db::Database &db, int) {
             // Refreshing replaces the own unit's cover row of the report year. Both runs do so,
             // and a row inserted twice would be counted here.
             const int rows = count(db, u"select count(*) from hzfmb_nb where a7='U1' and nd=?"_s, {AnnualReportYear()});
             return rows == 1 ? QString() : u"%1 cover rows of the own unit"_s.arg(rows);
         },
         {}},
        // the annual validation and the upload's checks replace the own unit's row of the report year
        {"年报数据验证与上报检查",
         [count](const db::Database &db) {
             // Sixteen lines are stored once and reused, since the checks read them without
             // changing them. The condition keeps a later round from storing them again.
             if (count(db, u"select count(*) from n_gdzcb where comid='U1' and sb_year='2015'"_s) == 0)
                 for (int line = 1; line <= 16; ++line)
                     db.execute(u"insert into n_gdzcb (comid, sb_year, arow_1, total_1) values ('U1', '2015', ?, 1)"_s, {line});
         },
         [](const db::Database &db, const Session &s, int round) {
             // Even rounds run the validation and odd ones the upload's checks. Within a round
             // both workstations take the same one, so each of them meets itself.
             if (round % 2 == 0)
                 financereports::ValidateAnnualData(db, s.unitScopeOfVisibleUnits(), u"2015-12-31"_s);
             else
                 financereports::CheckAnnualUpload(db, s.unitScopeOfVisibleUnits(), financereports::AnnualUpload::Full,
                                                   u"2015"_s);
         },
         {},
         [count](const db::Database &db, int) {
             const int rows = count(db, u"select count(*) from hzfmb_nb where a7='U1' and nd='2015'"_s);
             return rows == 1 ? QString() : u"%1 cover rows of the own unit"_s.arg(rows);
         },
         {}},
        {"资产负债表导出",
         [](const db::Database &db) {
             // The sealed balance sheet is the source of the export and is stored when the unit
             // has none. A sheet stored by the case itself in an earlier round is kept.
             if (db.scalar(u"select count(*) from n_zcfzb where comid='U1'"_s).toInt() == 0)
                 annualworkbench::test::StoreSealedBalanceSheet(db, u"U1"_s, u"2023"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // The call writes two sets of report rows for the unit and year. Each set is stored
             // under one identifier, which is what the check below uses to count the sets.
             annualworkbench::WriteFinanceFormatSets(db, s.unitScopeOfVisibleUnits(),
                                                     {u"U1"_s, u"2023"_s, annualworkbench::FinanceFormatRun::Automatic});
         },
         {},
         [count](const db::Database &db, int) {
             // the administrative set and one institution set, each under one identifier
             const int rows = count(db, u"select count(*) from n_czb_gzbb where dwbm='U1' and times='2023-12-31'"_s);
             const int sets = count(db, u"select count(distinct vrk_guid) from n_czb_gzbb"_s);
             return rows == 21 + 29 && sets == 2 ? QString() : u"%1 rows in %2 sets"_s.arg(rows).arg(sets);
         },
         {}},
        {"分析报告批量统计",
         {},
         [](const db::Database &db, const Session &s, int) {
             // Recounts and stores the reports of U1 alone. Rows are looked for under the year,
             // "2023", and not under the full date that the call is given.
             financereports::BatchRecountAndSave(db, s.unitScopeOfVisibleUnits(), {{u"U1"_s}, u"2023-12-31"_s, false, {}});
         },
         {},
         [count](const db::Database &db, int) {
             // both runs replaced the reports: one of each, under one identifier each
             const int rows = count(db, u"select count(*) from n_czb_gzbb where dwbm='U1' and times='2023'"_s);
             const int reports = count(db, u"select count(distinct vrk_guid) from n_czb_gzbb where dwbm='U1' and times='2023'"_s);
             return rows == 12 + 15 && reports == 2 ? QString() : u"%1 rows in %2 reports"_s.arg(rows).arg(reports);
         },
         {}},
        {"管理局数据生成财政报表",
         [](const db::Database &db) {
             // The unit is given the class codes that make it an administrative unit, and its
             // stored sets are removed so that there is something to generate in each round.
             db.execute(u"update hzfmb set a12='0101', a10='0101', hy='' where a7='U2'"_s);
             db.execute(u"delete from n_czb_hzbb where dwbm='U2'"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Units that could not be generated are named in the result and do not throw. The
             // list is turned into an exception, so that it reaches the failures and the run is
             // not counted as done.
             const financereports::BureauRegenerationResult result = financereports::RegenerateFromBureauData(
                 db, s.unitScopeOfVisibleUnits(),
                 {{u"U2"_s}, u"2023-12-31"_s, true, false, financereports::FinanceOperationPassword()});
             if (!result.failed.isEmpty())
                 throw std::runtime_error(result.failed.join(u"; "_s).toStdString());
         },
         {},
         [count](const db::Database &db, int) {
             // one run generated and stored the set, the other found it and left it
             const int rows = count(db, u"select count(*) from n_czb_hzbb where dwbm='U2' and times='2023-12-31'"_s);
             return rows == 96 ? QString() : u"%1 rows of the set"_s.arg(rows);
         },
         {}},
        {"提取管理局分析数",
         [](const db::Database &db) {
             // The source row is removed and stored again together with the year's reports, so the
             // round starts with the one row the reports are drawn from.
             db.execute(u"delete from n_czb_gzbb where dwbm='U2' and times='2023'"_s);
             db.execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1, a2) values ('U2', '资产汇总分析报告', '2023', 6, '9', '5')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Both runs draw the same year, replacing what is stored. The source row is not part
             // of the result, which is why the check leaves its table name out.
             financereports::FetchBureauAnalysis(db, s.unitScopeOfVisibleUnits(), u"2023-12-31"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // both runs replaced the year's reports: one of each, under one identifier each
             const int rows = count(db, u"select count(*) from n_czb_gzbb where dwbm='U2' and times='2023' and biaoshi<>'资产汇总分析报告'"_s);
             const int reports = count(db, u"select count(distinct vrk_guid) from n_czb_gzbb where dwbm='U2' and times='2023' and "
                                           "biaoshi<>'资产汇总分析报告'"_s);
             return rows == 1 + 15 && reports == 2 ? QString() : u"%1 rows in %2 reports"_s.arg(rows).arg(reports);
         },
         {}},
        {"年报数据验证",
         StoreAnnualRows,
         [](const db::Database &db, const Session &s, int) {
             // Seals the rows of the unit named in the request anew, balance sheet and land alike,
             // so none of the three may be left broken.
             annualworkbench::RestampUnit(db, s.unitScopeOfVisibleUnits(), {kAnnualYear, u"U1"_s, u"第一中学"_s, OperationPassword()},
                                          annualworkbench::ServiceCodeSettings::defaults());
         },
         {},
         [](const db::Database &db, int) {
             // Zero also after both runs: a run that computed its seal from a row the other was
             // changing would leave one that does not hold.
             const int broken = BrokenAnnualSeals(db);
             return broken == 0 ? QString() : u"%1 seals broken"_s.arg(broken);
         },
         {}},
        {"年报批量验证",
         StoreAnnualRows,
         [](const db::Database &db, const Session &s, int) {
             // Covers the balance sheets of the year and leaves the land rows, whose two stale
             // seals must still be there afterwards.
             annualworkbench::RestampBalanceSheets(db, s.unitScopeOfVisibleUnits(), kAnnualYear, OperationPassword(),
                                                   annualworkbench::ServiceCodeSettings::defaults());
         },
         {},
         [](const db::Database &db, int) {
             const int broken = BrokenAnnualSeals(db);
             return broken == 2 ? QString() : u"%1 seals broken, the land rows' 2"_s.arg(broken);
         },
         {}},
        {"年报地址修复",
         StoreAnnualRows,
         [](const db::Database &db, const Session &s, int) {
             // Puts the capital's name before an address that does not have it. The second run
             // meets addresses already repaired and may not put the name in front again.
             annualworkbench::RepairAddresses(db, s.unitScopeOfVisibleUnits(), kAnnualYear, OperationPassword(),
                                              annualworkbench::CapitalSettings::defaults(),
                                              annualworkbench::ServiceCodeSettings::defaults());
         },
         {},
         [count](const db::Database &db, int) {
             // the capital's name put in front once
             const int rows = count(db, u"select count(*) from n_tgroundmxb where groundadd='岭州市AB'"_s);
             return rows == 2 ? QString() : u"%1 addresses repaired once"_s.arg(rows);
         },
         {}},
        {"年报在城状态",
         StoreAnnualRows,
         [](const db::Database &db, const Session &s, int) {
             // The address AB does not name the capital, so both land rows are expected to be
             // marked with the text for out of the city, which the check takes from the same
             // settings.
             annualworkbench::RefreshInCityStatus(db, s.unitScopeOfVisibleUnits(), annualworkbench::CapitalSettings::defaults());
         },
         {},
         [count](const db::Database &db, int) {
             const int rows = count(db, u"select count(*) from n_tgroundmxb where is_zrzc=?"_s,
                                    {annualworkbench::CapitalSettings::defaults().outOfCity()});
             return rows == 2 ? QString() : u"%1 rows out of the city"_s.arg(rows);
         },
         {}},
        {"修改层次码",
         StoreAnnualRows,
         [](const db::Database &db, const Session &s, int) {
             // U2 moves from 001001 to 009, and the unit below it has to follow with the same
             // ending: 001001001 becomes 009001.
             annualworkbench::ChangeLevelCode(db, s.unitScopeOfVisibleUnits(), {u"U2"_s, u"009"_s});
         },
         {},
         [count](const db::Database &db, int) {
             // Counts the rows that are wrong and not those that are right, so one number covers
             // both units. A second run must not take the new code for an old one and shift it
             // again.
             const int wrong = count(db, u"select count(*) from hzfmb_nb where nd=? and (dwdm='U2' and xx_1<>'009' or "
                                         "dwdm='U3' and xx_1<>'009001')"_s,
                                     {kAnnualYear});
             return wrong == 0 ? QString() : u"%1 units miscoded"_s.arg(wrong);
         },
         {}},
        {"修改上级代码",
         StoreAnnualRows,
         [](const db::Database &db, const Session &s, int) {
             // Sets the superior unit of U1 for the year, in its cover row and in its reported
             // rows.
             annualworkbench::ChangeParentCode(db, s.unitScopeOfVisibleUnits(), {u"U1"_s, u"123456789"_s, kAnnualYear});
         },
         {},
         [count](const db::Database &db, int) {
             // Two land rows and one cover row make three. The cover row is asked for by unit,
             // because other units of the year keep their own superior.
             const int rows = count(db, u"select count(*) from n_tgroundmxb where updwdm='123456789'"_s)
                 + count(db, u"select count(*) from hzfmb_nb where dwdm='U1' and updwdm='123456789'"_s);
             return rows == 3 ? QString() : u"%1 rows under the new superior unit"_s.arg(rows);
         },
         {}},
        {"临时汇总单位",
         [](const db::Database &db) {
             // Units made in an earlier round have codes beginning with U1- and are removed from
             // the library and the annual list; the table lsh is emptied with them.
             db.execute(u"delete from hzfmb_nb where dwdm like 'U1-%'"_s);
             db.execute(u"delete from hzfmb where dwdm like 'U1-%'"_s);
             db.execute(u"delete from lsh"_s);
         },
         [](const db::Database &db, const Session &s, int round) {
             // The name carries the user and the round, so the two runs make units that differ.
             // What they share is the code to be given, which has to come out different.
             annualworkbench::TemporarySummaryRequest request{AnnualReportYear(), u"临时%1-%2"_s.arg(s.CurUserID).arg(round)};
             // The chosen units are saved as a run of rows, whose handle in the request tells the
             // summary what to read.
             SaveCheckedUnits(db, s, {u"U2"_s}, request.chosen);
             annualworkbench::MakeTemporarySummary(db, s, s.unitScopeOfVisibleUnits(), request);
         },
         {},
         [count](const db::Database &db, int) {
             // two units, each under a code of its own
             const int rows = count(db, u"select count(distinct dwdm) from hzfmb where dwdm like 'U1-%'"_s);
             const int listed = count(db, u"select count(*) from hzfmb_nb where dwdm like 'U1-%'"_s);
             return rows == 2 && listed == 2 ? QString() : u"%1 codes, %2 rows"_s.arg(rows).arg(listed);
         },
         {}},
        // the automatic verification of the year's registrations in a summary unit's database
        {"产权自动核实",
         [](const db::Database &db) {
             // The verification is a matter for a summary unit, so the own unit is made one. The
             // two declared rows have totals of 8 and 2 in the declared columns and nothing in the
             // verified ones.
             db.execute(u"update fmb set tblx='汇总单位'"_s);
             db.execute(u"delete from n_tassetreg"_s);
             for (const QString &unit : {u"U2"_s, u"U3"_s})
                 db.execute(u"insert into n_tassetreg (comid, sbnd, updwdm, zctotal0, others0) values (?, '2012', 'U1', 8, 2)"_s,
                            {unit});
         },
         [](const db::Database &db, const Session &s, int) {
             rights::VerifyDeclaredFigures(db, s.unitScopeOfVisibleUnits(), u"2012"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // The declared figures must have been copied to the verified columns. A figure that
             // was not declared stays null there and does not become 0.
             const int rows = count(db, u"select count(*) from n_tassetreg where zctotal1=8 and others1=2 and fztotal1 is null"_s);
             return rows == 2 ? QString() : u"%1 rows verified"_s.arg(rows);
         },
         {},
         3},
        // the registration's summary of a summary unit and the repair of the declared totals
        {"产权登记汇总",
         StoreRegistrationWorld,
         [](const db::Database &db, const Session &s, int) {
             // Sums the registrations of the summary unit's children into a row of its own. The
             // world is seeded again before each round.
             rights::SumRegistrationOfChildren(db, s, rights::test::RegistrationSummaryUnit(), u"2015"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // One row with the total of 150.4. The amounts are decimals added as floating point,
             // so the comparison allows a billionth.
             const QVariantMap row = db.row(u"select count(*) as n, max(zctotal0) as total from n_tassetreg where comid='S' and sbnd='2015'"_s);
             return row.value(u"n"_s).toInt() == 1 && std::abs(row.value(u"total"_s).toDouble() - 150.4) < 1e-9
                        ? QString()
                        : u"%1 rows, %2"_s.arg(row.value(u"n"_s).toInt()).arg(row.value(u"total"_s).toDouble());
         },
         {},
         3},
        {"产权数据修复",
         [](const db::Database &db) {
             StoreRegistrationWorld(db);
             // One declared total is put wrong on purpose. The repair computes it again from the
             // row's parts, which are left as seeded.
             db.execute(u"update n_tassetreg set zctotal0=3 where comid='C1'"_s);
         },
         [](const db::Database &db, const Session &s, int) { rights::RepairRegistrationTotals(db, s, u"2015"_s); },
         {},
         [count](const db::Database &db, int) {
             // Checks the repaired total and, beside it, the second total of 60, which the damage
             // did not touch and which must come out unchanged.
             const int right = count(db, u"select count(*) from n_tassetreg where comid='C1' and sbnd='2015' and zctotal0=100 and gytotal0=60"_s);
             return right == 1 ? QString() : u"%1 rows repaired"_s.arg(right);
         },
         {},
         3},
        {"采购计划终审",
         StoreWorkflowPlan,
         [](const db::Database &db, const Session &, int) {
             // Both runs act as user 91006, to whom the last step is addressed. The step is loaded
             // inside the run, so the later one may already find the plan approved when it loads.
             const Session last = WorkflowReviewer(u"91006"_s, u"孙六"_s);
             workflow::FinalApprovePlan(db, last, workflow::LoadPlanHops(db, last, u"P9"_s, u"91005"_s), {},
                                        QDate(2024, 4, 1));
         },
         u"该采购计划已终审！"_s,
         [count](const db::Database &db, int) {
             // Final approval turns the plan into a purchase bill with its two goods lines.
             // Counting both finds a second bill as well as lines stored twice under one.
             const int bills = count(db, u"select count(*) from t_stockbill"_s);
             const int lines = count(db, u"select count(*) from t_stockbilldetail"_s);
             return bills == 1 && lines == 2 ? QString() : u"%1 bills, %2 lines"_s.arg(bills).arg(lines);
         },
         {},
         3},
        {"预算导入",
         StageWorkflowBudgetFile,
         [](const db::Database &db, const Session &, int) {
             // The staged file is known by its number W1. The import marks it as done, and the
             // second run has to see that mark and be refused.
             workflow::ImportStagedBudgetFile(db, WorkflowReviewer(u"91003"_s, u"王三"_s), u"W1"_s, QDate(2024, 5, 2));
         },
         u"该预算指标文件已导入或已删除。"_s,
         [count](const db::Database &db, int) {
             // Three staged rows give three indices. Their numbers are counted apart, since two
             // imports that read the same last number would give some of them twice.
             const int indices = count(db, u"select count(*) from budget_auditing"_s);
             const int numbers = count(db, u"select count(distinct auditing_no) from budget_auditing"_s);
             return indices == 3 && numbers == 3 ? QString() : u"%1 indices, %2 numbers"_s.arg(indices).arg(numbers);
         },
         {},
         3},
        // the budgets' carry-over of a year: moved once, the second finds none of that year
        {"预算结转",
         [](const db::Database &db) {
             // Enters the budget if an earlier case has deleted it, then puts all budgets into
             // 2006, the year that the run carries over.
             StoredBudget(db);
             db.execute(u"update budget_detail set budget_year='2006'"_s);
         },
         [](const db::Database &db, const Session &, int) { workflow::CarryOverBudgets(db, u"2006"_s); },
         u"没有需要结转的预算指标。"_s,
         [count](const db::Database &db, int) {
             // Whatever is not in 2007 was moved too often or not at all, so one count answers for
             // both.
             const int left = count(db, u"select count(*) from budget_detail where budget_year<>'2007'"_s);
             return left == 0 ? QString() : u"%1 budgets not moved once"_s.arg(left);
         },
         {},
         3},
        // two budgets entered at once take two numbers
        {"预算编号",
         [](const db::Database &db) { db.execute(u"delete from budget_number where budgetno like 'QT2009%'"_s); },
         [](const db::Database &db, const Session &, int) {
             // Taking a number needs a transaction open for writing, as the budget's own save has
             // it; the number is kept with the commit. The date decides the year in the number.
             db::Transaction transaction(db, db::TransactionStart::Writing);
             workflow::TakeBudgetNumber(db, QDate(2009, 1, 5));
             transaction.commit();
         },
         {},
         [count](const db::Database &db, int) {
             // Exactly the first two numbers of 2009 must be taken. The year is one that no other
             // case here uses, so the numbers start at 1 in each round.
             const int taken = count(db, u"select count(distinct budgetno) from budget_number where budgetno in"
                                         " ('QT200900001', 'QT200900002')"_s);
             return taken == 2 ? QString() : u"%1 numbers taken"_s.arg(taken);
         },
         {},
         3},
        // two receipts of the same declarations at once leave them once
        {"处置申报接收",
         [](const db::Database &db) {
             db.execute(u"delete from yq_cx"_s);
             WriteDeclarationFolder();
         },
         [](const db::Database &db, const Session &s, int) {
             // The last argument is false, and the round still expects no refusal and no doubled
             // row. Both runs read the same folder, one after the other.
             workflow::ReceiveDeclarations(db, s.unitScopeWithSubunits(db), workflow::DeclarationKind::Equipment,
                                           DeclarationFolder().path(), u"U2"_s, false);
         },
         {},
         [count](const db::Database &db, int) {
             // Two cards in the file give two rows of U2. The table was emptied before the round.
             const int rows = count(db, u"select count(*) from yq_cx where dwbm='U2'"_s);
             return rows == 2 ? QString() : u"%1 declarations"_s.arg(rows);
         },
         {},
         3},
        // two tidies of the quick reports' flags of one year at once: the year's flags once per unit
        {"快报整理",
         [](const db::Database &db) {
             // Entered when neither unit is there; the save case for the units not reported may
             // have left Q1 in a database of its own, not in this one.
             if (db.scalar(u"select count(*) from hzfmbqc where dwdm in ('Q1', 'Q2')"_s).toInt() == 0)
                 db.execute(u"insert into hzfmbqc (dwdm, a1, updwdm, c) values ('Q1', '清查甲', 'QTOP', '1'),"
                            " ('Q2', '清查乙', 'QTOP', '2')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Goes over the units of the inventory check and stores a flag for each one for the
             // year, removing what is there twice.
             workbench::TidyQuickReportFlags(db, s.unitScopeOfVisibleUnits(), u"2008"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // As many flags of 2008 as there are units. The number of units is counted and not
             // fixed, so further units in the table do no harm.
             const int flags = count(db, u"select count(*) from hzfmbqc_nd where nd='2008'"_s);
             const int units = count(db, u"select count(distinct dwdm) from hzfmbqc"_s);
             return flags == units ? QString() : u"%1 flags of %2 units"_s.arg(flags).arg(units);
         },
         {},
         30},
        // two supervisors decide on one declaration as loaded: one decision stands, the other is refused
        {"处置申报审核",
         [](const db::Database &db) {
             db.execute(u"delete from dfixlose"_s);
             db.execute(u"delete from users where userid in ('00001', '00002')"_s);
             // Both supervisors belong to the group whose decision the declaration is waiting for,
             // so neither is refused for want of a right.
             for (const QString &id : {u"00001"_s, u"00002"_s})
                 db.execute(u"insert into users (userid, groups) values (?, '主管审核组')"_s, {id});
             db.execute(u"insert into dfixlose (yl1, yl3, dwbm, fixtureno) values ('D1', '等待主管审核', 'U1', 'A1')"_s);
             // Loaded once, before the round starts, and handed to both runs. Loading inside the
             // run would let the later one see the decision and decide on it as a fresh row.
             LoadedDeclaration() = db.rows(u"select * from dfixlose where yl1='D1'"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             workflow::ReviewRequest request;
             request.number = u"D1"_s;
             request.decision = workflow::ReviewDecision::Refuse;
             request.date = u"2026-12-05"_s;
             // Each writes his own name as the opinion. The check compares it with the name stored
             // as the decider, so a row mixed from two decisions is found.
             request.opinion = s.CurUserName;
             request.loaded = LoadedDeclaration();
             workflow::ReviewDeclaration(db, s, s.unitScopeOfVisibleUnits(), request);
         },
         workflow::ChangedDeclarationText(u"D1"_s),
         [count](const db::Database &db, int) {
             // One row, refused, whose opinion and decider belong together. A second decision
             // written over the first would also leave one row, which is why the count of refusals
             // by text matters too.
             const int decided = count(db, u"select count(*) from dfixlose where yl3='主管审核不通过' and zgspyj=spr"_s);
             return decided == 1 ? QString() : u"%1 decisions"_s.arg(decided);
         },
         {},
         3},

        {"处置申报单号",
         [](const db::Database &db) { db.execute(u"delete from dfixlose"_s); },
         [](const db::Database &db, const Session &s, int) {
             // A declaration of one line. What counts is the time of creation, the same second for
             // both runs, from which the number is made.
             workflow::NewDeclaration request;
             request.unitCode = u"U1"_s;
             workflow::DeclarationLine line;
             line.fixtureno = u"A1"_s;
             line.classifyno = u"2010101"_s;
             line.name = u"电脑"_s;
             line.num = u"1"_s;
             line.zd3 = u"2020-05-01"_s;
             request.lines = {line};
             request.created = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5));
             workflow::CreateDeclaration(db, s.unitScopeOfVisibleUnits(), request);
         },
         {},
         [count](const db::Database &db, int) {
             // Two documents must have two numbers. Both rows under one number would be taken for
             // one declaration with two lines.
             const int documents = count(db, u"select count(distinct yl1) from dfixlose"_s);
             return documents == 2 ? QString() : u"%1 documents of two"_s.arg(documents);
         },
         {},
         3},
        // an offline declaration received twice at once: replaced, never doubled
        {"接收离线处置申报",
         [](const db::Database &db) { db.execute(u"delete from dfixlose"_s); },
         [](const db::Database &db, const Session &s, int) {
             // Two lines of tab-separated fields, encoded as the offline file is, for one
             // declaration D-1 of U2. The bytes are built in the run, so each workstation reads a
             // file of its own with equal content.
             QByteArray bytes;
             for (const char *asset : {"A1", "A2"})
                 bytes += ToGbk(QStringList{u"1"_s, u"通用设备"_s, u"电脑"_s, QString::fromLatin1(asset), u"1"_s, u"800"_s, {}, {}, {},
                                            u"报废"_s, {}, {}, {}, {}, {}, u"800"_s, u"U2"_s, u"第二中学"_s, u"D-1"_s, {},
                                            u"等待主管审核"_s, {}, {}}
                                    .join(u'\t'))
                          + "\r\n";
             // The parser is charged against the limits of a declaration file; the name is the one
             // a refusal would show.
             ReadBudget budget(u"申报.data"_s, workflow::DeclarationFileLimits());
             workflow::ImportDeclarationFile(db, s, {workflow::ParseDeclarationFile(bytes, budget), true});
         },
         {},
         [count](const db::Database &db, int) {
             // Two assets, two rows. Four would mean that the second receipt added its lines
             // beside those of the first.
             const int rows = count(db, u"select count(*) from dfixlose where yl1='D-1'"_s);
             return rows == 2 ? QString() : u"%1 rows"_s.arg(rows);
         },
         {},
         3},
        // a purchase file received on both workstations, replacing what is held: one copy stays
        {"购置申报接收",
         [](const db::Database &db) {
             // Static because the file is named by the prepare step in each round and has to
             // outlast the call that wrote it.
             static QTemporaryDir folder;
             db.execute(u"delete from pzlcsp"_s);
             // The document is stored approved, since it is handed down as a result; after the
             // file has been written and read back, both the table and the rows in memory are set
             // to pending.
             for (const QString &xh : {u"1"_s, u"2"_s})
                 db.execute(u"insert into pzlcsp (code, sbdw, dwbm, xh, jhze, spqk, czspqk) values ('G1', '第二中学', 'U2', ?, '50', '审批通过', '1')"_s,
                            {xh});
             workflow::HandDownPurchaseFile(db, Session().unitScopeOfVisibleUnits(), u"G1"_s, folder.filePath(u"g.db"_s));
             ReceivedPurchaseFile() = workflow::ReadPurchaseFile(folder.filePath(u"g.db"_s));
             // the unit's application, not yet decided here: a file that brings a decision is a result
             db.execute(u"update pzlcsp set spqk='待审批'"_s);
             for (QVariantMap &row : ReceivedPurchaseFile().rows)
                 row.insert(u"spqk"_s, u"待审批"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // The flag says that a document already held is to be replaced. Both runs receive the
             // rows read in the prepare step, under their own user names.
             workflow::ReceivePurchaseFile(db, s.unitScopeOfVisibleUnits(), ReceivedPurchaseFile(), true, s.CurUserName);
         },
         {},
         [count](const db::Database &db, int) {
             // Still two pending rows after both receipts; a receipt that did not see the other's
             // rows would leave four.
             const int rows = count(db, u"select count(*) from pzlcsp where code='G1' and spqk='待审批'"_s);
             return rows == 2 ? QString() : u"%1 rows of the document"_s.arg(rows);
         },
         {},
         3},
        // the same lease document settled from both workstations: one settles its items, the other
        // finds them settled since it listed them
        {"租金收益登记（同一租赁单）",
         [](const db::Database &db) {
             // The three lease tables are emptied whole, because the check counts settled items
             // without naming the document.
             for (const QString &t : {u"ry_zdd"_s, u"zdzjmx"_s, u"zjskmx"_s})
                 db.execute(u"delete from "_s + t);
             db.execute(u"insert into ry_zdd (djh, dwbm, htprice) values ('DJ-209900002', 'U1', 1820)"_s);
             // Two open items of 1020 and 800 make up the contract amount of 1820.
             db.execute(u"insert into zdzjmx (djh, start, jkqx, price, zhtprice, zprice, tprice) values "
                        "('DJ-209900002', '未结清', '2099-01-10', 1020, 1020, 0, 0), "
                        "('DJ-209900002', '未结清', '2099-02-10', 800, 800, 0, 0)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             leases::SettlementRequest request;
             request.header.djh = u"DJ-209900002"_s;
             request.header.date = u"2099-01-05"_s;
             request.header.invoiceKind = u"房租发票"_s;
             // Loaded in the run itself, so the later run may see two kinds of state: the items
             // still open, and refused when it saves, or none left. The latter is turned into the
             // same refusal by hand.
             request.loaded = leases::CollectableRentItems(db, s.unitScope(), request.header.djh);
             // listed after the other settled them: nothing left to tick
             if (request.loaded.isEmpty())
                 throw Refusal(ChangedByOtherText());
             for (const QVariantMap &item : request.loaded) {
                 // The amount due is passed on twice in each line, as what is due and as what is
                 // received, with zeros between. The items are thus settled in full.
                 const QString due = NumberText(item.value(u"price"_s).toDouble());
                 request.lines << leases::SettlementLine{item.value(u"id"_s).toString(), due, u"0"_s, u"0"_s, u"0"_s,
                                                         due, u"0"_s, due, {}};
             }
             leases::SettleRent(db, s, s.unitScope(), request);
         },
         ChangedByOtherText(),
         [count](const db::Database &db, int) {
             // Both items settled at their price, with one receipt for each. Four receipts would
             // mean that the rent was taken twice.
             const int settled = count(db, u"select count(*) from zdzjmx where start='已结清' and hsprice=price"_s);
             const int receipts = count(db, u"select count(*) from zjskmx where djh='DJ-209900002'"_s);
             return settled == 2 && receipts == 2 ? QString() : u"%1 settled, %2 receipts"_s.arg(settled).arg(receipts);
         },
         {},
         3},
        // the same deposit recorded by two clerks who both loaded the document before either saved:
        // one receipt, the deposit once
        {"押金收取（同一租赁单）",
         [](const db::Database &db) {
             for (const QString &t : {u"ry_zdd"_s, u"zjskmx"_s})
                 db.execute(u"delete from "_s + t);
             db.execute(u"insert into ry_zdd (djh, dwbm, htprice) values ('YJ-209900001', 'U1', 1820)"_s);
             // The state before any deposit is loaded here for both clerks. It holds that nothing
             // has been received, which is no longer true for the one who comes second.
             LoadedDeposit() = leases::LoadOneOffState(db, Session().unitScopeOfVisibleUnits(), u"YJ-209900001"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // The same deposit of 5000 from both. The kind is a code and a name in one text.
             leases::CollectionHeader header;
             header.djh = u"YJ-209900001"_s;
             header.kind = u"002 押金"_s;
             header.date = u"2099-01-05"_s;
             header.amount = u"5000"_s;
             leases::RecordOneOffPayment(db, s, s.unitScope(), header, LoadedDeposit());
         },
         ChangedByOtherText(),
         [count](const db::Database &db, int) {
             // The number of receipts and their sum are both checked, so neither a doubled receipt
             // nor one of another amount can pass.
             const int receipts = count(db, u"select count(*) from zjskmx where djh='YJ-209900001'"_s);
             const double received = db.scalar(u"select sum(price) from zjskmx where djh='YJ-209900001'"_s).toDouble();
             return receipts == 1 && received == 5000 ? QString() : u"%1 receipts of %2"_s.arg(receipts).arg(received);
         },
         {},
         30},
        // a lease document's rent items written from both workstations: the second replaces the first
        {"租金明细（同一租赁单）",
         [](const db::Database &db) {
             for (const QString &t : {u"ry_zdd"_s, u"zdzjmx"_s, u"zdtsbz"_s})
                 db.execute(u"delete from "_s + t);
             db.execute(u"insert into ry_zdd (djh, dwbm, htprice) values ('ZL-201000001', 'U1', 0)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // The terms cover the year 2010 at 1000 a month, and the schedule is generated from
             // them. Nothing loaded is given, as the writing replaces the items whatever they are.
             leases::RentItemsRequest r;
             r.terms.djh = u"ZL-201000001"_s;
             r.terms.name = u"临街门面"_s;
             r.terms.mode = u"月"_s;
             r.terms.startdate = u"2010-01-01"_s;
             r.terms.enddate = u"2010-12-31"_s;
             r.terms.rent = 1000;
             r.schedule = leases::GenerateRentSchedule(r.terms);
             // WriteRentItems is meant to run inside a caller's transaction, as in a lease's save.
             // It is opened for writing from the start, which makes the second workstation wait
             // here.
             db::Transaction tx(db, db::TransactionStart::Writing);
             leases::WriteRentItems(db, s.unitScope(), r);
             tx.commit();
         },
         {},
         [count](const db::Database &db, int) {
             // Twelve items and a contract amount of twelve times 1000. The amount is stored on
             // the document and starts at 0, so it also shows that the document was brought up to
             // date.
             const int rows = count(db, u"select count(*) from zdzjmx where djh='ZL-201000001'"_s);
             const double amount = db.scalar(u"select htprice from ry_zdd where djh='ZL-201000001'"_s).toDouble();
             return rows == 12 && amount == 12000 ? QString() : u"%1 rent items, contract amount %2"_s.arg(rows).arg(amount);
         },
         {},
         3},
        // the lease reports from both workstations: each run lists its own lines alone and keeps them
        {"租赁报表（各自的运行）",
         [](const db::Database &db) {
             for (const QString &t : {u"ry_zdd"_s, u"zdzjmx"_s, u"zjskmx"_s, u"fzjhzb"_s})
                 db.execute(u"delete from "_s + t);
             // A lease of 2007 with one open item of 100 in March, the month the table is run for.
             // The card of the year lists all twelve months, whether rent falls due in them or
             // not.
             db.execute(u"insert into ry_zdd (djh, dwbm, zrbm, hth, startdate, enddate) "
                        "values ('ZL-200700009', 'U1', '第一中学', 'HT-W', '2007-01-01', '2007-12-31')"_s);
             db.execute(u"insert into zdzjmx (djh, start, startdate, enddate, jkqx, price, zhtprice, wsje) "
                        "values ('ZL-200700009', '未结清', '2007-03-01', '2007-03-31', '2007-03-05', 100, 100, 100)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Both reports write their lines into the one table of report rows, under a run id of
             // their own. The lines given back must be those of this run alone.
             const leases::RentCollectionTable table =
                 leases::RunRentCollectionTable(db, s, s.unitScopeOfVisibleUnits(), {u"U1"_s, 2007, 3});
             const leases::YearlyRentCard card =
                 leases::RunYearlyRentCard(db, s, s.unitScopeOfVisibleUnits(), u"ZL-200700009"_s, 2007);
             // Checked inside the run, where the other workstation's lines may be in the table at
             // the same time. What it saw goes into the exception's text.
             if (table.lines.size() != 1 || table.lines.first().value(u"sbys"_s).toDouble() != 100 || card.lines.size() != 12)
                 throw std::runtime_error(u"a run saw %1 table lines, %2 card lines"_s.arg(table.lines.size())
                                              .arg(card.lines.size()).toStdString());
         },
         {},
         [count](const db::Database &db, int) {
             // Two workstations with two reports each make four runs; the table has one line and
             // the card twelve, so 2 × 13 = 26 lines must be left.
             const int runs = count(db, u"select count(distinct runid) from fzjhzb"_s);
             const int rows = count(db, u"select count(*) from fzjhzb"_s);
             return runs == 4 && rows == 26 ? QString() : u"%1 runs of %2 lines"_s.arg(runs).arg(rows);
         },
         {},
         3},
        // the income reports from both workstations: each run sums into lines of its own
        {"非转经收入报表（各自的运行）",
         [](const db::Database &db) {
             for (const QString &t : {u"ry_zdd"_s, u"zdzjmx"_s, u"fzjhzb"_s})
                 db.execute(u"delete from "_s + t);
             // One settled item of U2, received in March 2007. Its unit name is stored on the item
             // as well as on the document.
             db.execute(u"insert into ry_zdd (djh, dwbm, zrbm) values ('ZL-200700019', 'U2', '第二中学')"_s);
             db.execute(u"insert into zdzjmx (djh, zrbm, start, jkqx, jsrq, hsprice, ssprice, wxprice) "
                        "values ('ZL-200700019', '第二中学', '已结清', '2007-03-05', '2007-03-06', 100, 10, 5)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Two runs, one for each report, kept apart so that each list reads its own lines
             // back.
             ScratchRun report, card;
             leases::RunIncomeReport(db, s, s.unitScopeOfVisibleUnits(), {u"2007"_s, u"03"_s, {}, true, {}}, report);
             leases::RunUnitSummary(db, s, s.unitScopeOfVisibleUnits(), {u"U2"_s, u"2007"_s, {}}, card);
             int own = 0;
             // Counts the lines of the unit that carry the full 100. A run that summed the other's
             // lines as well would show 200 and so find none.
             for (const QVariantMap &line : leases::IncomeReportList(report).rows(db))
                 own += line.value(u"code"_s).toString() == u"第二中学"_s && line.value(u"sbys"_s).toDouble() == 100;
             const int months = int(leases::UnitSummaryList(card).rows(db).size());
             if (own != 1 || months != 12)
                 throw std::runtime_error(u"a run saw %1 lines of the unit, %2 months"_s.arg(own).arg(months).toStdString());
         },
         {},
         [count](const db::Database &db, int) {
             // Judges the table after both: four runs, one unit line from each report of the
             // month, and one March line from each summary of the year.
             const int runs = count(db, u"select count(distinct runid) from fzjhzb"_s);
             const int units = count(db, u"select count(*) from fzjhzb where code='第二中学' and sbys=100"_s);
             const int months = count(db, u"select count(*) from fzjhzb where code='03月' and sbys=100 and fhbys=79.6"_s);
             return runs == 4 && units == 2 && months == 2 ? QString()
                                                           : u"%1 runs, %2 unit lines, %3 March lines"_s.arg(runs).arg(units).arg(months);
         },
         {},
         3},
        // one settled rent item reversed from both workstations: the second finds it open again
        {"反结帐（同一租金）",
         [](const db::Database &db) {
             // Limited to its own document number, so leases of other cases remain.
             for (const QString &t : {u"ry_zdd"_s, u"zdzjmx"_s, u"zjskmx"_s})
                 db.execute(u"delete from "_s + t + u" where djh='ZL-209900002'"_s);
             db.execute(u"insert into ry_zdd (djh, dwbm, zrbm) values ('ZL-209900002', 'U1', '第一中学')"_s);
             db.execute(u"insert into zdzjmx (djh, start, jkqx, price, hsprice) "
                        "values ('ZL-209900002', '已结清', '2010-01-05', 1000, 1000)"_s);
             // The rent receipt points to its item by the item's id, which the database has just
             // given. The deposit belongs to the same document and is not tied to the item.
             const QString id = db.scalar(u"select id from zdzjmx where djh='ZL-209900002'"_s).toString();
             db.execute(u"insert into zjskmx (djh, type, xmcode, price) values ('ZL-209900002', '租金', ?, 1000), "
                        "('ZL-209900002', '押金', '002', 300)"_s,
                        {id});
         },
         [](const db::Database &db, const Session &s, int) {
             // The item is read in the run. When the other has reversed it already, the row read
             // shows an open item, and that too must end in the refusal.
             leases::ReverseSettlement(db, s.unitScope(),
                                       db.row(u"select * from zdzjmx where djh='ZL-209900002'"_s));
         },
         ChangedByOtherText(),
         [count](const db::Database &db, int) {
             // The item is open again and its rent receipt gone, while the deposit stays: one
             // receipt is left of two.
             const int open = count(db, u"select count(*) from zdzjmx where djh='ZL-209900002' and start='未结清'"_s);
             const int receipts = count(db, u"select count(*) from zjskmx where djh='ZL-209900002'"_s);
             return open == 1 && receipts == 1 ? QString() : u"%1 open items, %2 receipts"_s.arg(open).arg(receipts);
         },
         {},
         3},
        // one new lease document number saved from both workstations: one document, the other refused
        {"非转经租赁单（同一单据号）",
         [](const db::Database &db) {
             // All documents go, with their items, amounts and stretches, so the number is free in
             // each round.
             for (const QString &t : {u"ry_zdd"_s, u"zd_xmmx"_s, u"zdzjmx"_s, u"zdtsbz"_s})
                 db.execute(u"delete from "_s + t);
         },
         [](const db::Database &db, const Session &s, int round) {
             // Saved as a new document; the remark is the round, the same for both. The scope
             // takes in the units below, as the lease form does.
             leases::SaveLease(db, s, s.unitScopeWithSubunits(db), LeaseOf(QString::number(round)));
         },
         u"数据库中已经存在相同单句号的记录！请确定或修改记录！"_s,
         [count](const db::Database &db, int) {
             // One document with the twelve rent items of its year. Twenty-four items would mean
             // that the refused save had still written its schedule.
             const int documents = count(db, u"select count(*) from ry_zdd where djh='DH-201000001'"_s);
             const int items = count(db, u"select count(*) from zdzjmx where djh='DH-201000001'"_s);
             return documents == 1 && items == 12 ? QString() : u"%1 documents, %2 rent items"_s.arg(documents).arg(items);
         },
         {},
         3},
        // a deposit refund of one lease registered on both workstations: both refunds add up
        {"退押金（同一租赁单）",
         [](const db::Database &db) {
             for (const QString &t : {u"ry_zdd"_s, u"zjskmx"_s})
                 db.execute(u"delete from "_s + t + u" where djh='ZL-209900004'"_s);
             // The deposit of 1000 has been received and nothing paid back. The two refunds of 100
             // stay within it, so neither is refused for its amount.
             db.execute(u"insert into ry_zdd (djh, dwbm, zrbm, yjbz, yjprice, tyjprice) "
                        "values ('ZL-209900004', 'U1', '第一中学', '1', 1000, 0)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // The document is read in the run. The refund has to be added to what is stored at
             // the time of writing, as the row read here may be older than the other's refund.
             leases::RefundRequest refund{db.row(u"select * from ry_zdd where djh='ZL-209900004'"_s), false,
                                          u"退押金"_s, u"100"_s, u"承租公司"_s, u"李会计"_s, u"2010-01-05"_s};
             leases::RegisterRefund(db, s, s.unitScope(), refund);
         },
         {},
         [count](const db::Database &db, int) {
             // 200 on the document and two receipts of 100. A document with 100 and two receipts
             // would mean that one sum was written over the other.
             const double refunded = db.scalar(u"select tyjprice from ry_zdd where djh='ZL-209900004'"_s).toDouble();
             const int receipts = count(db, u"select count(*) from zjskmx where djh='ZL-209900004' and price=100"_s);
             return refunded == 200 && receipts == 2 ? QString() : u"%1 refunded, %2 receipts"_s.arg(refunded).arg(receipts);
         },
         {},
         3},
        // one settled rent item's settlement undone from both workstations: the second finds it open
        {"删除该收益（同一租金）",
         [](const db::Database &db) {
             for (const QString &t : {u"ry_zdd"_s, u"zdzjmx"_s})
                 db.execute(u"delete from "_s + t + u" where djh='ZL-209900005'"_s);
             db.execute(u"insert into ry_zdd (djh, dwbm, zrbm) values ('ZL-209900005', 'U1', '第一中学')"_s);
             // A settled item with its received amount, the date and the user who settled it;
             // undoing has to take all of these back.
             db.execute(u"insert into zdzjmx (djh, start, jkqx, price, hsprice, jsrq, username) "
                        "values ('ZL-209900005', '已结清', '2010-01-05', 1000, 1000, '2010-01-06', '李会计')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Given a list of rows, here one. As with the reversal above, the later run may read
             // the item before or after the other has opened it; the refusal is the same.
             leases::UndoSettlements(db, s.unitScope(), {db.row(u"select * from zdzjmx where djh='ZL-209900005'"_s)});
         },
         ChangedByOtherText(),
         [count](const db::Database &db, int) {
             // Open, nothing received and no user name: an item whose state alone was put back
             // would not be counted.
             const int open = count(db, u"select count(*) from zdzjmx where djh='ZL-209900005' and start='未结清' "
                                        "and hsprice=0 and username=''"_s);
             return open == 1 ? QString() : u"%1 items undone"_s.arg(open);
         },
         {},
         3},
        {"清产核资导入（同一单位）",
         [](const db::Database &) { VerificationPackageFolder(); },
         [](const db::Database &db, const Session &s, int) {
             // Imports the vehicles of the unit's package; the other kinds are switched off. Each
             // import adds cards, so the rounds build up.
             verifypackages::ImportFromFoxPro(db, s, {VerificationPackageFolder(), u"1234567890"_s, false, true, false, QDate(2008, 6, 1), {}});
         },
         {},
         [](const db::Database &db, int round) {
             // both imports' two vehicles each, under numbers of their own
             const AssetKind &k = KindOf(u"equipment"_s);
             const QString numbers = u" from %1 where %2=? and %3 between ? and ?"_s.arg(k.table, k.unitColumn, k.codeColumn);
             const QVariantList range{u"U1"_s, u"20000001"_s, u"29999999"_s};
             // The range holds the numbers that are given to vehicles. Both counts are limited to
             // it and to U1, the unit the package is imported into.
             const int cards = db.scalar(u"select count(*)"_s + numbers, range).toInt();
             const int distinct = db.scalar(u"select count(distinct %1)"_s.arg(k.codeColumn) + numbers, range).toInt();
             // Two imports of two vehicles add four in each round: twelve after round 2, and as
             // many different numbers.
             return cards == 4 * (round + 1) && distinct == cards ? QString()
                                                                  : u"%1 vehicles, %2 numbers"_s.arg(cards).arg(distinct);
         }},
        // the package import and the text import of one unit at once draw vehicle numbers from one
        // range: neither is refused, and no number is given twice
        {"清产核资导入与文本导入（同一单位）",
         [](const db::Database &) { VerificationPackageFolder(); },
         [](const db::Database &db, const Session &s, int) {
             // The session's user name decides which import a workstation runs, so in each round
             // one runs the text import and the other the package import.
             if (s.CurUserName == u"李四"_s) {
                 verifypackages::TextImportRequest request;
                 request.kind = verifypackages::TextKind::Vehicles;
                 request.path = VerificationVehicleTextFile();
                 request.today = QDate(2008, 6, 1);
                 verifypackages::ImportVerificationText(db, s, request);
             } else {
                 verifypackages::ImportFromFoxPro(db, s, {VerificationPackageFolder(), u"1234567890"_s, false, true, false,
                                                          QDate(2008, 6, 1), {}});
             }
         },
         {},
         [](const db::Database &db, int) {
             const AssetKind &k = KindOf(u"equipment"_s);
             const QString numbers = u" from %1 where %2=? and %3 between ? and ?"_s.arg(k.table, k.unitColumn, k.codeColumn);
             const QVariantList range{u"U1"_s, u"20000001"_s, u"29999999"_s};
             // No exact count here: the two cases of vehicle imports may or may not share a
             // database. Some cards must be there, and no number twice.
             const int cards = db.scalar(u"select count(*)"_s + numbers, range).toInt();
             const int distinct = db.scalar(u"select count(distinct %1)"_s.arg(k.codeColumn) + numbers, range).toInt();
             return cards > 0 && distinct == cards ? QString() : u"%1 vehicles, %2 numbers"_s.arg(cards).arg(distinct);
         },
         {},
         30},
        {"清产核资导入房屋（同一单位）",
         [](const db::Database &) { VerificationPackageFolder(); },
         [](const db::Database &db, const Session &s, int) {
             // The same package with buildings switched on and vehicles off. Buildings are
             // replaced and not added, so the count does not grow with the rounds.
             verifypackages::ImportFromFoxPro(db, s, {VerificationPackageFolder(), u"1234567890"_s, true, false, false, QDate(2008, 6, 1), {}});
         },
         {},
         [](const db::Database &db, int) {
             // the later import replaced the earlier one's building: the package's one building, once
             const AssetKind &k = KindOf(u"buildings"_s);
             const int cards = db.scalar(u"select count(*) from %1 where %2=?"_s.arg(k.table, k.unitColumn), {u"U1"_s}).toInt();
             return cards == 1 ? QString() : u"%1 buildings"_s.arg(cards);
         },
         {},
         3},
        {"清产核资导出（同一数据库）",
         [](const db::Database &) { VerificationExportFolder(); },
         [](const db::Database &db, const Session &s, int) {
             // Both export all three card kinds of one unit code and report type, appended to what
             // the package holds. The same key from both is wanted here, since the check counts by
             // it.
             verifypackages::FoxProExportRequest request;
             request.folder = VerificationExportFolder();
             request.unitCode = u"123456789"_s;
             request.reportType = u"H"_s;
             request.equipment = request.vehicles = request.buildings = true;
             request.appendToExisting = true;
             request.today = QDate(2008, 6, 1);
             verifypackages::ExportToFoxPro(db, s, request);
         },
         {},
         // both exports of every round kept in the package, neither moved over the other
         [](const db::Database &, int round) { return PackageExportsKept(2 * (round + 1)); },
         {},
         3},
        {"财政代码表",
         [](const db::Database &db) {
             // one card of U1 naming a department
             const AssetKind &k = KindOf(u"equipment"_s);
             // The card is removed by its number and stored again with the department in its
             // "number.name" form. The code list must then hold the name without the number.
             db.execute(u"delete from %1 where %2='FC1'"_s.arg(k.table, k.codeColumn));
             assets::test::InsertRow(db, k.table, {{k.unitColumn, u"U1"_s}, {k.codeColumn, u"FC1"_s},
                                                   {k.departmentColumn, u"1.办公室"_s}});
         },
         [](const db::Database &db, const Session &s, int) {
             // The run of chosen units is written in a transaction of its own and committed before
             // the refresh starts, so the refresh opens its own. The run is dropped at the end,
             // leaving no work rows for the next round.
             ScratchRun run;
             {
                 db::Transaction t(db, db::TransactionStart::Writing);
                 run = financeexchange::StartFinanceRun(db, s, {u"U1"_s});
                 t.commit();
             }
             financeexchange::RefreshFinanceCodes(db, s, run, u"2024"_s);
             DropScratchRun(db, run);
         },
         {},
         [](const db::Database &db, int) {
             // every name of the unit's cards once, the department among them, whichever refresh came last
             const int rows = db.scalar(u"select count(*) from jc_bmls where dwbm='U1'"_s).toInt();
             const int names = db.scalar(u"select count(distinct classify || '|' || stdname) from jc_bmls where dwbm='U1'"_s).toInt();
             const int named = db.scalar(u"select count(*) from jc_bmls where dwbm='U1' and stdname='办公室'"_s).toInt();
             return rows == names && named == 1 ? QString() : u"%1 rows, %2 names, %3 of the department"_s.arg(rows).arg(names).arg(named);
         },
         {},
         3},
        {"财政代码表去掉无名称代码",
         [](const db::Database &db) {
             // U1's code list: one named code, two of no name
             db.execute(u"delete from jc_bmls where dwbm='U1'"_s);
             // Two ways of having no name: N2 has a null one and N3 an empty one. Both have to go,
             // and N1 has to stay.
             for (const auto &[id, name] : {std::pair{u"N1"_s, u"办公室"_s}, std::pair{u"N2"_s, QString()}, std::pair{u"N3"_s, u""_s}})
                 assets::test::InsertRow(db, u"jc_bmls"_s, {{u"g_id"_s, id}, {u"stdcode"_s, id}, {u"stdname"_s, name},
                                                            {u"classify"_s, u"部门"_s}, {u"dwbm"_s, u"U1"_s}});
         },
         [](const db::Database &db, const Session &s, int) {
             ScratchRun run;
             {
                 db::Transaction t(db, db::TransactionStart::Writing);
                 run = financeexchange::StartFinanceRun(db, s, {u"U1"_s});
                 t.commit();
             }
             // Works on the units of the run just committed. The second run finds nothing left to
             // drop and is not refused.
             financeexchange::DropUnnamedFinanceCodes(db, s, run);
             DropScratchRun(db, run);
         },
         {},
         [](const db::Database &db, int) {
             // Compares the codes that are left, in order, with the one that has a name; on a
             // failure the message lists them.
             QStringList codes;
             for (const QVariantMap &r : db.rows(u"select g_id from jc_bmls where dwbm='U1' order by g_id"_s))
                 codes << r.value(u"g_id"_s).toString();
             return codes == QStringList{u"N1"_s} ? QString() : codes.join(u", "_s);
         },
         {},
         3},
        {"财政离线数据接收（单位封面）",
         [](const db::Database &db) { db.execute(u"delete from hzfmb where xx_1 in ('910101', '910102')"_s); },
         [](const db::Database &db, const Session &s, int) {
             // Takes the units of the package into the library by their level codes. They are
             // deleted by the same codes before the round, so both runs meet as the first to store
             // them.
             financeexchange::ReceiveUnitCovers(db, s, OfflineFinancePackage());
         },
         {},
         [](const db::Database &db, int) {
             // one library row per unit of the package, whichever step came last
             const int rows = db.scalar(u"select count(*) from hzfmb where xx_1 in ('910101', '910102')"_s).toInt();
             return rows == 2 ? QString() : u"%1 rows of the package's two units"_s.arg(rows);
         }},
        // The package's other steps after its covers, each received by both at once: the units'
        // rows of each step there once, whichever came last.
        {"财政离线数据接收（卡片）",
         [](const db::Database &db) { StoreOfflinePackageUnits(db, Session()); },
         [](const db::Database &db, const Session &s, int) {
             // Both receive the whole card table, the second replacing what the first has stored.
             // The covers are in the library already, put there by the prepare step.
             financeexchange::ReceiveCards(db, s, OfflineFinancePackage());
         },
         {},
         [](const db::Database &db, int) {
             // the card of no unit in the library once too
             const QStringList cards = OfflinePackageCards(db);
             return cards == QStringList{u"LX1|1|0"_s, u"LX2|1|1"_s, u"LX3|1|0"_s, u"LX9|1|0"_s} ? QString()
                                                                                           : cards.join(u", "_s);
         }},
        {"财政离线数据接收（两个单位的卡片）",
         [](const db::Database &db) { StoreOfflinePackageUnits(db, Session()); },
         [](const db::Database &db, const Session &s, int) {
             // the second workstation (李四's) receives the other unit's package
             financeexchange::ReceiveCards(db, s, OfflineUnitCardPackage(s.CurUserName == u"李四"_s ? 1 : 0));
         },
         {},
         [](const db::Database &db, int) {
             // each unit's card, and the card of no unit both packages bring once
             const QStringList cards = OfflinePackageCards(db);
             return cards == QStringList{u"LX1|1|0"_s, u"LX3|1|0"_s, u"LX9|1|0"_s} ? QString() : cards.join(u", "_s);
         }},
        {"财政离线数据接收（部门和人员）",
         {},
         [](const db::Database &db, const Session &s, int round) {
             // Departments in even rounds, staff in odd ones, the same for both workstations of a
             // round.
             financeexchange::ReceiveCodeList(db, s, OfflineFinancePackage(),
                                              round % 2 ? financeexchange::OfflineCodeList::Staff
                                                        : financeexchange::OfflineCodeList::Departments);
         },
         {},
         [](const db::Database &db, int) {
             // Rows and different codes are compared within the prefix LX. A missing unit is put
             // in as empty text, because null would make the whole joined text null and drop it
             // from the count.
             const int rows = db.scalar(u"select count(*) from classify where code like 'LX%'"_s).toInt();
             // a department once for each unit of the package, a person once
             const int codes = db.scalar(u"select count(distinct classify || '|' || code || '|' || coalesce(dwbm, '')) "
                                         u"from classify where code like 'LX%'"_s).toInt();
             return rows == codes ? QString() : u"%1 rows of %2 codes"_s.arg(rows).arg(codes);
         }},
        {"财政离线数据接收（行政单位负债表）",
         [](const db::Database &db) { StoreOfflinePackageUnits(db, Session()); },
         [](const db::Database &db, const Session &s, int) {
             // Receives the administrative balance sheet of the package. The unit has to be known,
             // so the covers are stored before the round.
             financeexchange::ReceiveReportTable(db, s, OfflineFinancePackage(),
                                                 financeexchange::ReportKind::Administrative);
         },
         {},
         [](const db::Database &db, int) {
             // the sheet's lines 5 to 25 of the unit and the date once (the unit by its level code:
             // its code may have been taken by a unit of another case)
             const QString sheet = u" from n_czb_gzbb where times='2012-12-31' and biaoshi='行政资产负债表' and "
                                   u"dwbm in (select dwdm from hzfmb where xx_1='910101')"_s;
             // Counting rows and different line numbers together tells a sheet stored twice, 42
             // rows of 21 lines, from a sheet with lines left out.
             const int rows = db.scalar(u"select count(*)"_s + sheet).toInt();
             const int lines = db.scalar(u"select count(distinct pxl)"_s + sheet).toInt();
             return rows == 21 && lines == 21 ? QString() : u"%1 rows of %2 lines"_s.arg(rows).arg(lines);
         }},
        {"财政离线数据接收（两个单位的负债表）",
         [](const db::Database &db) { StoreOfflinePackageUnits(db, Session()); },
         [](const db::Database &db, const Session &s, int) {
             // the second workstation (李四's) receives the other unit's package
             financeexchange::ReceiveReportTable(db, s, OfflineUnitCardPackage(s.CurUserName == u"李四"_s ? 1 : 0),
                                                 financeexchange::ReportKind::Administrative);
         },
         {},
         [](const db::Database &db, int) {
             // the sheet of no unit both packages bring, its 21 lines once
             const QString sheet = u" from n_czb_gzbb where biaoshi='行政资产负债表' and vrk_guid='LXB9'"_s;
             const int rows = db.scalar(u"select count(*)"_s + sheet).toInt();
             const int lines = db.scalar(u"select count(distinct pxl)"_s + sheet).toInt();
             return rows == 21 && lines == 21 ? QString() : u"%1 rows of %2 lines"_s.arg(rows).arg(lines);
         }},
        {"财政离线数据接收（处置确认）",
         [](const db::Database &db) {
             // The confirmation completes disposal rows that exist, so the cards are received
             // first, which gives LX2 its disposal row.
             StoreOfflinePackageUnits(db, Session());
             financeexchange::ReceiveCards(db, Session(), OfflineFinancePackage());
         },
         [](const db::Database &db, const Session &s, int) {
             financeexchange::ReceiveDisposalConfirmations(db, s, OfflineFinancePackage());
         },
         {},
         [](const db::Database &db, int) {
             // the disposed card's one disposal row completed, nothing added
             const AssetKind &k = KindOf(u"equipment"_s);
             const AssetDisposals &d = k.disposals;
             const QStringList cards = OfflinePackageCards(db);
             const QVariantMap row = db.row(u"select %1 as d, %2 as f, %3 as a, %4 as p from %5 where %6='LX2'"_s.arg(
                 k.exchange.disposalDate, k.exchange.disposalFile, d.appraised, d.proceeds, d.table, d.identifierColumn));
             // Date, document, appraised value and proceeds in one text. The date in the file has
             // a time behind it, which is expected to be cut off; 8 and 20 are the amounts of the
             // confirmation's line for LX2.
             const QString completed = u"%1|%2|%3|%4"_s.arg(row.value(u"d"_s).toString(), row.value(u"f"_s).toString())
                                           .arg(row.value(u"a"_s).toDouble())
                                           .arg(row.value(u"p"_s).toDouble());
             return cards == QStringList{u"LX1|1|0"_s, u"LX2|1|1"_s, u"LX3|1|0"_s, u"LX9|1|0"_s} &&
                            completed == u"2013-02-03|离线批文|8|20"_s
                        ? QString()
                        : cards.join(u", "_s) + u"; "_s + completed;
         }},
        {"网络版下载（同一单位）",
         StoreNetworkEquipment,
         [](const db::Database &db, const Session &s, int) {
             // Maps the server's unit 101 to the local unit U2 and downloads its equipment. The
             // server's tables lie in the same database here.
             networkexchange::DownloadFromNetwork(db, db, s, {{u"101"_s, u"网络一中"_s}, {u"U2"_s, u"第二中学"_s, u"U1"_s},
                                                              {networkexchange::Box::Equipment}});
         },
         {},
         [](const db::Database &db, int) {
             // the server unit's two cards once, whichever download came last
             const AssetKind &k = KindOf(u"equipment"_s);
             // The two cards of the server unit replace what U2 held, so a second download leaves
             // two and not four.
             const int cards = db.scalar(u"select count(*) from %1 where %2='U2'"_s.arg(k.table, k.unitColumn)).toInt();
             return cards == 2 ? QString() : u"%1 cards of U2"_s.arg(cards);
         },
         {},
         3},
        {"备份文件导汇总",
         [](const db::Database &db) { db.execute(u"delete from hzfmb where dwdm='W1'"_s); },
         [](const db::Database &db, const Session &s, int) {
             // Three records BK1 to BK3, built in memory as a backup file would give them. Their
             // numbers are doubles, as in the cards' other number fields.
             dalvent::BackupRecords records;
             for (int i = 1; i <= 3; ++i)
                 records.rows << QVariantMap{{u"serialnum"_s, double(i)},      {u"assetstype"_s, u"03"_s},
                                             {u"assetssortcode"_s, u"46"_s},    {u"serialcode"_s, u"BK%1"_s.arg(i)},
                                             {u"assetsname"_s, u"备份卡片"_s},  {u"assetsusedate"_s, 20060517.0},
                                             {u"assetsprice"_s, 100.0}};
             // the summary database is this one: the backup's cards go under a unit the library
             // does not hold yet, added on the clerk's answer
             dalvent::ImportBackupRecords(
                 db, db, s, records,
                 {.unitCode = u"W1"_s, .unitName = u"备份单位"_s, .parentCode = u"U1"_s, .addUnit = true});
         },
         {},
         [](const db::Database &db, int) {
             // the unit added once; the later run replaced the earlier one's cards: each once
             const AssetKind &k = KindOf(u"equipment"_s);
             // Three cards under W1 and one row of the unit. The cards of an earlier round are
             // replaced by each import, so they need no deleting in the prepare step.
             const int cards = db.scalar(u"select count(*) from %1 where %2='W1' and %3 like 'BK%'"_s.arg(k.table, k.unitColumn,
                                                                                                          k.codeColumn))
                                   .toInt();
             const int units = db.scalar(u"select count(*) from hzfmb where dwdm='W1'"_s).toInt();
             return cards == 3 && units == 1 ? QString() : u"%1 cards, %2 units"_s.arg(cards).arg(units);
         }},
    };
}

// The runs of the finance report window over the unit tree.
QList<RunCase> UnitTreeRunCases()
{
    // A second list with the same helper. It is given to a test of its own and so does not take
    // part in the shares of the first list.
    const auto count = [](const db::Database &db, const QString &sql, const QVariantList &params = {}) {
        return db.scalar(sql, params).toInt();
    };
    return {
        {"单位性质",
         {},
         [](const db::Database &db, const Session &s, int round) {
             // The nature changes from round to round between two texts, so a round that wrote
             // nothing would leave the text of the one before and be found.
             financereports::SetUnitNature(db, s.unitScopeOfVisibleUnits(),
                                           {u"U2"_s, true, {}, round % 2 ? u"205.教育"_s : u"208.事业其他"_s});
         },
         {},
         [count](const db::Database &db, int round) {
             // Works out the same text as the run from the round's number; the two expressions
             // have to stay equal.
             const int set = count(db, u"select count(*) from hzfmb where dwdm='U2' and hy=?"_s,
                                   {round % 2 ? u"205.教育"_s : u"208.事业其他"_s});
             return set == 1 ? QString() : u"%1 units of the nature"_s.arg(set);
         },
         {}},
        {"财政报表逐级汇总",
         [](const db::Database &db) {
             // U1's one child U2 with one row of its report set of the date (the units below U2 the
             // repairs' rows left are taken away: U2 would be a parent)
             db.execute(u"delete from hzfmb where updwdm='U2'"_s);
             // All report sets of the date are removed first, the sums of U1 among them. One row
             // of 1.5 is then all there is to add up.
             db.execute(u"delete from n_czb_hzbb where times='2023-12-31'"_s);
             db.execute(u"insert into n_czb_hzbb (dwbm, times, biaoshi, pxl, f1) values ('U2', '2023-12-31', 'Z1-1', 8, 1.5)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Works from the lowest level upwards. Both runs write the sums of U1, and the later
             // one must replace them and not take them for a child's figures.
             financereports::SumReportSetsByLevel(db, s.unitScopeOfVisibleUnits(), u"2023-12-31"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // One row with 1.5, the child's figure unchanged. 3 would mean that the figure was
             // counted twice.
             const int rows = count(db, u"select count(*) from n_czb_hzbb where dwbm='U1' and times='2023-12-31'"_s);
             const double sum = db.scalar(u"select sum(f1) from n_czb_hzbb where dwbm='U1'"_s).toDouble();
             return rows == 1 && sum == 1.5 ? QString() : u"%1 summed rows, %2 summed"_s.arg(rows).arg(sum);
         },
         {}},
        {"财政报表重新生成",
         [](const db::Database &db) {
             // U2, an administrative unit under U1, with ten rows of its balance sheet of the date
             if (db.scalar(u"select count(*) from n_czb_gzbb where dwbm='U2' and biaoshi='行政资产负债表'"_s).toInt() == 0) {
                 // Just when the balance sheet is not stored yet: the unit's class code and ten
                 // lines. The sheet is the source of the generated sets and is not changed by
                 // them.
                 db.execute(u"update hzfmb set a12='0101', hy='' where dwdm='U2'"_s);
                 for (int pxl = 1; pxl <= 10; ++pxl)
                     db.execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3, a4) values "
                                "('U2', '行政资产负债表', '2023-12-31', ?, '1', '2')"_s,
                                {pxl});
             }
         },
         [](const db::Database &db, const Session &s, int) {
             // Generates the sets of U2 and the units below it for the date, replacing those
             // stored.
             financereports::RegenerateReportSets(db, s.unitScopeOfVisibleUnits(),
                                                  {u"U2"_s, u"2023-12-31"_s, financereports::FinanceOperationPassword()});
         },
         {},
         [count](const db::Database &db, int) {
             // the six administrative sheets, once
             const int rows = count(db, u"select count(*) from n_czb_hzbb where dwbm='U2' and times='2023-12-31'"_s);
             return rows == 6 * 16 ? QString() : u"%1 rows of the set"_s.arg(rows);
         },
         {}},
        // the departments' reporting status: U2 (with no unit below it) as the one department
        {"省直上报情况统计",
         [](const db::Database &db) {
             // U2 must have no unit below it, so that it is the one unit counted for its
             // department.
             db.execute(u"delete from hzfmb where updwdm='U2'"_s);
             db.execute(u"delete from n_hz116"_s);
             db.execute(u"insert into n_hz116 (sb_year, xh1, name1, dwdm1) values ('2015', '1', '第二中学', 'U2')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Counts for each department which units have reported for the year. The counts are
             // written into the department's line, replacing the older ones.
             financereports::RecountReportingStatus(db, s.unitScopeOfVisibleUnits(), financereports::ReportedBy::AnnualReport,
                                                    u"2015"_s);
         },
         {},
         [count](const db::Database &db, int) {
             // One line, and its two counts add up to one: the unit falls into one of the two
             // groups. Counts added up by both runs would give two.
             const int lines = count(db, u"select count(*) from n_hz116"_s);
             const int units = count(db, u"select yyb1 + ywb1 from n_hz116"_s);
             return lines == 1 && units == 1 ? QString() : u"%1 lines, %2 units"_s.arg(lines).arg(units);
         },
         {}},
        {"数据验证修复",
         [](const db::Database &db) {
             // U2's disposed card and its disposal, whose identifier the repair makes the card's
             db.execute(u"delete from fixlose where dwbm='U2'"_s);
             db.execute(u"delete from apparatus where dwbm='U2' and fixtureno='DV1'"_s);
             // The card has no name and is marked as disposed; its disposal row has the same
             // number. Neither is given an identifier here.
             db.execute(u"insert into apparatus (dwbm, fixtureno, name, sign, num, price) values ('U2', 'DV1', '', '1', 1, 10)"_s);
             db.execute(u"insert into fixlose (dwbm, fixtureno, num, price) values ('U2', 'DV1', 1, 10)"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // The request carries the verification code the repair asks for and the date. Both
             // runs may finish; the second finds the data in order.
             financereports::RepairCardData(db, s, {financereports::RepairVerificationCode(), u"2023-12-31"_s, {}});
         },
         {},
         [count](const db::Database &db, int) {
             // One row that joins card and disposal by identifier. The identifier must have 32
             // characters, and the card without a name must have been given one.
             const int kept = count(db, u"select count(*) from fixlose l, apparatus a where l.dwbm='U2' and a.dwbm='U2'"
                                        " and a.fixtureno='DV1' and l.fixtureno='DV1' and l.vrk_guid=a.vrk_guid"
                                        " and length(a.vrk_guid)=32 and a.name='设备'"_s);
             return kept == 1 ? QString() : u"the disposal does not carry its card's identifier"_s;
         },
         {},
         3},
        {"数据验证准备",
         [](const db::Database &db) {
             // U2's card whose class is a catalogue entry's code, its link stale
             db.execute(u"delete from jc_assetcatalog where rwid='9901'"_s);
             // The catalogue entry links code 2010104 to the id 9901. The card has the code, but
             // its link is stale.
             db.execute(u"insert into jc_assetcatalog (rwid, stdcode, levels, cartsort11) values ('9901', '2010104', -1, '05')"_s);
             db.execute(u"delete from apparatus where dwbm='U2' and fixtureno='DV2'"_s);
             db.execute(u"insert into apparatus (dwbm, fixtureno, name, sign, num, price, classifyno, classifyno_id)"
                        " values ('U2', 'DV2', '设备', '0', 1, 10, '2010104', 'stale')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Returns the run of prepared rows, which is dropped at once, because the case looks
             // at what the preparation did to the card itself.
             DropScratchRun(db, financereports::PrepareValidation(db, s, {{u"U2"_s}, u"classifyno"_s}));
         },
         {},
         [count](const db::Database &db, int) {
             // The link now holds the entry's id. Both runs write the same value, so it is the
             // waiting and not the result that could go wrong.
             const int linked = count(db, u"select count(*) from apparatus where dwbm='U2' and fixtureno='DV2'"
                                          " and classifyno_id='9901'"_s);
             return linked == 1 ? QString() : u"the card is not linked to its entry"_s;
         },
         {}},
    };
}

// The report-set viewer's runs over every unit's stored tables of a date.
QList<RunCase> ReportSetViewerRunCases()
{
    // U2's table of the date: its rows and its saves (one vrk_guid each)
    const auto stored = [](const db::Database &db, const QString &table, int rows, const QString &times = u"2022-12-31"_s) {
        // Rows and saves of one table are counted in one query. Every save gives its rows one
        // identifier, so two identifiers mean that rows of two saves stand side by side.
        const QVariantMap found =
            db.row(u"select count(*) as n, count(distinct vrk_guid) as saves from n_czb_gzbb where dwbm='U2' and "
                   u"biaoshi=? and times=?"_s,
                   {table, times});
        const int n = found.value(u"n"_s).toInt();
        const int saves = found.value(u"saves"_s).toInt();
        return n == rows && saves == 1 ? QString() : u"%1 rows in %2 saves"_s.arg(n).arg(saves);
    };
    return {
        {"财政专项报表审核",
         [](const db::Database &db) {
             // U2's enterprise table of the date: a detail line with a thousands comma, its total line
             db.execute(u"delete from n_czb_gzbb where dwbm='U2' and biaoshi='企业控股负债表'"_s);
             db.execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3) values "
                        u"('U2', '企业控股负债表', '2022-12-31', 3, '1,000'), ('U2', '企业控股负债表', '2022-12-31', 2, '')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Goes over the stored tables of the date, puts the numbers into plain form and
             // computes the totals again.
             financereports::AuditReportSets(db, s.unitScopeOfVisibleUnits(), u"2022-12-31"_s);
         },
         {},
         [](const db::Database &db, int) {
             // The total is expected with two decimals, "1000.00", the detail without its comma,
             // "1000". Both runs write, and the second must arrive at the same texts from the
             // first's.
             const QString total = db.scalar(u"select a3 from n_czb_gzbb where dwbm='U2' and pxl=2 and "
                                             u"biaoshi='企业控股负债表' and times='2022-12-31'"_s)
                                       .toString();
             const QString detail = db.scalar(u"select a3 from n_czb_gzbb where dwbm='U2' and pxl=3 and "
                                              u"biaoshi='企业控股负债表' and times='2022-12-31'"_s)
                                        .toString();
             return total == u"1000.00"_s && detail == u"1000"_s ? QString() : total + u" / "_s + detail;
         },
         {},
         5},
        {"财政专项报表重新计算",
         [](const db::Database &db) {
             // U2, an administrative unit, stores a line of its balance sheet of the date
             db.execute(u"update hzfmb set a12='0101' where dwdm='U2'"_s);
             if (db.scalar(u"select count(*) from n_czb_gzbb where dwbm='U2' and biaoshi='行政资产负债表' and "
                           u"times='2022-12-31'"_s)
                     .toInt() == 0)
                 db.execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3) values "
                            u"('U2', '行政资产负债表', '2022-12-31', 7, '1,000')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             financereports::RecomputeBalanceSheets(db, s.unitScopeOfVisibleUnits(), u"2022-12-31"_s);
         },
         {},
         [stored](const db::Database &db, int) { return stored(db, u"行政资产负债表"_s, 24); },
         {}},
        {"提取管理局报表",
         [](const db::Database &db) {
             // U2's staffing table of the date in the old layout, every round afresh
             db.execute(u"delete from n_czb_gzbb where dwbm='U2' and biaoshi='机构人员情况表'"_s);
             db.execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1, a2, a3) values "
                        u"('U2', '机构人员情况表', '2022-12-31', 9, '1.行政单位', '4', '3')"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Both runs may finish: the second meets a table already converted and has to leave
             // it, or replace it whole.
             financereports::ConvertOldStaffingTables(db, s.unitScopeOfVisibleUnits(), u"2022-12-31"_s);
         },
         {},
         [stored](const db::Database &db, int) { return stored(db, u"机构人员情况表"_s, 21); },
         {}},
        {"提决算数",
         [](const db::Database &db) {
             // U2's code in the package is J1: its balance sheet and personnel table of the date
             financereports::test::InstallFinalAccountTemplates();
             const QString folder = ProgramPath(u"决算数据"_s);
             QDir().mkpath(folder);
             financereports::test::WriteFinalAccountPackage(folder);
             SetFinalAccountPackageFolder(folder);
             db.execute(u"update hzfmb set js_dwbm=case when dwdm='U2' then 'J1' else '' end"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             // Takes no package argument; the folder comes from the setting made in the prepare
             // step.
             financereports::ImportFinalAccounts(db, s.unitScopeOfVisibleUnits(), u"2023-12-31"_s);
         },
         {},
         [stored](const db::Database &db, int) {
             // each table once, whichever import stored it last
             return stored(db, u"行政资产负债表"_s, 24, u"2023-12-31"_s) + stored(db, u"机构人员情况表"_s, 21, u"2023-12-31"_s);
         },
         {}},
    };
}

}  // namespace

// Two workstations start the same run at the same moment, its rounds over: each round one runs and
// the other is told it was done, or, for a run that replaces its result, both run one after the
// other; the period is written once.
void TwoWorkstations::runEachAtOnce(const QList<RunCase> &cases)
{
    // Each workstation keeps its connection over the cases and their rounds, as a clerk's program
    // does: each round starts together at the first meeting point and is checked after the second.
    std::barrier meet(3);
    // The counters are atomic because both threads add to them. The failure lists are kept apart
    // by thread and read after the second meeting, when neither thread is writing.
    std::atomic<int> ran{0}, done{0};
    QStringList failures[2];
    // Each thread walks through the same cases and rounds as the loop below. The three must pass
    // the barrier equally often, so a change to one loop has to be made in the other too.
    auto workstation = [&](int which) {
        db::Database own = database().openAnother();
        const Session s = which == 0 ? session : otherSession();
        for (const RunCase &c : cases)
            for (int round = 0; round < c.rounds; ++round) {
                meet.arrive_and_wait();
                try {
                    // Counted as run when it returns without an exception. A run that finds
                    // nothing left to do also counts here.
                    c.run(own, s, round);
                    ++ran;
                } catch (const Refusal &r) {
                    // The one refusal that is expected is counted; with an empty expected text a
                    // refusal goes to the failures, since both runs should then get through.
                    if (r.message() == c.doneText)
                        ++done;
                    else
                        failures[which] << r.message();
                } catch (const std::exception &e) {
                    failures[which] << QString::fromUtf8(e.what());
                }
                meet.arrive_and_wait();
            }
        own.close();
    };
    // The threads start before the first prepare step, but wait at the first meeting until the
    // test joins them.
    std::thread first(workstation, 0), second(workstation, 1);
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Done once for each case and not for each round: the accrual case builds up month by
        // month over its rounds and needs fresh cards at its start.
        StoreAccruingCards(db());
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(round);
            ran = 0;
            done = 0;
            failures[0].clear();
            failures[1].clear();
            try {
                // A failing prepare step is reported and the round goes on. Leaving here would
                // keep both threads waiting at the barrier for good.
                if (c.prepare)
                    c.prepare(db());
            } catch (const std::exception &e) {
                ADD_FAILURE() << "prepare: " << e.what();
            }
            meet.arrive_and_wait();   // both run
            meet.arrive_and_wait();   // both done
            // Checked first, so that a wrong count below comes with the texts that explain it.
            EXPECT_EQ(failures[0] + failures[1], QStringList());
            // Without an expected refusal both must have run; with one, exactly one ran and the
            // other was told.
            EXPECT_EQ(ran, c.doneText.isEmpty() ? 2 : 1);
            EXPECT_EQ(done, c.doneText.isEmpty() ? 0 : 1);
            // The result is judged on the test's own connection, which sees what both have
            // committed.
            EXPECT_EQ(c.wrong(db(), round), QString());
        }
        if (c.wrongAtEnd) {
            EXPECT_EQ(c.wrongAtEnd(db()), QString());
        }
    }
    first.join();
    second.join();
}

// The table's cases in shares of every fourth case, so that the program's shards share the rounds.
constexpr int kRunShares = 4;

// Adds an index to the fixture, the number of the share to run. The test bodies and the set-up are
// those of the base.
class TwoWorkstationsRuns : public TwoWorkstations, public ::testing::WithParamInterface<int> {};

TEST_P(TwoWorkstationsRuns, TheSameRunAtOnceLeavesOneResult)
{
    // Share 1 takes the cases 1, 5, 9 and so on. The cases of a share run one after the other in
    // one database, so a case has to put in order what it relies on.
    const QList<RunCase> cases = RunCases();
    QList<RunCase> share;
    for (qsizetype i = GetParam(); i < cases.size(); i += kRunShares)
        share << cases.at(i);
    runEachAtOnce(share);
}

// One test for each start index from 0 to 3. The range ends before kRunShares, and the step in the
// test is the same constant, so every case falls into exactly one share.
INSTANTIATE_TEST_SUITE_P(EveryFourth, TwoWorkstationsRuns, ::testing::Range(0, kRunShares));

// The finance report window's runs over the unit tree, a test of their own so that the shards
// share the rounds.
TEST_F(TwoWorkstations, TheSameUnitTreeRunAtOnceLeavesOneResult)
{
    runEachAtOnce(UnitTreeRunCases());
}

// The report-set viewer's runs over every unit's stored tables.
TEST_F(TwoWorkstations, TheSameReportSetViewerRunAtOnceLeavesOneResult)
{
    runEachAtOnce(ReportSetViewerRunCases());
}

// Purchase applications: two applications started in the same second, of two units, are both
// kept, the second under the next free second; two reviewers deciding one document at once, one decision stands.
QList<RunCase> PurchaseRunCases()
{
    // A number made from a time, 1 March 2026 at eight o'clock, given to both applications. One of
    // them has to move on to another.
    const QString code = u"20260301080000"_s;
    // Removes the purchase documents and stores the two supervisors anew. It is the prepare step
    // of the first case and the first half of the second's.
    const auto reset = [](const db::Database &db) {
        db.execute(u"delete from pzlcsp"_s);
        db.execute(u"delete from users where userid in ('00001','00002')"_s);
        for (const QString &id : {u"00001"_s, u"00002"_s})
            db.execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s, {id, id});
    };
    const auto application = [code] {
        // Builds one item as a row of 19 columns of which a few are filled: class, name, number,
        // price and total. A copy is returned, so each run can change its own.
        workflow::NewPurchaseApplication a{code, u"第一中学"_s, u"U1"_s, QDate(2026, 3, 1), u"王五"_s, u"赵六"_s, {}, {}};
        QStringList item(19);
        item[1] = u"2010101"_s;
        item[2] = u"台式计算机"_s;
        item[6] = u"1"_s;
        item[7] = u"10"_s;
        item[8] = u"10"_s;
        a.items = {item};
        return a;
    };
    return {
        {"购置申报（同一秒）",
         reset,
         [application](const db::Database &db, const Session &s, int) {
             // the other workstation applies for the unit below: numbers are shared by every unit
             workflow::NewPurchaseApplication a = application();
             // The user id tells the workstations apart: the first applies for U1, the other for
             // U2.
             if (s.CurUserID != u"00001"_s)
                 a.unitCode = u"U2"_s;
             workflow::SaveNewPurchaseApplication(db, s.unitScopeOfVisibleUnits(), a);
         },
         {},
         [](const db::Database &db, int) {
             // Counts the numbers and not the rows. Both applications under one number would give
             // 1.
             const int codes = db.scalar(u"select count(distinct code) from pzlcsp"_s).toInt();
             return codes == 2 ? QString() : u"%1 documents"_s.arg(codes);
         },
         {},
         3},
        {"购置审批",
         [reset, code](const db::Database &db) {
             reset(db);
             // One document waiting for its decision, in the state that both reviewers will claim
             // to have seen.
             db.execute(u"insert into pzlcsp (code, sbdw, dwbm, xh, jhze, spqk, czspqk) values (?, '第一中学', 'U1', '1', '10', ?, '1')"_s,
                        {code, u"待审批"_s});
         },
         [code](const db::Database &db, const Session &s, int) {
             // The request holds the decision, the reviewer's name as opinion, the date and the
             // state as loaded. That state is given as a constant, so it is stale for whoever
             // comes second.
             workflow::DecidePurchase(db, s, s.unitScopeOfVisibleUnits(),
                                      {code, true, s.CurUserName, u"文1"_s, QDate(2026, 3, 2), u"待审批"_s, u"1"_s});
         },
         ChangedByOtherText(),
         [code](const db::Database &db, int) {
             const QVariantMap row = db.row(u"select spqk, zgyj, zgspr from pzlcsp where code=?"_s, {code});
             // Approved, with the opinion and the approver's name equal. As each writes his own
             // name as the opinion, a mix of both decisions would show two names.
             return row.value(u"spqk"_s).toString() == u"审批通过"_s &&
                            row.value(u"zgyj"_s).toString() == row.value(u"zgspr"_s).toString()
                        ? QString()
                        : u"%1 by %2"_s.arg(row.value(u"zgyj"_s).toString(), row.value(u"zgspr"_s).toString());
         },
         {},
         3},
    };
}

TEST_F(TwoWorkstations, TheSamePurchaseStepAtOnceLeavesOneResult)
{
    // Kept as a test of its own, like the other groups of runs, so the purchase tables start from
    // a fresh set-up.
    runEachAtOnce(PurchaseRunCases());
}

// The approval steps of the workflows, each of one document (or of every unit's documents) taken
// on two workstations at once: one step stands and the other is refused, or the second finds
// nothing left to do.
QList<RunCase> ApprovalRunCases()
{
    // The same small helper as in the lists above, copied into the checks that use it.
    const auto count = [](const db::Database &db, const QString &sql, const QVariantList &params = {}) {
        return db.scalar(sql, params).toInt();
    };
    // the reviewers of levels 2 and 4 beside the plan's 王三 (3), and 张三 and 李四 as supervisors
    const auto storeReviewers = [](const db::Database &db) {
        // Deletes just the four users it is about to insert; 91003 and 91006 are stored with the
        // plan and stay.
        db.execute(u"delete from users where userid in ('91002', '91004', '00001', '00002')"_s);
        db.execute(u"insert into users (userid, displayname, levelid) values ('91002', '李二', '2'), ('91004', '赵四', '4')"_s);
        for (const QString &id : {u"00001"_s, u"00002"_s})
            db.execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s, {id, id});
    };
    // 张三's budget sent to 李二 (level 2), no index of it yet; returns its row as loaded
    static QVariantMap loadedBudget;
    // Puts the budget into the state of one just sent: no index, no approval steps, marked as sent
    // to the reviewer of level 2. The row is loaded last, after these updates, so that it equals
    // what is stored when the runs start.
    const auto sendBudget = [storeReviewers](const db::Database &db) {
        StoreWorkflowPlan(db);
        storeReviewers(db);
        const QString number = StoredBudget(db);
        db.execute(u"delete from budget_auditing where auditing_no=?"_s, {number});
        db.execute(u"delete from budget_check where stockbillcode=?"_s, {number});
        db.execute(u"update budget_detail set budget_send=?, budget_sendunit='李二' where budget_no=?"_s,
                   {int(workflow::BudgetSent), number});
        loadedBudget = workflow::BudgetRow(db, number);
    };
    // two equipment declarations of U1 loaded into both supervisors' work rows, the first marked
    // each supervisor's window keeps the run of work rows it loaded
    const auto works = std::make_shared<QHash<QString, ScratchRun>>();
    // Stores two cards and loads them for both supervisors, each into a run of work rows of his
    // own. The shared table of runs is filled here and just read by the two threads.
    const auto loadDeclarations = [storeReviewers, works](const db::Database &db, bool mark) {
        storeReviewers(db);
        db.execute(u"delete from yq_cx"_s);
        db.execute(u"delete from tempsjsh"_s);
        for (const QString &card : {u"E1"_s, u"E2"_s})
            db.execute(u"insert into yq_cx (dwbm, fixtureno, name, num, price) values ('U1', ?, '电脑', 1, 800)"_s, {card});
        for (const QString &id : {u"00001"_s, u"00002"_s}) {
            const Session supervisor = WorkflowReviewer(id, id);
            ScratchRun &work = (*works)[id];
            // Cleared first, so that the loading starts a new run and does not go on with that of
            // the round before.
            work = {};
            const QList<QVariantMap> rows = workflow::LoadWorkRows(db, supervisor, Session().unitScopeOfVisibleUnits(),
                                                                   workflow::DeclarationKind::Equipment, u"U1"_s, work);
            // The mark is set in the work rows, which is where the approval of ticked rows looks
            // for it. Without the mark the case approves all rows.
            if (mark)
                workflow::MarkWorkRow(db, work, rows.first().value(u"wid"_s).toLongLong(), workflow::ApprovedMark);
        }
    };
    const auto approveDeclarations = [works](bool all) {
        return [all, works](const db::Database &db, const Session &s, int) {
            // Each thread takes a copy of its supervisor's run. Reading through as_const keeps the
            // hash from detaching while the other thread reads it too.
            ScratchRun work = std::as_const(*works).value(s.CurUserID);
            workflow::ApproveWorkRows(db, s, s.unitScopeOfVisibleUnits(), workflow::DeclarationKind::Equipment, u"U1"_s,
                                      {u"批1"_s, s.CurUserName, QDate(2026, 12, 5)}, all, work);
        };
    };
    const auto approvedBy = [count](int wanted) {
        return [count, wanted](const db::Database &db, int) {
            // Approved declarations and different opinions among them: the wanted number, all by
            // one supervisor. Two opinions would mean that each had approved a part.
            const int approved = count(db, u"select count(*) from yq_cx where zgsh='通过审核'"_s);
            const int opinions = count(db, u"select count(distinct spyj) from yq_cx where zgsh='通过审核'"_s);
            return approved == wanted && opinions == 1 ? QString() : u"%1 approved, %2 opinions"_s.arg(approved).arg(opinions);
        };
    };
    const QString purchase = u"20260301080000"_s;
    // Stores two documents in the given state, U1 under the number itself and U2 under the number
    // with a 1 behind it. The second shows whether a step on one document leaves the other alone.
    const auto storePurchase = [purchase](const QString &spqk, const QString &czspqk) {
        return [purchase, spqk, czspqk](const db::Database &db) {
            db.execute(u"delete from pzlcsp"_s);
            for (const QString &unit : {u"U1"_s, u"U2"_s})
                db.execute(u"insert into pzlcsp (code, sbdw, dwbm, xh, jhze, spqk, czspqk, zgspr) values (?, '单位', ?, '1', '10', ?, ?, '张三')"_s,
                           {unit == u"U1"_s ? purchase : purchase + u"1"_s, unit, spqk, czspqk});
        };
    };
    static QTemporaryDir sheetFolder;
    const QString sheet = sheetFolder.filePath(u"预算.xlsx"_s);
    return {
        {"全部审批（处置）",
         [loadDeclarations](const db::Database &db) { loadDeclarations(db, false); },
         approveDeclarations(true),
         ChangedByOtherText(),
         approvedBy(2),
         {},
         3},
        {"勾选审批（处置）",
         [loadDeclarations](const db::Database &db) { loadDeclarations(db, true); },
         approveDeclarations(false),
         ChangedByOtherText(),
         approvedBy(1),
         {},
         3},
        // one budget passed at the second level makes exactly one index and one hop
        {"预算二级审核通过",
         sendBudget,
         [](const db::Database &db, const Session &s, int) {
             // The reviewer is the same on both workstations, but the opinion is the user name of
             // the session, so the stored opinion tells which of them got through. The row loaded
             // before the round is given as proof.
             workflow::PassBudgetAtSecondLevel(db, WorkflowReviewer(u"91002"_s, u"李二"_s), u"QT200700001"_s,
                                               loadedBudget, s.CurUserName, u"王三"_s);
         },
         u"该预算指标不在你的审核列表中！"_s,
         [count](const db::Database &db, int) {
             // One index and one step onward, with the same opinion in both. If two runs had each
             // written a part, the subquery would not match.
             const int indices = count(db, u"select count(*) from budget_auditing where auditing_no='QT200700001'"_s);
             const int hops = count(db, u"select count(*) from budget_check where stockbillcode='QT200700001' and "
                                        "checkopinion=(select auditing_memo from budget_auditing where auditing_no='QT200700001')"_s);
             return indices == 1 && hops == 1 ? QString() : u"%1 indices, %2 hops"_s.arg(indices).arg(hops);
         },
         {},
         3},
        {"预算三级审核通过",
         [sendBudget](const db::Database &db) {
             // The third level follows the second, so the prepare step passes the budget there
             // once, with a plain opinion. This makes the step addressed to the reviewer of level
             // 3.
             sendBudget(db);
             workflow::PassBudgetAtSecondLevel(db, WorkflowReviewer(u"91002"_s, u"李二"_s), u"QT200700001"_s,
                                               loadedBudget, u"同意"_s, u"王三"_s);
         },
         [](const db::Database &db, const Session &s, int) {
             workflow::PassBudgetOn(db, WorkflowReviewer(u"91003"_s, u"王三"_s), u"QT200700001"_s, s.CurUserName,
                                    u"赵四"_s);
         },
         u"该预算指标不在你的审核列表中！"_s,
         [count](const db::Database &db, int) {
             // Two steps in all: the one now done and one open to level 4. A second pass would
             // have added a third.
             const int open = count(db, u"select count(*) from budget_check where stockbillcode='QT200700001' and "
                                       "recievehuman='赵四' and checkstate=?"_s, {workflow::HopOpen()});
             const int hops = count(db, u"select count(*) from budget_check where stockbillcode='QT200700001'"_s);
             return open == 1 && hops == 2 ? QString() : u"%1 open hops to level 4, %2 hops"_s.arg(open).arg(hops);
         },
         {},
         3},
        {"预算指标删除",
         [](const db::Database &db) {
             // The budget may have been deleted in the round before, so it is entered again if
             // need be. It is then put back to its owner, since a budget that has been sent cannot
             // be deleted by him.
             const QString number = StoredBudget(db);
             db.execute(u"update budget_detail set budget_send=?, budget_sendunit='' where budget_no=?"_s,
                        {int(workflow::BudgetWithOwner), number});
             loadedBudget = workflow::BudgetRow(db, number);
         },
         [](const db::Database &db, const Session &, int) {
             // Given the row as loaded before the round. The second finds no row, which is told in
             // the same words as a changed one.
             workflow::DeleteBudget(db, u"张三"_s, u"QT200700001"_s, loadedBudget);
         },
         ChangedByOtherText(),
         [count](const db::Database &db, int) {
             const int left = count(db, u"select count(*) from budget_detail where budget_no='QT200700001'"_s);
             return left == 0 ? QString() : u"%1 budgets left"_s.arg(left);
         },
         {},
         3},
        // the same document number uploaded twice at once: staged once
        {"预算指标上传",
         [sheet](const db::Database &db) {
             // The document number W2 is freed, and the workbook is written again: a heading in
             // row 0 and one budget in row 1.
             db.execute(u"delete from budget_filetemp where auditing_no='W2'"_s);
             db.execute(u"delete from budget_import_file where if_no='W2'"_s);
             office::XlsxWriter book(sheet);
             const int s = book.addSheet(u"预算指标"_s);
             const QVariantList row{1, u"其他预算"_s, u"教育支出"_s, u"计算机"_s, u"信息化建设"_s, u"2024"_s, u"第一中学"_s, 12.5,
                                    u"启用"_s, u"2024-03-15"_s, u"张三"_s, u"李四"_s, u"同意"_s};
             book.writeValue(s, 0, 0, u"序号"_s);
             for (int c = 0; c < row.size(); ++c)
                 book.writeValue(s, 1, c, row.at(c));
             book.save();
         },
         [sheet](const db::Database &db, const Session &, int) {
             // The request holds the file's shown name, its path and the number typed in by the
             // clerk. Both read the same workbook; the number is what they compete for.
             workflow::UploadBudgetSheet(db, {u"预算.xlsx"_s, sheet, u"W2"_s}, QDate(2024, 5, 1));
         },
         u"对不起，该编号已存在，请重新创立一个新的指标文书"_s,
         [count](const db::Database &db, int) {
             // One file and one staged row. The file row and the budget rows belong together, so
             // both are counted.
             const int files = count(db, u"select count(*) from budget_import_file where if_no='W2'"_s);
             const int rows = count(db, u"select count(*) from budget_filetemp where auditing_no='W2'"_s);
             return files == 1 && rows == 1 ? QString() : u"%1 files, %2 rows"_s.arg(files).arg(rows);
         },
         {},
         3},
        // a passed plan forwarded from two workstations: no second forward
        {"采购计划发送",
         [storeReviewers](const db::Database &db) {
             // The step of 91003 is marked as passed, because a plan can be forwarded by a
             // reviewer who has passed it.
             StoreWorkflowPlan(db);
             storeReviewers(db);
             db.execute(u"update checkdetail set checkstate='1' where recievehuman='91003'"_s);
         },
         [](const db::Database &db, const Session &, int) {
             // Sends the plan on to the reviewer of level 4. Both workstations act as the same
             // reviewer here.
             workflow::ForwardPlan(db, WorkflowReviewer(u"91003"_s, u"王三"_s), u"P9"_s, u"91004"_s, QDate(2024, 3, 17));
         },
         u"该采购计划已发送，正在审核中！！！"_s,
         [count](const db::Database &db, int) {
             // Counts the steps sent by 91003; there is none before the round, so one is the
             // forward that succeeded.
             const int forwarded = count(db, u"select count(*) from checkdetail where sendhuman='91003'"_s);
             return forwarded == 1 ? QString() : u"%1 forwards"_s.arg(forwarded);
         },
         {},
         3},
        {"购置撤消审核",
         storePurchase(u"审批通过"_s, u"1"_s),
         [purchase](const db::Database &db, const Session &s, int) {
             // The state the clerk saw, approved and the second mark 1, goes into the call. After
             // the first cancel the document is pending, and the state no longer fits.
             workflow::CancelPurchaseReview(db, s.unitScopeOfVisibleUnits(), purchase, {u"审批通过"_s, u"1"_s});
         },
         ChangedByOtherText(),
         [count, purchase](const db::Database &db, int) {
             // Pending again with the approver's name cleared. It was stored with a name, so an
             // untouched name would be seen.
             const int pending = count(db, u"select count(*) from pzlcsp where code=? and spqk='待审批' and zgspr=''"_s, {purchase});
             return pending == 1 ? QString() : u"%1 rows back to pending"_s.arg(pending);
         },
         {},
         3},
        {"购置申报删除",
         storePurchase(u"待审批"_s, u"1"_s),
         [purchase](const db::Database &db, const Session &s, int) {
             // As with the cancel, the state seen goes along. For the second there is no document
             // left, which is told in words of its own.
             workflow::DeletePurchaseApplication(db, s.unitScopeOfVisibleUnits(), purchase, {u"待审批"_s, u"1"_s});
         },
         u"该单据已不存在，请重新查询！"_s,
         [count, purchase](const db::Database &db, int) {
             // The document is gone, and the one of the other unit, whose number begins with the
             // same digits, is still there.
             const int left = count(db, u"select count(*) from pzlcsp where code=?"_s, {purchase});
             const int others = count(db, u"select count(*) from pzlcsp where code<>?"_s, {purchase});
             return left == 0 && others == 1 ? QString() : u"%1 rows left, %2 of the other unit"_s.arg(left).arg(others);
         },
         {},
         3},
        // the runs over every unit's documents: the second finds them done
        {"大额购置上报",
         storePurchase(u"审批通过"_s, u"1"_s),
         [](const db::Database &db, const Session &s, int) {
             // Takes no document: it goes over those of the session's unit and the units below.
             // What the first run has passed up is no longer in the state the second looks for.
             workflow::PassLargePurchasesUp(db, s.unitScopeWithSubunits(db));
         },
         {},
         [count](const db::Database &db, int) {
             // Both documents must carry the new mark and still be approved by the unit's own
             // level.
             const int passed = count(db, u"select count(*) from pzlcsp where czspqk='待审批' and spqk='审批通过'"_s);
             return passed == 2 ? QString() : u"%1 documents passed up"_s.arg(passed);
         },
         {},
         3},
        {"处置申报上报财政",
         [](const db::Database &db) {
             // a unit limit below the documents' totals
             db.execute(u"delete from cz_class_total"_s);
             // The limit is stored under the keys that the run uses for its general limit, taken
             // from the functions that define them. 500 in each document is above the 100 stored
             // here.
             db.execute(u"insert into cz_class_total (Property, WayType, class, DwTotal) values (?, ?, ?, '100')"_s,
                        {workflow::LimitKeyProperty(), workflow::LimitKeyWayType(), workflow::LimitKeyClass()});
             db.execute(u"delete from dfixlose"_s);
             // One document for each unit, D-U1 and D-U2, waiting for the supervisor and not yet
             // marked for the level above.
             for (const QString &unit : {u"U1"_s, u"U2"_s})
                 db.execute(u"insert into dfixlose (yl1, yl3, yl5, dwbm, fixtureno, czje) values (?, '等待主管审核', '1', ?, 'A1', 500)"_s,
                            {u"D-"_s + unit, unit});
         },
         [](const db::Database &db, const Session &s, int) { workflow::RunFinanceLevelPass(db, s.unitScopeWithSubunits(db)); },
         {},
         [count](const db::Database &db, int) {
             // Both marked after both runs; the second finds none left and must not fail over
             // that.
             const int marked = count(db, u"select count(*) from dfixlose where yl5='待审批'"_s);
             return marked == 2 ? QString() : u"%1 documents marked"_s.arg(marked);
         },
         {},
         3},
    };
}

TEST_F(TwoWorkstations, TheSameApprovalStepAtOnceLeavesOneResult)
{
    // These cases come in one test and one database, in the order of the list; the prepare steps
    // put back what the case before has changed.
    runEachAtOnce(ApprovalRunCases());
}

// The temporary summary writes the annual unit list, so it waits for any other writer of that list
// (an intake of report files, a refresh of the own unit's row) as they wait for each other: while
// another workstation's writer is open it writes nothing and, its wait run out, says so.
TEST_F(TwoWorkstations, TheTemporarySummaryWaitsForAnotherWriterOfTheAnnualUnitList)
{
    db().execute(u"delete from lsh"_s);
    annualworkbench::TemporarySummaryRequest request{AnnualReportYear(), u"临时汇总"_s};
    SaveCheckedUnits(db(), session, {u"U2"_s}, request.chosen);
    // Counts the temporary units in the annual list. The counts are compared with each other, so
    // units that are there at the start do no harm.
    const auto made = [this] { return db().scalar(u"select count(*) from hzfmb_nb where dwdm like 'U1-%'"_s).toInt(); };
    const int before = made();

    db::Database theirs = database().openAnother();
    // The writer of the other workstation is played by hand: a transaction for writing, and in it
    // the lock of the run that writers of this list take. It writes no row, so the waiting can
    // come from this lock alone.
    theirs.begin(db::TransactionStart::Writing);
    LockRun(theirs, {AnnualUnitListRun(), {}, {}});
    db::ConnectionConfig impatient = database().config();
    // A second of waiting instead of the configured time keeps the test short. The connection is
    // otherwise opened like the test's own.
    impatient.lockWaitMs = 1000;
    db::Database mine = db::Database::open(impatient);
    try {
        // The call is expected to give up. Reaching the next line means that it wrote without
        // waiting, which is reported there.
        annualworkbench::MakeTemporarySummary(mine, session, session.unitScopeOfVisibleUnits(), request);
        ADD_FAILURE() << "wrote the annual unit list under another writer's lock";
    } catch (const db::DbError &e) {
        // Just the beginning is compared, since what follows the text may differ with the engine's
        // own message.
        EXPECT_TRUE(e.message().startsWith(u"数据正被其他工作站使用，等待超时，请稍后再试。"_s)) << e.message().toStdString();
    }
    // The failed attempt has left nothing behind, so its transaction was undone as a whole.
    EXPECT_EQ(made(), before);

    // Ending the transaction releases the lock. The same request then succeeds on the connection
    // that had timed out, which shows that the connection is still fit for use.
    theirs.rollback();
    annualworkbench::MakeTemporarySummary(mine, session, session.unitScopeOfVisibleUnits(), request);
    EXPECT_EQ(made(), before + 1);
    mine.close();
    theirs.close();
}

// A fill of the report package's table from its text export waits for another workstation's fill:
// the first fill of an empty table holds no row the second could wait on, so without the fill's own
// run the second would store its rows beside the first's. While the other fill is open it writes
// nothing and, its wait run out, says so; once that is done, it fills.
TEST_F(TwoWorkstations, TheReportFillWaitsForAnotherFill)
{
    // Stores the package and then empties its report table, because the first fill of an empty
    // table is the case in question.
    StoreReportPackage(db());
    const QString table = dalvent::ReportTableName();
    db().execute(u"delete from %1"_s.arg(table));
    const auto rows = [&] { return db().scalar(u"select count(*) from %1"_s.arg(table)).toInt(); };

    db::Database theirs = database().openAnother();
    // Holds the fill's lock and adds one row of a unit U9, not committed yet. The other fill
    // cannot see this row.
    theirs.begin(db::TransactionStart::Writing);
    LockRun(theirs, dalvent::ReportFillRun());
    theirs.execute(u"insert into %1 (unitid, rsid, sheetid) values ('U9', 1, 99)"_s.arg(table));
    db::ConnectionConfig impatient = database().config();
    impatient.lockWaitMs = 1000;
    db::Database mine = db::Database::open(impatient);
    // The same request is used for the attempt that times out and for the one that succeeds.
    const dalvent::ReportImportRequest request{.files = {ReportTextExport()}};
    try {
        dalvent::ImportReportTexts(mine, mine, session, request);
        ADD_FAILURE() << "filled the report table beside another workstation's fill";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(u"数据正被其他工作站使用，等待超时，请稍后再试。"_s)) << e.message().toStdString();
    }
    // Committed and not rolled back this time, so that the row of the other fill is there when
    // this one starts again.
    theirs.commit();
    // The one row is the other's; the attempt has stored none of its own.
    EXPECT_EQ(rows(), 1);

    // The fill reports its 1001 rows, and the table holds just as many: the other's row has been
    // replaced, or there would be 1002.
    EXPECT_EQ(dalvent::ImportReportTexts(mine, mine, session, request).rows, kExportLines);
    EXPECT_EQ(rows(), kExportLines);
    mine.close();
    theirs.close();
}

// Every writer of the registration rows takes the one registration run: a save of a unit's sheet
// and the runs over the year's rows (the repair, the verification, a summary that reads its
// children's rows) wait for each other. While another workstation holds the one, the other
// writes nothing and, its wait run out, says so; once that is done, it runs.
TEST_F(TwoWorkstations, RegistrationWritersWaitForEachOther)
{
    const QString year = u"2015"_s;
    // The child C1 as the unit library gives it, below S. It is a unit of the registration world
    // that is seeded before each case.
    const QVariantMap child{{u"dwdm"_s, u"C1"_s}, {u"a7"_s, u"C1"_s}, {u"a1"_s, u"第一小学"_s}, {u"updwdm"_s, u"S"_s}};
    const struct {
        const char *name;
        // The run the other workstation holds, of the whole year or of one unit. The cases pair a
        // run for the year with a writer of one unit and the other way round, since those must
        // wait for each other too.
        RunKey theirs;
        std::function<void(const db::Database &)> mine;
    } cases[] = {
        {"a save under the repair", rights::RegistrationRun({}, year),
         [&](const db::Database &mine) {
             const UnitScope scope = session.unitScopeOfVisibleUnits();
             // Loads inside the call, so the save is not stale when it is tried again after the
             // lock is gone. Reading is not held up by the lock; it is the save that waits.
             const QList<QVariantMap> loaded = rights::LoadRegistration(mine, scope, child, year).loaded;
             rights::SaveRegistration(mine, scope, {child, year, {{u"zctotal0"_s, u"100"_s}}, loaded});
         }},
        {"the repair under a save", rights::RegistrationRun({u"C1"_s}, year),
         [&](const db::Database &mine) { rights::RepairRegistrationTotals(mine, session, year); }},
        {"a summary under a child's save", rights::RegistrationRun({u"C1"_s}, year),
         [&](const db::Database &mine) {
             rights::SumRegistrationOfChildren(mine, session, rights::test::RegistrationSummaryUnit(), year);
         }},
    };
    db::ConnectionConfig impatient = database().config();
    // Half a second, as three cases wait it out in turn.
    impatient.lockWaitMs = 500;
    db::Database mine = db::Database::open(impatient);
    db::Database theirs = database().openAnother();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded on the test's connection before the lock is taken, so the seeding itself does not
        // wait.
        StoreRegistrationWorld(db());
        theirs.begin(db::TransactionStart::Writing);
        // Takes the lock and writes nothing. The writer under test then has to fail on the lock
        // and not on a changed row.
        LockRun(theirs, c.theirs);
        try {
            c.mine(mine);
            ADD_FAILURE() << "wrote the registration rows under another writer's run";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().startsWith(u"数据正被其他工作站使用，等待超时，请稍后再试。"_s)) << e.message().toStdString();
        }
        // Once the lock is gone, the same call must get through on the same connection, so nothing
        // of the attempt before stays behind.
        theirs.rollback();
        EXPECT_NO_THROW(c.mine(mine));
    }
    mine.close();
    theirs.close();
}

// The key behind the accrual's check: a second row of a card and period is not stored, whatever
// writes it.
TEST_F(TwoWorkstations, ACardIsAccruedOncePerPeriod)
{
    StoreAccruingCards(db());
    // One regular accrual of January 2001 stores the period of all twelve cards, C0 among them.
    ledgers::AccruePeriod(db(), session.unitScopeOfVisibleUnits(), QDate(2001, 1, 1), QDate(2001, 1, 31), QDate(2003, 1, 1));
    // The same card, unit and period written by a plain statement, past the check of the accrual.
    // It is the database's key that must refuse it.
    EXPECT_THROW(db().execute(u"insert into fqzj (classify, drinum, dwbm, startdate, enddate) "
                              "values ('设备', 'C0', 'U1', '2001-01-01', '2001-01-31')"_s),
                 db::DbError);
}

// A database that already holds a period twice for a card keeps starting: the upgrade names the
// rows instead of failing, and makes the key once they are put right.
TEST_F(TwoWorkstations, TheAccrualKeyNamesPeriodsAlreadyDoubled)
{
    // Without the key the same row can be stored twice, which gives the state of a database from
    // before the key.
    db().execRaw(u"drop index ux_fqzj_period"_s);
    const QString doubled = u"insert into fqzj (classify, drinum, dwbm, startdate, enddate) "
                            "values ('设备', 'C0', 'U1', '2001-01-01', '2001-01-31')"_s;
    db().execute(doubled);
    db().execute(doubled);
    // The key cannot be made over doubled rows. The schema step reports one problem, with the
    // row's key and how often it is there, and does not throw.
    const QStringList problems = db::SchemaRegistry::instance().ensureSchema(db());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(u"U1/设备/C0/2001-01-01/2001-01-31（2条）"_s)) << qPrintable(problems.first());

    // After the rows are put right, the same step makes the key. The doubled insert is tried
    // again, because an empty list of problems alone would not show that the key is there.
    db().execute(u"delete from fqzj"_s);
    db().execute(doubled);
    EXPECT_EQ(db::SchemaRegistry::instance().ensureSchema(db()), QStringList());
    EXPECT_THROW(db().execute(doubled), db::DbError);
}

// Every table of rows keyed by unit and period has its key, as the accrual's has (above): a second
// row of a key is not stored, whatever writes it; a database that already holds one twice keeps
// starting, the upgrade naming the rows, and gets the key once they are put right.
TEST_F(TwoWorkstations, RowsKeyedByPeriodAreStoredOnce)
{
    // One table with the key it should have. The name of the index is needed to drop it, and the
    // text to find the doubled row in the report.
    struct Case {
        const char *table;
        const char *index;
        QString row;         // an insert of one row
        QString named;       // how the upgrade names the doubled key
    };
    // The named text gives the key columns in the index's order, joined by strokes, and the number
    // of rows. For gyzcgl the unit is expected in small letters, u1, although the row holds U1.
    const Case cases[] = {
        {"n_czb_jss", "ux_n_czb_jss_line", u"insert into n_czb_jss (dwbm, stimes, srow, svalue) values ('U1', '2023-12-31', 6, 1)"_s,
         u"U1/2023-12-31/6（2条）"_s},
        {"gz11zj", "ux_gz11zj_line", u"insert into gz11zj (dwbm, nd, xh, classify) values ('U1', '2020', 1, '01')"_s,
         u"U1/2020/1（2条）"_s},
        {"gyzcgl", "ux_gyzcgl_period", u"insert into gyzcgl (dwbm, nd, e1) values ('U1', '2020-12-31', 1)"_s,
         u"u1/2020-12-31（2条）"_s},
        {"kb_hzfmb", "ux_kb_hzfmb_period", u"insert into kb_hzfmb (a7, dwdm, nd, jd) values ('U2', 'U2', '2020', '第一季度')"_s,
         u"U2/2020/第一季度（2条）"_s},
        {"kb_gdzcqkb", "ux_kb_gdzcqkb_period", u"insert into kb_gdzcqkb (dwbm, nd, jd) values ('U2', '2020', '第一季度')"_s,
         u"U2/2020/第一季度（2条）"_s},
        {"kb_gz11zj", "ux_kb_gz11zj_line",
         u"insert into kb_gz11zj (dwbm, nd, jd, classify, name) values ('U2', '2020', '第一季度', '01', '土地')"_s,
         u"U2/2020/第一季度/01/土地（2条）"_s},
        {"kb_gz6zj", "ux_kb_gz6zj_line",
         u"insert into kb_gz6zj (dwbm, nd, jd, classify, name) values ('U2', '2020', '第一季度', '01', '土地')"_s,
         u"U2/2020/第一季度/01/土地（2条）"_s},
        {"gxcybb", "ux_gxcybb_row",
         u"insert into gxcybb (dwbm, optiondate, classify, row, col1) values ('U1', '2008年12月31日', 'adv1', 3, 1)"_s,
         u"U1/2008年12月31日/adv1/3（2条）"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        db().execute(u"delete from "_s + table);
        db().execute(c.row);
        // First half: with the key in place, the second insert of the same row fails. The table
        // was emptied, so the first one cannot.
        EXPECT_THROW(db().execute(c.row), db::DbError);

        // Second half: the key is dropped and the row doubled. The schema step has to report this
        // one table and no other.
        db().execRaw(u"drop index "_s + QString::fromLatin1(c.index));
        db().execute(c.row);
        const QStringList problems = db::SchemaRegistry::instance().ensureSchema(db());
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems.first().contains(c.named)) << qPrintable(problems.first());

        // Cleared and stored once, the row no longer stands in the way, and the key is made. The
        // table is emptied at the end, so the next case finds no problem left over from this one.
        db().execute(u"delete from "_s + table);
        db().execute(c.row);
        EXPECT_EQ(db::SchemaRegistry::instance().ensureSchema(db()), QStringList());
        EXPECT_THROW(db().execute(c.row), db::DbError);
        db().execute(u"delete from "_s + table);
    }
}

namespace {

// The finance centre's preparation of the own unit and U2 from a local task file.
QList<RunCase> FinancePreparationRunCases()
{
    // Static, because the cases keep the path and read the file after this function has returned.
    static QTemporaryDir folder;
    const QString task = folder.filePath(u"LDTY.xml"_s);
    QFile file(task);
    // The smallest task file: one organisation with the id 0. It takes the place of the address
    // that the preparation would otherwise fetch from.
    if (file.open(QIODevice::WriteOnly))
        file.write("<tasks><org><orgGuid>0</orgGuid></org></tasks>");
    file.close();
    return {
        {"财政任务参数准备",
         [](const db::Database &db) {
             // All finance runs are removed and the parent codes of all units made stale, so the
             // check can tell that this round has written them.
             db.execute(u"delete from "_s + financeexchange::kFinanceRunTable);
             db.execute(u"update hzfmb set xx_4='stale'"_s);
         },
         [task](const db::Database &db, const Session &s, int) {
             financeexchange::PreparationRequest request;
             // Both units are marked in both runs. The runs keep rows of their own, while the
             // level codes in the unit library are shared.
             request.markedCodes = {u"U1"_s, u"U2"_s};
             request.taskAddress = task;
             financeexchange::PrepareFinanceRun(db, s, request);
         },
         {},
         [](const db::Database &db, int) {
             // each workstation's run of both units, and U2's parent level code (its own is 1U2)
             const int rows = db.scalar(u"select count(*) from "_s + financeexchange::kFinanceRunTable).toInt();
             const int runs = db.scalar(u"select count(distinct runid) from "_s + financeexchange::kFinanceRunTable).toInt();
             const QString parent = db.scalar(u"select xx_4 from hzfmb where dwdm='U2'"_s).toString();
             return rows == 4 && runs == 2 && parent.isEmpty() ? QString()
                                                               : u"%1 rows, %2 runs, xx_4 '%3'"_s.arg(rows).arg(runs).arg(parent);
         }},
        {"久其单位编号",
         [](const db::Database &db) { db.execute(u"update hzfmb set a9='stale'"_s); },
         [](const db::Database &db, const Session &s, int) {
             // The own unit's code is read from the program's own cover and trimmed, as it may be
             // padded; the numbering starts from it.
             const QString own = db.scalar(u"select dwdm from fmb"_s).toString().trimmed();
             financeexchange::NumberUnitCodes(db, s.unitScopeOfVisibleUnits(), own);
         },
         {},
         [](const db::Database &db, int) {
             // every unit below the own one numbered, each number once, whichever numbering came last
             const int numbered = db.scalar(u"select count(*) from hzfmb where a9<>'stale'"_s).toInt();
             const int numbers = db.scalar(u"select count(distinct a9) from hzfmb where a9<>'stale'"_s).toInt();
             return numbered > 0 && numbers == numbered ? QString() : u"%1 numbered, %2 numbers"_s.arg(numbered).arg(numbers);
         }},
    };
}

// A workstation's own connection to the 华星 target, for one run.
struct HuaxingConnection {
    // Connects when it is made and closes when it goes out of scope, also when the conversion
    // leaves by a refusal. Each run thus has a connection of its own and leaves none open.
    db::Database target = financeexchange::ConnectHuaxing(financeexchange::test::HuaxingTarget::targetSettings(), {});
    ~HuaxingConnection() { target.close(); }
};

// A new target, and units ready to convert there: administrative units, each with its personnel
// table of every date given.
void ReadyForHuaxing(const db::Database &db, const QStringList &units, const QStringList &dates)
{
    // Initialising the target empties it of what the round before has converted; without it a unit
    // would already be there and both runs be refused.
    financeexchange::InitialiseHuaxing(financeexchange::test::HuaxingTarget::target());
    for (const QString &unit : units) {
        // The class code is set in the unit library and in the program's own cover, since the own
        // unit stands in both.
        for (const char *covers : {"hzfmb", "fmb"})
            db.execute(u"update %1 set a12='0201' where dwdm=?"_s.arg(QLatin1StringView(covers)), {unit});
        // All stored sheets of the unit go, and one line of the personnel table is stored for each
        // date, so that a conversion at any of these dates finds its table.
        db.execute(u"delete from n_czb_gzbb where dwbm=?"_s, {unit});
        for (const QString &date : dates)
            db.execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3) values (?, '机构人员情况表', ?, 1, '5')"_s,
                       {unit, date});
    }
}

// A workstation's conversion of one unit at a date.
void ConvertOneUnit(const db::Database &db, const Session &s, const QString &unit, const QString &date)
{
    // Opened here, in the thread that converts. The request names one unit and the date as text,
    // the way the form gives them.
    HuaxingConnection hx;
    financeexchange::HuaxingRequest request;
    request.unitCodes = {unit};
    request.dateText = date;
    financeexchange::ConvertToHuaxing(db, s, hx.target, request);
}

// Steps 3 and 4 of the 华星 conversion, each workstation on a connection of its own to the target
// (a PostgreSQL database of the test's own); none without a PostgreSQL server.
QList<RunCase> HuaxingRunCases()
{
    using financeexchange::test::HuaxingTarget;
    // Without a server the list is empty. The test that uses it skips before it gets here, so this
    // guards other callers.
    if (!HuaxingTarget::target().isValid())
        return {};
    return {
        {"华星转换（同一单位）",
         [](const db::Database &db) { ReadyForHuaxing(db, {u"U2"_s}, {u"2024-12-31"_s}); },
         [](const db::Database &db, const Session &s, int) { ConvertOneUnit(db, s, u"U2"_s, u"2024-12-31"_s); },
         u"以下单位已导入华星系统：第二中学，请先执行第二步初始化数据"_s,
         [](const db::Database &, int) {
             // One row of the unit in the target, from the run that was not refused.
             const qint64 rows = HuaxingTarget::countOf(u"t_fgdw"_s);
             return rows == 1 ? QString() : u"%1 target rows of the unit"_s.arg(rows);
         }},
        {"华星转换（同一单位，两个基准日期）",
         [](const db::Database &db) { ReadyForHuaxing(db, {u"U2"_s}, {u"2024-12-31"_s, u"2025-12-31"_s}); },
         [](const db::Database &db, const Session &s, int) {
             // the target holds a unit once whatever its date: one workstation converts the
             // year before, the other this year
             static std::atomic<int> calls{0};
             ConvertOneUnit(db, s, u"U2"_s, calls++ % 2 == 0 ? u"2024-12-31"_s : u"2025-12-31"_s);
         },
         u"以下单位已导入华星系统：第二中学，请先执行第二步初始化数据"_s,
         [](const db::Database &, int) {
             // One row again, although the dates differ. A check by unit and date would have let
             // both through.
             const qint64 rows = HuaxingTarget::countOf(u"t_fgdw"_s);
             return rows == 1 ? QString() : u"%1 target rows of the unit"_s.arg(rows);
         }},
        {"华星转换（两个单位）",
         [](const db::Database &db) { ReadyForHuaxing(db, {u"U1"_s, u"U2"_s}, {u"2024-12-31"_s}); },
         [](const db::Database &db, const Session &s, int) {
             // each workstation converts a unit of its own; both copy the own unit's cover
             static std::atomic<int> calls{0};
             ConvertOneUnit(db, s, calls++ % 2 == 0 ? u"U1"_s : u"U2"_s, u"2024-12-31"_s);
         },
         {},
         [](const db::Database &db, int) {
             // The own unit's cover is written by both conversions and must still be there once;
             // the target must hold both units.
             const int covers = db.scalar(u"select count(*) from hzfmb where a7 in (select a7 from fmb)"_s).toInt();
             const qint64 units = HuaxingTarget::countOf(u"t_fgdw"_s);
             return covers == 1 && units == 2 ? QString() : u"%1 own covers, %2 target units"_s.arg(covers).arg(units);
         }},
        {"华星分类查错",
         [](const db::Database &) {
             const db::Database &hx = HuaxingTarget::target();
             // Starts from an empty target and stores a single card there. The check then has one
             // net value to compute.
             financeexchange::InitialiseHuaxing(hx);
             hx.execute(u"insert into t_zckp(f_bm, f_flbm, f_hxzl, f_dw, f_fjd9, f_rzrq, f_bf, f_bfrq, f_rztzh, f_pzh, "
                        "f_dwbm, f_initje, f_initsl, f_zbg, f_fbg) values('A', '0102011', '03', '', 12, '2010-05-06', 0, "
                        "'1900-01-01', '', 'P1', 'L1', 100, 1, '001', '002')"_s);
         },
         [](const db::Database &, const Session &, int) {
             // Runs on the target alone; the program's database plays no part. The refusal comes
             // from the trace the first run has left in the target.
             HuaxingConnection hx;
             financeexchange::CheckHuaxingClasses(hx.target, financeexchange::ClassScheme::Six, {});
         },
         u"已执行过分类查错，请先执行第二步初始化数据。"_s,
         [](const db::Database &, int) {
             // One card gives one net value; two would mean that both checks had filled the table.
             const qint64 rows = HuaxingTarget::countOf(u"t_netvalue"_s);
             return rows == 1 ? QString() : u"%1 net values of the one card"_s.arg(rows);
         }},
    };
}

}  // namespace

TEST_F(TwoWorkstations, TheSameFinancePreparationAtOnceLeavesOneResultEach)
{
    // Goes through the same meeting of two threads as the other runs, in a test of its own.
    runEachAtOnce(FinancePreparationRunCases());
}

TEST_F(TwoWorkstations, TheSameHuaxingStepAtOnceLeavesOneResult)
{
    // The target's own fixture is not used here, so its set-up and tear-down for the suite are
    // called by hand. On a skip there is no target to take down.
    financeexchange::test::HuaxingTarget::SetUpTestSuite();
    if (!financeexchange::test::HuaxingTarget::target().isValid())
        GTEST_SKIP() << "the 华星 target " << quorin::test::kNeedsPostgres;
    runEachAtOnce(HuaxingRunCases());
    financeexchange::test::HuaxingTarget::TearDownTestSuite();
}

// One operator on two workstations (or in two windows) at once: what one window loaded, chose or
// approved is its own, whatever the other does meanwhile. Each case runs its rounds from two
// connections with the same operator and checks that every round's two results are whole.
using BothRan = std::function<void()>;

// A case for two windows of one operator. Where the other tables judge the database, this one
// judges what each window got back, as text.
struct SameOperatorCase {
    const char *name;
    // Runs before the first round and again after each one, so it has to undo whatever the two
    // windows did.
    std::function<void(const db::Database &)> prepare;
    // one window's command of the round: its result as text. A command that reads its rows again
    // later (a grid scrolled or printed) calls bothRan in between: it returns once the other
    // window's command has run too, so that every round reads its rows after the other's run.
    std::function<QString(const db::Database &, const Session &, int which, const BothRan &bothRan)> run;
    // what each window should have got
    std::function<QString(int which)> expected;
    // what the round left in the database, when something other than the results is to be checked
    std::function<QString(const db::Database &, const Session &)> wrong;
};

QList<SameOperatorCase> SameOperatorCases()
{
    // The unit of a window by its index. It is copied into the commands, which run after this
    // function has returned.
    const QString units[] = {u"U1"_s, u"U2"_s};
    return {
        // each window loads a unit's declarations, marks its first one and approves it
        {"处置审批",
         [](const db::Database &db) {
             db.execute(u"delete from yq_cx"_s);
             // Both cards have the number E1 and differ in the unit alone. A window that worked on
             // the other's rows could not be told by the card number, but by the unit.
             for (const QString &unit : {u"U1"_s, u"U2"_s})
                 db.execute(u"insert into yq_cx (dwbm, fixtureno, name, num, price) values (?, 'E1', '电脑', 1, 800)"_s, {unit});
         },
         [units](const db::Database &db, const Session &s, int which, const BothRan &) {
             // A run of work rows of its own for each window. The session is the same for both, so
             // rows kept by user alone would be mixed here.
             ScratchRun work;
             const UnitScope scope = s.unitScopeOfVisibleUnits();
             const QList<QVariantMap> rows =
                 workflow::LoadWorkRows(db, s, scope, workflow::DeclarationKind::Equipment, units[which], work);
             // An unexpected number of rows is returned as the result and ends the command,
             // instead of marking a row that is not the window's.
             if (rows.size() != 1)
                 return u"%1 rows loaded"_s.arg(rows.size());
             workflow::MarkWorkRow(db, work, rows.first().value(u"wid"_s).toLongLong(), workflow::ApprovedMark);
             // Approves the ticked row under the unit's code as the document number, which the
             // check below uses.
             const int approved = workflow::ApproveWorkRows(db, s, scope, workflow::DeclarationKind::Equipment, units[which],
                                                            {units[which], {}, QDate(2026, 12, 5)}, false, work);
             return u"%1 approved"_s.arg(approved);
         },
         [](int) { return u"1 approved"_s; },
         [](const db::Database &db, const Session &) {
             // Both cards approved, each under the number of its own unit. A window that approved
             // the other's row would have left its own number there.
             const int approved = db.scalar(u"select count(*) from yq_cx where zgsh='通过审核' and fileno=dwbm"_s).toInt();
             return approved == 2 ? QString() : u"%1 approved under their own number"_s.arg(approved);
         }},
        // each window sums another summary unit over its children of the year
        {"下级单位汇总",
         [](const db::Database &db) {
             db.execute(u"delete from hzfmb_nb where dwdm in ('S1', 'S2', 'C1', 'C2', 'C3', 'C4')"_s);
             db.execute(u"delete from n_zcfzb"_s);
             // Two summary units with two children each, so the windows write to the same tables
             // without sharing a result row.
             for (const auto &[unit, parent, type] :
                  {std::tuple{u"S1"_s, u"TOP"_s, u"汇总单位"_s}, std::tuple{u"S2"_s, u"TOP"_s, u"汇总单位"_s},
                   std::tuple{u"C1"_s, u"S1"_s, u"填报单位"_s}, std::tuple{u"C2"_s, u"S1"_s, u"填报单位"_s},
                   std::tuple{u"C3"_s, u"S2"_s, u"填报单位"_s}, std::tuple{u"C4"_s, u"S2"_s, u"填报单位"_s}})
                 db.execute(u"insert into hzfmb_nb (dwdm, a7, a1, updwdm, nd, tblx) values (?, ?, ?, ?, '2015', ?)"_s,
                            {unit, unit, unit, parent, type});
             // S1's children add up to 3.75 and S2's to 30. A sum over the other window's choice
             // would give a number of neither.
             for (const auto &[unit, amount] : {std::pair{u"C1"_s, 1.5}, std::pair{u"C2"_s, 2.25}, std::pair{u"C3"_s, 10.0},
                                                std::pair{u"C4"_s, 20.0}})
                 db.execute(u"insert into n_zcfzb (comid, sb_year, arow_1, begins_1) values (?, '2015', 1, ?)"_s, {unit, amount});
         },
         [](const db::Database &db, const Session &s, int which, const BothRan &) {
             const QString unit = which == 0 ? u"S1"_s : u"S2"_s;
             // The request names the window's own summary unit; the chosen children are worked out
             // by the call and kept for the time of the summary.
             annualworkbench::SubordinateSummaryRequest request{unit, unit, u"TOP"_s, u"2015"_s};
             request.childrenOfYear = true;
             annualworkbench::SumSubordinateUnits(db, s, request);
             // Read back for the window's unit alone and returned as text, such as "3.75 summed".
             return u"%1 summed"_s.arg(db.scalar(u"select sum(begins_1) from n_zcfzb where comid=? and sb_year='2015'"_s,
                                                 {unit}).toDouble());
         },
         [](int which) { return which == 0 ? u"3.75 summed"_s : u"30 summed"_s; },
         {}},
        // each window ticks other units of the workbench's tree, which its next command reads
        {"年报工作台勾选单位",
         [](const db::Database &) {},
         [](const db::Database &db, const Session &s, int which, const BothRan &) {
             ScratchRun chosen;
             // The tree is the same in both windows, and one unit is ticked in each: U2 in the
             // first window, U3 in the second.
             const QList<annualworkbench::CheckedNode> nodes{{u"U1"_s, 0, false},
                                                             {u"U2"_s, 1, which == 0},
                                                             {u"U3"_s, 1, which == 1}};
             const int count = annualworkbench::SaveCheckedTopUnits(db, s, s.unitScopeOfVisibleUnits(), nodes, chosen);
             // Returns the count and the codes that are read back from the run, in the way the
             // next command would read them. "1: U2" means one unit, and the right one.
             return u"%1: %2"_s.arg(count).arg(ChosenUnitCodes(db, chosen).join(u","_s));
         },
         [](int which) { return which == 0 ? u"1: U2"_s : u"1: U3"_s; },
         {}},
        // each window's class summary lists the units it chose
        {"分类汇总查询",
         [](const db::Database &db) {
             db.execute(u"delete from class_ss"_s);
             // One line for U1 and one for U2, each named after its unit, so a list shows at once
             // whose lines it holds.
             for (const QString &unit : {u"U1"_s, u"U2"_s})
                 db.execute(u"insert into class_ss (dwbm, dwname, a9, a1) values (?, ?, '资金帐', '户')"_s, {unit, unit});
         },
         [](const db::Database &db, const Session &s, int which, const BothRan &) {
             ScratchRun chosen;
             // The query given back is read afterwards and depends on the run of chosen units,
             // which therefore has to live on after the call.
             const ListQuery list = financereports::SumClassSummary(
                 db, s, s.unitScopeOfVisibleUnits(),
                 financereports::ClassSummaryDesignOf(financereports::ClassSummaryKind::Accounts),
                 which == 0 ? u"U1"_s : u"U2"_s, chosen);
             // The first window chose U1, which takes in U2 below it, so it lists both; the second
             // chose U2 and lists that alone.
             QStringList units;
             for (const QVariantMap &row : list.rows(db))
                 units << row.value(u"dwbm"_s).toString().trimmed();
             return units.join(u","_s);
         },
         [](int which) { return which == 0 ? u"U1,U2"_s : u"U2"_s; },
         {}},
        // each window lists the departments behind another count of the status panel
        {"省直厅局单位",
         [](const db::Database &db) {
             db.execute(u"delete from glj_hz116"_s);
             db.execute(u"delete from ls_hz116"_s);
             // The first department has counts of 2 and 0, the second of 0 and 3, so each of the
             // two lists holds exactly one of them.
             db.execute(u"insert into glj_hz116 (xh1, name1, dwdm1, yyb1, ywb1) values ('001', '厅局甲', 'D1', 2, 0)"_s);
             db.execute(u"insert into glj_hz116 (xh1, name1, dwdm1, yyb1, ywb1) values ('002', '厅局乙', 'D2', 0, 3)"_s);
         },
         [](const db::Database &db, const Session &s, int which, const BothRan &) {
             // Fills the list for the window's count into its own run. The names are then read by
             // that run's id, so the other's department cannot get in.
             ScratchRun list;
             workbench::FillDepartmentList(db, s, u"第一季度"_s,
                                           which == 0 ? workbench::StatusList::Fully : workbench::StatusList::NotReported, list);
             QStringList names;
             for (const QVariantMap &row : workbench::DepartmentListRows(db, list.id))
                 names << row.value(u"name"_s).toString();
             return names.join(u","_s);
         },
         [](int which) { return which == 0 ? u"厅局甲"_s : u"厅局乙"_s; },
         {}},
        // each window keeps its draft of the unit's base table: one or two rows, and one draft stays
        {"基础清查表暂存",
         [](const db::Database &db) {
             // The drafts are spread over three tables, one for the heading or lines of each kind;
             // all are emptied, so a draft from the round before does not count.
             for (const char *table : {"lssj", "jjlssj", "jtlssj"})
                 db.execute(u"delete from "_s + QString::fromLatin1(table));
         },
         [](const db::Database &db, const Session &s, int which, const BothRan &) {
             const inventory::BaseRow row{u"251234"_s, u"1"_s, u"电脑"_s, u"P4"_s, u"2020-05-01"_s, u"1"_s, u"3000"_s,
                                          QString(), u"联想"_s, u"王五"_s, QString(), u"在用"_s, u"窗口%1"_s.arg(which)};
             // The first window keeps one row, the second two, made from the same row with the
             // window's index in its remark. The different lengths tell which draft has stayed.
             const QList<inventory::BaseRow> rows(which + 1, row);
             const int kept = inventory::KeepBaseDraft(db, s, s.unitScope(), inventory::BaseTableKind::Equipment, rows, u"U1"_s);
             return u"%1 kept"_s.arg(kept);
         },
         [](int which) { return u"%1 kept"_s.arg(which + 1); },
         [](const db::Database &db, const Session &s) {
             // A draft belongs to the operator, and a later one replaces the earlier. One or two
             // rows are right, depending on who came last; three would be both drafts together.
             const int rows = int(inventory::LoadBaseDraft(db, s, s.unitScope(), inventory::BaseTableKind::Equipment).rows.size());
             return rows == 1 || rows == 2 ? QString() : u"the draft holds %1 rows"_s.arg(rows);
         }},
        // each window's vehicle table of another unit: a car of 100000 in U1, a bus of 250000 in U2
        {"交通运输设备汇总表",
         [](const db::Database &db) {
             for (const char *table : {"apparatus", "accessory", "fixlose"})
                 db.execute(u"delete from "_s + QString::fromLatin1(table));
             // The kinds of vehicles are seeded after the card tables have been emptied, since the
             // report gives a line to each kind.
             analyses::SeedStandardKinds(db);
             for (const auto &[unit, code, price] : {std::tuple{u"U1"_s, u"531601"_s, 100000}, std::tuple{u"U2"_s, u"531501"_s, 250000}})
                 db.execute(u"insert into apparatus (fixtureno, dwbm, classifyno, num, price, sign, optiondate)"
                            u" values (?, ?, ?, 1, ?, '0', '2019-01-01')"_s,
                            {u"K"_s + unit, unit, code, price});
         },
         [units](const db::Database &db, const Session &s, int which, const BothRan &bothRan) {
             // The run is kept past the meeting point and ended after the rows have been read.
             // Ending it earlier would leave the grid without rows.
             ScratchRun run;
             analyses::RunKindHoldings(db, s, s.unitScopeOfVisibleUnits(), statistics::UnitChoice::listed({units[which]}),
                                       analyses::KindBreakdown::Vehicles, u"2020-12-31"_s, run);
             // the grid reads its rows again later, when the clerk scrolls or prints
             bothRan();
             QStringList figures;
             // One text for each line, code, number and value: "5316:1:100000" is one vehicle
             // worth 100000. Lines of zero are listed too, so an extra or a lost line shows.
             for (const QVariantMap &row : analyses::KindRowsList(run, analyses::KindHoldingsFields()).rows(db))
                 figures << row.value(u"code"_s).toString() + u":"_s + NumberText(row.value(u"startnum"_s).toDouble()) + u":"_s
                                + NumberText(row.value(u"starttotal"_s).toDouble());
             EndScratchRun(db, run);
             return figures.join(u" "_s);
         },
         [](int which) {
             // The car is under 5316 in the first window and the bus under 5315 in the second. The
             // sum of both in one window would mean that the runs had been mixed.
             return which == 0 ? u"5311:0:0 5312:0:0 5315:0:0 5316:1:100000"_s : u"5311:0:0 5312:0:0 5315:1:250000 5316:0:0"_s;
         },
         {}},
        // each window's summary by state of another unit: furniture of 100 in U1, of 40 in U2 (U1's
        // choice takes in U2, below it)
        {"按现状汇总",
         [](const db::Database &db) {
             db.execute(u"delete from fitment"_s);
             // 100 in U1 and 40 in U2, one piece each. The first window's choice of U1 takes in
             // U2, which gives its total of 140.
             for (const auto &[unit, price] : {std::pair{u"U1"_s, 100}, std::pair{u"U2"_s, 40}})
                 db.execute(u"insert into fitment (fitmentno, dwbm, name, classifyno, num, price, sign, optiondate)"
                            u" values (?, ?, '课桌', '11010101', 1, ?, '0', '2019-01-01')"_s,
                            {u"K"_s + unit, unit, price});
         },
         [units](const db::Database &db, const Session &s, int which, const BothRan &bothRan) {
             // Two runs: the chosen units, which can be ended once the summary is computed, and
             // the summary's lines, which are read after the meeting.
             ScratchRun chosen, run;
             assets::UnitSelection selection;
             selection.listUnit = units[which];
             assets::SelectUnits(db, s, selection, chosen);
             analyses::RunStateSummary(db, s, chosen, s.unitScopeOfVisibleUnits(), run);
             EndScratchRun(db, chosen);
             // The other window has computed its summary by the time the lines are read, so a
             // table shared without the run would show the other's figures here.
             bothRan();
             QStringList totals;
             for (const QVariantMap &row : analyses::StateSummaryList(run).rows(db))
                 totals << NumberText(row.value(u"jj_total"_s).toDouble());
             EndScratchRun(db, run);
             return totals.join(u" "_s);
         },
         [](int which) { return which == 0 ? u"140 0 0 0 0 0"_s : u"40 0 0 0 0 0"_s; },
         {}},
    };
}

// One window's command of the round as text, a failure's message for a result. It meets the other
// window once a round, where the command asks or else after it, so that neither waits for a
// meeting the other never comes to.
QString RunWindow(const SameOperatorCase &c, const db::Database &db, const Session &s, int which, const BothRan &meet)
{
    // Remembers whether the command has met the other window itself. Without the flag the meeting
    // after the command could come twice and set the windows apart by one.
    bool met = false;
    QString result;
    try {
        result = c.run(db, s, which, [&] {
            met = true;
            meet();
        });
    } catch (const std::exception &e) {
        // The message becomes the result, which then does not equal the expected text and is shown
        // by the check. The meeting below still takes place after a failure.
        result = QString::fromUtf8(e.what());
    }
    if (!met)
        meet();
    return result;
}

TEST_F(TwoWorkstations, OneOperatorOnTwoWorkstationsKeepsEachWindowsRows)
{
    // The operator is stored as a member of the supervisors' group, which the approval case needs.
    // Both windows use this one user.
    db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
    db().execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s,
                 {session.CurUserID, session.CurUserName});
    constexpr int kRounds = 30;
    for (const SameOperatorCase &c : SameOperatorCases()) {
        SCOPED_TRACE(c.name);
        QString results[2];
        int wrongRounds = 0;
        // The first round's start; later rounds are prepared at the end of the check before them.
        c.prepare(db());
        // Two parties, the windows alone. Each round passes it once, as RunWindow makes sure.
        std::barrier bothRan(2);
        AtOnce(
            database(), kRounds,
            [&](int which, int, const db::Database &own) {
                // Both windows get the same session; the index and the connection are what
                // differs. Each writes its own element of the results.
                results[which] = RunWindow(c, own, session, which, [&] { bothRan.arrive_and_wait(); });
            },
            [&](int round) {
                SCOPED_TRACE(round);
                // The database's state and both results go into one text, so a single comparison
                // shows everything that is wrong in the round.
                QString wrong = c.wrong ? c.wrong(db(), session) : QString();
                for (int which : {0, 1})
                    if (results[which] != c.expected(which))
                        wrong += u" window %1: %2"_s.arg(which).arg(results[which]);
                EXPECT_EQ(wrong, QString());
                wrongRounds += wrong.isEmpty() ? 0 : 1;
                // Done here, after the check and while no window is running, for the round to
                // come.
                c.prepare(db());
            });
        EXPECT_EQ(wrongRounds, 0);
    }
}


// The same cases from two processes of this program, as two workstations are: each child opens the
// test's database on a connection of its own, runs one window's command of the case whenever the
// parent writes "go" and writes the result on a line of its own; the parent checks each round. The
// windows meet midway through a pipe: each child writes that it came there and goes on when the
// parent, having heard it from both, writes "on".
namespace {

// The parent passes its child everything through the environment: which window it is, the case,
// the database and the operator. That the first of them is set is also how the program knows it is
// such a child.
constexpr char kWindowOfChild[] = "QUORIN_SAME_OPERATOR_WINDOW";
constexpr char kCaseOfChild[] = "QUORIN_SAME_OPERATOR_CASE";
constexpr char kDatabaseOfChild[] = "QUORIN_SAME_OPERATOR_DATABASE";
constexpr char kOperatorOfChild[] = "QUORIN_SAME_OPERATOR_SESSION";
// A child's output also holds the test framework's own lines. The marks at the start of a line
// tell the parent which ones are meant for it.
constexpr char kResultMark[] = "window result: ";
constexpr char kMidwayMark[] = "window midway";

// The child's side. It is registered as a test, so that it runs within the framework and its
// checks count in the child's exit code.
class SameOperatorWindow : public ::testing::Test {
    void TestBody() override
    {
        // Opens the database of the parent's test: by its schema on a PostgreSQL server, by its
        // file with SQLite. No set-up of a fixture runs here, so the parent's rows are left as
        // they are.
        db::ConnectionConfig config;
        if (usePostgres()) {
            config = db::parseConnInfo(pgConnInfo());
            config.schema = qEnvironmentVariable(kDatabaseOfChild);
        } else {
            config.engine = db::Engine::SQLite;
            config.database = qEnvironmentVariable(kDatabaseOfChild);
        }
        // the program's modules describe what the commands read (asset kinds and the like)
        TwoWorkstations::addModules();
        // Makes the descriptions known to the schema registry without touching the tables, which
        // the parent has made already.
        assets::test::ProgramModules().declareSchemas(db::SchemaRegistry::instance());
        db::Database own = db::Database::open(config);
        // the parent's operator and unit: user id, name, unit code, unit name
        const QStringList who = qEnvironmentVariable(kOperatorOfChild).split(u'\t');
        ASSERT_EQ(who.size(), 4);
        Session s;
        s.CurUserID = who[0];
        s.CurUserName = who[1];
        s.chooseDefaultUnit(who[2], who[3]);
        const int which = qEnvironmentVariableIntValue(kWindowOfChild);
        const QList<SameOperatorCase> cases = SameOperatorCases();
        // The case is looked up by name in the same list that the parent walks through; both are
        // the same program, so the lists agree.
        const auto c = std::find_if(cases.begin(), cases.end(), [](const SameOperatorCase &one) {
            return QString::fromUtf8(one.name) == qEnvironmentVariable(kCaseOfChild);
        });
        ASSERT_NE(c, cases.end());
        std::string line;
        // One round for each "go". The loop ends when the parent closes the pipe, which makes
        // getline fail, or when it sends anything else.
        while (std::getline(std::cin, line) && line == "go") {
            // The meeting is done by words: the child says that it is midway and then waits for a
            // line. std::endl flushes, without which the mark would stay in the buffer and both
            // sides would wait.
            QString result = RunWindow(*c, own, s, which, [] {
                std::cout << kMidwayMark << std::endl;
                std::string on;
                std::getline(std::cin, on);
            });
            // The result has to stay on one line, as the parent reads line by line. A failure's
            // message may hold line breaks.
            result.replace(u'\n', u' ');
            std::cout << kResultMark << result.toStdString() << std::endl;
        }
        own.close();
    }
};

// A child started by the parent test runs its window alone; other runs never see it.
QUORIN_AT_START(qEnvironmentVariableIsSet(kWindowOfChild)
                && (::testing::RegisterTest("SameOperatorWindow", "RunsTheParentsRounds", nullptr, nullptr, __FILE__,
                                            __LINE__, []() -> ::testing::Test * { return new SameOperatorWindow; }),
                    true));

// What follows the mark on the next line of a child that starts with it (what else it writes is
// kept in `other`); empty when the child ended without writing one.
std::optional<QString> NextMarked(QProcess &child, const char *mark, QString &other)
{
    // Uses up all complete lines before it waits for more, so a mark that came together with other
    // output is not missed.
    for (;;) {
        while (child.canReadLine()) {
            // chopped(1) takes off the line feed. Lines without the mark are collected, for they
            // explain a child that ended too early.
            const QString line = QString::fromUtf8(child.readLine()).chopped(1);
            if (line.startsWith(QLatin1String(mark)))
                return line.mid(int(std::strlen(mark)));
            other += line + u'\n';
        }
        // Waits without a time limit and gives false once the child has ended and nothing more
        // will come. An empty optional then tells this from a mark with nothing behind it.
        if (!child.waitForReadyRead(-1))
            return std::nullopt;
    }
}

}  // namespace

TEST_F(TwoWorkstations, OneOperatorInTwoProcessesKeepsEachWindowsRows)
{
    // The operator's row has to be committed before the children start, since they read it over
    // connections of their own.
    db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
    db().execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s,
                 {session.CurUserID, session.CurUserName});
    // The name under which a child can find this test's database: the schema or the file, as the
    // child's side expects it.
    const QString where = usePostgres() ? database().config().schema : database().config().database;
    constexpr int kRounds = 30;
    for (const SameOperatorCase &c : SameOperatorCases()) {
        SCOPED_TRACE(c.name);
        c.prepare(db());
        QProcess windows[2];
        QString other[2];
        for (int which : {0, 1}) {
            // The child inherits the parent's environment and gets the four values on top, so
            // settings such as the choice of the server are the same for both.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(kWindowOfChild), QString::number(which));
            env.insert(QLatin1String(kCaseOfChild), QString::fromUtf8(c.name));
            env.insert(QLatin1String(kDatabaseOfChild), where);
            env.insert(QLatin1String(kOperatorOfChild), QStringList{session.CurUserID, session.CurUserName, session.CurUnitCode,
                                                                    session.CurUnitName}
                                                            .join(u'\t'));
            windows[which].setProcessEnvironment(env);
            // Errors go straight to the parent's own error output, and standard output stays free
            // for the marks.
            windows[which].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The same program is started with a filter for the window's test, which is registered
            // in a child alone.
            windows[which].start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SameOperatorWindow.*"_s});
            ASSERT_TRUE(windows[which].waitForStarted(-1)) << windows[which].errorString();
        }
        int wrongRounds = 0;
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            // Writes to both children before waiting for either, so that they get the word as
            // close together as possible.
            const auto tell = [&](const char *word) {
                for (QProcess &window : windows)
                    window.write(word);
                for (QProcess &window : windows)
                    window.waitForBytesWritten();
            };
            // the next line of each window that starts with the mark; none when a window ended
            const auto hear = [&](const char *mark) {
                QList<QString> heard;
                for (int which : {0, 1}) {
                    const std::optional<QString> line = NextMarked(windows[which], mark, other[which]);
                    if (!line) {
                        // When one child has ended, both are stopped, and the empty list tells the
                        // caller to give up the test; the other would wait for a word that no
                        // longer comes.
                        ADD_FAILURE() << "window " << which << " ended without \"" << mark << "\": " << other[which];
                        for (QProcess &window : windows)
                            window.kill(), window.waitForFinished();
                        return QList<QString>();
                    }
                    heard << *line;
                }
                return heard;
            };
            // A round in words: "go" to both, midway from both, "on" to both, result from both.
            // The "on" is sent after both have come midway, which gives the same meeting as the
            // barrier between threads.
            tell("go\n");
            if (hear(kMidwayMark).isEmpty())
                return;
            tell("on\n");
            const QList<QString> results = hear(kResultMark);
            if (results.isEmpty())
                return;
            QString wrong;
            // The same judgement as in the test with threads, made from the texts that came
            // through the pipes.
            for (int which : {0, 1})
                if (results[which] != c.expected(which))
                    wrong += u" window %1: %2"_s.arg(which).arg(results[which]);
            if (c.wrong)
                wrong += c.wrong(db(), session);
            EXPECT_EQ(wrong, QString());
            wrongRounds += wrong.isEmpty() ? 0 : 1;
            // Both children are waiting for the next "go" now, so the tables can be reset on the
            // parent's connection.
            c.prepare(db());
        }
        for (int which : {0, 1}) {
            // Closing the pipe ends the child's loop. It then closes its connection and finishes
            // its test in the regular way.
            windows[which].closeWriteChannel();
            EXPECT_TRUE(windows[which].waitForFinished(-1));
            // What is left of the output holds the framework's summary. Exit code 0 would also
            // come from a child whose filter matched no test, so the line that tells of one passed
            // test is looked for as well.
            other[which] += QString::fromUtf8(windows[which].readAllStandardOutput());
            EXPECT_EQ(windows[which].exitCode(), 0) << other[which];
            EXPECT_TRUE(other[which].contains(u"[  PASSED  ] 1 test"_s)) << other[which];
        }
        EXPECT_EQ(wrongRounds, 0);
    }
}

}  // namespace quorin::test
