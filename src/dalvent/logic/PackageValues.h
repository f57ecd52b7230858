#pragma once
// Values as the inventory packages write and read them: eight-digit dates, the use-direction and
// use-state codes, department codes, the six-class code, the category a package card goes to.
// Pure functions without a database, shared by every exchange of Dalvent.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorin::dalvent {

// "yyyymmdd" that is a calendar date -> "yyyy-mm-dd"; anything else -> empty.
QString PackageDate(const QString &digits);
// "yyyy-mm-dd" (a calendar date) -> yyyymmdd; nullopt otherwise.
std::optional<qint64> PackageDateNumber(const QString &isoDate);
// 2007 less the year of the ISO date; 0 when it is no date.
int YearsTo2007(const QString &isoDate);
// The price of one item: amount / quantity, the amount itself when the quantity is no number
// above 0.
double UnitPriceOf(double amount, const QString &quantity);
// The use-direction code ("01" .. "05") as the main tables keep it: "自用", "出租", ...; other
// codes: empty.
QString UseDirectionText(const QString &code);
// The use-state code ("01" .. "05"): "在用", "未使用", ...; other codes: empty.
QString UseStateText(const QString &code);
// A package department code as the main database keys it: three characters -> "00" + code.
QString DepartmentKey(const QString &code);
// A department code as the package's dept keeps it: five characters -> "0000" + code, other
// lengths "00" + code.
QString ExportDeptId(const QString &code);
// The parts of a department entry "00101.财务科": the first five characters, the three after
// them, and the padded package id of the code.
QString FirstFive(const QString &department);
QString MiddleThree(const QString &department);
QString PaddedDept(const QString &department);
// The six-class code of a national class code; nullopt when its first two characters are no
// number.
std::optional<QString> SixClassCode(const QString &classCode);

// The five categories an exchange of package cards may leave out.
struct CategoryChoice {
    bool land = true;
    bool buildings = true;
    bool equipment = true;
    bool books = true;
    bool furniture = true;
    // The package categories (AssetsType) left out.
    QStringList excludedTypes() const;
    // The lines shown to the operator before an import: one per category left out.
    QStringList selectionText() const;
};

// The asset kind (core/data/AssetKinds.h key) a package card of the category and class code goes
// to; nullopt for a card no register takes.
std::optional<QString> PackageKindOf(const QString &assetsType, const QString &sortCode);

// The department entries of a unit by department key, "code.name" ("." when a code has none).
class OfficeTexts {
public:
    explicit OfficeTexts(const QHash<QString, QString> &namesByCode) : m_names(namesByCode) {}
    QString of(const QString &packageCode) const;

private:
    QHash<QString, QString> m_names;
    // the entries made so far, by package code: a package names few departments over many cards
    mutable QHash<QString, QString> m_made;
};

}  // namespace quorin::dalvent
