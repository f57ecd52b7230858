/*
 * Turns the lines of a semicolon or comma package file into cards and stores them in the current
 * unit. Parsing comes first and touches no database: each line that passes the filters is wrapped
 * in a reader of its fields, handed to the parser of the requested group, and appended to one list
 * as one card or several. Only when the whole file has parsed does the import open a writing
 * transaction, take the run lock, fill in missing names from the class catalogue, number the cards
 * in file order and write them. A bad field therefore throws before any transaction exists.
 */
#include "verifypackages/logic/TextImports.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "assets/equipment/logic/Derivation.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "office/GbkLines.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

// The bytes a text takes in GBK: one for ASCII, two for any other character.
int gbkLength(const QString &text)
{
    // Counts bytes and not characters because the class code is six bytes wide in the file:
    // "010101" gives 6, and so does "中文01" (2+2+1+1).
    int bytes = 0;
    for (const QChar ch : text)
        bytes += ch.unicode() < 0x80 ? 1 : 2;
    return bytes;
}

// Reads one line's values, refusing with the file's name and the line's number.
class LineValues {
public:
    // Keeps references only, so it must not outlive the line, the file name or the request. The
    // parse loop builds a new one for each line it takes.
    LineValues(const office::DelimitedLine &line, const QString &fileName, const TextImportRequest &request)
        : m_line(line), m_fileName(fileName), m_request(request)
    {
    }

    bool comma() const { return m_request.package == TextPackage::Xian; }
    QString text(int k) const { return m_line.field(k); }
    // The condition a status gives: the semicolon files' four codes; the comma files' status as
    // written, but "4" the loss.
    QString condition(const QString &status) const
    {
        if (comma())
            return IsLossStatus(status) ? ConditionOfPackageStatus(status) : status;
        return ConditionOfPackageStatus(status);
    }
    QString rest(int k) const { return m_line.restAfter(k, 80); }

    // An amount: commas removed; an empty field is none.
    double amount(int k) const
    {
        const QString field = text(k).trimmed();
        if (field.isEmpty())
            return 0;
        const std::optional<double> value = FigureIn(field);
        if (!value)
            refuse(u"第%1个字段“%2”不是金额"_s.arg(k).arg(field));
        return *value;
    }

    // A whole number; an empty field is none.
    int whole(int k) const
    {
        // Signs, decimals and thousands separators are not tolerated as they are in a money field:
        // "1,200" and "3.0" are refused, and so is a negative number, since these fields hold
        // counts and years.
        const QString field = text(k).trimmed();
        if (field.isEmpty())
            return 0;
        bool ok = false;
        const int value = field.toInt(&ok);
        if (!ok || value < 0)
            refuse(u"第%1个字段“%2”不是整数"_s.arg(k).arg(field));
        return value;
    }

    // A date in the operator's form, or an ISO date when dates are not converted.
    QString date(int k) const
    {
        const QString field = text(k).trimmed();
        std::optional<QString> iso;
        // Comma files take their date through CommaDate whatever the request says; convertDates
        // and dateForm matter for semicolon files only. With conversion off the field must parse
        // as an ISO date and is kept as written, so an empty one is refused.
        if (comma()) {
            iso = CommaDate(text(k));
        } else if (m_request.convertDates) {
            iso = PackageDate(field, m_request.dateForm);
        } else if (QDate::fromString(field, Qt::ISODate).isValid()) {
            iso = field;
        }
        if (!iso)
            refuse(u"第%1个字段“%2”不是有效日期"_s.arg(k).arg(field));
        return *iso;
    }

    // Marked noreturn because callers dereference their optional right after the check; that holds
    // only while this always throws.
    [[noreturn]] void refuse(const QString &what) const
    {
        throw Refusal(u"%1 第%2行：%3"_s.arg(m_fileName).arg(m_line.number).arg(what));
    }

private:
    const office::DelimitedLine &m_line;
    const QString &m_fileName;
    const TextImportRequest &m_request;
};

