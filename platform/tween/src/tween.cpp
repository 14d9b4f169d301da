/*
 * Turns named-parameter requests on scene objects into ObjectTween records and hands them to the
 * world's TweenSystem, which runs them. The request calls differ only in the RequestSpec and
 * TweenKind they pass to Submit; the spec tells RequestReader which names count and which default
 * curve applies. Submit reads the parameters first, so bad ones are reported even when no system
 * is installed, then drops a request without a usable target, and only then fills in the fields
 * its kind needs. Stop and IsTweening skip the reader and ask the system directly by object id.
 */
#include "bf/tween/tween.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/tween/tween_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace bf::tween {

namespace {

// What one kind of request reads from its parameters.
struct RequestSpec {
  std::string_view name;
  std::string_view vectorName;  // "position", "scale" or "amount"
  bool numberFillsVector;       // a plain number for the vector sets all three axes
  bool usesEase;
  bool usesLocal;
  Ease defaultEase;
};

// Read uses this list only to choose the warning: "islocal" on ScaleTo is reported as not used,
// "tiem" as unknown. A new parameter needs an entry here as well as a branch in Read.
constexpr std::array<std::string_view, 12> kKnownNames = {
    "x",    "y",     "z",        "position", "scale",   "amount",
    "time", "delay", "easetype", "looptype", "islocal", "ignoretimescale"};

struct Request {
  glm::vec3 vector{0.f};
  // Axes that got a usable value. It keeps a requested 0 apart from an axis left out, since vector
  // holds 0 in both cases.
  glm::bvec3 given{false};
  float time = 1.f;
  float delay = 0.f;
  Ease ease = Ease::linear;
  LoopType loop = LoopType::none;
  bool local = false;
  bool unscaled = false;
};

class RequestReader {
 public:
  RequestReader(const RequestSpec& spec, const GameObject& object) : spec_(spec), object_(object) {}

  Request Read(const TweenArgs& args) {
    Request r;
    r.ease = spec_.defaultEase;
    // Single axes wait here until the loop ends, so they override the vector wherever they stand
    // in the list: {"x", 5} before or after "position" (1, 2, 3) gives (5, 2, 3).
    std::array<std::optional<float>, 3> axes;
    for (const TweenArg& arg : args.entries()) {
      const std::string& n = arg.name;
      if (n == "x" || n == "y" || n == "z") {
        if (auto v = Number(arg)) axes[static_cast<size_t>(n[0] - 'x')] = *v;
      } else if (n == spec_.vectorName) {
        ReadVector(arg, r);
      } else if (n == "time") {
        if (auto v = Seconds(arg)) r.time = *v;
      } else if (n == "delay") {
        if (auto v = Seconds(arg)) r.delay = *v;
      } else if (n == "easetype" && spec_.usesEase) {
        if (auto s = Text(arg)) {
          if (auto e = ParseEase(*s))
            r.ease = *e;
          else
            Warn("unknown easetype {} (using {})", arg.value.Describe(), EaseName(spec_.defaultEase));
        }
      } else if (n == "looptype") {
        if (auto s = Text(arg)) {
          if (auto l = ParseLoopType(*s))
            r.loop = *l;
          else
            Warn("unknown looptype {} (expected none, loop or pingPong; using none)", arg.value.Describe());
        }
      } else if (n == "islocal" && spec_.usesLocal) {
        if (auto b = Flag(arg)) r.local = *b;
      } else if (n == "ignoretimescale") {
        if (auto b = Flag(arg)) r.unscaled = *b;
      } else if (std::find(kKnownNames.begin(), kKnownNames.end(), n) != kKnownNames.end()) {
        Warn("parameter '{}' is not used by this request (ignored)", n);
      } else {
        Warn("unknown parameter '{}' (ignored)", n);
      }
    }
    for (int i = 0; i < 3; ++i)
      if (axes[static_cast<size_t>(i)]) {
        r.vector[i] = *axes[static_cast<size_t>(i)];
        r.given[i] = true;
      }
    return r;
  }

  template <class... Args>
  void Warn(fmt::format_string<Args...> f, Args&&... args) {
    log::Warning("Tween.{} on '{}': {}", spec_.name, object_.name(),
                 fmt::format(f, std::forward<Args>(args)...));
  }

 private:
  // An empty result makes Read leave its field alone, so the default or an earlier valid entry of
  // the same name stands: a time of 2 followed by a time of NaN stays 2.
  std::optional<float> Number(const TweenArg& arg) {
    const float* v = arg.value.number();
    if (!v || !std::isfinite(*v)) {
      Warn("parameter '{}' must be a finite number, got {} (ignored)", arg.name, arg.value.Describe());
      return std::nullopt;
    }
    return *v;
  }
  std::optional<float> Seconds(const TweenArg& arg) {
    auto v = Number(arg);
    // Number has already warned when v is empty, so only a negative value is reported here; 0
    // passes.
    if (v && *v < 0.f) {
      Warn("parameter '{}' must not be negative, got {} (ignored)", arg.name, *v);
      return std::nullopt;
    }
    return v;
  }
  std::optional<std::string> Text(const TweenArg& arg) {
    if (const std::string* s = arg.value.text()) return *s;
    Warn("parameter '{}' must be a text, got {} (ignored)", arg.name, arg.value.Describe());
    return std::nullopt;
  }
  std::optional<bool> Flag(const TweenArg& arg) {
    if (const bool* b = arg.value.flag()) return *b;
    Warn("parameter '{}' must be true or false, got {} (ignored)", arg.name, arg.value.Describe());
    return std::nullopt;
  }
  void ReadVector(const TweenArg& arg, Request& r) {
    if (const glm::vec3* v = arg.value.vector()) {
      // One non-finite component rejects the whole vector: control drops to the warning below, and
      // r keeps what it had.
      if (std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)) {
        r.vector = *v;
        r.given = glm::bvec3(true);
        return;
      }
    } else if (const float* n = arg.value.number(); n && spec_.numberFillsVector && std::isfinite(*n)) {
      r.vector = glm::vec3(*n);
      r.given = glm::bvec3(true);
      return;
    }
    Warn("parameter '{}' must be {}, got {} (ignored)", arg.name,
         spec_.numberFillsVector ? "a vector or a number" : "a vector", arg.value.Describe());
  }

