/*
 * Computes holdings and changes by sixteen classes, and changes by a six-class scheme, by
 * translating each class into the card tables and code prefixes it draws on. SixteenClassSources
 * holds that translation and sixteenClassOthers its remainder, so cards outside the classes still
 * reach the totals. The holdings table asks the rules for every class in one call and builds its
 * rows here. The two change tables only describe themselves in a definition and leave computing
 * and writing to RunClassChanges. The documents reuse the layouts of the class statistics, which
 * works because the rows have the same fields.
 */
#include "analyses/logic/SixteenClassTables.h"

#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/StatisticsUnits.h"

namespace quorin::analyses {

using statistics::ClassFilter;
using statistics::Figures;
using statistics::Rules;
using statistics::SchemeRow;
using statistics::Source;
using statistics::SourceOf;
using statistics::UnitChoice;

namespace {

// Equipment and its accessories are filtered by the same prefix, so both count in one class. The
// prefix may have any length: the sixteen classes pass two digits such as "03", the six classes a
// single one, where "2" takes every code from 20 to 29.
QList<SourceOf> equipmentWithCode(const QString &prefix)
{
    ClassFilter classes;
    classes.codePrefix = prefix;
    return {{QStringLiteral("equipment"), classes}, {QStringLiteral("accessories"), classes}};
}

QList<QVariantMap> sixteenClasses(const db::Database &db)
{
    // Sorting the codes as text gives the numeric order only because they are padded to two
    // digits; an unpadded "2" would come after "10".
    return db.rows(QStringLiteral("select code, name from classify16 order by code"));
}

// What no sixteen class takes: equipment and accessories whose national class code begins with no
// equipment class's code (or is empty), and the relics. The totals count them in "其他".
QList<SourceOf> sixteenClassOthers()
{
    ClassFilter others;
    QStringList parts;
    // These ten numbers must be the same as the equipment cases in SixteenClassSources. One
    // missing here would have its cards counted twice in the total, and one too many would leave
    // cards out of it.
    for (int code : {3, 4, 5, 6, 7, 8, 9, 10, 12, 14}) {
        // Without coalesce a null classifyno would make the test null instead of true, and the
        // card would be missing from the remainder too.
        parts << QStringLiteral("coalesce({a}.classifyno,'') not like ?");
        // Padded to two digits, so 3 excludes codes that begin with 03 and not those that begin
        // with 3. One pattern is bound for each test, in the same order.
        others.conditionParams << db::likePrefix(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    }
    // Joined with "and", because a card belongs to the remainder only if it misses all ten
    // prefixes.
    others.condition = parts.join(QStringLiteral(" and "));
    return {{QStringLiteral("equipment"), others}, {QStringLiteral("accessories"), others}, {QStringLiteral("relics"), {}}};
}

bool holdsSomething(const Figures &f)
{
    // Rounding to six places first keeps the dust of floating-point sums, such as 0.0000001, from
    // producing a row of zeros. A quantity without an amount is enough to count, and so is the
    // reverse.
    return RoundTo(f.quantity, 6) != 0 || RoundTo(f.amount, 6) != 0;
}

}  // namespace

void DeclareSixteenClasses(db::SchemaRegistry &schema)
{
    schema.table(QStringLiteral("classify16"), QStringLiteral("code:v10, name:v100"), QStringLiteral("analyses"));
    schema.upgrade(
        QStringLiteral("classify16 的十六类"),
        [](const db::Database &db) {
            // A table with any row in it is left as it is, so edited names are kept.
            if (db.scalar(QStringLiteral("select count(*) from classify16")).toInt() > 0)
                return;
            const QStringList names{QStringLiteral("房屋及构筑物"), QStringLiteral("土地"),     QStringLiteral("仪器仪表"),
                                    QStringLiteral("机电设备"),     QStringLiteral("电子设备"), QStringLiteral("印刷机械"),
                                    QStringLiteral("卫生医疗器械"), QStringLiteral("文体设备"), QStringLiteral("标本模型"),
                                    QStringLiteral("文物及陈列品"), QStringLiteral("图书"),     QStringLiteral("工具、量具和器皿"),
                                    QStringLiteral("家具"),         QStringLiteral("行政办公设备"), QStringLiteral("被服装具"),
                                    QStringLiteral("牲畜及动植物")};
            // The code comes from the position in the list: i = 0 gives "01" and i = 10 gives "11"
            // for 图书, which SixteenClassSources maps to the books. Reordering the names would
            // therefore attach them to other cards.
            for (int i = 0; i < names.size(); ++i)
                db.execute(QStringLiteral("insert into classify16 (code, name) values (?, ?)"),
                           {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), names.at(i)});
        },
        QStringLiteral("analyses"));
}

QString SixteenClassOthersNote()
{
    // The text repeats the prefixes excluded in sixteenClassOthers and has to be changed along
    // with them.
    return QStringLiteral("“其他”：分类号不以十六类的设备类别编码（03～10、12、14）开头的设备及其附件，以及文物。"
                          "设备按分类号的开头归入十六类。");
}

// The number picks the case, but the equipment classes pass the code's text on as a prefix, so its
// leading zero counts. Class 10 also goes by prefix; the relics' own cards fall under the
// remainder. A code that is not a number or not from 1 to 16 gets no sources.
QList<SourceOf> SixteenClassSources(const QString &code)
{
    switch (code.trimmed().toInt()) {
    case 1:
        return {{QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}};
    case 2:
        return {{QStringLiteral("land"), {}}};
    case 11:
        return {{QStringLiteral("books"), {}}};
    case 13:
        return {{QStringLiteral("furniture"), {}}};
    case 15:
        return {{QStringLiteral("clothing"), {}}};
    case 16:
        return {{QStringLiteral("things"), {}}};
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 14:
        return equipmentWithCode(code.trimmed());
    default:
        return {};
    }
}

double RunSixteenClassTable(const db::Database &db, const Session &session, const UnitScope &scope,
                            const UnitChoice &units, const QString &asOf, ScratchRun &run)
{
    const QString date = CheckedDate(asOf, {QStringLiteral("optiondate"), QStringLiteral("截止时间")}, EmptyDate::Refused);
    // Every row carries the code, name and superior of the own unit, whichever units were chosen
    // for counting.
    const statistics::OwnUnitCover own = statistics::ReadOwnUnitCover(db);
    Rules rules(db, session, scope, units);
    rules.setFurnitureThreshold(true);
    const QList<QVariantMap> classes = sixteenClasses(db);
    QList<QList<SourceOf>> sources;
    for (const QVariantMap &c : classes)
        sources << SixteenClassSources(c.value(QStringLiteral("code")).toString());
    // Appended after the classes, so held has one entry more than classes: held.at(i) belongs to
    // class i, and constLast() is the remainder even if classify16 is empty.
    sources << sixteenClassOthers();
    const QList<Figures> held = rules.heldAtEach(sources, date);
    QList<QVariantMap> written;
    double total = 0;
    // The quantity goes into price and num stays 0, the form that HoldingsList and the shared
    // print layout read.
    const auto add = [&](const QString &classify, const QString &name, const Figures &figures) {
        written << QVariantMap{{QStringLiteral("classify"), classify},
                               {QStringLiteral("code"), QString()},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("specify"), QString()},
                               {QStringLiteral("price"), RoundTo(figures.quantity, 2)},
                               {QStringLiteral("num"), 0.0},
                               {QStringLiteral("total"), RoundTo(figures.amount, 2)},
                               {QStringLiteral("dwbm"), SqlText(own.code)},
                               {QStringLiteral("dwname"), SqlText(own.name)},
                               {QStringLiteral("updwdm"), SqlText(own.upperCode)},
                               {QStringLiteral("nd"), date}};
    };
    for (int i = 0; i < classes.size(); ++i) {
        add(classes.at(i).value(QStringLiteral("code")).toString().trimmed(),
            classes.at(i).value(QStringLiteral("name")).toString().trimmed(), held.at(i));
        // The total adds the amounts before rounding, while add rounds only what is stored. Two
        // classes of 0.004 each show 0.00 but bring 0.008 to the total, which is stored as 0.01
        // and returned unrounded.
        total += held.at(i).amount;
    }
    // The remainder gets a row only when there is something in it, unlike the classes, which are
    // listed even at zero.
    if (holdsSomething(held.constLast())) {
        add(statistics::OtherClassRowKey(), statistics::OtherClassRowName(), held.constLast());
        total += held.constLast().amount;
    }
    // Only the amount is totalled; the quantity is written as 0. The empty class code sets this
    // row apart from the class rows.
    add(QString(), statistics::HoldingsTotalName(), Figures{0, total});
    statistics::WriteResultRun(db, session, QStringLiteral("gz16tj"), written, run);
    return total;
}

void RunSixteenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                            const UnitChoice &units, const QString &start, const QString &end, ScratchRun &run)
{
    // Built on the first call and reused by all later ones, so nothing that belongs to a single
    // call, such as the units or dates, may go into it.
    static const statistics::ClassChangesDefinition definition = [] {
        statistics::ClassChangesDefinition d;
        d.classTable = QStringLiteral("classify16");
        d.resultTable = QStringLiteral("gz16zj");
        // The class arrives as a number and is padded back to text, since 3 has to become "03" to
        // work as an equipment prefix.
        d.sources = [](int code) { return SixteenClassSources(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))); };
        d.others = sixteenClassOthers();
        d.furnitureThreshold = true;
        d.roundQuantities = true;   // as the eleven classes store gz16zj
        return d;
    }();
    statistics::RunClassChanges(db, session, scope, units, start, end, definition, run);
}

void RunNewSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                           const UnitChoice &units, bool everyUnit, const QString &start, const QString &end,
                           ScratchRun &run)
{
    statistics::RequireChosenUnits(units);
    static const statistics::ClassChangesDefinition definition = [] {
        statistics::ClassChangesDefinition d;
        // The classes are listed here in full, with names and sources, where the sixteen-class
        // definition names the table classify16 instead.
        d.scheme = {
            {QStringLiteral("01"), QStringLiteral("土地、房屋及构筑物"),
             {{QStringLiteral("land"), {}}, {QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}}},
            {QStringLiteral("02"), QStringLiteral("通用设备"), equipmentWithCode(QStringLiteral("2"))},
            {QStringLiteral("03"), QStringLiteral("专用设备"), equipmentWithCode(QStringLiteral("3"))},
            {QStringLiteral("04"), QStringLiteral("文物和陈列品"), {{QStringLiteral("relics"), {}}}},
            {QStringLiteral("05"), QStringLiteral("图书、档案"), {{QStringLiteral("books"), {}}}},
            {QStringLiteral("06"), QStringLiteral("家具、用具、装具及动植物"),
             {{QStringLiteral("furniture"), {}}, {QStringLiteral("clothing"), {}}, {QStringLiteral("things"), {}}}},
        };
        d.resultTable = QStringLiteral("gz6zj");
        d.roundQuantities = true;
        d.totalQuantitiesNull = true;
        // equipment, relics and books count whole pieces and volumes; the areas of class "01" and
        // the furniture, bedding, animals and plants of "06" are not rounded before the hundredths
        d.wholeCounts = [](const QString &classify) {
            // "05" is read in base 10 as 5 and counts whole, while "01" and "06" fall outside the
            // range. A text that is not a number gives 0 and so is not treated as a whole count.
            const int code = classify.toInt();
            return code >= 2 && code <= 5;
        };
        return d;
    }();
    // everyUnit replaces the operator's choice only at this point, after that choice has passed
    // the check above. The definition stays the same either way.
    statistics::RunClassChanges(db, session, scope, everyUnit ? UnitChoice::every() : units, start, end, definition, run);
}

report::LaidOutDocument SixteenClassTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode)
{
    // The layout and field list of the eleven-class table fit because RunSixteenClassTable writes
    // its rows with those fields; a field renamed there would be missing from this print.
    const report::ReportLayout layout = statistics::HoldingsTableLayout(
        QStringLiteral("固定资产十六类统计表"), PrintedUnitOf(db, unitCode).line(), {QPageSize::A4, QPageLayout::Landscape});
    return report::layoutReport(layout, report::ReportTable::fromMaps(statistics::HoldingsList(run).rows(db),
                                                                      statistics::ElevenClassFields()));
}

report::LaidOutDocument SixteenClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                    const QString &start, const QString &end)
{
    // Both change tables print through the same function, which reads the rows from the run, so
    // only the title differs. start and end serve the printed page and should be the dates the run
    // was made with.
    return statistics::ClassChangesDocument(db, run, QStringLiteral("固定资产十六类增减表"), unitCode, start, end);
}

report::LaidOutDocument NewSixClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                   const QString &start, const QString &end)
{
    return statistics::ClassChangesDocument(db, run, QStringLiteral("固定资产新国标六类增减表"), unitCode, start, end);
}

}  // namespace quorin::analyses
