/*
 * Checks that a word's parallel lists fit together, and joins its letters into one string for
 * messages.
 */
#include "game/progression/Words.h"

namespace game {

std::string Words::problem() const {
  if (Alphabets.empty()) return "has no letters";
  // size() counts bytes, so a letter that takes two bytes in UTF-8 is reported as well.
  for (const std::string& a : Alphabets)
    if (a.size() != 1) return "has the letter \"" + a + "\"; each entry of Alphabets is one character";
  auto check = [this](size_t n, const char* name) -> std::string {
    if (n == Alphabets.size()) return {};
    return std::string("has ") + std::to_string(n) + " " + name + " for " + std::to_string(Alphabets.size()) +
           " letters";
  };
  // All four lengths are compared first, then the first mismatch in this order is returned. Four
  // letters with three grey images give "has 3 GreyAlphabet for 4 letters".
  for (std::string p : {check(CollectableAlphabets.size(), "CollectableAlphabets"),
                        check(IsAlphabetPicked.size(), "IsAlphabetPicked"), check(GreyAlphabet.size(), "GreyAlphabet"),
                        check(GreenAlphabet.size(), "GreenAlphabet")})
    if (!p.empty()) return p;
  for (size_t i = 0; i < CollectableAlphabets.size(); ++i)
    if (!CollectableAlphabets[i].get()) return "has no pickup template for letter " + std::to_string(i);
  return {};
}

std::string Words::text() const {
  std::string s;
  for (const std::string& a : Alphabets) s += a;
  return s;
}

}  // namespace game
