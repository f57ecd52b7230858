#include "assets/equipment/forms/Frm_zysb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "assets/common/forms/DepreciationPage.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::equipment {

namespace {

const QString kStateInUse = QStringLiteral("在用");
const QString kGunUnit = QStringLiteral("支");
// The firearms page's fields are bound under their card columns with this prefix.
const QString kFirearmsField = QStringLiteral("firearms.");

EquipmentEditor::Setup dedicatedSetup()
{
    EquipmentEditor::Setup s;
    s.objectName = QStringLiteral("Frm_zysb");
    s.title = QStringLiteral("专用设备登记");
    s.units = EquipmentEditor::measuringUnits();
    s.defaultUnit = QStringLiteral("台");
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
    return s;
}

}  // namespace

TFrm_zysb::TFrm_zysb(const ui::FormContext &context, QWidget *parent) : EquipmentEditor(context, dedicatedSetup(), parent)
{
    outlaysource = ui::NamedComboBox("outlaysource", TabSheet4);
    ui::FillChooser(outlaysource, data().queryColumn(QStringLiteral("Q_s_jfly")));
    layOutBasicPage();

    TabSheet5 = buildFirearmsPage();
    PageControl2->insertTab(1, TabSheet5, QStringLiteral("枪支弹药管理"));
    PageControl2->setTabVisible(1, false);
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

    addCardPrint(QStringLiteral("N1"), QStringLiteral("专用设备卡片"), [this] { return dedicatedCard(); });
    addCardPrint(QStringLiteral("N2"), QStringLiteral("枪支弹药卡片"), [this] { return firearmsCard(); });
    addCardPrint(QStringLiteral("N3"), QStringLiteral("非杀伤性武器、警械具卡片"), [this] { return nonLethalCard(); });
    addPictureCommand();

    clearFirearms();
    cz_yqxz->setCurrentText(kStateInUse);
    ui::SetDateText(cz_buydate, QStringLiteral("2000-01-17"));
    cz_accountdate->setDate(QDate::currentDate());
    cz_optiondate->setDate(QDate::currentDate());
}

// ---------------------------------------------------------------------------------- building

void TFrm_zysb::layOutBasicPage()
{
    setBasicFields({
        {QStringLiteral("分 类 号："), classifyno},     {QStringLiteral("设备编号："), code},
        {QStringLiteral("设备名称："), edname},         {QStringLiteral("型    号："), specify},
        {QStringLiteral("厂    家："), factory},        {QStringLiteral("规    格："), specs},
        {QStringLiteral("存放地点："), Edit2},          {QStringLiteral("凭 证 号："), voucher},
        {QStringLiteral("单    价："), price},          {QStringLiteral("发 票 号："), invoice},
        {QStringLiteral("数    量："), assets::SideBySide(num, units)}, {QStringLiteral("现    状："), edyqxz},
        {QStringLiteral("购 置 人："), user},           {QStringLiteral("验 收 人："), account},
        {QStringLiteral("保 管 人："), edzlr},          {QStringLiteral("使用部门："), edlydw},
        {QStringLiteral("购置日期："), buydate},        {QStringLiteral("登记日期："), optiondate},
        {QStringLiteral("启用日期："), accountdate},    {QStringLiteral("使用方向："), edsyfx},
        {QStringLiteral("经费来源："), outlaysource},   {QStringLiteral("二级单位："), edit1},
    });
}

