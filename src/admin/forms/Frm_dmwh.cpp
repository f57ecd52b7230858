/*
 * Assembles the tabs of the dialog and connects them to the administration logic. The three list
 * tabs share EntryListPage and differ in the EntryListSetup handed over, whose functions make the
 * logic calls; the two catalogue tabs share CataloguePage and differ in the Catalogue value. The
 * code-list tab asks currentList() inside each of its functions, so choosing another list
 * redirects both reading and writing at once.
 */
#include "admin/forms/Frm_dmwh.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/forms/CodePages.h"
#include "admin/logic/Catalogues.h"
#include "admin/logic/CodeLists.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::admin {

namespace {

// Maps the typed values by position, in the order of the fields set in buildCodeListPage().
// Reordering those fields without changing the indexes here, and the row built in load, would put
// values into the wrong members. QStringList::value gives an empty string for a missing position,
// so a short list is accepted.
CodeEntry codeEntry(const QStringList &values)
{
    CodeEntry entry;
    entry.code = values.value(0);
    entry.name = values.value(1);
    entry.fieldname = values.value(2);
    entry.up = values.value(3);
    entry.user_tel = values.value(4);
    return entry;
}

}  // namespace

TFrm_dmwh::TFrm_dmwh(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_dmwh"));
    setWindowTitle(QStringLiteral("代码维护"));

    // Has to exist before the build functions run, since they use it as the parent of their pages.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->addTab(buildCodeListPage(), QStringLiteral("代码表"));
    m_national = new CataloguePage(Catalogue::National, *this, m_pages);
    m_national->setObjectName(QStringLiteral("tsClassname"));
    m_pages->addTab(m_national, QStringLiteral("资产分类"));
    m_industry = new CataloguePage(Catalogue::Industry, *this, m_pages);
    m_industry->setObjectName(QStringLiteral("tsClassnameDk"));
    m_pages->addTab(m_industry, QStringLiteral("行业分类"));
    m_thresholds = new ThresholdPage(*this, m_pages);
    m_thresholds->setObjectName(QStringLiteral("tsBase"));
    m_pages->addTab(m_thresholds, QStringLiteral("统计起点"));
    m_countries = buildCountryPage();
    m_pages->addTab(m_countries, QStringLiteral("国别"));
    m_vehicleNames = buildVehicleNamePage();
    m_pages->addTab(m_vehicleNames, QStringLiteral("不统计车辆"));

    auto *close = ui::NamedButton(QStringLiteral("btnClose"), QStringLiteral("退出"), this);
    // Return typed in an edit of a page must not press this button and so close the dialog.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // m_codes is set as a side effect of buildCodeListPage(), which returns the surrounding widget
    // with the chooser. The list and catalogue pages are filled only here, once all tabs are in
    // place; ThresholdPage has no reload().
    m_codes->reload();
    m_national->reload();
    m_industry->reload();
    m_countries->reload();
    m_vehicleNames->reload();
    resize(760, 600);
}

QWidget *TFrm_dmwh::buildCodeListPage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("tsCodes"));
    m_list = ui::NamedChoiceBox("cbList", page, KnownCodeLists());

    EntryListSetup setup;
    // The code stands first because the first field supplies the key that modify and remove
    // receive.
    setup.fields = {{QStringLiteral("code"), QStringLiteral("代码")},
                    {QStringLiteral("name"), QStringLiteral("名称")},
                    {QStringLiteral("fieldname"), QStringLiteral("查询字段")},
                    {QStringLiteral("up"), QStringLiteral("所属部门")},
                    {QStringLiteral("user_tel"), QStringLiteral("电话")}};
    setup.load = [this] {
        QList<QStringList> rows;
        for (const CodeEntry &e : ListCodes(db(), session(), currentList()))
            rows << QStringList{e.code, e.name, e.fieldname, e.up, e.user_tel};
        return rows;
    };
    setup.add = [this](const QStringList &values) { AddCode(db(), session(), currentList(), codeEntry(values)); };
    // The key is the code before the edit and the first value is the code as typed: changing 01 to
    // 02 arrives as key 01 with entry.code 02.
    setup.modify = [this](const QString &key, const QStringList &values) {
        ModifyCode(db(), session(), currentList(), key, codeEntry(values));
    };
    setup.remove = [this](const QString &key) { DeleteCode(db(), session(), currentList(), key); };
    m_codes = new EntryListPage(std::move(setup), *this, page);
    m_codes->setObjectName(QStringLiteral("codeEntries"));
    // Connected after m_codes is assigned, since the lambda dereferences it.
    connect(m_list, &QComboBox::currentTextChanged, this, [this] { m_codes->reload(); });

    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(QStringLiteral("代码表："), page));
    chooser->addWidget(m_list, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(chooser);
    layout->addWidget(m_codes, 1);
    return page;
}

EntryListPage *TFrm_dmwh::buildCountryPage()
{
    EntryListSetup setup;
    setup.fields = {{QStringLiteral("dm"), QStringLiteral("国别代码")}, {QStringLiteral("mz"), QStringLiteral("国别名称")}};
    setup.load = [this] {
        QList<QStringList> rows;
        for (const CountryEntry &e : ListCountries(db()))
            rows << QStringList{e.dm, e.mz};
        return rows;
    };
    // The braces take the code first and then the name, in the same order as the fields and the
    // rows of load.
    setup.add = [this](const QStringList &v) { AddCountry(db(), {v.value(0), v.value(1)}); };
    setup.modify = [this](const QString &key, const QStringList &v) { ModifyCountry(db(), key, {v.value(0), v.value(1)}); };
    setup.remove = [this](const QString &key) { DeleteCountry(db(), key); };
    auto *page = new EntryListPage(std::move(setup), *this, m_pages);
    page->setObjectName(QStringLiteral("tsCountry"));
    return page;
}

EntryListPage *TFrm_dmwh::buildVehicleNamePage()
{
    EntryListSetup setup;
    setup.fields = {{QStringLiteral("name"), QStringLiteral("车辆名称")}};
    setup.load = [this] {
        QList<QStringList> rows;
        for (const QString &name : ExcludedVehicleNames(db()))
            rows << QStringList{name};
        return rows;
    };
    // modify stays unset, so the page offers no 修改. The name is both the only value and the key,
    // so a correction means deleting the entry and adding the new name.
    setup.add = [this](const QStringList &v) { AddExcludedVehicleName(db(), v.value(0)); };
    setup.remove = [this](const QString &key) { DeleteExcludedVehicleName(db(), key); };
    auto *page = new EntryListPage(std::move(setup), *this, m_pages);
    page->setObjectName(QStringLiteral("tsSbdate"));
    return page;
}

// Setting the index makes the combo box signal its new text, and the connected lambda reloads the
// entries. A name that is not in the box leaves the current list in place. Choosing the list
// already shown causes no reload, because QComboBox signals only a change.
void TFrm_dmwh::chooseList(const QString &list)
{
    const int index = m_list->findText(list);
    if (index >= 0)
        m_list->setCurrentIndex(index);
}

QString TFrm_dmwh::currentList() const
{
    return m_list->currentText();
}

}  // namespace quorin::admin

#include "moc_Frm_dmwh.cpp"
