#pragma once
// The finance report window driven offscreen over the fixture unit A1 of FinanceUnitWorld.h: the
// program folder moved to a fresh one, the report year 2013, A1 the operator's unit.
#include <QTemporaryDir>

#include "../FinanceReportsDb.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/forms/Tfrm_czb_2009.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports::test {

class FinanceWindowFixture : public FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("nd"), QStringLiteral("2013")));
        SeedFinanceUnit(db());
        seedMore();
        session.CurUnitCode = QStringLiteral("A1");
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(m_previous);
    }
    // Further rows a fixture needs before the forms start.
    virtual void seedMore() {}

    static void chooseUnit(Tfrm_czb_2009 &form, const QString &code)
    {
        form.units->openUnit(code);
        clickGridRow(form.units->grid(), 0, QStringLiteral("a1"));
    }

    QTemporaryDir home;

private:
    QString m_previous;
};

}  // namespace quorin::financereports::test
