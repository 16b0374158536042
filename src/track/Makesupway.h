#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "track/PickupPool.h"

/// The track generator. It keeps the railway going by moving a fixed set of
/// track pieces forward every 80 units, places one of fifteen prebuilt obstacle
/// patterns on each new stretch, lays coins from a pool of 300 and random
/// pickups, and clears the track after a crash. Nothing is built during a run:
/// pieces, obstacles and coins are made once and then only moved, activated and
/// deactivated, and pickups come from a pool that grows to what a run needs.
class Makesupway : public host::Component {
public:
    using ObjectList = std::vector<host::Ref<host::GameObject>>;

    static inline host::ClassValue<host::Ref<Makesupway>> makemap;
    static inline host::ClassValue<float> checkshowx{100};  ///< z at which the next stretch is laid
    static inline host::ClassValue<bool> isnewgame{false};  ///< this run is the tutorial run
    static inline host::ClassValue<float> backtobehigh{1};  ///< factor on the forward move of a placed pattern

    /// Lane, bridge height or pole side of an obstacle.
    enum class stylecreate { left = 0, betten = 1, righ = 2 };
    /// Shape of a coin run.
    enum class stylecreatecoin { line = 0, backtolef = 1, backtoright = 2, up = 3 };
    /// Start of a coin run.
    enum class stylecreatecoinposisition {
        left = 0, bettwen = 1, right = 2, leftup = 3, betwenup = 4, rightup = 5, foritemfle = 6
    };
    /// Place of a pickup.
    enum class createitemposition {
        lef = 0, righ = 1, betten = 2, lefup = 3, righup = 4, bettenup = 5,
        jumpleft = 6, jupmrifht = 7, jumpbetten = 8, jumpupleft = 9, jumpupright = 10, jumpupbetten = 11
    };

    // ---- Scene-configured: track pieces ----
    host::Ref<host::GameObject> makesupway;  ///< pieces are laid only while this is set
    host::Template makesupwaymap3;           ///< a 40-unit piece, cloned six times
    host::Ref<host::GameObject> Map1, Map2, Map6hamcho, Map5, Map4;  ///< 80-unit pieces
    host::Ref<host::GameObject> MapHowToPlay;  ///< the tutorial piece

    // ---- Scene-configured: obstacle templates ----
    host::Template makeemtyshipdie1, makeemtyshipdie2;  ///< standing train, two variants
    host::Template makeemtyship;                        ///< the ramp car in front of full rows
    host::Template makeemtyshipdiemuving;               ///< moving train
    host::Template makeembars_smore, makeembars_big, makeembars_biger;  ///< barriers
    host::Template makeembridge, makeembridgeleft, makeembridgerigh;    ///< bridges
    host::Template powerpoles;

    // ---- Scene-configured: coins and pickups ----
    host::Template makeitemcoin;
    host::Template makeitemx2coin, makeitemnhay, makeitemhutcoin, makeitembay, makeitembaylong,
        makeitemkey, makeitembox, makeitemvan;
    ObjectList ManagerAllcoin;  ///< the coin pool, filled by Createcoin
    ObjectList ManagerAllitem;  ///< pickups laid by the coin layouts, while on the track
    track::PickupPool pickups;  ///< every pickup the track lays, flight trails' included
    ObjectList hidecoin;        ///< deactivated first by the clean-up

    // ---- Code-set: track pieces ----
    host::vec3 location{0};  ///< where the next piece goes; only z grows
    float addlocation = 0;   ///< z at which the current start-up group began
    int valueofmap = 0;      ///< the group that the next trigger moves, 0..7
    ObjectList map2, map21, map22;
    float checkshow = 0;        ///< the runner's z, refreshed every frame
    float distinct = 0;         ///< forward move of the start-up pattern being placed
    float distinctplayer = 30;  ///< extra distance ahead for the start-up patterns
    float DistanceTranslate = 0;  ///< forward move of the pattern being placed in a run
    int lasrandum = 0;          ///< number drawn for the pattern chosen last

    // ---- Code-set: obstacle patterns ----
    host::Template makeemtyshipdie;  ///< the standing-train variant in use
    int cchangeship = 0;
    host::vec3 locationemty{0};  ///< place of the next obstacle; its y is the moving train's
    ObjectList mapemty1, mapemty2, mapemty3, mapemty4, mapemty5, mapemty6, mapemty7, mapemty8,
        mapemty9, mapemty10, mapemty11, mapemty12, mapemty13, mapemty14, mapemty15;
    ObjectList allemty;  ///< every obstacle, filled when the build chain ends
    bool call = true;    ///< a pattern may be chosen now
    float dx = 1000;     ///< how far behind `location` most patterns are built
    float delayy = 0;    ///< wait between two rows while building

