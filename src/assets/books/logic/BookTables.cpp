#include "assets/books/logic/BookTables.h"

#include "assets/books/logic/BookCards.h"
#include "assets/common/logic/CardTables.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

using assets::CardUpgradeColumns;
using assets::ExchangeMarkColumns;
using assets::FundingColumns;
using assets::JoinColumns;
using assets::PurchaseColumns;
using assets::UnitStampColumns;

namespace {

const QString kOwner = u"books"_s;

// The scratch table's run columns, then every column of the table it copies (its key as a plain
// number: it names the row the copy came from).
void TakeColumnsOf(db::SchemaRegistry &r, db::TableDef &scratch, const QString &source)
{
    const db::TableDef *from = r.find(source);
    if (!from)
        return;
    for (db::ColumnDef column : from->columns) {
        if (scratch.column(column.name))
            continue;
        if (column.type == db::ColumnType::Identity)
            column.type = db::ColumnType::Integer;
        column.defaultSql.clear();
        scratch.columns << column;
    }
}

}  // namespace

QList<CheckCategorySeed> CheckCategorySeeds()
{
    // the names of the check's rows; each expression names the program's condition of the category
    return {
        {u"01"_s, u"中文图书"_s, u"中文图书"_s},           {u"02"_s, u"港台版中文图书"_s, u"港台版中文图书"_s},
        {u"03"_s, u"外文图书"_s, u"外文图书"_s},           {u"04"_s, u"其中：原版书"_s, u"原版书"_s},
        {u"05"_s, u"中文报刊"_s, u"中文报刊"_s},           {u"06"_s, u"港台版中文报刊"_s, u"港台版中文报刊"_s},
        {u"07"_s, u"外文报刊"_s, u"外文报刊"_s},           {u"08"_s, u"其中：原版报刊"_s, u"原版报刊"_s},
        {u"09"_s, u"音像资料"_s, u"音像资料"_s},           {u"10"_s, u"微缩资料"_s, u"微缩资料"_s},
        {u"11"_s, u"光盘资料"_s, u"光盘资料"_s},
    };
}

void SeedCheckCategories(const db::Database &db)
{
    if (db.scalar(u"select count(*) from tsqc"_s).toInt() > 0)
        return;
    db::BatchInsert batch = db.batchInsert(u"tsqc"_s, {u"code"_s, u"name"_s, u"expression"_s});
    for (const CheckCategorySeed &seed : CheckCategorySeeds())
        batch.add({seed.code, seed.name, seed.expression});
    batch.finish();
}

void SeedFinalAccountRow(const db::Database &db)
{
    if (db.scalar(u"select count(*) from tscwzs"_s).toInt() > 0)
        return;
    db.execute(u"insert into tscwzs (code01, code02, code03, code04, code05, code06, code07, code08, code09, code10, code11)"
               u" values (0,0,0,0,0,0,0,0,0,0,0)"_s);
}

