#pragma once
// One description per kind of asset card, registered by the register that owns the cards. Every
// reporting subsystem (statistics, ledgers, account books, sheets, analyses, exports) reads the
// cards through it: which table, which columns hold the count and the value (now and at
// registration), the unit price, the state column and the states held, the disposal table, the
// change records, the threshold, the class columns and the sums of the rows that hang on a card.
// So a report assembles its SQL from the description and names no register's columns, and a
// register added later is described once, in its own folder, with the line of its module that
// declares its tables.
//
// Rows that carry an identifier over databases which their kind's description does not name (an
// intangible asset's): the data repair gives them new identifiers beside the kinds' cards.
struct IdentifiedRows {
    QString table;
    QString identifierColumn;
    QString unitColumn = QStringLiteral("dwbm");
};

// The descriptions are kept by key ("equipment", "furniture", "buildings" ...), in the order the
// registers declared them (the eleven-class order of the program's module list).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorin {

// How a change record of the kind (bdk) moves the figures of a period: up or down by the sign of
// its amount (its count column not read), of its amount and then its count for the whole row
// (buildings: area), or of each figure on its own (books: volumes and amount).
enum class ChangeSplit { ByAmount, ByRow, EachFigure };

// Which capitalisation threshold of table base applies to the kind (core/data/Thresholds.h).
enum class ThresholdKind { None, Equipment, Furniture };

// The disposal rows of the kind.
struct AssetDisposals {
    QString table;                          // "fixlose"; empty: the kind has no disposal rows
    QString codeColumn;                     // the card's number in it ("fixtureno")
    QString rowKey = QStringLiteral("id");  // the row's own key, which orders a card's disposals
    QString count;                          // the count disposed ("num", "buildarea"); empty: none
    QString value;                          // the value disposed ("price", "total")
    QString unitPrice;                      // the unit price disposed at ("price"); empty: the value stands for it
    // A table several kinds share: the column telling them apart and this kind's value
    // (qtlose.classify = "02").
    QString kindColumn;
    QString kindValue;
    QString identifierColumn;               // the row's identifier over databases ("vrk_guid"); empty: none
    // A disposal marks the whole card disposed and lowers its value by the row's amount, leaving
    // the rest on the card (an intangible asset's): the card leaves the books with the row at the
    // row's amount and what is left on the card, so the row's value disposed is both. A card has
    // one such row at most (the disposal refuses a card already disposed of).
    bool restLeftOnCard = false;
    // The unit stamp of a row, its class columns and the figures the network and web editions
    // exchange (appraised value, proceeds); empty: the table does not keep it.
    QString unitColumn = QStringLiteral("dwbm");
    QString unitNameColumn = QStringLiteral("dwname");
    QString parentUnitColumn = QStringLiteral("updwdm");
    QString classColumn = QStringLiteral("classifyno");
    QString elevenClassColumn;
    QString sixClassColumn;
    QString voucherColumn = QStringLiteral("voucher");
    QString appraised;                      // ("pgje")
    QString proceeds;                       // ("czje")
    QString secondDepartment;               // the second department named on the row ("office_2")
    QString enteredBy;                      // who entered the disposal ("optioner")
    // A row derived from a disposed card: the card's column copied and the row's column it goes
    // to (a building's registration year, its occupied area).
    QString acquiredFromCard;
    QString occupiedArea;
    // The row's own texts the offline package import writes: the asset's name, its keeper, the
    // department's code, where it was, its warranty date.
    QString name;
    QString keeper;
    QString departmentCode;
    QString address;
    QString warrantyDate;
    // Where the table stands among the disposal tables whose identifiers the annual data repair
    // tests for repeats (1 first); 0: not tested. A table several kinds share is tested once, named
    // by the kind that gives the place.
    int identifierCheckOrder = 0;
};

// A table whose rows add to a card's figures (a piece of equipment's accessories, a building's
// expansions): summed beside the card, keyed by its number and unit.
struct AssetAddition {
    QString kind;        // the key of the addition's own description ("accessories", "expansions")
    QString caption;     // appended to a card's name in the account books ("+附件")
};

// The vehicles among a kind's cards: the national class code they begin with and the columns a
// vehicle card keeps beside the kind's own (its condition is the kind's useColumn). Empty where
// the kind holds no vehicles.
struct AssetVehicles {
    QString classPrefix;    // "531"
    QString staffing;       // "财政在编", "非财政在编"
    QString model;          // brand and model
    QString acquisition;    // "购置", "调拨", "捐赠", "置换"
    QString use;            // "领导用车", "公务用车" ...
    QString displacement;   // litres
    QString mileage;

