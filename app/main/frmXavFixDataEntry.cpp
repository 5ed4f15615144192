/*
 * Runs the tick screen from start to finish in one blocking call: the form lives on the stack, and
 * the wait cursor covers loading, placing and set-up but not the modal wait.
 */
#include "app/main/frmXavFixDataEntry.h"

#include "app/main/frmXavFixData.h"

#include <QApplication>

#include <algorithm>

void frmXavFixDataShow(const frmXavFixDataArgs& args)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmXavFixData frm;
    forms::Load(frm);
    if (args.placeOver) {
        const forms::Form& over = *args.placeOver;
        frm.Move(over.Left() + std::max(0.0, (over.Width() - frm.Width()) / 2),
                 over.Top() + std::max(0.0, (over.Height() - frm.Height()) / 2));
    }
    frm.frmXavFixDataSetUpParams(args.intMode);
    QApplication::restoreOverrideCursor();
    frm.Show(forms::vbModal, args.owner);
    if (frm.Loaded()) forms::Unload(frm);
}
