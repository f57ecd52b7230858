#include "assets/equipment/forms/Frm_sbgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/equipment/forms/DepreciationPage.h"
#include "assets/equipment/forms/EquipmentCardPrint.h"
#include "assets/equipment/forms/Frm_sbdxcx.h"
#include "assets/equipment/forms/Frm_sbfj.h"
#include "assets/equipment/forms/FormSupport.h"
#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Depreciation.h"
#include "assets/equipment/logic/Derivation.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridPrinting.h"
#include "core/ui/grid/SqlGridModel.h"
#include "core/ui/preview/Frmmypreview.h"

namespace quorin::equipment {

namespace {

const QString kInUse = QStringLiteral("在用");
const QString kOtherStore = QStringLiteral("其他");

}  // namespace

TFrm_sbgl::TFrm_sbgl(TDataM1 &data, Session &session, QWidget *parent)
    : CardEditorBase(data, session, QStringLiteral("Q_s_sb"),
                     {QStringLiteral("设备"), QStringLiteral("请选择设备！"), QStringLiteral("该设备无修改记录")}, parent)
{
    setObjectName(QStringLiteral("Frm_sbgl"));
    setWindowTitle(QStringLiteral("通用及专用设备登记"));

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(buildBasicPage(), QStringLiteral("基本资料"));
    depreciation = new DepreciationPage(PageControl2);
    PageControl2->addTab(depreciation, QStringLiteral("折旧资料"));
    setCardPages(PageControl2);
    setCataloguePage(buildCataloguePage());

    connect(addCommand(QStringLiteral("SpeedButton1"), QStringLiteral("附 件")), &QPushButton::clicked, this,
            &TFrm_sbgl::openAccessories);
    connect(addCommand(QStringLiteral("SpeedButton7"), QStringLiteral("设备查询")), &QPushButton::clicked, this,
            &TFrm_sbgl::openQuery);
    connect(addCommand(QStringLiteral("ToolButton1"), QStringLiteral("打印卡片")), &QPushButton::clicked, this,
            &TFrm_sbgl::printCard);

    cardListModel()->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
                                  {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
                                  {QStringLiteral("name"), QStringLiteral("设备名称")}});
    cardList()->setColumnVisible(QStringLiteral("id"), false);

    fillCodeLists();
    fillCatalogueTree();
    bindFields();
    connectCouplings();
    clearFields();
    modeEntered(Mode::New);
}

