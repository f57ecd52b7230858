#include <gtest/gtest.h>

#include <algorithm>

#include "RightsDb.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "rights/logic/AnnualCheckPrint.h"
#include "rights/logic/AnnualCheckRecords.h"
#include "rights/logic/AnnualCheckReview.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

class AnnualCheckRecords : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        seedUnitLibrary();   // the own unit U1 第一中学
    }
    static void addRecord(const QString &unit, const QString &name, const QString &year, const QString &assets)
    {
        assets::test::InsertRow(db(), u"ndjc"_s,
                                {{u"dwbm"_s, unit}, {u"dwmc"_s, name}, {u"nd"_s, year}, {u"a4"_s, assets}});
    }
    static QStringList stored()
    {
        QStringList rows;
        for (const QVariantMap &row : db().rows(u"select dwbm, dwmc, nd, a4 from ndjc"_s))
            rows << QStringList{row.value(u"dwbm"_s).toString(), row.value(u"dwmc"_s).toString(),
                                row.value(u"nd"_s).toString(), row.value(u"a4"_s).toString()}
                        .join(u'|');
        // sorted here: the engines order Chinese text and missing codes apart
        std::sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
            return std::pair(a.section(u'|', 1), a) < std::pair(b.section(u'|', 1), b);
        });
        return rows;
    }
};

// The save replaces the row of its unit name and year, stamped with the own unit's code; the unit's
// other years and the other units' rows stay. The latest year is what loads.
TEST_F(AnnualCheckRecords, SaveReplacesTheRowOfItsUnitNameAndYearOnly)
{
    addRecord(QString(), u"第一中学"_s, u"2009"_s, u"1.00"_s);
    addRecord(QString(), u"第一中学"_s, u"2010"_s, u"2.00"_s);
    addRecord(u"U2"_s, u"第二中学"_s, u"2010"_s, u"9.00"_s);
    const UnitScope scope = session.unitScope();
    const std::optional<AnnualCheckRecord> loaded = LatestAnnualCheck(db(), scope, u"第一中学"_s);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value(u"nd"_s), u"2010"_s);

    AnnualCheckRecord record = *loaded;
    record.insert(u"a4"_s, u"3.50"_s);
    record.insert(u"zgjbrdate"_s, u"2010-01-01"_s);   // never written
    record.insert(u"b16"_s, u"同意\n第二行"_s);
    const AnnualCheckRecord saved = SaveUnitAnnualCheck(db(), scope, {record, loaded});
    EXPECT_EQ(stored(), (QStringList{u"|第一中学|2009|1.00"_s, u"U1|第一中学|2010|3.50"_s, u"U2|第二中学|2010|9.00"_s}));
    EXPECT_EQ(saved, LatestAnnualCheck(db(), scope, u"第一中学"_s).value());
    EXPECT_EQ(saved.value(u"zgjbrdate"_s), QString());
    EXPECT_EQ(saved.value(u"b16"_s), u"同意\n第二行"_s);

    // a new year adds its row; saving it again replaces it
    record.insert(u"nd"_s, u"2011"_s);
    const AnnualCheckRecord next = SaveUnitAnnualCheck(db(), scope, {record, saved});
    SaveUnitAnnualCheck(db(), scope, {record, next});
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(LatestAnnualCheck(db(), scope, u"第一中学"_s)->value(u"nd"_s), u"2011"_s);
}

// A unit name no cover row holds is stamped with the session's unit, not with another cover row's
// code of a database that keeps several.
TEST_F(AnnualCheckRecords, ANameWithoutItsCoverRowIsStampedWithTheCurrentUnit)
{
    db().execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('A0','A0','','甲单位','1')"_s);
    const AnnualCheckRecord record{{u"dwmc"_s, u"第一中学本部"_s}, {u"nd"_s, u"2010"_s}, {u"a4"_s, u"5"_s}};
    SaveUnitAnnualCheck(db(), session.unitScope(), {record, std::nullopt});
    EXPECT_EQ(stored(), QStringList{u"U1|第一中学本部|2010|5"_s});
}

