#pragma once

#include <string>
#include <vector>

namespace engine {

// The interface's automation commands, registered for the script at start:
//   click PATH        press the button at that object path
//   click @METHOD     press the one active, interactable button whose onClick calls METHOD
//   dump ui           every active text as PATH<TAB>text, line breaks written as \n
// and the condition "text": text "SUBSTRING" holds while an active text
// contains it; text PATH "VALUE" while the text at PATH reads exactly VALUE.
class UIAutomation {
public:
    // "" or why no button was pressed.
    static std::string Click(const std::string& target);
    // The lines dump ui prints.
    static std::string DumpUi();
    static bool TextCondition(const std::vector<std::string>& args, std::string& error);
};

}  // namespace engine
