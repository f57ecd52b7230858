/*
 * Reads declarations out of a separate asset-verification database and turns them into text grids,
 * a CSV file or a printable document. Each query goes through read(), which has ownerOf() find and
 * check the table first, then hands the rows one by one to a callback. A declaration is built from
 * addLines() for the numbered sheet and addItems() for the detail list, for one unit or for the
 * codes subtree() collects; DeclarationGrid() must lay it out before DeclarationDocument() can
 * print it. Data that breaks a limit or has the wrong form ends the reading with a Refusal instead
 * of being cut or skipped.
 */
#include "assetuse/logic/VerificationViews.h"

#include "assetuse/logic/Declarations.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlRecord>

#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/ForeignExpressions.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/TableReport.h"

namespace quorin::assetuse {

namespace {

QString notInstalledText() { return QStringLiteral("请确定是否安装了资产核实系统"); }

// The order is fixed by position: index a lands in grid column a + 2 of its half and under
// amountCaptions[a] in the printed table. F_BOOKVALUE (0) thus stands in column 2 and F_VERDPL (8)
// in column 10. A change here must be made in headingRow() and DeclarationDocument() too.
const char *const kAmountColumns[kVerificationAmounts] = {
    "F_BOOKVALUE", "F_CHKINCREASE", "F_CHKREDUCE", "F_UNITARDDPL", "F_UNITWAITDPL",
    "F_DEPTARDDPL", "F_DEPTWAITDPL", "F_REQDPL", "F_VERDPL",
};

QString badRowText(const QString &table, const QString &what)
{
    return QStringLiteral("资产核实系统数据库中%1的数据不符合要求：%2，未作显示。").arg(table, what);
}

// A text column of an outside row, refused when it passes the budget.
QString textOf(const QSqlRecord &r, const char *column, const QString &table)
{
    // A null reads as an empty text, so it passes; a text of exactly kMaxText characters passes as
    // well.
    const QString text = r.value(QLatin1String(column)).toString();
    if (text.size() > VerificationSource::kMaxText)
        throw Refusal(badRowText(table, QStringLiteral("%1超过%2个字符").arg(QLatin1String(column)).arg(VerificationSource::kMaxText)));
    return text;
}

// Parses the value's text, so a number kept as text with blanks around it (" 12 ") reads as 12. A
// null, an empty text or "3.5" is refused, and the message quotes at most 40 characters of it.
int integerOf(const QSqlRecord &r, const char *column, const QString &table)
{
    const QVariant v = r.value(QLatin1String(column));
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw Refusal(badRowText(table, QStringLiteral("%1“%2”不是整数").arg(QLatin1String(column), v.toString().left(40))));
    return n;
}

// Builds the inside of an "in (...)" list: 3 gives "?,?,?". Zero would give an empty list; the
// callers' loops run only while codes remain, so they ask for at least one.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QVariantList bound(const QStringList &codes)
{
    QVariantList values;
    for (const QString &c : codes)
        values << c;
    return values;
}

}  // namespace

VerificationLayout::Place VerificationLayout::placeOfLine(int line) const
{
    // the declaration sheet's lines, placed as the declaration screen places them
    const DeclarationLayout &sheet = LayoutOf(ReportType(reportType));
    // A line outside 1..lastLine gets a default Place, which callers recognise by a row below 0.
    if (line < 1 || line > sheet.lastLine)
        return {};
    return {sheet.gridRowOf(line), sheet.isRight(line) ? 1 : 0};
}

const VerificationLayout &InstitutionVerificationLayout()
{
    // Built once on the first call and shared from then on, so the returned reference stays valid
    // for the rest of the program.
    static const VerificationLayout layout = [] {
        VerificationLayout l;
        // The number serves twice: placeOfLine() casts it to ReportType to find the sheet, and the
        // queries bind it as F_RPTTYPE to pick this sheet's rows.
        l.reportType = 1;
        // Taken from the declaration sheet so that both number their lines alike. The label lists
        // below are read by position and need one entry per line of a half, empty ones included.
        l.leftLines = LayoutOf(ReportType::Institution).lastLeftLine;
        l.commandName = QStringLiteral("Tfrm_hssy");
        l.caption = QStringLiteral("事业单位资产核实");
        l.pageCaptions = {QStringLiteral("事业单位资产核实申报表"), QStringLiteral("事业单位申报处理资产损益、资金挂帐事项明细表")};
        // The outside system's own labels, not the declaration form's (帐 for 账, other indents and texts).
        l.leftLabels = {
            QStringLiteral("一、资产合计"), QStringLiteral("    现金"), QStringLiteral("    银行存款"),
            QStringLiteral("    财政应返还额度"), QStringLiteral("    应收票据"), QStringLiteral("    应收帐款"),
            QStringLiteral("    预付帐款"), QStringLiteral("    其他应收款"), QStringLiteral("    存货"),
            QStringLiteral("    其中：材料"), QStringLiteral("         产成品"), QStringLiteral("    未完项目成本"),
            QStringLiteral("    对外投资"), QStringLiteral("       其中：债券投资"), QStringLiteral("    固定资产原值"),
            QStringLiteral("       减：累计折旧"), QStringLiteral("       固定资产净值"), QStringLiteral("    无形资产"),
            QStringLiteral("       其中：土地使用权"), QStringLiteral("    其他资产"), QStringLiteral("    资产清查待处理"),
            QString(), QStringLiteral("二、预拨下年补助"), QString(), QStringLiteral("三、地勘工作支出合计"), QString(),
            QString(), QStringLiteral("资产部类合计"),
        };
        l.rightLabels = {
            QStringLiteral("四、负债合计"), QStringLiteral("     借入款项"), QStringLiteral("     应付票据"),
            QStringLiteral("     应付帐款"), QStringLiteral("     预收帐款"), QStringLiteral("     其他应付款"),
            QStringLiteral("     应缴预算款"), QStringLiteral("     应缴财政专户款"), QStringLiteral("     应交税金"),
            QStringLiteral("     应付工资（离退休费）"), QStringLiteral("     应付地方(部门)津贴补贴"),
            QStringLiteral("     应付其他个人收入"), QStringLiteral("     其他负债"), QString(),
            QStringLiteral("五、净资产合计"), QStringLiteral("事业基金"), QStringLiteral("   其中：一般基金"),
            QStringLiteral("         投资基金"), QStringLiteral("固定基金"), QStringLiteral("专用基金"),
            QStringLiteral("事业结余"), QStringLiteral("经营结余"), QStringLiteral("其他净资产"), QString(),
            QStringLiteral("六、预收下年补助"), QString(), QStringLiteral("七、地勘工作拨款"), QStringLiteral("  负债部类合计"),
        };
        l.greyLines = {22, 24, 26, 27, 42, 52, 54};
        l.preview = true;
        return l;
    }();
    return layout;
}

const VerificationLayout &AdministrativeVerificationLayout()
{
    static const VerificationLayout layout = [] {
        VerificationLayout l;
        l.reportType = 0;
        l.leftLines = LayoutOf(ReportType::Administrative).lastLeftLine;
        l.commandName = QStringLiteral("Tfrm_zc_hsxz");
        l.caption = QStringLiteral("行政单位资产合适");
        l.pageCaptions = {QStringLiteral("行政单位资产核实申报表"), QStringLiteral("行政单位申报处理资产损益、资金挂帐事项明细表")};
        // The outside system's own labels, not the declaration form's ("有价政券", "暂付款", ...).
        l.leftLabels = {
            QStringLiteral("一、资产合计"), QStringLiteral("    现金"), QStringLiteral("    银行存款"),
            QStringLiteral("      其中：外币存款"), QStringLiteral("    有价政券"), QStringLiteral("      其中：国债"),
            QStringLiteral("    暂付款"), QStringLiteral("    库存材料"), QStringLiteral("    固定资产 "),
            QStringLiteral("    财政应返还额度"), QStringLiteral("    其他资产"), QStringLiteral("    资产清查待处理"),
            QString(), QStringLiteral("二、预拨下年补助"), QStringLiteral("资产部类合计"),
        };
        l.rightLabels = {
            QStringLiteral("三、负债合计"), QStringLiteral("     应缴预算款"), QStringLiteral("     应缴财政专户款"),
            QStringLiteral("     暂存款"), QStringLiteral("     应付工资（离退休费）"),
            QStringLiteral("     应付地方(部门)津贴补贴"), QStringLiteral("     应付其他个人收入"), QString(),
            QStringLiteral("四、净资产合计"), QStringLiteral("     固定基金"), QStringLiteral("     结余"), QString(),
            QStringLiteral("五、预收下年补助"), QString(), QStringLiteral("  负债部类合计"),
        };
        l.greyLines = {12, 13, 23, 27, 29};
        l.preview = false;
        return l;
    }();
    return layout;
}

// Splits at the first dot only, so "01.A.B" gives the code "01" and the name "A.B". A text without
// a dot is all code with an empty name.
VerificationUnit UnitOfNodeText(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {text, {}};
    // The name is cut to 100 characters, so a longer one does not come back whole from
    // NodeTextOf() and this function; the code is not cut.
    return {text.left(dot), text.mid(dot + 1).left(100)};
}

// UnitOfNodeText() takes this text apart again, which gives back the same code only while the code
// itself holds no dot.
QString NodeTextOf(const VerificationUnit &unit)
{
    return unit.code + QLatin1Char('.') + unit.name;
}

// Every code other than 1 and 2, the empty text of a null column included, counts as 挂账.
QString PalTypeText(const QString &code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("1"))
        return QStringLiteral("盘盈");
    if (c == QLatin1String("2"))
        return QStringLiteral("损失");
    return QStringLiteral("挂账");
}

