/*
 * Reads declaration files of tab-separated GBK lines, stores them as rows of `dfixlose`, and
 * writes a document held here back out in the same layout. ParseDeclarationFile turns bytes into
 * trimmed text fields and refuses malformed lines before the database is touched;
 * DeclarationFileRows later converts those fields to typed column values. ImportDeclarationFile
 * joins the two under locks in one transaction and decides whether the file is a fresh declaration
 * or a decision on a document sent up earlier. ResultFileBytes and WriteResultFile go the other
 * way. Field order is shared by reading, inserting and writing through FileFieldColumns and the
 * position constants.
 */
#include "workflow/logic/DeclarationFiles.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/FileNames.h"
#include "core/util/Gbk.h"
#include "core/util/InputFile.h"
#include "core/util/Text.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The columns of fields 1 to 23, in the file's order.
const QStringList &FileFieldColumns()
{
    // The order is the file layout itself: the position constants index into it, the batch insert
    // pairs values with it, and the writer follows it. Moving a column means changing the
    // constants too. The opinion, `zgspyj`, is the field after these and is appended wherever the
    // list is used.
    static const QStringList columns = {u"classifyno"_s, u"code"_s,  u"name"_s,   u"fixtureno"_s, u"num"_s,    u"price"_s,
                                        u"dutyman"_s,    u"abstract"_s, u"optioner"_s, u"state"_s, u"office"_s, u"zd1"_s,
                                        u"zd2"_s,        u"zd3"_s,   u"pgje"_s,   u"czje"_s,      u"dwbm"_s,   u"dwname"_s,
                                        u"yl1"_s,        u"yl2"_s,   u"yl3"_s,    u"yl4"_s,       u"fileno"_s};
    return columns;
}

// What the refusals call a field.
const FieldCaptions &FileFieldCaptions()
{
    static const FieldCaptions captions = {
        {u"classifyno"_s, u"资产分类号"_s}, {u"code"_s, u"资产大类"_s},   {u"name"_s, u"资产名称"_s},
        {u"fixtureno"_s, u"资产编号"_s},    {u"num"_s, u"数量"_s},        {u"price"_s, u"帐面价值"_s},
        {u"dutyman"_s, u"负责人"_s},        {u"abstract"_s, u"备注"_s},   {u"optioner"_s, u"经办人"_s},
        {u"state"_s, u"处置方式"_s},        {u"office"_s, u"部门"_s},     {u"zd1"_s, u"规格型号"_s},
        {u"zd2"_s, u"计量单位"_s},          {u"zd3"_s, u"购置日期"_s},    {u"pgje"_s, u"评估价值"_s},
        {u"czje"_s, u"处置金额"_s},         {u"dwbm"_s, u"单位代码"_s},   {u"dwname"_s, u"单位名称"_s},
        {u"yl1"_s, u"单据号"_s},            {u"yl2"_s, u"申报日期"_s},    {u"yl3"_s, u"审核状态"_s},
        {u"yl4"_s, u"申报原因"_s},          {u"fileno"_s, u"文件号"_s},   {u"zgspyj"_s, u"主管部门意见"_s},
    };
    return captions;
}

// Field positions (from 0) of the figures and dates, the unit, the number and the state.
constexpr int kFileNum = 4, kFilePrice = 5, kFilePgje = 14, kFileCzje = 15, kFilePurchaseDate = 13, kFileUnit = 16, kFileNumber = 18,
              kFileState = 20, kFileOpinion = 23;

// Trimmed of blanks and control characters at both ends, as the unit's program wrote them.
QString TrimmedFileField(const QString &text)
{
    // Lines are cut at \n only, so the \r of a Windows line end is still on the last field and is
    // removed here.
    qsizetype first = 0, last = text.size();
    while (first < last && (text.at(first).isSpace() || text.at(first).unicode() < 0x20))
        ++first;
    while (last > first && (text.at(last - 1).isSpace() || text.at(last - 1).unicode() < 0x20))
        --last;
    return text.mid(first, last - first);
}

[[noreturn]] void RefuseFileLine(const QString &file, int line, const QString &what)
{
    throw Refusal(DeclarationFileFailedText() + u"文件“%1”第%2行%3"_s.arg(file, QString::number(line), what));
}

