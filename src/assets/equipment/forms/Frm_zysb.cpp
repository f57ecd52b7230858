/*
 * Extends the general equipment editor with a second card page for firearms, so that one form
 * edits two sets of fields. The basic page comes from the base class; the firearms page is built
 * here, and its widgets live in m_firearms. fieldSet() is the switch between them: a loaded card's
 * class number decides, otherwise the card page last in front. Saving, card count, price, refusals
 * and the change table all ask it. Loading a card fills both pages and then brings the fitting one
 * forward.
 */
#include "assets/equipment/forms/Frm_zysb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::equipment {

namespace {

// The state preset on the firearms page when the form opens.
const QString kStateInUse = QStringLiteral("在用");
// Serves both as the first entry of the firearms unit list and as that field's preset, so the two
// cannot drift apart.
const QString kGunUnit = QStringLiteral("支");
// The firearms page's fields are bound under their card columns with this prefix.
const QString kFirearmsField = QStringLiteral("firearms.");

// A free function, because the setup is needed for the base class constructor, when this object's
// own members do not exist yet.
EquipmentEditor::Setup dedicatedSetup()
{
    EquipmentEditor::Setup s;
    s.objectName = QStringLiteral("Frm_zysb");
    s.title = QStringLiteral("专用设备登记");
    s.units = EquipmentEditor::measuringUnits();
    s.defaultUnit = QStringLiteral("台");
    // Each child's number extends the root's 45 by one digit, from 451 to 459, and its title
    // begins with the same number; keep title and number in step when changing an entry.
    s.catalogue = {QStringLiteral("医疗卫生设备"), QStringLiteral("45"),
                   {{QStringLiteral("451手术器械和注射穿刺器械"), QStringLiteral("451"), {}},
                    {QStringLiteral("452诊察器械及诊断仪器"), QStringLiteral("452"), {}},
                    {QStringLiteral("453医用射线设备"), QStringLiteral("453"), {}},
                    {QStringLiteral("454医用生化、化验仪器及设备"), QStringLiteral("454"), {}},
                    {QStringLiteral("455体外循环、人工脏器、假肢设备及装置"), QStringLiteral("455"), {}},
                    {QStringLiteral("456手术、急救、诊察、病房、消毒室设备"), QStringLiteral("456"), {}},
                    {QStringLiteral("457口腔设备及医疗用灯"), QStringLiteral("457"), {}},
                    {QStringLiteral("458兽医器械"), QStringLiteral("458"), {}},
                    {QStringLiteral("459其他医疗器械"), QStringLiteral("459"), {}}}};
    s.depreciationCardTitle = QStringLiteral("专用设备折旧卡");
    // the funding source is offered from the code list "经费来源" (not a card column)
    s.basicPage = {
        {QStringLiteral("classifyno"), QStringLiteral("分 类 号：")},     {QStringLiteral("fixtureno"), QStringLiteral("设备编号：")},
        {QStringLiteral("name"), QStringLiteral("设备名称：")},           {QStringLiteral("specify"), QStringLiteral("型    号：")},
        {QStringLiteral("factory"), QStringLiteral("厂    家：")},        {QStringLiteral("specs"), QStringLiteral("规    格：")},
        {QStringLiteral("field2"), QStringLiteral("存放地点：")},         {QStringLiteral("voucher"), QStringLiteral("凭 证 号：")},
        {QStringLiteral("price"), QStringLiteral("单    价：")},          {QStringLiteral("invoice"), QStringLiteral("发 票 号：")},
        {QStringLiteral("num"), QStringLiteral("数    量：")},           {QStringLiteral("units"), {}},
        {QStringLiteral("state"), QStringLiteral("现    状：")},
        {QStringLiteral("username"), QStringLiteral("购 置 人：")},       {QStringLiteral("account"), QStringLiteral("验 收 人：")},
        {QStringLiteral("dutyman"), QStringLiteral("保 管 人：")},        {QStringLiteral("office"), QStringLiteral("使用部门：")},
        {QStringLiteral("buydate"), QStringLiteral("购置日期：")},        {QStringLiteral("optiondate"), QStringLiteral("登记日期：")},
        {QStringLiteral("accountdate"), QStringLiteral("启用日期：")},    {QStringLiteral("usedirection"), QStringLiteral("使用方向：")},
        {QStringLiteral("outlaysource"), QStringLiteral("经费来源：")},   {QStringLiteral("field1"), QStringLiteral("二级单位：")},
    };
    // The constructor looks up "outlaysource" in the field list by the name given above, so
    // renaming it there means renaming it in both places.
    return s;
}

}  // namespace

