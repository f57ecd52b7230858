/*
 * Holds the four register tabs and treats them as one form. The constructor builds the pages and
 * puts the land tab in through setLandTab(); the first showEvent() then picks the page and mode
 * from the marker and fills the tabs. m_opened turns true during that step, and until then page
 * changes and window activations are ignored. clearCardFields() and activate() reach the tabs
 * through tabs(), so a tab missing there is neither cleared nor refreshed.
 */
#include "assets/other/forms/Frm_qtgl.h"

#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/common/logic/EditorSettings.h"
#include "assets/other/forms/LandTab.h"
#include "assets/other/forms/OtherItemTab.h"
#include "core/data/Session.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

// The marker is captured by value because the factory may be called long after the caller's string
// is gone. Each call starts from a new program context, so the argument does not leak into other
// forms.
ui::FormFactory TFrm_qtgl::factoryOn(const QString &marker)
{
    return [marker](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        context.args.insert(QString::fromLatin1(kMarkerArgument), marker);
        return new TFrm_qtgl(context, parent);
    };
}

TFrm_qtgl::TFrm_qtgl(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"Frm_qtgl"_s);
    setWindowTitle(u"其他资产管理"_s);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    outer->addWidget(PageControl1, 1);

    // A plain page with a layout, unlike the other three, which are OtherItemTab objects
    // themselves. The layout must exist before setLandTab() runs.
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(u"TabSheet1"_s);
    auto *landPage = new QVBoxLayout(TabSheet1);
    landPage->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(TabSheet1, u" 土地管理 "_s);

    TabSheet2 = new OtherItemTab(*this, ItemKind::Thing, PageControl1);
    TabSheet2->setObjectName(u"TabSheet2"_s);
    PageControl1->addTab(TabSheet2, u" 动植物管理 "_s);
    TabSheet3 = new OtherItemTab(*this, ItemKind::Clothing, PageControl1);
    TabSheet3->setObjectName(u"TabSheet3"_s);
    PageControl1->addTab(TabSheet3, u" 被服装具管理 "_s);
    TabSheet4 = new OtherItemTab(*this, ItemKind::Relic, PageControl1);
    TabSheet4->setObjectName(u"TabSheet4"_s);
    PageControl1->addTab(TabSheet4, u"文物及陈列品"_s);
    setLandTab(new LandTab(*this));

    // A tab chosen by hand is prepared for the mode it is in (the add mode proposes its next
    // number), its mode button as it was.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // enterOpeningPage() also switches pages, and m_opened is still false then, so that switch
        // does not trigger prepareMode().
        if (!m_opened)
            return;
        if (OtherTab *tab = currentTab())
            tab->prepareMode();
    });

    // Escape and "退出" ask before they drop a typed card
    trackTypedData();
}

TFrm_qtgl::~TFrm_qtgl() = default;

// TabSheet1 becomes the parent and deletes the tab with itself; m_land is a QPointer and turns
// null if the tab goes earlier. The tab must not be null.
void TFrm_qtgl::setLandTab(OtherTab *tab)
{
    m_land = tab;
    tab->setParent(TabSheet1);
    TabSheet1->layout()->addWidget(tab);
}

QList<OtherTab *> TFrm_qtgl::tabs() const
{
    QList<OtherTab *> all;
    if (m_land)
        all << m_land.data();
    all << TabSheet2 << TabSheet3 << TabSheet4;
    return all;
}

OtherTab *TFrm_qtgl::currentTab() const
{
    QWidget *page = PageControl1->currentWidget();
    // The land page is only a container, so the cast below would give null for it and the land tab
    // is returned directly. With no current page the result is null, which callers must test.
    if (page == TabSheet1)
        return m_land.data();
    return qobject_cast<OtherTab *>(page);
}

UnitScope TFrm_qtgl::listScope() const
{
    return session().DefaultUnitChosen ? unitScope() : unitScopeOfVisibleUnits();
}

void TFrm_qtgl::clearCardFields()
{
    for (OtherTab *tab : tabs())
        tab->clearFields();
    // Comes after the last tab is emptied, so that the cleared form counts as having nothing left
    // to save.
    typedDataSaved();
}

void TFrm_qtgl::activate()
{
    for (OtherTab *tab : tabs()) {
        tab->activated();
        tab->reloadList();
    }
}

void TFrm_qtgl::applyClosingRule()
{
    // A setting that cannot be read leaves the form open.
    bool close = false;
    if (run([&] { close = assets::EditorClosesAfterSave(db()); }) && close)
        done(QDialog::Accepted);
}

void TFrm_qtgl::enterOpeningPage()
{
    // The land tab enters the add mode whatever the marker is; "td" then moves it on to the modify
    // mode. A missing marker reads as an empty string and takes the else branch.
    if (m_land)
        m_land->enterMode(OtherTab::Mode::New);
    if (args().value(QString::fromLatin1(kMarkerArgument)).toString() == u"td"_s) {
        PageControl1->setCurrentWidget(TabSheet1);
        if (m_land)
            m_land->enterMode(OtherTab::Mode::Modify);
    } else {
        PageControl1->setCurrentWidget(TabSheet2);
    }
    m_opened = true;
}

void TFrm_qtgl::showEvent(QShowEvent *event)
{
    // Remembered beforehand because enterOpeningPage() sets m_opened. On the first showing the
    // page is chosen before the base handles the event, the tabs are filled after it, and
    // typedDataSaved() comes last so that values filled in by the form do not count as typed.
    const bool first = !m_opened;
    if (first)
        enterOpeningPage();
    Form::showEvent(event);
    if (first) {
        activate();
        typedDataSaved();
    }
}

void TFrm_qtgl::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation;
    // isActiveWindow() lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_opened)
        activate();
}

}  // namespace quorin::other

#include "moc_Frm_qtgl.cpp"
