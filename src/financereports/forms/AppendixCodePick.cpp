#include "financereports/forms/AppendixCodePick.h"

#include "financereports/forms/Tfrm_cq_xzqhdm.h"
#include "financereports/logic/AppendixSheets.h"

namespace quorin::financereports {

QString PickAppendixCell(const ui::FormContext &context, QWidget *parent, int column, int row, const QString &cell,
                         const std::function<void(Tfrm_cq_xzqhdm &)> &show)
{
    const AppendixField field = AppendixEditorAt(AppendixSheet::EnterpriseManaged, column, row);
    if (field.editor != AppendixEditor::CodePicker)
        return cell;
    Tfrm_cq_xzqhdm picker(context, parent);
    picker.setKind(field.codeList);
    if (show)
        show(picker);
    else
        picker.exec();
    // only "选  择" is a choice; the title bar may close the window over an earlier pick
    if (picker.result() != QDialog::Accepted || picker.pickedResult().isEmpty())
        return cell;
    return picker.pickedResult();
}

}  // namespace quorin::financereports