TFrm_zysb::TFrm_zysb(const ui::FormContext &context, QWidget *parent) : EquipmentEditor(context, dedicatedSetup(), parent)
{
    outlaysource = fieldList().as<QComboBox>(QStringLiteral("outlaysource"));
    ui::FillChooser(outlaysource, assets::CodeListChoices(db(), QStringLiteral("经费来源"), assets::CodeListOrder::Name));

    // The page must be built before its lists are filled, its fields bound and its searches
    // connected, since those steps use the cz_ widgets that are null until now.
    TabSheet5 = buildFirearmsPage();
    PageControl2->insertTab(1, TabSheet5, QStringLiteral("枪支弹药管理"));
    // Hiding the tab does not remove the page: its fields exist and can be filled, bound and
    // cleared while it is out of sight.
    PageControl2->setTabVisible(1, false);
    // Only the two card pages are remembered. Moving to another tab, such as depreciation, leaves
    // m_cardPage alone, so fieldSet() still answers for the card page the operator came from.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (PageControl2->currentWidget() == TabSheet4)
            m_cardPage = DedicatedFieldSet::Basic;
        else if (PageControl2->currentWidget() == TabSheet5)
            m_cardPage = DedicatedFieldSet::Firearms;
    });
    fillFirearmsLists();
    bindFirearmsFields();
    connectSearches();
    // the depreciation page always shows the card on the basic page
    followCardOnDepreciationPage();

    // The prints are handed over as callables, so the fields are read when a print is asked for
    // and not while the form is being built.
    addCardPrint(QStringLiteral("N1"), QStringLiteral("专用设备卡片"), [this] { return dedicatedCard(); });
    addCardPrint(QStringLiteral("N2"), QStringLiteral("枪支弹药卡片"), [this] { return firearmsCard(); });
    addCardPrint(QStringLiteral("N3"), QStringLiteral("非杀伤性武器、警械具卡片"), [this] { return nonLethalCard(); });
    addPictureCommand();

    // Clearing comes before the presets below, as clearing afterwards could wipe them.
    clearFirearms();
    cz_yqxz->setCurrentText(kStateInUse);
    ui::SetDateText(cz_buydate, QStringLiteral("2000-01-17"));
    cz_accountdate->setDate(QDate::currentDate());
    cz_optiondate->setDate(QDate::currentDate());
}

// ---------------------------------------------------------------------------------- building

