#pragma once
// The all-assets unions: vrk_allzc, one row per card of every tangible category under Chinese
// column names (unit, category, card number, name, class, figures, state), and vrk_allzc2, the
// same cards numbered by category for the summary by state. They are made over the card tables
// (UNION ALL), so a card is listed exactly once, and read as derived tables of each query.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorin::db {
class Database;
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::analyses {

// The eight categories in the view's order: 设备, 家具, 房屋, 图书, 土地, 被服, 文物及陈列品, 牲畜.
QStringList AllAssetCategories();
// The states of the cards, each with its name, in the order of their codes: 0 在用, 1 已处置, 2 盘亏,
// 3 盘盈, 4 未验收, 8 闲置 (the kinds' description names them).
QList<QPair<int, QString>> AssetStateRows();
// The kind of the class_hzfx rows of the summary by state: "按现状汇总".
inline QString StateSummaryKind() { return QStringLiteral("按现状汇总"); }
// The two unions as derived tables of a query's from clause, under the aliases vrk_allzc and
// vrk_allzc2: "select ... from " + AllAssetsTable() + " where ...".
QString AllAssetsTable();
QString AssetsByStateTable();
// The union of vrk_allzc of the cards held on the books alone (each kind's held set: in use or
// idle), under the same alias.
QString HeldAssetsTable();
// Declares the upgrade step that drops views of those names an earlier version kept.
void DeclareAllAssetsViews(db::SchemaRegistry &schema);

}  // namespace quorin::analyses
