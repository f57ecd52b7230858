#include "assets/books/BooksModule.h"

#include "assets/books/forms/Frm_tscwzs.h"
#include "assets/books/forms/Frm_tsbs.h"
#include "assets/books/forms/Frm_tsbscx.h"
#include "assets/books/forms/Frm_tscx.h"
#include "assets/books/forms/Frm_tsdxcx.h"
#include "assets/books/forms/Frm_tsgl.h"
#include "assets/books/forms/Frm_tsjj.h"
#include "assets/books/forms/Frm_tsk.h"
#include "assets/books/forms/Frm_tsmx.h"
#include "assets/books/forms/Frm_tsqc.h"
#include "assets/books/logic/BookQueries.h"
#include "assets/books/logic/BookTables.h"
#include "assets/common/logic/CardStore.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

class BooksModule : public Module {
public:
    QString name() const override { return u"books"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareBookTables(schema);
        DeclareBookQueryFields(schema);
        // Two workstations must never store one book number twice in a unit: numbers are unique
        // per unit, disposed cards included (a summary database holds units that number alike).
        // The key over the whole table that older databases hold is dropped first.
        schema.upgrade(
            u"books: unique number per unit"_s,
            [](const db::Database &db) {
                assets::ReplaceUniqueCodes(db, u"books"_s, u"ux_books_code"_s, {u"dwbm"_s, u"code"_s},
                                           u"ux_books_unit_code"_s, u"图书编号"_s);
            },
            name());
    }
    void registerCommands(ui::CommandRegistry &commands) const override;
};

void BooksModule::registerCommands(ui::CommandRegistry &commands) const
{
    const QString books = u"图书管理"_s;
    // Commands are known by the component name of their menu item. The register's menu item and
    // its popup item need the default unit.
    commands.add(QList<ui::FormCommand>{
        {u"N100"_s, u"图书登记"_s, ui::formOf<TFrm_tsgl>(), books, true},
        {u"N102"_s, u"图书处置登记"_s, ui::formOf<TFrm_tsbs>(), books, false},
        {u"N114"_s, u"图书处置查询"_s, ui::formOf<TFrm_tsbscx>(), books, false},
        // the register's popup item: the same form from the popup menu, no side-panel item of its own
        {u"N117"_s, u"图书管理"_s, ui::formOf<TFrm_tsgl>(), {}, true, u"弹出菜单"_s},
        {u"N110"_s, u"图书资料增减表"_s, ui::formOf<TFrm_tsjj>(), books, false},
        {BookCheckCommand(), u"图书资料清查表"_s, ui::formOf<TFrm_tsqc>(), books, false},
        {u"N118"_s, u"财务决算数据录入"_s, ui::formOf<TFrm_tscwzs>(), books, false},
    });
    // The queries, the account and the prints.
    const QString queries = u"图书管理 / 查询统计"_s;
    commands.add(QList<ui::FormCommand>{
        {u"N111"_s, u"单项查询"_s, ui::formOf<TFrm_tsdxcx>(), books, false, queries},
        {u"N112"_s, u"组合查询"_s, ui::formOf<Tfrm_tscx>(), books, false, queries},
        {u"N107"_s, u"图书资料财产账"_s, ui::formOf<TFrm_tsmx>(), books, false},
        {u"N131"_s, u"入库验收清单和卡片"_s, ui::formOf<TFrm_tsk>(), books, false},
    });
}

}  // namespace

const Module &booksModule()
{
    static const BooksModule module;
    return module;
}

}  // namespace quorin::books
