// Ease curves as pure functions of t in [0, 1] (the standard Penner set), in double.
#pragma once

#include <span>

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce,
};
std::span<const char* const> enumNames(Ease);

double ease(Ease e, double t);

}  // namespace eng
