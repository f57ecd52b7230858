/*
 * Describes the exchange with the network edition as data: a list of steps, each tying one network
 * table to the cards or disposals of one asset kind. A step's bindings pair network columns with
 * Col meanings, and ColumnOf turns a meaning into the local column only when a run asks for it,
 * from the kind's description. BuildSteps makes the list once; UploadSteps hands it out and
 * DownloadSteps points into it. NetworkTables derives the expected tables and columns from the
 * same steps, so a binding added to a step is also checked when the connection is opened.
 */
#include "networkexchange/logic/NetworkSteps.h"

#include <stdexcept>

#include "core/data/AssetKinds.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

// The kind's column, refused when the description leaves it empty.
QString Required(const AssetKind &kind, Col col, const QString &column)
{
    // An undescribed meaning is a mistake in the program's tables and not in the data, hence a
    // standard exception and no Refusal. The message gives the kind's key and the number of the
    // Col.
    if (column.isEmpty())
        throw std::out_of_range(QStringLiteral("%1: meaning %2 not described").arg(kind.key).arg(int(col)).toStdString());
    return column;
}

// One-letter names keep the binding tables below readable; they stand for how a value is
// converted, not for a local column type.
constexpr ValueKind T = ValueKind::Text;
constexpr ValueKind N = ValueKind::Number;
constexpr ValueKind W = ValueKind::Whole;
constexpr ValueKind M = ValueKind::MoneyText;
constexpr ValueKind Q = ValueKind::Quotient;
constexpr ValueKind N1 = ValueKind::NumberOrOne;
constexpr ValueKind N0 = ValueKind::NumberOrZero;

// A binding both ways with one kind, with another kind back, or one way only.
Binding Both(const QString &network, Col col, ValueKind kind = T) { return {network, col, kind, kind, {}}; }
// The first kind applies on the way up, the second on the way down. With T and N1 a floor leaves
// as text and is read back by the NumberOrOne rule.
Binding UpDown(const QString &network, Col col, ValueKind up, ValueKind down) { return {network, col, up, down, {}}; }
// Without a down kind the download leaves the column out of its select. This is how several
// network columns can be filled from one local column while a single one of them is read back.
Binding Up(const QString &network, Col col, ValueKind up = T) { return {network, col, up, std::nullopt, {}}; }
// Col::Fixed has no local column and ColumnOf throws for it, so code going through the bindings
// has to test for it first, as the download does.
Binding FixedText(const QString &network, const QString &text) { return {network, Col::Fixed, ValueKind::Fixed, std::nullopt, text}; }

// A global with its own initialisation, so the steps must not be built while another source file's
// globals are still being initialised.
const QString kOperator = u"系统管理员"_s;

// Two meanings go up twice: Value into DVPRICE and MONEYS, Acquired into SCDATE and BUYDATE.
// DVPRICE and SCDATE are the ones read back. Vehicles picks out some of these bindings by their
// exact network name, so a changed spelling here has to be changed there too.
QList<Binding> EquipmentCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"DVCODE"_s, Col::Code), Both(u"dvname"_s, Col::Name),
            Both(u"DVXH"_s, Col::Model), Both(u"DVGG"_s, Col::Standard), Both(u"FACTORY"_s, Col::Maker),
            Both(u"ADDR"_s, Col::StoragePlace), Both(u"PZNO"_s, Col::Voucher), Both(u"FPNO"_s, Col::Invoice),
            Both(u"DVPRICE"_s, Col::Value, N), Both(u"DVNUM"_s, Col::Count, W), Both(u"UNITS"_s, Col::Measure),
            Up(u"MONEYS"_s, Col::Value, N), Both(u"STATES"_s, Col::Status), Both(u"BUYMEN"_s, Col::Purchaser),
            Both(u"CHECKER"_s, Col::Receiver), Both(u"KEEPER"_s, Col::Keeper), Both(u"USEDEP"_s, Col::Department),
            Both(u"SCDATE"_s, Col::Acquired), Up(u"BUYDATE"_s, Col::Acquired), Both(u"REGDATE"_s, Col::Registered),
            Both(u"REMARK"_s, Col::Remark)};
}

// The equipment bindings turned one way, with the people and dates drawn from other meanings,
// followed by the columns that vehicles alone have. Nothing here has a down kind, in keeping with
// DownloadSteps, which leaves the vehicles' box out.
QList<Binding> Vehicles()
{
    QList<Binding> b;
    for (const Binding &e : EquipmentCards()) {
        // Up keeps the network name, meaning and up kind but no text. That is enough while
        // EquipmentCards has no FixedText binding; one added there would arrive here without its
        // text.
        Binding up = Up(e.network, e.col, e.up);
        // BUYMEN and CHECKER both take the keeper and KEEPER takes the purchaser, the other way
        // round from equipment. Both purchase dates come from AccountDate in place of Acquired.
        if (e.network == u"BUYMEN"_s || e.network == u"CHECKER"_s)
            up.col = Col::Keeper;
        else if (e.network == u"KEEPER"_s)
            up.col = Col::Purchaser;
        else if (e.network == u"SCDATE"_s || e.network == u"BUYDATE"_s)
            up.col = Col::AccountDate;
        b << up;
    }
    b << Up(u"CHECODE"_s, Col::Plate) << Up(u"CHEFDJH"_s, Col::Engine) << Up(u"CHEPQL"_s, Col::Displacement)
      << Up(u"CHEDPHM"_s, Col::Chassis) << Up(u"CHEUSE"_s, Col::VehicleUse);
    return b;
}

