// One word of the daily letter challenge, as the scene gives it: its letters in order, the
// pickup template of each letter, the starting collected flags and each letter's looks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/registry.h"

namespace game {

struct Words {
  std::vector<std::string> Alphabets;              // one letter each
  std::vector<eng::ObjRef> CollectableAlphabets;   // templates tagged "alphabet"
  std::vector<bool> IsAlphabetPicked;
  std::vector<std::string> GreyAlphabet;           // image sprites: not yet collected
  std::vector<std::string> GreenAlphabet;          // image sprites: collected

  size_t length() const { return Alphabets.size(); }
  // Empty when every list has one entry per letter, else what is wrong.
  std::string problem() const;
  std::string text() const;

  static void describe(eng::RecordFields<Words>& f) {
    f.field("Alphabets", &Words::Alphabets)
        .field("CollectableAlphabets", &Words::CollectableAlphabets)
        .field("IsAlphabetPicked", &Words::IsAlphabetPicked)
        .field("GreyAlphabet", &Words::GreyAlphabet)
        .field("GreenAlphabet", &Words::GreenAlphabet);
  }
};

}  // namespace game
