#include "app/Icon.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/backends/Png.h"

namespace app {
namespace {

struct P {
    float x, y;
};
struct Rgb {
    float r, g, b;
};

P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float length(P a) { return std::sqrt(dot(a, a)); }
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb hex(unsigned c) { return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f}; }

// Distance to a segment: limbs and the torso are capsules.
float segment(P p, P a, P b) {
    const P ab = b - a, ap = p - a;
    const float t = std::clamp(dot(ap, ab) / dot(ab, ab), 0.0f, 1.0f);
    return length({ap.x - ab.x * t, ap.y - ab.y * t});
}

constexpr float kHorizon = 0.44f;
constexpr P kVanish = {0.5f, kHorizon - 0.02f};
constexpr float kLaneSpread = 0.38f;  // rail feet at the bottom edge, from the middle

// The x of a lane's rail at height y, running to the vanishing point.
float railX(int lane, float y) {
    const float t = (y - kVanish.y) / (1.0f - kVanish.y);
    return kVanish.x + lane * kLaneSpread * t;
}

struct Bone {
    P a, b;
    float r;
};

// The runner mid-stride on the middle rail, seen from the side.
const Bone kFigure[] = {
    {{0.53f, 0.35f}, {0.53f, 0.35f}, 0.068f},  // head
    {{0.515f, 0.45f}, {0.48f, 0.60f}, 0.058f}, // torso
    {{0.51f, 0.47f}, {0.61f, 0.55f}, 0.032f},  // front upper arm
    {{0.61f, 0.55f}, {0.67f, 0.46f}, 0.029f},  // front forearm
    {{0.50f, 0.47f}, {0.40f, 0.55f}, 0.032f},  // back upper arm
    {{0.40f, 0.55f}, {0.35f, 0.50f}, 0.029f},  // back forearm
    {{0.48f, 0.61f}, {0.58f, 0.71f}, 0.040f},  // front thigh
    {{0.58f, 0.71f}, {0.56f, 0.85f}, 0.036f},  // front shin
    {{0.47f, 0.61f}, {0.40f, 0.74f}, 0.040f},  // back thigh
    {{0.40f, 0.74f}, {0.29f, 0.77f}, 0.036f},  // back shin
};

// The colour at one point of the tile (coordinates 0..1, y down), and whether
// the tile covers it.
bool shade(P p, float minRadius, Rgb& out) {
    // The rounded tile.
    constexpr float kMargin = 0.03f, kCorner = 0.2f;
    const P c = {std::max(std::abs(p.x - 0.5f) - (0.5f - kMargin - kCorner), 0.0f),
                 std::max(std::abs(p.y - 0.5f) - (0.5f - kMargin - kCorner), 0.0f)};
    if (length(c) > kCorner) return false;

    if (p.y < kHorizon) {
        out = mix(hex(0x23306b), hex(0xf07a3a), std::pow(p.y / kHorizon, 1.6f));
        if (length(p - P{0.5f, kHorizon}) < 0.17f) out = hex(0xff8f3a);  // the sun on the horizon
    } else {
        const float t = (p.y - kHorizon) / (1 - kHorizon);
        out = mix(hex(0x3b2a36), hex(0x20262e), t);
        // Sleepers at even steps of depth, nearer ones further apart.
        for (float z : {1.12f, 1.6f, 2.4f, 3.8f, 6.5f}) {
            const float y = kVanish.y + (1 - kVanish.y) / z;
            const float half = 0.022f / z;
            if (std::abs(p.y - y) < half && std::abs(p.x - 0.5f) < (railX(1, y) - 0.5f) * 1.18f)
                out = hex(0x6b4a33);
        }
        for (int lane = -1; lane <= 1; ++lane) {
            const float w = std::max(0.004f + 0.03f * t, minRadius * 0.8f);
            if (std::abs(p.x - railX(lane, p.y)) < w) out = hex(0xc9d3de);
        }
    }

    // A dark outline, then the figure, so it stands out at the smallest size.
    float d = 1e9f;
    for (const Bone& b : kFigure) d = std::min(d, segment(p, b.a, b.b) - std::max(b.r, minRadius));
    if (d < 0.022f + minRadius * 0.5f) out = hex(0x141414);
    if (d < 0) out = hex(0xffd43b);
    return true;
}

} // namespace

std::vector<std::uint8_t> drawIcon(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    constexpr int kSub = 4;  // samples per pixel along each axis
    // Thin parts keep about a pixel and a half of width at the small sizes.
    const float minRadius = 0.75f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const P p = {(x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size};
                    Rgb c;
                    if (!shade(p, minRadius, c)) continue;
                    r += c.r, g += c.g, b += c.b;
                    ++covered;
                }
            if (!covered) continue;
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // Colours are averaged over the covered samples only: PNG alpha is not premultiplied.
            px[0] = static_cast<std::uint8_t>(std::lround(255 * r / covered));
            px[1] = static_cast<std::uint8_t>(std::lround(255 * g / covered));
            px[2] = static_cast<std::uint8_t>(std::lround(255 * b / covered));
            px[3] = static_cast<std::uint8_t>(std::lround(255.0f * covered / (kSub * kSub)));
        }
    return rgba;
}

bool writeIcons(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    for (int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = fs::path(dir) / name / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
        const fs::path file = folder / "sprintline.png";
        if (std::string why; !backends::writePng(file.string(), size, size, drawIcon(size), why)) {
            error = "cannot write " + file.string() + ": " + why;
            return false;
        }
    }
    return true;
}

} // namespace app
