/*
 * Calls the listeners of a scene event, and reads those listeners from scene JSON. Reading checks
 * the names of class and operation at once but leaves the target for later: each listener queues a
 * fixup that finds its object and stores pointer and instance id. Remap then points the listeners
 * of a copied tree at the copies. Invoke depends on that order, since a listener whose fixup has
 * not run has no target and is skipped.
 */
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
    // A listener that can't be called is logged and passed over, so those after it still run.
    for (const EventListener& l : persistent) {
        SceneObject* target = l.target;
        if (!target || target->GetScene().FindByInstanceId(l.targetId) != target) {
            Log::Write("event target " + l.targetPath + " is gone");
            continue;
        }
        // The pseudo-class is handled before any component lookup; Read made sure that its
        // argument is a flag.
        if (l.className == kObjectClass) {
            target->SetActive(l.argument.flag);
            continue;
        }
        // Looked up on each call, so a component removed since loading leads to the log line
        // below.
        Component* c = target->GetComponentByClassName(l.className);
        const OperationInfo* op = c ? c->Class().FindOperation(l.operation) : nullptr;
        if (!op) {
            Log::Write("event target " + l.targetPath + " has no " + l.className + "." +
                       l.operation);
            continue;
        }
        op->invoke(*c, l.argument);
    }
    // Copied only now, so a function that a scene listener has just added still runs in this call,
    // while one added by a runtime function waits for the next Invoke.
    const std::vector<std::function<void()>> runtime = runtime_;
    for (const auto& fn : runtime) fn();
}

namespace {

// The kind comes from the operation, not from the JSON, and decides which one member of `out` is
// filled. A missing argument arrives here as null, which suits None but fails for Bool and Text.
Status ReadArgument(const nlohmann::json& j, ArgumentKind kind, EventArgument& out) {
    out.kind = kind;
    switch (kind) {
        case ArgumentKind::None:
            if (!j.is_null()) return Status::Failure("this operation takes no argument");
            return Status::Success();
        case ArgumentKind::Bool:
            if (!j.is_boolean()) return fields::Expected("true or false", j);
            out.flag = j.get<bool>();
            return Status::Success();
        case ArgumentKind::Int:
            return fields::ReadInt(j, out.integer);
        case ArgumentKind::Float:
            return fields::ReadFloat(j, out.number);
        case ArgumentKind::Text:
            if (!j.is_string()) return fields::Expected("a text", j);
            out.text = j.get<std::string>();
            return Status::Success();
    }
    return Status::Success();
}

}  // namespace

Status FieldTraits<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    if (!j.is_array()) return fields::Expected("a list of listeners", j);
    out.listeners.clear();
    // Sized once, before the loop: the fixups keep pointers to these elements, so the list must
    // neither grow nor move until they have run.
    out.listeners.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& l = j[i];
        const std::string at = "[" + std::to_string(i) + "]";
        if (!l.is_object()) return Status::Failure(at + ": expected a listener object");
        // A misspelt key fails the load instead of being ignored.
        for (auto it = l.begin(); it != l.end(); ++it) {
            const std::string& k = it.key();
            if (k != "target" && k != "component" && k != "operation" && k != "argument") {
                return Status::Failure(at + ": unknown listener key \"" + k + "\"");
            }
        }
        // Each `contains` comes first because operator[] on a const json must not be given a
        // missing key.
        if (!l.contains("target") || !l["target"].is_string() || !l.contains("component") ||
            !l["component"].is_string() || !l.contains("operation") ||
            !l["operation"].is_string()) {
            return Status::Failure(at + ": a listener needs texts target, component, operation");
        }
        EventListener& e = out.listeners[i];
        e.targetPath = l["target"].get<std::string>();
        e.className = l["component"].get<std::string>();
        e.operation = l["operation"].get<std::string>();
        const bool onObject = e.className == kObjectClass;
        // The kind SetActive takes; for a component class the operation's own kind replaces it
        // below.
        ArgumentKind argument = ArgumentKind::Bool;
        if (onObject) {
            if (e.operation != kSetActive) {
                return Status::Failure(at + ": " + e.className + " has no operation \"" +
                                       e.operation + "\"");
            }
        } else {
            const ClassInfo* cls = ComponentRegistry::FindByName(e.className);
            if (!cls)
                return Status::Failure(at + ": unknown component class \"" + e.className + "\"");
            const OperationInfo* op = cls->FindOperation(e.operation);
            if (!op) {
                return Status::Failure(at + ": " + e.className + " has no operation \"" +
                                       e.operation + "\"");
            }
            argument = op->argument;
        }
        const nlohmann::json arg = l.contains("argument") ? l["argument"] : nlohmann::json();
        if (Status s = ReadArgument(arg, argument, e.argument); !s) {
            return Status::Failure(at + " argument: " + s.Error());
        }
        // The fixup runs after this loop has ended, so it copies `where` and `self`; by then
        // ctx.self may belong to another component. `slot` and `context` stay plain pointers and
        // must outlive the wait.
        EventListener* slot = &e;
        const std::string where = ctx.where + at;
        LoadContext* context = &ctx;
        SceneObject* self = ctx.self;
        ctx.fixups.push_back([=]() -> Status {
            LoadContext local{context->scene, self, where, {}};
            SceneObject* target = local.Resolve(slot->targetPath);
            if (!target) return Status::Failure(where + ": no object \"" + slot->targetPath + "\"");
            // Only now is the object known, so only now can a missing component be reported.
            if (slot->className != kObjectClass &&
                !target->GetComponentByClassName(slot->className)) {
                return Status::Failure(where + ": object \"" + slot->targetPath + "\" has no " +
                                       slot->className);
            }
            slot->target = target;
            slot->targetId = target->InstanceId();
            return Status::Success();
        });
    }
    return Status::Success();
}

// A target inside the copied tree moves to its copy, with the id updated alongside the pointer;
// one outside the tree is not in the table and stays shared with the original.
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
