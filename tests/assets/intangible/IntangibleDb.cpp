#include "IntangibleDb.h"

#include "assets/books/BooksModule.h"
#include "assets/equipment/EquipmentModule.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/other/OtherModule.h"
#include "statistics/StatisticsModule.h"
#include "ui/CoreModule.h"

namespace quorin::intangible::test {

void IntangibleDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without the
    // subsystem's rows
    assets::test::ProgramModules().add(ui::coreModule());
    // the statistics of unaccepted assets read every card table and write the class statistics'
    // result tables
    for (const Module *module : {&equipment::equipmentModule(), &furniture::furnitureModule(), &books::booksModule(),
                                 &other::otherModule(), &statistics::statisticsModule()})
        assets::test::ProgramModules().add(*module);
    assets::test::ProgramModules().add(intangibleModule());
    QStringList &tables = assets::test::ProgramTables();
    for (const char *table : {"wxzc", "wxfj", "wxbs", "wxzctemp", "zjgc", "cardtrail", "apparatus", "accessory", "fitment",
                              "books", "relic", "clothing", "things", "earth", "base"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

}  // namespace quorin::intangible::test
