#pragma once
// The shared scene kit: the camera and canvases every scene starts from, the standard objects
// every scene carries (coins, connectivity, rewards, notices, settings, music, banner place),
// and small factories for buttons, panels, labels and icons, so all screens look like one game.
//
// Canvas positions are in reference units (1080 × 1920), y up, measured from the anchor.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace zn {
class GridLayoutGroup;
class RectTransform;
class Image;
class Text;
class Button;
}  // namespace zn
namespace game {
class CommonFunctions;
class SettingsController;
class SettingsPanelKapat;
class SceneNumberSetter;
}  // namespace game

namespace scenes::kit {

// The game's palette.
namespace colors {
inline constexpr zn::Color kSky{0.55f, 0.82f, 0.98f, 1};
inline constexpr zn::Color kCream{1.0f, 0.97f, 0.90f, 1};
inline constexpr zn::Color kInk{0.20f, 0.16f, 0.30f, 1};
inline constexpr zn::Color kWhite{1, 1, 1, 1};
inline constexpr zn::Color kGreen{0.38f, 0.80f, 0.30f, 1};
inline constexpr zn::Color kOrange{1.0f, 0.62f, 0.18f, 1};
inline constexpr zn::Color kPink{1.0f, 0.45f, 0.62f, 1};
inline constexpr zn::Color kPurple{0.55f, 0.42f, 0.90f, 1};
inline constexpr zn::Color kGold{1.0f, 0.80f, 0.20f, 1};
inline constexpr zn::Color kDim{0.08f, 0.05f, 0.15f, 0.62f};
}  // namespace colors

// Common anchors (x, y from the lower-left of the parent, 0..1).
inline constexpr zn::Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1},
    kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// A UI sprite by resource path ("UI/button_green"), or null without an error line when the art
// is not there (builds without assets draw plain colours instead).
std::shared_ptr<zn::Sprite> UiSprite(std::string_view path);

struct Root {
  zn::GameObject* camera = nullptr;
  zn::GameObject* back = nullptr;   // canvas drawn behind the world (backgrounds, frames)
  zn::GameObject* front = nullptr;  // canvas drawn over the world (controls, panels)
};
// Camera at the origin and the two canvases. `background` is the camera's clear colour.
Root CreateRoot(zn::Color background = colors::kSky);

// An empty UI rectangle: anchored at `anchor` (pivot the same), at `pos` from it, of `size`.
zn::GameObject* UiObject(const std::string& name, zn::Transform* parent, zn::Vec2 anchor = kCenter,
                         zn::Vec2 pos = {}, zn::Vec2 size = {100, 100});
// A rectangle that fills its parent, inset by `inset` on every side.
zn::GameObject* Stretch(const std::string& name, zn::Transform* parent, float inset = 0);
zn::Image* AddImage(zn::GameObject* go, std::string_view sprite, zn::Color color = colors::kWhite);
// A coloured (or pictured) rectangle.
zn::GameObject* Box(const std::string& name, zn::Transform* parent, zn::Vec2 anchor, zn::Vec2 pos, zn::Vec2 size,
                    zn::Color color, std::string_view sprite = "UI/panel_white");
zn::GameObject* Icon(const std::string& name, zn::Transform* parent, std::string_view sprite, zn::Vec2 anchor,
                     zn::Vec2 pos, zn::Vec2 size, zn::Color fallback = colors::kWhite);
zn::GameObject* Label(const std::string& name, zn::Transform* parent, const std::string& text, float font_size,
                      zn::Vec2 anchor, zn::Vec2 pos, zn::Vec2 size, zn::Color color = colors::kInk);
// A button with a picture (or a coloured plate), an optional caption and a click action.
zn::GameObject* MakeButton(const std::string& name, zn::Transform* parent, std::string_view sprite,
                           zn::Vec2 anchor, zn::Vec2 pos, zn::Vec2 size, std::function<void()> on_click = {},
                           zn::Color fallback = colors::kGreen, const std::string& caption = "");

// The round "BackButton" in the top-left corner of the dance scenes.
zn::GameObject* BackButton(zn::Transform* parent, std::function<void()> on_click);
// Where a settings button sits beside the back button (CommonOptions::settings_position).
inline constexpr zn::Vec2 kBesideBackButton{185, -30};

// A picture behind everything that fills the whole screen at any shape: it keeps its own
// proportions and what does not fit is cut off, never stretched. It shows in its own colours;
// without a picture (builds without the art) it is a plain `fallback` colour.
zn::GameObject* Backdrop(const std::string& name, zn::Transform* parent, std::shared_ptr<zn::Sprite> picture,
                         zn::Color fallback);

// The ribbon across the top of a pop-up's card, `width` wide, with the card's "Title" on it.
zn::Text* TitleRibbon(zn::Transform* card, const std::string& title, float width, float font_size = 60);