assets::ExchangeCard importedCard(const QString &kind, const QString &classCode, const QString &date, int line)
{
    // One date fills the acquisition, account and registration dates alike; land and the undated
    // kinds correct this afterwards. The status set here is only a start, which the unit cards and
    // furniture replace by the one their line gives.
    assets::ExchangeCard c;
    c.kind = kind;
    c.classCode = classCode;
    c.acquired = date;
    c.accountDate = date;
    c.registered = date;
    c.receiver = QString::fromUtf16(kFinanceOffice);
    c.enteredBy = QString::fromUtf16(kImportOperator);
    c.status = assets::ExchangeState(kind, false);
    c.sourceLine = line;
    return c;
}

assets::ExchangeDisposal lossOf(const assets::ExchangeCard &card, double count, double value)
{
    // Copies date, receiver and both classes from the card, so the card must have them before this
    // is called. The remark is not copied; callers set it themselves.
    assets::ExchangeDisposal d;
    d.manner = u"报损"_s;
    d.date = card.registered;
    d.receiver = card.receiver;
    d.class11 = card.class11;
    d.class6 = card.class6;
    d.count = count;
    d.value = value;
    return d;
}

// The N cards of one unit each a vehicle or equipment line gives, with a loss row before each
// card of status "4".
void addUnitCards(QList<assets::ExchangeCard> &cards, const assets::ExchangeCard &like, int count, double total,
                  const QString &status, const QString &condition, bool roundPrice,
                  const assets::ExchangeDisposal &lossClasses)
{
    // The test guards the division only: with a count of 0, or an empty count field, the loop
    // below does not run and the line gives no card. A total of 1000 over 3 gives 333.333… each;
    // with roundPrice every card is valued 333.33.
    const double each = count > 0 ? total / count : total;
    for (int i = 0; i < count; ++i) {
        assets::ExchangeCard c = like;
        c.count = 1;
        c.value = roundPrice ? RoundHalfAway(each, 2) : each;
        c.unitPrice = c.value;
        c.condition = condition;
        c.status = CardStateOfPackageStatus(c.kind, status);
        if (IsLossStatus(status)) {
            // The loss row takes the unrounded share, not the card's rounded value. Only the two
            // classes and the remark come from lossClasses, as vehicles and communication
            // equipment book their losses under fixed classes and not the card's own.
            assets::ExchangeDisposal d = lossOf(c, 1, each);
            d.class11 = lossClasses.class11;
            d.class6 = lossClasses.class6;
            d.remark = lossClasses.remark;
            c.disposal = d;
        }
        cards << c;
    }
}

void parseBuilding(QList<assets::ExchangeCard> &cards, const LineValues &v, const QDate &today, int line)
{
    // The file gives years in use and no date, so the building date is counted back from today: 10
    // years on 2024-06-15 gives 2014-06-15. An empty field gives today.
    const QString years = v.text(3).trimmed();
    const QString built = (years.isEmpty() ? today : today.addYears(-v.whole(3))).toString(Qt::ISODate);
    assets::ExchangeCard c = importedCard(u"buildings"_s, v.text(1), built, line);
    c.department = v.text(12);
    c.floor = u"1"_s;
    c.count = v.amount(4);
    c.usedArea = v.amount(5);
    c.letArea = v.amount(6);
    c.value = v.amount(10);
    c.remark = v.rest(12);
    // Semicolon files carry no name here; leaving it empty makes the import look it up by class
    // code. The condition is taken as written, without the status translation the other groups
    // use.
    if (v.comma()) {
        c.name = v.text(2);
        c.condition = v.text(11);
    }
    c.kindMark = c.classCode.startsWith(u"03") ? u"构筑物"_s : u"房屋"_s;
    cards << c;
}

