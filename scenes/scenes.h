#pragma once
// Builders of the five scenes. Each creates the scene's objects and sets their fields.
namespace scenes {
void BuildIntro();
void BuildBodySelection();
void BuildDance();
void BuildGardenDance();
void BuildDigerUygulamalar();
}  // namespace scenes