// The appraised value and the proceeds go up as MoneyText and come back as numbers. DValue fills
// DVdPRICE and MONEYS and is read from DVdPRICE. The vehicles' disposals use this list unchanged,
// and FurnitureDisposals rewrites parts of it.
QList<Binding> EquipmentDisposals()
{
    return {Both(u"classno"_s, Col::DClass), Both(u"DVCODE"_s, Col::DCode),
            UpDown(u"moneyjudge"_s, Col::DAppraised, M, N), UpDown(u"moneydeal"_s, Col::DProceeds, M, N),
            Both(u"PZNO"_s, Col::DVoucher), Both(u"DVdPRICE"_s, Col::DValue, N), Both(u"DVdNUM"_s, Col::DCount, W),
            Up(u"MONEYS"_s, Col::DValue, N), Both(u"usedep"_s, Col::DDepartment), Both(u"backdep"_s, Col::DReceiver),
            Both(u"passno"_s, Col::DFile), Both(u"dealdate"_s, Col::DDate), Both(u"dealtype"_s, Col::DManner),
            Both(u"remark"_s, Col::DRemark), FixedText(u"operator"_s, kOperator)};
}

// Unlike equipment, furniture has a unit price of its own in fmprice, apart from the value in
// MONEYS. The dates differ as well: Acquired is tied to buydate, while scdate only receives the
// registration date.
QList<Binding> FurnitureCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"fmcode"_s, Col::Code), Both(u"fmname"_s, Col::Name),
            Both(u"fmxh"_s, Col::Model), Both(u"fmgg"_s, Col::Standard), Both(u"FACTORY"_s, Col::Maker),
            Both(u"ADDR"_s, Col::StoragePlace), Both(u"PZNO"_s, Col::Voucher), Both(u"FPNO"_s, Col::Invoice),
            Both(u"fmprice"_s, Col::UnitPrice, N), Both(u"fmnum"_s, Col::Count, W), Both(u"UNITS"_s, Col::Measure),
            Both(u"MONEYS"_s, Col::Value, N), Both(u"STATES"_s, Col::Status), Both(u"useway"_s, Col::UseDirection),
            Both(u"usedep"_s, Col::Department), Both(u"buymen"_s, Col::Purchaser), Both(u"checker"_s, Col::Receiver),
            Both(u"keeper"_s, Col::Keeper), Up(u"scdate"_s, Col::Registered), Both(u"buydate"_s, Col::Acquired),
            Both(u"regdate"_s, Col::Registered), Both(u"remark"_s, Col::Remark), FixedText(u"operator"_s, kOperator)};
}

QList<Binding> FurnitureDisposals()
{
    QList<Binding> b;
    for (const Binding &e : EquipmentDisposals()) {
        // The comparisons respect case and spelling; a name that matches none of them falls
        // through to the last branch and keeps its equipment binding. As fmdprice receives a
        // quotient, it cannot give DValue back: with a value of 900 and a count of 3 it holds 300.
        // MONEYS, one way for equipment, is therefore bound both ways here.
        if (e.network == u"DVCODE"_s)
            b << Both(u"fmcode"_s, Col::DCode);
        else if (e.network == u"DVdPRICE"_s)
            b << Up(u"fmdprice"_s, Col::DValue, Q);   // value ÷ count
        else if (e.network == u"DVdNUM"_s)
            b << Both(u"fmdnum"_s, Col::DCount, W);
        else if (e.network == u"MONEYS"_s)
            b << Both(u"MONEYS"_s, Col::DValue, N);
        else
            b << e;
    }
    return b;
}

// For buildings Count is the floor area, exchanged with buildarea as a number that may have
// decimals. Names such as BULIDDATE go into the SQL and the table check exactly as spelled, so
// they are not to be tidied.
QList<Binding> HouseCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"hscode"_s, Col::Code), Both(u"hsname"_s, Col::Name),
            UpDown(u"floor"_s, Col::Floor, T, N1), Both(u"housecard"_s, Col::Certificate),
            Both(u"PZNO"_s, Col::Voucher), Both(u"buildarea"_s, Col::Count, N),
            Both(u"HOLDAREA"_s, Col::OccupiedArea, N), Both(u"USEAREA"_s, Col::UsedArea, N),
            Both(u"LENDAREA"_s, Col::LetArea, N), Both(u"HOUSECOST"_s, Col::Value, N), Both(u"ADDR"_s, Col::Place),
            Both(u"STRUCTURE"_s, Col::Model), Both(u"MONEYWAYS"_s, Col::Outlay), Both(u"USEBY"_s, Col::BuildingUse),
            Both(u"STATES"_s, Col::Status), Both(u"USEDEP"_s, Col::Department), Both(u"BULIDDATE"_s, Col::Acquired),
            Both(u"FINISHDAY"_s, Col::AccountDate), Both(u"REGDATE"_s, Col::Registered), Both(u"MASTER"_s, Col::Keeper),
            Both(u"REMARK"_s, Col::Remark), FixedText(u"OPERATOR"_s, kOperator)};
}