QWidget *TFrm_zysb::buildFirearmsPage()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    // Created without a parent; the insertTab() call in the constructor hands it to PageControl2,
    // which owns it from then on.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));
    // the ballistic check is a pair of buttons the editor reads itself (zd1 "是" / "否")
    check_ok = new QRadioButton(QStringLiteral("已验"));
    check_ok->setObjectName(QStringLiteral("check_ok"));
    check_no = new QRadioButton(QStringLiteral("未验"));
    check_no->setObjectName(QStringLiteral("check_no"));
    // typedFirearms() reads only check_ok, so check_no acts as its opposite.
    check_ok->setChecked(true);
    const QStringList guns{QStringLiteral("五四式"),     QStringLiteral("六四式手枪"),   QStringLiteral("七七式手枪"),
                           QStringLiteral("五六式冲锋枪"), QStringLiteral("七九式冲锋枪"), QStringLiteral("八二式冲锋枪"),
                           QStringLiteral("八一式冲锋枪"), QStringLiteral("狙击步枪"),     QStringLiteral("防暴长枪")};
    // The empty last entry lets the operator pick no unit.
    const QStringList units{kGunUnit,            QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"),
                            QStringLiteral("把"), QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"),
                            QStringLiteral("个"), QStringLiteral("米"), QStringLiteral("公斤"), QString()};
    const QStringList bullets{QStringLiteral("五四弹"), QStringLiteral("五九弹"), QStringLiteral("六四弹"),
                              QStringLiteral("五六式冲锋枪弹"), QStringLiteral("步枪弹")};
    // The first string of each row is the card column and the key for fetching the widget below.
    // Ordinary columns are reused under the page's own labels: invoice holds the gun number, zd3
    // the ammunition name and zd2 the number of rounds. The choosers without a list here (office,
    // usedirection, state, username, account, dutyman) get their entries in fillFirearmsLists().
    // The count runs from 1 to 10000.
    m_firearms.build(EquipmentCardTable(),
                     {
                         Field{QStringLiteral("classifyno"), QStringLiteral("cz_classify"), QStringLiteral("分 类 号：")},
                         Field{QStringLiteral("fixtureno"), QStringLiteral("cz_code"), QStringLiteral("设备编号：")},
                         Field{QStringLiteral("name"), QStringLiteral("cz_name"), QStringLiteral("枪支名称：")},
                         Field{QStringLiteral("specify"), QStringLiteral("cz_specify"), QStringLiteral("枪    型："), W::Chooser, guns},
                         Field{QStringLiteral("factory"), QStringLiteral("cz_factory"), QStringLiteral("厂    家：")},
                         Field{QStringLiteral("field2"), QStringLiteral("cz_address"), QStringLiteral("存放地点：")},
                         Field{QStringLiteral("num"), QStringLiteral("cz_num"), QStringLiteral("数    量："), W::Spin, {}, false,
                               QStringLiteral("1"), false, 1, 10000},
                         Field{QStringLiteral("units"), QStringLiteral("cz_units"), {}, W::Chooser, units, false, kGunUnit, true},
                         Field{QStringLiteral("price"), QStringLiteral("cz_price"), QStringLiteral("单    价：")},
                         Field{QStringLiteral("office"), QStringLiteral("cz_office"), QStringLiteral("使用部门："), W::Chooser},
                         Field{QStringLiteral("zd3"), QStringLiteral("cz_zdname"), QStringLiteral("子弹品名:"), W::Chooser, bullets},
                         Field{QStringLiteral("zd2"), QStringLiteral("cz_zdnum"), QStringLiteral("弹数(枚):")},
                         Field{QStringLiteral("zd1"), QStringLiteral("zd1"), QStringLiteral("弹迹检验:"), W::ByKind, {}, true,
                               {}, false, 0, 100, assets::SideBySide(check_ok, check_no)},
                         Field{QStringLiteral("invoice"), QStringLiteral("cz_invoice"), QStringLiteral("枪    号：")},
                         Field{QStringLiteral("voucher"), QStringLiteral("cz_voucher"), QStringLiteral("凭 证 号：")},
                         Field{QStringLiteral("usedirection"), QStringLiteral("cz_syfx"), QStringLiteral("使用方向："), W::Chooser},
                         Field{QStringLiteral("state"), QStringLiteral("cz_yqxz"), QStringLiteral("现    状："), W::Chooser},
                         Field{QStringLiteral("buydate"), QStringLiteral("cz_buydate"), QStringLiteral("购置日期："), W::Date, {}, true},
                         Field{QStringLiteral("username"), QStringLiteral("cz_user"), QStringLiteral("购 置 人："), W::Chooser},
                         Field{QStringLiteral("accountdate"), QStringLiteral("cz_accountdate"), QStringLiteral("启用日期："), W::Date, {}, true},
                         Field{QStringLiteral("account"), QStringLiteral("cz_account"), QStringLiteral("验 收 人："), W::Chooser},
                         Field{QStringLiteral("dutyman"), QStringLiteral("cz_zlr"), QStringLiteral("保 管 人："), W::Chooser},
                         Field{QStringLiteral("optiondate"), QStringLiteral("cz_optiondate"), QStringLiteral("登记日期："), W::Date, {}, true},
                         Field{QStringLiteral("abstract"), QStringLiteral("cz_abstract"), QStringLiteral("摘    要："), W::Memo},
                         Field{QStringLiteral("id"), QStringLiteral("cz_id"), {}},
                     },
                     page);
    // The type asked for has to agree with the widget kind in the table above: num is W::Spin and
    // is fetched as a QSpinBox, abstract is W::Memo and is fetched as a QPlainTextEdit. Changing a
    // kind there means changing the fetch here.
    auto line = [this](const char *column) { return m_firearms.as<QLineEdit>(QString::fromLatin1(column)); };
    auto chooser = [this](const char *column) { return m_firearms.as<QComboBox>(QString::fromLatin1(column)); };
    auto date = [this](const char *column) { return m_firearms.as<ui::DateInput>(QString::fromLatin1(column)); };
    cz_classify = line("classifyno");
    cz_code = line("fixtureno");
    cz_name = line("name");
    cz_specify = chooser("specify");
    cz_factory = line("factory");
    cz_address = line("field2");
    cz_num = m_firearms.as<QSpinBox>(QStringLiteral("num"));
    cz_units = chooser("units");
    cz_price = line("price");
    cz_office = chooser("office");
    cz_zdname = chooser("zd3");
    cz_zdnum = line("zd2");
    cz_invoice = line("invoice");
    cz_voucher = line("voucher");
    cz_syfx = chooser("usedirection");
    cz_yqxz = chooser("state");
    cz_buydate = date("buydate");
    cz_user = chooser("username");
    cz_accountdate = date("accountdate");
    cz_account = chooser("account");
    cz_zlr = chooser("dutyman");
    cz_optiondate = date("optiondate");
    cz_abstract = m_firearms.as<QPlainTextEdit>(QStringLiteral("abstract"));
    cz_id = line("id");
    return page;
}

