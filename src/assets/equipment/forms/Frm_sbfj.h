#pragma once
// TFrm_sbfj "设备附件管理": the accessories (accessory rows) of one equipment card. The card is
// chosen by its number (a live card of the current unit, or of no unit yet); its accessories are
// listed, and one is added, modified or deleted at a time. An accessory carries the card's
// number, name, classes, department and unit; its total is its quantity times its unit price.
// Disposed accessories (sign "1") are listed but cannot be changed.

#include <QDialog>

#include "assets/equipment/logic/EquipmentCard.h"
#include "core/ui/forms/FormContext.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace quorin {
class TDataM1;
struct Session;
}  // namespace quorin

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

class TFrm_sbfj : public QDialog {
    Q_OBJECT
public:
    TFrm_sbfj(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }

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
    QDateEdit *buydate = nullptr;
    QDateEdit *optiondate = nullptr;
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

    const EquipmentCard &card() const { return m_card; }

private:
    TDataM1 &m_data;
    Session &m_session;
    ui::FormPrompts m_prompts;
    EquipmentCard m_card;            // the chosen main card (id 0 when none)
    int m_accessoryId = 0;           // the accessory on screen (0 when none)
    bool m_accessoryDisposed = false;
    ui::SqlGridModel *m_list = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;

    const db::Database &db() const;
    void build();
    void listAccessories();
    void updateTotal();
    bool checkInput();
    bool refuse(const QString &message, QWidget *focus = nullptr);
    bool accessoryNumberTaken() const;
    QVariantList values() const;
    bool write(const QString &sql, const QVariantList &params, const QString &goneMessage);
};

}  // namespace quorin::equipment
