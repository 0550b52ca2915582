// Interface sounds of the game's buttons.
#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "settings/ButtonPlaySoundOnClick.h"
#include "tests/support/GameWorldTest.h"

namespace {

class ButtonSoundTest : public GameWorldTest {
protected:
    static long UISounds(const std::string& name) {
        const auto& played = engine::Audio::played();
        return std::count_if(played.begin(), played.end(), [&](const engine::PlayRecord& p) {
            return p.kind == engine::SoundKind::UI && p.name == name;
        });
    }
};

TEST_F(ButtonSoundTest, EachPressPlaysTheButtonsSoundOnce) {
    engine::Object* o = engine::Object::Create("Button");
    engine::Button* button = o->AddComponent<engine::Button>();
    ButtonPlaySoundOnClick* sound = o->AddComponent<ButtonPlaySoundOnClick>();
    Frames(1);
    EXPECT_EQ(sound->soundName, "click1");
    button->Press();
    button->Press();
    EXPECT_EQ(UISounds("click1"), 2);
    sound->soundName = "levelselect";
    button->Press();
    EXPECT_EQ(UISounds("levelselect"), 1);
}

TEST_F(ButtonSoundTest, WithoutAButtonItOnlySaysSo) {
    engine::Object::Create("Plain")->AddComponent<ButtonPlaySoundOnClick>();
    Frames(1);
    EXPECT_EQ(Lines("[ButtonPlaySoundOnClick].Start() Can't add onClick event because [Button] component is missing!"), 1);
}

TEST_F(ButtonSoundTest, TheGamesMenusClickWhenPressed) {
    ASSERT_TRUE(LoadFile("garage", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/garage.json"));
    Frames(2);
    const long before = UISounds("click1");
    Click("/Canvas/MainMenu/Dummy");
    EXPECT_EQ(UISounds("click1"), before + 1);
}

}  // namespace
