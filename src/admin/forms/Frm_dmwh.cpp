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

namespace quorin::admin {

namespace {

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

TFrm_dmwh::TFrm_dmwh(const db::Database &db, const Session &session, QWidget *parent)
    : QDialog(parent), m_db(db), m_session(session)
{
    setObjectName(QStringLiteral("Frm_dmwh"));
    setWindowTitle(QStringLiteral("代码维护"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->addTab(buildCodeListPage(), QStringLiteral("代码表"));
    m_national = new CataloguePage(db, Catalogue::National, prompts, m_pages);
    m_national->setObjectName(QStringLiteral("tsClassname"));
    m_pages->addTab(m_national, QStringLiteral("资产分类"));
    m_industry = new CataloguePage(db, Catalogue::Industry, prompts, m_pages);
    m_industry->setObjectName(QStringLiteral("tsClassnameDk"));
    m_pages->addTab(m_industry, QStringLiteral("行业分类"));
    m_thresholds = new ThresholdPage(db, prompts, m_pages);
    m_thresholds->setObjectName(QStringLiteral("tsBase"));
    m_pages->addTab(m_thresholds, QStringLiteral("统计起点"));
    m_countries = buildCountryPage();
    m_pages->addTab(m_countries, QStringLiteral("国别"));
    m_vehicleNames = buildVehicleNamePage();
    m_pages->addTab(m_vehicleNames, QStringLiteral("不统计车辆"));

    auto *close = new QPushButton(QStringLiteral("退出"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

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
    m_list = new QComboBox(page);
    m_list->setObjectName(QStringLiteral("cbList"));
    m_list->addItems(KnownCodeLists());

    EntryListSpec spec;
    spec.fields = {{QStringLiteral("code"), QStringLiteral("代码")},
                   {QStringLiteral("name"), QStringLiteral("名称")},
                   {QStringLiteral("fieldname"), QStringLiteral("查询字段")},
                   {QStringLiteral("up"), QStringLiteral("所属部门")},
                   {QStringLiteral("user_tel"), QStringLiteral("电话")}};
    spec.load = [this] {
        QList<QStringList> rows;
        for (const CodeEntry &e : ListCodes(m_db, m_session, currentList()))
            rows << QStringList{e.code, e.name, e.fieldname, e.up, e.user_tel};
        return rows;
    };
    spec.add = [this](const QStringList &values) { AddCode(m_db, m_session, currentList(), codeEntry(values)); };
    spec.modify = [this](const QString &key, const QStringList &values) {
        ModifyCode(m_db, m_session, currentList(), key, codeEntry(values));
    };
    spec.remove = [this](const QString &key) { DeleteCode(m_db, m_session, currentList(), key); };
    m_codes = new EntryListPage(std::move(spec), prompts, page);
    m_codes->setObjectName(QStringLiteral("codeEntries"));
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
    EntryListSpec spec;
    spec.fields = {{QStringLiteral("dm"), QStringLiteral("国别代码")}, {QStringLiteral("mz"), QStringLiteral("国别名称")}};
    spec.load = [this] {
        QList<QStringList> rows;
        for (const CountryEntry &e : ListCountries(m_db))
            rows << QStringList{e.dm, e.mz};
        return rows;
    };
    spec.add = [this](const QStringList &v) { AddCountry(m_db, {v.value(0), v.value(1)}); };
    spec.modify = [this](const QString &key, const QStringList &v) { ModifyCountry(m_db, key, {v.value(0), v.value(1)}); };
    spec.remove = [this](const QString &key) { DeleteCountry(m_db, key); };
    auto *page = new EntryListPage(std::move(spec), prompts, m_pages);
    page->setObjectName(QStringLiteral("tsCountry"));
    return page;
}

EntryListPage *TFrm_dmwh::buildVehicleNamePage()
{
    EntryListSpec spec;
    spec.fields = {{QStringLiteral("name"), QStringLiteral("车辆名称")}};
    spec.load = [this] {
        QList<QStringList> rows;
        for (const QString &name : ExcludedVehicleNames(m_db))
            rows << QStringList{name};
        return rows;
    };
    spec.add = [this](const QStringList &v) { AddExcludedVehicleName(m_db, v.value(0)); };
    spec.remove = [this](const QString &key) { DeleteExcludedVehicleName(m_db, key); };
    auto *page = new EntryListPage(std::move(spec), prompts, m_pages);
    page->setObjectName(QStringLiteral("tsSbdate"));
    return page;
}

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
