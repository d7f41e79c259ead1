/*
 * Measures how well each text fits its box at the current screen scale and collects the ones that
 * fail. Layout runs first because the boxes are read from it; the fault sentences are built last,
 * from the two finished lists.
 */
#include "app/text_check.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

// Counts ASCII letters only, so a text such as "12:30" is not reported as untranslated.
bool HasLetters(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

nlohmann::json CheckTexts(bool include_hidden) {
  nlohmann::json out{{"shown", 0}, {"cut", nlohmann::json::array()}, {"untranslated", nlohmann::json::array()},
                     {"smallest", 1.0}};
  zn::Scene* scene = zn::SceneManager::Active();
  if (!scene) return out;
  zn::LayoutAll();
  const float px = zn::Canvas::ScaleFactor();
  const bool english = zn::Translations::Language() == "en";
  double smallest = 1;
  int shown = 0;
  for (const auto& root : scene->roots())
    for (zn::Text* text : root->GetComponentsInChildren<zn::Text>(true)) {
      if (text->text.empty() || !text->enabled()) continue;
      if (!include_hidden && !text->gameObject()->activeInHierarchy()) continue;
      ++shown;
      // Font size 30 at scale 1.5 asks for 45 pixels. The minimum of 1 keeps the division below
      // defined.
      int wanted = std::max(1, int(std::lround(text->fontSize * px)));
      zn::Fonts::Fitted fit = text->FitAt(px, px);
      double share = double(fit.size) / wanted;
      zn::Rect box = text->rectTransform() ? text->rectTransform()->rect() : zn::Rect{};
      // One pixel of slack absorbs rounding: a box of 150.6 pixels is cut to 150, so 151 passes
      // and 152 sticks out.
      bool sticks_out = fit.width > int(box.width * px) + 1 || fit.height > int(box.height * px) + 1;
      if (share < kSmallestReadableShare || sticks_out)
        out["cut"].push_back(text->gameObject()->name() + ": " + text->Shown());
      smallest = std::min(smallest, share);
      if (!english && text->translate && HasLetters(text->text) && !zn::Translations::Has(text->text))
        out["untranslated"].push_back(text->text);
    }
  out["faults"] = nlohmann::json::array();
  for (const auto& t : out["cut"]) out["faults"].push_back("cut off: " + t.get<std::string>());
  for (const auto& t : out["untranslated"]) out["faults"].push_back("in English: " + t.get<std::string>());
  out["shown"] = shown;
  // Two decimals, so 0.6667 is reported as 0.67.
  out["smallest"] = std::round(smallest * 100) / 100;
  return out;
}

}  // namespace app