    // ---- Code-set: coins and pickups ----
    host::vec3 vectorcoin{0};
    int valuecoinintance = 0;  ///< index of the next pool coin to hand out
    host::vec3 tranformcoin{0};
    float timedelay = 0.2f;    ///< seconds between two steps of a coin layout
    host::vec3 tranformitem{0};
    bool ismakecoin = true;    ///< the Map4 coin set may be laid
    host::Ref<host::GameObject> coinend;  ///< end marker of the last long-flight trail

    // ---- Code-set: resets ----
    float muving = -300;   ///< how far every obstacle goes back at a reset
    bool alowback = true;  ///< the reset with lock may start

    /// Number (1..15) of the pattern placed last; 0 before the first.
    int placedpattern = 0;

    /// Registers the track.* probes, so that a script sees them from its first line.
    void onCreate() override { registerProbes(); }
    void start() override;
    void update() override;

    // Track pieces.
    host::Task CheckshowGameOject(int value);
    host::Task randumallmap(int value);
    void RandumMapInThestartGame(ObjectList& map, int value);
    host::Task Randummap(ObjectList& list, int mapformake);

    // Obstacle patterns.
    /// Puts obstacle `name` (a template field) in the next row and on `target`, a pattern's list.
    void createemty(std::string_view name, int style, ObjectList& target);
    /// Builds pattern `n` (1..15) with its rows at `tranformz` + 8 r, then the next one of the chain.
    host::Task emty(int n, float tranformz);
    void randumtheemty();
    host::Task whatcallbackmap();
    void Enable();
    void Addallitem(const ObjectList& map);
    /// The obstacle list of pattern `n` (1..15).
    ObjectList* patternList(int n);

    // Coins and pickups.
    /// Takes a pickup off the track: one the track laid goes back to its pool,
    /// any other is destroyed.
    static void removePickup(host::GameObject& pickup);
    void Createcoin();
    void GetPositioncoin();
    host::Task Createitem(int value, float tranformz, int style, int styleposison);
    host::Task Createcoinformap(int map, float tranormzz);
    host::Task createallitem(float transformz, int stylecreate);
    host::Task CreaTeCoinInmap5();
    host::Task CreateCoinWenDie(float ztranform);

    // Resets.
    host::Task MuvingbackAllemtyWendie();
    host::Task MuvingbackAllemtyWenhaveitemVan(bool checkvan);
    void Deletecoin();
    host::Task Delaydestroi();
    host::Task delay(bool cv);

    // Flight coin trails, from z `tranformzst`; they end with "coinend" and "coinendtem2".
    host::Task creacoinforitemfly(float tranformzst);
    host::Task createcoinforitemflylong(float tranformzst);
    /// Middle, left and right point of the flight trail's current row.
    host::vec3 tranformiteflybt{0}, tranformiteflyl{0}, tranformiteflyr{0};
    /// The pickups at the end of a trail: which of the pickup templates above.
    const host::Template *craate1 = nullptr, *craate2 = nullptr, *craate3 = nullptr;
    ObjectList mb;  ///< the long-flight trail being laid

    /// The last long-flight trail as it was laid: its coins, nearest and farthest.
    struct TrailNote {
        int count = 0;
        host::vec3 first{0}, last{0};
    };
    TrailNote lasttrail;

private:
    /// The next pool coin in turn, not activated; the end markers are never handed out.
    host::GameObject* nextFlightCoin();
    void resetFlightPoints(float z);
    /// Moves the coins before the trail's newest one sideways for a turn from x `from` to x `to`.
    void bendTurn(float from, float to);
    void noteTrail();
    std::vector<host::GameObject*> trailSeen_;  // noteTrail's scratch, kept so that a trail allocates nothing
    void cloneFlightPickups();
    /// Gives back the pickups left far behind the runner: the windows keep some
    /// (double coins), and nothing else would take them off the track.
    void clearPassedPickups();
    void registerProbes();
    host::GameObject* runnerObject() const;
    host::Template* pickupTemplate(int kind);
    /// Moves every obstacle back by `muving` along its own z.
    void moveAllBack();
};
