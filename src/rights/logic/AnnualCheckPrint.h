#pragma once
// The annual check record printed as its one-page sheet in three copies: the empty form
// (captions and ruling, filled in by hand) or the filled form (the record on screen), each copy
// with its caption down the right edge ("第一联 证中留存", "第二联 主管部门", "第三联 国有资产
// 主管部门"). A4 portrait, 10 mm margins: the page header with the title, the year line and the
// place of the unit's seal; one band beneath with the particulars, the code squares, the thirteen
// items in three columns, the two opinions with their seals and signatures, and the note.

#include <QString>

#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"
#include "rights/logic/AnnualCheckRecords.h"

namespace quorin::rights {

enum class AnnualCheckPrintFormat { Empty, Filled };
enum class AnnualCheckCopy { First, Second, Third };

// The choices of the print panel: "空表格式" / "数据格式" and "第一联" / "第二联" / "第三联"; any
// other text is the first item.
AnnualCheckPrintFormat AnnualCheckPrintFormatOf(const QString &choice);
AnnualCheckCopy AnnualCheckCopyOf(const QString &choice);

// A date text "YYYY-MM-DD" as the sheet prints it: 2010-05-03 gives 2010年05月03日; an empty
// date prints nothing.
QString AnnualCheckPrintedDate(const QString &dateText);

// The sheet of the format and copy; the filled form prints the record (AnnualCheckRecordFromFields
// of the fields on screen), the empty form ignores it.
report::ReportLayout AnnualCheckPrintLayout(AnnualCheckPrintFormat format, AnnualCheckCopy copy,
                                           const AnnualCheckRecord &record);
report::LaidOutDocument AnnualCheckPrintDocument(AnnualCheckPrintFormat format, AnnualCheckCopy copy,
                                                const AnnualCheckRecord &record);

}  // namespace quorin::rights
