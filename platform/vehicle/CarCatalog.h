#pragma once

#include <string>

namespace engine {

// The car models a driving scene can hold.
class CarCatalog {
public:
    // The object name of every car model, one a line, each line ended by a
    // line break, in garage order: what `crashtest --list-cars` prints.
    static std::string ModelNames();
};

}  // namespace engine