// A figure of a line: empty is no figure (NULL) where allowed; else a plain decimal number.
QVariant FileLineFigure(const QString &file, const DeclarationFileLine &line, int field, bool required)
{
    // Called twice for each figure: while parsing, for the check alone, and again in
    // DeclarationFileRows for the value. The message counts fields from 1, so field 5 is reported
    // as the 6th.
    const QString text = line.fields.at(field);
    if (text.isEmpty() && !required)
        return {};
    const AmountReading reading = ReadAmount(text, kAnyDecimals);
    if (!reading.ok())
        RefuseFileLine(file, line.line,
                   u"%1（第%2个字段）不是有效的数值：%3"_s.arg(FileFieldCaptions().value(FileFieldColumns().at(field)),
                                                                   QString::number(field + 1), text));
    return reading.value;
}

// Waiting words a unit may declare with; any other word a file brings is no decision of ours.
bool IsDeclaredFileState(const QString &state)
{
    return state == DeclarationState::AwaitingSupervisor || state == DeclarationState::Declared;
}

// The words a result file may bring back as the decision on the own unit's document.
bool IsResultFileState(const QString &state)
{
    // AwaitingBureau belongs here because passing a document on is the supervising department's
    // decision. Once stored, the same word is the state from which ResultAwaited accepts the
    // bureau's answer.
    return state == DeclarationState::Approved || state == DeclarationState::RefusedBySupervisor
           || state == DeclarationState::RefusedByBureau || state == DeclarationState::AwaitingBureau;
}

// The words of a declaration waiting for the supervising department's decision after the unit
// declared it (a document made in the editor, "待审批", has not been sent up yet).
bool IsWaitingForSupervisor(const QString &state)
{
    return state == DeclarationState::Pending || IsDeclaredFileState(state);
}

// Whether a document in the state waits for the decision: the supervising department's when it
// was declared ("等待主管审核", "处置申报"), the bureau's when it was passed on.
bool ResultAwaited(const QString &heldState, const QString &decision)
{
    // A held document still in Pending falls through to false: it was never sent up, so no result
    // can be due for it. The same holds for one already decided.
    if (IsDeclaredFileState(heldState))
        return decision == DeclarationState::Approved || decision == DeclarationState::RefusedBySupervisor
               || decision == DeclarationState::AwaitingBureau;
    if (heldState == DeclarationState::AwaitingBureau)
        return decision == DeclarationState::Approved || decision == DeclarationState::RefusedByBureau;
    return false;
}

QString ResultFileField(const QVariant &value)
{
    // An empty column still yields a field, an empty one, so the positions after it do not shift.
    if (db::isNullValue(value))
        return {};
    QString text;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        text = NumberText(value.toDouble());
    else
        text = value.toString().trimmed();
    // Tabs and line breaks separate fields and lines in the file; left inside a value they would
    // split it. An abstract of "a", tab, "b" is written as "ab".
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(u'\t');
    text.remove(QChar(0x17));
    return text;
}

QList<QVariantMap> ResultDocumentRows(const db::Database &db, const UnitScope &scope, const QString &number)
{
    if (number.trimmed().isEmpty())
        throw Refusal(u"请先选择要下发的记录单号！"_s);
    // Counted without the scope, to tell a number that does not exist from one whose rows are
    // partly out of reach. With 5 rows stored and 3 in scope the document is refused as a whole,
    // not written with 3. The returned list is therefore never empty.
    const int all = db.scalar(u"select count(*) from dfixlose where yl1=?"_s, {number}).toInt();
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QList<QVariantMap> rows = db.rows(
        u"select * from dfixlose where yl1=?"_s + inScope.text + u" order by fixtureno, name, classifyno"_s,
        QVariantList{number} + inScope.params);
    if (rows.isEmpty() && all == 0)
        throw Refusal(u"请先选择要下发的记录单号！"_s);
    if (rows.size() != all)
        throw Refusal(UnitScope::outOfScopeText());
    return rows;
}

}  // namespace

QStringList DeclarationFile::units() const
{
    // Each unit code once, in order of first appearance. The import relies on this when it
    // compares the list with a list holding just the own unit's code.
    QStringList codes;
    for (const DeclarationFileLine &l : lines)
        if (!codes.contains(l.fields.at(kFileUnit)))
            codes << l.fields.at(kFileUnit);
    return codes;
}

ReadLimits DeclarationFileLimits()
{
    // The limits bound one file: 32 MiB read, 64 MiB of decoded text, 200000 lines and 64 KiB for
    // a single line.
    ReadLimits limits;
    limits.bytesRead = 32LL * 1024 * 1024;
    limits.bytesProduced = 64LL * 1024 * 1024;
    limits.elements = 200'000;        // lines
    limits.textBytes = 64 * 1024;     // one line
    return limits;
}

QString DeclarationFileFailedText()
{
    return u"接收文件失败！请确认格式是否正确!"_s;
}