    bool isEmpty() const { return classPrefix.isEmpty(); }
};

// How a card names its entry of the national catalogue (jc_assetcatalog: rwid, stdcode, levels
// below 0 for an entry a card may take, cartsort11 its eleven class), and how the data repair
// finds it again from the card's class code.
struct AssetCatalogueLink {
    QString column;              // the entry's rwid kept on the card ("classifyno_id"); empty: none
    // The entry is the one whose code is the card's, else (in this order) one sharing the first
    // n characters of it ({4, 3, 2}).
    QList<int> prefixMatches;
    // A kind the catalogue is not searched for: fixed entries by the start of the class code
    // ({"901", "8498"}).
    QList<QPair<QString, QString>> byCodePrefix;
    QString fallback;            // the entry a card still without one takes; empty: none
    QStringList fallbackOver;    // entries that stand for none and take the fallback too ("909")
    bool searched() const { return byCodePrefix.isEmpty(); }
};

// A figure of a card split into parts (a building's area by use): the remainder is the whole less
// the other parts.
struct AssetSplit {
    QString whole;        // "buildarea"
    QStringList parts;    // the parts given
    QString remainder;    // the part computed
};

// The card columns exchanged with outside packages (the asset-verification texts and tables)
// beyond the figures and places described above; empty: the kind has no such column.
struct AssetExchange {
    QString acquired;       // the day a package takes as the acquisition ("buydate", "accountdate", "buildyear")
    QString accountDate;    // the day the card was entered in the accounts ("accountdate")
    QString remark;         // ("abstract")
    QString standard;       // 规格, the size or standard written beside the model
    QString condition;      // the condition text a package reads its status from ("state", "account", "usestate")
    QString receiver;       // the finance office keeping the card where it is not the condition ("account")
    QString enteredBy;      // who entered the card ("optioner")
    QString plate;          // a vehicle's number plate ("cp")
    QString usedArea;       // a building's areas and marks ("usearea", "engrossarea", "floor", "zd1", "uses")
    QString occupiedArea;
    QString floor;
    QString kindMark;
    QString buildingUse;
    QString certificate;    // land: certificate, shared area, how acquired, marks ("earthcard", "gyft", "tdly")
    QString sharedArea;
    QString acquisition;
    QString markA;          // ("zd1")
    QString markB;          // ("zd2")
    QString bookClass;      // the book category ("classify")
    QString outlay;         // the funding source ("outlay")
    // the disposal row: manner, day, remark, approval number, receiving office and department
    QString disposalManner;
    QString disposalDate;
    QString disposalRemark;
    QString disposalFile;
    QString disposalReceiver;
    QString disposalDepartment;
    // what the asset system's network and web editions exchange beyond the above
    QString status;          // the card's status text ("state")
    QString maker;           // ("factory")
    QString purchaser;       // ("username")
    QString engineNumber;    // a vehicle's engine and chassis numbers
    QString chassisNumber;
    QString useDirection;    // ("usedirection")
    QString storagePlace;    // where the item is stored when it is not placeColumn
    QString author;          // a book's author, pages and publisher
    QString pages;
    QString publisher;
    QString publicMark;      // land: public mark, rights holder, building density
    QString rightsHolder;
    QString density;
    QString secondDepartment;
    QString structureMark;   // the kindMark text of a structure card ("构筑物")
    QStringList webColumns;  // the card columns the web edition takes

    bool isEmpty() const { return acquired.isEmpty() && condition.isEmpty(); }
};

// The card columns the inventory packages exchange beyond the roles above; empty: the kind has no
// such column.
struct AssetPackage {
    QString depreciation;         // the accumulated depreciation ("zjprice")
    // the area by use, six texts in this order: own use, logistics, let, lent, idle, other
    // ("usezy", "usehq", "usecz", "usecj", "usexz", "useqt")
    QStringList useAreas;
    // two further figures beside the areas (a building's area below and above ground)
    QStringList spareFigures;     // ("buildx", "builsy")
    QString titledArea;           // land: the area its title gives ("gymj")
    QString certifiedArea;        // land: the area on its certificate ("usermj")
    QString titleOwner;           // the owner the certificate names ("syqr")
    QString certificateDate;      // ("fzrq")
    QString certificateNumber;    // ("zshm")
    QString departmentEntry;      // the department entry kept a second time ("officeno")
    QString manager;              // a vehicle's manager ("zsy")
    QString madeOn;               // the day the maker finished it ("factorydate")
    QString movedOn;              // the day it last moved ("movedate")
    QString secondPlace;          // where a relic lies beside where it is kept ("zldd")
    QString useDirection;         // where the kind's exchange.useDirection is not it ("usefx")
};

