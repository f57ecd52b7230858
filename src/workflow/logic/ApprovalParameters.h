#pragma once
// The approval-flow parameter sets and the approval-amount warnings, kept by the parameter form.
// A set is filed under an administrative level and expanded into one limit row per checked
// industry and asset class (ApprovalLimits.h); the expansion is identified by the set's name and
// business type and replaced or deleted as a group by that pair.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace quorin::db {
class Database;
}

namespace quorin::workflow {

// "请先选择左边的树形中对应的级别！"
QString ChooseLevelFirstText();

// The levels a set is filed under: "国家级" 1 ... "乡级" 5; 0 for any other text.
int LevelOfNode(const QString &text);
// The warnings' business types: "资产购置" 1 ... "资产对外投资" 6; 0 for any other text.
int WarningTypeOfNode(const QString &text);

QStringList BusinessTypeChoices();   // "购置", "处置", "担保", "出租/出借", "对外投资"
QStringList UnitNatureChoices();     // "行政单位", "财政补助", "经费自理", "企业化管理"
// The industries offered for a unit nature: the administrative list for "行政单位", the
// institution list for the three other natures, nothing for any other text.
std::optional<QStringList> IndustriesOfNature(const QString &nature);
// The lists of the warning dialog, "全部" first.
QStringList WarningIndustryChoices();
QStringList WarningCategoryChoices();

// The search of the set list; an empty filter matches everything.
struct ParameterSetFilter {
    QString name, businessType, nature, industry, classes;
};
// The sets of a level (with level 0 none), with the action cells "修改" (xg) and "删除" (sc).
QList<QVariantMap> ParameterSetRows(const db::Database &db, int level, const ParameterSetFilter &filter = {});

struct ParameterSet {
    QString name;
    QString businessType;
    QString nature;
    QStringList industries;   // the checked ones, in list order
    QStringList classNames;
    QStringList classCodes;   // the i-th code belongs to the i-th name
    QString supervisorLimit;  // as typed
    QString unitLimit;        // as typed
};

// Saves a set in one transaction: a new one (editedId empty) under the level, an edited one in
// place (its level unchanged; `loaded` the row as the list showed it). The expansion rows of the
// set's name and business type are replaced by one row per industry and class; an edit that
// renames the set drops the rows of its old name and type as well. Refuses with the form's
// messages: "请输入有效的审批金额上限", "主管审批上限应上于单位自审批上限", the four empty fields, a
// value longer than its column (CheckRowValues, the set's row and each limit row),
// ChooseLevelFirstText() for a new set without a level; and when another operator changed or
// deleted the edited set since it was listed, or an edit comes without the row it was made on.
void SaveParameterSet(const db::Database &db, const ParameterSet &set, int level, std::optional<qint64> editedId = {},
                      const QVariantMap &loaded = {});
// Deletes a set and every expansion row of its name and business type; refused with
// ChangedByOtherText() when the set is gone or (`loaded` the row as the list showed it) changed.
void DeleteParameterSet(const db::Database &db, qint64 id, const QVariantMap &loaded = {});

// The warnings of a business type (1-6; 0 lists those without one), with "修改", "删除" and the
// toggle cell qidomh ("停用" for an active row, "启用" for an inactive one).
QList<QVariantMap> WarningRows(const db::Database &db, int businessType);

struct Warning {
    QString name;
    QString nature;
    QStringList industries;   // "全部" is left out
    QStringList categories;   // "全部" is left out
    QString reservedAmount = QStringLiteral("0");
    QString checkPeriod = QStringLiteral("0");
    bool active = false;
};
// A new warning of the business type, or the edited one in place (its type unchanged; `loaded` the
// row as the list showed it, refused when another operator changed or deleted it since, or when
// missing). A value longer than its column is refused (CheckRowValues) before anything is written.
void SaveWarning(const db::Database &db, const Warning &warning, int businessType, std::optional<qint64> editedId = {},
                 const QVariantMap &loaded = {});
// Deleting a warning and turning it on when it is off and off when it is on are refused with
// ChangedByOtherText() when the warning is gone or (`loaded` the row as the list showed it) changed.
void DeleteWarning(const db::Database &db, qint64 id, const QVariantMap &loaded = {});
void ToggleWarning(const db::Database &db, qint64 id, const QVariantMap &loaded = {});

}  // namespace quorin::workflow