// Serves two steps, the houses' and the structures' disposals, which share the table thousedeal
// and are told apart by class alone. A change here affects both. Here usedep holds the second
// department, where the equipment list ties it to DDepartment.
QList<Binding> HouseDisposals()
{
    return {Both(u"classno"_s, Col::DClass), Both(u"hscode"_s, Col::DCode), Both(u"PZNO"_s, Col::DVoucher),
            UpDown(u"moneyjudge"_s, Col::DAppraised, M, N), UpDown(u"moneydeal"_s, Col::DProceeds, M, N),
            Both(u"usedep"_s, Col::DSecondDepartment), Both(u"backdep"_s, Col::DReceiver), Both(u"passno"_s, Col::DFile),
            Both(u"dealdate"_s, Col::DDate), Both(u"dealtype"_s, Col::DManner), Both(u"remark"_s, Col::DRemark),
            FixedText(u"operator"_s, kOperator), Both(u"checkpass"_s, Col::DEnteredBy)};
}

// USEBY holds the keeper here, not the building's use as in HouseCards; MASTER gets the same
// keeper but is not read back. Code and Name have to stay bound both ways: the notice for a
// structure passed over takes its number and name from these two.
QList<Binding> StructureCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"hstcode"_s, Col::Code), Both(u"hstname"_s, Col::Name),
            Both(u"STRUCTURE"_s, Col::Model), Both(u"USEDEP"_s, Col::Department), FixedText(u"UNITS"_s, u"平方米"_s),
            Both(u"USEBY"_s, Col::Keeper), Both(u"PZNO"_s, Col::Voucher), Both(u"ADDR"_s, Col::Place),
            Both(u"buildarea"_s, Col::Count, N), Both(u"HOLDAREA"_s, Col::OccupiedArea, N),
            Both(u"USEAREA"_s, Col::UsedArea, N), Both(u"MONEYWAYS"_s, Col::Outlay), Both(u"STATES"_s, Col::Status),
            Both(u"BULIDDATE"_s, Col::Acquired), Both(u"FINISHDAY"_s, Col::AccountDate),
            Both(u"REGDATE"_s, Col::Registered), Up(u"MASTER"_s, Col::Keeper), Both(u"REMARK"_s, Col::Remark)};
}

// The remark goes up into REMARK and OPERATOR and is read from OPERATOR. The keeper fills BUYMEN
// and CHECKER and returns from CHECKER, while KEEPER holds the purchaser. PUBLISH has no way back,
// so downloaded books get no publisher from the network.
QList<Binding> BookCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"bkcode"_s, Col::Code), Both(u"bkname"_s, Col::Name),
            Both(u"bktype"_s, Col::BookClass), Both(u"AUTHOR"_s, Col::Author), Both(u"PAGES"_s, Col::Pages),
            Up(u"PUBLISH"_s, Col::Publisher), Both(u"PZNO"_s, Col::Voucher), Both(u"FPNO"_s, Col::Invoice),
            Both(u"BKNUM"_s, Col::Count, N), Up(u"UNITS"_s, Col::Count, W), Both(u"STATES"_s, Col::Status),
            Both(u"USEDEP"_s, Col::Department), Up(u"BUYMEN"_s, Col::Keeper), Both(u"CHECKER"_s, Col::Keeper),
            Both(u"KEEPER"_s, Col::Purchaser), Both(u"SCDATE"_s, Col::AccountDate), Up(u"BUYDATE"_s, Col::AccountDate),
            Both(u"REGDATE"_s, Col::Registered), Up(u"REMARK"_s, Col::Remark), Both(u"OPERATOR"_s, Col::Remark),
            UpDown(u"BKPRICE"_s, Col::UnitPrice, T, N)};
}

// The disposal code goes into both classno and bkcode and is read from classno. No binding uses
// DClass, which fits the steps' AnyClass conditions: neither the select nor the local delete
// filters these rows by class.
QList<Binding> BookDisposals()
{
    return {Both(u"classno"_s, Col::DCode), Up(u"bkcode"_s, Col::DCode), Both(u"PZNO"_s, Col::DVoucher),
            UpDown(u"BKDNUM"_s, Col::DCount, T, N), UpDown(u"BKDPRICE"_s, Col::DUnitPrice, T, N),
            Both(u"MONEYS"_s, Col::DValue, N), UpDown(u"MONEYJUDGE"_s, Col::DAppraised, M, N),
            UpDown(u"MONEYDEAL"_s, Col::DProceeds, M, N), Both(u"USEDEP"_s, Col::DDepartment),
            Both(u"BACKDEP"_s, Col::DSecondDepartment), Both(u"PASSNO"_s, Col::DFile), Both(u"DEALDATE"_s, Col::DDate),
            Both(u"DEALTYPE"_s, Col::DManner), Both(u"REMARK"_s, Col::DRemark)};
}

