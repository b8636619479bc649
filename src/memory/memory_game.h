#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/dialog.h"
#include "game/header.h"
#include "memory/level.h"
#include "memory/memory_round.h"
#include "memory/result_card.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_video.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"

namespace pairs {

// The memory game's scene controller, on the board element: deals the board, reports the turned
// tiles to its round (pairs, clock, score, records, progress), shows what the round decides and
// talks to the adverts. One class serves the fixed levels and, with `useLevels`, the extra mode.
class MemoryGame : public engine::ComponentOf<MemoryGame>, public platform::RewardedVideoListener {
public:
    // --- set up by the scene
    std::vector<level> levels;
    bool useLevels = false;
    engine::ObjectRef cell;
    engine::ObjectRef newGameButton;
    engine::ObjectRef newGameButtonSmall;
    engine::ObjectRef startLevelUI;
    engine::Ref<engine::Animator> gameOverAnimator;
    engine::Ref<engine::Text> levelLabel, timerLabel, levelTxtLabel, scoreLabel;
    float effectTime = 0;
    bool center = false;
    engine::Ref<engine::Text> timerTxt, tituloGameOver, tituloRecord;
    engine::Ref<engine::Button> botonNew, botonBack, botonPlayAgain, botonSound, botonStart,
        botonRewardedAd, botonPause;
    // After a won fixed level below the last: the next one.
    engine::Ref<engine::Button> botonNextLevel;
    // The pause's notice and the question before a round under way is thrown away.
    engine::Ref<Dialog> pauseDialog, leaveDialog;
    // The screen's header: its help closes first on back.
    engine::Ref<Header> header;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Image> linea;
    // Fixed level 1 to 4; the stored "nivel" replaces the scene's value.
    int32_t nivel = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Sound audioCarta, audioWelldone, audioGameover;
    // An unmatched pair turning back; each of a count-down's last seconds; a new record.
    engine::Sound audioMiss, audioTick, audioRecord;
    // The count-down's colour in its last seconds.
    engine::Color warningColor{0.86f, 0.16f, 0.16f, 1};
    // The result card's details beside the fields above; none leaves them out.
    engine::Ref<ResultCard> resultCard;
    std::string myPlacementId = "rewardedVideo";
    // Columns and rows; the level set-up replaces the scene's values.
    int32_t x = 0;
    int32_t y = 0;
    // The picture pool; pictures are taken out of it as they are chosen.
    std::vector<engine::Picture> images;

    // Lays out the board and starts the deal, after the level set-up of either mode.
    void start() override;
    // The clock, the time limit and the back key.
    void update() override;
    // While the clock runs: the fixed levels' clock shows every frame's milliseconds, the
    // extra mode's countdown changes each whole second.
    double wakeUpIn() const override;
    // Takes the banner off the screen.
    void onDisable() override;
    // Stops listening to the rewarded-video service.
    void onDestroy() override;

    // A tile finished turning: it waits for its partner or is checked against the waiting one.
    void tileFlipped(engine::Object& tile);
    // Removes a matching pair after 1 s or turns an unmatched pair back at once.
    engine::Routine checkTiles(engine::ObjectRef first, engine::ObjectRef second);
    // Builds the tiles in pairs and deals them one after another over `effectTime`.
    engine::Routine loadGrid();
    // Takes `pairs` distinct pictures out of the pool, in random order.
    std::vector<engine::Picture> getRandomSprites(int32_t pairs);
    // The last pair is gone: stops the clock, then the interstitial or the result.
    void done();

    // The completed round's result, records, counters and progress.
    void GameOver();
    // The extra level's time ran out: clears the board and shows the loss.
    void GameOverLevel();
    // Shows the extra mode's start overlay and holds the game still.
    void openLevelUI();
    // Hides the start overlay and lets the game run.
    void startLevel();
    // Reloads this scene: the same fixed level again, or the next or same extra level.
    void newGame();
    // The fixed level after this one.
    void nextLevel();
    // Back to the menu; after a lost extra level this ends the run.
    void quit();
    // Back, from the key or the button: a round under way asks first; asked, back stays.
    void leave();
    // Holds a round under way still behind the pause notice, and lets it go on.
    void pause();
    void resume();
    // Flips the stored sound setting and the sound button's picture.
    void cambiarSonidoJuego();

    // Puts a banner at the bottom of the screen.
    void RequestBanner();
    // Creates and loads this scene's interstitial.
    void RequestInterstitial();
    // The interstitial was closed: the result comes now.
    void HandleOnAdClosed();
    // Plays the rewarded video when one is ready.
    void ShowRewardedVideo();

    // The rewarded-video service's notifications.
    void OnVideoReady(std::string_view placementId) override;
    void OnVideoError(std::string_view message) override;
    void OnVideoStart(std::string_view placementId) override;
    // A finished video replays the lost level with the score reached in it.
    void OnVideoFinish(std::string_view placementId, platform::ShowResult result) override;

private:
    // The level's tile colour and back picture; none leaves the template's.
    struct TileLook {
        std::optional<engine::Color> tint;
        engine::Picture back;
    };
    TileLook tileLook();
    void setUpTile(engine::Object& tile, int32_t pair, const engine::Picture& face,
                   const TileLook& look);
    // Shows a random undealt cell at the board's place `index`; false once none is left.
    bool dealCell(int index);
    void setUpExtraLevel(float aspect);
    void setUpFixedLevel(float aspect);
    void setTexts();
    void setUpSound();
    void layOutBoard();
    void clockFrame();
    void timeIsUp();
    void playOnce(const engine::Sound& clip);
    void showScore();
    // The count-down's last seconds: a warning colour, a beat and a tick each second.
    void warnOfTime();
    // A completed round's records and progress into the store, and its result line.
    void storeExtraResult(const RoundEnd& end);
    void storeFixedResult(const RoundEnd& end);
    void showResultDetails(const RoundEnd& end);

    std::string idioma_;
    std::string sonido_;
    int32_t numpartidas_ = 0;
    // Pairs left, the clock, the score and what the round's end decides.
    MemoryRound round_;
    std::string txtPuntos_, txtPlayAgain_, txtGameOver_, txtTimeUp_, txtLevelCompleted_;
    // Shared only so the component stays copyable; a controller is never cloned.
    std::shared_ptr<platform::BannerView> bannerView_;
    std::shared_ptr<platform::InterstitialAd> interstitial_;
    engine::Ref<engine::GridLayout> grid_;
    engine::Ref<engine::RectTransform> rect_;
    // The board's size when its cells were last fitted to it: a resized or turned window
    // fits them again, the dealt board keeping its shape.
    engine::Vec2 laidOutIn_;
    // The built cells not yet shown, and their faces in board order as they are shown.
    std::vector<engine::ObjectRef> undealt_;
    std::string dealtFaces_;
    engine::ObjectRef flippedTile_;
    // The clock's own colour, and the last whole second of the count-down that ticked.
    engine::Color clockColor_{};
    int32_t lastTick_ = -1;
};

}  // namespace pairs
