/*
 * Builds the radio buttons that pick the asset kind of a query and reads the choice back. Both
 * functions walk one shared table by position, so the caller's lists must keep its order: land,
 * animals and plants, clothing, relics.
 */
#include "assets/other/forms/OtherKindButtons.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

struct KindButton {
    const char *objectName;
    QString caption;
    OtherAsset kind;
};

const QList<KindButton> &kindButtons()
{
    static const QList<KindButton> buttons{{"RadioButton1", u"查询土地"_s, OtherAsset::Land},
                                           {"RadioButton2", u"查询动植物"_s, OtherAsset::Thing},
                                           {"RadioButton3", u"查询被服"_s, OtherAsset::Clothing},
                                           {"RadioButton4", u"查询文物及陈列品"_s, OtherAsset::Relic}};
    return buttons;
}

}  // namespace

void AddOtherKindButtons(QBoxLayout *into, QWidget *parent, const QList<QRadioButton **> &buttons,
                         const std::function<void()> &kindChosen)
{
    // A shorter pointer list just yields fewer buttons. Each button gets its starting state before
    // its signal is connected, so kindChosen is not called while the buttons are being made.
    for (qsizetype i = 0; i < kindButtons().size() && i < buttons.size(); ++i) {
        QRadioButton *button = new QRadioButton(kindButtons().at(i).caption, parent);
        button->setObjectName(QString::fromLatin1(kindButtons().at(i).objectName));
        into->addWidget(button);
        // land is chosen at start
        button->setChecked(i == 0);
        // another kind closes the list until the next query
        QObject::connect(button, &QRadioButton::toggled, parent, [kindChosen](bool on) {
            // A change toggles two buttons, one off and one on; reporting only the latter gives
            // one call per choice.
            if (on)
                kindChosen();
        });
        *buttons.at(i) = button;
    }
}

OtherAsset ChosenOtherKind(const QList<const QRadioButton *> &buttons)
{
    for (qsizetype i = 0; i < kindButtons().size() && i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return kindButtons().at(i).kind;
    }
    return OtherAsset::Land;
}

}  // namespace quorin::other
