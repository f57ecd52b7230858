#include "financereports/forms/AnnualUploadCommands.h"

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "financereports/logic/AnnualChecks.h"
#include "ui/forms/BusyCursor.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

namespace {

// The upload console's command that opens it preset for the annual-report unload.
const QString kAnnualUnloadConsole = u"年报数据上报"_s;

ui::CommandAction CheckedUpload(AnnualUpload upload)
{
    return [upload](QWidget *) {
        {
            ui::BusyCursor busy;
            CheckAnnualUpload(DataM1().main(), Session::current().unitScopeOfVisibleUnits(), upload, AnnualReportYear());
        }
        ui::runCommand(kAnnualUnloadConsole);
    };
}

}  // namespace

QList<ui::Command> AnnualUploadCommands()
{
    ui::Command annual;
    annual.name = u"国资年报数据上报"_s;
    annual.caption = u"年报数据上报"_s;
    annual.group = u"国资年报表"_s;
    annual.menu = u"国资年报表"_s;
    annual.needsDefaultUnit = true;
    annual.action = CheckedUpload(AnnualUpload::Full);
    ui::Command operating;
    operating.name = u"经营资产数据上报"_s;
    // the 数据上报 of the operating-asset inventory's flow chart, beside its 数据汇总
    operating.caption = u"数据上报"_s;
    operating.group = u"资产经营性清查统计表"_s;
    operating.needsDefaultUnit = true;
    operating.action = CheckedUpload(AnnualUpload::OperatingAssets);
    return {annual, operating};
}

}  // namespace quorin::financereports
