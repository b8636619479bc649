#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/draw_layer.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/frame_in_parts.h"
#include "platform/engine/frame_queue.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/services.h"

namespace engine {

class Engine;
using SceneBuilder = std::function<void(Engine&)>;

// What the game built on the engine hands its controllers (preferences, adverts, analytics);
// the engine only keeps it for them.
class GameContext {
public:
    virtual ~GameContext() = default;
};

// What the engine reaches outside itself. Every pointer may be left empty: the engine then
// uses a silent stand-in (no sound, no pictures, no log, a random source seeded with 0).
struct EngineServices {
    Log* log = nullptr;
    Random* random = nullptr;
    ResourceProvider* resources = nullptr;
    AudioOut* audio = nullptr;
    UrlOpener* urls = nullptr;
};

struct Camera {
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
};

// Frame time, engine time and the global time scale. Game time is multiplied by the scale.
class Time {
public:
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    // Seconds of game time since the engine started.
    float time() const { return static_cast<float>(now_); }
    double timeExact() const { return now_; }
    double unscaledTime() const { return unscaledNow_; }
    float timeScale() const { return scale_; }
    void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frames_; }

private:
    friend class Engine;
    double delta_ = 0, unscaledDelta_ = 0, now_ = 0, unscaledNow_ = 0;
    float scale_ = 1;
    long frames_ = 0;
};

// The scene layer: the object tree, its frame loop, scenes, routines and services.
// Frame order: input (through the input filters) -> queued notifications -> start() ->
// pointer events -> update() -> routines -> deferred destroys -> layout -> draw -> a requested
// scene load.
class Engine {
public:
    explicit Engine(EngineServices services = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Ends every routine and object at once, without hooks: the application is ending and
    // the services the objects talk to may go next.
    void clear();

    // --- objects
    Object& createObject(std::string name, Object* parent = nullptr);
    // Copies `original` and everything below it; handles into the copied subtree point into
    // the copy. The copy becomes the last child of `parent` (none: a root).
    Object& instantiate(const Object& original, Object* parent = nullptr);
    // Destroys at the end of this frame; handles read none from then on.
    void destroy(Object& object);
    // Keeps a root object (and everything below it) across scene loads.
    void keepAcrossLoads(Object& root);
    // Draw order of a root against the other roots (higher: on top); 0 by default.
    void setSortOrder(Object& root, int order);

    // The first active object called `name`, in tree order.
    Object* find(std::string_view name) const;
    // An active object by '/'-separated path of names from a root ("Canvas/Board/3").
    Object* findPath(std::string_view path) const;
    // Every active object with this tag, in tree order.
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // The first active component of type T, in tree order.
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachActive([&](Object& o) {
            if (!found) found = o.getComponent<T>();
        });
        return found;
    }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    void forEachActive(const std::function<void(Object&)>& visit) const;

    // --- scenes
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Loads `name` after this frame: every object but those kept across loads goes.
    void loadScene(std::string name);
    // Loads at once; for hosts and tests between frames. Called from inside a frame it would
    // pull the tree from under the walk: that is an error line, and the load waits for the
    // frame's end like loadScene().
    void loadSceneNow(const std::string& name);
    // Whether a scene is to be loaded at the end of this frame (a host need not wait to run
    // the next one).
    bool loadPending() const { return !pendingScene_.empty(); }
    const std::string& activeSceneName() const { return activeScene_; }
    // How many scene loads have happened; a reload counts too.
    long sceneLoads() const { return sceneLoads_; }

    // --- the frame
    // Runs one frame of `seconds` real time. `renderer` may be none (headless). The frame
    // draws only what changed since the frame it drew last, and nothing when nothing did.
    void frame(double seconds, InputFrame input, Renderer* renderer = nullptr);
    // Only the layout pass, so that positions are current outside a frame.
    void layoutNow();
    // Draws the whole tree, changed or not.
    void draw(Renderer& renderer);
    // The next frame draws everything: what the renderer kept is gone (a resized or uncovered
    // window) or is about to be read whole (a screenshot).
    void redrawAll() { redrawAll_ = true; }
    // Whether the last frame drew anything to show.
    bool drewLastFrame() const { return drewLastFrame_; }
    // Whether the last frame was incomplete (Renderer::frameComplete()): the screen still shows
    // the one before, and the next frame, drawn whole, should follow without a pause.
    bool frameHeld() const { return frameHeld_; }
    // Draws the frame held back whole, however long that takes (with the renderer's budget
    // lifted): a screenshot is about to read it.
    void drawHeldFrame(Renderer& renderer);
    // Seconds of real time from the end of the last frame until a frame could change
    // anything without input: 0 while something moves, waits for the next frame or has just
    // happened; the nearest routine's or component's wake-up otherwise; kNever when only input
    // can change anything.
    double idleSeconds() const;

