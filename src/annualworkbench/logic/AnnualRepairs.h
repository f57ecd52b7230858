#pragma once
// Validation and repairs of the annual report data: the re-stamp of the row seals of one unit or
// of every unit's balance sheets, the repair of land and building addresses, the in-city status of
// land, buildings and leases, and the two unit-list commands that change a unit's level code or
// its superior unit's code.
//
// Each command is one transaction within the operator's unit scope, serialised with every other
// run of it (RunLock); a refusal or a failure leaves the data as it was.

#include <QString>
#include <QStringList>

#include "annualworkbench/logic/ServiceCode.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualworkbench {

// The unit shown on the cover and the report year: the re-stamp takes its code and name from the
// cover, as the units' seals compose them.
struct RestampRequest {
    QString year;
    QString unitCode;   // the cover's a7
    QString unitName;   // the cover's a1
    ServiceAnswer service;
};

// 数据验证: the seals of the unit's rows of the year in the eight sealed tables, each row written
// with the seal of its own values (rows sharing a code each get their own). Refuses a wrong
// service code with ServiceCodeRefusedText() before anything is read. Returns the rows whose seal
// changed.
int RestampUnit(const db::Database &db, const UnitScope &scope, const RestampRequest &request,
                const ServiceCodeSettings &settings = ServiceCodeSettings::fromSettings());

// 批量验证: the same for the balance sheets and fixed-asset tables of every unit of the year
// within the scope. Returns the rows whose seal changed.
int RestampBalanceSheets(const db::Database &db, const UnitScope &scope, const QString &year, const ServiceAnswer &service,
                         const ServiceCodeSettings &settings = ServiceCodeSettings::fromSettings());

// The provincial capital, its five urban districts and the two in-city status words (qmr.ini
// section "年报修复": 省会, 城区 as a list divided by commas, 城区内, 城区外).
struct CapitalSettings {
    QString capital;
    QStringList districts;
    QString inCityWord;
    QString outOfCityWord;

    QString inCity() const { return QStringLiteral("1.") + inCityWord; }
    QString outOfCity() const { return QStringLiteral("2.") + outOfCityWord; }

    static CapitalSettings defaults();
    static CapitalSettings fromSettings();
};

// 自动修复: land and building addresses of the year, every unit within the scope. An address of at
// most one character (not "无", not NULL) takes the unit's address of the year when that has five
// characters or more; one of two to four characters (not "无") gets the capital's name in front.
// Refuses a wrong service code. Returns the rows changed.
int RepairAddresses(const db::Database &db, const UnitScope &scope, const QString &year, const ServiceAnswer &service,
                    const CapitalSettings &capital = CapitalSettings::fromSettings(),
                    const ServiceCodeSettings &settings = ServiceCodeSettings::fromSettings());

// The in-city status is_zrzc of land, buildings and leases of every year and unit within the
// scope: in-city where the address names the capital and one of its districts, then out-of-city
// where it is still empty. Returns the rows changed.
int RefreshInCityStatus(const db::Database &db, const UnitScope &scope,
                        const CapitalSettings &capital = CapitalSettings::fromSettings());

// 修改层次码: the unit's level code in the unit library and the annual unit list of every year (and
// the own unit's cover when it is the own unit); the units below it, whose codes begin with its
// old one, get the new code in front of the rest of theirs; then the annual rows carry the codes
// (RefreshAnnualUnitTable). Refuses a code shorter than three characters or of a length that is no
// multiple of three.
struct LevelCodeChange {
    QString unitCode;    // dwdm of the current unit record
    QString levelCode;   // as typed
};
void ChangeLevelCode(const db::Database &db, const UnitScope &scope, const LevelCodeChange &change);

// 修改上级代码: updwdm of the unit's asset cards and the rows kept on them, and of its annual rows,
// covers and finance-format sets of the year, and of its annual unit list row of the year. Refuses
// a code shorter than nine characters, and a year that is no whole number.
struct ParentCodeChange {
    QString unitCode;     // dwdm of the current unit record
    QString parentCode;   // as typed
    QString year;         // the report year
};
void ChangeParentCode(const db::Database &db, const UnitScope &scope, const ParentCodeChange &change);

// The messages of the commands.
QString LevelCodeTooShortText();      // 单位层次码必须大于3位数
QString LevelCodeFormatText();        // 单位层次码格式必须为xxx!xxx位数
QString ParentCodeTooShortText();     // 上级单位编码不能小于9位数

}  // namespace quorin::annualworkbench
