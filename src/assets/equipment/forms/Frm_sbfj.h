#pragma once
// TFrm_sbfj "设备附件管理": the accessories of one equipment card (logic/Accessories.h). The card is
// chosen by its number (a live card of the current unit, or of no unit yet); its accessories are
// listed, and one is added, modified or deleted at a time. The amount shown is the quantity times
// the unit price. Disposed accessories are listed but cannot be changed.

#include "assets/equipment/logic/Accessories.h"
#include "ui/forms/Form.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

class TFrm_sbfj : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_sbfj(const ui::FormContext &context, QWidget *parent = nullptr);

    QLineEdit *fixtureno = nullptr;      // number of the main card; Enter lists its accessories
    QLabel *fixname = nullptr;           // the main card's name
    ui::DataGrid *DBGrid1 = nullptr;     // the card's accessories
    QLineEdit *accessoryno = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *specify = nullptr;
    QLineEdit *specs = nullptr;
    QSpinBox *num = nullptr;
    QComboBox *units = nullptr;
    QLineEdit *price = nullptr;
    QLineEdit *total = nullptr;          // num x price, not typed
    QLineEdit *factory = nullptr;
    ui::DateInput *buydate = nullptr;
    ui::DateInput *optiondate = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *invoice = nullptr;
    QComboBox *state = nullptr;
    QComboBox *dutyman = nullptr;
    QPlainTextEdit *abstract = nullptr;

    // Commands: choose the card of the typed number; add, modify or delete the accessory on screen.
    bool chooseCard();
    bool addAccessory();
    bool modifyAccessory();
    bool deleteAccessory();
    void clearFields();
    // The accessory of a list row onto the fields.
    void loadRow(int row);

    const assets::CardValues &card() const { return m_card; }

private:
    assets::CardValues m_card;            // the chosen main card (id 0 when none)
    ChosenAccessory m_accessory;     // the accessory on screen (id 0 when none)
    ui::SqlGridModel *m_list = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;

    void build();
    void listAccessories();
    void updateTotal();
    AccessoryEntry typedEntry() const;
    // After a write: the fields cleared and the list read again.
    bool written(bool done);
};

}  // namespace quorin::equipment