QWidget *TFrm_zysb::buildFirearmsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));
    cz_classify = ui::NamedLineEdit("cz_classify", page);
    cz_code = ui::NamedLineEdit("cz_code", page);
    cz_name = ui::NamedLineEdit("cz_name", page);
    cz_specify = ui::NamedComboBox("cz_specify", page,
                               {QStringLiteral("五四式"), QStringLiteral("六四式手枪"), QStringLiteral("七七式手枪"),
                                QStringLiteral("五六式冲锋枪"), QStringLiteral("七九式冲锋枪"), QStringLiteral("八二式冲锋枪"),
                                QStringLiteral("八一式冲锋枪"), QStringLiteral("狙击步枪"), QStringLiteral("防暴长枪")});
    cz_factory = ui::NamedLineEdit("cz_factory", page);
    cz_address = ui::NamedLineEdit("cz_address", page);
    cz_num = new QSpinBox(page);
    cz_num->setObjectName(QStringLiteral("cz_num"));
    cz_num->setRange(1, 10000);
    cz_units = ui::NamedComboBox("cz_units", page,
                             {kGunUnit, QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"), QStringLiteral("把"),
                              QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"), QStringLiteral("个"),
                              QStringLiteral("米"), QStringLiteral("公斤"), QString()});
    cz_price = ui::NamedLineEdit("cz_price", page);
    cz_office = ui::NamedComboBox("cz_office", page);
    cz_zdname = ui::NamedComboBox("cz_zdname", page,
                              {QStringLiteral("五四弹"), QStringLiteral("五九弹"), QStringLiteral("六四弹"),
                               QStringLiteral("五六式冲锋枪弹"), QStringLiteral("步枪弹")});
    cz_zdnum = ui::NamedLineEdit("cz_zdnum", page);
    check_ok = new QRadioButton(QStringLiteral("已验"), page);
    check_ok->setObjectName(QStringLiteral("check_ok"));
    check_no = new QRadioButton(QStringLiteral("未验"), page);
    check_no->setObjectName(QStringLiteral("check_no"));
    check_ok->setChecked(true);
    cz_invoice = ui::NamedLineEdit("cz_invoice", page);
    cz_voucher = ui::NamedLineEdit("cz_voucher", page);
    cz_syfx = ui::NamedComboBox("cz_syfx", page);
    cz_yqxz = ui::NamedComboBox("cz_yqxz", page);
    cz_buydate = ui::NamedDateEdit("cz_buydate", page);
    cz_user = ui::NamedComboBox("cz_user", page);
    cz_accountdate = ui::NamedDateEdit("cz_accountdate", page);
    cz_account = ui::NamedComboBox("cz_account", page);
    cz_zlr = ui::NamedComboBox("cz_zlr", page);
    cz_optiondate = ui::NamedDateEdit("cz_optiondate", page);
    cz_abstract = new QPlainTextEdit(page);
    cz_abstract->setObjectName(QStringLiteral("cz_abstract"));
    cz_abstract->setTabChangesFocus(true);
    cz_id = ui::NamedLineEdit("cz_id", page);
    cz_id->hide();

    assets::LayOutCardPage(page, {
        {QStringLiteral("分 类 号："), cz_classify},   {QStringLiteral("设备编号："), cz_code},
        {QStringLiteral("枪支名称："), cz_name},       {QStringLiteral("枪    型："), cz_specify},
        {QStringLiteral("厂    家："), cz_factory},    {QStringLiteral("存放地点："), cz_address},
        {QStringLiteral("数    量："), assets::SideBySide(cz_num, cz_units)}, {QStringLiteral("单    价："), cz_price},
        {QStringLiteral("使用部门："), cz_office},     {QStringLiteral("子弹品名:"), cz_zdname},
        {QStringLiteral("弹数(枚):"), cz_zdnum},       {QStringLiteral("弹迹检验:"), assets::SideBySide(check_ok, check_no)},
        {QStringLiteral("枪    号："), cz_invoice},    {QStringLiteral("凭 证 号："), cz_voucher},
        {QStringLiteral("使用方向："), cz_syfx},       {QStringLiteral("现    状："), cz_yqxz},
        {QStringLiteral("购置日期："), cz_buydate},    {QStringLiteral("购 置 人："), cz_user},
        {QStringLiteral("启用日期："), cz_accountdate}, {QStringLiteral("验 收 人："), cz_account},
        {QStringLiteral("保 管 人："), cz_zlr},        {QStringLiteral("登记日期："), cz_optiondate},
    }, cz_abstract);
    return page;
}

void TFrm_zysb::fillFirearmsLists()
{
    const QStringList persons = data().queryColumn(QStringLiteral("Q_s_user"));
    for (QComboBox *box : {cz_user, cz_account, cz_zlr})
        ui::FillChooser(box, persons);
    ui::FillChooser(cz_syfx, data().queryColumn(QStringLiteral("Q_s_syfx")));
    ui::FillChooser(cz_yqxz, data().queryColumn(QStringLiteral("Q_s_yqxz")));
    QStringList departments;
    for (int i = 0; i < edlydw->count(); ++i)
        departments << edlydw->itemText(i);
    ui::FillChooser(cz_office, departments);
}