// Several network names say little about what they hold here: MONEYWAYS is the value, USEBY the
// area kept as Count, BULIDHOUSE the rights holder and BULIDRATE the person who entered the card.
// Value goes up into three columns, MONEYWAYS, USEAREA and MONEYJUDGE, and comes back from
// MONEYWAYS.
QList<Binding> LandCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"GDCODE"_s, Col::Code), Both(u"GDNAME"_s, Col::Name),
            Both(u"GROUNDCARD"_s, Col::Certificate), Both(u"GROUNDADD"_s, Col::Place), Both(u"STATES"_s, Col::Status),
            Both(u"REGDATE"_s, Col::Registered), UpDown(u"GROUNDUSER"_s, Col::SharedArea, T, N0),
            Both(u"GROUNDSOURCE"_s, Col::Acquisition), Both(u"MONEYWAYS"_s, Col::Value, N),
            UpDown(u"USEBY"_s, Col::Count, W, N), Both(u"BPUB"_s, Col::PublicMark), Up(u"USEAREA"_s, Col::Value, N),
            Up(u"PROPORTION"_s, Col::Status), Both(u"BULIDHOUSE"_s, Col::RightsHolder),
            Both(u"BULIDRATE"_s, Col::EnteredBy), UpDown(u"BULIDDENS"_s, Col::Density, T, N0),
            Up(u"MONEYJUDGE"_s, Col::Value), Both(u"NEXTDEP"_s, Col::SecondDepartment)};
}

// The unit name in usedep goes up only. The download stamps the local unit's name into that same
// column, and a stamp gives way to a column already read, so a down kind here would let the
// network's text replace the chosen unit's name.
QList<Binding> LandDisposals()
{
    return {Both(u"classno"_s, Col::DClass), Both(u"GDDCODE"_s, Col::DCode), Both(u"PZNO"_s, Col::DVoucher),
            UpDown(u"moneyjudge"_s, Col::DAppraised, M, N), UpDown(u"moneydeal"_s, Col::DProceeds, M, N),
            Up(u"usedep"_s, Col::DUnitName), Both(u"backdep"_s, Col::DReceiver), Both(u"passno"_s, Col::DFile),
            Both(u"dealdate"_s, Col::DDate), Both(u"dealtype"_s, Col::DManner), Both(u"remark"_s, Col::DRemark)};
}

// Six columns have no local counterpart and are bound as fixed text. The download does not read
// them, yet NetworkTables lists them, so they still take part in the check of the network tables.
QList<Binding> RelicCards()
{
    return {Both(u"classno"_s, Col::Class), Both(u"EBCODE"_s, Col::Code), Both(u"EBNAME"_s, Col::Name),
            Both(u"ADDR"_s, Col::StoragePlace), Both(u"PZNO"_s, Col::Voucher), Both(u"FPNO"_s, Col::Invoice),
            Both(u"FMPRICE"_s, Col::UnitPrice, N), Both(u"EBNUM"_s, Col::Count, W), Both(u"UNITS"_s, Col::Measure),
            Both(u"MONEYS"_s, Col::Value, N), Both(u"STATES"_s, Col::Status), FixedText(u"USEWAY"_s, {}),
            Both(u"USEDEP"_s, Col::SecondDepartment), FixedText(u"BUYMEN"_s, {}), FixedText(u"CHECKER"_s, {}),
            FixedText(u"KEEPER"_s, {}), FixedText(u"SCDATE"_s, {}), FixedText(u"BUYDATE"_s, {}),
            Both(u"REGDATE"_s, Col::Registered), Both(u"REMARK"_s, Col::Remark)};
}

// No binding carries the kind of a row. The mark that separates relics from others in the local
// disposal table comes from the DKind stamp, which BuildSteps adds to the step.
QList<Binding> RelicDisposals()
{
    return {Both(u"classno"_s, Col::DClass), Both(u"EBDCODE"_s, Col::DCode),
            UpDown(u"moneyjudge"_s, Col::DAppraised, M, N), UpDown(u"moneydeal"_s, Col::DProceeds, M, N),
            Both(u"PZNO"_s, Col::DVoucher), Both(u"EBDNUM"_s, Col::DCount, W), FixedText(u"usedep"_s, {}),
            Both(u"backdep"_s, Col::DReceiver), Both(u"passno"_s, Col::DFile), Both(u"dealdate"_s, Col::DDate),
            Both(u"dealtype"_s, Col::DManner), Both(u"remark"_s, Col::DRemark)};
}

