// "房屋登记" driven as the operator does: the value and its funding cells, numbering and the list
// after a save, the list searches, the opening on an opener's card, a modification and its log,
// the depreciation page, the prints and the picture file, and the commands that open the editor.
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "BuildingsDb.h"
#include "CardEditorDriver.h"
#include "FormDriver.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/buildings/forms/Frm_fwfj.h"
#include "assets/buildings/forms/Frm_fwgl.h"
#include "assets/buildings/forms/Frm_fwkj.h"
#include "assets/buildings/forms/Frm_fwzk.h"
#include "assets/buildings/forms/Frm_gzwgl.h"
#include "assets/buildings/forms/OpenOnCard.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/logic/CardPicture.h"
#include "ui/commands/CommandRegistry.h"
#include "core/util/Text.h"

namespace quorin::buildings::test {

namespace {

using assets::CardEditorBase;
using assets::test::ChooseListRow;
using assets::test::ListedValues;
using assets::test::LoadFromList;

QString yearCode(const char *serial)
{
    return QDate::currentDate().toString(QStringLiteral("yyyy")) + QString::fromLatin1(serial);
}

class HouseEditor : public BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BuildingsDb::SetUp();
        db().execute(QStringLiteral("delete from classify where classify='录入完成窗体状态'"));
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The fields a new card needs, the value last.
    void fillNewCard(TFrm_fwgl &form, const QString &value = QStringLiteral("1500"))
    {
        form.classifyno->setText(QStringLiteral("023100"));
        type(form.edname, QStringLiteral("办公楼"));
        type(form.structure, QStringLiteral("框架"));
        type(form.use, QStringLiteral("办公"));
        type(form.useoffice, QStringLiteral("00001.办公室"));
        type(form.engrossarea, QStringLiteral("200"));
        type(form.buildarea, QStringLiteral("900"));
        type(form.usearea, QStringLiteral("850"));
        type(form.lendarea, QStringLiteral("0"));
        type(form.total, value);
    }
    static QString cell(const TFrm_fwgl &form, int column, int row)
    {
        return form.cells(HouseGridKind::Funding).value({column, row});
    }
    static QString hint(const TFrm_fwgl &form) { return form.findChild<QLabel *>(QStringLiteral("Lab_max"))->text(); }

    // A clerk clicks the cell's rectangle, opens it with a double click, selects what it holds,
    // types and presses Enter.
    static void typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
    {
        QApplication::processEvents();
        const QPoint at = table->visualRect(table->model()->index(row, column)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // A clerk selects what the date input holds, types the date and presses Enter.
    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(input, QString::fromLatin1(date));
        QTest::keyClick(input, Qt::Key_Return);
    }
};

// The rectangle of the widget within the window it is shown in.
QRect rectIn(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

}  // namespace

// The value is repeated in the funding window: (1, 0) always, the fiscal appropriation (1, 2) while
// no other funds are given, the value under the value type (3, 0) until an amount is typed there.
TEST_F(HouseEditor, TheValueFollowsIntoTheFundingCells)
{
    auto form = open<TFrm_fwgl>();
    const struct {
        const char *otherFunds;
        const char *underType;
        const char *fiscal, *typedUnderType;   // (1, 2) and (3, 0) afterwards
    } cases[] = {
        {"", "", "1500", "1500"},
        {"20", "", "", "1500"},
        {"0.00", "1800", "1500", "1800"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.otherFunds);
        click(form.get(), "SpeedButton2");
        form->setCell(HouseGridKind::Funding, {1, 5}, QString::fromLatin1(c.otherFunds));
        form->setCell(HouseGridKind::Funding, {3, 0}, QString::fromLatin1(c.underType));
        type(form->total, QStringLiteral("1500"));
        EXPECT_EQ(cell(*form, 1, 0), QStringLiteral("1500"));
        EXPECT_EQ(cell(*form, 1, 2), QString::fromLatin1(c.fiscal));
        EXPECT_EQ(cell(*form, 3, 0), QString::fromLatin1(c.typedUnderType));
        // the depreciation page's book value follows too
        EXPECT_EQ(form->depreciation->rzyz_edit->text(), QStringLiteral("1500"));
    }
}

// A new card gets the next number of the year; its funding columns come from the window as the save
// prepares it; afterwards the next number is proposed, also when "新增记录" is chosen again, and the
// list holds the unit's live cards.
TEST_F(HouseEditor, ANewCardIsNumberedAndStoresItsFundingColumns)
{
    storeHouse(yearCode("0007"), QStringLiteral("U2"));
    auto form = open<TFrm_fwgl>();
    EXPECT_EQ(form->code->text(), yearCode("0001"));
    EXPECT_EQ(hint(*form), QStringLiteral("当前房屋库中最大编号为："));
    EXPECT_EQ(form->statusText(5), QStringLiteral("新增记录"));
    EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("SpeedButton5"))->isEnabled());

