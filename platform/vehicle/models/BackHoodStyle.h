#pragma once

namespace engine {

// How a car's back hood opens: a lid on the rear deck hinged at its front
// edge (saloons, coupés, a pickup's bed cover), or a tailgate in the back
// face hinged at its top edge (hatchbacks, off-roaders).
enum class BackHoodStyle { DeckLid, Tailgate };

}  // namespace engine