  const RequestSpec& spec_;
  const GameObject& object_;
};

constexpr RequestSpec kRotateBy{"RotateBy", "amount", false, true, false, Ease::easeOutExpo};
constexpr RequestSpec kScaleTo{"ScaleTo", "scale", true, true, false, Ease::easeOutExpo};
constexpr RequestSpec kPunchScale{"PunchScale", "amount", true, false, false, Ease::linear};
constexpr RequestSpec kScalePulse{"ScalePulse", "amount", true, true, false, Ease::linear};
constexpr RequestSpec kMoveTo{"MoveTo", "position", false, true, true, Ease::easeOutExpo};
constexpr RequestSpec kMoveFrom{"MoveFrom", "position", false, true, true, Ease::easeOutExpo};

ObjectTween Make(const GameObject& object, TweenKind kind, const Request& r) {
  ObjectTween t;
  t.object = object.id();
  t.kind = kind;
  t.ease = r.ease;
  t.clock = TweenClock(r.time, r.delay, r.loop);
  t.local = r.local;
  t.unscaled = r.unscaled;
  return t;
}

// Reads the request and hands it to the world's system; nothing when the request has no target.
void Submit(const RequestSpec& spec, GameObject& object, const TweenArgs& args, TweenKind kind) {
  RequestReader reader(spec, object);
  const Request r = reader.Read(args);
  if (!glm::any(r.given)) {
    reader.Warn("no '{}' or 'x', 'y', 'z' given: nothing to tween", spec.vectorName);
    return;
  }
  TweenSystem* system = TweenSystem::Find(object.world());
  if (!system) {
    // The flag is shared by the whole process, so one message covers every object, request kind
    // and world.
    static bool reported = false;  // a spinner asks every frame: say it once
    if (!reported) reader.Warn("tweens are not installed in this world (InstallTweens); request dropped");
    reported = true;
    return;
  }
  ObjectTween t = Make(object, kind, r);
  switch (kind) {
    case TweenKind::RotateBy:
      // Turns become degrees: 0.5 gives 180. Axes left out are 0 and so add no turn, which is why
      // given is not passed on here.
      t.amount = r.vector * 360.f;
      break;
    case TweenKind::Punch:
    case TweenKind::Pulse:
      t.amount = r.vector;
      break;
    case TweenKind::Move:
      // Both moves share TweenKind::Move, so the address of the spec tells them apart; Submit must
      // be passed kMoveFrom itself, as a copy would run as a MoveTo.
      if (&spec == &kMoveFrom) {
        // The run goes from the given place back to where the object is now.
        Transform& tr = object.transform();
        const glm::vec3 here = r.local ? tr.localPosition() : tr.position();
        // Axes left out start where the object already is and so stand still: at (1, 2, 3) with
        // only y = 10 given, the run goes from (1, 10, 3) to (1, 2, 3).
        t.from = glm::vec3(r.given.x ? r.vector.x : here.x, r.given.y ? r.vector.y : here.y,
                           r.given.z ? r.vector.z : here.z);
        t.to = here;
        t.captured = true;
        // The object jumps at once, even when a delay follows; its old place had to be read before
        // this, or the end point would be lost.
        if (r.local)
          tr.SetLocalPosition(t.from);
        else
          tr.SetPosition(t.from);
        break;
      }
      // MoveTo fills the same two fields as ScaleTo.
      [[fallthrough]];
    case TweenKind::ScaleTo:
      t.target = r.vector;
      t.given = r.given;
      break;
  }
  system->Add(std::move(t));
}

}  // namespace

void Tween::RotateBy(GameObject& object, const TweenArgs& args) {
  Submit(kRotateBy, object, args, TweenKind::RotateBy);
}
void Tween::ScaleTo(GameObject& object, const TweenArgs& args) {
  Submit(kScaleTo, object, args, TweenKind::ScaleTo);
}
void Tween::PunchScale(GameObject& object, const TweenArgs& args) {
  Submit(kPunchScale, object, args, TweenKind::Punch);
}
void Tween::ScalePulse(GameObject& object, const TweenArgs& args) {
  Submit(kScalePulse, object, args, TweenKind::Pulse);
}
void Tween::MoveTo(GameObject& object, const TweenArgs& args) {
  Submit(kMoveTo, object, args, TweenKind::Move);
}
void Tween::MoveFrom(GameObject& object, const TweenArgs& args) {
  Submit(kMoveFrom, object, args, TweenKind::Move);
}

void Tween::Stop(GameObject& object) {
  if (TweenSystem* system = TweenSystem::Find(object.world())) system->Stop(object.id());
}

bool Tween::IsTweening(const GameObject& object) {
  const TweenSystem* system = TweenSystem::Find(object.world());
  return system && system->IsTweening(object.id());
}

}  // namespace bf::tween
