/*
 * Adds one module to the program whose contribution is its schema: a staging table for cards and
 * one for departments. The text of PackageCardColumns() is the single source for the cards: the
 * table declaration takes it as it stands, and the list of bare names is parsed from it, so the
 * two agree in content and order.
 */
#include "dalvent/DalventModule.h"

#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

class DalventModule : public Module {
public:
    QString name() const override { return u"dalvent"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareDalventTables(schema); }
};

}  // namespace

// Numbers as floats, texts as wide as the package keeps them (names and places wider), the remark
// as a long text.
QString PackageCardColumns()
{
    // The pieces are joined into one literal, so the comma ending a piece and the space opening
    // the next separate two columns; a lost comma would run two definitions together. An entry is
    // a name, a colon and a type.
    return u"serialnum:f, assetstype:v200, assetssortcode:v200, assetsmeasure:v200, serialcode:v200,"
           u" assetsname:v500, assetsstandard:v500, assetsusedate:f, assetsendusedate:f, yearcount:f,"
           u" usestate:v200, dpreciationtype:v200, assetslayadd:v500, assetsuser:v200, assetsdept:v200,"
           u" assetsprice:f, dpreciationadd:f, leftprice:f, groundarea:f, groundregperson:v200,"
           u" groundpropcode:v200, groundpropdate:f, groundregisterarea:f, groundassetstype:v200,"
           u" groundfundfrom:v200, propmodality:v200, assetsusewaytype:v200, assetsuseway:f, assetsuseway0:f,"
           u" assetsuseway1:f, hacklendsid1:f, assetsuseway2:f, hacklendsid2:f, assetsuseway3:f, assetsuseway4:f,"
           u" assetsuseway5:f, groundmanagedept:v200, groundsetpos:v500, groundprop:v200, assetsculgrade:v200,"
           u" assetsprodarea:v200, vehicleno:v200, assetsdispensedate:f, assetsmanager:v200, assetsfactoryno:v200,"
           u" vehexh:f, longmiles:f, vehpurpose:v200, assetsorganization:v200, assetsnum:f, housestructure:v200,"
           u" housebuildarea:f, unitbeararea:f, computerroomarea:f, meetingroomarea:f, carbarnarea:f,"
           u" distributionroomarea:f, houseusearea:f, basementarea:f, basementusearea:f, assetsusedate2:f,"
           u" housedeliverdate:f, useingdate:f, assetswriter:v200, assetswriterdate:f, assetschecker:v200,"
           u" assetscheckerdate:f, picname:v200, checkaccounts:v200, disposalmode:v200, getmode:v200, remarks:t"_s;
}

QStringList PackageCardColumnNames()
{
    // The names keep the order of the text: "serialnum:f, assetstype:v200" gives "serialnum", then
    // "assetstype".
    QStringList names;
    for (const db::ColumnDef &column : db::parseColumnList(PackageCardColumns()))
        names << column.name;
    return names;
}

void DeclareDalventTables(db::SchemaRegistry &schema)
{
    DeclareScratchTable(schema, QString::fromUtf16(kStagedCardsTable), PackageCardColumns(), u"dalvent"_s);
    DeclareScratchTable(schema, QString::fromUtf16(kStagedDepartmentsTable), u"deptid:v50, deptname:v200, grade:i"_s,
                        u"dalvent"_s);
}

const Module &dalventModule()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const DalventModule module;
    return module;
}

}  // namespace quorin::dalvent
