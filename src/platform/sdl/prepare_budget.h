#pragma once

#include <chrono>
#include <optional>

namespace sdl {

// The time a frame may spend preparing what it draws (pictures baked, labels rendered). Work
// may start while some of it is left, and the first piece always may, so that every frame
// gets on (a budget of zero: one piece a frame); work that would start after it is spent is
// refused, and the frame is then incomplete. Unlimited unless set.
class PrepareBudget {
public:
    using Clock = std::chrono::steady_clock;

    void setLimit(std::optional<Clock::duration> limit) { limit_ = limit; }
    std::optional<Clock::duration> limit() const { return limit_; }

    // Whether a piece of work may start now; no means the frame goes without it.
    bool mayStart() {
        if (limit_ && started_ && spent_ >= *limit_) refused_ = true;
        if (refused_) return false;
        started_ = true;
        return true;
    }
    // Work refused since startFrame(): the frame is incomplete.
    bool refused() const { return refused_; }
    void startFrame() {
        spent_ = {};
        started_ = false;
        refused_ = false;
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

    private:
        PrepareBudget* budget_;
        Clock::time_point start_;
    };

private:
    std::optional<Clock::duration> limit_;
    Clock::duration spent_{};
    bool started_ = false;
    bool refused_ = false;
};

}  // namespace sdl