ClassCondition AnyClass() { return {}; }
ClassCondition Prefixed(const QString &prefix) { return {ClassRule::Prefix, prefix}; }
// A row whose class is null meets neither "like" nor "not like" in SQL. Such a row is thus not
// read from the network by a step with a prefix condition of either sort.
ClassCondition NotPrefixed(const QString &prefix) { return {ClassRule::NotPrefix, prefix}; }

// Makes the steps in two passes: the list sets what they all have, then a loop adds the few
// settings that belong to single steps, found by id.
QList<NetworkStep> BuildSteps()
{
    // Both spellings go into SQL as they stand; NetworkTables ignores case when it compares names.
    const QString COMID = u"COMID"_s, comid = u"comid"_s;
    // The parameters are positional and three of them are class conditions: the local rows, the
    // network rows to clear, and the network rows to read. Swapping two still compiles. The
    // download uses the first for its local delete and the third for its select, and does not look
    // at the second.
    const auto step = [](const QString &id, Box box, const QString &kind, bool disposals, ClassCondition local,
                         const QString &table, ClassCondition clear, ClassCondition read, const QString &date,
                         const QString &label, QList<Binding> bindings, const QString &unit) {
        NetworkStep s;
        s.id = id;
        s.box = box;
        s.kind = kind;
        s.disposals = disposals;
        s.local = std::move(local);
        s.networkTable = table;
        s.serverClear = std::move(clear);
        s.serverRead = std::move(read);
        s.networkDate = date;
        // The label must end in "第" and blanks, since a row number follows it in ProgressText. For
        // a failed batch the download trims it, drops "第" and adds "失败", so "导入房屋库第  " becomes
        // "导入房屋库失败".
        s.label = label;
        s.bindings = std::move(bindings);
        s.unitColumn = unit;
        return s;
    };
    // These are keys that KindOf must know; the download looks a kind up only when it runs a step,
    // so a mistyped key would not show up here.
    const QString equipment = u"equipment"_s, furniture = u"furniture"_s, buildings = u"buildings"_s,
                  books = u"books"_s, land = u"land"_s, relics = u"relics"_s;
    // The order matters, as the download writes in it. The houses step has no class condition and
    // deletes all of the unit's rows in the buildings table, so structures, kept in that table
    // under class 03, have to come later or they would be lost again. Equipment and vehicles share
    // tables too, but split them by class: "5" on one side, the rest on the other.
    QList<NetworkStep> steps{
        step(u"equipment"_s, Box::Equipment, equipment, false, NotPrefixed(u"5"_s), u"TDEVICE"_s, AnyClass(),
             NotPrefixed(u"5"_s), u"REGDATE"_s, u"导入设备库第  "_s, EquipmentCards(), COMID),
        step(u"equipmentDisposals"_s, Box::Equipment, equipment, true, NotPrefixed(u"5"_s), u"TDEVICEDEAL"_s,
             NotPrefixed(u"5"_s), NotPrefixed(u"5"_s), u"dealdate"_s, u"导入设备处置库第  "_s, EquipmentDisposals(), comid),
        step(u"furniture"_s, Box::Furniture, furniture, false, AnyClass(), u"TFITMENT"_s, AnyClass(), AnyClass(),
             u"regdate"_s, u"导入家具库第  "_s, FurnitureCards(), comid),
        step(u"furnitureDisposals"_s, Box::Furniture, furniture, true, AnyClass(), u"TFITMENTDEAL"_s, AnyClass(),
             AnyClass(), u"dealdate"_s, u"导入家具处置库第  "_s, FurnitureDisposals(), comid),
        step(u"houses"_s, Box::Houses, buildings, false, AnyClass(), u"thouse"_s, AnyClass(), AnyClass(),
             u"REGDATE"_s, u"导入房屋库第  "_s, HouseCards(), COMID),
        step(u"houseDisposals"_s, Box::Houses, buildings, true, AnyClass(), u"thousedeal"_s, AnyClass(), AnyClass(),
             u"dealdate"_s, u"导入房屋处置库第  "_s, HouseDisposals(), comid),
        step(u"books"_s, Box::Books, books, false, AnyClass(), u"tbooks"_s, AnyClass(), AnyClass(), u"REGDATE"_s,
             u"导入图书库第  "_s, BookCards(), COMID),
        step(u"bookDisposals"_s, Box::Books, books, true, AnyClass(), u"TBOOKDEAL"_s, AnyClass(), AnyClass(),
             u"DEALDATE"_s, u"导入图书处置库第  "_s, BookDisposals(), COMID),
        step(u"land"_s, Box::Land, land, false, AnyClass(), u"TGROUND"_s, AnyClass(), AnyClass(), u"REGDATE"_s,
             u"导入土地库第  "_s, LandCards(), COMID),
        step(u"landDisposals"_s, Box::Land, land, true, Prefixed(u"01"_s), u"TGROUNDDEAL"_s, AnyClass(),
             Prefixed(u"01"_s), u"dealdate"_s, u"导入土地处置库第  "_s, LandDisposals(), comid),
        step(u"relics"_s, Box::Relics, relics, false, AnyClass(), u"TEXHIBIT"_s, AnyClass(), AnyClass(),
             u"REGDATE"_s, u"导入文物及陈列品库第  "_s, RelicCards(), COMID),
        step(u"relicDisposals"_s, Box::Relics, relics, true, ClassCondition{ClassRule::KindMark, {}},
             u"TEXHIBITDEAL"_s, AnyClass(), Prefixed(u"04"_s), u"dealdate"_s, u"导入文物处置库第  "_s,
             RelicDisposals(), comid),
        step(u"structures"_s, Box::Structures, buildings, false, Prefixed(u"03"_s), u"THOUSETAG"_s, AnyClass(),
             Prefixed(u"03"_s), u"REGDATE"_s, u"导入建筑物第  "_s, StructureCards(), COMID),
        step(u"structureDisposals"_s, Box::Structures, buildings, true, Prefixed(u"03"_s), u"thousedeal"_s,
             Prefixed(u"03"_s), Prefixed(u"03"_s), u"dealdate"_s, u"导入房屋处置库第  "_s, HouseDisposals(), comid),
        step(u"vehicles"_s, Box::Vehicles, equipment, false, Prefixed(u"5"_s), u"TVEHICLE"_s, AnyClass(), AnyClass(),
             u"REGDATE"_s, u"导入设备库第  "_s, Vehicles(), COMID),
        step(u"vehicleDisposals"_s, Box::Vehicles, equipment, true, Prefixed(u"5"_s), u"TDEVICEDEAL"_s,
             Prefixed(u"5"_s), Prefixed(u"5"_s), u"dealdate"_s, u"导入设备处置库第  "_s, EquipmentDisposals(), comid),
    };
    // Matched by id, so renaming a step above without changing it here would silently drop its
    // notice, guard or stamps.
    for (NetworkStep &s : steps) {
        if (s.id == u"relics"_s)
            s.emptyNotice = u"数据库无文物记录"_s;
        if (s.id == u"structures"_s) {
            // A guarded step inserts each row in a transaction of its own and passes over one that
            // does not fit with a notice. In the other steps one such row ends the whole download.
            s.guarded = true;
            // Structures share the buildings table with houses; the stamp writes the mark that
            // tells them apart, as no network column supplies it.
            s.downloadStamps = {Col::KindMark};
        }
        // DKind also changes the local delete: with a kind column described, rows go if their
        // class has the prefix of serverRead or if they carry the kind's mark. For relics that
        // means class 04 or the relic mark. Without a described kind column, ColumnOf throws
        // before anything is deleted.
        if (s.id == u"landDisposals"_s || s.id == u"relicDisposals"_s)
            s.downloadStamps = {Col::DKind};
    }
    return steps;
}

}  // namespace

