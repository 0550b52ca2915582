#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;
class DrivingCamera;

// Picks the car to drive in a test scene: when the scene starts it shows the
// car whose object name is saved under "carName" (the first when none is)
// and hides the others, pointing the driving camera at it; the number keys
// 1 to 9 change to that car of the list.
class CarSwitcher : public Component {
public:
    std::vector<Ref<Object>> cars;
    Ref<DrivingCamera> drivingCamera;  // follows the car shown; may be unset

    // Shows car index (0-based) and hides the others; another index is logged and ignored.
    void Show(int index);
    // The car shown; -1 before the scene starts.
    int shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace engine