void parseVehicle(QList<assets::ExchangeCard> &cards, const LineValues &v, int line)
{
    // Vehicles are stored under the equipment kind; what sets them apart in numbering is the start
    // of their range.
    assets::ExchangeCard c = importedCard(u"equipment"_s, v.text(1), v.date(5), line);
    const equipment::EquipmentClasses classes = equipment::DeriveClasses(c.classCode);
    c.class11 = classes.class11;
    c.class6 = classes.class6;
    c.units = u"辆"_s;
    c.plate = v.text(3);
    c.displacement = v.text(4);
    if (v.comma()) {
        c.name = v.text(2);
        c.remark = v.rest(13);
    } else {
        c.model = v.rest(13);
    }
    // Carries just the classes for the loss rows, which differ from those derived for the card
    // itself. The remaining fields are filled for each card in addUnitCards.
    assets::ExchangeDisposal loss;
    loss.class11 = u"05"_s;
    loss.class6 = u"03"_s;
    const QString status = v.text(12).trimmed();
    addUnitCards(cards, c, v.whole(9), v.amount(11), status, v.condition(status), false, loss);
}

void parseCommunication(QList<assets::ExchangeCard> &cards, const LineValues &v, int line)
{
    // Reached for semicolon files only, since the comma package is refused for this group before
    // any line is read. The name stays empty for the catalogue to fill.
    assets::ExchangeCard c = importedCard(u"equipment"_s, v.text(1), v.date(3), line);
    const equipment::EquipmentClasses classes = equipment::DeriveClasses(c.classCode);
    c.class11 = classes.class11;
    c.class6 = classes.class6;
    c.units = u"台/件"_s;
    c.outlay = u"1"_s;
    c.model = v.rest(10);
    assets::ExchangeDisposal loss;
    loss.class11 = u"07"_s;
    loss.class6 = u"03"_s;
    const QString status = v.text(10).trimmed();
    addUnitCards(cards, c, v.whole(6), v.amount(8), status, v.condition(status), false, loss);
}

void parseGeneral(QList<assets::ExchangeCard> &cards, const LineValues &v, int line)
{
    // The first two digits of the class code choose the kind: 90 furniture, 85 books, 91 clothing,
    // 86 and 87 relics, anything else equipment. Count, total and date are read before that
    // choice, so a bad one refuses the line whatever its kind.
    const QString classCode = v.text(1);
    const QString prefix = classCode.left(2);
    const int count = v.whole(6);
    const double total = v.amount(8);
    const QString status = v.text(9).trimmed();
    const QString date = v.date(3);
    const double each = count >= 1 ? total / count : total;
    if (prefix != u"90" && prefix != u"85" && prefix != u"86" && prefix != u"87" && prefix != u"91") {
        assets::ExchangeCard c = importedCard(u"equipment"_s, classCode, date, line);
        const equipment::EquipmentClasses classes = equipment::DeriveClasses(classCode);
        c.class11 = classes.class11;
        c.class6 = classes.class6;
        c.units = u"台/件"_s;
        c.outlay = u"1"_s;
        assets::ExchangeDisposal loss;
        // In a comma file the rest of the line becomes the remark of the loss row, not of the
        // card; in a semicolon file it is the card's model.
        if (v.comma()) {
            c.name = v.text(2);
            loss.remark = v.rest(9);
        } else {
            c.model = v.rest(9);
        }
        loss.class11 = classes.class11;
        loss.class6 = classes.class6;
        addUnitCards(cards, c, count, total, status, v.condition(status), true, loss);
        return;
    }
    // one card per line, numbered even when it holds nothing
    assets::ExchangeCard c;
    // Furniture is not split: a line of 5 chairs worth 1000 becomes one card with count 5, value
    // 1000 and unit price 200. A loss likewise covers the whole count and total in one row.
    if (prefix == u"90") {
        c = importedCard(u"furniture"_s, classCode, date, line);
        c.units = u"台/件"_s;
        c.class6 = u"03"_s;
        if (v.comma()) {
            c.name = v.text(2);
            c.remark = v.rest(9);
        } else {
            c.model = v.rest(9);
        }
        c.condition = v.condition(status);
        c.status = CardStateOfPackageStatus(c.kind, status);
        if (IsLossStatus(status)) {
            // Count and total are passed in because the card receives its own only at the end of
            // the method. The class must already be set, as lossOf copies it.
            c.disposal = lossOf(c, count, total);
            if (v.comma())
                c.disposal->remark = c.remark;
        }
    } else {
        const bool book = prefix == u"85";
        c = importedCard(book ? u"books"_s : prefix == u"91" ? u"clothing"_s : u"relics"_s, classCode, date, line);
        c.name = book ? u"图书"_s : prefix == u"91" ? u"被服及装具"_s : u"文物及陈列品"_s;
        if (v.comma() && !book)
            c.name = v.text(2);
        c.remark = v.rest(9);
        // these kinds keep the office that books them where the packages read their condition
        c.condition = c.receiver;
        // Books keep their acquisition date. Clothing and relics are dated by account, so theirs
        // is cleared while the account and registration dates stay.
        if (book) {
            c.bookClass = v.comma() ? QString() : u"中文图书"_s;
            c.class6 = u"05"_s;
        } else {
            c.acquired.clear();
        }
    }
    c.count = count;
    c.value = total;
    c.unitPrice = each;
    // A line with count 0 still adds its card, marked not to be inserted, and so still uses up a
    // number. Its unit price is then the whole total.
    c.insert = count > 0;
    cards << c;
}