// Tests a class code in memory by the rule that ClassSql puts into a statement. With the prefix
// "5", "501" passes Prefix and fails NotPrefix, and "301" the reverse. An empty code fails both,
// so NotPrefix is not simply the negation of Prefix.
bool ClassCondition::accepts(const QString &classCode) const
{
    switch (rule) {
    case ClassRule::Any:
    case ClassRule::KindMark:
        // A KindMark condition depends on another column than the class, so the class code cannot
        // rule a row out; the caller has to test the mark itself.
        return true;
    case ClassRule::Prefix:
        return !classCode.isEmpty() && classCode.startsWith(prefix);
    case ClassRule::NotPrefix:
        return !classCode.isEmpty() && !classCode.startsWith(prefix);
    }
    return false;
}

// Translates a meaning into the kind's local column name, or throws when the kind does not
// describe it. The download resolves a step's columns before it runs the select, so a gap in a
// description stops the run with the local tables untouched.
QString ColumnOf(const AssetKind &k, Col col)
{
    const AssetExchange &x = k.exchange;
    const AssetDisposals &d = k.disposals;
    // Having no default lets the compiler warn when a new Col is left without a case.
    switch (col) {
    // Leaves the switch for the last line, where the empty name makes Required throw: a fixed text
    // has no local column.
    case Col::Fixed: break;
    case Col::Class: return Required(k, col, k.nationalClass);
    case Col::Code: return Required(k, col, k.codeColumn);
    case Col::Name: return Required(k, col, k.nameColumn);
    case Col::Model: return Required(k, col, k.modelColumn);
    case Col::Standard: return Required(k, col, x.standard);
    case Col::Maker: return Required(k, col, x.maker);
    case Col::Place: return Required(k, col, k.placeColumn);
    // Kinds without a separate storage place use their ordinary place column. For such a kind
    // StoragePlace and Place are one column, and a step binding both would read only the first of
    // them.
    case Col::StoragePlace: return Required(k, col, x.storagePlace.isEmpty() ? k.placeColumn : x.storagePlace);
    case Col::Voucher: return Required(k, col, k.voucherColumn);
    case Col::Invoice: return Required(k, col, k.invoiceColumn);
    case Col::Value: return Required(k, col, k.value);
    case Col::Count: return Required(k, col, k.count);
    case Col::UnitPrice: return Required(k, col, k.unitPrice);
    case Col::Measure: return Required(k, col, k.measureColumn);
    case Col::Status: return Required(k, col, x.status);
    case Col::Purchaser: return Required(k, col, x.purchaser);
    case Col::Receiver: return Required(k, col, x.receiver);
    case Col::Keeper: return Required(k, col, k.keeperColumn);
    case Col::Department: return Required(k, col, k.departmentColumn);
    case Col::Acquired: return Required(k, col, x.acquired);
    case Col::AccountDate: return Required(k, col, x.accountDate);
    case Col::Registered: return Required(k, col, k.dateColumn);
    case Col::Remark: return Required(k, col, x.remark);
    case Col::Plate: return Required(k, col, x.plate);
    case Col::Engine: return Required(k, col, x.engineNumber);
    case Col::Displacement: return Required(k, col, k.vehicles.displacement);
    case Col::Chassis: return Required(k, col, x.chassisNumber);
    case Col::VehicleUse: return Required(k, col, k.vehicles.use);
    case Col::UseDirection: return Required(k, col, x.useDirection);
    case Col::Floor: return Required(k, col, x.floor);
    case Col::Certificate: return Required(k, col, x.certificate);
    case Col::OccupiedArea: return Required(k, col, x.occupiedArea);
    case Col::UsedArea: return Required(k, col, x.usedArea);
    case Col::LetArea: return Required(k, col, k.letArea);
    case Col::Outlay: return Required(k, col, x.outlay);
    case Col::BuildingUse: return Required(k, col, x.buildingUse);
    case Col::KindMark: return Required(k, col, x.kindMark);
    case Col::BookClass: return Required(k, col, x.bookClass);
    case Col::Author: return Required(k, col, x.author);
    case Col::Pages: return Required(k, col, x.pages);
    case Col::Publisher: return Required(k, col, x.publisher);
    case Col::SharedArea: return Required(k, col, x.sharedArea);
    case Col::Acquisition: return Required(k, col, x.acquisition);
    case Col::PublicMark: return Required(k, col, x.publicMark);
    case Col::RightsHolder: return Required(k, col, x.rightsHolder);
    case Col::EnteredBy: return Required(k, col, x.enteredBy);
    case Col::Density: return Required(k, col, x.density);
    case Col::SecondDepartment: return Required(k, col, x.secondDepartment);
    case Col::ElevenClass: return Required(k, col, k.elevenClassColumn);
    case Col::DClass: return Required(k, col, d.classColumn);
    case Col::DCode: return Required(k, col, d.codeColumn);
    case Col::DVoucher: return Required(k, col, d.voucherColumn);
    case Col::DAppraised: return Required(k, col, d.appraised);
    case Col::DProceeds: return Required(k, col, d.proceeds);
    case Col::DValue: return Required(k, col, d.value);
    case Col::DCount: return Required(k, col, d.count);
    case Col::DUnitPrice: return Required(k, col, d.unitPrice);
    // Disposal columns come from two descriptions: the department, receiver, file, date, manner
    // and remark from the exchange part, the others from the disposals part. A new kind needs both
    // filled in.
    case Col::DDepartment: return Required(k, col, x.disposalDepartment);
    case Col::DSecondDepartment: return Required(k, col, d.secondDepartment);
    case Col::DReceiver: return Required(k, col, x.disposalReceiver);
    case Col::DFile: return Required(k, col, x.disposalFile);
    case Col::DDate: return Required(k, col, x.disposalDate);
    case Col::DManner: return Required(k, col, x.disposalManner);
    case Col::DRemark: return Required(k, col, x.disposalRemark);
    case Col::DEnteredBy: return Required(k, col, d.enteredBy);
    case Col::DUnitName: return Required(k, col, d.unitNameColumn);
    case Col::DElevenClass: return Required(k, col, d.elevenClassColumn);
    case Col::DKind: return Required(k, col, d.kindColumn);
    }
    // Reached by Col::Fixed and by values without a case; the empty name always throws.
    return Required(k, col, {});
}

