#include "game/hud/hit_direction_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace sortie {
namespace {

constexpr float kDegrees = 57.29578f;
// Within about six degrees of the line of sight the side a mark would take is
// noise: it goes to the top or the bottom instead.
constexpr float kOn_Axis = 0.1f;

}  // namespace

void UI_Hit_Direction_CS::Awake() { Instance = this; }

void UI_Hit_Direction_CS::Start() {
  if (cueImages.empty()) Log::Error("UI_Hit_Direction_CS: 'cueImages' is empty; no hit is shown.");
  cues.resize(cueImages.size());
  for (const Ref<Image>& image : cueImages)
    if (image) image->Set_Enabled(false);
}

float UI_Hit_Direction_CS::Screen_Angle(const Quat& view, Vec3 from) {
  const Vec3 local = glm::inverse(view) * from;
  const float across = std::hypot(local.x, local.y);
  if (across <= kOn_Axis * glm::length(local)) return local.z >= 0 ? 0.0f : 180.0f;
  float angle = std::atan2(local.x, local.y) * kDegrees;
  if (angle < 0) angle += 360;
  return angle;
}

Quat UI_Hit_Direction_CS::View() const {
  if (const Camera* camera = Camera::Main()) return camera->transform().Rotation();
  return Identity_Rotation();
}

void UI_Hit_Direction_CS::Show_Hit(Vec3 shellVelocity) {
  const float speed = glm::length(shellVelocity);
  if (speed < 1e-4f || cues.empty()) return;
  const Vec3 from = -shellVelocity / speed;
  // Renew a mark that already points there, else take a free one, else the
  // one that has faded furthest.
  const float mergeCos = std::cos(mergeAngle / kDegrees);
  size_t pick = cues.size();
  for (size_t i = 0; i < cues.size() && pick == cues.size(); ++i)
    if (cues[i].live && glm::dot(cues[i].from, from) >= mergeCos) pick = i;
  for (size_t i = 0; i < cues.size() && pick == cues.size(); ++i)
    if (!cues[i].live) pick = i;
  if (pick == cues.size()) {
    pick = 0;
    for (size_t i = 1; i < cues.size(); ++i)
      if (cues[i].age > cues[pick].age) pick = i;
  }
  cues[pick] = Cue{from, 0, true, 0};
  Place(pick);
}

// After the camera has moved, so a mark follows the view of this frame.
void UI_Hit_Direction_CS::Late_Update() {
  const double dt = Time::Delta_Time();
  for (size_t i = 0; i < cues.size(); ++i) {
    if (!cues[i].live) continue;
    cues[i].age += dt;
    if (cues[i].age >= fadeTime) cues[i].live = false;
    Place(i);
  }
}

void UI_Hit_Direction_CS::Place(size_t index) {
  Cue& cue = cues[index];
  Image* image = index < cueImages.size() ? cueImages[index].Get() : nullptr;
  if (!image) return;
  if (!cue.live) {
    image->Set_Enabled(false);
    return;
  }
  cue.angle = Screen_Angle(View(), cue.from);
  const Vec2 size = UI_Layout::Local_Rect(transform()).Size();
  const Vec2 ring(std::max(0.0f, std::min(radius.x * size.x, size.x * 0.5f - sideClearance)), radius.y * size.y);
  const float a = cue.angle / kDegrees;
  Transform& mark = image->transform();
  if (Rect_Transform* rect = mark.Rect()) rect->anchoredPosition = Vec2(std::sin(a) * ring.x, std::cos(a) * ring.y);
  mark.Set_Local_Rotation(Euler(0, 0, -cue.angle));  // a bank turns a screen mark anticlockwise: the tip points outward
  const float strength = fadeTime > 0 ? float(1.0 - cue.age / fadeTime) : 0.0f;
  image->color.w = peakAlpha * std::max(0.0f, strength);
  image->Set_Enabled(true);
}

std::vector<UI_Hit_Direction_CS::Shown_Cue> UI_Hit_Direction_CS::Shown_Cues() const {
  std::vector<Shown_Cue> shown;
  for (const Cue& cue : cues)
    if (cue.live) shown.push_back({cue.angle, fadeTime > 0 ? float(1.0 - cue.age / fadeTime) : 0.0f});
  return shown;
}

}  // namespace sortie
