#pragma once
// TFrm_wxfj ("无形资产后续管理"): the follow-up items of intangible assets on the card kit's frame.
// In the add mode a live asset is found by its class, number or name and chosen from the asset
// list, and the item typed for it; in the delete and modify modes an item is found the same way
// and chosen from the item list.

#include "assets/common/forms/CardEditorBase.h"
#include "assets/intangible/logic/FollowUpItems.h"

class QLineEdit;
class QPlainTextEdit;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::intangible {

class TFrm_wxfj : public assets::CardEditorBase {
    Q_OBJECT
public:
    explicit TFrm_wxfj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_wxfj() override;

    // The asset group, where the asset or the item is found.
    QLineEdit *classifyno = nullptr;
    QLineEdit *fixtureno = nullptr;
    QLineEdit *wxname = nullptr;
    // The item.
    QLineEdit *name = nullptr;
    QLineEdit *price = nullptr;
    QLineEdit *specify = nullptr;
    ui::DateInput *optiondate = nullptr;
    QLineEdit *voucher = nullptr;
    QPlainTextEdit *bz = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;   // the asset list of the add mode

    // The asset chosen (add mode) or the item selected (delete, modify): its id, 0 for none.
    int chosenAsset() const { return m_asset; }
    int selectedItem() const { return m_item; }

protected:
    void clearFields() override;
    bool newCards() override;
    bool deleteCard() override;
    bool modifyCard() override;
    bool saveAsCards() override { return false; }
    void modeEntered(Mode mode) override;
    void cardListRowChosen(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::SqlGridModel *m_assets = nullptr;
    int m_asset = 0;
    int m_item = 0;

    void buildFields();
    QWidget *buildAssetList();
    void assetChosen(int row);
    void search(FollowUpSearch by, const QString &text);
    void lockAssetGroup(bool locked);
    assets::CardValues typedItem() const;
};

}  // namespace quorin::intangible
