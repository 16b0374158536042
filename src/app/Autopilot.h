#pragma once
// The autopilot: plays the game as a good player does, through the same keys
// and taps, never by setting state. Every frame it looks at what lies ahead
// on the track (obstacles by their colliders' tags, coins, pickups), searches
// the lane changes, jumps and rolls that the runner's own timings allow over
// the next 1.5 to 1.8 seconds, and presses the key that starts the best of
// them; where none lives, the dash or a hoverboard. On the menus it presses
// play, revives with keys while it has them, and plays again.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace app {

class Autopilot : public host::FrameDriver {
public:
    struct Settings {
        bool startRuns = true;   ///< press play on the menu and play again after a run
        bool revive = true;      ///< pay keys for a revive while there are enough
        bool useBoards = true;   ///< a double tap for a hoverboard when no way through is left
        bool useDash = true;     ///< the dash key, with the meter full, when no way through is left
    };

    /// A death: how far into the run, where, and what the runner met.
    struct Death {
        double seconds = 0;  ///< seconds (unscaled) since the run began
        float z = 0;
        std::string cause;
    };
    /// The figure of merit of one run, from play to the tally.
    struct RunFigures {
        double seconds = 0;   ///< seconds (unscaled) from the start to the end
        float distance = 0;   ///< units run
        int score = 0;
        int coins = 0;
        std::vector<Death> deaths;
        /// Stretches with no way through that a dash or a hoverboard got the
        /// runner past: what it would have met, and which of the two saved it.
        std::vector<Death> escapes;
        std::string json() const;
    };

    Autopilot() : Autopilot(Settings{}) {}
    explicit Autopilot(Settings s);

    void beforeFrame(host::Engine& engine, double& unscaledDt) override;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    /// Runs finished (the tally reached) since the autopilot began.
    const std::vector<RunFigures>& finishedRuns() const { return runs_; }
    /// The run in progress, if any.
    bool inRun() const { return runOpen_; }
    const RunFigures& currentRun() const { return current_; }
    /// Called with each finished run (the figures are printed from here).
    void (*onRunFinished)(const RunFigures&, void* user) = nullptr;
    void* onRunFinishedUser = nullptr;

    /// How many plans found no way through, over every run.
    int dangerCount() const { return noWayThrough_; }
    /// The search's cost: states it expanded and frames it planned in, over every run.
    std::uint64_t statesSearched() const { return statesSearched_; }
    std::uint64_t framesPlanned() const { return framesPlanned_; }

    // ---- what the planner sees and plans with (public for the tests) ----
    enum class BoxKind : std::uint8_t { Deadly, Bump, Support, Ramp };
    struct Box {
        float x0, x1, y0, y1, z0, z1;
        float rampY0, rampY1;  ///< ramp surface height at z0 and z1
        float vz;              ///< units per scaled second along z (a rolling train)
        float startAfter;      ///< scaled seconds before it starts rolling
        float travelLeft;      ///< units it may still roll
        BoxKind kind;
        std::uint16_t obstacle;  ///< index into the obstacle roots
    };
    struct Item {
        host::vec3 pos;
        float value;
    };
    /// The runner's motion as the planner models it.
    struct Sim {
        float x, y, z, vy, vx;
        float laneFrom;     ///< x where the running lane change began
        float g;            ///< gravity, units/s^2 downward
        std::int16_t rollEnd;  ///< the frame at whose end our roll stands the runner up; -1: none
        float bottom, top;  ///< capsule extent below and above the object's y
        float dashLeft;     ///< scaled seconds of the dash left: what comes is smashed first
        std::int8_t pending;    ///< action waiting for its start
        std::int8_t pendingIn;  ///< ticks until it starts; 0 while it waits for its moment to be pressed
        std::int16_t pressFrom;  ///< the first frame (from now) a key may be pressed in
        std::int16_t nextCheck;  ///< the frame whose task check may end the lane change under way
        bool grounded, gravityOn, low, sneakers, sneakerRise, flying, board;
        bool descending;  ///< out of a flight, falling, with the flight's flags still up
    };
    enum Action : std::int8_t { None = 0, Left, Right, Jump, Roll, ActionCount };
    /// A plan is a move (or none) per decision, a decision every four physics
    /// steps (0.02 s of game time each). Its end sits on a multiple of
    /// kHorizonTicks steps, at least kMinDecisions decisions (1.6 s) ahead,
    /// and stays there while the decisions move on: what the search found
    /// still holds in the frames after.
    static constexpr int kDecisionTicks = 4, kHorizonTicks = 16, kMinDecisions = 20;
    static constexpr int kMaxDecisions = kMinDecisions + kHorizonTicks / kDecisionTicks - 1;
    static constexpr int kPlanTicks = kMaxDecisions * kDecisionTicks;
    /// The search toward the next end, a little each frame, reaches this far.
    static constexpr int kSearchTicks = kPlanTicks + kHorizonTicks;

private:
    struct Obstacle {
        host::Ref<host::GameObject> root;
        std::vector<std::pair<host::Ref<host::BoxCollider>, BoxKind>> boxes;
        host::Ref<host::GameObject> rolling;  ///< the moving part of a moving train
    };