void TFrm_zysb::fillFirearmsLists()
{
    // Read once and shared by the three person choosers, so buyer, accepter and keeper offer the
    // same names in the same order.
    const QStringList persons = assets::CodeListChoices(db(), QStringLiteral("领/管员"), assets::CodeListOrder::Stored);
    for (QComboBox *box : {cz_user, cz_account, cz_zlr})
        ui::FillChooser(box, persons);
    ui::FillChooser(cz_syfx, assets::CodeListChoices(db(), QStringLiteral("使用方向"), assets::CodeListOrder::Name));
    ui::FillChooser(cz_yqxz, assets::CodeListChoices(db(), QStringLiteral("仪器现状"), assets::CodeListOrder::Code));
    // The departments are copied from the basic page's chooser and not read again, so edlydw must
    // already be filled when this runs. The copy is taken at this moment and is not tied to later
    // changes of that chooser.
    QStringList departments;
    for (int i = 0; i < edlydw->count(); ++i)
        departments << edlydw->itemText(i);
    ui::FillChooser(cz_office, departments);
}

void TFrm_zysb::bindFirearmsFields()
{
    // Both pages have fields for the same columns, so the prefix keeps their names apart: "name"
    // is bound here as "firearms.name". shownRefusal() builds names the same way, and the two must
    // stay in step.
    for (const auto &[column, widget] : m_firearms.columns())
        bindField(kFirearmsField + column, widget);
}

void TFrm_zysb::connectSearches()
{
    // Returns a callable holding the target widget's pointer by value, so it can still be used
    // after this method has ended.
    auto focus = [](QWidget *next) { return [next] { next->setFocus(); }; };
    addSearch(classifyno, QStringLiteral("classifyno"), Match::Prefix, focus(code));
    addSearch(namecode, QStringLiteral("code"), Match::Prefix, focus(edname));
    addSearch(code, QStringLiteral("fixtureno"), Match::Contains, focus(edname));
    // The name searches of the basic and depreciation pages hand the text to the name catalogue
    // where the other searches move the focus.
    addSearch(edname, QStringLiteral("name"), Match::Contains, [this] { applyNameCatalogue(edname->text()); });
    // the depreciation page's number is the basic number: its search is the number search
    addSearch(depreciation->code1, QStringLiteral("fixtureno"), Match::Contains, focus(edname),
              [this] { return code->text(); });
    addSearch(depreciation->name1, QStringLiteral("name"), Match::Contains,
              [this] { applyNameCatalogue(depreciation->name1->text()); });
    // On this page number and name are matched by prefix, while the basic page uses
    // Match::Contains for both.
    addSearch(cz_classify, QStringLiteral("classifyno"), Match::Prefix, focus(cz_code));
    addSearch(cz_code, QStringLiteral("fixtureno"), Match::Prefix, focus(cz_name));
    addSearch(cz_name, QStringLiteral("name"), Match::Prefix, focus(cz_specify));
}

