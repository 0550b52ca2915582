#pragma once

#include <string>

#include "platform/core/Component.h"

// The rate button of a rate-us panel: opens the game's store page and
// remembers that the player did, so that the panels stop asking.
class rateUsButton : public engine::Component {
public:
    std::string compName;  // the company name without spaces
    std::string appName;   // the product name without spaces and apostrophes

    void RateUs();
    // The store page: the store's app-details address with id=com.<company>.<product>.
    std::string StorePage() const;

    void Awake() override;
};
