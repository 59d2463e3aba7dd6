/*
 * Drives the player through a route by sending stick and mouse events to the input module and
 * stepping the world one frame at a time. Walk takes the steps in order, and whatever needs time
 * comes down to Frame, which adds to elapsed_ and looks for a win or a death. An ending other than
 * None is passed up at once, and one closing lambda turns it into the RouteOutcome. elapsed_
 * starts again at zero with each Walk, so the reported times count from the start of that route.
 */
#include "RouteWalker.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/UiLayout.h"
#include "player/Player.h"
#include "stage/Hud.h"
#include "stage/Stage.h"
#include "stage/StealthSwitch.h"

namespace testkit {

using platform::InputEvent;
using platform::Vector2;

void PrintTo(RouteOutcome::End end, std::ostream* os) {
    // Indexed by the enum's value, so the names must stay in the order of RouteOutcome::End.
    static const char* names[] = {"Finished", "Won", "Died", "Stuck"};
    *os << names[static_cast<int>(end)];
}

std::string RouteOutcome::Describe() const {
    // In the order of RouteOutcome::End, like the names above.
    static const char* ends[] = {"finished the route", "won", "died", "got stuck"};
    char place[96];
    std::snprintf(place, sizeof place, " after %.2f s at (%.2f, %.2f), %s", seconds,
                  static_cast<double>(position.x), static_cast<double>(position.y),
                  alive ? "alive" : "dead");
    std::string text = std::string("the player ") + ends[static_cast<int>(end)];
    // step counts from 0 and is shown from 1, so step 1 reads "in step 2". With -1 there is no
    // step to name and the place is left out.
    if (step >= 0) text += " in step " + std::to_string(step + 1) + " (" + where + ")";
    if (!reason.empty()) text += ": " + reason;
    return text + place;
}

// Water is tested first, so its cap holds in stealth mode too. A player without a stage or a HUD
// gets the full-speed cap.
float RouteWalker::SpeedCap(const Dusklore::Player& player) {
    if (player.OnWater) return Dusklore::Player::MAX_WATER_SPEED;
    const Dusklore::Hud* hud = player.stage ? player.stage->hud : nullptr;
    return hud && hud->Turtle() ? Dusklore::Player::MAX_SILENT_SPEED : Dusklore::Player::MAX_SPEED;
}

std::string RouteOutcome::Timeline() const {
    std::string text;
    for (std::size_t i = 0; i < stepsDone.size(); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "step %zu done at %.2f s at (%.2f, %.2f)\n", i + 1,
                      stepsDone[i].seconds, static_cast<double>(stepsDone[i].position.x),
                      static_cast<double>(stepsDone[i].position.y));
        text += line;
    }
    return text;
}

RouteWalker::RouteWalker(TestWorld& world, platform::InputModule& input)
    : world_(world), input_(input) {}

Dusklore::Player* RouteWalker::ThePlayer() const {
    return world_.GetScene().FindComponent<Dusklore::Player>();
}

// The callback runs before the player is looked at, so it also sees the frame in which the player
// won or died. Death is tested before the win, and a missing player counts as dead. After None the
// player is therefore known to exist, which the callers rely on when they dereference ThePlayer().
RouteWalker::Ending RouteWalker::Frame() {
    world_.Frames(1);
    elapsed_ += world_.FrameTime();
    if (afterEachFrame) afterEachFrame();
    Dusklore::Player* player = ThePlayer();
    if (!player || !player->IsAlive()) return Ending::Died;
    return player->HasWon() ? Ending::Won : Ending::None;
}

RouteWalker::Ending RouteWalker::Run(double seconds) {
    // With frames of 0.02 s, Run(0.04) from 0 goes on while elapsed_ is below 0.03: it runs at 0
    // and at 0.02 and stops at 0.04, after two frames.
    const double until = elapsed_ + seconds;
    // Half a frame early, so that rounding never adds a frame.
    while (elapsed_ < until - world_.FrameTime() * 0.5) {
        if (const Ending e = Frame(); e != Ending::None) return e;
    }
    return Ending::None;
}

void RouteWalker::Stick(Vector2 deflection) {
    InputEvent e;
    e.kind = InputEvent::Kind::Stick;
    e.x = deflection.x;
    e.y = deflection.y;
    input_.Deliver(e);
}

void RouteWalker::Pointer(bool down, Vector2 screen) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.x = screen.x;
    e.y = screen.y;
    input_.Deliver(e);
}

// The press and the release each get two frames, so the scene has run with both states before the
// caller looks at what the tap did.
RouteWalker::Ending RouteWalker::Tap(Vector2 screen) {
    Pointer(true, screen);
    if (const Ending e = Run(2 * world_.FrameTime()); e != Ending::None) return e;
    Pointer(false, screen);
    return Run(2 * world_.FrameTime());
}