void TFrm_zysb::chooseCatalogueRow(int row)
{
    // The base class goes first because the texts copied below are read from the basic page's
    // fields, which it fills from the chosen row.
    EquipmentEditor::chooseCatalogueRow(row);
    // The page in front decides here, not fieldSet(): the copy is for the operator who is looking
    // at the firearms page.
    if (m_cardPage != DedicatedFieldSet::Firearms)
        return;
    cz_classify->setText(classifyno->text());
    cz_name->setText(edname->text());
}

// ---------------------------------------------------------------------------------- pages and loading

DedicatedFieldSet TFrm_zysb::fieldSet() const
{
    // An id of 0 means no card is loaded. A loaded card is judged by its own class number, so
    // bringing the other page to the front does not change which fields are saved.
    if (loadedCard().id() != 0)
        return FieldSetFor(loadedCard().text(QStringLiteral("classifyno")));
    return m_cardPage;
}

void TFrm_zysb::showCardPage(DedicatedFieldSet page)
{
    PageControl2->setCurrentWidget(page == DedicatedFieldSet::Firearms ? TabSheet5 : TabSheet4);
    // Set explicitly as well, because currentChanged is not emitted when the wanted page is
    // already current.
    m_cardPage = page;
}

// Answers from m_cardPage and not from the tab widget, so the result is a card page even while
// another tab is current.
QWidget *TFrm_zysb::cardPageInFront() const
{
    // a mode keeps the card page last in front
    return m_cardPage == DedicatedFieldSet::Firearms ? TabSheet5 : TabSheet4;
}

void TFrm_zysb::modeEntered(Mode mode)
{
    EquipmentEditor::modeEntered(mode);
    // The number of cards can be entered only while new ones are made; in the other modes the
    // field is locked.
    cz_num->setEnabled(mode == Mode::New);
}

void TFrm_zysb::loadCard(const assets::CardValues &card, LoadSource source)
{
    // Both pages are filled from the same card, whichever will be shown. The page is chosen last,
    // by the class number of the card just loaded.
    EquipmentEditor::loadCard(card, source);
    loadFirearms(card);
    showCardPage(FieldSetFor(card.text(QStringLiteral("classifyno"))));
}

void TFrm_zysb::loadFirearms(const assets::CardValues &card)
{
    // The values are rebuilt against EquipmentCardTable(), the table m_firearms was built with,
    // before they go into its widgets.
    m_firearms.load(assets::CardValues::fromRow(EquipmentCardTable(), card.map()));
    // Three outcomes are possible: checked, not checked, or nothing recorded, which is the empty
    // optional.
    const std::optional<bool> checked = BallisticCheckOf(card.text(QStringLiteral("zd1")));
    // neither button shows a check the card does not record
    check_ok->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
    // while the two are set and restored afterwards.
    check_no->setAutoExclusive(false);
    // An empty optional equals neither true nor false, so both comparisons fail and both buttons
    // end up unchecked.
    check_ok->setChecked(checked == true);
    check_no->setChecked(checked == false);
    check_ok->setAutoExclusive(true);
    check_no->setAutoExclusive(true);
}

void TFrm_zysb::clearFields()
{
    EquipmentEditor::clearFields();
    outlaysource->setCurrentText(QString());
    clearFirearms();
}

void TFrm_zysb::clearFirearms()
{
    m_firearms.clear();
}

const ChangeTable &TFrm_zysb::changeTable() const
{
    // Returned by reference, so DedicatedChangeTableFor() has to hand out a table that outlives
    // this call.
    return DedicatedChangeTableFor(fieldSet());
}

