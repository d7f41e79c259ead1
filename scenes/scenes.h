#pragma once
// Builders of the scenes: the five of the scene table, and the gallery beside them. Each creates the scene's objects and sets their fields.
namespace scenes {
void BuildIntro();
void BuildBodySelection();
void BuildDance();
void BuildGardenDance();
void BuildDigerUygulamalar();
void BuildGallery();
}  // namespace scenes