    fillNewCard(*form);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    // the save says that it is done
    ASSERT_EQ(op.messages, QStringList{QStringLiteral("保存成功!")});
    const QVariantMap stored = storedHouse(yearCode("0001"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_DOUBLE_EQ(stored.value("caizxjfly").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(stored.value("price_jz").toDouble(), 1500);
    EXPECT_EQ(stored.value("jiazlx").toString(), QStringLiteral("原值"));
    for (const char *column : {"syjfly", "syyswjfly", "qitjfly", "caizjyjfly", "price_fs", "price_az", "price_tr", "price_jf",
                               "usezy", "usezy_p", "useqt_p"}) {
        EXPECT_FALSE(stored.value(column).isNull()) << column;
        EXPECT_DOUBLE_EQ(stored.value(column).toDouble(), 0) << column;
    }
    EXPECT_EQ(stored.value("src").toString(), QStringLiteral("购置"));
    EXPECT_EQ(stored.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored.value("office").toString(), QStringLiteral("00001.办公室"));

    EXPECT_EQ(form->code->text(), yearCode("0002"));
    EXPECT_EQ(hint(*form), QStringLiteral("当前房屋库中最大编号为：") + yearCode("0001"));
    EXPECT_TRUE(form->edname->text().isEmpty());
    EXPECT_EQ(ListedValues(*form, QStringLiteral("code")), QStringList{yearCode("0001")});
    click(form.get(), "RadioButton1");
    EXPECT_EQ(form->code->text(), yearCode("0002"));
    click(form.get(), "RadioButton3");
    click(form.get(), "RadioButton1");
    EXPECT_EQ(form->code->text(), yearCode("0002"));

    // the proposal of a code another card took meanwhile is refused as a duplicate
    storeHouse(yearCode("0002"), QStringLiteral("U1"));
    fillNewCard(*form);
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("该房屋编号已经存在，请重新输入！")});
    EXPECT_TRUE(op.questions.isEmpty());
}

// The condition chooser offers its six conditions, from the seeded code list or, when the list
// holds nothing, its own; it starts at 在用, and a card whose condition was emptied is refused.
TEST_F(HouseEditor, TheConditionChooserOffersItsConditionsAndACardNeverTakesOneUnchosen)
{
    const QStringList conditions{QStringLiteral("在用"),       QStringLiteral("未使用"),         QStringLiteral("不需用"),
                                 QStringLiteral("危房不能用"), QStringLiteral("有物无帐(盘盈)"), QStringLiteral("有帐无物(盘亏)")};
    const auto items = [](const QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    for (const bool seeded : {true, false}) {
        SCOPED_TRACE(seeded ? "seeded" : "empty list");
        if (!seeded)
            db().execute(QStringLiteral("delete from classify where classify='现状'"));
        auto form = open<TFrm_fwgl>();
        EXPECT_EQ(items(form->usestate), conditions);
        EXPECT_EQ(form->usestate->currentText(), QStringLiteral("在用"));
    }

    auto form = open<TFrm_fwgl>();
    fillNewCard(*form);
    form->usestate->setFocus();
    form->usestate->lineEdit()->selectAll();
    QTest::keyClick(form->usestate, Qt::Key_Delete);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请选择现状！")});
    EXPECT_EQ(count(QStringLiteral("house")), 0);
    op.clear();
    form->usestate->setCurrentIndex(int(conditions.indexOf(QStringLiteral("有帐无物(盘亏)"))));
    click(form.get(), "SpeedButton3");
    const QVariantMap stored = storedHouse(yearCode("0001"));
    EXPECT_EQ(stored.value("usestate").toString(), QStringLiteral("有帐无物(盘亏)"));
    EXPECT_EQ(stored.value("state").toString(), QStringLiteral("2"));
    // cleared for the next card: 在用 again
    EXPECT_EQ(form->usestate->currentText(), QStringLiteral("在用"));
}

// The searches take the text as it stands after the key, and list the unit's live building cards:
// by code and by classification also those without a kind, by name not.
TEST_F(HouseEditor, TheSearchesListTheUnitsLiveBuildingCards)
{
    storeHouse(QStringLiteral("20240011"), QStringLiteral("U1"), {{"name", QStringLiteral("教学楼一")}});
    storeHouse(QStringLiteral("20240012"), QStringLiteral("U1"), {{"zd1", QVariant()}});
    storeHouse(QStringLiteral("20240013"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    storeHouse(QStringLiteral("20240112"), QStringLiteral("U1"), {{"zd1", QStringLiteral("构筑物")}});
    storeHouse(QStringLiteral("20240014"), QStringLiteral("U2"));
    auto form = open<TFrm_fwgl>();

    // in the new mode typing the code searches nothing
    type(form->code, QStringLiteral("12"));
    EXPECT_TRUE(ListedValues(*form, QStringLiteral("code")).isEmpty());

    click(form.get(), "RadioButton2");
    type(form->code, QStringLiteral("12"));
    EXPECT_EQ(ListedValues(*form, QStringLiteral("code")), QStringList{QStringLiteral("20240012")});
    type(form->classifyno, QStringLiteral("0231"));
    EXPECT_EQ(ListedValues(*form, QStringLiteral("code")), (QStringList{QStringLiteral("20240011"), QStringLiteral("20240012")}));
    assets::test::Search(form->edname, QStringLiteral("教学"));
    EXPECT_EQ(ListedValues(*form, QStringLiteral("code")), QStringList{QStringLiteral("20240011")});
    // a row chosen in the delete mode loads the card; the save deletes it after the question
    ChooseListRow(*form, 0, QStringLiteral("code"));
    EXPECT_EQ(form->code->text(), QStringLiteral("20240011"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("教学楼一"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要删除该记录吗？")});
    EXPECT_TRUE(storedHouse(QStringLiteral("20240011")).isEmpty());
    EXPECT_TRUE(ListedValues(*form, QStringLiteral("code")).isEmpty());
}

// Opened on a code its opener chose, the editor is in the modify mode on the unit's live building
// card of that code; a structure card or another unit's card leaves the fields empty.
TEST_F(HouseEditor, OpensOnTheUnitsBuildingCardOfTheCodeItsOpenerChose)
{
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"), {{"dutyman", QStringLiteral("王五")}});
    storeHouse(QStringLiteral("20240002"), QStringLiteral("U1"), {{"zd1", QStringLiteral("构筑物")}});
    storeHouse(QStringLiteral("20240003"), QStringLiteral("U2"));
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm, source, mould, zjns, zjstate) "
                                "values ('房屋', '20240001', '教学楼', 'U1', 9000, '平均年限法', 30, '在提')"));
    const struct {
        const char *chosen;
        const char *code;   // the card shown
    } cases[] = {{"20240001", "20240001"}, {"20240002", ""}, {"20240003", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        arguments = {{QStringLiteral("card"), QString::fromLatin1(c.chosen)}};
        auto form = open<TFrm_fwgl>();
        EXPECT_EQ(form->mode(), CardEditorBase::Mode::Modify);
        EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RadioButton3"))->isChecked());
        EXPECT_EQ(form->code->text(), QString::fromLatin1(c.code));
        if (qstrcmp(c.chosen, c.code) == 0) {
            EXPECT_EQ(form->edname->text(), QStringLiteral("教学楼"));
            EXPECT_EQ(form->dutyman->currentText(), QStringLiteral("王五"));
            EXPECT_EQ(form->total->text(), QStringLiteral("10000"));
            EXPECT_EQ(form->buildyear->date(), QDate(2022, 5, 1));
            EXPECT_EQ(form->depreciation->rzyz_edit->text(), QStringLiteral("9000"));
            EXPECT_EQ(form->depreciation->yjsynf_spinedit->value(), 30);
        } else {
            EXPECT_TRUE(form->edname->text().isEmpty());
        }
    }
    // without a chosen card it opens on a new card
    arguments.clear();
    EXPECT_EQ(open<TFrm_fwgl>()->mode(), CardEditorBase::Mode::New);
}

// A modification asks, writes its change record and the card; the log view of the card shows it.
TEST_F(HouseEditor, AModificationIsLoggedAndTheLogViewShowsIt)
{
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    auto form = open<TFrm_fwgl>();
    auto *logCommand = form->findChild<QPushButton *>(QStringLiteral("SpeedButton12"));
    ASSERT_NE(logCommand, nullptr);
    EXPECT_EQ(logCommand->text(), QStringLiteral("日志查看"));
    EXPECT_TRUE(logCommand->isHidden());

    LoadFromList(*form, form->code, QStringLiteral("20240001"), QStringLiteral("code"));
    EXPECT_FALSE(logCommand->isHidden());
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("SpeedButton5"))->isEnabled());
    click(form.get(), "SpeedButton12");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("无修改记录")});
    type(form->total, QStringLiteral("12000"));
    EXPECT_EQ(cell(*form, 1, 2), QStringLiteral("12000"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")});
    ASSERT_EQ(op.messages, QStringList{QStringLiteral("修改成功!")});
    const QVariantMap stored = storedHouse(QStringLiteral("20240001"));
    EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 12000);
    EXPECT_DOUBLE_EQ(stored.value("caizxjfly").toDouble(), 12000);
    const QString memo = db().scalar(QStringLiteral("select memo from bdk where code='20240001' and dwbm='U1'")).toString();
    EXPECT_TRUE(memo.contains(QStringLiteral("1.原房屋造价：10000 新房屋造价：12000　差额：2000"))) << memo.toStdString();

    EXPECT_TRUE(form->edname->text().isEmpty());
    click(form.get(), "SpeedButton12");
    EXPECT_EQ(op.messages.last(), QStringLiteral("请选择设备！"));
    LoadFromList(*form, form->code, QStringLiteral("20240001"), QStringLiteral("code"));
    click(form.get(), "SpeedButton12");
    EXPECT_TRUE(form->isChangeLogShown());
    EXPECT_EQ(form->changeLogText(), QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The page's figures in the building's formats: rates with two decimals, amounts with four, the
// monthly amount from the depreciable amount.
TEST_F(HouseEditor, TheDepreciationFiguresFollowEachOther)
{
    const struct {
        const char *residualValue;   // typed, or empty
        const char *residualRate;    // typed and left, or empty
        int years;
        int months;
        const char *cz, *czl, *nzjl, *monthly, *accrued, *net;
    } cases[] = {
        {"500", "", 20, 0, "500.0000", "5.00", "4.75", "39.5833", "0.0000", "10000.0000"},
        {"500", "", 20, 12, "500.0000", "5.00", "4.75", "39.5833", "474.9996", "9525.0004"},
        {"", "5", 20, 0, "500.0000", "5.00", "4.75", "39.5833", "0.0000", "10000.0000"},
        {"0", "", 3, 1, "0.0000", "0.00", "33.33", "277.7778", "277.7778", "9722.2222"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nzjl);
        auto form = open<TFrm_fwgl>();
        assets::DepreciationPage *page = form->depreciation;
        type(form->total, QStringLiteral("10000"));
        if (*c.residualValue)
            type(page->yjjcz_edit, QString::fromLatin1(c.residualValue));
        if (*c.residualRate) {
            type(page->yjjczl_edit, QString::fromLatin1(c.residualRate));
            QTest::keyClick(page->yjjczl_edit, Qt::Key_Return);
        }
        page->yjsynf_spinedit->setValue(c.years);
        page->ytyf_SpinEdit->setValue(c.months);
        EXPECT_EQ(page->yjjcz_edit->text(), QString::fromLatin1(c.cz));
        EXPECT_EQ(page->yjjczl_edit->text(), QString::fromLatin1(c.czl));
        EXPECT_EQ(page->nzjl_edit->text(), QString::fromLatin1(c.nzjl));
        EXPECT_EQ(page->yzje_edit->text(), QString::fromLatin1(c.monthly));
        EXPECT_EQ(page->ytzj_Edit->text(), QString::fromLatin1(c.accrued));
        EXPECT_EQ(page->jz_edit->text(), QString::fromLatin1(c.net));
    }
    // an accrued amount typed by hand gives the net value
    auto form = open<TFrm_fwgl>();
    type(form->total, QStringLiteral("10000"));
    type(form->depreciation->ytzj_Edit, QStringLiteral("2500"));
    EXPECT_EQ(form->depreciation->jz_edit->text(), QStringLiteral("7500.0000"));
}

// The page's save: a base of the card's number in the unit; "否" to replacing a stored base keeps it
// and writes no second row.
TEST_F(HouseEditor, TheDepreciationPageStoresOneBasePerCard)
{
    auto form = open<TFrm_fwgl>();
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages.last(), QStringLiteral("不提折旧设备,不需保存!"));
    form->depreciation->zjff_combobox->setCurrentText(QStringLiteral("平均年限法"));
    form->code->clear();
    form->PageControl1->setCurrentIndex(1);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages.last(), QStringLiteral("基本资料还未填完整, 不能进行折旧！"));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);

    type(form->code, QStringLiteral("20240001"));
    type(form->edname, QStringLiteral("办公楼"));
    type(form->total, QStringLiteral("10000"));
    form->depreciation->yjsynf_spinedit->setValue(20);
    op.clear();
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("是否要保存折旧资料?")});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成数据保存!")});
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("classify='房屋' and drinum='20240001' and dwbm='U1' and zjns=20")), 1);

    form->depreciation->yjsynf_spinedit->setValue(25);
    op.clear();
    op.answers = {false};
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改折旧资料吗？")});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("折旧资料未修改，折旧基数仍为原值 10000。")});
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
    op.clear();
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成数据修改!")});
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("zjns=25")), 1);
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
}

