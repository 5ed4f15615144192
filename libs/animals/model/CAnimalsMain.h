#pragma once
// The holder of the animals an import or the program works on: the program
// makes it by name and reaches the collection through it.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CAnimals.h"
#include "platform/vb/Object.h"

#include <memory>

class CAnimalsMain : public vb::Object, public ulvanimals::HasIdentify {
public:
    // The collection, made on first read and the same afterwards.
    std::shared_ptr<CAnimals> Animals()
    {
        if (!m_Animals) m_Animals = std::make_shared<CAnimals>();
        return m_Animals;
    }

private:
    std::shared_ptr<CAnimals> m_Animals;
};
