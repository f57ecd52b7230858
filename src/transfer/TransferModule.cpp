#include "transfer/TransferModule.h"

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "transfer/forms/Frm_bbjs.h"
#include "transfer/forms/Frm_copy.h"
#include "transfer/forms/Frm_sgdr.h"
#include "transfer/forms/Frm_zcbf.h"
#include "transfer/logic/TransferTables.h"
#include "transfer/logic/UploadStamp.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/BusyCursor.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

const QString kTransferGroup = u"数据传送"_s;

// "上报数据卸出": stamps the unit's tables for its upload. A refusal or a failure reaches the
// registry, which shows it.
void stampForUpload(QWidget *parent)
{
    StampRequest request;
    request.year = StampYear();
    StampResult result;
    {
        ui::BusyCursor busy;
        result = StampUnitTables(DataM1().main(), Session::current(), request);
    }
    // The upload console that writes the file after the stamping is not part of the program yet;
    // until it is, the command ends with the stamping and says so.
    ui::Inform(parent, u"已在%1个数据表中写入本单位（%2 %3）的代码、名称和%4年度。写上报文件的窗口尚未提供。"_s.arg(result.tables)
                           .arg(result.unitCode, result.unitName, result.year));
}

class TransferModule : public Module {
public:
    QString name() const override { return u"transfer"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareTransferTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        ui::Command stamp;
        stamp.name = u"N197"_s;
        stamp.caption = u"上报数据卸出"_s;
        stamp.group = kTransferGroup;
        stamp.needsDefaultUnit = true;
        stamp.action = &stampForUpload;
        commands.add(std::move(stamp));
        commands.add(QList<ui::FormCommand>{
            {u"本年数据导入到往年数据库中"_s, u"本年数据导入到往年数据库中"_s, ui::formOf<TFrm_sgdr>(), kTransferGroup},
            {u"报盘数据拷贝"_s, u"报盘数据拷贝"_s, ui::formOf<Tfrm_bbjs>(), kTransferGroup, false, u"维护"_s},
            {u"二级单位数据管理"_s, u"二级单位数据管理"_s, ui::formOf<TFrm_zcbf>(), kTransferGroup, true, u"维护"_s},
            {u"报表数据拷贝"_s, u"报表数据拷贝"_s, ui::formOf<TFrm_copy>(), kTransferGroup, true},
        });
    }
};

}  // namespace

const Module &transferModule()
{
    static const TransferModule module;
    return module;
}

}  // namespace quorin::transfer
