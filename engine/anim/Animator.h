#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ChannelTarget.h"
#include "engine/core/Component.h"

namespace engine {

class Picture;

// Plays an animator controller on its object: keeps the parameters and each layer's playback,
// moves the layers' states along their transitions every frame by the world's frame time,
// writes the blended clip values to the objects below and sends the clip events to the
// components of its own object.
//
// Scene settings: controller="Animators/PanelScale", enabled="false", and children
//   <cue name="OpenEnd" call="AnimScaleFinish" [int|float|string="..."]/>  (several allowed)
//   <bool name="IsOpen" value="true"/>             a parameter's starting value
//   <layer name="Talk" weight="0" [state="Idle"]/>  a layer's starting weight and state
class Animator : public Component {
 public:
  Animator() = default;
  // A clone plays the same controller from the same point but drives its own objects.
  Animator(const Animator& other);

  void Configure(const Node& node) override;
  void Awake() override;
  void AnimationUpdate() override;

  // The controller: by resource path (loaded once and shared), or given directly.
  void SetControllerPath(std::string_view path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller.get(); }
  const std::string& ControllerPath() const { return controllerPath; }

  // Parameters. A name the controller lacks, or one of the other kind, is a warning log line.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Layers, by index (0 is the lowest) or by name. Weights are kept between 0 and 1.
  int LayerCount() const { return static_cast<int>(layers.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when there is none
  void SetLayerWeight(int layer, float weight);
  void SetLayerWeight(std::string_view layer, float weight);
  float GetLayerWeight(int layer) const;
  float GetLayerWeight(std::string_view layer) const;

  // The state a layer is in, or cross-fading into; empty for a layer without states.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(int layer, std::string_view state) const {
    return CurrentStateName(layer) == state;
  }
  // Time in the current state, in lengths of its clip.
  float NormalizedTime(int layer = 0) const;
  // Jumps a layer to a state at once, without a transition.
  void Play(std::string_view state, int layer = 0);

  // A scene's calls for a cue of the controller's clips.
  void BindCue(std::string cue, std::string operation, Arg arg = {});
  // Looks up the driven objects again (they are found on the first frame that plays).
  void Rebind() { bound = false; }

  // Runs the animator as one frame of dt seconds would; AnimationUpdate calls it with the
  // world's frame time.
  void Advance(float dt);

 private:
  struct Playhead {
    int state = -1;
    double time = 0;    // clip seconds since the state was entered
    double local = 0;   // the same within the clip: wrapped round a loop, held at the end
    bool fresh = true;  // nothing played yet: events at the clip's start are still to come
  };
  struct LayerPlayback {
    Playhead current;
    Playhead previous;  // the state being faded out, while fadeDuration > 0
    float fadeElapsed = 0;
    float fadeDuration = 0;
    bool Fading() const { return fadeDuration > 0; }
  };
  struct CueBinding {
    std::string cue;
    std::string operation;
    Arg arg;
  };

  void ResetPlayback();
  void Bind();
  int ParameterIndex(std::string_view name, ParameterKind kind, const char* use) const;
  void StepLayer(int index, double dt);
  const Transition* DueTransition(const Layer& layer, const Playhead& head) const;
  bool ConditionsHold(const Transition& t) const;
  bool ExitReached(const Layer& layer, const Playhead& head, const Transition& t) const;
  double TimeToNextExit(const Layer& layer, const Playhead& head) const;
  void PlayToExit(const Layer& layer, Playhead& head, const Transition& t);
  void Fire(LayerPlayback& playback, const Transition& t);
  void AdvanceHead(Playhead& head, const Layer& layer, double seconds, bool collectEvents);
  void CollectEvents(const AnimationClip& clip, double from, double fromLocal, double delta,
                     bool includeStart);
  void ApplyPose();
  void BlendLayer(int index);
  void SampleInto(const AnimationClip& clip, const Playhead& head, std::vector<unsigned>& marks,
                  unsigned mark);
  const AnimValue& Below(int channel) const;
  void DispatchEvents(const AnimatorController& keep);
  void Send(const std::string& operation, const Arg& arg, const std::string& clipName,
            const std::string& source);

  std::shared_ptr<const AnimatorController> controller;
  std::string controllerPath;
  std::vector<char> parameters;
  std::vector<float> weights;
  std::vector<LayerPlayback> layers;
  std::vector<CueBinding> cues;

  // Bound per Animator on its first frame.
  bool bound = false;
  std::vector<ChannelTarget> targets;
  std::vector<AnimValue> rest;
  std::vector<std::shared_ptr<const Picture>> sprites;

  // Scratch of one frame: blended values and which channels the layers touched.
  std::vector<AnimValue> blended;
  std::vector<unsigned> touched;
  std::vector<AnimValue> layerValue;
  std::vector<unsigned> fromMark, toMark, doneMark;
  unsigned frameMark = 0;
  unsigned layerMark = 0;
  struct PendingEvent {
    const ClipEvent* event;
    const AnimationClip* clip;
  };
  std::vector<PendingEvent> pending;
};

}  // namespace engine