TEST_F(HouseEditor, TheCardsArePrintedFromTheFields)
{
    auto form = open<TFrm_fwgl>();
    type(form->total, QStringLiteral("10000"));
    form->depreciation->yjsynf_spinedit->setValue(20);
    click(form.get(), "BitBtnPrint");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString card = documents.previewed.first().toPlainText();
    EXPECT_TRUE(card.contains(QStringLiteral("房屋及构筑物折旧卡"))) << card.toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("房屋编号"))) << card.toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("0.42%"))) << card.toStdString();

    // the three cards of "打卡片"
    auto *prints = form->findChild<QPushButton *>(QStringLiteral("ToolButton1"));
    ASSERT_NE(prints, nullptr);
    EXPECT_EQ(prints->text(), QStringLiteral("打卡片"));
    QStringList captions;
    for (const char *name : {"N4", "N1", "N2"}) {
        QAction *item = prints->menu()->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        captions << item->text();
        item->trigger();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("资产清查卡片"), QStringLiteral("房屋管理卡"), QStringLiteral("房屋增加单")}));
    EXPECT_EQ(documents.previewed.size(), 4);
}

// The picture file chosen for a card is copied under the card's code, with its own type, when the
// card is saved.
TEST_F(HouseEditor, TheChosenPictureFileIsCopiedUnderTheCode)
{
    QTemporaryDir pictures;
    const struct {
        const char *file;
        const char *stored;
    } cases[] = {{"楼.GIF", ".gif"}, {"楼.bmp", ".bmp"}, {"楼.png", ".png"}, {"楼.jpeg", ".jpeg"}, {"楼.tif", ".jpg"}};
    auto form = open<TFrm_fwgl>();
    // "图像浏览" shows the stored pictures and the file box; a file chosen there is shown
    click(form.get(), "SpeedButton9");
    EXPECT_TRUE(form->Pan_picture->isVisible());
    const QString png = pictures.filePath(QStringLiteral("a.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    form->adv_tx->setText(png);
    EXPECT_TRUE(form->Ima_tx->isVisible());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString source = pictures.filePath(QString::fromUtf8(c.file));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // a picture whatever its name says
        QFile picture(png);
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();
        file.write(bytes);
        file.close();
        const QString houseCode = form->code->text();
        fillNewCard(*form);
        form->adv_tx->setText(source);
        click(form.get(), "SpeedButton3");
        const QString target = assets::CardPictureFile(QStringLiteral("fwtx"), houseCode, QString::fromLatin1(c.stored));
        QFile copied(target);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << target.toStdString();
        EXPECT_EQ(copied.readAll(), bytes);
        EXPECT_TRUE(form->adv_tx->text().isEmpty());
        EXPECT_FALSE(form->Ima_tx->isVisible());
    }
}

// The rooms and the expansions are opened after the editor closed; the building query with the
// editor staying open.
TEST_F(HouseEditor, TheRoomsExpansionsAndQueryOpenThroughTheirCommands)
{
    QStringList opened;
    for (const char *name : {"N1", "N9", "N51"}) {
        ui::Command command;
        command.name = QString::fromLatin1(name);
        command.action = [&opened, name](QWidget *) { opened << QString::fromLatin1(name); };
        commands.add(command);
    }
    commands.setHost(nullptr, &db(), &session);
    const struct {
        const char *button;
        const char *command;
        bool staysOpen;
    } cases[] = {{"SpeedButton1", "N1", false}, {"SpeedButton4", "N9", false}, {"SpeedButton10", "N51", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        opened.clear();
        auto form = open<TFrm_fwgl>();
        click(form.get(), c.button);
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.command)});
        EXPECT_EQ(form->isVisible(), c.staysOpen);
    }
}

