/*
 * Plays a controller's layered state machines on an object. Each Advance first moves all layers
 * through time, firing transitions and gathering the clip events passed, then blends the sampled
 * curves layer by layer over the rest values and writes the result, and last sends the events, so
 * receivers see the new pose. Setting a controller resets parameters, weights and layers; the
 * objects it drives are looked up at the next Advance. Parameters set from outside take effect
 * only when the layers next step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/ControllerLibrary.h"
#include "engine/base/Fault.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

namespace {

// More than this many transitions of one layer in one frame means states that hand over to
// each other without end; the rest of the frame then just plays.
constexpr int maxTransitionsPerFrame = 8;
// In seconds. Frame times add up with rounding errors, so exit times, fade ends and the end of a
// frame count as reached when they are this close.
constexpr double timeTolerance = 1e-7;

// A state without a clip counts as having length 0, which the callers treat as a clip that is
// already over.
double ClipLength(const AnimationClip* clip) { return clip ? clip->length : 0.0; }

// "<file>:<line>: " for a settings node from a scene file.
std::string Where(const Node& node) {
  // Nodes that do not come from a file get no prefix.
  if (node.source.empty()) return "";
  return node.source + ":" + std::to_string(node.line) + ": ";
}

// Looks for int, then float, then string, and takes the first one present. With none of them arg
// stays as it was and the result is still true, since a cue may go without an argument; only a
// malformed number gives false.
bool ReadArg(const Node& node, Arg& arg) {
  if (const std::string* s = node.Find("int")) {
    int v = 0;
    if (!ParseInt(*s, v)) return false;
    arg = v;
  } else if (const std::string* f = node.Find("float")) {
    float v = 0;
    if (!ParseFloat(*f, v)) return false;
    arg = v;
  } else if (const std::string* t = node.Find("string")) {
    arg = *t;
  }
  return true;
}

}  // namespace

// Copies the playback state but not what Bind works out: targets and rest values belong to the
// other Animator's objects, so the copy has to find its own on its first Advance. Pending events
// are left behind too.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      controllerPath(other.controllerPath),
      parameters(other.parameters),
      weights(other.weights),
      layers(other.layers),
      cues(other.cues) {}

void Animator::Configure(const Node& node) {
  Component::Configure(node);
  controllerPath = node.Get("controller");
  bool on = Enabled();
  SettingsReader(node, "Animator").Read("enabled", on);
  if (!on) SetEnabled(false);
  for (const Node& child : node.children) {
    if (child.tag == "cue") {
      Arg arg;
      std::string cue = child.Get("name");
      std::string call = child.Get("call");
      if (cue.empty() || call.empty() || !ReadArg(child, arg)) {
        Log::Error(Where(child) +
                   "Animator cue needs a name, a call and at most one well-formed argument");
        continue;
      }
      BindCue(std::move(cue), std::move(call), std::move(arg));
    } else if (child.tag != "bool" && child.tag != "layer") {
      // bool and layer children are accepted silently here because they can be checked only
      // against a loaded controller; Awake reads them.
      Log::Error(Where(child) + "Animator has no setting <" + child.tag + ">");
    }
  }
}

void Animator::Awake() {
  // An Animator that already has a controller, for example a copy, keeps its present parameters
  // and layers: loading again would reset them, and the starting values below would overwrite
  // them.
  if (controller || controllerPath.empty()) return;
  // Must come before the starting values, because setting a controller resets parameters, weights
  // and states to the controller's defaults.
  SetControllerPath(controllerPath);
  if (!controller) return;
  // Starting values from the scene file.
  for (const Node* b : Settings().Children("bool")) {
    const std::string value = b->Get("value", "false");
    bool on = false;
    if (!ParseBool(value, on))
      Log::Error(Where(*b) + Describe() + ": bool value must be true or false, not \"" + value +
                 "\"");
    SetBool(b->Get("name"), on);
  }
  for (const Node* l : Settings().Children("layer")) {
    int index = GetLayerIndex(l->Get("name"));
    if (index < 0) {
      Log::Error(Where(*l) + Describe() + ": no layer \"" + l->Get("name") + "\"");
      continue;
    }
    if (const std::string* w = l->Find("weight")) {
      float weight = 0;
      if (ParseFloat(*w, weight))
        SetLayerWeight(index, weight);
      else
        Log::Error(Where(*l) + Describe() + ": layer weight must be a number, not \"" + *w + "\"");
    }
    if (const std::string* s = l->Find("state")) Play(*s, index);
  }
}

void Animator::AnimationUpdate() { Advance(GetWorld().DeltaTime()); }

void Animator::SetControllerPath(std::string_view path) {
  controllerPath = std::string(path);
  Resources* resources = GetWorld().GetResources();
  if (!resources) {
    Log::Error(Describe() + ": no resources to load " + controllerPath + " from");
    // Drops the former controller as well, so a failed load does not leave the old animation
    // playing under the new path.
    SetController(nullptr);
    return;
  }
  SetController(ControllerLibrary::Of(*resources).Load(*resources, controllerPath));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller = std::move(c);
  ResetPlayback();
}

// Brings parameters, weights and layers back to the controller's own defaults, one entry per
// parameter or layer in the controller's order, so its indices work here too. Clearing bound makes
// the next Advance look up the targets again. Cues are kept, since they belong to the scene and
// not to the controller.
void Animator::ResetPlayback() {
  bound = false;
  parameters.clear();
  weights.clear();
  layers.clear();
  if (!controller) return;
  for (const Parameter& p : controller->parameters) parameters.push_back(p.defaultValue ? 1 : 0);
  for (const Layer& l : controller->layers) {
    weights.push_back(l.weight);
    LayerPlayback playback;
    // A layer without states keeps the playback's initial state, and stepping and blending pass
    // over any layer whose state is below 0.
    if (!l.states.empty()) playback.current.state = l.defaultState;
    layers.push_back(playback);
  }
}

// Parameters.

int Animator::ParameterIndex(std::string_view name, ParameterKind kind, const char* use) const {
  // Checks the kind as well as the name, so SetBool on a trigger is refused with a warning and not
  // stored. `use` is only the word for that warning.
  int p = controller ? controller->FindParameter(name) : -1;
  if (p < 0) {
    Log::Warning(Describe() + ": no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  if (controller->parameters[p].kind != kind) {
    Log::Warning(Describe() + ": parameter \"" + std::string(name) + "\" is not a " + use);
    return -1;
  }
  return p;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int p = ParameterIndex(name, ParameterKind::Bool, "bool"); p >= 0)
    parameters[p] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  int p = ParameterIndex(name, ParameterKind::Bool, "bool");
  return p >= 0 && parameters[p] != 0;
}

void Animator::SetTrigger(std::string_view name) {
  // The trigger stays set until a transition that tests it fires or ResetTrigger clears it, so one
  // set during a cross-fade can still fire afterwards.
  if (int p = ParameterIndex(name, ParameterKind::Trigger, "trigger"); p >= 0) parameters[p] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int p = ParameterIndex(name, ParameterKind::Trigger, "trigger"); p >= 0) parameters[p] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  int p = ParameterIndex(name, ParameterKind::Trigger, "trigger");
  return p >= 0 && parameters[p] != 0;
}

// Layers.

int Animator::GetLayerIndex(std::string_view name) const {
  return controller ? controller->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning(Describe() + ": no layer " + std::to_string(layer));
    return;
  }
  // Weights are kept within 0 to 1; a request for 1.5 is stored as 1.
  weights[layer] = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(std::string_view layer, float weight) {
  int index = GetLayerIndex(layer);
  if (index < 0) {
    Log::Warning(Describe() + ": no layer \"" + std::string(layer) + "\"");
    return;
  }
  SetLayerWeight(index, weight);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < LayerCount() ? weights[layer] : 0.0f;
}

float Animator::GetLayerWeight(std::string_view layer) const {
  return GetLayerWeight(GetLayerIndex(layer));
}

// Returns a reference, so the missing case needs a string that outlives the call. Otherwise the
// name belongs to the controller and is valid as long as that is.
const std::string& Animator::CurrentStateName(int layer) const {
  static const std::string none;
  if (layer < 0 || layer >= LayerCount() || layers[layer].current.state < 0) return none;
  return controller->layers[layer].states[layers[layer].current.state].name;
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount() || layers[layer].current.state < 0) return 0;
  const Layer& l = controller->layers[layer];
  double length = ClipLength(controller->ClipOf(l.states[layers[layer].current.state]));
  // Uses the running time, not the place within the loop: 5 seconds into a looping 2-second clip
  // gives 2.5. With no length to divide by, the state counts as finished and gives 1.
  return length > 0 ? static_cast<float>(layers[layer].current.time / length) : 1.0f;
}

void Animator::Play(std::string_view state, int layer) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning(Describe() + ": no layer " + std::to_string(layer));
    return;
  }
  int s = controller->layers[layer].FindState(state);
  if (s < 0) {
    Log::Warning(Describe() + ": no state \"" + std::string(state) + "\" in layer \"" +
                 controller->layers[layer].name + "\"");
    return;
  }
  // Starts over with a new playback, which drops a cross-fade in progress and restarts the state
  // even if it was already the current one. Parameters and set triggers stay as they are.
  layers[layer] = LayerPlayback{};
  layers[layer].current.state = s;
}

void Animator::BindCue(std::string cue, std::string operation, Arg arg) {
  cues.push_back({std::move(cue), std::move(operation), std::move(arg)});
}

// Playback.

void Animator::Bind() {
  bound = true;
  GameObject& root = GetGameObject();
  const std::vector<Channel>& channels = controller->channels;
  // The sprite table is filled before the targets are bound, because each target is given its
  // address.
  sprites.clear();
  Resources* resources = GetWorld().GetResources();
  for (const std::string& path : controller->sprites) {
    std::shared_ptr<const Picture> picture = resources ? resources->LoadPicture(path) : nullptr;
    if (!picture) Log::Warning(Describe() + ": no picture " + path);
    // A picture that failed to load still takes its place as null, since sprite values are indices
    // into this table and would otherwise point at the wrong picture.
    sprites.push_back(std::move(picture));
  }
  targets.assign(channels.size(), ChannelTarget{});
  rest.assign(channels.size(), AnimValue{});
  for (size_t i = 0; i < channels.size(); ++i) {
    std::string missing = targets[i].Bind(root, channels[i], &sprites);
    if (!missing.empty())
      Log::Warning(Describe() + ": " + missing + " for " +
                   std::string(InfoOf(channels[i].property).name));
    // The rest value is what the object shows at this moment, before this binding has written
    // anything. Layers with part weight and channels fading in or out blend against it.
    rest[i] = targets[i].Read(root);
  }
  blended.assign(channels.size(), AnimValue{});
  layerValue.assign(channels.size(), AnimValue{});
  touched.assign(channels.size(), 0);
  fromMark.assign(channels.size(), 0);
  toMark.assign(channels.size(), 0);
  doneMark.assign(channels.size(), 0);
  // Marks of 0 mean "not in this frame" or "not in this layer"; both counters are raised before
  // use, so the first real mark is 1.
  frameMark = layerMark = 0;
}

void Animator::Advance(float dt) {
  if (!controller) return;
  if (!bound) Bind();
  pending.clear();
  // A negative frame time counts as 0, so time does not run backwards here.
  double seconds = std::max(0.0f, dt);
  // All layers step before anything is blended. They share the parameters, so a trigger used up by
  // an earlier layer is no longer set for a later one in the same frame.
  for (int i = 0; i < LayerCount(); ++i) StepLayer(i, seconds);
  ApplyPose();
  if (!pending.empty()) {
    // Keeps the clips alive even if a receiver gives this Animator another controller.
    std::shared_ptr<const AnimatorController> keep = controller;
    DispatchEvents(*keep);
  }
}

// Every condition must hold, and a transition without conditions always passes. Bools and triggers
// are both stored as numbers, with anything but 0 meaning set.
bool Animator::ConditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    bool on = parameters[c.parameter] != 0;
    if (c.kind == Condition::Kind::IsFalse ? on : !on) return false;
  }
  return true;
}

bool Animator::ExitReached(const Layer& layer, const Playhead& head, const Transition& t) const {
  if (!t.exitTime) return true;
  double length = ClipLength(controller->ClipOf(layer.states[head.state]));
  // The exit time is a share of the clip length measured on running time: 0.9 of a 2-second clip
  // is 1.8 seconds, and 1.5 means halfway through the second round of a loop. A state with no
  // length has nothing to wait for and may leave at once.
  return length <= 0 || head.time >= *t.exitTime * length - timeTolerance;
}

const Transition* Animator::DueTransition(const Layer& layer, const Playhead& head) const {
  if (layer.transitions.empty()) return nullptr;
  // Transitions from any state are asked before the state's own, and within each list the first
  // that is due wins, so the order in the controller is the priority.
  for (int i : layer.anyStateTransitions) {
    const Transition& t = layer.transitions[i];
    // Without this a transition whose bool stays true would enter its own target again and again
    // and hold it at its start.
    if (t.to == head.state && !t.toSelf) continue;
    if (ConditionsHold(t) && ExitReached(layer, head, t)) return &t;
  }
  for (int i : layer.states[head.state].transitions) {
    const Transition& t = layer.transitions[i];
    if (ConditionsHold(t) && ExitReached(layer, head, t)) return &t;
  }
  return nullptr;
}

// Seconds until an exit time is reached whose transition could fire then.
double Animator::TimeToNextExit(const Layer& layer, const Playhead& head) const {
  // Infinity means no exit lies ahead, so the caller's minimum falls back to the time left in the
  // frame.
  double best = std::numeric_limits<double>::infinity();
  if (layer.transitions.empty()) return best;
  const State& state = layer.states[head.state];
  double length = ClipLength(controller->ClipOf(state));
  if (length <= 0 || state.speed <= 0) return best;
  auto consider = [&](const Transition& t) {
    // Parameters cannot become set while a layer steps, so a transition whose conditions fail now
    // need not cut the step short.
    if (!t.exitTime || !ConditionsHold(t)) return;
    // Converts clip time to real time. With an exit at 0.75 of a 2-second clip, the head at 1 and
    // speed 2, the wait is (1.5 - 1) / 2 = 0.25 seconds. Exits already passed are left out, as
    // they would give a step of zero or less.
    double wait = (*t.exitTime * length - head.time) / state.speed;
    if (wait > 0) best = std::min(best, wait);
  };
  for (int i : layer.anyStateTransitions) {
    const Transition& t = layer.transitions[i];
    if (t.to != head.state || t.toSelf) consider(t);
  }
  for (int i : state.transitions) consider(layer.transitions[i]);
  return best;
}

// An exit time counts as reached a hair before it (frame times add up in floating point); the
// events standing at the exit point itself still belong to the state being left.
void Animator::PlayToExit(const Layer& layer, Playhead& head, const Transition& t) {
  if (!t.exitTime) return;
  const AnimationClip* clip = controller->ClipOf(layer.states[head.state]);
  if (!clip || clip->events.empty() || clip->length <= 0) return;
  // Only the sliver that the tolerance skipped is played here; a larger gap means the exit was not
  // reached by time, and a gap of 0 or less means its events were passed already.
  double gap = *t.exitTime * clip->length - head.time;
  if (gap <= 0 || gap > timeTolerance) return;
  CollectEvents(*clip, head.time, head.local, gap, head.fresh);
  head.time += gap;
  head.fresh = false;
}

void Animator::Fire(LayerPlayback& playback, const Transition& t) {
  // A trigger is used up by the transition it fires.
  for (const Condition& c : t.conditions)
    if (c.kind == Condition::Kind::Trigger) parameters[c.parameter] = 0;
  if (t.duration > 0) {
    // The old state is kept so it can go on playing while it fades out. StepLayer fires only when
    // no fade is running, so no earlier `previous` is lost.
    playback.previous = playback.current;
    playback.fadeElapsed = 0;
    playback.fadeDuration = t.duration;
  } else {
    playback.fadeDuration = 0;
  }
  // The new state begins at time 0 and is marked fresh, which lets events standing exactly at 0 be
  // collected.
  playback.current = Playhead{t.to, 0, 0, true};
}

// Splits the frame at each exit time and fade end, so the result does not depend on where frames
// fall. Take a 1-second clip at 0.95 with an exit at 1, a fade of 0.25 and a frame of 0.1: the
// first step is 0.05, the transition fires, and the other 0.05 plays the new state and brings the
// fade to 0.05 of 0.25.
void Animator::StepLayer(int index, double dt) {
  const Layer& layer = controller->layers[index];
  LayerPlayback& playback = layers[index];
  if (playback.current.state < 0) return;
  // A layer with weight 0 still keeps time and changes state, but its clip events are not sent.
  bool collect = weights[index] > 0;
  double remaining = dt;
  int fired = 0;
  for (;;) {
    // No transition is considered during a cross-fade; those that are due wait until it ends.
    if (!playback.Fading() && fired < maxTransitionsPerFrame) {
      if (const Transition* t = DueTransition(layer, playback.current)) {
        if (collect) PlayToExit(layer, playback.current, *t);
        Fire(playback, *t);
        ++fired;
        continue;
      }
    }
    // Play up to the next moment something can change: the end of the frame, of a
    // cross-fade, or an exit time.
    double step = remaining;
    if (playback.Fading())
      step = std::min(step, double(playback.fadeDuration - playback.fadeElapsed));
    else if (fired < maxTransitionsPerFrame)
      step = std::min(step, TimeToNextExit(layer, playback.current));
    step = std::max(step, 0.0);
    AdvanceHead(playback.current, layer, step, collect);
    // Both states play on during the fade, and both may send events. Setting fadeDuration to 0
    // ends the fade and lets transitions be checked again.
    if (playback.Fading()) {
      AdvanceHead(playback.previous, layer, step, collect);
      playback.fadeElapsed += static_cast<float>(step);
      if (playback.fadeElapsed >= playback.fadeDuration - timeTolerance) playback.fadeDuration = 0;
    }
    remaining -= step;
    // A transition that falls due right at the end of the frame still fires in it, so the pose
    // already shows the new state or the start of its fade. The limit on transitions is tested
    // here too, or the loop could go round without end.
    if (remaining <= timeTolerance) {
      if (!playback.Fading() && fired < maxTransitionsPerFrame &&
          DueTransition(layer, playback.current))
        continue;
      break;
    }
  }
}

void Animator::AdvanceHead(Playhead& head, const Layer& layer, double seconds, bool collectEvents) {
  const State& state = layer.states[head.state];
  double delta = seconds * state.speed;
  const AnimationClip* clip = controller->ClipOf(state);
  // Events are collected before the head moves, since the range runs from its present position.
  // The fresh flag is passed on and then cleared, so an event at the start is taken once.
  if (collectEvents && clip && !clip->events.empty())
    CollectEvents(*clip, head.time, head.local, delta, head.fresh);
  head.time += delta;
  head.fresh = false;
  if (!clip || clip->length <= 0) return;
  double length = clip->length;
  // time keeps counting past the end, which exit times above 1 rely on, while local is the
  // position to sample. A clip that does not loop holds local at its end; a looping 2-second clip
  // at local 1.5 moved by 0.75 lands on 0.25.
  if (!clip->loop) {
    head.local = std::min(head.time, length);
  } else {
    head.local += delta;
    if (head.local >= length) head.local = std::fmod(head.local, length);
  }
}

// Every event whose time is passed between from and from + delta, each at most once, in the
// order they are passed.
void Animator::CollectEvents(const AnimationClip& clip, double from, double fromLocal, double delta,
                             bool includeStart) {
  const double length = clip.length;
  // The lower end is normally left out because the step before already took it; the upper end is
  // included.
  auto add = [&](double lo, bool loInclusive, double hi) {
    for (const ClipEvent& e : clip.events) {
      if ((e.time > lo || (loInclusive && e.time >= lo)) && e.time <= hi)
        pending.push_back({&e, &clip});
    }
  };
  if (!clip.loop || length <= 0) {
    // Running time goes on after a clip without a loop has ended, and nothing is left to pass
    // there.
    if (from > length) return;
    add(from, includeStart, std::min(from + delta, length));
    return;
  }
  double a = fromLocal;
  // A step of a whole round or more still gives each event once: from 0.3 in a 1-second clip,
  // those after 0.3 up to 1, then those from 0 to 0.3. If the start was included in the first
  // part, the second stops just short of it to avoid taking it twice.
  if (delta >= length) {
    add(a, includeStart, length);
    add(0, true, a - (includeStart ? 1e-12 : 0));
    return;
  }
  double b = a + delta;
  if (b < length) {
    add(a, includeStart, b);
  } else {
    // The step crosses the loop point. From 0.9 with delta 0.3 in a 1-second clip, b is 1.2, so
    // events after 0.9 up to 1 come first and those from 0 to 0.2 follow.
    add(a, includeStart, length);
    add(0, true, b - length);
  }
}

// What a layer is blended onto: the result of the layers beneath it in this frame, or the rest
// value if none has driven the channel yet.
const AnimValue& Animator::Below(int channel) const {
  return touched[channel] == frameMark ? blended[channel] : rest[channel];
}

void Animator::SampleInto(const AnimationClip& clip, const Playhead& head,
                          std::vector<unsigned>& marks, unsigned mark) {
  float t = static_cast<float>(head.local);
  for (const Curve& curve : clip.curves) {
    layerValue[curve.channel] = curve.Sample(t);
    marks[curve.channel] = mark;
  }
}

void Animator::BlendLayer(int index) {
  const Layer& layer = controller->layers[index];
  const LayerPlayback& playback = layers[index];
  if (playback.current.state < 0) return;
  const float weight = weights[index];
  const std::vector<Channel>& channels = controller->channels;
  const AnimationClip* to = controller->ClipOf(layer.states[playback.current.state]);
  auto blend = [&](int ch, const AnimValue& v) {
    // With weight 0.5, a rest value of 100 and a curve at 200 the channel becomes 150; a second
    // layer of weight 0.5 at 50 then brings it to 100. Later layers therefore cover earlier ones.
    blended[ch] = Mix(channels[ch].shape, Below(ch), v, weight);
    touched[ch] = frameMark;
  };

  if (!playback.Fading()) {
    if (!to) return;
    float t = static_cast<float>(playback.current.local);
    for (const Curve& curve : to->curves) blend(curve.channel, curve.Sample(t));
    return;
  }

  // Cross-fade: channels of both states move from the old value to the new; a channel only
  // the old state drives fades to what is below, one only the new state drives fades in from it.
  if (++layerMark == 0) {
    std::fill(fromMark.begin(), fromMark.end(), 0);
    std::fill(toMark.begin(), toMark.end(), 0);
    std::fill(doneMark.begin(), doneMark.end(), 0);
    layerMark = 1;
  }
  const AnimationClip* from = controller->ClipOf(layer.states[playback.previous.state]);
  // The share of the fade that is done. The duration is above 0 here, because a layer that is not
  // fading returned earlier.
  const float f = playback.fadeElapsed / playback.fadeDuration;
  if (from) SampleInto(*from, playback.previous, fromMark, layerMark);
  if (to) {
    float t = static_cast<float>(playback.current.local);
    for (const Curve& curve : to->curves) {
      int ch = curve.channel;
      // The old state's samples are in layerValue by now, so a shared channel starts from there:
      // from 0 to 10 at f = 0.25 gives 2.5. A channel only the new state drives starts from the
      // value below.
      const AnimValue& start = fromMark[ch] == layerMark ? layerValue[ch] : Below(ch);
      layerValue[ch] = Mix(curve.shape, start, curve.Sample(t), f);
      toMark[ch] = layerMark;
    }
  }
  if (from) {
    for (const Curve& curve : from->curves) {
      int ch = curve.channel;
      // Skips channels the new state also drives, whose value is already mixed. The others leave
      // gradually: 8 over a rest value of 0 is 6 at f = 0.25.
      if (toMark[ch] != layerMark) layerValue[ch] = Mix(curve.shape, layerValue[ch], Below(ch), f);
    }
  }
  // Blending waits until every fade value is ready, because blend changes what Below returns. The
  // done mark keeps a channel found in both clips from being blended twice, which at weight 0.5
  // would count as 0.75.
  for (const AnimationClip* clip : {from, to}) {
    if (!clip) continue;
    for (const Curve& curve : clip->curves) {
      int ch = curve.channel;
      if (doneMark[ch] == layerMark) continue;
      doneMark[ch] = layerMark;
      blend(ch, layerValue[ch]);
    }
  }
}

void Animator::ApplyPose() {
  // touched compares with this number, so a new frame forgets the last one's channels without
  // clearing them. The wipe on wrapping to 0 keeps old marks from matching.
  if (++frameMark == 0) {
    std::fill(touched.begin(), touched.end(), 0);
    frameMark = 1;
  }
  for (int i = 0; i < LayerCount(); ++i)
    if (weights[i] > 0) BlendLayer(i);
  GameObject& root = GetGameObject();
  bool changed = false;
  // Only channels driven in this frame are written; a property that no playing clip drives keeps
  // the value it last had. The world is marked changed once, and only if a write reports true.
  for (size_t ch = 0; ch < targets.size(); ++ch)
    if (touched[ch] == frameMark && targets[ch].Write(root, blended[ch])) changed = true;
  if (changed) GetWorld().MarkChanged();
}

void Animator::DispatchEvents(const AnimatorController& keep) {
  // Copied: a receiver may set parameters or even advance this Animator again.
  std::vector<PendingEvent> events = pending;
  // BindCue adds to cues, so a receiver that binds one would upset a loop over the original list.
  std::vector<CueBinding> bindings = cues;
  for (const PendingEvent& p : events) {
    const ClipEvent& e = *p.event;
    if (e.cue.empty()) {
      Send(e.call, e.arg, p.clip->name, keep.source);
      continue;
    }
    // One cue may have several bindings, sent in the order they were bound and with the binding's
    // own argument, not the event's. A cue that nothing is bound to passes silently, unlike a call
    // without a receiver.
    for (const CueBinding& b : bindings)
      if (b.cue == e.cue) Send(b.operation, b.arg, p.clip->name, keep.source);
  }
}

void Animator::Send(const std::string& operation, const Arg& arg, const std::string& clipName,
                    const std::string& source) {
  GameObject& object = GetGameObject();
  bool received = false;
  // Asked first so that a misspelt or missing operation is logged with its clip and controller
  // source.
  for (const auto& c : object.AllComponents())
    if (c->HasOperation(operation)) received = true;
  if (!received) {
    Log::Error("Animation event " + operation + " of clip " + clipName + " (" + source +
               ") has no receiver on " + object.Path());
    return;
  }
  Guarded("Animation event " + operation + " on " + object.Path(),
          [&] { object.SendMessage(operation, arg); });
}

}  // namespace engine