void TFrm_zysb::bindFirearmsFields()
{
    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("classifyno"), cz_classify}, {QStringLiteral("name"), cz_name},
        {QStringLiteral("fixtureno"), cz_code},      {QStringLiteral("state"), cz_yqxz},
        {QStringLiteral("office"), cz_office},       {QStringLiteral("price"), cz_price},
    };
    for (const auto &f : fields)
        bindField(kFirearmsField + f.first, f.second);
}

void TFrm_zysb::connectSearches()
{
    auto focus = [](QWidget *next) { return [next] { next->setFocus(); }; };
    addSearch(classifyno, QStringLiteral("classifyno"), Match::Prefix, focus(code));
    addSearch(namecode, QStringLiteral("code"), Match::Prefix, focus(edname));
    addSearch(code, QStringLiteral("fixtureno"), Match::Contains, focus(edname));
    addSearch(edname, QStringLiteral("name"), Match::Contains, [this] { applyNameCatalogue(edname->text()); });
    // the depreciation page's number is the basic number: its search is the number search
    addSearch(depreciation->code1, QStringLiteral("fixtureno"), Match::Contains, focus(edname),
              [this] { return code->text(); });
    addSearch(depreciation->name1, QStringLiteral("name"), Match::Contains,
              [this] { applyNameCatalogue(depreciation->name1->text()); });
    addSearch(cz_classify, QStringLiteral("classifyno"), Match::Prefix, focus(cz_code));
    addSearch(cz_code, QStringLiteral("fixtureno"), Match::Prefix, focus(cz_name));
    addSearch(cz_name, QStringLiteral("name"), Match::Prefix, focus(cz_specify));
}

void TFrm_zysb::chooseCatalogueRow(int row)
{
    EquipmentEditor::chooseCatalogueRow(row);
    if (m_cardPage != DedicatedFieldSet::Firearms)
        return;
    cz_classify->setText(classifyno->text());
    cz_name->setText(edname->text());
}

// ---------------------------------------------------------------------------------- pages and loading

DedicatedFieldSet TFrm_zysb::fieldSet() const
{
    if (loadedCard().id != 0)
        return FieldSetFor(loadedCard().classifyno);
    return m_cardPage;
}

void TFrm_zysb::showCardPage(DedicatedFieldSet page)
{
    PageControl2->setCurrentWidget(page == DedicatedFieldSet::Firearms ? TabSheet5 : TabSheet4);
    m_cardPage = page;
}

QWidget *TFrm_zysb::cardPageInFront() const
{
    // a mode keeps the card page last in front
    return m_cardPage == DedicatedFieldSet::Firearms ? TabSheet5 : TabSheet4;
}

void TFrm_zysb::modeEntered(Mode mode)
{
    EquipmentEditor::modeEntered(mode);
    cz_num->setEnabled(mode == Mode::New);
}

void TFrm_zysb::loadCard(const EquipmentCard &card, LoadSource source)
{
    EquipmentEditor::loadCard(card, source);
    loadFirearms(card);
    showCardPage(FieldSetFor(card.classifyno));
}

