#pragma once
// What the animal record's source files share: the control wrappers, the
// open lists and small helpers.
#include "app/animals/frmAniRecord.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

class CReports;
class CReportsEvents;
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
} // namespace frmAniRecordDetail

struct frmAniRecord::Impl {
    jet::RecordsetPtr rsGroups, rsBreeds, rsSex, rsColours;
    std::shared_ptr<CReports> reports;
    // What the report object reaches of the record: its Johne's grid wrapper.
    std::shared_ptr<CReportsEvents> reportEvents;
    std::vector<std::unique_ptr<UlvTextBox>> texts;
    std::unique_ptr<UlvDTPicker> dob;
    std::vector<std::unique_ptr<ulvCombo>> combos;
    std::vector<std::unique_ptr<ulvHGrid>> grids;
    std::vector<std::unique_ptr<UlvCommand>> buttons;

    void wrapControls(frmAniRecord& f);
    // The wrapper of the Johne's figures grid flexGraphData (none before the
    // controls are wrapped).
    ulvHGrid* ulvflexGraphData() const { return grids.size() > 4 ? grids[4].get() : nullptr; }
    void openLists(frmAniRecord& f, const QString& strType);
    void closeLists();
    void buildGraphItems(frmAniRecord& f);
    // 1 statuses, 2 results, 0 when the box's text is no graph item.
    long graphItemCode(frmAniRecord& f);
};
