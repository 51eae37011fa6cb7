#include "tools/assetgen/SampleAssets.h"

#include "tools/assetgen/CompositionArt.h"
#include "tools/assetgen/CursorArt.h"
#include "tools/assetgen/EffectArt.h"
#include "tools/assetgen/InterfaceArt.h"
#include "tools/assetgen/ObjectArt.h"
#include "tools/assetgen/RoomArt.h"
#include "tools/assetgen/SceneArt.h"
#include "tools/assetgen/SoundArt.h"
#include "tools/assetgen/VideoArt.h"

namespace ORN {
namespace AssetGen {
namespace {

Recipe Piece(const SScenePiece& piece, Drawing draw) { return Picture(piece.width, piece.height, draw); }

}  // namespace

const std::vector<SAssetEntry>& SampleGameAssets() {
  using K = EAssetKind;
  constexpr int kObject = 128;  // hidden objects are drawn on 128 x 128 pictures
  static const std::vector<SAssetEntry> assets = {
      // Pictures: the engine looks for them under "Texture/".
      {"Texture/Backgrounds/pattern.png", K::Image, Picture(128, 128, DrawBackgroundPattern)},
      {"Texture/Backgrounds/harbour_dusk.png", K::Image, Picture(1024, 768, DrawHarbourAtDusk)},
      {"Texture/Backgrounds/lighthouse_room.png", K::Image, Picture(1024, 768, DrawLighthouseRoom)},
      // The harbour's pier, in front of the boats, cut out at its place.
      {"Texture/Harbour/pier.png", K::Image, Piece(kPierPiece, DrawHarbourPier)},
      {"Texture/Objects/key.png", K::Image, Picture(kObject, kObject, DrawKey)},
      {"Texture/Objects/anchor.png", K::Image, Picture(kObject, kObject, DrawAnchor)},
      {"Texture/Objects/shell.png", K::Image, Picture(kObject, kObject, DrawShell)},
      {"Texture/Objects/lantern.png", K::Image, Picture(kObject, kObject, DrawLantern)},
      {"Texture/Objects/coin.png", K::Image, Picture(kObject, kObject, DrawCoin)},
      {"Texture/Objects/bottle.png", K::Image, Picture(kObject, kObject, DrawBottle)},
      {"Texture/Objects/rope.png", K::Image, Picture(kObject, kObject, DrawRope)},
      {"Texture/Objects/compass.png", K::Image, Picture(kObject, kObject, DrawCompass)},
      {"Texture/Objects/map.png", K::Image, Picture(kObject, kObject, DrawMap)},
      {"Texture/Objects/fish.png", K::Image, Picture(kObject, kObject, DrawFish)},
      {"Texture/Objects/hat.png", K::Image, Picture(kObject, kObject, DrawHat)},
      {"Texture/Objects/bell.png", K::Image, Picture(kObject, kObject, DrawBell)},
      {"Texture/Objects/cup.png", K::Image, Picture(kObject, kObject, DrawCup)},
      {"Texture/Objects/spyglass.png", K::Image, Picture(kObject, kObject, DrawSpyglass)},
      // The parts of the lighthouse room in front of its things, each cut out at its place.
      {"Texture/Room/bookcase.png", K::Image, Piece(kBookcasePiece, DrawBookcaseFront)},
      {"Texture/Room/chart.png", K::Image, Piece(kChartPiece, DrawSeaChart)},
      {"Texture/Room/table.png", K::Image, Piece(kTablePiece, DrawRoomTable)},
      {"Texture/Room/lamp.png", K::Image, Piece(kLampPiece, DrawOilLamp)},
      {"Texture/Room/chest.png", K::Image, Piece(kChestPiece, DrawSeaChest)},
      // Buttons: normal, hover and pressed frames side by side.
      {"Texture/Interface/button_menu.png", K::Image, Picture(3 * 192, 56, DrawMenuButton)},
      {"Texture/Interface/button_close.png", K::Image, Picture(3 * 48, 48, DrawCloseButton)},
      // Check box: unchecked and checked side by side.
      {"Texture/Interface/checkbox.png", K::Image, Picture(2 * 40, 40, DrawCheckBox)},
      // The options screen: its panel, the volume sliders' track, fill and thumb button,
      // and the field behind the name.
      {"Texture/Interface/options_panel.png", K::Image, Picture(560, 460, DrawOptionsPanel)},
      {"Texture/Interface/slider_track.png", K::Image, Picture(320, 24, DrawSliderTrack)},
      {"Texture/Interface/slider_fill.png", K::Image, Picture(320, 24, DrawSliderFill)},
      {"Texture/Interface/slider_thumb.png", K::Image, Picture(3 * 28, 36, DrawSliderThumb)},
      {"Texture/Interface/edit_field.png", K::Image, Picture(320, 44, DrawEditField)},
      // The scene's task panel, and its hint gauge: empty above, full below.
      {"Texture/Interface/task_panel.png", K::Image, Picture(1024, 104, DrawTaskPanel)},
      {"Texture/Interface/hint_gauge.png", K::Image, Picture(128, 2 * 20, DrawChargeGauge)},
      {"Texture/Interface/inventory_slot.png", K::Image, Picture(60, 60, DrawInventorySlot)},
      {"Texture/Interface/banner.png", K::Image, Picture(560, 150, DrawBanner)},
      // Cursors: 32 x 32, sheets with their frames side by side.
      {"Texture/Cursors/arrow.png", K::Image, Picture(kCursorSize, kCursorSize, DrawArrowCursor)},
      {"Texture/Cursors/search.png", K::Image, Picture(kCursorSize, kCursorSize, DrawSearchCursor)},
      {"Texture/Cursors/hand.png", K::Image, Picture(kCursorSize, kCursorSize, DrawHandCursor)},
      {"Texture/Cursors/hold.png", K::Image, Picture(kCursorSize, kCursorSize, DrawHoldCursor)},
      {"Texture/Cursors/closed.png", K::Image, Picture(kCursorSize, kCursorSize, DrawClosedCursor)},
      {"Texture/Cursors/dialog.png", K::Image, Picture(kCursorSize, kCursorSize, DrawDialogCursor)},
      {"Texture/Cursors/gears.png", K::Image, Picture(kGearFrames * kCursorSize, kCursorSize, DrawGearsCursor)},
      {"Texture/Cursors/directions.png", K::Image,
       Picture(kDirectionFrames * kCursorSize, kCursorSize, DrawDirectionCursors)},
      // The credits roll shows these three by these names.
      {"Texture/Logo/company_logo_mini.png", K::Image, Picture(256, 128, DrawCompanyLogo)},
      {"Texture/Logo/game_logo.png", K::Image, Picture(512, 256, DrawGameLogo)},
      {"Texture/Logo/CE.png", K::Image, Picture(256, 64, DrawEditionBadge)},
      // 8 frames of 64 x 64, 4 to a row.
      {"Texture/Animations/gull.png", K::Image, Picture(256, 128, DrawGullSheet)},
      {"Texture/Particles/glow.png", K::Image, Picture(64, 64, DrawParticleGlow)},
      // The layers of the sailing boat; the pennant's frames of 32 x 16 side by side.
      {"Texture/Compositions/boat_hull.png", K::Image, Picture(160, 48, DrawBoatHull)},
      {"Texture/Compositions/boat_sail.png", K::Image, Picture(80, 112, DrawBoatSail)},
      {"Texture/Compositions/boat_pennant.png", K::Image, Picture(kPennantFrames * 32, 16, DrawBoatPennant)},
      // Asked for as "Texture/Pictures/portrait.png", found as the JPEG and its mask.
      {"Texture/Pictures/portrait.rgb.jpg", K::Image,
       JpegWithMask(256, 256, DrawPortraitPicture, DrawPortraitMask, Rgb(0x000000))},

      // Bitmap fonts: the description (".fnt") and its glyph picture (".png").
      {"Fonts/DejaVuSans_20.fnt", K::Font, BitmapFontFiles("DejaVuSans.ttf", 20.0f)},
      {"Fonts/DejaVuSansBold_32.fnt", K::Font, BitmapFontFiles("DejaVuSans-Bold.ttf", 32.0f)},

      // Sound effects: 16-bit PCM.
      {"Sounds/click.wav", K::Sound, WaveSound(MakeClick)},
      {"Sounds/chime.wav", K::Sound, WaveSound(MakeChime)},
      {"Sounds/found.wav", K::Sound, WaveSound(MakeFoundJingle)},
      {"Sounds/wrong.wav", K::Sound, WaveSound(MakeWrongBuzz)},
      {"Sounds/tone_low.wav", K::Sound, WaveSound([] { return MakeTone(67); })},
      {"Sounds/tone_mid.wav", K::Sound, WaveSound([] { return MakeTone(72); })},
      {"Sounds/tone_high.wav", K::Sound, WaveSound([] { return MakeTone(76); })},

      // Music and ambient loops: Ogg Vorbis.
      {"Music/harbour_theme.ogg", K::Music, VorbisSound(MakeHarbourTheme, 0.3f)},
      {"Music/sea_ambience.ogg", K::Music, VorbisSound(MakeSeaAmbience, 0.1f)},

      // Clips: Ogg Theora. The harbour clip carries its sound inside and also beside it,
      // for movie objects that play a separate sound file.
      {"Video/harbour_intro.ogv", K::Video,
       TheoraClip(SVideoFormat{320, 240, 15, kHarbourClipFrames, 40}, DrawHarbourClipFrame, MakeClipSound)},
      {"Video/harbour_intro_sound.ogg", K::Video, VorbisSound(MakeClipSound, 0.2f)},
      // Colour in the left half, opacity in the right: a clip with alpha of 128 x 128.
      {"Video/sparkle_alpha.ogv", K::Video,
       TheoraClip(SVideoFormat{256, 128, 15, kSparkleClipFrames, 48}, DrawSparkleAlphaFrame)},
  };
  return assets;
}

}  // namespace AssetGen
}  // namespace ORN