// How the reports read books: num and total are what a card holds now, kc_num and kc_total what
// it was registered with; a change moves volumes and amount each by its own sign.
void DescribeBookCards()
{
    AssetKind k = assets::AssetKindOfCards(u"books"_s, u"图书"_s, BookCardTable());
    k.count = u"num"_s;
    k.value = u"total"_s;
    k.registeredCount = u"kc_num"_s;
    k.registeredValue = u"kc_total"_s;
    k.registeredIsPresent = false;
    k.unitPrice = u"price"_s;
    k.unitOfMeasure = u"册"_s;
    k.changeKind = u"图书"_s;
    k.changeCount = u"intotal"_s;
    k.split = ChangeSplit::EachFigure;
    k.disposals.count = u"num"_s;
    k.disposals.value = u"total"_s;
    k.disposals.unitPrice = u"price"_s;
    k.elevenClass = u"10"_s;
    k.departmentColumn = u"office"_s;
    k.placeColumn = u"field2"_s;
    k.keeperColumn = u"dutyman"_s;
    k.modelColumn = u"version"_s;
    k.voucherColumn = u"voucher"_s;
    k.invoiceColumn = u"invoice"_s;
    k.identifierColumn = u"vrk_guid"_s;
    k.disposals.identifierColumn = u"vrk_guid"_s;
    k.catalogue.column = u"classifyno_id"_s;
    k.catalogue.prefixMatches = {4};
    k.catalogue.fallback = u"8389"_s;
    k.defaultName = u"图书资料"_s;
    // what the asset-verification packages exchange
    k.exchange.acquired = u"buydate"_s;
    k.exchange.accountDate = u"accountdate"_s;
    k.exchange.remark = u"abstract"_s;
    k.exchange.condition = u"account"_s;
    k.exchange.enteredBy = u"optioner"_s;
    k.exchange.bookClass = u"classify"_s;
    k.exchange.disposalManner = u"state"_s;
    k.exchange.disposalDate = u"optiondate"_s;
    k.exchange.disposalRemark = u"abstract"_s;
    k.exchange.disposalFile = u"fileno"_s;
    k.exchange.disposalReceiver = u"account"_s;
    k.exchange.disposalDepartment = u"office"_s;
    // what the network and web editions of the asset system exchange
    k.exchange.status = u"state"_s;
    k.exchange.purchaser = u"username"_s;
    k.exchange.author = u"field1"_s;
    k.exchange.pages = u"field3"_s;
    k.exchange.publisher = u"field2"_s;
    k.exchange.webColumns = u"classifyno,code,name,classify,version,buydate,office,kc_num,num,price,kc_total,total,"
                            u"username,mode,account,voucher,optiondate,state,dutyman,abstract,field1,field2,field3,field4"_s
                                .split(u',');
    k.disposals.classColumn.clear();   // a book disposal keeps no class code
    k.disposals.appraised = u"pgje"_s;
    k.disposals.enteredBy = u"optioner"_s;
    k.disposals.proceeds = u"czje"_s;
    // what the finance exchange's card task reads: the place it codes is the card's zd2
    k.finance.funding = assets::FundingShares();
    k.finance.place = u"zd2"_s;
    // what the offline package import reads and writes: the change mode in mode (not the kit's
    // src), the class code copied into field1, the keeper of a disposal row
    k.finance.changeMode = u"mode"_s;
    k.finance.classCopy = u"field1"_s;
    k.disposals.keeper = u"dutyman"_s;
    k.disposals.secondDepartment = u"office_2"_s;
    k.package.depreciation = u"zjprice"_s;   // what the inventory packages exchange
    DescribeAssetKind(k);
}