// A full-screen pop-up: a dimmed blocker with a card in the middle, inactive at first. The
// card is the returned panel's child "Card"; its title is "Title".
struct Popup {
  zn::GameObject* panel = nullptr;
  zn::GameObject* card = nullptr;
  game::SettingsPanelKapat* closer = nullptr;  // on the panel itself
};
Popup MakePopup(const std::string& name, zn::Transform* parent, const std::string& title, const std::string& message,
                zn::Vec2 card_size = {860, 700});
// A "CloseButton" in the card's upper-right corner that closes the pop-up.
zn::GameObject* AddCloseButton(const Popup& popup);
// A notice pop-up with a picture, a message and an "OK" button; its closers give the scene's
// character panel back.
Popup MakeNotice(const std::string& name, zn::Transform* parent, const std::string& title, const std::string& message,
                 std::string_view picture, zn::GameObject* characters_panel);

// The list screens (other apps, "My creatures"): a purple title bar across the top, and under it
// a scrolling grid that fills the height down to the banner's place on every screen.
inline constexpr float kListBarHeight = 260;
zn::GameObject* TitleBar(zn::Transform* front, const std::string& title);
struct ScrollGrid {
  zn::GameObject* area = nullptr;     // the visible, clipping part
  zn::GameObject* content = nullptr;  // the cells' parent
  zn::GridLayoutGroup* grid = nullptr;
};
// `bottom_gap`: canvas units kept free above the screen's bottom edge. Three columns of `cell`.
ScrollGrid MakeScrollGrid(const std::string& name, zn::Transform* front, float width, float bottom_gap, zn::Vec2 cell,
                          zn::Vec2 spacing, zn::Color plate);

// A short message on a cream pill that pops up over the scene for a moment (inactive at first).
zn::GameObject* Toast(const std::string& name, zn::Transform* parent, const std::string& text, zn::Vec2 anchor,
                      zn::Vec2 pos, zn::Vec2 size);

struct CommonOptions {
  // >= 0: adds the object "SceneNumberSetter" with that number (a scene that makes its own
  // setter, for example to wire its rate prompt, leaves this at -1).
  int scene_number = -1;
  bool coins = true;       // coin label, "CoinPlusImage" and its panels
  bool settings = true;    // settings button and panel
  bool music = true;       // "MusicManager" with the menu loop
  bool banner = true;      // the banner's place at the bottom
  // The settings button's place from the top-left corner (scenes with a back button put it
  // beside that one, so the top bar keeps every control and the picture stays clear).
  zn::Vec2 settings_position{30, -35};
};
struct Common {
  zn::GameObject* hub = nullptr;  // "CommonFunctions"
  game::SceneNumberSetter* scene_number_setter = nullptr;  // with CommonOptions::scene_number
  game::CommonFunctions* functions = nullptr;
  zn::GameObject* internet = nullptr;  // "InternetManager"
  zn::GameObject* rewards = nullptr;   // "RewardController"
  zn::GameObject* coin_bar = nullptr;
  zn::GameObject* coin_label = nullptr;   // "CoinLabel"
  zn::GameObject* coin_button = nullptr;  // "CoinPlusImage"
  game::SettingsController* coin_controller = nullptr;
  Popup coin_panel;   // "WatchAddEarnCoinPanel"
  Popup no_internet;  // "NoInternetConnectionPanel"
  Popup ad_not_ready; // "AdNotReadyPanel"
  zn::GameObject* settings_button = nullptr;  // "SettingsButton"
  game::SettingsController* settings_controller = nullptr;
  Popup settings_panel;  // "SettingsPanel"
  zn::GameObject* music = nullptr;  // "MusicManager"
  zn::GameObject* banner_place = nullptr;  // "BannerPlace"
};
// The standard objects on the front canvas. Panels are created last, so they sit over everything
// the scene adds before calling RaisePopups.
Common AddCommon(const Root& root, const CommonOptions& options = {});
// Every controller and closer of the kit hides/shows this object (the scene's character panel).
void SetCharactersPanel(Common& common, zn::GameObject* characters_panel);
// Moves the pop-ups to the end of the front canvas so they draw over what the scene added later.
void RaisePopups(const Common& common);

// Makes `badge` (a camera badge: a video unlocks what wears it) show when videos wait for the
// network: greyed, with a small cloud with a cross in its corner.
void ShowsNetworkWait(zn::GameObject* badge);

// The smallest place a finger presses, canvas units: 48 dp on a 1080-wide phone.
inline constexpr float kMinTouch = 130;
// A picture smaller than that still takes presses over a kMinTouch square around it.
void FingerSized(zn::GameObject* tappable);

// The volume every song plays at: the songs are made equally loud, and they stay so in the game
// (with room for the effects above them, so the mix never clips).
inline constexpr float kMusicVolume = 0.8f;

// Height of the banner's place, canvas units.
inline constexpr float kBannerHeight = 150;
// Height of the top bar (coins and settings), canvas units.
inline constexpr float kTopBarHeight = 170;

}  // namespace scenes::kit

namespace scenes {

// The engine's words every scene is built with, and the game's palette.
using zn::GameObject;
using zn::Ref;
using zn::Vec2;
using zn::Vec3;
namespace colors = kit::colors;

}  // namespace scenes
