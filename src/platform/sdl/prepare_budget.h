#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>

namespace sdl {

// The time a frame may spend preparing what it draws (pictures baked, labels rendered). Work
// may start while some of it is left, and the first piece always may, so that every frame
// gets on (a budget of zero: one piece a frame); work that would start after it is spent is
// refused, and the frame is then incomplete. Unlimited unless set, and lifted after
// kMostHeldFrames incomplete frames in a row, so that what needs more than the budget on every
// frame is still shown.
class PrepareBudget {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMostHeldFrames = 60;

    void setLimit(std::optional<Clock::duration> limit) { limit_ = limit; }
    std::optional<Clock::duration> limit() const { return limit_; }

    // The frame began at `start`: work stops once the frame has taken half again the budget's
    // time, what it drew before counted too, so that a held frame stays near its budget.
    void frameBegan(Clock::time_point start) { frameStart_ = start; }

    // Whether a piece of work may start now; no means the frame goes without it.
    bool mayStart() {
        if (limit_ && started_ && (spent_ >= *limit_ || frameOver()) &&
            heldInARow_ < kMostHeldFrames)
            refused_ = true;
        if (refused_) return false;
        started_ = true;
        return true;
    }
    // Whether work that can wait (what it prepares has a stand-in to show meanwhile) may start
    // now: as mayStart(), but only until the frame has taken the budget's time, which leaves
    // the rest of it to the draws, and a no leaves the frame complete.
    bool mayStartSpare() {
        if (limit_ && started_ && (spent_ >= *limit_ || past(Clock::now(), kSpareHalves)))
            return false;
        started_ = true;
        return true;
    }
    // Whether work started in this frame.
    bool started() const { return started_; }
    // Whether this frame has done some work and spent all it may (work that must be done may
    // still start).
    bool spent() const { return limit_ && spent_ > Clock::duration{} && spent_ >= *limit_; }
    // Work refused in this frame: it is incomplete.
    bool refused() const { return refused_; }
    // Work begun and left to go on in a later frame: this one is incomplete too.
    void leaveForLater() {
        if (limit_ && heldInARow_ < kMostHeldFrames) refused_ = true;
    }
    // Whether the limit is lifted, after too many incomplete frames in a row.
    bool lifted() const { return heldInARow_ >= kMostHeldFrames; }
    // After a pass that only prepares: a frame that did any of the work counted is incomplete
    // too, so that the whole frame after it has only its draws to do.
    void endPreparing() {
        if (limit_ && started_ && heldInARow_ < kMostHeldFrames) refused_ = true;
    }
    // The frame is over; `held`: it was incomplete.
    void nextFrame(bool held) {
        heldInARow_ = held ? heldInARow_ + 1 : 0;
        spent_ = {};
        started_ = false;
        refused_ = false;
        frameStart_.reset();
    }

    // Counts the time from its making to its end as spent.
    class Spending {
    public:
        explicit Spending(PrepareBudget* budget)
            : budget_(budget && budget->limit_ ? budget : nullptr),
              start_(budget_ ? Clock::now() : Clock::time_point{}) {}
        Spending(const Spending&) = delete;
        Spending& operator=(const Spending&) = delete;
        ~Spending() {
            if (budget_) budget_->spent_ += Clock::now() - start_;
        }
        // Whether the frame may go on working: the budget, counting this, is not spent, or it
        // is lifted; for work that can wait (see mayStartSpare()), never lifted.
        bool timeLeft(bool spare = false) const {
            if (!budget_ || (!spare && budget_->heldInARow_ >= kMostHeldFrames)) return true;
            const Clock::time_point now = Clock::now();
            return budget_->spent_ + (now - start_) < *budget_->limit_ &&
                   !budget_->past(now, spare ? kSpareHalves : kFrameHalves);
        }

    private:
        PrepareBudget* budget_;
        Clock::time_point start_;
    };

private:
    // Halves of the budget's time a frame may have taken when work starts or goes on: half
    // again for what must be ready, the budget itself for work that can wait.
    static constexpr int kFrameHalves = 3, kSpareHalves = 2;
    // Whether the frame has taken `halves` halves of the budget, what it drew counted.
    bool past(Clock::time_point now, int halves) const {
        return frameStart_ && (now - *frameStart_) * 2 >= *limit_ * halves;
    }
    bool frameOver(Clock::time_point now = Clock::now()) const { return past(now, kFrameHalves); }

    std::optional<Clock::duration> limit_;
    std::optional<Clock::time_point> frameStart_;
    Clock::duration spent_{};
    bool started_ = false;
    bool refused_ = false;
    int heldInARow_ = 0;
};

// The elements given a picture or a label lately. One that was drawn in the frame before, and
// has been on screen since (drawn in a frame that was shown, and in every frame after it), and
// now shows its picture at another size, or another label (a clock), is on screen already:
// what it needs is prepared whatever the budget, or an animation that bakes on every frame
// would never be shown. Only elements new to the screen wait, however many held frames they
// were drawn in.
class RecentElements {
public:
    // Whether `element`, on screen, was given `name` (any, for labels) in the frame before
    // `frame`.
    bool drawnLately(const void* element, const std::string& name, long frame) const {
        auto it = seen_.find(element);
        if (!element || it == seen_.end() || it->second.name != name) return false;
        const Seen& s = it->second;
        return s.shown && (s.frame < frame ? s.frame : s.before) == frame - 1;
    }
    void drew(const void* element, const std::string& name, long frame) {
        if (!element) return;
        Seen& s = seen_[element];
        if (s.frame != frame) {
            s.before = s.frame;
            s.frame = frame;
        }
        if (s.name != name) {
            s.name = name;
            s.shown = false;
        }
    }
    // Ends `frame`: `shown`, it went to the screen.
    void endFrame(long frame, bool shown) {
        for (auto& [element, s] : seen_)
            if (s.frame == frame) s.shown = shown || (s.shown && s.before == frame - 1);
    }
    // Forgets the elements not drawn since `frame`.
    void forgetBefore(long frame) {
        std::erase_if(seen_, [&](const auto& e) { return e.second.frame < frame; });
    }

private:
    struct Seen {
        std::string name;
        long frame = -2, before = -2;
        bool shown = false;  // as of the end of `frame`
    };
    std::unordered_map<const void*, Seen> seen_;
};

}  // namespace sdl