QWidget *TFrm_sbgl::buildBasicPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    classifyno = NamedLineEdit("classifyno", page);
    edname = NamedLineEdit("edname", page);
    factory = NamedLineEdit("factory", page);
    Edit2 = NamedLineEdit("Edit2", page);
    price = NamedLineEdit("price", page);
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), price));
    num = new QSpinBox(page);
    num->setObjectName(QStringLiteral("num"));
    num->setRange(1, 10000);
    units = NamedComboBox("units", page);
    units->addItems({QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"), QStringLiteral("把"),
                     QStringLiteral("根"), QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"),
                     QStringLiteral("个"), QStringLiteral("米"), QStringLiteral("公斤"), QString()});
    units->setCurrentIndex(0);
    user = NamedComboBox("user", page);
    edzlr = NamedComboBox("edzlr", page);
    buydate = NamedDateEdit("buydate", page);
    edsyfx = NamedComboBox("edsyfx", page);
    code = NamedLineEdit("code", page);
    specify = NamedLineEdit("specify", page);
    specs = NamedLineEdit("specs", page);
    voucher = NamedLineEdit("voucher", page);
    invoice = NamedLineEdit("invoice", page);
    edyqxz = NamedComboBox("edyqxz", page);
    account = NamedComboBox("account", page);
    edlydw = NamedComboBox("edlydw", page);
    optiondate = NamedDateEdit("optiondate", page);
    accountdate = NamedDateEdit("accountdate", page);
    Eabstract = new QPlainTextEdit(page);
    Eabstract->setObjectName(QStringLiteral("Eabstract"));
    Eabstract->setTabChangesFocus(true);

    // carried with the card, not shown
    edit1 = NamedComboBox("edit1", page);
    edck = NamedComboBox("edck", page);
    namecode = NamedLineEdit("namecode", page);
    glclass = NamedComboBox("glclass", page);
    officeno = NamedComboBox("officeno", page);
    for (QWidget *hidden : std::initializer_list<QWidget *>{edit1, edck, namecode, glclass, officeno})
        hidden->hide();

    auto *numAndUnits = new QHBoxLayout;
    numAndUnits->addWidget(num, 1);
    numAndUnits->addWidget(units, 1);
    const QList<QPair<QString, QObject *>> fields{
        {QStringLiteral("分 类 号："), classifyno}, {QStringLiteral("设备编号："), code},
        {QStringLiteral("设备名称："), edname},     {QStringLiteral("型    号："), specify},
        {QStringLiteral("规    格："), specs},      {QStringLiteral("厂    家："), factory},
        {QStringLiteral("单    价："), price},      {QStringLiteral("数    量："), numAndUnits},
        {QStringLiteral("凭 证 号："), voucher},    {QStringLiteral("发 票 号："), invoice},
        {QStringLiteral("使用部门："), edlydw},     {QStringLiteral("现    状："), edyqxz},
        {QStringLiteral("使用方向："), edsyfx},     {QStringLiteral("存放地点："), Edit2},
        {QStringLiteral("购 置 人："), user},       {QStringLiteral("验 收 人："), account},
        {QStringLiteral("保 管 人："), edzlr},      {QStringLiteral("购置日期："), buydate},
        {QStringLiteral("登记日期："), optiondate}, {QStringLiteral("启用日期："), accountdate},
    };
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(fields.at(i).first, page), row, column);
        if (auto *layout = qobject_cast<QLayout *>(fields.at(i).second))
            grid->addLayout(layout, row, column + 1);
        else
            grid->addWidget(static_cast<QWidget *>(fields.at(i).second), row, column + 1);
    }
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("摘    要："), page), last, 0);
    grid->addWidget(Eabstract, last, 1, 1, 3);
    grid->setRowStretch(last, 1);
    return page;
}

QWidget *TFrm_sbgl::buildCataloguePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(page);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderLabel(QStringLiteral("设备分类"));
    layout->addWidget(TreeView1, 1);
    DBGrid3 = new ui::DataGrid(page);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    m_catalogue = new ui::SqlGridModel(DBGrid3);
    m_catalogue->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
                              {QStringLiteral("name"), QStringLiteral("名称")}});
    DBGrid3->setModel(m_catalogue);
    layout->addWidget(DBGrid3, 1);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            chooseGroup(item->data(0, Qt::UserRole).toString());
    });
    connect(DBGrid3, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        if (!m_fillingCatalogue)
            chooseCatalogueRow(row);
    });
    connect(DBGrid3, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { chooseCatalogueRow(index.row()); });
    return page;
}

void TFrm_sbgl::fillCodeLists()
{
    const QStringList persons = CodeListNames(data(), QStringLiteral("Q_s_user"));
    for (QComboBox *box : {user, edzlr, account})
        FillChooser(box, persons);
    FillChooser(edsyfx, CodeListNames(data(), QStringLiteral("Q_s_syfx")));
    FillChooser(edyqxz, CodeListNames(data(), QStringLiteral("Q_s_yqxz")));
    FillChooser(edit1, CodeListNames(data(), QStringLiteral("Q_s_office")));
    FillChooser(edck, CodeListNames(data(), QStringLiteral("Q_s_ck")));
    FillChooser(glclass, CodeListNames(data(), QStringLiteral("Q_s_jb")));
    // the departments the save accepts: the current unit's and those of no unit
    const QStringList departments = UnitDepartments(db(), session());
    FillChooser(edlydw, departments);
    FillChooser(officeno, departments);
}