// What the finance ministry's task files read of a card beyond the other roles (empty: the kind
// does not say).
struct AssetFinance {
    QStringList funding;        // the funding source amounts, in the task's order ("caizxjfly", ...)
    QString certificateNumber;  // the title certificate's number ("zshm")
    QString certificateDate;    // its date ("fzrq")
    QString brand;              // the brand written as PINP
    QString landUsedArea;       // land in own use ("usermj")
    QString buildingArea;       // the floor area ("buildarea")
    QString relicPlace;         // where a relic is kept ("zldd")
    QString disposalCount;      // the count of a disposal row, where it is not the card's count column
    QString departmentCode;     // the using department's code ("officecode")
    QString titleHolder;        // who holds the title to a building or land ("syqr")
    QString voucher;            // the voucher number where voucherColumn is not it ("field3")
    // The card task's reading where it is not the roles above: the department and the place it
    // codes ("office", "zd2"), where the asset lies ("field2").
    QString department;
    QString place;
    QString location;
    // Where the 华星 conversion places a card, where it is not `place` ("field2" of animals and
    // plants, whose card task codes the card's own place column).
    QString conversionPlace;
    // Area and value by use, in the order: own use, lent, rented out, invested, guaranteed, idle,
    // other; a building's area by room use: offices, meeting rooms, garages, canteens, power rooms,
    // machine rooms.
    QStringList useAreas;
    QStringList useValues;
    QStringList roomAreas;
    // What the offline package import and the 华星 conversion read and write of a card beyond the
    // roles above: the row's own key, the change mode, the class copy a kind keeps beside its class
    // column, the warranty date, a vehicle's user, an accessory's number and how many accessories
    // a card has, a building's land and use areas, land's use.
    QString rowKey;
    QString changeMode;
    QString classCopy;
    QString warrantyDate;
    QString vehicleUser;
    QString accessoryNumber;
    QString accessoryCount;
    QString landArea;
    QString useArea;
    QString landUse;

    bool isEmpty() const
    {
        return funding.isEmpty() && certificateNumber.isEmpty() && certificateDate.isEmpty() && brand.isEmpty() &&
               landUsedArea.isEmpty() && buildingArea.isEmpty() && relicPlace.isEmpty() && disposalCount.isEmpty() &&
               departmentCode.isEmpty() && titleHolder.isEmpty() && voucher.isEmpty() && department.isEmpty() &&
               place.isEmpty() && location.isEmpty() && useAreas.isEmpty() && useValues.isEmpty() && roomAreas.isEmpty();
    }
};

// The sets of cards a report may ask for by their state (AssetKind::cardsIn, stateIn). Held is the
// set of the holding rule; what a report takes otherwise is one of these by name, never codes of
// its own.
enum class CardSet {
    Held,             // in use or idle: on the books
    InUse,            // in use alone: the mark an exchange gives a card in service
    HeldOrDisposed,   // held, or disposed of: the cards a book that follows a year enters (a disposed
                      // one with its disposals as credits)
    HeldOrFound,      // held, or found at a stocktaking: a peer whose stocktaking marks the found ones
    NotDisposed,      // every state but disposed of, a card of no state too: still on the unit's register
    NotFound,         // every state but found at a stocktaking, a card of no state too
    Disposed,         // disposed of
    Lost,             // lost at a stocktaking
    Found,            // found at a stocktaking
    Unaccepted,       // not yet accepted
    Idle,             // held but idle, by its state (idleCondition takes the condition of use too)
};

struct AssetKind {
    QString key;          // "furniture"
    QString caption;      // "家具"
    QString table;        // "fitment"
    QString codeColumn;   // the card's number ("fixtureno")
    // Numbers any number of a unit's cards may carry (a register's "no number yet"); every other
    // number is one card's within its unit.
    QStringList sharedCodes;
    QString nameColumn = QStringLiteral("name");
    QString unitColumn = QStringLiteral("dwbm");
    QString unitNameColumn;   // the unit's name stamped on the card ("dwname"); empty: none
    QString parentUnitColumn = QStringLiteral("updwdm");   // the unit's parent stamped on the card
    QString dateColumn = QStringLiteral("optiondate");   // the day the card was registered
    // A fixed asset of the eleven classes; the intangible assets are not (the summary database's
    // clearing, which removes the fixed assets' cards of a unit, leaves theirs).
    bool fixedAsset = true;