// As with the profit-or-loss type, whatever is not 1 or 2 falls to the last case, here 财政部门处理,
// also when the column is empty.
QString DplTypeText(const QString &code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("1"))
        return QStringLiteral("单位自处理");
    if (c == QLatin1String("2"))
        return QStringLiteral("主管部门处理");
    return QStringLiteral("财政部门处理");
}

VerificationSource VerificationSource::open(TDataM1 &data)
{
    try {
        // A failure to connect is reported as the verification system not being installed, since
        // the operator can act on that and not on a database error.
        return VerificationSource(data.database(QString::fromLatin1(kRoleVerification)));
    } catch (const db::DbError &) {
        throw Refusal(notInstalledText());
    }
}

QString VerificationSource::ownerOf(const QString &table) const
{
    // A table is looked up and checked once per source; later reads, such as the further
    // statements of a long code list, take the remembered owner.
    const QString known = m_tableOwner.value(table);
    if (!known.isEmpty())
        return known;
    // m_owner is the owner the last successful read used, so tables of the same owner are found at
    // the first try. The other of the two names is the fallback.
    const QString first = m_owner;
    const QString second = first == QLatin1String("dbo") ? QStringLiteral("gyqcuser") : QStringLiteral("dbo");
    for (const QString &owner : {first, second}) {
        // what the object of that name is, asked of the catalogue so that nothing of it runs
        QString kind;
        if (m_db.engine() == db::Engine::PostgreSQL) {
            kind = m_db.scalar(QStringLiteral("select c.relkind::text from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                              "where n.nspname = ? and c.relname = ?"),
                               {owner, table.toLower()})
                       .toString();
            // A partitioned table has a relkind of its own; it is treated as a plain table here so
            // that it goes through the same risk check instead of being turned away.
            if (kind == QLatin1String("p"))
                kind = QStringLiteral("r");
            // a row security policy, a partition of another server's, a type of theirs runs their work
            const QString runs = kind == QLatin1String("r") ? ForeignTableRisks(m_db, table, owner, ForeignUse::Read) : QString();
            if (!runs.isEmpty())
                throw Refusal(QStringLiteral("资产核实系统数据库中的%1：%2，未作读取。").arg(table, runs));
        } else {
            try {
                // the owner is one of two fixed names, attached as a database of that name
                const QVariantMap row = m_db.row(QStringLiteral("select type, sql from %1.sqlite_master where lower(name) = ?").arg(owner),
                                                 {table.toLower()});
                kind = row.value(QStringLiteral("type")).toString();
                // SQLite's catalogue calls virtual tables "table" too, so they are told apart by
                // their create statement. An ordinary table becomes "r", the mark PostgreSQL uses,
                // and a virtual one keeps "table", which the test after both branches refuses.
                if (kind == QLatin1String("table")
                    && !row.value(QStringLiteral("sql")).toString().trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
                    kind = QStringLiteral("r");
                // a computed column, or a constraint or default calling a function, runs the file's own work
                const QString runs = kind == QLatin1String("r") ? ForeignTableExpressions(m_db, table, owner) : QString();
                if (!runs.isEmpty())
                    throw Refusal(QStringLiteral("资产核实系统数据库中的%1：%2，未作读取。").arg(table, runs));
            } catch (const db::DbError &) {
                kind.clear();   // no database of that name attached
            }
        }
        // Nothing of that name under this owner: the other owner is tried.
        if (kind.isEmpty())
            continue;
        // A view or other object under the name stops the search at once, even if the second owner
        // has a real table of that name, because reading it could run code stored in that
        // database.
        if (kind != QLatin1String("r"))
            throw Refusal(QStringLiteral("资产核实系统数据库中的%1不是数据表，未作读取。").arg(table));
        m_tableOwner.insert(table, owner);
        return owner;
    }
    throw Refusal(notInstalledText());
}

void VerificationSource::read(const QString &table, const QString &sql, const QVariantList &params,
                              const std::function<void(const QSqlRecord &)> &row) const
{
    const QString owner = ownerOf(table);
    // An owner name cannot be bound as a parameter, so it is put into the text. That is sound only
    // because ownerOf() returns one of two fixed names; values belong in params.
    QSqlQuery q = m_db.exec(QString(sql).replace(QLatin1String("{owner}"), owner), params);
    // Set only after the statement has run, so a failing one does not change which owner is tried
    // first.
    m_owner = owner;
    int count = 0;
    while (q.next()) {
        // Counted before the row is handed on, so exactly m_limits.rows rows get through and the
        // next one throws. The count starts anew with each statement, and what the callback has
        // already stored stays stored.
        if (++count > m_limits.rows)
            throw Refusal(QStringLiteral("资产核实系统数据库一次读出的记录超过%1条，未作显示。").arg(m_limits.rows));
        row(q.record());
    }
}

QList<VerificationUnit> VerificationSource::units(const QString &sql, const QVariantList &params) const
{
    QList<VerificationUnit> list;
    const QString table = QStringLiteral("TZC_HSDW");
    read(table, sql, params, [this, &list, &table](const QSqlRecord &r) {
        const VerificationUnit unit{textOf(r, "F_BM", table), textOf(r, "F_MC", table)};
        // Barred units are dropped after reading, so they still count towards the row limit. As
        // subtree() walks through this list, it does not descend through a barred unit either.
        if (!m_barred.contains(unit.code))
            list.append(unit);
    });
    return list;
}

QList<VerificationUnit> VerificationSource::topUnit() const
{
    QList<VerificationUnit> all;
    try {
        // The limit of one applies before barred units are dropped: if the first unit is barred
        // the result is empty, not the next unit in order.
        all = units(QStringLiteral("SELECT F_BM, F_MC FROM {owner}.TZC_HSDW ORDER BY F_END, F_JS LIMIT 1"), {});
    } catch (const db::DbError &) {
        throw Refusal(notInstalledText());
    }
    // mid() keeps at most one unit and returns an empty list for an empty one, where taking the
    // first element would fail.
    return all.mid(0, 1);
}

QList<VerificationUnit> VerificationSource::children(const QString &code) const
{
    // There is no "order by", so siblings come in whatever order the database returns them, and
    // subtree() takes that order over.
    return units(QStringLiteral("SELECT F_BM, F_MC FROM {owner}.TZC_HSDW WHERE F_PBM = ?"), {code});
}

QStringList VerificationSource::subtree(const QString &code) const
{
    // An explicit stack keeps the depth-first order without recursion; a unit listed once is
    // not walked again, so a parent chain that loops back ends.
    QStringList listed{code};
    QSet<QString> seen{code};
    struct Pending { QList<VerificationUnit> children; qsizetype next = 0; };
    // Each entry holds the children of one unit and how far they have been walked. If A has the
    // children B and C, and B has D, the result is A, B, D, C. One query runs for each unit
    // listed.
    QList<Pending> stack{{children(code), 0}};
    while (!stack.isEmpty()) {
        Pending &top = stack.last();
        if (top.next >= top.children.size()) {
            stack.removeLast();
            continue;
        }
        // The code is copied out and the position advanced before the append below, which may move
        // the stack's storage and leave the reference "top" dangling.
        const QString child = top.children.at(top.next++).code;
        if (seen.contains(child))
            continue;
        seen.insert(child);
        listed << child;
        // The starting unit counts as well, so a limit of n allows n - 1 units below it. Checked
        // before the child's own children are queried.
        if (listed.size() > m_limits.units)
            throw Refusal(QStringLiteral("资产核实系统数据库中该单位的下级单位超过%1个，未作统计。").arg(m_limits.units));
        stack.append({children(child), 0});
    }
    return listed;
}

// Works in two modes. With "shown" set, each row's texts are stored for display, which suits a
// single unit only, as a later row of the same line replaces the earlier; "sums" may then be null.
// With "shown" null, the figures are added up in "sums", which must not be null.
void VerificationSource::addLines(const VerificationLayout &layout, const QStringList &codes,
                                  QHash<int, QList<double>> *sums, VerificationDeclaration *shown) const
{
    QString sql = QStringLiteral("select F_DWID, F_COL, F_ROW");
    for (const char *c : kAmountColumns)
        sql += QStringLiteral(", ") + QLatin1String(c);
    const QString table = QStringLiteral("TZC_HSHZ");
    // A long code list is split so that no statement binds too many values: 1200 codes at 500 a
    // statement would take three. The sums carry on across the parts because they are keyed by
    // line. codesPerStatement must be above 0, or the loop would not advance.
    for (qsizetype at = 0; at < codes.size(); at += m_limits.codesPerStatement) {
        const QStringList part = codes.mid(at, m_limits.codesPerStatement);
        // The report type goes first because its question mark stands before the code list in the
        // statement.
        QVariantList params{layout.reportType};
        params << bound(part);
        read(table, sql + QStringLiteral(" from {owner}.TZC_HSHZ where F_RPTTYPE = ? and F_DWID in (%1) order by F_ROW")
                       .arg(placeholders(part.size())),
             params, [&](const QSqlRecord &r) {
                 const int line = integerOf(r, "F_ROW", table);
                 // Read in both modes, so a row whose F_COL is not an integer is refused even when
                 // summing, where the half is otherwise not used.
                 const int half = integerOf(r, "F_COL", table);
                 QStringList texts;
                 QList<double> figures;
                 for (const char *c : kAmountColumns) {
                     const QString text = textOf(r, c, table).trimmed();
                     // An empty amount counts as 0 in a sum but stays blank when a single unit is
                     // shown, so it can be told from an entered zero. Text that is not a number
                     // throws, as leaving it out would give a wrong total unnoticed.
                     const std::optional<double> figure = text.isEmpty() ? std::optional<double>(0.0) : FigureIn(text);
                     if (!figure)
                         throw Refusal(badRowText(table, QStringLiteral("单位%1第%2行的%3“%4”不是数字")
                                                             .arg(textOf(r, "F_DWID", table)).arg(line)
                                                             .arg(QLatin1String(c), text.left(40))));
                     texts << (text.isEmpty() ? QString() : NumberText(*figure));
                     figures << *figure;
                 }
                 if (shown) {
                     // one unit: the row's half says where it is shown
                     if ((half == 1 && line >= 1 && line <= layout.leftLines)
                         || (half == 2 && line > layout.leftLines && line <= 2 * layout.leftLines))
                         shown->lines.insert(line, texts);
                     return;
                 }
                 // a line no half shows is not kept, so the sums stay as small as the layout
                 if (layout.placeOfLine(line).row < 0)
                     return;
                 // The first row of a line creates an empty list here, which is then filled with
                 // zeros so that the additions below have nine places to go to.
                 QList<double> &sum = (*sums)[line];
                 if (sum.isEmpty())
                     sum = QList<double>(kVerificationAmounts, 0.0);
                 for (int i = 0; i < kVerificationAmounts; ++i)
                     sum[i] += figures.at(i);
             });
    }
}

void VerificationSource::addItems(const VerificationLayout &layout, const QStringList &codes,
                                  VerificationDeclaration *into) const
{
    const QString table = QStringLiteral("TZC_HSMX");
    for (qsizetype at = 0; at < codes.size(); at += m_limits.codesPerStatement) {
        const QStringList part = codes.mid(at, m_limits.codesPerStatement);
        QVariantList params{layout.reportType};
        params << bound(part);
        read(table, QStringLiteral("select F_PJNAME, F_DPMONEY, F_PALTYPE, F_ASSETSTYPENAME, F_EVIDENCEID, F_EVIDENCECNT, "
                            "F_MEMO, F_DPLTYPE from {owner}.TZC_HSMX where F_RPTTYPE = ? and F_DWID in (%1)")
                 .arg(placeholders(part.size())),
             params, [&](const QSqlRecord &r) {
                 // A null amount stays an empty text and does not become 0; a value that does not
                 // convert to a number is refused.
                 const QVariant money = r.value(QStringLiteral("F_DPMONEY"));
                 QString moneyText;
                 if (!money.isNull()) {
                     bool ok = false;
                     const double v = money.toDouble(&ok);
                     if (!ok)
                         throw Refusal(badRowText(table, QStringLiteral("申报损益金额“%1”不是数字").arg(money.toString().left(40))));
                     moneyText = NumberText(v);
                 }
                 // the budget holds for the whole list, however many statements a subtree takes
                 if (into->items.size() >= m_limits.rows)
                     throw Refusal(QStringLiteral("资产核实系统数据库一次读出的记录超过%1条，未作显示。").arg(m_limits.rows));
                 // The eight values must stay in the order of the headings in ItemGrid(), which
                 // puts these rows under them unchanged.
                 into->items.append({textOf(r, "F_PJNAME", table), moneyText, PalTypeText(textOf(r, "F_PALTYPE", table)),
                                     textOf(r, "F_ASSETSTYPENAME", table), textOf(r, "F_EVIDENCEID", table),
                                     textOf(r, "F_EVIDENCECNT", table), textOf(r, "F_MEMO", table),
                                     DplTypeText(textOf(r, "F_DPLTYPE", table))});
             });
    }
}

VerificationDeclaration VerificationSource::declaration(const VerificationLayout &layout, const QString &code) const
{
    VerificationDeclaration d;
    // One code and a target for display, so addLines() takes its showing mode and needs no sums.
    addLines(layout, {code}, nullptr, &d);
    addItems(layout, {code}, &d);
    return d;
}

VerificationDeclaration VerificationSource::subtreeDeclaration(const VerificationLayout &layout, const QString &code) const
{
    // The same code list feeds the sums and the items, so both parts cover the same units.
    const QStringList codes = subtree(code);
    QHash<int, QList<double>> sums;
    addLines(layout, codes, &sums, nullptr);
    VerificationDeclaration d;
    // placed by line number alone: above the left half's last line goes right
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        if (layout.placeOfLine(it.key()).row < 0)
            continue;
        // Each total is written out, zero included, unlike a single unit's sheet, where empty
        // amounts stay blank.
        QStringList texts;
        for (double v : it.value())
            texts << NumberText(v);
        d.lines.insert(it.key(), texts);
    }
    addItems(layout, codes, &d);
    return d;
}

// Cells are joined by commas and rows ended with CR LF. A cell holding a comma, a quote or a line
// break is put in quotes with its own quotes doubled: a"b becomes "a""b".
void WriteGridCsv(const QString &path, const QList<QStringList> &rows)
{
    // with the byte-order mark, so a spreadsheet program reads the Chinese texts as UTF-8
    QByteArray text("\xEF\xBB\xBF");
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row) {
            const bool quote = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))
                || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
            cells << (quote ? QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"')
                            : cell);
        }
        text += cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    // QSaveFile writes to a temporary file and commit() puts it in place, so an existing file
    // survives a failed open, a short write or a failed commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Refusal(QStringLiteral("无法写入文件%1：%2").arg(QFileInfo(path).fileName(), file.errorString()));
}

}  // namespace quorin::assetuse

