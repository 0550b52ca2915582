#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The bot car of the drive out of the main menu's garage: the first of its
// candidate cars of a model other than the player's waits with its engine
// running and its computer driver off until the first checkpoint releases it.
class BotLoader : public engine::Component {
public:
    static engine::Ref<BotLoader> Instance;

    std::vector<engine::Ref<engine::Object>> cars;  // candidates named like car models, inactive
    engine::Ref<engine::Object> currCar;            // the chosen bot

    void Awake() override;
    void Start() override;
    // Switches the bot's computer driver on; again changes nothing.
    void EnableBot();
};
