// The Do Action dialog's group move: one animal to a new management group, or
// one group-move record amended or deleted.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"

bool frmDoAction::setUpGroupMove() { return false; }

void frmDoAction::fillGroupList() {}

void frmDoAction::refreshGroupFrom() {}

void frmDoAction::proceedGroupMove() {}

void frmDoAction::cmdDelete_Click() {}
