#pragma once
// The codes and texts the asset-verification packages share: the status digits and the condition
// texts they stand for, a vehicle's use, the date forms of their files, the years a card has been
// in use, the department code of a department entry, and the fixed texts of imported cards.

#include <QDate>
#include <QString>
#include <optional>

namespace quorin::verifypackages {

// The two text packages: semicolon lines (Jiuqi) and comma lines, each field followed by a comma.
enum class TextPackage { Jiuqi, Xian };

// "1" 在用, "2" 未使用, "3" 不需用, "4" 报损; empty for any other code.
QString ConditionOfPackageStatus(const QString &status);
// The reverse: the status digit of one of the four texts (trimmed); empty for any other text.
QString PackageStatusOfCondition(const QString &condition);
// Whether a package's status is 报损: its card has left the books.
bool IsLossStatus(const QString &status);
// The state a card read from a package takes in its kind (an AssetKinds key): disposed of for 报损,
// else in use.
QString CardStateOfPackageStatus(const QString &kind, const QString &status);

// A vehicle's use as the packages number it: "领导用车" 1 ... "接待用车" 5, "其他用车" and an empty
// use 6; empty for a use the packages do not know.
QString VehicleUseCode(const QString &use);
// The use of a package's number: 1 to 5 their texts, anything else "其它用车".
QString VehicleUseOfCode(const QString &code);

// A date of a semicolon file in one of the forms "YYYY年MM月DD日", "YYYY.MM.DD", "YYYY/MM/DD"
// ("2003.7.5", "98/12/1", "2003" alone, "2003年12月25日"), as ISO text; none when the result is no
// calendar day (or the form is none of the three).
std::optional<QString> PackageDate(const QString &text, const QString &form);
// A date of a comma file: "    /  /  " is 1990-01-01, otherwise year/month/day with the month and day
// optional ("2003/7", "2003"), or eight digits as the comma export writes them ("20030715"); none
// when the result is no calendar day.
std::optional<QString> CommaDate(const QString &text);
// The whole years from the year of an ISO date to today's; none when the date's first four
// characters are no number.
std::optional<int> YearsInUse(const QString &isoDate, const QDate &today);

// The code of a department entry: the text before "、", else its first five characters.
QString DepartmentCodeOfEntry(const QString &entry);

// What an imported card is given where the package has nothing: the department to rename later,
// who entered it, and the office keeping it.
inline constexpr const char16_t *kPlaceholderDepartment = u"00000、部门待更改";
inline constexpr const char16_t *kImportOperator = u"系统管理员";
inline constexpr const char16_t *kFinanceOffice = u"财务处";

}  // namespace quorin::verifypackages