void DeclareBookTables(db::SchemaRegistry &r)
{
    DescribeBookCards();
    // One card: a single item (quantity 1) or a batch of copies under one number. num and total are
    // what is held now (disposals lower them), kc_num and kc_total the figures as registered.
    r.table(u"books"_s,
            JoinColumns({u"id:id, code:v50, name:v200, classifyno:v50, classifyno_qt:v100, classify:v50, version:v50,"
                         u"tsdx:v50, mode:v50, num:i, kc_num:i, price:f, total:f, kc_total:f, buydate:v20, optiondate:v20,"
                         u"accountdate:v20, office:v100, officecode:v50, field4:v100, username:v50, dutyman:v50,"
                         u"depotno:v50, voucher:v50, invoice:v50, field1:v200, field2:v200, field3:v50, abstract:t,"
                         u"account:v50, state:v10, class6:v10, zd1:v50, zd2:v200, zd3:v50, jiazlx:v20"_s,
                         FundingColumns(), PurchaseColumns(), UnitStampColumns(), u"optioner:v50"_s, ExchangeMarkColumns(),
                         u"classifyno_id:v50, zjprice:f"_s, CardUpgradeColumns()}),
            kOwner);

    // One disposal of (a part of) a card: the quantity and value taken off it.
    r.table(u"bookslose"_s,
            JoinColumns({u"id:id, code:v50, name:v200, classify:v50, version:v50, office:v100, office_2:v100, voucher:v50,"
                         u"account:v200, num:i, price:f, total:f, pgje:f, czje:f, dutyman:v50, fileno:v100, abstract:t,"
                         u"optiondate:v20, optioner:v50, state:v20, classifyno:v50, classifyno_qt:v100"_s,
                         UnitStampColumns(), CardUpgradeColumns(), ExchangeMarkColumns()}),
            kOwner);

    for (const QString &t : {u"books"_s, u"bookslose"_s}) {
        r.index(t, u"ix_%1_dwbm"_s.arg(t), {u"dwbm"_s});
        r.index(t, u"ix_%1_code"_s.arg(t), {u"code"_s});
    }
    // The class statistics sum the cards of the units counted, by class: this index holds every
    // column they read, so the sums read it alone, unit by unit and in class order.
    r.index(u"books"_s, u"ix_books_holdings"_s,
            {u"dwbm"_s, u"state"_s, u"optiondate"_s, u"num"_s, u"total"_s, u"kc_num"_s, u"kc_total"_s});
    // The class statistics look for the disposals after a day or within a period.
    r.index(u"bookslose"_s, u"ix_bookslose_optiondate"_s, {u"optiondate"_s});

    // The increase/decrease table of a period: the eleven categories, then the totals, in xh order.
    DeclareScratchTable(r, u"booksjj"_s,
                        u"classify:v100, startnum:i, starttotal:f, add_xj_num:i, add_xj_total:f, add_xg_num:i,"
                        u"add_xg_total:f, add_qt_num:i, add_qt_total:f, sub_hj_num:i, sub_hj_total:f, sub_bf_num:i,"
                        u"sub_bf_total:f, sub_bs_num:i, sub_bs_total:f, sub_qt_num:i, sub_qt_total:f, endnum:i,"
                        u"endtotal:f"_s,
                        kOwner);
    // The inventory-check table as of a date: one row per category of tsqc, then the totals; every
    // figure, quantities too, to two decimals.
    DeclareScratchTable(r, u"booksqc"_s,
                        u"classify:v100, resultnum:f, resulttotal:f, accountnum:f, accounttotal:f, yzywnum:f, yzywtotal:f,"
                        u"yzwwnum:f, yzwwtotal:f, ywwznum:f, ywwztotal:f, cwzs:f, addtotal:f, subtotal:f"_s,
                        kOwner);

    // The categories of the inventory check: code '01' to '11' (it names the final-account column
    // code01 .. code11), the row's name, and the name of the program's card condition.
    r.table(u"tsqc"_s, u"code:v10, name:v100, expression:v100"_s, kOwner);
    // The final-account amount of each category, one row.
    r.table(u"tscwzs"_s,
            u"code01:f, code02:f, code03:f, code04:f, code05:f, code06:f, code07:f, code08:f, code09:f, code10:f,"
            u"code11:f"_s,
            kOwner);

    // The property account's copy of the chosen cards, and the printed columns of a ledger.
    TakeColumnsOf(r, DeclareScratchTable(r, u"booksls"_s, {}, kOwner), u"books"_s);
    DeclareScratchTable(r, u"tempts"_s, u"field1:v100, field2:v50, field3:i"_s, kOwner);

    // The second-level department column is the one the transfer of a department's data selects
    // by: field4 on the cards, office_2 on the disposals.
    r.describe(u"books"_s, assets::kCardTableRoles, u"图书"_s, u"field4"_s);
    r.describe(u"bookslose"_s, assets::kCardTableRoles, u"图书处置"_s, u"office_2"_s);
    // what the transfers' busy lines call them
    r.describeTransferNames(u"books"_s, {.copied = u"图书资料表"_s});
    r.describeTransferNames(u"bookslose"_s,
                            {.copied = u"图书资料报损表"_s, .restored = u"图书资料表"_s, .pastYears = u"图书资料表报损表"_s});
    assets::DeclareCardKitTables(r);

    r.seed(u"book check categories"_s, SeedCheckCategories, kOwner);
    r.seed(u"book final accounts"_s, SeedFinalAccountRow, kOwner);
    // A database made before the books tables gets the categories at its first start with them;
    // the category table is installation data no form writes, so an empty one is an unfilled one.
    r.upgrade(u"tsqc: the eleven categories"_s, SeedCheckCategories, kOwner);
}

}  // namespace quorin::books
