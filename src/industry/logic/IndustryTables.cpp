#include "industry/logic/IndustryTables.h"

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

namespace {

// The internal seven classes as the table prints them; 02 and 03 are the two parts of 专用设备.
void seedSevenClasses(const db::Database &db)
{
    const QList<QPair<const char16_t *, const char16_t *>> classes = {
        {u"01", u"房屋及构筑物"}, {u"02", u"专用设备-仪器"}, {u"03", u"专用设备-其它"},   {u"04", u"一般设备"},
        {u"05", u"图书"},         {u"06", u"文物及陈列品"},  {u"07", u"交通运输设备"}, {u"08", u"其他"},
    };
    for (const auto &[code, name] : classes)
        db.execute(u"insert into tj_classify6 (code, name) values (?, ?)"_s, {QString::fromUtf16(code), QString::fromUtf16(name)});
}

}  // namespace

void DeclareIndustryTables(db::SchemaRegistry &schema, const QString &owner)
{
    schema.table(u"tj_classify6"_s, u"code:v10, name:v100"_s, owner);
    schema.seed(u"industry: the seven internal classes"_s, seedSevenClasses, owner);
    schema.table(u"classify18"_s, u"code:v10, name:v100"_s, owner);
    schema.table(u"classhz"_s, u"code:v10, classifyno_qt:v100, name:v100, units:v20"_s, owner);
    // one row per class, then 专用设备 and 合  计; y11 the printed class label, y12 the row's place
    DeclareScratchTable(schema, u"tj_gz6zj"_s,
                        u"username:v50, classify:v10, y11:v10, y12:v10, name:v100, startnum:f, starttotal:f, addnum:f, "
                        "addtotal:f, subnum:f, subtotal:f, endnum:f, endtotal:f, dwbm:v50, dwname:v200, updwdm:v50, nd:v20"_s,
                        owner);
}

}  // namespace quorin::industry