void parseLand(QList<assets::ExchangeCard> &cards, const LineValues &v, const QDate &today, int line)
{
    const QString day = today.toString(Qt::ISODate);
    // The empty date leaves the acquisition date blank, as the line has none; registration and
    // account dates become today.
    assets::ExchangeCard c = importedCard(u"land"_s, v.text(1), QString(), line);
    c.registered = day;
    c.accountDate = day;
    c.name = v.text(2);
    c.certificate = v.text(3);
    c.count = v.amount(4);
    // Kept as text and not checked as a number, unlike the area and value beside it; an empty
    // field becomes "0".
    c.sharedArea = v.text(5).trimmed().isEmpty() ? u"0"_s : v.text(5);
    c.value = v.amount(7);
    c.markA = v.text(8);
    c.markB = v.text(9);
    c.acquisition = v.text(10);
    c.address = v.text(11);
    c.remark = v.text(12);
    cards << c;
}

// Whether a comma file's line is one of the group's: semicolon lines need only their class code.
bool commaLineTaken(const office::DelimitedLine &line, TextKind kind)
{
    // Lines failing these tests are passed over silently, not refused. A comma vehicle line with
    // count "2.5" is thus skipped, while in a semicolon file the same count refuses the file.
    switch (kind) {
    case TextKind::Land:
        return !line.field(8).trimmed().isEmpty();
    case TextKind::Buildings:
        return !line.field(2).trimmed().isEmpty();
    case TextKind::Vehicles: {
        bool ok = false;
        const int count = line.field(9).trimmed().toInt(&ok);
        // The emptiness test must precede at(0). The 0x80 bound is needed because isDigit also
        // accepts full-width and other non-ASCII digits.
        return !line.field(2).trimmed().isEmpty() && !line.text.isEmpty() && line.text.at(0).isDigit() &&
               line.text.at(0).unicode() < 0x80 && ok && count >= 1;
    }
    default:
        return true;
    }
}

// The number ranges of a group and the kinds whose numbers the range continues.
struct NumberRange {
    qint64 start;
    QStringList kinds;
};

NumberRange rangeOf(TextKind kind)
{
    // Vehicles, communication equipment and general equipment share a kind and are kept apart by
    // their start number. Land and buildings share a start, but each continues from its own kind.
    switch (kind) {
    case TextKind::Buildings:
        return {assets::kLandBuildingNumbers, {u"buildings"_s}};
    case TextKind::Land:
        return {assets::kLandBuildingNumbers, {u"land"_s}};
    case TextKind::Vehicles:
        return {assets::kVehicleNumbers, {u"equipment"_s}};
    case TextKind::Communication:
        return {kCommunicationNumbers, {u"equipment"_s}};
    default:
        // A general file can mix all five kinds, so they draw on one run of numbers.
        return {assets::kEquipmentNumbers, {u"equipment"_s, u"furniture"_s, u"books"_s, u"relics"_s, u"clothing"_s}};
    }
}

}  // namespace

