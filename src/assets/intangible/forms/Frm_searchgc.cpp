/*
 * Collects search criteria and hands them to a callback given by the opener, so the dialog itself
 * runs no query. The constructor builds the inputs and connects the three buttons; startSearch
 * packs the inputs into a ProjectSearch through criteria and passes it on. The callback's result
 * decides whether the dialog closes, so a refused search leaves everything typed in place for
 * correction.
 */
#include "assets/intangible/forms/Frm_searchgc.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

Tfrm_searchgc::Tfrm_searchgc(const ProjectSearchChoices &choices, Search search, QWidget *parent)
    : QDialog(parent), m_search(std::move(search))
{
    setObjectName(u"frm_searchgc"_s);
    setWindowTitle(u"查询--在建工程数据"_s);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    code = ui::NamedLineEdit("code", this);
    name = ui::NamedLineEdit("name", this);
    office = ui::NamedComboBox("office", this, choices.departments);
    // A filled box would otherwise show its first entry, and criteria would pass that on as a
    // department the user never chose. Index -1 leaves the text empty.
    office->setCurrentIndex(-1);
    office2 = ui::NamedComboBox("office2", this, choices.secondLevel);
    office2->setCurrentIndex(-1);
    startdate = ui::NamedLineEdit("startdate", this);
    enddate = ui::NamedLineEdit("enddate", this);
    startdate->setPlaceholderText(u"YYYY-MM-DD"_s);
    enddate->setPlaceholderText(u"YYYY-MM-DD"_s);
    int row = 0;
    for (const auto &[caption, input] : {std::pair<QString, QWidget *>{u"项目编号："_s, code},
                                         {u"项目名称："_s, name},
                                         {u"管理部门："_s, office},
                                         {u"二级单位："_s, office2}}) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(input, row, 1, 1, 3);
        ++row;
    }
    // After the four pairs above, row is 4, so the date range takes the fifth line; its two inputs
    // share the columns the other inputs span.
    grid->addWidget(new QLabel(u"登记时间："_s, this), row, 0);
    grid->addWidget(startdate, row, 1);
    grid->addWidget(new QLabel(u"至"_s, this), row, 2);
    grid->addWidget(enddate, row, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    // Each box gets its own QButtonGroup, so choosing a state does not undo the chosen order. The
    // buttons come back in the order of the items, and the at() calls below rely on that order.
    const auto radios = [this](const QString &title, const QList<std::pair<const char *, QString>> &items) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QHBoxLayout(box);
        auto *group = new QButtonGroup(box);
        QList<QRadioButton *> buttons;
        for (const auto &[objectName, caption] : items) {
            auto *button = new QRadioButton(caption, box);
            button->setObjectName(QString::fromLatin1(objectName));
            group->addButton(button);
            layout->addWidget(button);
            buttons << button;
        }
        return std::pair{box, buttons};
    };
    auto [states, stateButtons] = radios(u"状态"_s, {{"rbAll", u"全部"_s}, {"rbBuilding", u"在建"_s}, {"rbCompleted", u"竣工"_s}});
    rbAll = stateButtons.at(0);
    rbBuilding = stateButtons.at(1);
    rbCompleted = stateButtons.at(2);
    // The state starts with a choice, while no order button is checked at the start.
    rbAll->setChecked(true);
    outer->addWidget(states);
    auto [orders, orderButtons] = radios(u"结果排序"_s, {{"RadioButton1", u"项目编号"_s},
                                                          {"RadioButton2", u"分类号"_s},
                                                          {"RadioButton3", u"管理部门"_s},
                                                          {"RadioButton4", u"登记时间"_s}});
    RadioButton1 = orderButtons.at(0);
    RadioButton2 = orderButtons.at(1);
    RadioButton3 = orderButtons.at(2);
    RadioButton4 = orderButtons.at(3);
    outer->addWidget(orders);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto &[objectName, caption, action] :
         {std::tuple<QString, QString, std::function<void()>>{u"BitBtn1"_s, u"开始查询"_s, [this] { startSearch(); }},
          {u"BitBtn2"_s, u"新搜索"_s, [this] { clearCriteria(); }},
          {u"BitBtn3"_s, u"退出"_s, [this] { reject(); }}}) {
        QPushButton *button = ui::CommandButton(objectName, caption, this);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
    ui::SetTabOrderOnFirstShow(this);
}

// The dates are trimmed, but number and name go out exactly as typed. An untouched box gives an
// empty string.
ProjectSearch Tfrm_searchgc::criteria() const
{
    ProjectSearch s;
    s.number = code->text();
    s.name = name->text();
    s.office = office->currentText();
    s.office2 = office2->currentText();
    s.startDate = startdate->text().trimmed();
    s.endDate = enddate->text().trimmed();
    s.state = rbBuilding->isChecked() ? ProjectState::Building : rbCompleted->isChecked() ? ProjectState::Completed : ProjectState::All;
    // With no order button checked, as when the dialog has just opened, the chain falls through to
    // ProjectOrder::None.
    s.order = RadioButton1->isChecked()   ? ProjectOrder::Number
              : RadioButton2->isChecked() ? ProjectOrder::Class
              : RadioButton3->isChecked() ? ProjectOrder::Department
              : RadioButton4->isChecked() ? ProjectOrder::RegistrationDate
                                          : ProjectOrder::None;
    return s;
}

// The callback runs before accept, while the dialog is still visible. On false nothing is closed
// or cleared, so the user can correct the criteria and try again.
bool Tfrm_searchgc::startSearch()
{
    if (!m_search(criteria()))
        return false;
    accept();
    return true;
}

// Empties the text inputs and the two boxes; the state and order buttons keep their choice.
void Tfrm_searchgc::clearCriteria()
{
    for (QLineEdit *edit : {code, name, startdate, enddate})
        edit->clear();
    for (QComboBox *box : {office, office2}) {
        box->setCurrentIndex(-1);
        // Text typed into a box may match no entry, so the index can already be -1 and setting it
        // again would change nothing. The text is therefore cleared separately.
        box->setEditText(QString());
    }
}

}  // namespace quorin::intangible

#include "moc_Frm_searchgc.cpp"
