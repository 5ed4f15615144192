#pragma once
// The wrapper of a combo fed by an ADO data source.
#include "app/ui/BoundComboWrapper.h"

#include <memory>

namespace jet::ado { class Recordset; }

class UlvDataCombo : public BoundCombo<std::shared_ptr<jet::ado::Recordset>> {};
