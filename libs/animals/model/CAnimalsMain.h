#pragma once
// The holder of the animals an import or the program works on.  For now the
// program-wide object the program creates at start-up and binds; its
// collections come with the animal model.
#include "libs/animals/Identify.h"
#include "platform/vb/Object.h"

class CAnimalsMain : public vb::Object, public ulvanimals::HasIdentify {
};
