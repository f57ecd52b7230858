#pragma once
// TFrm_zysb "专用设备登记": the dedicated-equipment card editor. New medical cards are chosen from
// the medical catalogue (45, 451 to 459) or from the medical name catalogue (Enter in the name in
// the new-card mode); cards of every unit are found by class code, name code, number or name for
// deletion and modification. Firearms and ammunition cards (class codes beginning "47") are kept
// on a page of their own ("枪支弹药管理", its tab not shown), which comes to the front whenever such
// a card is loaded and stays in front for further new cards until another card is loaded.
//
// Which field set a command writes follows the loaded card's class (a firearms card the firearms
// set, any other card the basic set) and, for a new card, the card page in front; the
// depreciation page in front changes nothing. The depreciation page shows the basic page's number
// and name (its own fields cannot be typed into). Three cards print: the dedicated equipment card
// (also the click on "打印卡片"), the firearms card and the card of non-lethal weapons.

#include "assets/equipment/forms/EquipmentEditor.h"
#include "assets/equipment/logic/DedicatedCards.h"

class QRadioButton;

namespace quorin::equipment {

class TFrm_zysb : public EquipmentEditor {
    Q_OBJECT
public:
    explicit TFrm_zysb(const ui::FormContext &context, QWidget *parent = nullptr);

    // Basic page: the funding source offered from the code list "经费来源" (not a card column).
    QComboBox *outlaysource = nullptr;
    // The firearms page ("枪支弹药管理").
    QWidget *TabSheet5 = nullptr;
    QLineEdit *cz_classify = nullptr;
    QLineEdit *cz_code = nullptr;
    QLineEdit *cz_name = nullptr;
    QComboBox *cz_specify = nullptr;     // gun type
    QLineEdit *cz_factory = nullptr;
    QLineEdit *cz_address = nullptr;     // storage place (field2)
    QSpinBox *cz_num = nullptr;          // cards a new save creates
    QComboBox *cz_units = nullptr;
    QLineEdit *cz_price = nullptr;
    QComboBox *cz_office = nullptr;
    QComboBox *cz_zdname = nullptr;      // bullet kind (zd3)
    QLineEdit *cz_zdnum = nullptr;       // bullet count (zd2)
    QRadioButton *check_ok = nullptr;    // "已验": zd1 "是"
    QRadioButton *check_no = nullptr;    // "未验": zd1 "否"
    QLineEdit *cz_invoice = nullptr;     // gun number, kept in invoice
    QLineEdit *cz_voucher = nullptr;
    QComboBox *cz_syfx = nullptr;
    QComboBox *cz_yqxz = nullptr;
    ui::DateInput *cz_buydate = nullptr;
    QComboBox *cz_user = nullptr;
    ui::DateInput *cz_accountdate = nullptr;
    QComboBox *cz_account = nullptr;
    QComboBox *cz_zlr = nullptr;
    ui::DateInput *cz_optiondate = nullptr;
    QPlainTextEdit *cz_abstract = nullptr;
    QLineEdit *cz_id = nullptr;          // hidden: the loaded card's key

    // The field set the next command writes.
    DedicatedFieldSet fieldSet() const;
    // Enter in a name field in the new-card mode: the first name catalogue entry containing the
    // text gives the class code, the measuring unit and the expected years of use.
    void applyNameCatalogue(const QString &text);

    // The printed cards, as laid out for the preview.
    assets::CardPrint dedicatedCard() const;   // "专用设备卡片"
    assets::CardPrint firearmsCard() const;    // "枪支弹药卡片"
    assets::CardPrint nonLethalCard() const;   // "非杀伤性武器、警械具卡片"

    // A catalogue entry chosen while the firearms page is the card page also goes to that page.
    void chooseCatalogueRow(int row) override;

protected:
    const ChangeTable &changeTable() const override;
    assets::CardValues typedCard(const assets::CardValues &carried, CardCommand command) const override;
    void loadCard(const assets::CardValues &card, LoadSource source) override;
    void clearFields() override;
    void modeEntered(Mode mode) override;
    QWidget *cardPageInFront() const override;
    int cardCount() const override;
    QString priceText() const override;
    Refusal shownRefusal(const Refusal &refusal, CardCommand command) const override;

private:
    DedicatedFieldSet m_cardPage = DedicatedFieldSet::Basic;   // the card page last in front
    assets::CardFieldList m_firearms;   // the firearms page's fields over the same columns

    QWidget *buildFirearmsPage();
    void fillFirearmsLists();
    void connectSearches();
    void showCardPage(DedicatedFieldSet page);
    void loadFirearms(const assets::CardValues &card);
    void clearFirearms();
    assets::CardValues typedFirearms(const assets::CardValues &carried) const;
    void bindFirearmsFields();
};

}  // namespace quorin::equipment
