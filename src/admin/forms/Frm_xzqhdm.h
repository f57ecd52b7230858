#pragma once
// The code picker Tfrm_xzqhdm. It lists the codes of a kind as a tree and hands the chosen
// entry's text to its caller (chosenText()); it only reads.
//
// Kind "房间信息": the buildings that have rooms and under each its rooms (RoomPickerNodes);
// only a room can be chosen.

#include "admin/logic/RoomPicker.h"
#include "ui/forms/Form.h"

class QTreeWidget;

namespace quorin::admin {

inline const QString kRoomPickerKind = QStringLiteral("房间信息");

class Tfrm_xzqhdm : public ui::Form {
    Q_OBJECT
public:
    // A kind the picker does not know shows an empty list.
    Tfrm_xzqhdm(const ui::FormContext &context, const QString &kind, QWidget *parent = nullptr);

    QString kind() const { return m_kind; }
    QTreeWidget *tree() const { return m_tree; }
    // "确定": takes the current entry (an entry of the lowest level) and closes the picker.
    bool okClick();
    // The text of the entry taken by "确定"; empty when the picker was cancelled.
    QString chosenText() const { return m_chosen; }

private:
    QString m_kind;
    QTreeWidget *m_tree = nullptr;
    QString m_chosen;
};

}  // namespace quorin::admin