// A stored record of no year (NULL) is the record of the empty year for both saves: the unit's and
// the review's each replace it rather than adding a second one.
TEST_F(AnnualCheckRecords, ARecordOfNoYearIsReplacedByEitherSave)
{
    const auto noYear = [](const QString &unit) {
        assets::test::InsertRow(db(), u"ndjc"_s, {{u"dwbm"_s, unit}, {u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, QVariant()},
                                                  {u"a4"_s, u"old"_s}});
    };
    const AnnualCheckRecord record{{u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, QString()}, {u"a4"_s, u"new"_s}};

    noYear(u"U1"_s);
    SaveUnitAnnualCheck(db(), session.unitScope(), {record, LatestAnnualCheck(db(), session.unitScope(), u"第一中学"_s)});
    EXPECT_EQ(stored(), QStringList{u"U1|第一中学||new"_s});

    db().execute(u"delete from ndjc"_s);
    noYear(u"U2"_s);
    const UnitScope visible = session.unitScopeOfVisibleUnits();
    SaveReviewedAnnualCheck(db(), visible, {u"U2"_s, record, LoadReviewedAnnualCheck(db(), visible, u"U2"_s).loaded});
    EXPECT_EQ(stored(), QStringList{u"U2|第一中学||new"_s});
}

// A record saved since the form loaded (here: none was loaded) refuses the save, nothing written.
TEST_F(AnnualCheckRecords, ASaveOverARecordNotLoadedIsRefused)
{
    addRecord(u"U1"_s, u"第一中学"_s, u"2010"_s, u"2.00"_s);
    const AnnualCheckRecord record{{u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, u"2010"_s}, {u"a4"_s, u"5"_s}};
    try {
        SaveUnitAnnualCheck(db(), session.unitScope(), {record, std::nullopt});
        FAIL() << "saved";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), ChangedByOtherText());
    }
    EXPECT_EQ(stored(), QStringList{u"U1|第一中学|2010|2.00"_s});
}

// What cannot be stored is refused before anything is written, naming the sheet's field: a date
// that is no calendar date, a text longer than its column.
TEST_F(AnnualCheckRecords, AValueThatDoesNotFitIsRefusedNamingItsField)
{
    const struct {
        const char *column;
        QString text;
        const char *field;
        const char *message;
    } cases[] = {
        {"a3", u"2010-02-30"_s, "e4", "成立日期不是有效的日期"},
        {"czfzrdate", u"明天"_s, "t19", "国有资产主管部门审定意见日期不是有效的日期"},
        {"a4", QString(60, u'9'), "e5", ""},
        {"dama", QString(30, u'X'), "Edit1", ""},
    };
    for (const auto &c : cases) {
        AnnualCheckRecord record{{u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, u"2010"_s}};
        record.insert(QString::fromLatin1(c.column), c.text);
        try {
            SaveUnitAnnualCheck(db(), session.unitScope(), {record, std::nullopt});
            ADD_FAILURE() << c.column << " saved";
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.field(), QString::fromLatin1(c.field)) << c.column;
            EXPECT_TRUE(refusal.message().startsWith(QString::fromUtf8(c.message))) << refusal.message().toStdString();
        }
    }
    EXPECT_EQ(stored(), QStringList());
}

// The sheet's fields make the record and come back from it: dama the boxes joined (an empty box
// makes it shorter), the officers' dates empty.
TEST_F(AnnualCheckRecords, FieldsAndRecordMapOneToTheOther)
{
    QMap<QString, QString> fields;
    for (const AnnualCheckField &field : AnnualCheckFields())
        fields.insert(field.field, field.column + u"!"_s);
    for (const QString &date : {u"e4"_s, u"e21"_s, u"t19"_s})
        fields.insert(date, u"2010-05-03"_s);
    for (int box = 1; box <= 9; ++box)
        fields.insert(u"Edit"_s + QString::number(box), box == 5 ? QString() : QString::number(box));
    const AnnualCheckRecord record = AnnualCheckRecordFromFields(fields);
    EXPECT_EQ(record.keys().size(), AnnualCheckRecordColumns().size());
    EXPECT_EQ(record.value(u"dama"_s), u"12346789"_s);
    EXPECT_EQ(record.value(u"a4"_s), u"a4!"_s);
    EXPECT_EQ(record.value(u"e5"_s), QString());
    EXPECT_EQ(AnnualCheckFieldOfColumn(u"a4"_s), u"e5"_s);
    EXPECT_EQ(AnnualCheckFieldOfColumn(u"c17"_s), u"d17"_s);
    EXPECT_EQ(record.value(u"czjbrdate"_s), QString());

    QMap<QString, QString> back = AnnualCheckFieldsFromRecord(record, QDate(2020, 1, 1));
    for (int box = 1; box <= 9; ++box)
        fields.remove(u"Edit"_s + QString::number(box));
    EXPECT_EQ(back, fields);
}