namespace quorin::assetuse {

namespace {

// Heading texts of the declaration grid, [heading row][column] for the left half (0..10); the
// right half repeats them from column 11. A merged heading stands in its first cell.
QStringList headingRow(int row)
{
    // All 11 cells exist from the start and those not set stay empty: they are covered by a merged
    // heading, as columns 6 to 9 of the first row are by 处理数 in column 5. Any other row number
    // gives a blank row.
    QStringList r(11);
    if (row == 0) {
        r[0] = QStringLiteral("               项目");
        r[1] = QStringLiteral("行次");
        r[2] = QStringLiteral(" 帐面数");
        r[3] = QStringLiteral("            清查变动数");
        r[5] = QStringLiteral("                                        处理数");
        r[10] = QStringLiteral("申报核实数");
    } else if (row == 1) {
        r[3] = QStringLiteral("    增加");
        r[4] = QStringLiteral("    减少");
        r[5] = QStringLiteral("             单位处理数");
        r[7] = QStringLiteral("             部门处理数");
        r[9] = QStringLiteral("申报处理");
    } else if (row == 2) {
        r[5] = QStringLiteral(" 增加");
        r[6] = QStringLiteral(" 减少");
        r[7] = QStringLiteral(" 增加");
        r[8] = QStringLiteral(" 减少");
    }
    return r;
}

}  // namespace

QList<QStringList> DeclarationGrid(const VerificationLayout &layout, const VerificationDeclaration &declaration)
{
    QList<QStringList> grid;
    // The same 11 headings are laid side by side, which makes 22 columns with the right half
    // starting at 11.
    for (int row = 0; row < VerificationLayout::kFirstRow; ++row)
        grid << headingRow(row) + headingRow(row);
    for (int i = 0; i < layout.leftLines; ++i) {
        QStringList cells(VerificationLayout::kColumns);
        for (int half = 0; half < 2; ++half) {
            const int line = i + 1 + half * layout.leftLines;
            const int at = half * 11;
            cells[at] = (half == 0 ? layout.leftLabels : layout.rightLabels).value(i);
            cells[at + 1] = QString::number(line);
            // A line the declaration does not hold gives an empty list, so its amounts stay blank
            // while label and number are still shown.
            const QStringList amounts = declaration.lines.value(line);
            // The second bound keeps surplus amounts out of the other half: the ninth amount ends
            // at column 10 on the left and 21 on the right.
            for (int a = 0; a < amounts.size() && a < kVerificationAmounts; ++a)
                cells[at + 2 + a] = amounts.at(a);
        }
        grid << cells;
    }
    return grid;
}

QList<QStringList> ItemGrid(const VerificationDeclaration &declaration)
{
    // The heading row makes the grid non-empty even for a declaration without items.
    QList<QStringList> grid{{QStringLiteral("项目"), QStringLiteral("申报损益金额"), QStringLiteral("损益类型（盘盈/损失/挂帐）"),
                             QStringLiteral("资产分类"), QStringLiteral("证据索引编号"), QStringLiteral("证据数量"),
                             QStringLiteral("备注"), QStringLiteral("处置类型")}};
    grid << declaration.items;
    return grid;
}

// Expects a grid as DeclarationGrid() lays it out, and prints its cell texts as they are; only
// labels, numbers and amounts are taken from it, while the headings are set anew as column
// captions.
report::LaidOutDocument DeclarationDocument(const VerificationLayout &layout, const QString &unitName,
                                            const QList<QStringList> &grid)
{
    report::TableDesign design;
    design.title = layout.pageCaptions.value(0);
    design.unitLeft = unitName;
    design.unitRight = QStringLiteral("金额单位：元");
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = {8, 8, 8, 8};
    design.fontSize = 6;
    // the headings as "over|under", the way the printed table spans them
    const QStringList amountCaptions{
        QStringLiteral("帐面数"), QStringLiteral("清查变动数|增加"), QStringLiteral("清查变动数|减少"),
        QStringLiteral("处理数|单位处理数|增加"), QStringLiteral("处理数|单位处理数|减少"),
        QStringLiteral("处理数|部门处理数|增加"), QStringLiteral("处理数|部门处理数|减少"),
        QStringLiteral("处理数|申报处理"), QStringLiteral("申报核实数")};
    QStringList fields;
    for (int half = 0; half < 2; ++half) {
        const QString side = half == 0 ? QStringLiteral("a") : QStringLiteral("b");
        // The side letter keeps the field names of the two halves apart, a0 to a10 and b0 to b10.
        // The widths of a half add up to 30 + 6 + 9 × 10.5 = 130.5, so both take 261.
        design.columns << report::tableColumn(QStringLiteral("项目"), side + QStringLiteral("0"), 30)
                       << report::tableColumn(QStringLiteral("行次"), side + QStringLiteral("1"), 6, Qt::AlignCenter);
        for (int a = 0; a < kVerificationAmounts; ++a)
            design.columns << report::tableColumn(amountCaptions.at(a), side + QString::number(a + 2), 10.5, Qt::AlignRight);
        // Listed in grid column order, since the row loop below pairs fields and cells by index:
        // b0 is field 11 and takes grid column 11.
        for (int c = 0; c < 11; ++c)
            fields << side + QString::number(c);
    }
    QList<QVariantMap> rows;
    // Starts after the heading rows, which would otherwise be printed as data beneath the
    // captions.
    for (qsizetype r = VerificationLayout::kFirstRow; r < grid.size(); ++r) {
        QVariantMap row;
        // value() gives an empty text for a row shorter than the field list, so such a row prints
        // blanks.
        for (int c = 0; c < fields.size(); ++c)
            row.insert(fields.at(c), grid.at(r).value(c));
        rows << row;
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows, fields));
}

}  // namespace quorin::assetuse
