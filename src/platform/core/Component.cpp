#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
Scene& Component::GetScene() const {
    return object_->GetScene();
}

const std::string& Component::ClassName() const {
    static const std::string unregistered = "(unregistered component)";
    return class_ ? class_->name : unregistered;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !object_->GetScene().IsLive() || !object_->ActiveInHierarchy()) return;
    if (enabled)
        object_->ActivateComponent(*this);
    else if (awoken_)
        OnDisable();
}

void Component::StartSequence(Sequence sequence) {
    if (!sequence.Valid() || destroyed_ || !object_->ActiveInHierarchy()) return;
    sequences_.push_back(std::move(sequence));
    // Begin may start further sequences on this component and so move the vector.
    ++sequenceDepth_;
    sequences_.back().Begin(*this);
    --sequenceDepth_;
    // The scheduler visits only components with a sequence waiting, so one that ended in its
    // first step is dropped here, once nothing of this component runs.
    if (sequenceDepth_ == 0) std::erase_if(sequences_, [](const Sequence& s) { return s.Done(); });
}

void Component::StopAllSequences() {
    // A sequence may stop its own component's sequences while it runs, so frames are not freed
    // here: they are marked stopped and freed at the end of the frame.
    for (Sequence& s : sequences_) {
        s.MarkStopped();
        Sequence::Graveyard().push_back(std::move(s));
    }
    sequences_.clear();
}

int Component::RunningSequenceCount() const {
    int n = 0;
    for (const Sequence& s : sequences_) n += s.Done() ? 0 : 1;
    return n;
}

void Component::ResumeSequences(WaitKind kind, std::int64_t frame, double now) {
    // Only sequences already waiting when the pass began; new ones wait for their next turn.
    const std::size_t count = sequences_.size();
    ++sequenceDepth_;
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        Sequence& s = sequences_[i];
        if (s.Done()) continue;
        const SequenceState& st = s.State();
        if (st.wait != kind) continue;
        bool ready = false;
        switch (kind) {
            case WaitKind::Frame:
                ready = st.suspendedFrame < frame;
                break;
            case WaitKind::Seconds:
                ready = st.suspendedFrame < frame && now + 1e-6 >= st.resumeAt;
                break;
            case WaitKind::EndOfFrame:
                ready = st.suspendedFrame <= frame;
                break;
            case WaitKind::None:
                break;
        }
        if (ready) sequences_[i].Resume();
        if (destroyed_ || sequences_.empty()) break;
    }
    --sequenceDepth_;
    std::erase_if(sequences_, [](const Sequence& s) { return s.Done(); });
}

bool Component::WaitsFor(WaitKind kind) const {
    for (const Sequence& s : sequences_) {
        if (!s.Done() && s.State().wait == kind) return true;
    }
    return false;
}

}  // namespace platform
