// User-interface widgets. Widgets are objects with components under an object carrying a
// Canvas, so menus show and hide by activation. Sizes are canvas units: the canvas has a
// reference size (540 x 960, portrait) scaled to fit the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
std::span<const char* const> enumNames(RenderMode);

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float referenceWidth = 540;
  float referenceHeight = 960;
  int sortingOrder = 0;
  // Canvas units to screen pixels for a screen of that size (fit inside, centred).
  float scaleFor(int screenW, int screenH) const;
  // The whole screen in canvas units: wider or taller than the reference when the screen's
  // shape differs from it (the margins beside a portrait canvas in a landscape window).
  struct Rect screenRect(int screenW, int screenH) const;
  // A widget laid over the whole canvas is a backdrop: its image and its click area reach the
  // screen's edges, so a popup's dim or a full-screen panel leaves no margin uncovered.
  // Everything else shows only inside the canvas, as on a screen of the reference shape.
  bool isBackdrop(const struct Rect& layoutRect) const;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner, y up
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Placement inside the parent's rect: anchors (0..1 of the parent), pivot, offset and size.
// With anchorMin != anchorMax the widget stretches between them, size then adds to the span.
class RectLayout : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{};  // from the anchor point to the pivot
  Vec2 size{100, 100};
  Rect rectIn(const Rect& parent) const;
};

// The rect of an object in canvas units (parents without a layout pass their rect on).
Rect canvasRect(const Object& o);
// Where the object's own image shows and takes clicks on a screen of that size, in canvas
// units: the screen for a backdrop, else its rect.
Rect shownRect(const Object& o, int screenW, int screenH);
Canvas* canvasOf(const Object& o);
// Multiplied alpha of CanvasGroups above and on the object.
float groupAlpha(const Object& o);

enum class TextAlign { Left, Center, Right };
std::span<const char* const> enumNames(TextAlign);

class Text : public Component {
 public:
  std::string text;
  float fontSize = 32;
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool outline = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };
std::span<const char* const> enumNames(FillMethod);

class Image : public Component {
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;  // a name the renderer draws ("rounded", "circle", an icon name); "" a plain box
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;  // blocks clicks on what lies below
  void setFill(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

// Fades a whole group of widgets.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
};

// One handler a button calls by name on a target object's component.
struct ButtonBinding {
  ObjRef target;
  std::string component;  // type name; "" takes the first component that has the method
  std::string method;
  MethodArg arg;
  static void describe(RecordFields<ButtonBinding>& f);
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  void onEnable() override;
  void onDisable() override;
  // Calls every binding, as a click does.
  void click();
  bool bindsHandler(const std::string& method, const MethodArg* arg) const;
  bool pressedVisual() const { return pressed_; }
  void setPressedVisual(bool p) { pressed_ = p; }

 private:
  bool pressed_ = false;
};

class Slider : public Component {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  ObjRef fillRect;  // an Image whose fill follows the value
  void setValue(float v);
  float normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
};

void registerUiTypes();

}  // namespace eng
