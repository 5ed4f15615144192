#pragma once
// What the animal record's source files share: the control wrappers, the
// open lists and small helpers.
#include "app/animals/frmAniRecord.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

class CReports;
class UlvCommand;
class UlvTextBox;
class UlvDTPicker;
class ulvCombo;
class ulvHGrid;

namespace forms { class Label; }

namespace frmAniRecordDetail {

QString VStr(const vb::Variant& v);
// Moves the list to the row whose strField equals strValue (trimmed, any
// case); gives that row's strOtherField in strOther.  False when none.
bool ListHolds(const jet::RecordsetPtr& rs, const QString& strField, const QString& strValue, QString* strOther,
               const QString& strOtherField);
forms::Label* AddLabel(forms::Form& f, const QString& name, forms::Control* in, const QString& caption, double l,
                       double t, double w, double h, int index = -1);
// Sheep and goats: stock types beginning "S" or "G".
inline bool IsSheepOrGoat(const QString& strType)
{
    return strType.startsWith(QLatin1Char('S')) || strType.startsWith(QLatin1Char('G'));
}

} // namespace frmAniRecordDetail

struct frmAniRecord::Impl {
    jet::RecordsetPtr rsGroups, rsBreeds, rsSex, rsColours;
    std::shared_ptr<CReports> reports;
    std::vector<std::unique_ptr<UlvTextBox>> texts;
    std::unique_ptr<UlvDTPicker> dob;
    std::vector<std::unique_ptr<ulvCombo>> combos;
    std::vector<std::unique_ptr<ulvHGrid>> grids;
    std::vector<std::unique_ptr<UlvCommand>> buttons;

    void wrapControls(frmAniRecord& f);
    void openLists(frmAniRecord& f, const QString& strType);
    void closeLists();
    void buildGraphItems(frmAniRecord& f);
    // 1 statuses, 2 results, 0 when the box's text is no graph item.
    long graphItemCode(frmAniRecord& f);
};