TEST_F(HouseEditor, TwoCommandsOpenTheEditor)
{
    expectCommands({
        {"N37", u"房屋登记", "Frm_fwgl", u"房屋登记", true},
        {"SpeedButton12", u"房屋管理", "Frm_fwgl", u"房屋登记", false},
    });
}

// A list opens the editor of its row's card on that card: the building editor for a class
// beginning "02" (by the row's code), the structure editor otherwise (by the row's id).
TEST_F(HouseEditor, AListOpensTheEditorOfItsRowOnThatCard)
{
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    const int structure = storeHouse(QStringLiteral("S1"), QStringLiteral("U1"),
                                     {{"zd1", QStringLiteral("构筑物")}, {"classifyno", QStringLiteral("033101")}});
    commands.add(QList<ui::FormCommand>{
        {QStringLiteral("N37"), QStringLiteral("房屋登记"), [this](QWidget *p) -> QDialog * { return new TFrm_fwgl(context(), p); }},
        {QStringLiteral("N151"), QStringLiteral("室外构筑物登记"),
         [this](QWidget *p) -> QDialog * { return new TFrm_gzwgl(context(), p); }},
    });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    ui::Form opener(context());

    const struct {
        QVariantMap row;
        const char *editor;
        const char *code;
    } cases[] = {
        {{{"classifyno", "023100"}, {"code", "20240001"}, {"id", 0}}, "Frm_fwgl", "20240001"},
        {{{"classifyno", "033101"}, {"code", "S1"}, {"id", structure}}, "Frm_gzwgl", "S1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor);
        QString shown, code;
        CardEditorBase::Mode mode = CardEditorBase::Mode::New;
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *editor = qobject_cast<CardEditorBase *>(modal)) {
                shown = editor->objectName();
                mode = editor->mode();
                if (auto *building = qobject_cast<TFrm_fwgl *>(editor))
                    code = building->code->text();
                else if (auto *outdoor = qobject_cast<TFrm_gzwgl *>(editor))
                    code = outdoor->code->text();
                editor->close();
            }
        });
        EXPECT_TRUE(OpenEditorOnRow(opener, c.row));
        EXPECT_EQ(shown, QString::fromLatin1(c.editor));
        EXPECT_EQ(mode, CardEditorBase::Mode::Modify);
        EXPECT_EQ(code, QString::fromLatin1(c.code));
    }
    EXPECT_FALSE(OpenEditorOnRow(opener, {{QStringLiteral("classifyno"), QStringLiteral("023100")}}));
}