namespace {

// A file past its budget is refused like any bad file, after the same words.
void RefuseAsBadFile(ReadBudget &budget)
{
    budget.setRefuser([](const QString &message) -> void { throw Refusal(DeclarationFileFailedText() + message); });
}

}  // namespace

DeclarationFile ParseDeclarationFile(const QByteArray &bytes, ReadBudget &budget)
{
    // Set before anything is counted, so that even the size check on the next line is refused in
    // the words of a bad file.
    RefuseAsBadFile(budget);
    budget.addBytesRead(bytes.size());
    DeclarationFile out;
    out.file = QFileInfo(budget.file()).fileName();
    qsizetype start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        // The last line may lack its \n; it then ends with the bytes, and the next start lies past
        // the end, which stops the loop.
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        ++lineNumber;
        budget.addElements();
        // The length is checked on the raw bytes, before the line is copied and decoded.
        budget.checkText(end - start);
        if (lineNumber % 1024 == 0)
            budget.checkTime();
        const QByteArray raw = bytes.mid(start, end - start);
        start = end + 1;
        const QString text = FromGbk(raw);
        budget.addBytesProduced(text.size() * qsizetype(sizeof(QChar)));
        if (TrimmedFileField(text).isEmpty())
            continue;   // a blank line (the end of the file, mostly) holds no asset
        // The untrimmed text is split, because trimming the line first would remove the tabs of
        // empty fields at its ends and make a complete line look too short.
        const QStringList parts = text.split(u'\t');
        if (parts.size() < kDeclarationFields)
            RefuseFileLine(out.file, lineNumber, u"只有%1个字段，应有%2个"_s.arg(parts.size()).arg(kDeclarationFields));
        DeclarationFileLine line;
        line.line = lineNumber;
        // Reads one field past the required ones, the opinion. A line without it gets an empty
        // string, so `fields` has the same length for each line and can be indexed by the
        // constants. Further fields are ignored.
        for (int i = 0; i <= kFileOpinion; ++i)
            line.fields << (i < parts.size() ? TrimmedFileField(parts.at(i)) : QString());
        // The book value is the one figure that must be there; the other three may be empty and
        // are stored as NULL.
        if (line.fields.at(kFilePrice).isEmpty())
            RefuseFileLine(out.file, lineNumber, u"帐面价值（第6个字段）不是有效的数值："_s);
        // The values are dropped here. The point is to refuse a bad figure, with its line, before
        // an import is started.
        for (int field : {kFileNum, kFilePrice, kFilePgje, kFileCzje})
            (void)FileLineFigure(out.file, line, field, field == kFilePrice);
        const QString number = line.fields.at(kFileNumber);
        if (number.isEmpty())
            RefuseFileLine(out.file, lineNumber, u"没有单据号（第19个字段）"_s);
        // The first line with data sets the document number and later ones must repeat it, since
        // the import deletes and replaces by this single number.
        if (out.lines.isEmpty())
            out.number = number;
        else if (number != out.number)
            RefuseFileLine(out.file, lineNumber, u"的单据号%1与第%2行的单据号%3不同，一个文件只能有一张单据"_s
                                                 .arg(number, QString::number(out.lines.first().line), out.number));
        out.lines << line;
    }
    if (out.lines.isEmpty())
        throw Refusal(DeclarationFileFailedText() + u"文件“%1”中没有申报数据"_s.arg(out.file));
    return out;
}

DeclarationFile ReadDeclarationFile(const QString &path)
{
    ReadBudget budget(path, DeclarationFileLimits());
    RefuseAsBadFile(budget);
    // a regular file only, counted as it is read
    const QByteArray bytes = ReadInputFile(path, budget);
    // Parsing counts the bytes again, so it needs a budget of its own. With one shared budget a 20
    // MiB file would count as 40 and break the 32 MiB limit.
    ReadBudget counted(path, DeclarationFileLimits());
    return ParseDeclarationFile(bytes, counted);
}

