/*
 * Takes a year from the clerk, computes the rent card of the current lease document for it and
 * previews the card through the hosting form. browse() passes the run kept from the last card to
 * RunYearlyRentCard and stores the one that comes back, which the destructor drops.
 */
#include "leases/forms/YearlyCardPanel.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/util/CurrentPeriod.h"
#include "leases/logic/YearlyRentCard.h"
#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

YearlyCardPanel::YearlyCardPanel(ui::Form &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(u"YearlyCardPanel"_s);
    auto *row = new QHBoxLayout(this);
    QStringList years;
    for (int year : YearsUpTo(2000))
        years << QString::number(year);
    ComboBox2 = ui::NamedChoiceBox("ComboBox2", this, years);
    ComboBox2->setCurrentText(QString::number(QDate::currentDate().year()));
    btnBrowse = ui::CommandButton(u"btnBrowse"_s, u"浏  览"_s, this);
    btnExit = ui::CommandButton(u"btnExit"_s, u"退出"_s, this);
    row->addWidget(new QLabel(u"年度"_s, this));
    row->addWidget(ComboBox2);
    row->addWidget(btnBrowse);
    row->addWidget(btnExit);
    row->addStretch(1);

    connect(btnBrowse, &QPushButton::clicked, this, [this] { browse(); });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

YearlyCardPanel::~YearlyCardPanel()
{
    DropScratchRun(m_host.db(), m_run);
}

void YearlyCardPanel::setDocument(const QString &djh)
{
    m_djh = djh;
}

bool YearlyCardPanel::browse()
{
    YearlyRentCard card;
    const int year = ComboBox2->currentText().toInt();
    const bool done = m_host.run([&] {
        card = RunYearlyRentCard(m_host.db(), m_host.session(), m_host.unitScopeOfVisibleUnits(), m_djh, year, m_run);
    });
    // The panel stays open and m_run keeps the earlier run, so the clerk can try again.
    if (!done)
        return false;
    m_run = card.run;
    // A card without lines is no failure: no preview opens, but the panel still hides, closed() is
    // emitted and the result is true.
    if (!card.lines.isEmpty())
        m_host.preview(YearlyRentCardDocument(card));
    hide();
    emit closed();
    return true;
}

}  // namespace quorin::leases

#include "moc_YearlyCardPanel.cpp"