// Building A is split by hand in the funding window; B and C are saved without opening it. Each
// stores its own value, under its own source of funds; nothing of A's breakdown is carried over.
TEST_F(HouseEditor, TheFundingBreakdownOfOneCardNeverCarriesOverToTheNext)
{
    auto form = open<TFrm_fwgl>();
    QApplication::setActiveWindow(form.get());
    fillNewCard(*form, QStringLiteral("3600000"));
    click(form.get(), "totalButton");
    ASSERT_TRUE(form->ToolWindow971->isVisible());
    typeIntoCell(form->adv_qt_price, 2, 1, QStringLiteral("3000000"));
    typeIntoCell(form->adv_qt_price, 3, 1, QStringLiteral("600000"));
    click(form.get(), "Button3");
    click(form.get(), "SpeedButton3");
    const QVariantMap a = storedHouse(yearCode("0001"));
    ASSERT_FALSE(a.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(a.value("caizxjfly").toDouble(), 3000000);
    EXPECT_DOUBLE_EQ(a.value("syjfly").toDouble(), 600000);

    const struct {
        const char *serial;
        const char *value;
        const char16_t *source;
        double fiscal, business, extraBudget;
    } cases[] = {
        {"0002", "500000", u"", 500000, 0, 0},
        {"0003", "700000", u"预算外收入", 0, 700000, 700000},
        {"0004", "800000", u"事业收入", 0, 800000, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(form->code->text(), yearCode(c.serial));
        fillNewCard(*form, QString::fromLatin1(c.value));
        type(form->outlaysource, QString::fromUtf16(c.source));
        click(form.get(), "SpeedButton3");
        const QVariantMap stored = storedHouse(yearCode(c.serial));
        ASSERT_FALSE(stored.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_DOUBLE_EQ(stored.value("caizxjfly").toDouble(), c.fiscal);
        EXPECT_DOUBLE_EQ(stored.value("syjfly").toDouble(), c.business);
        EXPECT_DOUBLE_EQ(stored.value("syyswjfly").toDouble(), c.extraBudget);
        EXPECT_DOUBLE_EQ(stored.value("qitjfly").toDouble(), 0);
        EXPECT_DOUBLE_EQ(stored.value("price_jz").toDouble(), QString::fromLatin1(c.value).toDouble());
    }
}

// A registration date the clerk typed stays when the construction date is typed after it; the
// completion date, not typed, follows.
TEST_F(HouseEditor, ChangingTheConstructionDateKeepsADateTheClerkTyped)
{
    auto form = open<TFrm_fwgl>();
    QApplication::setActiveWindow(form.get());
    typeDate(form->optiondate, "2020-01-02");
    typeDate(form->buildyear, "2015-03-04");
    EXPECT_EQ(ui::DateText(form->optiondate), QStringLiteral("2020-01-02"));
    EXPECT_EQ(ui::DateText(form->accountdate), QStringLiteral("2015-03-04"));
    typeDate(form->accountdate, "2016-05-06");
    typeDate(form->buildyear, "2014-01-01");
    EXPECT_EQ(ui::DateText(form->optiondate), QStringLiteral("2020-01-02"));
    EXPECT_EQ(ui::DateText(form->accountdate), QStringLiteral("2016-05-06"));

    fillNewCard(*form);
    click(form.get(), "SpeedButton3");
    const QVariantMap stored = storedHouse(yearCode("0001"));
    ASSERT_FALSE(stored.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored.value("optiondate").toString(), QStringLiteral("2020-01-02"));
    EXPECT_EQ(stored.value("buildyear").toString(), QStringLiteral("2014-01-01"));
    EXPECT_EQ(stored.value("accountdate").toString(), QStringLiteral("2016-05-06"));
}

// With every panel open the building editor keeps its size on a 1366x768 screen: the panels open
// over its page, the funding window shows all its rows, and "退 出" and the picture panel's
// buttons stay inside the window.
TEST_F(HouseEditor, EveryPanelOpensInsideTheFormOnA1366x768Screen)
{
    auto form = open<TFrm_fwgl>();
    QApplication::processEvents();
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 740);
    form->resize(form->size().boundedTo(QSize(1366, 740)));
    QApplication::processEvents();
    const QSize opened = form->size();
    EXPECT_LE(opened.width(), 1366);
    EXPECT_LE(opened.height(), 740);
    for (const char *button : {"housecardButton", "useareaButton", "Purchase_nameButton", "totalButton", "SpeedButton14",
                               "SpeedButton9"})
        click(form.get(), button);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), opened);
    for (QWidget *panel : std::initializer_list<QWidget *>{form->rz_housecard, form->rz_usearea, form->rzgroup_cg,
                                                           form->ToolWindow971, form->Panel13, form->Pan_picture}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(form->rect().contains(rectIn(panel, form.get())));
    }
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->isVisible()) {
            EXPECT_TRUE(form->rect().contains(rectIn(button, form.get()))) << button->objectName().toStdString();
        }
    }
    // each grid shows all its rows
    for (QTableWidget *grid : {form->adv_qt_price, form->adv_qt_earprice}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const int last = grid->rowCount() - 1;
        EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(last) + grid->rowHeight(last));
    }
}

