#pragma once
// The category detail and summary query ("固定资产汇总明细表"): the cards held on the books (in use
// or idle) of one category (equipment, vehicles, buildings, land, furniture, books) of the
// window's chosen units, row by row or summed per unit, under the conditions of its panel; and the
// two classification trees from which a code is picked.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"

namespace quorin {
struct Session;
class UnitScope;
}  // namespace quorin

namespace quorin::analyses {

enum class CategoryTab { Equipment, Vehicles, Buildings, Land, Furniture, Books };

// The entries of "对应11类：" ("01 土地", "021.房屋", ... "11 .家具用具及其他").
QStringList ElevenClassEntries();

struct CategoryConditions {
    bool codeOn = false;
    QString code;              // the classification code begins with it
    bool namesOn = false;
    QStringList names;         // the name holds any of them
    bool excludedOn = false;
    QStringList excluded;      // the name holds none of them
    bool classesOn = false;
    QStringList classEntries;  // checked entries of ElevenClassEntries(): class11 begins with any entry's two characters
    bool datesOn = false;
    QString start;             // registration dates, "YYYY-MM-DD"
    QString end;
};
// The panel's condition for the tab (the eleven-class entries on the equipment and vehicle tabs
// only), typed texts bound and matched literally. Refused: a date that is no calendar date.
SqlCondition CategoryCondition(CategoryTab tab, const CategoryConditions &conditions);

// The tab's cards in use of the chosen units, every column, by unit name; and the same summed per
// unit name (num/price, buildarea/total, area/total, or recno/num/total for books).
ListQuery CategoryDetail(const ScratchRun &chosen, const UnitScope &scope, CategoryTab tab, const CategoryConditions &conditions);
ListQuery CategorySummary(const ScratchRun &chosen, const UnitScope &scope, CategoryTab tab, const CategoryConditions &conditions);

// A node of a classification tree: its text, the number a double click writes, its children.
struct ClassPickNode {
    QString text;
    int number = 0;
    QList<ClassPickNode> children;
};
QList<ClassPickNode> NationalClassTree();
QList<ClassPickNode> EducationClassTree();
// The code a picked number writes: a leading "0" when it has one digit.
QString PickedClassCode(int number);

}  // namespace quorin::analyses