void TFrm_sbgl::fillCatalogueTree()
{
    TreeView1->clear();
    QList<QVariantMap> groups;
    try {
        groups = db().rows(QStringLiteral("select classifyno, name from classname where len(classifyno)=2 order by classifyno"));
    } catch (const db::DbError &e) {
        inform(e.message());
        return;
    }
    for (const QVariantMap &g : groups) {
        const QString groupCode = g.value(QStringLiteral("classifyno")).toString();
        if (!IsGeneralRegisterCode(groupCode) || !DeriveClasses(groupCode).known())
            continue;
        auto *item = new QTreeWidgetItem(TreeView1, {groupCode + g.value(QStringLiteral("name")).toString()});
        item->setData(0, Qt::UserRole, groupCode);
    }
}

void TFrm_sbgl::bindFields()
{
    const QList<QPair<const char *, QWidget *>> fields{
        {"classifyno", classifyno}, {"name", edname},  {"fixtureno", code}, {"office", edlydw},
        {"state", edyqxz},          {"price", price},
    };
    for (const auto &f : fields)
        bindField(QString::fromLatin1(f.first), f.second);
    for (const char *column : {"source", "czl", "cz", "ljzj", "nzjl", "monthzje"})
        bindField(QString::fromLatin1(column), depreciation->fieldFor(QString::fromLatin1(column)));
}

void TFrm_sbgl::connectCouplings()
{
    connect(price, &QLineEdit::textChanged, depreciation, &DepreciationPage::followPrice);
    connect(code, &QLineEdit::textChanged, this, [this] { depreciation->showCard(code->text(), edname->text()); });
    connect(edname, &QLineEdit::textChanged, this, [this] { depreciation->showCard(code->text(), edname->text()); });
    // what the operator chooses or types follows into the paired field; a load does not
    auto follow = [this](QComboBox *from, QComboBox *to) {
        auto copy = [this, from, to] {
            if (!m_loading)
                to->setCurrentText(from->currentText());
        };
        connect(from, &QComboBox::activated, this, copy);
        connect(from->lineEdit(), &QLineEdit::textEdited, this, copy);
    };
    follow(user, edzlr);
    follow(edlydw, officeno);
    connect(buydate, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (m_loading)
            return;
        optiondate->setDate(date);
        accountdate->setDate(date);
    });
    connect(classifyno, &QLineEdit::returnPressed, this, &TFrm_sbgl::searchByClass);
    connect(code, &QLineEdit::returnPressed, this, &TFrm_sbgl::searchByNumber);
    connect(price, &QLineEdit::returnPressed, this, [this] { invoice->setFocus(); });
    connect(depreciation, &DepreciationPage::saveRequested, this, &TFrm_sbgl::saveDepreciation);
}

void TFrm_sbgl::clearFields()
{
    m_loading = true;
    for (QLineEdit *e : {classifyno, code, edname, namecode, specify, factory, price, voucher, invoice, Edit2, specs})
        e->clear();
    for (QComboBox *b : {edsyfx, edlydw, user, glclass, edzlr, account, edit1, officeno})
        b->setCurrentText(QString());
    Eabstract->clear();
    num->setValue(1);
    edyqxz->setCurrentText(kInUse);
    edck->setCurrentText(kOtherStore);
    m_stored = EquipmentCard();
    for (QWidget *w : std::initializer_list<QWidget *>{classifyno, code, edname, namecode})
        w->setEnabled(true);
    m_loading = false;
    if (mode() == Mode::New)
        prefillNumber();
}