void TFrm_zysb::applyNameCatalogue(const QString &text)
{
    std::optional<CatalogueName> entry;
    // A failed read and a name the catalogue does not know end alike: the fields keep what they
    // hold. The order matters, since entry is only worth testing once run() has succeeded.
    if (!run([&] { entry = LookUpCatalogueName(db(), text); }) || !entry)
        return;
    classifyno->setText(entry->classifyno);
    units->setCurrentText(entry->units);
    // A catalogue entry may lack a service life; the years already on the depreciation page then
    // stay.
    if (entry->years)
        depreciation->yjsynf_spinedit->setValue(*entry->years);
}

// ---------------------------------------------------------------------------------- saving

assets::CardValues TFrm_zysb::typedCard(const assets::CardValues &carried, CardCommand command) const
{
    // The command is not passed on for firearms, so that page is gathered the same way for every
    // command. On the basic set it matters: only SaveAs asks for the funding source's whole text.
    if (fieldSet() == DedicatedFieldSet::Firearms)
        return typedFirearms(carried);
    return BasicSetCard(EquipmentEditor::typedCard(carried, command),
                        command == CardCommand::SaveAs ? OutlayWrite::WholeText : OutlayWrite::FirstCharacter);
}

assets::CardValues TFrm_zysb::typedFirearms(const assets::CardValues &carried) const
{
    // Starting from the carried card keeps the values of columns that have no field on this page;
    // the typed texts then overwrite the rest.
    assets::CardValues c = carried;
    const QHash<QString, QString> typed = m_firearms.texts();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        // Texts whose key is not a column of the card table are passed over.
        if (EquipmentCardTable().column(it.key()))
            c.set(it.key(), it.value());
    }
    // Blanks around the class number are removed, so " 4501 " is kept as "4501".
    c.set(QStringLiteral("classifyno"), c.text(QStringLiteral("classifyno")).trimmed());
    // Set after the loop, so the state of the buttons wins over any text gathered or carried for
    // zd1.
    c.set(QStringLiteral("zd1"), BallisticCheckText(check_ok->isChecked()));
    // Blanked even when the carried card had a value.
    c.set(QStringLiteral("officeno"), QString());
    return FirearmsSetCard(c);
}

int TFrm_zysb::cardCount() const
{
    // Count and price follow the same switch as typedCard(), so a save never mixes one page's card
    // with the other page's count or price.
    return fieldSet() == DedicatedFieldSet::Firearms ? cz_num->value() : EquipmentEditor::cardCount();
}

QString TFrm_zysb::priceText() const
{
    return fieldSet() == DedicatedFieldSet::Firearms ? cz_price->text() : EquipmentEditor::priceText();
}

Refusal TFrm_zysb::shownRefusal(const Refusal &refusal, CardCommand command) const
{
    if (fieldSet() != DedicatedFieldSet::Firearms)
        return EquipmentEditor::shownRefusal(refusal, command);
    // the firearms page's own words, and its own fields
    const Refusal shown = DedicatedRefusal(refusal, DedicatedFieldSet::Firearms, command);
    // A refusal about "price" becomes "firearms.price", the name bound in bindFirearmsFields(). An
    // empty field stays empty, because the bare prefix would name no widget.
    return Refusal(shown.message(), shown.field().isEmpty() ? QString() : kFirearmsField + shown.field());
}

// ---------------------------------------------------------------------------------- prints

assets::CardPrint TFrm_zysb::dedicatedCard() const
{
    return cardPrint(EquipmentCardKind::Dedicated);
}

assets::CardPrint TFrm_zysb::nonLethalCard() const
{
    return cardPrint(EquipmentCardKind::NonLethal);
}

assets::CardPrint TFrm_zysb::firearmsCard() const
{
    // Starts from a new card, not the loaded one, so the print holds what stands on the firearms
    // page without values carried from the loaded card. It does not ask fieldSet() either. The
    // price goes along separately, as the text typed.
    return cardPrint(EquipmentCardKind::Firearms, {typedFirearms(NewEquipmentCard()), cz_price->text()});
}

}  // namespace quorin::equipment

#include "moc_Frm_zysb.cpp"