// Only the two marks have a value. Another Col put into downloadStamps would get a null text
// stamped on each row until it has a case here.
QString StampValue(const AssetKind &kind, Col col)
{
    if (col == Col::KindMark)
        return kind.exchange.structureMark;
    if (col == Col::DKind)
        return kind.disposals.kindValue;
    return {};
}

const QList<BoxInfo> &Boxes()
{
    // Look entries up by their Box and not by position or control number, which do not run in
    // step: the sixth entry is the vehicles with CheckBox9, the seventh the relics with CheckBox7.
    static const QList<BoxInfo> boxes{
        {Box::Equipment, u"CheckBox1"_s, u"设备"_s},       {Box::Furniture, u"CheckBox2"_s, u"家具"_s},
        {Box::Houses, u"CheckBox3"_s, u"房屋"_s},          {Box::Books, u"CheckBox4"_s, u"图书"_s},
        {Box::Land, u"CheckBox5"_s, u"土地"_s},            {Box::Vehicles, u"CheckBox9"_s, u"交通设备"_s},
        {Box::Relics, u"CheckBox7"_s, u"文物及陈列品"_s}, {Box::Structures, u"CheckBox8"_s, u"构筑物"_s},
    };
    return boxes;
}

const QList<NetworkStep> &UploadSteps()
{
    // Built on the first call and unchanged afterwards. DownloadSteps gives out pointers into this
    // list, which hold only because it is never rebuilt or altered.
    static const QList<NetworkStep> steps = BuildSteps();
    return steps;
}

