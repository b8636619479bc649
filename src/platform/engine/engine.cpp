/*
 * Runs the object tree frame by frame: input, starts, pointer, updates, routines, destruction,
 * layout and drawing, then a requested scene change. Game code may change the tree from its
 * callbacks, so destruction, starts and scene loads are queued and carried out at fixed points of
 * frame(). Loops that call game code work on snapshots, indices or life tokens for the same
 * reason. Routines are coroutines whose handles the engine owns and resumes by game time. What
 * happened in a frame is gathered in one flag, from which idleSeconds() tells how long the caller
 * may wait.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/layout.h"
#include "platform/engine/play_area.h"
#include "platform/engine/ui.h"

namespace engine {
namespace {

class SilentLog : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};
class SilentAudio : public AudioOut {
public:
    void playOneShot(const Sound&) override {}
};
class NoUrls : public UrlOpener {
public:
    bool open(std::string_view) override { return false; }
};
class NoResources : public ResourceProvider {
public:
    std::optional<std::pair<int, int>> pictureSize(std::string_view) override { return {}; }
    bool hasSound(std::string_view) override { return false; }
    std::optional<std::string> text(std::string_view) override { return {}; }
};

// Waits end a hair early rather than a frame late when float sums land just short.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

// Owns one coroutine. A null handle marks the entry as dead; it stays in the list until
// runRoutines() or runDestroys() sweeps it, so stopping a routine does not shift the list under a
// loop. `wakeAt` is in scaled game time, and `stepFrame` is the frame of the last resume.
struct Engine::RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    Routine::Handle handle;
    double wakeAt = 0;
    bool frameWait = false;
    long stepFrame = 0;
    bool executing = false;
    bool stopped = false;

    bool dead() const { return !handle; }
};

Engine::Engine(EngineServices services) : pointer_(std::make_unique<PointerState>()) {
    if (!services.log) ownLog_ = std::make_unique<SilentLog>();
    if (!services.random) ownRandom_ = std::make_unique<SeededRandom>(0);
    if (!services.audio) ownAudio_ = std::make_unique<SilentAudio>();
    if (!services.urls) ownUrls_ = std::make_unique<NoUrls>();
    if (!services.resources) ownResources_ = std::make_unique<NoResources>();
    log_ = services.log ? services.log : ownLog_.get();
    random_ = services.random ? services.random : ownRandom_.get();
    audio_ = services.audio ? services.audio : ownAudio_.get();
    urls_ = services.urls ? services.urls : ownUrls_.get();
    resources_ = services.resources ? services.resources : ownResources_.get();
}

Engine::~Engine() {
    clear();
}

void Engine::clear() {
    // Destroying a suspended coroutine destroys its locals, so this comes while the objects still
    // exist. The objects then go without passing through destroyNow().
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    inputFilters_.clear();
    roots_.clear();
    pendingDestroy_.clear();
    pendingStart_.clear();
}

// --- objects

Object& Engine::createObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& object = *owned;
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    object.addComponent<RectTransform>();
    return object;
}

// Copies a subtree and notes each original with its copy in `map`. References are not corrected
// here, since one may lead to an object that is copied later; remapTree() does that once the whole
// tree exists. The copies count as neither started nor active.
std::unique_ptr<Object> Engine::cloneTree(const Object& original, CloneMap& map) {
    auto copy = std::make_unique<Object>(*this, original.name_);
    copy->tag_ = original.tag_;
    copy->active_ = original.active_;
    map.add(&original, copy.get());
    for (auto& c : original.components_) {
        auto component = c->cloneComponent();
        component->object_ = copy.get();
        component->started_ = false;
        component->wasActive_ = false;
        component->enabled_ = c->enabled_;
        copy->noteKnownPart(*component);
        copy->components_.push_back(std::move(component));
    }
    for (auto& child : original.children_) {
        auto childCopy = cloneTree(*child, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void Engine::remapTree(Object& copy, const CloneMap& map) {
    for (auto& c : copy.components_) c->remapRefs(map);
    for (auto& child : copy.children_) remapTree(*child, map);
}

Object& Engine::instantiate(const Object& original, Object* parent) {
    CloneMap map;
    auto owned = cloneTree(original, map);
    Object& copy = *owned;
    copy.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    // References have to lead into the copy before activation, or code run by it could reach the
    // original's objects.
    remapTree(copy, map);
    copy.refreshActive();
    return copy;
}

void Engine::destroy(Object& object) {
    // Queued once however often it is called; the object stays in place until runDestroys().
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingDestroy_.push_back(ObjectRef(object));
}

void Engine::keepAcrossLoads(Object& root) {
    // unloadScene() looks at the mark on roots only, so on a child it would have no effect.
    if (root.parent()) {
        log_->warning("only a root object can be kept across scene loads: " + root.name());
        return;
    }
    root.survivesLoad_ = true;
}

void Engine::setSortOrder(Object& root, int order) {
    root.sortOrder_ = order;
}

// Visits parents before children and skips the whole subtree of an inactive object. Loops by
// index, so `visit` may add children or roots without breaking the walk; ones added behind the
// current position are still visited.
void Engine::forEachActive(const std::function<void(Object&)>& visit) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.active_) return;
        visit(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

Object* Engine::find(std::string_view name) const {
    Object* found = nullptr;
    forEachActive([&](Object& o) {
        if (!found && o.name_ == name) found = &o;
    });
    return found;
}

Object* Engine::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        // Several roots may share a name, so the search goes on when one is inactive or lacks the
        // rest of the path. For "Menu/Play/Label" the root is "Menu" and findChild() gets
        // "Play/Label".
        if (root->name_ != first || !root->active_) continue;
        Object* o =
            slash == std::string_view::npos ? root.get() : root->findChild(path.substr(slash + 1));
        if (o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    forEachActive([&](Object& o) {
        if (o.tag_ == tag) found.push_back(&o);
    });
    return found;
}

// Runs the hooks over the subtree, parent first, and only then takes the object out of its owner's
// list, which frees it. The reference is dangling afterwards.
void Engine::destroyNow(Object& object) {
    // Children first go with their parent; hooks see the whole subtree still in place.
    std::function<void(Object&)> hooks = [&](Object& o) {
        for (auto& c : o.components_) {
            stopRoutinesOf(*c);
            if (c->wasActive_) {
                // Cleared before the call, so that onDisable() finds the component already marked
                // inactive.
                c->wasActive_ = false;
                c->onDisable();
            }
            c->onDestroy();
        }
        for (size_t i = 0; i < o.children_.size(); ++i) hooks(*o.children_[i]);
    };
    hooks(object);
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
}

void Engine::componentActivated(Component& component) {
    // Queued as a Ref, because the component may be gone by the time runStarts() gets to it.
    if (!component.started_) pendingStart_.push_back(Ref<Component>(component));
}

// --- scenes

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : scenes_) names.push_back(name);
    return names;
}

void Engine::loadScene(std::string name) {
    // Only noted here; a second request in the same frame replaces the first, and an empty name
    // means that none is pending.
    pendingScene_ = std::move(name);
}

void Engine::unloadScene() {
    for (size_t i = 0; i < roots_.size();) {
        if (roots_[i]->survivesLoad_) {
            ++i;
        } else {
            // Takes the root out of roots_, so the next one moves to this index and `i` must not
            // advance.
            destroyNow(*roots_[i]);
        }
    }
    *pointer_ = PointerState{};
}

void Engine::loadSceneNow(const std::string& name) {
    // Unloading now would free objects whose code may still be running, so the load is put off to
    // the end of the frame.
    if (inFrame_) {
        log_->error("loadSceneNow(" + name + ") during a frame; loading it at the frame's end");
        loadScene(name);
        return;
    }
    auto it = scenes_.find(name);
    // Checked before unloading, so an unknown name leaves the current scene as it is.
    if (it == scenes_.end()) {
        log_->error("There is no scene called " + name);
        return;
    }
    unloadScene();
    ++sceneLoads_;
    activeScene_ = name;
    log_->info("scene " + name);
    SceneBuilder builder = it->second;  // a builder may register scenes
    builder(*this);
}

// --- the frame

void Engine::frame(double seconds, InputFrame input, Renderer* renderer) {
    if (renderer) renderer->frameBegins();
    // With 0.02 seconds and a scale of 0.5, game time moves by 0.01. At scale 0 it stands still
    // while the unscaled clock runs on.
    time_.unscaledDelta_ = seconds;
    time_.delta_ = seconds * time_.scale_;
    time_.now_ += time_.delta_;
    time_.unscaledNow_ += seconds;
    ++time_.frames_;
    const auto filters = inputFilters_;  // a filter may add another
    for (const auto& filter : filters) filter(input);
    // Assigned, not added to: this begins the record of the new frame, and the later steps only
    // ever set it. It reads `input` after the filters and before it is moved away.
    happened_ = input.mouseHeld || input.mouseWentDown || input.mouseWentUp ||
                !input.touches.empty() || input.back || !input.keys.empty();
    input_.setFrame(std::move(input));
    inFrame_ = true;
    if (frameQueue_.drain() > 0) happened_ = true;

    if (!pendingStart_.empty()) happened_ = true;
    // Starts come before updates, as runUpdates() skips components that have not started.
    // Destruction comes before layout and drawing, so doomed objects are neither placed nor drawn.
    runStarts();
    runPointer();
    runUpdates();
    runRoutines();
    if (!pendingDestroy_.empty()) happened_ = true;
    runDestroys();
    layoutNow();
    if (renderer)
        drawFrame(*renderer);
    else
        drewLastFrame_ = frameHeld_ = false;
    if (drewLastFrame_ || frameHeld_) happened_ = true;
    // Has to be cleared before the load below, which would otherwise put itself off again.
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        happened_ = true;
        // Emptied before loading, so a scene that the builder asks for in turn is kept for the
        // next frame.
        std::string next = std::exchange(pendingScene_, {});
        loadSceneNow(next);
    }
    quietFrames_ = happened_ ? 0 : quietFrames_ + 1;
}

double Engine::idleSeconds() const {
    // What happened may be answered a frame later (an update() reading what a routine set):
    // two quiet frames in a row before waiting.
    if (quietFrames_ < 2 || !pendingScene_.empty() || !pendingStart_.empty()) return 0;
    double game = componentWake_;
    for (auto& r : routines_) {
        if (r->dead()) continue;
        if (r->frameWait) return 0;
        game = std::min(game, r->wakeAt - time_.now_);
    }
    if (game <= 0) return 0;
    if (game == kNever || time_.scale_ <= 0) return kNever;
    // Converts game time to real time: 2 game seconds at scale 0.5 are 4 real ones. The check
    // above keeps a stopped clock from dividing by 0.
    return game / time_.scale_;
}

void Engine::runStarts() {
    // Takes the queue away first, so components queued by a start() wait for the next frame. One
    // that is inactive now is dropped here, and componentActivated() queues it again as long as it
    // has not started.
    auto starting = std::exchange(pendingStart_, {});
    for (auto& ref : starting) {
        Component* c = ref.get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::collectActiveComponents(Object& o, ActiveComponents& out) const {
    if (!o.active_) return;
    if (o.known_.updates) {
        bool noted = false;
        for (auto& c : o.components_) {
            if (!c->enabled_ || !c->updates_) continue;
            // One life an object, however many components it has.
            if (!std::exchange(noted, true)) out.lives.push_back(o.life_);
            out.components.push_back({c.get(), out.lives.size() - 1});
        }
    }
    for (auto& child : o.children_) collectActiveComponents(*child, out);
}

void Engine::runUpdates() {
    componentWake_ = kNever;
    ActiveComponents active;
    active.components.reserve(lastActiveCount_);
    // The list is complete before the first update() runs, so components added by an update wait
    // for the next frame.
    for (auto& root : roots_) collectActiveComponents(*root, active);
    lastActiveCount_ = active.components.size();
    for (auto [c, life] : active.components) {
        // Must be tested before `c` is touched, as an earlier update may have ended its object. It
        // is tested again below, since the component's own update() may do so too.
        if (active.lives[life].expired()) continue;
        if (!c->started_ || c->object().destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->update();
        if (!active.lives[life].expired()) componentWake_ = std::min(componentWake_, c->wakeUpIn());
    }
}

void Engine::runDestroys() {
    // By index and with the size read anew, as onDestroy() may call destroy() and append; those
    // objects go in this same pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (Object* o = pendingDestroy_[i].get()) destroyNow(*o);
    pendingDestroy_.clear();
    std::erase_if(routines_, [](auto& r) { return r->dead(); });
}

void Engine::layoutNow() {
    forEachActive([](Object& o) {
        // The flag saves the casts for objects without a layout. Parents come first, so a nested
        // layout runs after the one around it.
        if (!o.known_.layout) return;
        for (auto& c : o.components_) {
            if (!c->enabled_) continue;
            if (auto* grid = dynamic_cast<GridLayout*>(c.get())) grid->layout();
            if (auto* list = dynamic_cast<ListLayout*>(c.get())) list->layout();
        }
    });
}

// --- routines

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->ownerLife = lifeTokenOf(owner.object());
    entry->handle = routine.release();
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    resumeEntry(e);
    return {e.id};
}

void Engine::resumeEntry(RoutineEntry& e) {
    e.executing = true;
    e.handle.resume();
    e.executing = false;
    e.stepFrame = time_.frames_;
    // A routine stopped during its own step is destroyed here, once it has suspended; destroying a
    // coroutine that is running is undefined.
    if (e.handle.done() || e.stopped) {
        e.handle.destroy();
        e.handle = {};
        return;
    }
    auto& promise = e.handle.promise();
    e.frameWait = promise.waitFrame;
    e.wakeAt = time_.now_ + promise.waitSeconds;
}

void Engine::runRoutines() {
    // Collected first, as a resumed routine may start others and make routines_ reallocate. The
    // pointers stay good because the entries are held by unique_ptr and are swept only at the end.
    std::vector<RoutineEntry*> due;
    for (auto& r : routines_) {
        // A routine that already ran in this frame, for instance one started by an update(), waits
        // for the next.
        if (r->dead() || r->stepFrame >= time_.frames_) continue;
        // Ten frames of 0.1 seconds add up to 0.9999999999999999, so without the tolerance a wait
        // of 1 second would last an eleventh frame.
        if (r->frameWait || time_.now_ + kTimeTolerance >= r->wakeAt) due.push_back(r.get());
    }
    for (RoutineEntry* r : due) {
        // An earlier routine of this pass may have stopped this one.
        if (r->dead() || r->ownerLife.expired()) continue;
        happened_ = true;
        resumeEntry(*r);
    }
    std::erase_if(routines_, [](auto& r) { return r->dead(); });
}

void Engine::stopRoutine(RoutineId id) {
    for (auto& r : routines_) {
        if (r->id != id.value || r->dead()) continue;
        if (r->executing) {
            r->stopped = true;  // it ends when it next suspends
        } else {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void Engine::stopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner && !r->dead()) stopRoutine({r->id});
}

bool Engine::routineRunning(RoutineId id) const {
    for (auto& r : routines_)
        if (r->id == id.value) return !r->dead() && !r->stopped;
    return false;
}

size_t Engine::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead(); });
}

// --- input, screen and services

void Engine::addInputFilter(InputFilter filter) {
    if (filter) inputFilters_.push_back(std::move(filter));
}

void Engine::setScreenSize(int width, int height) {
    // A size without area is ignored and the last one kept, so the division below does not meet a
    // zero width.
    if (width <= 0 || height <= 0) return;
    canvas_ = canvasUnits(width, height, kCanvasWidth);
    pixelsPerUnit_ = static_cast<float>(width) / canvas_.x;
}

Picture Engine::picture(std::string_view name) {
    auto it = pictureSizes_.find(name);
    // Sizes are looked up once per name and then kept. Misses are not, so a missing picture is
    // asked for and warned about on each call.
    if (it == pictureSizes_.end()) {
        auto size = resources_->pictureSize(name);
        if (!size) {
            log_->warning("Missing picture: " + std::string(name));
            return {};
        }
        it = pictureSizes_.emplace(std::string(name), *size).first;
    }
    Picture p;
    p.texture = it->first;
    p.textureWidth = it->second.first;
    p.textureHeight = it->second.second;
    // In pixels of the texture: the whole picture to begin with.
    p.source = {0, 0, static_cast<float>(p.textureWidth), static_cast<float>(p.textureHeight)};
    return p;
}

Sound Engine::sound(std::string_view name) {
    if (!resources_->hasSound(name)) {
        log_->warning("Missing sound: " + std::string(name));
        return {};
    }
    Sound clip{std::string(name)};
    // Handed to the audio output here, ahead of the first playOneShot().
    audio_->prepare(clip);
    return clip;
}

std::optional<std::string> Engine::text(std::string_view name) {
    auto found = resources_->text(name);
    if (!found) log_->warning("Missing text: " + std::string(name));
    return found;
}

void Engine::playOneShot(const Sound& clip) {
    if (clip) audio_->playOneShot(clip);
}

bool Engine::openUrl(std::string_view url) {
    return urls_->open(url);
}

}  // namespace engine
