#include "IntangibleDb.h"

#include "assets/intangible/IntangibleModule.h"
#include "ui/CoreModule.h"

namespace quorin::intangible::test {

void IntangibleDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without the
    // subsystem's rows
    assets::test::ProgramModules().add(ui::coreModule());
    assets::test::ProgramModules().add(intangibleModule());
    QStringList &tables = assets::test::ProgramTables();
    for (const char *table : {"zjgc", "wxzc", "wxfj", "wxbs", "wxzctemp", "cardtrail"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

}  // namespace quorin::intangible::test