// Leaves out the two vehicle steps, so 14 of the 16 remain, in upload order. The pointers belong
// to the static list and must not be deleted.
QList<const NetworkStep *> DownloadSteps()
{
    QList<const NetworkStep *> steps;
    // Iterates over the static list itself by reference; a copy made here would leave the
    // collected pointers dangling.
    for (const NetworkStep &s : UploadSteps())
        if (s.box != Box::Vehicles)
            steps << &s;
    return steps;
}

QString SixteenClassOf(const QString &class11)
{
    // Keys are two digits with the leading zero: "03" gives "060000", but "3" finds nothing.
    static const QHash<QString, QString> table{
        {u"01"_s, u"010000"_s}, {u"02"_s, u"020000"_s}, {u"03"_s, u"060000"_s}, {u"04"_s, u"250000"_s},
        {u"05"_s, u"520000"_s}, {u"06"_s, u"610000"_s}, {u"07"_s, u"690000"_s}, {u"08"_s, u"750000"_s},
        {u"09"_s, u"800000"_s}, {u"10"_s, u"850000"_s},
    };
    // Blanks around the class are ignored. A class outside the table, such as "11", yields a null
    // string, which the caller has to expect.
    return table.value(class11.trimmed());
}

// Lists each network table once with the columns the steps use, the server units' table first.
// Steps over the same table are merged into one entry.
const QList<NetworkTable> &NetworkTables()
{
    static const QList<NetworkTable> tables = [] {
        QList<NetworkTable> out{{QString::fromUtf16(kServerUnitTable),
                                 {{u"COMID0"_s, ValueKind::Text}, {u"COMID"_s, ValueKind::Text}, {u"COMNAME"_s, ValueKind::Text}}}};
        // The column's type follows from the kind written up, not the one read down: floor goes up
        // as text and counts as Text although it returns as a number. Fixed texts fall under the
        // default.
        const auto columnKind = [](ValueKind up) {
            switch (up) {
            case ValueKind::Whole: return ValueKind::Whole;
            case ValueKind::Number:
            case ValueKind::MoneyText:
            case ValueKind::Quotient:
            case ValueKind::NumberOrOne:
            case ValueKind::NumberOrZero: return ValueKind::Number;
            default: return ValueKind::Text;
            }
        };
        for (const NetworkStep &s : UploadSteps()) {
            // Table names are compared without case, so two steps whose spelling differs in case
            // alone still share an entry.
            auto it = std::find_if(out.begin(), out.end(), [&s](const NetworkTable &t) {
                return t.name.compare(s.networkTable, Qt::CaseInsensitive) == 0;
            });
            if (it == out.end()) {
                out << NetworkTable{s.networkTable, {}};
                // Appending may move the list's storage and invalidate the iterator, so it is set
                // again to the new last entry.
                it = std::prev(out.end());
            }
            QList<Binding> bindings = s.bindings;
            // The unit column is kept outside the bindings, so it is added to a copy here to be
            // checked as well. Col::Fixed is only a filler; the loop below uses nothing but the
            // name and the up kind.
            bindings << Binding{s.unitColumn, Col::Fixed, ValueKind::Text, ValueKind::Text, {}};
            for (const Binding &b : bindings) {
                const bool known = std::any_of(it->columns.cbegin(), it->columns.cend(), [&b](const NetworkColumn &c) {
                    return c.name.compare(b.network, Qt::CaseInsensitive) == 0;
                });
                // The first binding to name a column decides its kind and spelling; later ones,
                // such as those of the second step over thousedeal, add only names not yet known.
                if (!known)
                    it->columns << NetworkColumn{b.network, columnKind(b.up)};
            }
        }
        return out;
    }();
    return tables;
}

// The same tables reduced to column names, in the form CheckForeignTables takes. The kinds are
// dropped, so a column's type plays no part in a check made with this result.
QHash<QString, QStringList> NetworkTableColumns()
{
    QHash<QString, QStringList> out;
    for (const NetworkTable &t : NetworkTables())
        for (const NetworkColumn &c : t.columns)
            out[t.name] << c.name;
    return out;
}

// The number closes the sentence the label leaves open: a total of 120, the houses' label and
// counter 5 give "总共120条记录导入房屋库第  5条记录". The counter starts at 1, as the download passes its index
// plus one.
QString ProgressText(int total, const QString &label, int counter)
{
    return u"总共"_s + QString::number(total) + u"条记录"_s + label + QString::number(counter) + u"条记录"_s;
}

}  // namespace quorin::networkexchange