QList<QVariantList> DeclarationFileRows(const DeclarationFile &file, bool decisionTaken)
{
    // Gives one value list per line, in the order of the file columns followed by the opinion. The
    // caller appends its own columns after these.
    QList<QVariantList> rows;
    for (const DeclarationFileLine &line : file.lines) {
        QVariantList values;
        for (int i = 0; i < kDeclarationFields; ++i) {
            if (i == kFileNum || i == kFilePrice || i == kFilePgje || i == kFileCzje)
                values << FileLineFigure(file.file, line, i, i == kFilePrice);
            else
                values << line.fields.at(i);
        }
        // The field checks know nothing of the file, so their refusals are caught and thrown again
        // with the file name and line number.
        try {
            values[kFilePurchaseDate] = CheckedDate(line.fields.at(kFilePurchaseDate), FieldOf(FileFieldCaptions(), u"zd3"_s), EmptyDate::Allowed);
            const QString state = line.fields.at(kFileState);
            // The state is kept only if it is a waiting word, or a decision word while a decision
            // is being taken. Anything else is stored as Pending, so a file claiming approval
            // cannot bring it in through this function without `decisionTaken`.
            const bool decision = decisionTaken && IsResultFileState(state);
            if (!decision && !IsDeclaredFileState(state))
                values[kFileState] = DeclarationState::Pending;
            // The opinion is stored only together with a decision; otherwise the column gets an
            // empty string. It is added before the check below, which needs as many values as
            // columns.
            values << (decision ? line.fields.value(kFileOpinion) : QString());
            CheckRowValues(u"dfixlose"_s, FileFieldColumns() + QStringList{u"zgspyj"_s}, values, FileFieldCaptions());
        } catch (const Refusal &r) {
            RefuseFileLine(file.file, line.line, u"："_s + r.message());
        }
        rows << values;
    }
    return rows;
}

bool DeclarationHeld(const db::Database &db, const UnitScope &scope, const QString &number)
{
    // Counts only rows within the scope, so a number used solely by units outside it reads as not
    // held. The import looks at all units itself.
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    return db.scalar(u"select count(*) from dfixlose where yl1=?"_s + inScope.text, QVariantList{number} + inScope.params)
               .toInt()
           > 0;
}

// The order matters: locks, then the right to every unit in the file, then the state of the held
// document, then conversion of all lines, and only then delete and insert. Each refusal thus comes
// before the first change, and the commit follows the last insert.
DeclarationImported ImportDeclarationFile(const db::Database &db, const Session &session, const DeclarationImport &request)
{
    const DeclarationFile &file = request.file;
    const QString unitRefused = u"找不到该单据对应的单位信息，或您没有权限处理该单位的业务！"_s;
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    DeclarationImported result;
    result.number = file.number;

    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"处置申报接收"_s, file.units(), {}});
    // a decision on the document waits for the replacement, or the replacement for it, so that the
    // "already decided?" check below sees every decision made before the delete
    LockDeclarationDocument(db, file.number);
    const SqlCondition notBarred = NotBarredCondition(u"dwdm"_s, session.CurUserID);
    // Every unit the file names must be listed, not barred to the operator and in scope; one that
    // fails refuses the whole file. The same words are used whichever condition failed.
    for (const QString &unit : file.units()) {
        const bool known = db.scalar(u"select count(*) from hzfmb where dwdm=?"_s + notBarred.text,
                                     QVariantList{unit} + notBarred.params)
                               .toInt()
                           > 0;
        if (!known || !scope.contains(unit))
            throw Refusal(unitRefused);
    }

    // the document held here: replaced only on the operator's Yes, and only by its own unit's file
    const QList<QVariantMap> held = db.rows(u"select distinct dwbm from dfixlose where yl1=?"_s, {file.number});
    // Every unit holding rows under this number must appear in the file, as the delete below
    // removes rows by number alone. The query ignores the scope on purpose: a foreign unit's
    // document has to be seen to be refused.
    for (const QVariantMap &row : held)
        if (!file.units().contains(row.value(u"dwbm"_s).toString()))
            throw Refusal(u"单据号%1已被其他单位的单据使用，不能替换！"_s.arg(file.number));
    if (!held.isEmpty() && !request.replace)
        throw Refusal(u"该单据已经存在，没有替换。"_s);
    // The aggregates fold the document's rows into one state and one level, which then stand for
    // the whole document.
    const QVariantMap heldHead =
        held.isEmpty() ? QVariantMap() : db.row(u"select max(yl3) as yl3, max(yl5) as yl5 from dfixlose where yl1=?"_s, {file.number});
    const QString heldState = heldHead.value(u"yl3"_s).toString();

    // A file that brings a decision is a result: taken only for the own unit's document that was
    // sent up from here and waits for that decision, any other refused by its number.
    bool decides = false;
    // A single line with a decision word is enough to treat the whole file as a result.
    for (const DeclarationFileLine &line : file.lines)
        decides = decides || IsResultFileState(line.fields.at(kFileState));
    if (decides) {
        const bool own = file.units() == QStringList{GetOwnUnitCode(db)};
        bool awaited = own && !held.isEmpty();
        // Every line must carry a decision the held state is waiting for. A file with one approved
        // line and one still waiting is refused, so a document is never decided in part.
        for (const DeclarationFileLine &line : file.lines)
            awaited = awaited && ResultAwaited(heldState, line.fields.at(kFileState));
        if (!awaited)
            throw Refusal(u"单据%1不是本单位上报后正在等待该审核结果的单据，不能接收该审核结果！"_s.arg(file.number));
        result.decisionTaken = true;
    } else if (!held.isEmpty() && (!IsWaitingForSupervisor(heldState) || heldHead.value(u"yl5"_s).toString() == DeclarationLevel::Supervisor
                                   || heldHead.value(u"yl5"_s).toString() == DeclarationLevel::Bureau)) {
        // a decided document keeps its decision, its number, reviewers, opinions and dates
        throw Refusal(u"单据%1已经审核，不能用申报文件替换！"_s.arg(file.number));
    }

    // All lines are converted and checked before the delete, so a bad line is refused while the
    // held rows are still in place.
    const QList<QVariantList> rows = DeclarationFileRows(file, result.decisionTaken);
    // One asset above the limit marks the whole document; a price exactly at the limit does not.
    for (const QVariantList &values : rows)
        if (values.at(kFilePrice).toDouble() > kBureauPriceLimit)
            result.needsBureau = true;

    // Removes nothing when the number is new. For a held document the operator's consent, the
    // units and the state have been checked above.
    db.execute(u"delete from dfixlose where yl1=?"_s, {file.number});
    db::BatchInsert batch =
        db.batchInsert(u"dfixlose"_s, FileFieldColumns() + QStringList{u"zgspyj"_s, u"yl5"_s, u"sjgshpw"_s});
    const QString level = result.needsBureau ? DeclarationLevel::NeedsBureau : DeclarationLevel::FromUnit;
    // a decision received keeps where it came from: the file, the day and who received it
    const QString receipt = result.decisionTaken ? ResultReceiptText(file.file, QDate::currentDate(), session.CurUserName)
                                                 : QString();
    // The values already end with the opinion, so level and receipt follow in the column order
    // given to the batch.
    for (const QVariantList &values : rows)
        batch.add(values + QVariantList{level, receipt});
    result.rows = batch.finish();
    tx.commit();
    return result;
}

