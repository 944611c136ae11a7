#include "ui/PreloadAssets.h"

#include "assets/AssetManager.h"
#include "base/GamePaths.h"
#include "ui/BossSheets.h"
#include "ui/ScreenHost.h"
#include "assets/ImageDecodeQueue.h"
#include "ui/ScreenManager.h"
#include "world/GameEvent.h"

namespace KE {

namespace {
// The picture's anchor point sits this far left of and above the bottom-right corner.
constexpr float kLoadingOriginX = 500.0f, kLoadingOriginY = 150.0f;
constexpr float kLoadingInsetX = 160.0f, kLoadingInsetY = 60.0f;
// Decoded images waiting for their upload, at most: enough to keep the cores busy without
// holding many pictures in memory twice.
constexpr std::size_t kImagesAhead = 2;
}  // namespace

const std::vector<PreloadAssets::Entry>& PreloadAssets::MenuAssets() {
    static const std::vector<Entry> entries = {
        {"font_upheaval", "data/upheaval.ttf", Kind::Font, false},
        {"tex_bg", "background.png", Kind::Texture, true},
        {"tex_logo", "menulogo.png", Kind::Texture, true},
        {"tex_pcrest", "partnercrest.png", Kind::Texture, true},
        {"tex_credits", "credits.png", Kind::Texture, true},
        {"sound_menu_select", "data/menuSelect.wav", Kind::Sound, false},
        {"sound_menu_confirm", "data/menuConfirm.wav", Kind::Sound, false},
        {"tex_gloworb", "gloworb.png", Kind::Texture, true},
        {"shader_spotlight", "data/spotlight.fx", Kind::Shader, false},
    };
    return entries;
}

const std::vector<PreloadAssets::Entry>& PreloadAssets::GameAssets() {
    static const std::vector<Entry> entries = {
        {"tex_ship", "pacman.png", Kind::Texture, true},
        {"snd_flak", "data/flak.wav", Kind::Sound, false},
        {"snd_player_laser", "data/playerlaser.wav", Kind::Sound, false},
        {"tex_nova", "novawave.png", Kind::Texture, true},
        {"tex_flare", "flare.png", Kind::Texture, true},
        {"tex_chargebutton", "player_charge.png", Kind::Texture, true},
        {"tex_playerlife", "player_lifenode.png", Kind::Texture, true},
        {"shader_partialfade", "partialfade.fx", Kind::Shader, false},
        {"tex_powerup_screen", "powerup.png", Kind::Texture, false},
        {"tex_deathscreen", "deathscreen.png", Kind::Texture, false},
        {"tex_victoryscreen", "victory.png", Kind::Texture, false},
        {"enemy_basic", "enemy_basic.png", Kind::Texture, true},
        {"enemy_heavy", "enemy_heavy.png", Kind::Texture, true},
        {"enemy_sniper", "enemy_sniper.png", Kind::Texture, true},
        {"enemy_kamikaze", "enemy_blodge.png", Kind::Texture, true},
        {"enemy_ricochet", "enemy_ricochet.png", Kind::Texture, true},
        {"enemy_homing", "enemy_homing.png", Kind::Texture, true},
        {"enemy_volatile", "enemy_volatile.png", Kind::Texture, true},
        // The bosses' own sheets are registered here and loaded near their waves (BossSheets).
        {"enemy_boss_2_charge", "boss2_charge.png", Kind::Texture, true},
        // Pictures first used deep into a game (the ship's shield at the first hit, the third
        // boss's bombs, the second boss's sparks, the pause menu): a broken install must end
        // the game at start, not in the middle of one.
        {"tex_shield", "shield.png", Kind::Texture, false},
        {"tex_homing", "homing.png", Kind::Texture, true},
        {"boss2_particle", "boss2_particle.png", Kind::Texture, true},
        {"tex_pause_title", "paused.png", Kind::Texture, true},
        {"tex_pausebg", "bg_pause.png", Kind::Texture, true},
        {"tex_shield_regen", "item_shieldregen.png", Kind::Texture, true},
        {"snd_boss1_gatling", "data/boss1_gatling.wav", Kind::Sound, false},
        {"snd_boss2_charge", "data/boss2_charge.wav", Kind::Sound, false},
        {"snd_boss2_chargehit", "data/boss2_chargehit.wav", Kind::Sound, false},
        {"snd_boss3_cannon", "data/boss3_cannon.wav", Kind::Sound, false},
        {"snd_boss4_cannon", "data/boss4_cannon.wav", Kind::Sound, false},
        {"snd_boss4_charge", "data/boss4_charge.wav", Kind::Sound, false},
        {"snd_boss_death", "data/boss_death.wav", Kind::Sound, false},
        {"snd_bignova", "data/bignova.wav", Kind::Sound, false},
        {"snd_homing_bomb", "data/homing_explosion.wav", Kind::Sound, false},
        {"snd_sniper", "data/sniper.wav", Kind::Sound, false},
        {"snd_pickup", "data/itempickup.wav", Kind::Sound, false},
        {"snd_exp1", "data/explosion1.wav", Kind::Sound, false},
        {"snd_exp2", "data/explosion2.wav", Kind::Sound, false},
        // A second voice on the same file, so two explosions close together both sound.
        {"snd_exp3", "data/explosion1.wav", Kind::Sound, false},
    };
    return entries;
}

void PreloadAssets::DiscardPendingEvent() {
    sf::Event event;
    mHost->Window().pollEvent(event);
}

void PreloadAssets::LoadAll(const std::vector<Entry>& entries, ImageDecodeQueue& images, std::size_t& nextImage) {
    for (const Entry& entry : entries) {
        switch (entry.kind) {
            case Kind::Font:
                mAssetManager->LoadFont(entry.id, entry.file);
                break;
            case Kind::Texture: {
                // Taken (and dropped once uploaded) in table order, so the log reads as before.
                const std::unique_ptr<sf::Image> image = images.Take(nextImage++);
                mAssetManager->LoadTexture(entry.id, entry.file, entry.smooth, image.get());
                break;
            }
            case Kind::Sound:
                mAssetManager->LoadSound(entry.id, entry.file);
                break;
            case Kind::Shader:
                mAssetManager->LoadShader(entry.id, entry.file);
                break;
        }
    }
}

void PreloadAssets::PlaceLoadingSprite(sf::Sprite& sprite, unsigned logicalWidth, unsigned logicalHeight) {
    sprite.setOrigin(kLoadingOriginX, kLoadingOriginY);
    sprite.setPosition(static_cast<float>(logicalWidth) - kLoadingInsetX,
                       static_cast<float>(logicalHeight) - kLoadingInsetY);
}

std::vector<std::string> PreloadAssets::TextureFiles() {
    std::vector<std::string> files;
    for (const auto* table : {&MenuAssets(), &GameAssets()})
        for (const Entry& entry : *table)
            if (entry.kind == Kind::Texture) files.push_back(TextureAsset::DataPath(entry.file));
    return files;
}

void PreloadAssets::LoadContent() {
    mHost->Log() << "PreloadAssets::LoadContent() Loading content..." << std::endl;
    DiscardPendingEvent();
    // Every core decodes the tables' images while this thread uploads them and loads the rest.
    std::vector<std::string> textureFiles = TextureFiles();
    for (std::string& file : textureFiles) file = mHost->Paths().DataFile(file);
    ImageDecodeQueue images(textureFiles, 0, kImagesAhead);
    std::size_t nextImage = 0;

    // The core showed the picture when the window opened; the screen draws it on until the fade.
    TextureAsset* loading = mAssetManager->LoadTexture(kLoadingId, kLoadingFile, false);
    mLoadingSprite = loading->GetSprite(false);
    if (mLoadingSprite) PlaceLoadingSprite(*mLoadingSprite, mHost->LogicalWidth(), mHost->LogicalHeight());

    LoadAll(MenuAssets(), images, nextImage);
    DiscardPendingEvent();
    LoadAll(GameAssets(), images, nextImage);
    BossSheets::Register(*mAssetManager);
    DiscardPendingEvent();
    mHost->Log() << "PreloadAssets::LoadContent() Content loaded" << std::endl;
}

void PreloadAssets::UnloadContent() { mHost->Log() << "PreloadAssets::UnloadContent() Unloading content" << std::endl; }

void PreloadAssets::Update() {
    if (mFadeStarted) return;
    mHost->StartFade(1.0f, 0.0f, 1.0f);
    mFadeStarted = true;
}

void PreloadAssets::HandleGameEvent(GameEvent event) {
    if (event != GameEvent::FadedOut) return;
    mHost->StartFade(0.0f, 1.0f, 1.0f);
    mScreenManager->DeactivateScreen(this);
    mScreenManager->ActivateScreen(mHost->FirstScreenId(), true);
}

void PreloadAssets::Draw(sf::RenderWindow& window) {
    if (mLoadingSprite) window.draw(*mLoadingSprite);
}

}  // namespace KE