    // State: "0" in use, "1" disposed of, "2" lost and "3" found at a stocktaking, "4" not yet
    // accepted, "8" idle. The states a card is held in on the books, the one rule of every
    // statistic, idle row and picker (docs/decisions.md): in use and idle (still the unit's, only
    // unused). A stocktaking's loss or gain and a card not yet accepted wait for their settling (the
    // loss disposed of, the gain booked in use, the acceptance): their own tables count them. Only
    // the description, the holding rule (statistics/logic/HoldingRules.h) and the registers read
    // these codes; a report asks for a set of cards by its name (CardSet) and a state read from a
    // card is told by stateIn (scripts/check-card-states.sh holds every other file to it).
    QString stateColumn;  // "sign" or "state"
    QStringList heldStates = {QStringLiteral("0"), QStringLiteral("8")};
    QString inUseState = QStringLiteral("0");      // a card held and in use: what a card written in service takes
    QString disposedState = QStringLiteral("1");   // a card wholly disposed of
    // Further states a disposed card is left in, where the disposal writes its manner as the state
    // (an intangible asset: "2" 摊销, "3" 捐赠, "4" 转让 beside "1" 投入); none for the others.
    QStringList otherDisposedStates;
    QString lostState = QStringLiteral("2");       // a card lost at a stocktaking, not yet disposed of
    QString foundState = QStringLiteral("3");      // a card found at a stocktaking, not yet booked
    QString unacceptedState = QStringLiteral("4"); // a card not yet accepted
    QString idleState = QStringLiteral("8");       // a card held but idle
    QString shortCaption;      // the word messages name the kind by, where it is not the caption ("文物")
    QString identifierColumn;  // the card's identifier over databases ("vrk_guid"); empty: none

    // Figures. The count is pieces, volumes or an area; a kind without one leaves it empty.
    QString count;            // present ("num", "buildarea", "area")
    QString value;            // present ("price", "total")
    QString registeredCount;  // as registered ("startnum", "kc_num"); the present column where it is the same
    QString registeredValue;  // ("startprice", "kc_total")
    bool registeredIsPresent = true;   // the registration figures are the present ones
    QString unitPrice;        // ("dj", "price"); empty: none
    QString unitOfMeasure;    // what the count is counted in when the card does not say ("平方米", "册")
    QString measureColumn;    // the card's own unit of measure ("units"); empty: none
    QString defaultMeasure;   // what the data repair writes there when it is empty ("件")
    QString defaultName;      // what the data repair names a card of no name ("家具用具")
    bool countsOnePerCard = false;     // a line of a list counts one per card (buildings, land)

    // Changes: bdk rows of type changeKind; empty: the kind's changes are not counted.
    QString changeKind;       // "家具"
    QString changeCount;      // the bdk column of a change of count ("buildarea", "intotal")
    ChangeSplit split = ChangeSplit::ByAmount;

    AssetDisposals disposals;
    // A kind disposed of in place, with no disposal rows (a building's expansions): its own rows
    // marked disposed ("1"), the day in this column ("buildyear").
    QString disposedOn;

    ThresholdKind threshold = ThresholdKind::None;
    QString thresholdColumn;  // the card column compared with the threshold ("price", "dj")

    // Classes: the national class code column; the eleven- and six-class columns or, for a kind
    // that is one class, its code; the sixteen classes are told by the national code's prefix.
    QString nationalClass = QStringLiteral("classifyno");
    QString educationClass;      // the class code of the education scheme ("classifyno11"); empty: none
    QString elevenClassColumn;   // "class11"; empty: elevenClass holds the kind's one class
    QString elevenClass;         // "02"
    QString sixClassColumn;      // "class6"; empty: sixClass
    QString sixClass;
    // With a class column: the eleven classes a card of the kind may be in ("03" ... "10").
    QStringList elevenClasses;
    // The industry schemes' class columns: the class code of the industry scheme
    // ("classifyno_qt") and the internal class a card is counted in ("tjclassifyno"); empty: none.
    QString industryClassColumn;
    QString internalClassColumn;
    // The card's net value and its kind of use ('1' non-operating, '2' operating); empty: none.
    QString netValueColumn;
    QString useKindColumn;
    AssetCatalogueLink catalogue;
    QList<AssetSplit> splits;