void TFrm_zysb::loadFirearms(const EquipmentCard &card)
{
    cz_id->setText(QString::number(card.id));
    cz_classify->setText(card.classifyno);
    cz_code->setText(card.fixtureno);
    cz_name->setText(card.name);
    cz_specify->setCurrentText(card.specify);
    cz_factory->setText(card.factory);
    cz_address->setText(card.field2);
    cz_num->setValue(qMax(1, card.num));
    cz_units->setCurrentText(card.units);
    cz_price->setText(NumberText(card.price));
    cz_office->setCurrentText(card.office);
    cz_zdname->setCurrentText(card.zd3);
    cz_zdnum->setText(card.zd2);
    const std::optional<bool> checked = BallisticCheckOf(card.zd1);
    // neither button shows a check the card does not record
    check_ok->setAutoExclusive(false);
    check_no->setAutoExclusive(false);
    check_ok->setChecked(checked == true);
    check_no->setChecked(checked == false);
    check_ok->setAutoExclusive(true);
    check_no->setAutoExclusive(true);
    cz_invoice->setText(card.invoice);
    cz_voucher->setText(card.voucher);
    cz_syfx->setCurrentText(card.usedirection);
    cz_yqxz->setCurrentText(card.state);
    ui::SetDateText(cz_buydate, card.buydate);
    cz_user->setCurrentText(card.username);
    ui::SetDateText(cz_accountdate, card.accountdate);
    cz_account->setCurrentText(card.account);
    cz_zlr->setCurrentText(card.dutyman);
    ui::SetDateText(cz_optiondate, card.optiondate);
    cz_abstract->setPlainText(card.abstract);
}

void TFrm_zysb::clearFields()
{
    EquipmentEditor::clearFields();
    outlaysource->setCurrentText(QString());
    clearFirearms();
}

void TFrm_zysb::clearFirearms()
{
    for (QLineEdit *e : {cz_id, cz_classify, cz_code, cz_name, cz_factory, cz_address, cz_price, cz_zdnum, cz_voucher,
                         cz_invoice})
        e->clear();
    for (QComboBox *b : {cz_specify, cz_zdname, cz_office, cz_yqxz, cz_syfx, cz_user, cz_account, cz_zlr})
        b->setCurrentText(QString());
    cz_abstract->clear();
    cz_num->setValue(1);
    cz_units->setCurrentText(kGunUnit);
}

const ChangeTable &TFrm_zysb::changeTable() const
{
    return DedicatedChangeTableFor(fieldSet());
}

void TFrm_zysb::applyNameCatalogue(const QString &text)
{
    std::optional<CatalogueName> entry;
    if (!run([&] { entry = LookUpCatalogueName(db(), text); }) || !entry)
        return;
    classifyno->setText(entry->classifyno);
    units->setCurrentText(entry->units);
    if (entry->years)
        depreciation->yjsynf_spinedit->setValue(*entry->years);
}

// ---------------------------------------------------------------------------------- saving

EquipmentCard TFrm_zysb::typedCard(const EquipmentCard &carried, CardCommand command) const
{
    if (fieldSet() == DedicatedFieldSet::Firearms)
        return typedFirearms(carried);
    return BasicSetCard(EquipmentEditor::typedCard(carried, command),
                        command == CardCommand::SaveAs ? OutlayWrite::WholeText : OutlayWrite::FirstCharacter);
}

EquipmentCard TFrm_zysb::typedFirearms(const EquipmentCard &carried) const
{
    EquipmentCard c = carried;
    c.classifyno = cz_classify->text().trimmed();
    c.fixtureno = cz_code->text();
    c.name = cz_name->text();
    c.specify = cz_specify->currentText();
    c.factory = cz_factory->text();
    c.field2 = cz_address->text();
    c.num = cz_num->value();
    c.units = cz_units->currentText();
    c.price = cz_price->text().trimmed().toDouble();
    c.office = cz_office->currentText();
    c.zd1 = BallisticCheckText(check_ok->isChecked());
    c.zd2 = cz_zdnum->text();
    c.zd3 = cz_zdname->currentText();
    c.invoice = cz_invoice->text();
    c.voucher = cz_voucher->text();
    c.usedirection = cz_syfx->currentText();
    c.state = cz_yqxz->currentText();
    c.buydate = ui::DateText(cz_buydate);
    c.username = cz_user->currentText();
    c.accountdate = ui::DateText(cz_accountdate);
    c.account = cz_account->currentText();
    c.dutyman = cz_zlr->currentText();
    c.optiondate = ui::DateText(cz_optiondate);
    c.abstract = cz_abstract->toPlainText();
    c.officeno.clear();
    return FirearmsSetCard(c);
}

int TFrm_zysb::cardCount() const
{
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
    return cardPrint(EquipmentCardKind::Firearms, {typedFirearms(EquipmentCard()), cz_price->text()});
}

}  // namespace quorin::equipment
