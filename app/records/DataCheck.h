#pragma once
// What the data check ("Check & Reset", Data_Handling::CheckAndResetData in
// Data_Handling.h) uses of the group-feed records.
#include "app/records/GroupFeeding.h"
#include "platform/jet/Recordset.h"

#include <QString>


// The group-feed markers are Feed_Handling::LoadGroupFeedMarkersRS (GroupFeeding.h).
