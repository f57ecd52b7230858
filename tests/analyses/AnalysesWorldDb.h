#pragma once
// The database of the analyses tests: the transfer tests' database (every register's tables, the
// class statistics' result tables) with the analyses' own tables, which are emptied before each test.

#include "AnalysesDb.h"

namespace quorin::analyses::test {

class AnalysesWorldDb : public AnalysesDb {
protected:
    void SetUp() override
    {
        // emptied before each test whichever fixture of the program added the module
        QStringList &tables = assets::test::ProgramTables();
        for (const char *t : {"gzhbtj", "gzhbjj", "classifycl", "fztj", "ghzb", "xmname"})
            if (!tables.contains(QLatin1String(t)))
                tables << QString::fromLatin1(t);
        AnalysesDb::SetUp();
    }
};

}  // namespace quorin::analyses::test
