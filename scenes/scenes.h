#pragma once
// Builders of the five scenes. Each creates the scene's objects and sets their fields.
namespace scenes {

void BuildIntro();
void BuildBodySelection();
void BuildDance();
void BuildGardenDance();
void BuildDigerUygulamalar();
// Beside the scene table: "My creatures".
void BuildGallery();

// Registers the five scenes, the gallery and the home screen's second name with the scene manager.
void RegisterAll();

}  // namespace scenes
