#pragma once
// The picker button of the enterprise-managed institutions' appendix sheet (adv_bb_10): the cells
// whose editor is a code picker (logic/AppendixSheets.h: 组织形式, 行业代码) open the code picker
// on their list, and the cell takes the code and name picked. A picker closed without a choice
// ("退  出" or its title bar) leaves the cell as it was.

#include <QString>
#include <functional>

#include "ui/forms/Form.h"

namespace quorin::financereports {

class Tfrm_cq_xzqhdm;

// The cell's text after its picker button: the picked "code    name", or `cell` unchanged when
// nothing was chosen or the cell has no picker. `show` shows the picker; by default modally (a
// test drives it instead).
QString PickAppendixCell(const ui::FormContext &context, QWidget *parent, int column, int row, const QString &cell,
                         const std::function<void(Tfrm_cq_xzqhdm &)> &show = {});

}  // namespace quorin::financereports
