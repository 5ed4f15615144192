/*
 * Runs the animal record as one modal call on a local instance: set-up, the caller's callback, the
 * modal showing, then unloading, with a set-up error passed to the callback and returned as false.
 */
#include "app/animals/frmAniRecordEntry.h"

#include "app/animals/frmAniRecord.h"
#include "platform/vb/Error.h"

bool frmAniRecordShow(const frmAniRecordArgs& args)
{
    frmAniRecord record;
    try {
        record.frmAniRecordSetUpParams(args.lngLSIDNo, args.owner, args.strTab, args.strFlag, args.dtmGridDate);
    } catch (const vb::Error& e) {
        // The caught error is handed on only after the half-set-up record is unloaded.
        if (record.Loaded()) forms::Unload(record);
        if (args.afterSetUp) args.afterSetUp(&e);
        return false;
    }
    if (args.afterSetUp) args.afterSetUp(nullptr);
    record.Show(forms::vbModal, args.owner);
    if (record.Loaded()) forms::Unload(record);
    return true;
}
