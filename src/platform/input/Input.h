#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace platform {

// What the player does, as game code reads it during a frame. Every frame sees one
// consistent state: a press and a release that fall between the same two frames are seen on
// two successive frames (pressed, then released). Positions are pixels from the bottom-left
// corner of the screen; gravity is in units of g in the device's frame (x towards the right
// edge, y towards the top edge). Everything reads as idle while no input module runs.
class Input {
  public:
    // Whether touches are the pointer (phones, or a script that touches); otherwise the mouse is.
    static bool TouchSupported();
    static int TouchCount();
    // Fingers in the order they went down; index 0 is the first touch. Out of range: a
    // default touch.
    static Touch GetTouch(int index);

    // Button 0 is the left button (the only one there is).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();

    // Key names: W A S D LeftShift 1 2 3 4 Escape Space Left Right
    //   LeftShoulder RightShoulder; any other name is never held.
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);

    // (0, 0, 0) on a desktop without an input script that gives gravity.
    static Vector3 Gravity();

    // A gamepad's left stick, x right and y up, each in [-1, 1]; (0, 0) without one. A gamepad's
    // face button (A) is the Space key and its Start button is Escape.
    static Vector2 Stick();

    // True in the frame in which the game lost the player's attention (the window lost focus or
    // was minimised); false while no input module runs.
    static bool FocusLost();

    // A press of the pointer at a screen position that is not the pointer's own (a key that
    // claps where the player stands): a touch where touches are the pointer, else the mouse
    // button. Seen from the next frame on, like any event.
    static void PressPointerAt(Vector2 position);
    static void ReleasePointerAt(Vector2 position);
};

}  // namespace platform