    // Where a card is and who keeps it (empty: the kind does not say).
    QString departmentColumn;    // the using department ("office", "zd2")
    QString placeColumn;         // ("field2", "address", "cfdd")
    QString keeperColumn;        // ("dutyman")
    QString useColumn;           // the condition of use: "在用", "闲置" ... ("state")
    QString modelColumn;         // the model, structure or edition ("specify", "structure", "version")
    QString typeColumn;          // the type of asset within the kind (an intangible's 专利权, 商标权 ...: "wxname")
    QString voucherColumn;       // ("voucher")
    QString invoiceColumn;       // ("invoice")

    QList<AssetAddition> additions;
    AssetVehicles vehicles;
    AssetExchange exchange;
    AssetPackage package;
    AssetFinance finance;

    // What a lease of a card lets: the count a lease of the card offers (a building's used area,
    // equipment's number, land's area) and the area of it already let out; empty where the kind
    // is not let.
    QString leasedCount;
    QString letArea;

    // The card's column expression of the eleven (six) class: "a.class11" or the quoted code.
    QString elevenClassOf(const QString &alias) const;
    QString sixClassOf(const QString &alias) const;
    bool hasDisposals() const { return !disposals.table.isEmpty(); }
    bool hasChanges() const { return !changeKind.isEmpty(); }
    QString brief() const { return shortCaption.isEmpty() ? caption : shortCaption; }
    // The test of a set of cards by their state (program text over the card's alias, none for the
    // bare column: "a.sign in ('0','8')", "coalesce(a.sign,'') not in ('1')"; the codes are the
    // description's own), the same as a condition (" and " + the test), and whether a state read
    // from a card is of the set (blanks aside; an empty state is of the sets that take every state
    // but some).
    QString stateTest(CardSet set, const QString &alias) const;
    QString cardsIn(CardSet set, const QString &alias) const { return QStringLiteral(" and ") + stateTest(set, alias); }
    bool stateIn(CardSet set, const QString &state) const;
    // The shorter names of the three sets most reports ask for.
    QString heldCondition(const QString &alias) const { return cardsIn(CardSet::Held, alias); }
    QString notDisposedCondition(const QString &alias) const { return cardsIn(CardSet::NotDisposed, alias); }
    QString heldOrFoundCondition(const QString &alias) const { return cardsIn(CardSet::HeldOrFound, alias); }
    // " and (<disposed> or <count now> <> <count registered>)": a card disposed of wholly, or in part
    // where a disposal lowers the present count and leaves the card (registeredIsPresent false).
    QString disposedWhollyOrInPartCondition(const QString &alias) const;
    // "(<alias>.<state>='8' or <alias>.<use>='闲置')": an idle card, by its state code or, where the
    // kind keeps one, by its condition of use (cards saved before the code followed the condition).
    QString idleCondition(const QString &alias) const;
    // The states a card may be in with the name the reports give each, in the order of their codes:
    // 在用, 已处置, 盘亏, 盘盈, 未验收, 闲置.
    QList<QPair<QString, QString>> stateNames() const;
};

class AssetKinds {
public:
    static AssetKinds &instance();

    // Describes a kind; describing a key again replaces its description (a test that declares
    // its modules again).
    void add(const AssetKind &kind);
    // The kind of the key; throws std::out_of_range for a key no register described.
    const AssetKind &get(const QString &key) const;
    const AssetKind *find(const QString &key) const;
    // The kind whose cards live in the table, or null.
    const AssetKind *ofTable(const QString &table) const;
    // Every described kind, in the order they were described.
    const QList<AssetKind> &all() const { return m_kinds; }
    QStringList keys() const;

    // Describes identified rows of a table (again: replaces them).
    void addIdentifiedRows(const IdentifiedRows &rows);
    const QList<IdentifiedRows> &identifiedRows() const { return m_identified; }

    void clear()
    {
        m_kinds.clear();
        m_identified.clear();
    }

private:
    QList<AssetKind> m_kinds;
    QList<IdentifiedRows> m_identified;
};

// The description of the key (AssetKinds::instance().get(key)).
const AssetKind &KindOf(const QString &key);
// Called by a register where it declares its tables.
void DescribeAssetKind(const AssetKind &kind);

}  // namespace quorin
