// Code lists, catalogues, class tables, thresholds and the dictionaries that arrive with the
// installation. Codes are text (a leading zero matters); names leave room for long Chinese names.

#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

using db::SchemaRegistry;

void declareCodeTables()
{
    SchemaRegistry &r = SchemaRegistry::instance();

    // Named code lists, one row per entry. bz is a yes/no flag (0/1); fieldname keys the value
    // lists of the combined queries; up and user_tel belong to the list "领/管员".
    r.table(QStringLiteral("classify"),
            QStringLiteral("classify:v50, code:v50, name:v200, dwbm:v50, fieldname:v50, up:v200, user_tel:v50, bz:i,"
                           "updwdm:v50, dwname:v200, nd:v10"));
    r.index(QStringLiteral("classify"), QStringLiteral("ix_classify_list"), {QStringLiteral("classify"), QStringLiteral("code")});
    r.index(QStringLiteral("classify"), QStringLiteral("ix_classify_fieldname"), {QStringLiteral("fieldname")});

    // The national classification catalogue; fathercode also carries the life in years of a class
    // whose catalogue entry gives one.
    r.table(QStringLiteral("classname"), QStringLiteral("classifyno:v50, name:v200, fathercode:v50"));
    r.index(QStringLiteral("classname"), QStringLiteral("ix_classname_classifyno"), {QStringLiteral("classifyno")});
    // The industry (internal) class list and the national code it gives a card.
    r.table(QStringLiteral("classname_dk"), QStringLiteral("classifyno:v50, name:v200, classify11:v50"));
    r.index(QStringLiteral("classname_dk"), QStringLiteral("ix_classname_dk_classifyno"), {QStringLiteral("classifyno")});
    r.table(QStringLiteral("country"), QStringLiteral("dm:v20, mz:v100"));

    // The six and eleven statistical classes ("01".."06", "01".."11") and the bare class codes.
    r.table(QStringLiteral("classify6"), QStringLiteral("code:v10, name:v100"));
    r.table(QStringLiteral("classify11"), QStringLiteral("code:v10, name:v100"));
    r.table(QStringLiteral("class11"), QStringLiteral("code:v10"));

    // Asset names the class statistics leave out of their counts (kept with the catalogues).
    r.table(QStringLiteral("sbdate"), QStringLiteral("name:v200"));
    // Thresholds of what counts as a fixed asset: base for single items, base1 for unit prices.
    r.table(QStringLiteral("base"), QStringLiteral("base:f, base1:f"));

    // Dictionaries copied in at every start. Row ids are kept as text because the card tables
    // hold them as text (classifyno_id) and join on them.
    r.table(QStringLiteral("jc_assetcatalog"),
            QStringLiteral("rwid:v50, stdcode:v50, stdname:v200, levels:i, cartsort11:v10"));
    r.index(QStringLiteral("jc_assetcatalog"), QStringLiteral("ix_jc_assetcatalog_stdcode"), {QStringLiteral("stdcode")});
    r.table(QStringLiteral("jc_financesattach"), QStringLiteral("rwid:v50, rwid1:v50, stdcode:v50, stdname:v200"));
    r.table(QStringLiteral("jc_industrysort"), QStringLiteral("rwid:v50, stdcode:v50, stdname:v200"));
    r.table(QStringLiteral("dict_tb_hxjq"),
            QStringLiteral("f_jqtablename:v100, f_jqfieldname:v100, f_sheetid:v50, f_colnum:i, f_rownum:i"));
    // The finance code list the finance interfaces fill per unit.
    r.table(QStringLiteral("jc_bmls"),
            QStringLiteral("id:id, g_id:v50, rwid:v50, stdcode:v50, stdname:v100, orgid:v50, ztyear:v50, classify:v50,"
                           "dwbm:v50, unitid:v50, xx_1:v50"));

    // The field dictionary of the combined queries: one row per card column an operator may put in
    // a condition (tableno: the register's table number; each register fills its own). fieldtype "A"
    // is a text column; any other type a number. A field with a value list (islist 1) reads it
    // from listtable: the rows of the code list listname when that is set, else the rows whose
    // fieldname is the field's.
    r.table(QStringLiteral("sysdata"),
            QStringLiteral("tableno:v3, fieldno:v3, tablename:v50, tablecaption:v100, fieldname:v50, fieldcaption:v100,"
                           "islist:i, listtable:v50, listname:v50, fieldtype:v2"));
    r.index(QStringLiteral("sysdata"), QStringLiteral("ix_sysdata_tableno"), {QStringLiteral("tableno"), QStringLiteral("fieldno")});
    // The field picker's choice, one row per operator (djh); the combined queries hold the choice
    // in the picker itself and never post a row here.
    r.table(QStringLiteral("tempsql"), QStringLiteral("fieldname:v50, djh:v10"));
}

}  // namespace quorin::schema::detail
