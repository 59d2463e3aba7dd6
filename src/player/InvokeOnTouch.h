#pragma once

#include "platform/core/SceneEvent.h"
#include "player/Touchable.h"

namespace Dusklore {

// A touch target whose reactions are wired in the scene. It follows one touch at a time:
// only a touch that begins on the object can end on it. An object without a 2D collider
// counts as covering the whole screen.
class InvokeOnTouch : public Touchable {
  public:
    // An ordered list of listeners without arguments, set in the scene.
    using TouchEvent = platform::SceneEvent;

    // A touch begins on the object.
    TouchEvent m_began;
    // A touch moves over the object, wherever it began.
    TouchEvent m_moved;
    // A touch that began on the object leaves it or ends on it.
    TouchEvent m_ended;
    // A touch that began on the object ends on it.
    TouchEvent m_touched;

    static void Describe(platform::ClassBuilder<InvokeOnTouch>& d);

    const TouchEvent& onTouchBegan() const { return m_began; }
    void SetOnTouchBegan(TouchEvent e) { m_began = std::move(e); }
    const TouchEvent& onTouchMoved() const { return m_moved; }
    void SetOnTouchMoved(TouchEvent e) { m_moved = std::move(e); }
    const TouchEvent& onTouchEnded() const { return m_ended; }
    void SetOnTouchEnded(TouchEvent e) { m_ended = std::move(e); }

  protected:
    void touchBegan(platform::Vector2 pos) override;
    void touchMoved(platform::Vector2 pos) override;
    void touchEnded(platform::Vector2 pos) override;
    void touched() override;

  private:
    bool isInside(platform::Vector2 pos) const;

    // True while the current touch began on the object and has not left it.
    bool stillInside = false;
};

}  // namespace Dusklore
