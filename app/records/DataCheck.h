#pragma once
// What the data check ("Check & Reset", Data_Handling::CheckAndResetData in
// Data_Handling.h) uses of the group-feed records.
#include "platform/jet/Recordset.h"

#include <QString>

class CheckResetProgress;

namespace Feed_Handling {

// Opens (when rsMarkers is not set) the distinct group-feed markers ("DR" and
// the season number, or "DA" and the UseID) of the group feed usages between
// the two dates (texts, empty: open); unless blnOpenOnly, recalculates every
// marker, with blnShowProgress one unit of the window's bar per marker.
// Built with the group feeding; until then a stand-in (DataCheckPending.cpp).
void LoadGroupFeedMarkersRS(const QString& strFirstDate, const QString& strLastDate, jet::RecordsetPtr& rsMarkers,
                            bool blnOpenOnly, CheckResetProgress* frmProgress, bool blnShowProgress);

} // namespace Feed_Handling
