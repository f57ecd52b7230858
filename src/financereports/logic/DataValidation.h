#pragma once
// The data validation before a supervising department hands its annual data on: the cards of
// chosen units are tied to the national catalogue (jc_assetcatalog) afresh, ten counts tell which
// kinds hold cards whose class is no assignable entry or lies outside its kind's eleven class, and
// a repair behind a verification code makes the cards and disposals of every unit whole: new
// identifiers (of the other identified rows too, AssetKinds::identifiedRows), disposals carrying
// their cards' ones, catalogue entries found again, units of
// measure and names where empty, the rests of the split areas and values, line breaks and tabs out
// of the texts, and what it cannot mend (duplicate disposals, classes outside their kind, an
// unbalanced balance sheet of the report date) named.
//
// Every kind is read through its description (AssetKinds.h): its card and disposal tables, class,
// catalogue link, identifier, splits, defaults. The units a run works on are a run of the scratch
// table sjyz_units of the operator (level code, unit code, summary flag), within the operator's
// visible units; the form keeps the run it shows and hands it to the next. The preparation and the
// repair each write in one transaction, serialised with every other preparation and repair.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"

namespace quorin {
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}  // namespace db
}  // namespace quorin

namespace quorin::financereports {

void DeclareDataValidationTables(db::SchemaRegistry &schema);

// The repair's verification code: the setting 数据验证/验证码 of qmr.ini, "plowsuner" where it is
// missing. Never shown, written or logged.
QString RepairVerificationCode();

struct PreparationRequest {
    QStringList unitCodes;   // the units taken from the tree, in tree order
    QString classColumn;     // the cards' class column matched (GetClassifyTable() when empty)
};
// Data preparation: the units of the request (from the unit library, else the own cover) that the
// operator may see become the new run of units (replacing `previous`); their cards' catalogue
// entries are cleared and found again: furniture by the start of its class code, the kinds the
// catalogue is searched for by their exact code among the assignable entries. Returns the run.
ScratchRun PrepareValidation(const db::Database &db, const Session &session, const PreparationRequest &request,
                             const ScratchRun &previous = {});

struct ValidationCheck {
    QString content;   // 检测内容
    bool passed = true;
    QString repair;    // 修复方式
};
inline constexpr int kValidationChecks = 10;
// The ten counts over the run's units, in the grid's order: each kind's class within its eleven
// class (reporting units), equipment's entry assignable and of its own class (reporting units), and
// equipment's class among its kind's (every unit of the run).
QList<ValidationCheck> RunValidationChecks(const db::Database &db, const ScratchRun &units);
// The cards a check (1 to 10) finds: dwname, code, name, classifyno11, classifyno. Empty for
// another number.
ListQuery ValidationDetails(const ScratchRun &units, int check);

struct RepairRequest {
    QString code;         // the verification code as typed
    QString reportDate;   // the balance sheets checked ("YYYY-12-31" of the report year when empty)
    ScratchRun previous;  // the run of units the form shows, replaced
};
struct RepairResult {
    bool codeAccepted = false;   // false: nothing was done
    ScratchRun units;            // every visible unit of the unit library
    QStringList messages;        // what the repair found and could not mend, in order
};
// The repair over every unit of the unit library the operator may see, in one transaction; a code
// other than RepairVerificationCode() ends it before anything is read or written.
RepairResult RepairCardData(const db::Database &db, const Session &session, const RepairRequest &request);

}  // namespace quorin::financereports