    // --- routines
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component& owner);
    bool routineRunning(RoutineId id) const;
    size_t routineCount() const;

    // --- time, input, screen
    Time& time() { return time_; }
    const Input& input() const { return input_; }
    // Sees every frame's input before anything of the frame does, and may take from it: a
    // layer above the scenes (an advert) keeps the keys that belong to it. In the order added.
    using InputFilter = std::function<void(InputFrame&)>;
    void addInputFilter(InputFilter filter);
    Camera& camera() { return camera_; }
    // The screen's size in pixels. The canvas covers the screen; its column (playArea():
    // never wider than 3:4) is 1080 units wide and as tall as the screen.
    void setScreenSize(int width, int height);
    Vec2 canvasSize() const { return canvas_; }
    // The middle of the canvas where screens lay themselves out, the canvas's height.
    Rect column() const { return {(canvas_.x - kCanvasWidth) / 2, 0, kCanvasWidth, canvas_.y}; }
    // Screen pixels per canvas unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    static constexpr float kCanvasWidth = 1080;

    // --- services
    Log& log() { return *log_; }
    Random& random() { return *random_; }
    // A packaged picture by name; a missing one is a warning line and none.
    Picture picture(std::string_view name);
    Sound sound(std::string_view name);
    std::optional<std::string> text(std::string_view name);
    void playOneShot(const Sound& clip);
    // False when the page could not be opened.
    bool openUrl(std::string_view url);
    // The device's language as a two-letter code ("pt"), or "" when it is not known.
    const std::string& systemLanguage() const { return systemLanguage_; }
    void setSystemLanguage(std::string code) { systemLanguage_ = std::move(code); }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    FrameQueue& frameQueue() { return frameQueue_; }

    // The game's own services; none until the game's assembly sets them.
    void setGameContext(GameContext* context) { gameContext_ = context; }
    GameContext* gameContext() const { return gameContext_; }

    // Called by objects; not for controllers.
    void componentActivated(Component& component);
    // The topmost raycast target under the point, as a tap there would find it.
    Object* topmostTargetAt(Vec2 canvasPoint) const;
    // Clicks at the point as a tap there would, without a press: the element a tap would
    // reach gets its click. False when nothing there takes clicks.
    bool clickAt(Vec2 canvasPoint);

private:
    friend class Object;
    struct RoutineEntry;
    struct PointerState {
        bool down = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        ObjectRef pressObject, clickObject, dragObject;
    };

    void runStarts();
    void runUpdates();
    void runRoutines();
    void runDestroys();
    void runPointer();
    void resumeEntry(RoutineEntry& entry);
    void destroyNow(Object& object);
    void unloadScene();
    // The enabled components of active objects in tree order, each with its object's life.
    struct ActiveComponents {
        std::vector<std::pair<Component*, size_t>> components;
        std::vector<std::weak_ptr<const void>> lives;
    };
    void collectActiveComponents(Object& object, ActiveComponents& out) const;
    std::unique_ptr<Object> cloneTree(const Object& original, CloneMap& map);
    void remapTree(Object& copy, const CloneMap& map);
    std::vector<Object*> rootsInDrawOrder() const;
    void collectDraws(DrawList& list) const;
    void drawAll(Renderer& renderer);
    bool drawChanges(Renderer& renderer);
    void drawFrame(Renderer& renderer);
    void keepDrawn(Renderer& renderer);

    std::unique_ptr<Log> ownLog_;
    std::unique_ptr<Random> ownRandom_;
    std::unique_ptr<AudioOut> ownAudio_;
    std::unique_ptr<UrlOpener> ownUrls_;
    std::unique_ptr<ResourceProvider> ownResources_;
    Log* log_;
    Random* random_;
    ResourceProvider* resources_;
    AudioOut* audio_;
    UrlOpener* urls_;

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<Ref<Component>> pendingStart_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    long sceneLoads_ = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::unique_ptr<PointerState> pointer_;
    GameContext* gameContext_ = nullptr;
    std::vector<InputFilter> inputFilters_;
    std::map<std::string, std::pair<int, int>, std::less<>> pictureSizes_;

    Time time_;
    Input input_;
    Camera camera_;
    Vec2 canvas_{kCanvasWidth, 1920};
    float pixelsPerUnit_ = 1;
    FrameQueue frameQueue_;
    bool quitRequested_ = false;
    bool inFrame_ = false;

    DrawList drawn_, nextDraws_;
    DrawLayer layer_;
    FrameInParts inParts_;
    const Renderer* drawnWith_ = nullptr;
    Color drawnBackground_;
    Vec2 drawnCanvas_;
    bool redrawAll_ = true;
    bool drewLastFrame_ = false;
    bool frameHeld_ = false;
    // Whether the renderer's frame holds `drawn_` as drawn (the frame drawn last was complete).
    bool frameShowsDrawn_ = false;
    // Game seconds until a component's update() next changes something (see wakeUpIn()).
    double componentWake_ = kNever;
    // Frames in a row in which nothing happened: no input, no routine step, no queued task, no
    // scene load, nothing drawn.
    int quietFrames_ = 0;
    size_t lastActiveCount_ = 0;
    bool happened_ = false;
    std::string systemLanguage_;
};

}  // namespace engine
