/*
 * Drives lamps from an endless coroutine started in Start, which calls Show twice a cycle.
 */
#include "damage/lightBlink.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(lightBlink) {
    type.Field("i", &lightBlink::i)
        .Field("blinkTime", &lightBlink::blinkTime)
        .Field("blinkLight", &lightBlink::blinkLight)
        .Field("alternateBlink", &lightBlink::alternateBlink);
}

void lightBlink::Start() { StartSequence(Blink()); }

void lightBlink::Show(bool evenOn, bool oddOn) {
    // An empty slot still uses up its index, so the lamps after it keep their even or odd group.
    for (i = 0; i < static_cast<int>(blinkLight.size()); ++i) {
        if (engine::Object* lamp = blinkLight[static_cast<size_t>(i)]) lamp->SetActive(i % 2 == 0 ? evenOn : oddOn);
    }
}

engine::Sequence lightBlink::Blink() {
    // Together: all on, then all off. Alternate: the even lamps, then the odd ones.
    while (true) {
        // With blinkTime 0.5 a full cycle takes one game second. The field is read again at each
        // wait.
        Show(true, !alternateBlink);
        co_await engine::WaitSeconds(blinkTime);
        Show(false, alternateBlink);
        co_await engine::WaitSeconds(blinkTime);
    }
}
