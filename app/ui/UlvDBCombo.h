#pragma once
// The wrapper of a combo fed by a Data control (DAO rows).
#include "app/ui/BoundComboWrapper.h"

#include "platform/jet/Database.h"

class UlvDBCombo : public BoundCombo<jet::RecordsetPtr> {};