RouteWalker::Ending RouteWalker::WalkTo(const RouteStep& step, std::string& stuck) {
    const double start = elapsed_;
    double until = start;
    // More than any pace the walk can have, so the first pass always enters the branch below and
    // sets the first deadline.
    float pace = step.speed + 1;
    for (;;) {
        // Looked up afresh each frame. It cannot be null here, since Walk tests for a player at
        // the start and a Frame that finds none ends the walk.
        const Dusklore::Player& player = *ThePlayer();
        const Vector2 to = step.point - player.GetTransform().Position();
        // Arrival is tested before the deadline, so a player who gets there in the last frame
        // allowed has still arrived.
        if (to.Magnitude() <= kArrival) return Ending::None;
        // A lower cap met on the way (wading into water) gives the rest of the walk the time
        // its slower pace needs.
        if (const float p = std::min(step.speed, SpeedCap(player)); p < pace) {
            pace = p;
            // Two units at pace 1 give 2 / 0.6 + 5 = 8.3 s. If one unit is left after 2 s and the
            // pace drops to 0.3, the deadline moves to 2 + 1 / 0.18 + 5 = 12.6 s. The max keeps a
            // slower pace from ever shortening the time already given.
            until =
                std::max(until, elapsed_ + to.Magnitude() / (pace * kSlowestPace) + kGraceSeconds);
        }
        if (elapsed_ >= until) {
            char why[64];
            std::snprintf(why, sizeof why, "%.1f s were not enough", until - start);
            stuck = why;
            if (player.stage && player.stage->IsPaused()) stuck += " (the stage is paused)";
            return Ending::Stuck;
        }
        // Aimed anew each frame, so a player pushed off the line is steered back. The deflection
        // has the length step.speed at any distance and does not fade near the point.
        Stick(to.Normalized() * step.speed);
        if (const Ending e = Frame(); e != Ending::None) return e;
    }
}

RouteOutcome RouteWalker::Walk(const Route& route) {
    elapsed_ = 0;
    RouteOutcome outcome;
    // Every return of Walk goes through here, so the stick is centred however the route ends. If
    // the player is gone, position and alive keep their defaults, and alive is then false.
    const auto finish = [&](RouteOutcome::End end, int step, std::string reason = "") {
        Stick({});
        outcome.end = end;
        outcome.step = step;
        if (step >= 0) {
            const RouteStep& s = route.Steps()[static_cast<std::size_t>(step)];
            outcome.where = route.File() + ":" + std::to_string(s.line) + " \"" + s.text + "\"";
        }
        outcome.reason = std::move(reason);
        outcome.seconds = elapsed_;
        if (Dusklore::Player* player = ThePlayer()) {
            outcome.position = player->GetTransform().Position();
            outcome.alive = player->IsAlive();
        }
        return outcome;
    };
    // Anything but Won becomes Died here, so a stuck step has to be dealt with before this is
    // called.
    const auto ended = [&](Ending e, int step) {
        return finish(e == Ending::Won ? RouteOutcome::End::Won : RouteOutcome::End::Died, step);
    };
    if (!ThePlayer()) return finish(RouteOutcome::End::Stuck, -1, "there is no player");

    const Vector2 centre{platform::Screen::Width() * 0.5f, platform::Screen::Height() * 0.5f};
    for (std::size_t i = 0; i < route.Steps().size(); ++i) {
        const RouteStep& step = route.Steps()[i];
        const int index = static_cast<int>(i);
        Ending e = Ending::None;
        std::string stuck;
        switch (step.kind) {
            case RouteStep::Kind::Walk:
                e = WalkTo(step, stuck);
                break;
            case RouteStep::Kind::Clap:
                // WalkTo returns on arrival without centring the stick, so the other kinds of step
                // do it before they begin.
                Stick({});
                Pointer(true, centre);
                e = Run(step.seconds);
                Pointer(false, centre);
                // Gives the game one frame with the pointer up. It is skipped after a win or a
                // death, whose ending it would otherwise replace.
                if (e == Ending::None) e = Frame();
                break;
            case RouteStep::Kind::Tap: {
                Stick({});
                const platform::Camera* camera = platform::Camera::Main();
                if (!camera) return finish(RouteOutcome::End::Stuck, index, "no main camera");
                const Vector2 screen = camera->WorldToScreen(step.point);
                const platform::ScreenRect whole{0, 0,
                                                 static_cast<float>(platform::Screen::Width()),
                                                 static_cast<float>(platform::Screen::Height())};
                // A point outside the picture cannot be tapped, so the step fails with a reason
                // instead of sending a press beyond the screen.
                if (!whole.Contains(screen))
                    return finish(RouteOutcome::End::Stuck, index, "the point is off the screen");
                e = Tap(screen);
                break;
            }
            case RouteStep::Kind::Wait:
                Stick({});
                e = Run(step.seconds);
                break;
            case RouteStep::Kind::Stealth: {
                Stick({});
                Dusklore::Hud* hud = ThePlayer()->stage ? ThePlayer()->stage->hud : nullptr;
                const auto* toggle = world_.GetScene().FindComponent<Dusklore::StealthSwitch>();
                if (!hud || !toggle)
                    return finish(RouteOutcome::End::Stuck, index, "no stealth switch");
                // The tap is sent only to change the mode. If it is already the wanted one, the
                // step is done without running a frame.
                if (hud->Turtle() == step.on) break;
                e = Tap(platform::UiLayout::RectOf(toggle->Object()).Centre());
                // Checked once the tap's frames have run, so a switch that did not respond fails
                // here and not as a later walk at the wrong speed.
                if (e == Ending::None && hud->Turtle() != step.on)
                    return finish(RouteOutcome::End::Stuck, index,
                                  "the stealth switch did not take the tap");
                break;
            }
        }
        if (e == Ending::Stuck) return finish(RouteOutcome::End::Stuck, index, stuck);
        if (e != Ending::None) return ended(e, index);
        // Reached only by steps that were completed, so the step in which the player won, died or
        // got stuck has no entry.
        outcome.stepsDone.push_back({elapsed_, ThePlayer()->GetTransform().Position()});
    }
    return finish(RouteOutcome::End::Finished, -1);
}

}  // namespace testkit