void TFrm_sbgl::prefillNumber()
{
    try {
        const QString max = MaxCardNumber(db());
        code->setText(NextCardNumber(max).value_or(max));
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void TFrm_sbgl::modeEntered(Mode mode)
{
    num->setEnabled(mode == Mode::New);
    PageControl2->setCurrentIndex(0);
}

QString TFrm_sbgl::maxNumberHint() const
{
    return MaxCardNumberHint(db());
}

ui::CardEditorBase::CardKey TFrm_sbgl::loadedCardKey() const
{
    if (m_stored.id == 0)
        return {};
    return {m_stored.fixtureno, m_stored.dwbm};
}

void TFrm_sbgl::refuseOutcome(const Outcome &outcome)
{
    refuse(outcome.message, outcome.field);
}

// ---------------------------------------------------------------------------------- loading

void TFrm_sbgl::firstShown()
{
    if (session().EquipCardMode == 2)
        openOnListRow();
}

void TFrm_sbgl::openOnListRow()
{
    SharedQuery *query = listQuery();
    if (!query || !query->isOpen() || !query->hasCurrentRow())
        return;
    const QString number = query->value(QStringLiteral("fixtureno")).toString();
    std::optional<EquipmentCard> card;
    try {
        card = FindLiveCard(db(), session(), number);
    } catch (const db::DbError &e) {
        inform(e.message());
        return;
    }
    if (!card) {
        inform(msg::cardGone());
        return;
    }
    setMode(Mode::Modify);
    loadCard(*card);
}

void TFrm_sbgl::cardListRowChosen(int row)
{
    const int id = cardList()->value(row, QStringLiteral("id")).toInt();
    std::optional<EquipmentCard> card;
    try {
        card = EquipmentCard::load(db(), id);
    } catch (const db::DbError &e) {
        inform(e.message());
        return;
    }
    if (!card) {
        inform(msg::cardGone());
        return;
    }
    loadCard(*card);
}

void TFrm_sbgl::loadCard(const EquipmentCard &card)
{
    m_loading = true;
    m_stored = card;
    classifyno->setText(card.classifyno);
    edname->setText(card.name);
    namecode->setText(card.code);
    code->setText(card.fixtureno);
    specify->setText(card.specify);
    specs->setText(card.specs);
    factory->setText(card.factory);
    Edit2->setText(card.field2);
    voucher->setText(card.voucher);
    invoice->setText(card.invoice);
    price->setText(NumberText(card.price));
    num->setValue(qMax(1, card.num));
    units->setCurrentText(card.units);
    user->setCurrentText(card.username);
    edzlr->setCurrentText(card.dutyman);
    account->setCurrentText(card.account);
    edlydw->setCurrentText(card.office);
    officeno->setCurrentText(card.officeno);
    edsyfx->setCurrentText(card.usedirection);
    edyqxz->setCurrentText(card.state);
    edit1->setCurrentText(card.field1);
    edck->setCurrentText(card.depotno);
    glclass->setCurrentText(card.glclass);
    Eabstract->setPlainText(card.abstract);
    SetDateText(buydate, card.buydate);
    SetDateText(optiondate, card.optiondate);
    SetDateText(accountdate, card.accountdate);
    m_loading = false;

    depreciation->showCard(card.fixtureno, card.name);
    try {
        depreciation->load(LoadDepreciationBase(db(), DepreciationKey::of(card)));
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

// ---------------------------------------------------------------------------------- searches

void TFrm_sbgl::searchByClass()
{
    if (mode() == Mode::New) {
        code->setFocus();
        return;
    }
    searchLiveCards(QStringLiteral("classifyno like ?"), classifyno->text().trimmed() + QLatin1Char('%'));
}

void TFrm_sbgl::searchByNumber()
{
    if (mode() == Mode::New) {
        edname->setFocus();
        return;
    }
    searchLiveCards(QStringLiteral("fixtureno like ?"), QLatin1Char('%') + code->text().trimmed() + QLatin1Char('%'));
}

void TFrm_sbgl::searchLiveCards(const QString &condition, const QString &value)
{
    searchCards(QStringLiteral("select id, classifyno, fixtureno, name from apparatus where ") + condition
                    + QStringLiteral(" and isnull(sign,'')<>'1' and (dwbm=? or isnull(dwbm,'')='') order by fixtureno"),
                {value, CurrentUnitParam(session())});
}

void TFrm_sbgl::chooseGroup(const QString &groupCode)
{
    m_fillingCatalogue = true;
    try {
        m_catalogue->setQuery(db(), QStringLiteral("select classifyno, name from classname where classifyno like ? "
                                                   "order by classifyno"),
                              {groupCode + QLatin1Char('%')});
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    m_fillingCatalogue = false;
}

void TFrm_sbgl::chooseCatalogueRow(int row)
{
    if (!m_catalogue->isOpen() || row < 0 || row >= m_catalogue->rowCount())
        return;
    classifyno->setText(m_catalogue->rawValue(row, QStringLiteral("classifyno")).toString());
    edname->setText(m_catalogue->rawValue(row, QStringLiteral("name")).toString());
}

// ---------------------------------------------------------------------------------- saving

EquipmentCard TFrm_sbgl::typedCard(const EquipmentCard &carried) const
{
    EquipmentCard c = carried;
    c.classifyno = classifyno->text().trimmed();
    c.name = edname->text();
    c.code = namecode->text();
    c.fixtureno = code->text();
    c.office = edlydw->currentText();
    c.num = num->value();
    c.price = price->text().trimmed().toDouble();
    c.glclass = glclass->currentText();
    c.optiondate = DateText(optiondate);
    c.voucher = voucher->text();
    c.invoice = invoice->text();
    c.depotno = edck->currentText();
    c.usedirection = edsyfx->currentText();
    c.factory = factory->text();
    c.buydate = DateText(buydate);
    c.username = user->currentText();
    c.state = edyqxz->currentText();
    c.account = account->currentText();
    c.dutyman = edzlr->currentText();
    c.abstract = Eabstract->toPlainText();
    c.specify = specify->text();
    c.accountdate = DateText(accountdate);
    c.units = units->currentText();
    c.field1 = edit1->currentText();
    c.field2 = Edit2->text();
    c.officeno = officeno->currentText();
    c.specs = specs->text();
    return c;
}

bool TFrm_sbgl::checkDepreciation()
{
    if (depreciation->storesNothing())
        return true;
    const Outcome check = CheckDepreciationInput(depreciation->texts());
    if (!check)
        refuseOutcome(check);
    return check.ok;
}

void TFrm_sbgl::storeDepreciation(const QStringList &numbers, const EquipmentCard &card, const QString &unit)
{
    if (depreciation->storesNothing())
        return;
    DepreciationBase base = depreciation->base();
    base.qydate = card.accountdate;
    try {
        base.office = ResolveOffice(db(), session(), card.office).office;
        for (const QString &number : numbers) {
            const DepreciationKey key{number.trimmed(), card.name, unit};
            // a new card's base goes with the card's own confirmation; a stored base is replaced
            // only when the operator says so
            if (LoadDepreciationBase(db(), key) && !confirm(QStringLiteral("要修改折旧资料吗？")))
                continue;
            const Outcome saved = SaveDepreciationBase(db(), key, base, [](const QString &) { return true; });
            if (!saved)
                inform(saved.message);
        }
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

bool TFrm_sbgl::newCards()
{
    const EquipmentCard card = typedCard(EquipmentCard());
    const Outcome check = CheckCardInput(card, price->text(), CardCommand::New);
    if (!check) {
        refuseOutcome(check);
        return false;
    }
    if (!checkDepreciation() || !confirm(QStringLiteral("要增加该记录吗？")))
        return false;
    const InsertResult stored = InsertCards(db(), session(), card, num->value(), SaveOptions{true});
    if (!stored) {
        refuseOutcome(stored);
        return false;
    }
    storeDepreciation(stored.numbers, card, session().CurUnitCode);
    return true;
}

bool TFrm_sbgl::saveAsCards()
{
    EquipmentCard card = typedCard(m_stored);
    card.id = 0;
    const Outcome check = CheckCardInput(card, price->text(), CardCommand::SaveAs);
    if (!check) {
        refuseOutcome(check);
        return false;
    }
    if (!checkDepreciation() || !confirm(QStringLiteral("要另存该记录吗？")))
        return false;
    const InsertResult stored = InsertCards(db(), session(), card, num->value(), SaveOptions{true});
    if (!stored) {
        refuseOutcome(stored);
        return false;
    }
    storeDepreciation(stored.numbers, card, session().CurUnitCode);
    return true;
}

bool TFrm_sbgl::deleteCard()
{
    if (m_stored.id == 0) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(QStringLiteral("要删除该记录吗？")))
        return false;
    const Outcome deleted = DeleteCard(db(), m_stored);
    if (!deleted)
        inform(deleted.message);
    return deleted.ok;
}

bool TFrm_sbgl::modifyCard()
{
    if (m_stored.id == 0) {
        inform(QStringLiteral("请选择要修改的设备！"));
        return false;
    }
    std::optional<EquipmentCard> stored;
    bool duplicate = false;
    try {
        stored = EquipmentCard::load(db(), m_stored.id);
        duplicate = db().scalar(QStringLiteral("select count(*) from apparatus where fixtureno=? and id<>?"),
                                {code->text().trimmed(), m_stored.id})
                        .toInt()
                    > 0;
    } catch (const db::DbError &e) {
        inform(e.message());
        return false;
    }
    if (!stored) {
        inform(msg::cardGone());
        return false;
    }
    const EquipmentCard card = typedCard(*stored);
    const Outcome check = CheckCardInput(card, price->text(), CardCommand::Modify);
    if (!check) {
        refuseOutcome(check);
        return false;
    }
    if (duplicate) {
        refuse(msg::duplicateNumber(), QStringLiteral("fixtureno"));
        return false;
    }
    if (!checkDepreciation() || !confirm(QStringLiteral("要修改该记录吗？")))
        return false;
    const UpdateResult updated = UpdateCard(db(), session(), *stored, card, SpecialChangeTable(), SaveOptions{true});
    if (!updated) {
        refuseOutcome(updated);
        return false;
    }
    storeDepreciation({card.fixtureno}, card, stored->dwbm);
    return true;
}

void TFrm_sbgl::saveDepreciation()
{
    const EquipmentCard card = typedCard(m_stored);
    const QString unit = m_stored.id != 0 ? m_stored.dwbm : session().CurUnitCode;
    if (!depreciation->storesNothing() && !card.fixtureno.trimmed().isEmpty() && !checkDepreciation())
        return;
    DepreciationBase base = depreciation->base();
    base.qydate = card.accountdate;
    try {
        base.office = ResolveOffice(db(), session(), card.office).office;
        const Outcome saved = SaveDepreciationBase(db(), {card.fixtureno.trimmed(), card.name, unit}, base,
                                                   [this](const QString &question) { return confirm(question); });
        if (saved)
            inform(saved.message);
        else
            refuseOutcome(saved);
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

// ---------------------------------------------------------------------------------- other commands

void TFrm_sbgl::printCard()
{
    GeneralCardPrint card;
    card.fields = {
        {QStringLiteral("分 类 号"), classifyno->text()},      {QStringLiteral("设备编号"), code->text()},
        {QStringLiteral("仪器名称"), edname->text()},          {QStringLiteral("使用方向"), edsyfx->currentText()},
        {QStringLiteral("型    号"), specify->text()},         {QStringLiteral("规    格"), specs->text()},
        {QStringLiteral("厂    家"), factory->text()},         {QStringLiteral("使用单位"), edlydw->currentText()},
        {QStringLiteral("现    状"), edyqxz->currentText()},   {QStringLiteral("购置日期"), DateText(buydate)},
        {QStringLiteral("登记日期"), DateText(optiondate)},    {QStringLiteral("凭 证 号"), voucher->text()},
        {QStringLiteral("发票号"), invoice->text()},           {QStringLiteral("数    量"), QString::number(num->value())},
        {QStringLiteral("计  量"), units->currentText()},      {QStringLiteral("金    额"), price->text()},
        {QStringLiteral("购 置 人"), user->currentText()},     {QStringLiteral("验收人"), account->currentText()},
        {QStringLiteral("保 管 人"), edzlr->currentText()},    {QStringLiteral("存放地点"), Edit2->text()},
    };
    card.abstract = Eabstract->toPlainText();
    const QString unitName = ui::PrintedUnitName(db());
    card.unitLine = unitName.isEmpty() ? QString() : QStringLiteral("单位：") + unitName;
    card.operatorName = session().CurUserName;
    const report::LaidOutDocument document = GeneralCardDocument(card);
    if (m_preview)
        m_preview(document);
    else
        ui::TFrmmypreview::showPreview(document, this);
}

void TFrm_sbgl::openAccessories()
{
    TFrm_sbfj form(data(), session(), this);
    form.exec();
    refreshHint();
}

void TFrm_sbgl::openQuery()
{
    TFrm_sbdxcx form(data(), session(), this);
    form.exec();
    refreshHint();
}

}  // namespace quorin::equipment