QList<assets::ExchangeCard> ParseVerificationText(const QByteArray &bytes, const QString &fileName,
                                          const TextImportRequest &request, ReadBudget &budget)
{
    const bool comma = request.package == TextPackage::Xian;
    // The individual parsers rely on this check: parseLand assumes comma fields and
    // parseCommunication semicolon fields.
    if ((comma && request.kind == TextKind::Communication) || (!comma && request.kind == TextKind::Land))
        throw Refusal(u"%1：此类数据不能从此接口的文本导入"_s.arg(fileName));
    office::GbkLineReader reader(bytes, SeparatorOf(request.package), budget);
    office::DelimitedLine line;
    QList<assets::ExchangeCard> cards;
    const bool perCard = request.kind == TextKind::Vehicles || request.kind == TextKind::Communication;
    int taken = 0;
    while (reader.next(line)) {
        // Filtering comes before any field is converted, so headings and other lines without a
        // six-byte code do not refuse the file.
        if (gbkLength(line.field(1)) != 6 || (comma && !commaLineTaken(line, request.kind)))
            continue;
        const LineValues values(line, fileName, request);
        switch (request.kind) {
        case TextKind::Land:
            parseLand(cards, values, request.today, line.number);
            break;
        case TextKind::Buildings:
            parseBuilding(cards, values, request.today, line.number);
            break;
        case TextKind::Vehicles:
            parseVehicle(cards, values, line.number);
            break;
        case TextKind::Communication:
            parseCommunication(cards, values, line.number);
            break;
        default:
            parseGeneral(cards, values, line.number);
            break;
        }
        // vehicles and communication equipment count their cards, the other groups their lines
        ++taken;
        if (request.progress)
            request.progress(perCard ? int(cards.size()) : taken);
    }
    return cards;
}

TextImportResult ImportVerificationText(const db::Database &db, const Session &session,
                                        const TextImportRequest &request)
{
    const QString fileName = QFileInfo(request.path).fileName();
    // Reading and parsing finish before the transaction begins, so a refused file leaves no lock
    // held.
    const QByteArray bytes = office::GbkLineReader::ReadFile(request.path);
    ReadBudget budget = office::officeBudget(request.path, office::GbkLineLimits());
    QList<assets::ExchangeCard> cards = ParseVerificationText(bytes, fileName, request, budget);

    const QString unit = session.unitScope().requireCurrent();
    // Opened for writing before the numbers are looked up, so finding the highest number and
    // storing the new cards belong to one transaction.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    LockRun(db, {u"清产核资文本导入"_s, {unit}, {}});
    // the catalogue's names of the codes whose cards take them, one query
    QSet<QString> codes;
    // Collecting codes in a set asks for each one once; when every card has a name the query is
    // skipped.
    for (const assets::ExchangeCard &c : cards)
        if (c.name.isEmpty())
            codes.insert(c.classCode);
    QHash<QString, QString> names;
    if (!codes.isEmpty()) {
        const SqlCondition in = InListCondition(u"classifyno"_s, QStringList(codes.begin(), codes.end()));
        QSqlQuery query = db.exec(u"select classifyno, name from classname where 1=1"_s + in.text, in.params);
        while (query.next())
            names.insert(query.value(0).toString(), query.value(1).toString());
    }
    const NumberRange range = rangeOf(request.kind);
    assets::NumberRun numbers(db, session.unitScope(), range.kinds, range.start);
    for (assets::ExchangeCard &c : cards) {
        if (c.name.isEmpty())
            c.name = names.value(c.classCode);
        c.number = numbers.next();
    }
    const assets::ExchangeCounts counts = assets::WriteExchangeCards(db, session, cards, fileName);
    // Reached only when every card was written; an exception earlier leaves the transaction
    // uncommitted.
    transaction.commit();
    return {counts.cards, counts.disposals};
}

}  // namespace quorin::verifypackages