    void drive(host::Engine& e, double unscaledDt);
    void menus(host::Engine& e);
    void play(host::Engine& e, double unscaledDt);
    void timeSteps(host::Engine& e, double unscaledDt);
    void watchRun(host::Engine& e);
    void perceive();
    bool readRunner(Sim& s) const;
    /// The moves of a plan, one per decision; kOpen where the search is to fill it in.
    struct Plan {
        std::int64_t firstBoundary = -1;  ///< the physics step where decision 1 begins; -1: no plan
        std::array<std::int8_t, kMaxDecisions> moves{};
    };
    static constexpr std::int8_t kOpen = -1;
    struct MemoTable;
    float search(const Sim& s, int decision);
    void searchAhead(const Sim& s, int framesLeft);
    bool useTable(MemoTable& t, std::uint64_t horizonFor);
    std::uint64_t keyOf(const Sim& s, int decision) const;
    float follow(const Sim& s, Plan& plan);
    void carryPlan(std::int64_t firstBoundary);
    float simulate(Sim& s, int fromTick, int ticks, bool& dead) const;
    bool hits(const Sim& s, int tick, float& penalty, bool deadlyOnly = false) const;
    void start(Sim& s, Action a) const;
    /// Whether `a` can start in state `s`; until then it waits.
    static bool ready(const Sim& s, Action a);
    bool allowed(const Sim& s, Action a) const;
    float supportUnder(const Sim& s, int tick, bool& ramp, float& slope) const;
    void indexTicks();
    std::string describeHit(BoxKind want) const;
    std::string describe(std::size_t obstacle) const;
    void press(host::Key k);
    void tap(host::vec2 at);
    void doubleTap();
    void finishRun();
    void noteEscape(const char* how);
    std::string aheadInLane() const;

    Settings settings_;
    bool enabled_ = true;
    host::Engine* engine_ = nullptr;

    // Input in flight: keys to release next frame, taps in their steps.
    std::array<bool, static_cast<std::size_t>(host::Key::Count)> held_{};
    int tapStep_ = 0;  // 0 none; taps run press, release over frames
    int tapsLeft_ = 0;
    host::vec2 tapAt_{0};
    int menuWait_ = 0;  // frames before the next menu press

