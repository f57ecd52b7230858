#pragma once
// The land tab " 土地管理 " of the other-asset register (TFrm_qtgl): the plots of the current unit
// (earth) with their page "基本资料" (the card's fields, its other information, funding,
// certificate and procurement panels, and the inventory card "清查卡片") and the page "折旧信息"
// (the card's depreciation base on the kit's page, two decimals; its "保存" also gives the card's
// class its expected life). The saves are the land logic's (LandRegister.h).
//
// Component names: the fields by their column with "_td" (code_td, name_td, area_td, total_td,
// zd1_td, zd2_td, ...), the pages TabSheet_basic_td and TabSheet_zj_td of PageControl_td, the panels
// Panel_other_td (grid StringGrid_other_td), Panel_fund_td (StringGrid_fund_td), Panel_cert_td and
// Panel_purchase, the commands Btn_other_td ("其他信息") and Btn_print_td ("清查卡片"), and the
// depreciation page's status Label_zjstate_td.
//
// "使用单位" (zd2) is chosen from the unit's entries of code list "单位", not typed; an activation
// keeps it, as it keeps every other field.

#include <QHash>
#include <optional>

#include "assets/common/forms/CardFields.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/other/forms/OtherTab.h"
#include "assets/other/logic/LandRegister.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::assets {
class DepreciationPage;
}

namespace quorin::other {

class LandTab : public OtherTab {
    Q_OBJECT
public:
    explicit LandTab(TFrm_qtgl &form, QWidget *parent = nullptr);
    ~LandTab() override;

    // The field of a column (code, name, area, total, zd1, zd2, optiondate, syqr, ...).
    QWidget *field(const QString &column) const { return cardFields().widget(column); }
    QLineEdit *code = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *total = nullptr;
    QLineEdit *optioner = nullptr;
    QComboBox *zd2 = nullptr;
    QComboBox *usekind = nullptr;
    QCheckBox *sjgc = nullptr;
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *accountdate = nullptr;

    QTabWidget *PageControl_td = nullptr;
    QFrame *Panel_other = nullptr;
    QTableWidget *StringGrid_other = nullptr;
    QFrame *Panel_fund = nullptr;
    QTableWidget *StringGrid_fund = nullptr;
    QFrame *Panel_cert = nullptr;
    QFrame *Panel_purchase = nullptr;
    QPushButton *Btn_other = nullptr;
    QPushButton *Btn_print = nullptr;
    assets::DepreciationPage *depreciation = nullptr;
    QLabel *Label_zjstate = nullptr;

    // What the tab holds, by earth column: the fields, the panels and the grids' cells.
    QHash<QString, QString> typedTexts() const;
    QString otherCell(int column, int row) const;
    void setOtherCell(int column, int row, const QString &text);
    QString fundCell(int column, int row) const;
    void setFundCell(int column, int row, const QString &text);

    void clearFields() override;
    void activated() override;

    // "保存" of the page "折旧信息".
    void saveDepreciation();
    // "清查卡片": the plot of the fields in the preview.
    void printCard();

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
    void bindFields() override;

private:
    std::optional<assets::LoadedBase> m_loadedBase;

    QWidget *buildBasicPage();
    QWidget *buildDepreciationPage();
    void buildPanels(QWidget *page);
    void connectRules();
    void togglePanel(QWidget *panel);
    void loadDepreciation(const assets::CardValues &card);
    QString cardUnit() const;
    bool checkThenWrite(LandCommand command, const QString &question, const std::function<void(const QHash<QString, QString> &)> &write);
};

}  // namespace quorin::other
