#pragma once

#include <string>

// The figures every speed-rated crash test shows at its end: a deformation
// of clamp(v + r1, 0, 100) % and a chance to survive of 100 - clamp(v + r2,
// 0, 100) %, with r1 within +-0.7 v and r2 within +-0.5 v, deformation drawn
// first from the game's one random source.
struct CrashStats {
    float deformation = 0.0f;     // %, 0..100
    float chanceToSurvive = 0.0f; // %, 0..100

    static CrashStats Draw(float speedKmh);
    // Stars for a speed truncated to whole km/h: one per `perStar`, three from `threeStarsFrom` on.
    static int Stars(int speed, int perStar, int threeStarsFrom);
    // A percentage as the panel writes it: up to 7 significant digits, no trailing zeros ("12.5", "100").
    static std::string Percent(float value);
};