    // Perception, refreshed every frame of a run; the vectors keep their storage.
    std::vector<Obstacle> obstacles_;
    std::size_t obstaclesSeen_ = 0;
    std::vector<Box> boxes_;
    std::vector<Item> items_;
    std::vector<std::uint16_t> tickBoxes_;     // per plan step, the boxes near the runner then that it can run into
    std::vector<std::uint16_t> tickSupports_;  // and those it can stand on
    std::array<std::size_t, kSearchTicks + 2> tickStart_{}, supportStart_{};
    float speed_ = 16;   // forward units per scaled second
    float now_ = 0;      // the runner's z when the plan starts
    // When each coming physics step runs. The runner's z moves with the frames
    // and its x and y with the steps, and a key reaches the runner a frame or two
    // after it is pressed, so these say where it is along the track at each step
    // and in which step a move pressed before it starts.
    static constexpr int kTimedTicks = kSearchTicks + 12;
    std::array<float, kTimedTicks> zAt_{};        // the runner's z at the step, moves left out
    std::array<float, kTimedTicks> secondsAt_{};  // scaled seconds from now to the step's frame
    std::array<std::int16_t, kTimedTicks> frameOf_{};  // the frame (0: this one) the step runs in
    std::vector<std::int16_t> firstTickOf_;        // per frame, the first step in it or after it
    int checkEvery_ = 2;   // frames between a lane change's checks of whether it is a lane over
    int rollFrames_ = 30;  // frames from a roll's key to the frame it ends in
    double frameSeconds_ = 1.0 / 60;  // scaled seconds of this frame, taken for each coming one
    std::uint64_t laneKeyFrame_ = 0;  // the frame the last lane change key went down in
    int firstTickFrom(int frame) const {
        return frame < 0 ? 0
                         : frame >= static_cast<int>(firstTickOf_.size()) ? kTimedTicks - 1
                                                                          : firstTickOf_[static_cast<std::size_t>(frame)];
    }

    // The search's memory: one slot per hashed state, a state keyed by the
    // game's step it stands at, so a value holds from frame to frame while the
    // horizon's end stays where it was.
    struct Memo {
        std::uint64_t key;
        float value;
        std::uint32_t generation : 28;
        std::uint32_t best : 4;  ///< the move that gave the value
    };
    struct MemoTable {
        std::vector<Memo> slots;
        std::uint32_t generation = 0;
        std::uint64_t horizonFor = ~std::uint64_t{0};  // the end and what else its values hold for
        /// Every slot stale at once (the generation is kept in 28 bits of a slot).
        void forget() { generation = (generation + 1) & ((1u << 28) - 1); }
    };
    // One for the plan's end, one for the next end, searched ahead a budget of
    // states a frame so that the frame where the end moves on finds most of it done.
    std::array<MemoTable, 2> tables_;
    int planTable_ = 0;
    // The table and horizon the search works in, and the states it may still expand (the search ahead's budget).
    MemoTable* table_ = nullptr;
    int decisions_ = kMinDecisions;
    std::int64_t budget_ = 0;
    bool outOfBudget_ = false;
    int planDecisions_ = kMinDecisions;  // decisions from now to the plan's end
    std::int64_t searchedFresh_ = -1;    // the first decision's step when the search last started afresh
    std::int64_t aheadSpent_ = 0;        // states the search ahead has expanded toward its end
    std::int64_t aheadSize_ = 60000;     // and what the last one took in all
    std::int64_t step_ = 0;              // the game's physics steps run before this frame's
    // Decisions sit on steps that are multiples of kDecisionTicks of the game's
    // own step count, so a plan made in one frame can still be played in the next;
    // the first decision runs from now to the first of them.
    int firstTicks_ = 4;
    int decisionStart(int d) const { return d == 0 ? 0 : firstTicks_ + (d - 1) * kDecisionTicks; }
    int decisionTicks(int d) const { return d == 0 ? firstTicks_ : kDecisionTicks; }
    Plan plan_;  ///< the plan being played, kept while it lives

    // Commands issued and not yet seen in the runner's state.
    int cooldown_ = 0;
    int rollIssuedFrame_ = -1000;
    double rollIssuedAt_ = -10;  // scaled game time (before the frame) of the last roll key
    int boardWait_ = 0;
    int dashWait_ = 0;

    // The run being watched.
    bool runOpen_ = false;
    bool wasPlaying_ = false;
    int deathsSeen_ = 0;
    double runStart_ = 0;
    float runStartZ_ = 0;
    float lastZ_ = 0;
    bool blocked_ = false;    // the last plan found no way through
    double lastBump_ = -100;  // game time of the last side bump seen
    std::string lastBumpWhat_;
    RunFigures current_;
    std::vector<RunFigures> runs_;
    int noWayThrough_ = 0;
    std::uint64_t statesSearched_ = 0, framesPlanned_ = 0;
};

} // namespace app
