#pragma once

#include <string>
#include <vector>

namespace engine {

// The interface's automation commands, registered for the script at start:
//   click PATH        press the button at that object path
//   click @METHOD     press the one active, interactable button whose onClick calls METHOD
//   dump ui           every active text as PATH<TAB>text, line breaks written as \n
//   set slider PATH VALUE  move the slider at that path to VALUE, as a drag does
// and the conditions "text": text "SUBSTRING" holds while an active text
// contains it; text PATH "VALUE" while the text at PATH reads exactly VALUE;
// "onscreen PATH" while the widget is shown with some of it on the screen,
// "offscreen PATH" while it is hidden or wholly off the screen (a slid-away panel).
class UIAutomation {
public:
    // "" or why no button was pressed.
    static std::string Click(const std::string& target);
    // The lines dump ui prints.
    static std::string DumpUi();
    // "" or why the slider was not moved.
    static std::string SetSlider(const std::string& path, const std::string& value);
    static bool OnScreenCondition(const std::vector<std::string>& args, std::string& error, bool onScreen);
    static bool TextCondition(const std::vector<std::string>& args, std::string& error);
};

}  // namespace engine