QString ResultReceiptText(const QString &file, const QDate &day, const QString &operatorName)
{
    const QString tail = u"，%1由%2接收"_s.arg(day.toString(Qt::ISODate), operatorName);
    // The tail takes 14 characters plus the operator's name. For a name of 2 it is 16, leaving 100
    // - 16 - 5 = 79 for the file name; with the 4 characters in front the text is at most 99 long.
    const int room = 100 - int(tail.size()) - 5;
    // The file name is what gets shortened, so day and receiver stay complete. A negative room is
    // raised to 0 because QString::left returns the entire string for a negative length.
    return u"结果文件"_s + (file.size() > room ? file.left(std::max(room, 0)) : file) + tail;
}

QString ResultFileSuggestedName(const db::Database &db, const UnitScope &scope, const QString &number,
                                const QString &declarationDate)
{
    // Fetching the rows applies the same refusals as writing the file, so a document that may not
    // be sent out gets no suggested name either. The unit name is taken from the first row.
    const QList<QVariantMap> rows = ResultDocumentRows(db, scope, number);
    return FileNameFromData(rows.first().value(u"dwname"_s).toString().trimmed() + declarationDate + u"处置审批"_s);
}

QByteArray ResultFileBytes(const db::Database &db, const UnitScope &scope, const QString &number)
{
    QString text;
    for (const QVariantMap &row : ResultDocumentRows(db, scope, number)) {
        // Each field is followed by a tab, the last one too. Read back, such a line splits into
        // one part more than was written, holding just the \r, which the parser ignores.
        for (const QString &column : FileFieldColumns() + QStringList{u"zgspyj"_s})
            text += ResultFileField(row.value(column)) + u'\t';
        text += u"\r\n"_s;
    }
    return ToGbk(text);
}

QString WriteResultFile(const db::Database &db, const UnitScope &scope, const QString &number, const QString &path)
{
    const QByteArray bytes = ResultFileBytes(db, scope, number);
    // The ending is added only if absent, in any case: "a" becomes "a.data" while "a.DATA" stays.
    // The path returned is the one really written.
    const QString target = path.endsWith(u".data"_s, Qt::CaseInsensitive) ? path : path + u".data"_s;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an existing file of that name as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Refusal(u"无法写入文件“%1”：%2"_s.arg(QFileInfo(target).fileName(), out.errorString()));
    return target;
}

}  // namespace quorin::workflow
