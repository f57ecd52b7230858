#pragma once
// The three item tabs of the other-asset register: " 动植物管理 " (things, one card a head or
// plant), " 被服装具管理 " (clothing, one batch card or one card a piece) and "文物及陈列品" (relic,
// one card an entry with its quantity). One tab class, told apart by its kind; the saves are the
// item logic's (OtherItems.h).
//
// Component names: the fields by their column with the tab's key (code_dzw, name_bf, price_ww,
// ...), the operator field optioner_<key>; the bedding tab's management type RB_batch_bf ("批管理",
// checked at the start) and RB_single_bf ("单台件").

#include <QHash>

#include "assets/common/forms/CardFields.h"
#include "assets/other/forms/OtherTab.h"
#include "assets/other/logic/OtherItems.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace quorin::ui {
class DateInput;
}

namespace quorin::other {

class OtherItemTab : public OtherTab {
    Q_OBJECT
public:
    OtherItemTab(TFrm_qtgl &form, ItemKind kind, QWidget *parent = nullptr);
    ~OtherItemTab() override;

    ItemKind kind() const { return m_kind; }
    // The field of a column (code, name, num, price, total, account, office, optiondate, ...).
    QWidget *field(const QString &column) const { return cardFields().widget(column); }
    QLineEdit *code = nullptr;
    QSpinBox *num = nullptr;
    QLineEdit *optioner = nullptr;
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *accountdate = nullptr;
    QComboBox *office = nullptr;
    QRadioButton *RB_batch = nullptr;    // bedding and clothing only
    QRadioButton *RB_single = nullptr;

    // What the fields hold, by column ("amount": the bedding tab's 金额).
    QHash<QString, QString> typedTexts() const;

    void clearFields() override;
    void activated() override;

protected:
    QString cardTable() const override;
    bool addCards() override;
    bool deleteCard() override;
    bool modifyCard() override;
    bool saveAsCards() override;
    void loadRow(int id) override;
    void classChosen(const QString &code, const QString &name) override;
    void modeEntered(Mode mode) override;
    void written(Mode mode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ItemKind m_kind;
    bool m_filling = false;   // the fields are loaded or cleared: the amount follows nothing

    void buildFields();
    void fillAmount();
    void followAmount();
    ItemSave typedSave() const;
    void bindFields() override;
    // The call, a run of numbers stopped at a number showing that number.
    std::function<void()> showingStop(const std::function<void()> &call);
    bool checkThenWrite(ItemCommand command, const QString &question, const std::function<void(const ItemSave &)> &write);
};

}  // namespace quorin::other