// The structure, room, expansion and condition forms open within a 1366x768 screen.
TEST_F(HouseEditor, TheOtherBuildingFormsFitA1366x768Screen)
{
    const std::function<std::unique_ptr<QWidget>()> forms[] = {
        [this] { return std::unique_ptr<QWidget>(open<TFrm_gzwgl>()); },
        [this] { return std::unique_ptr<QWidget>(open<TFrm_fwfj>()); },
        [this] { return std::unique_ptr<QWidget>(open<TFrm_fwkj>()); },
        [this] { return std::unique_ptr<QWidget>(open<TFrm_fwzk>()); },
    };
    for (const auto &make : forms) {
        const std::unique_ptr<QWidget> form = make();
        SCOPED_TRACE(form->objectName().toStdString());
        // the screen's room below the task bar holds the form
        EXPECT_LE(form->minimumSizeHint().width(), 1366);
        EXPECT_LE(form->minimumSizeHint().height(), 740);
        form->resize(form->size().boundedTo(QSize(1366, 740)));
        if (auto *pictures = form->findChild<QPushButton *>(QStringLiteral("SpeedButton9")))
            pictures->click();
        QApplication::processEvents();
        EXPECT_LE(form->width(), 1366);
        EXPECT_LE(form->height(), 740);
        for (QPushButton *button : form->findChildren<QPushButton *>()) {
            if (button->isVisible() && button->window() == form.get()) {
                EXPECT_TRUE(form->rect().contains(rectIn(button, form.get()))) << button->objectName().toStdString();
            }
        }
    }
}

}  // namespace quorin::buildings::test
