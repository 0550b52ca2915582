#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Every key the game can read, with the name scripts and scene data use and
// the SDL scancode behind it (a physical key position, so WASD stays WASD on
// any keyboard layout).
#define ENGINE_KEY_LIST(X)                                                                                  \
    X(A, SDL_SCANCODE_A) X(B, SDL_SCANCODE_B) X(C, SDL_SCANCODE_C) X(D, SDL_SCANCODE_D)                     \
    X(E, SDL_SCANCODE_E) X(F, SDL_SCANCODE_F) X(G, SDL_SCANCODE_G) X(H, SDL_SCANCODE_H)                     \
    X(I, SDL_SCANCODE_I) X(J, SDL_SCANCODE_J) X(K, SDL_SCANCODE_K) X(L, SDL_SCANCODE_L)                     \
    X(M, SDL_SCANCODE_M) X(N, SDL_SCANCODE_N) X(O, SDL_SCANCODE_O) X(P, SDL_SCANCODE_P)                     \
    X(Q, SDL_SCANCODE_Q) X(R, SDL_SCANCODE_R) X(S, SDL_SCANCODE_S) X(T, SDL_SCANCODE_T)                     \
    X(U, SDL_SCANCODE_U) X(V, SDL_SCANCODE_V) X(W, SDL_SCANCODE_W) X(X, SDL_SCANCODE_X)                     \
    X(Y, SDL_SCANCODE_Y) X(Z, SDL_SCANCODE_Z)                                                               \
    X(Alpha0, SDL_SCANCODE_0) X(Alpha1, SDL_SCANCODE_1) X(Alpha2, SDL_SCANCODE_2) X(Alpha3, SDL_SCANCODE_3) \
    X(Alpha4, SDL_SCANCODE_4) X(Alpha5, SDL_SCANCODE_5) X(Alpha6, SDL_SCANCODE_6) X(Alpha7, SDL_SCANCODE_7) \
    X(Alpha8, SDL_SCANCODE_8) X(Alpha9, SDL_SCANCODE_9)                                                     \
    X(F1, SDL_SCANCODE_F1) X(F2, SDL_SCANCODE_F2) X(F3, SDL_SCANCODE_F3) X(F4, SDL_SCANCODE_F4)             \
    X(F5, SDL_SCANCODE_F5) X(F6, SDL_SCANCODE_F6) X(F7, SDL_SCANCODE_F7) X(F8, SDL_SCANCODE_F8)             \
    X(F9, SDL_SCANCODE_F9) X(F10, SDL_SCANCODE_F10) X(F11, SDL_SCANCODE_F11) X(F12, SDL_SCANCODE_F12)       \
    X(Space, SDL_SCANCODE_SPACE) X(Return, SDL_SCANCODE_RETURN) X(Escape, SDL_SCANCODE_ESCAPE)              \
    X(Tab, SDL_SCANCODE_TAB) X(Backspace, SDL_SCANCODE_BACKSPACE) X(Delete, SDL_SCANCODE_DELETE)            \
    X(Insert, SDL_SCANCODE_INSERT) X(Home, SDL_SCANCODE_HOME) X(End, SDL_SCANCODE_END)                      \
    X(PageUp, SDL_SCANCODE_PAGEUP) X(PageDown, SDL_SCANCODE_PAGEDOWN)                                       \
    X(UpArrow, SDL_SCANCODE_UP) X(DownArrow, SDL_SCANCODE_DOWN) X(LeftArrow, SDL_SCANCODE_LEFT)             \
    X(RightArrow, SDL_SCANCODE_RIGHT)                                                                       \
    X(LeftShift, SDL_SCANCODE_LSHIFT) X(RightShift, SDL_SCANCODE_RSHIFT)                                    \
    X(LeftControl, SDL_SCANCODE_LCTRL) X(RightControl, SDL_SCANCODE_RCTRL)                                  \
    X(LeftAlt, SDL_SCANCODE_LALT) X(RightAlt, SDL_SCANCODE_RALT)                                            \
    X(Minus, SDL_SCANCODE_MINUS) X(Equals, SDL_SCANCODE_EQUALS) X(Comma, SDL_SCANCODE_COMMA)                \
    X(Period, SDL_SCANCODE_PERIOD) X(Slash, SDL_SCANCODE_SLASH)                                             \
    X(KeypadEnter, SDL_SCANCODE_KP_ENTER) X(KeypadPlus, SDL_SCANCODE_KP_PLUS)                               \
    X(KeypadMinus, SDL_SCANCODE_KP_MINUS)                                                                   \
    X(Back, SDL_SCANCODE_AC_BACK) /* the Android back button */

enum class KeyCode {
#define ENGINE_KEY_ENUM(name, scancode) name,
    ENGINE_KEY_LIST(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
        Count
};

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// A key by its name ("R", "Space", "LeftShift", "F11", "UpArrow"; also
// "Up", "Enter", "Esc", "Ctrl", "Shift", "Alt" and the digits "0".."9"),
// ignoring case; nullopt for a name that is no key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The key's name as the list above spells it.
std::string_view KeyCodeName(KeyCode key);
// The key at an SDL scancode; nullopt for keys the game does not read.
std::optional<KeyCode> KeyCodeFromScancode(int scancode);

}  // namespace engine
