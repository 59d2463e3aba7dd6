#include "platform/core/SceneEvent.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// The pseudo-class a listener names to act on the target object itself.
constexpr char kObjectClass[] = "SceneObject";
constexpr char kSetActive[] = "SetActive";
}  // namespace

void SceneEvent::Invoke() const {
    // Copy: a listener may change the event it is called from.
    const std::vector<EventListener> persistent = listeners;
    for (const EventListener& l : persistent) {
        SceneObject* target = l.target;
        if (!target || target->GetScene().FindByInstanceId(l.targetId) != target) {
            Log::Write("event target " + l.targetPath + " is gone");
            continue;
        }
        if (l.className == kObjectClass) {
            target->SetActive(l.argument.flag);
            continue;
        }
        Component* c = target->GetComponentByClassName(l.className);
        const OperationInfo* op = c ? c->Class().FindOperation(l.operation) : nullptr;
        if (!op) {
            Log::Write("event target " + l.targetPath + " has no " + l.className + "." +
                       l.operation);
            continue;
        }
        op->invoke(*c, l.argument);
    }
    const std::vector<std::function<void()>> runtime = runtime_;
    for (const auto& fn : runtime) fn();
}

namespace {

Status ReadArgument(ObjectReader& r, ArgumentKind kind, EventArgument& out) {
    out.kind = kind;
    if (kind == ArgumentKind::None) {
        if (auto given = r.Take("argument")) return given->Fail("this operation takes no argument");
        return Status::Success();
    }
    if (!r.Has("argument")) return r.Missing("argument").Finish();
    switch (kind) {
        case ArgumentKind::Bool:
            r.Field("argument", out.flag);
            break;
        case ArgumentKind::Int:
            r.Field("argument", out.integer);
            break;
        case ArgumentKind::Float:
            r.Field("argument", out.number);
            break;
        case ArgumentKind::Text:
            r.Field("argument", out.text);
            break;
        case ArgumentKind::None:
            break;
    }
    return r.Ok() ? Status::Success() : r.Finish();
}

Status ReadListener(const JsonValue& v, EventListener& e) {
    ObjectReader r(v);
    r.Required("target", e.targetPath)
        .Required("component", e.className)
        .Required("operation", e.operation);
    if (!r.Ok()) return r.Finish();
    const bool onObject = e.className == kObjectClass;
    ArgumentKind argument = ArgumentKind::Bool;
    if (onObject) {
        if (e.operation != kSetActive) {
            return v.Member("operation")
                .Fail(e.className + " has no operation \"" + e.operation + "\"");
        }
    } else {
        const ClassInfo* cls = ComponentRegistry::FindByName(e.className);
        if (!cls) {
            return v.Member("component").Fail("unknown component class \"" + e.className + "\"");
        }
        const OperationInfo* op = cls->FindOperation(e.operation);
        if (!op) {
            return v.Member("operation")
                .Fail(e.className + " has no operation \"" + e.operation + "\"");
        }
        argument = op->argument;
    }
    if (Status s = ReadArgument(r, argument, e.argument); !s) return s;
    if (Status s = r.Finish(); !s) return s;

    LoadContext& ctx = LoadContext::Of(v);
    EventListener* slot = &e;
    SceneObject* self = ctx.self;
    const JsonPlace place = v.Place();
    ctx.fixups.push_back([&ctx, slot, self, place]() -> Status {
        SceneObject* target = ctx.Resolve(slot->targetPath, self);
        if (!target) return place.Fail("no object \"" + slot->targetPath + "\"");
        if (slot->className != kObjectClass && !target->GetComponentByClassName(slot->className)) {
            return place.Fail("object \"" + slot->targetPath + "\" has no " + slot->className);
        }
        slot->target = target;
        slot->targetId = target->InstanceId();
        return Status::Success();
    });
    return Status::Success();
}

}  // namespace

Status FieldTraits<SceneEvent>::Read(const JsonValue& v, SceneEvent& out) {
    if (!v.Json().is_array()) return v.Expected("a list of listeners");
    out.listeners.clear();
    out.listeners.resize(v.Json().size());
    for (std::size_t i = 0; i < out.listeners.size(); ++i) {
        if (Status s = ReadListener(v.Item(i), out.listeners[i]); !s) return s;
    }
    return Status::Success();
}

void FieldTraits<SceneEvent>::Remap(SceneEvent& e, const RemapTable& table) {
    for (EventListener& l : e.listeners) {
        if (!l.target) continue;
        auto it = table.objects.find(l.target);
        if (it != table.objects.end()) {
            l.target = it->second;
            l.targetId = it->second->InstanceId();
        }
    }
}

}  // namespace platform
