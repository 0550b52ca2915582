#pragma once

// A crash test driven as a player does: full throttle and nitro from the start
// button until the end panel shows.
inline constexpr const char* kToTheEndPanel = R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
hold nitro 1
until active /Canvas/EndPanel 60
)";