// Stored dates read as calendar dates; a founding date also with "01" appended; one that still does
// not read shows today.
TEST_F(AnnualCheckRecords, StoredDatesThatDoNotReadShowToday)
{
    const QDate today(2024, 6, 30);
    const struct {
        const char *stored;
        bool founding;
        const char *shown;
    } cases[] = {
        {"2010-05-03", false, "2010-05-03"},          {"2010-05-03 00:00:00", false, "2010-05-03"},
        {"2010-05-", true, "2010-05-01"},             {"2010-05-", false, "2024-06-30"},
        {"2010-02-30", true, "2024-06-30"},           {"", true, "2024-06-30"},
        {"abc", false, "2024-06-30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AnnualCheckDateText(QString::fromLatin1(c.stored), today, c.founding), QString::fromLatin1(c.shown))
            << c.stored << (c.founding ? " founding" : "");
}

// The printed sheet: the empty form keeps its captions and the year and date lines to fill in;
// the filled form prints the record, dates as 2010年05月03日; each copy has its caption.
TEST_F(AnnualCheckRecords, TheThreeCopySheetInBothFormats)
{
    const AnnualCheckRecord record{{u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, u"2010"_s},      {u"a3"_s, u"2010-05-03"_s},
                                  {u"zgfzrdate"_s, u"2011-12-01"_s}, {u"a4"_s, u"12 万"_s}, {u"c17"_s, u"7.25"_s},
                                  {u"dama"_s, u"ABCDEFGHI"_s},       {u"zgjbr"_s, u"王五"_s}, {u"beizhu"_s, u"无"_s}};
    const report::LaidOutDocument filled =
        AnnualCheckPrintDocument(AnnualCheckPrintFormat::Filled, AnnualCheckCopy::First, record);
    ASSERT_EQ(filled.pageCount(), 1);
    const QStringList texts = filled.allTexts();
    for (const QString &text : {u"年 度 检 查"_s, u"2010年"_s, u"（单位公章）"_s, u"第一中学"_s, u"2010年05月03日"_s,
                                u"2011年12月01日"_s, u"12 万"_s, u"7.25"_s, u"A"_s, u"I"_s, u"王五"_s, u"无"_s,
                                u"国有资产主管部门审定"_s, u"经营\n性资\n产情\n况"_s, u"金额：万元"_s})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_FALSE(texts.contains(u"二○○    年"_s));

    const report::LaidOutDocument empty =
        AnnualCheckPrintDocument(AnnualCheckPrintFormat::Empty, AnnualCheckCopy::First, record);
    const QStringList blank = empty.allTexts();
    for (const QString &text : {u"二○○    年"_s, u" 年 　 月  　日"_s, u"（单位公章）"_s, u"资 产 总 额"_s})
        EXPECT_TRUE(blank.contains(text)) << text.toStdString();
    for (const QString &text : {u"第一中学"_s, u"2010年05月03日"_s, u"12 万"_s, u"A"_s})
        EXPECT_FALSE(blank.contains(text)) << text.toStdString();

    // an empty year box prints "年" alone, empty dates print nothing
    const QStringList unfilled =
        AnnualCheckPrintDocument(AnnualCheckPrintFormat::Filled, AnnualCheckCopy::First, {}).allTexts();
    EXPECT_TRUE(unfilled.contains(u"年"_s));
    for (const QString &text : unfilled)
        EXPECT_FALSE(text.contains(u"月"_s)) << text.toStdString();

    const struct {
        const char *choice;
        const char *caption;
    } copies[] = {{"第一联", "第一联证中留存"}, {"第二联", "第二联主管部门"}, {"第三联", "第三联国有资产主管部门"}};
    for (const auto &copy : copies)
        for (const char *format : {"空表格式", "数据格式"}) {
            const QStringList all = AnnualCheckPrintDocument(AnnualCheckPrintFormatOf(QString::fromUtf8(format)),
                                                            AnnualCheckCopyOf(QString::fromUtf8(copy.choice)), record)
                                        .allTexts();
            // the caption's characters are the last texts of the page
            const QString caption = QString::fromUtf8(copy.caption);
            EXPECT_EQ(all.mid(all.size() - caption.size()).join(QString()), caption) << copy.choice << format;
        }
}

}  // namespace quorin::rights::test
