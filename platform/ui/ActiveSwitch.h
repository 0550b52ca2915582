#pragma once

#include "platform/core/Component.h"

namespace engine {

// Lets a button or an event show or hide the object it sits on: a panel that
// the start button closes, a caption an event opens.
class ActiveSwitch : public Component {
public:
    void SetActive(bool active);
};

}  // namespace engine
