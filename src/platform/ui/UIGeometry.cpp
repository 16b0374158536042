#include "platform/ui/UIGeometry.h"

#include <algorithm>

namespace ui {

namespace {

// A stretch of vertices from one or more neighbouring commands of one kind.
struct Run {
    Rect clip;
    bool glyphs = false;
    bool opaque = false;  // shapes of full alpha
    std::size_t first = 0, count = 0;
    vec2 lo{0}, hi{0};  // the box around its vertices
    bool early = false;
};

bool overlap(const Run& a, const Run& b) {
    // Touching counts: an edge shared to the pixel may be drawn by both.
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

} // namespace

void buildUIGeometry(const DrawList& list, const FontMetrics& font, std::vector<UIVertex>& vertices,
                     std::vector<UIDraw>& draws) {
    // Reused: a steady frame does not allocate.
    thread_local std::vector<GlyphQuad> quads;
    thread_local std::vector<Run> runs;
    thread_local std::vector<std::vector<std::size_t>> batches;  // runs by draw, in draw order
    thread_local std::vector<UIVertex> staged;
    staged.clear();
    runs.clear();
    // What was staged from `from` on joins the last run when of the same clip and kind.
    auto stage = [&](const Rect& clip, bool glyphs, bool opaque, std::size_t from) {
        if (from == staged.size()) return;
        vec2 lo = staged[from].position, hi = lo;
        for (std::size_t i = from; i < staged.size(); ++i)
            lo = glm::min(lo, staged[i].position), hi = glm::max(hi, staged[i].position);
        if (!runs.empty() && runs.back().clip == clip && runs.back().glyphs == glyphs && runs.back().opaque == opaque) {
            Run& r = runs.back();
            r.count += staged.size() - from;
            r.lo = glm::min(r.lo, lo), r.hi = glm::max(r.hi, hi);
        } else {
            runs.push_back({clip, glyphs, opaque, from, staged.size() - from, lo, hi});
        }
    };
    for (const auto& cmd : list.commands) {
        if (cmd.kind == DrawList::Command::Kind::Triangles) {
            const std::size_t end = std::min(cmd.first + cmd.count, list.vertices.size());
            for (std::size_t i = cmd.first; i + 2 < end; i += 3) {
                const std::size_t from = staged.size();
                for (std::size_t k = i; k < i + 3; ++k) staged.push_back({list.vertices[k].position, vec2(0), list.vertices[k].color});
                stage(cmd.clip, false, list.vertices[i].color.w >= 1, from);
            }
        } else if (cmd.color.w > 0) {
            const std::size_t from = staged.size();
            quads.clear();
            layoutText(font, cmd.text, cmd.rect, cmd.pixelSize, cmd.alignment, quads);
            const Affine& t = cmd.transform;
            for (const GlyphQuad& q : quads) {
                const UIVertex a{t.apply(q.min), q.uvMin, cmd.color};
                const UIVertex b{t.apply({q.max.x, q.min.y}), {q.uvMax.x, q.uvMin.y}, cmd.color};
                const UIVertex c{t.apply(q.max), q.uvMax, cmd.color};
                const UIVertex d{t.apply({q.min.x, q.max.y}), {q.uvMin.x, q.uvMax.y}, cmd.color};
                staged.insert(staged.end(), {a, b, c, a, c, d});
            }
            stage(cmd.clip, true, false, from);
        }
    }

    // Opaque shapes with nothing under them but other such shapes can go before
    // the scene, in their order: whatever comes later is drawn over them anyway.
    thread_local std::vector<std::size_t> order;  // the runs, the early ones first
    order.clear();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        Run& run = runs[r];
        run.early = run.opaque && std::none_of(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(r),
                                               [&](const Run& o) { return !o.early && overlap(o, run); });
        if (run.early) order.push_back(r);
    }
    for (std::size_t r = 0; r < runs.size(); ++r)
        if (!runs[r].early) order.push_back(r);

    // Each button's shapes and label alternate the two programs. A run joins
    // the latest draw of its kind when nothing drawn after that draw overlaps
    // it: only overlapping shapes depend on their order, so the picture is the same.
    std::size_t used = 0;
    for (std::size_t r : order) {
        std::size_t into = used;
        for (std::size_t b = used; b-- > 0;) {
            const Run& head = runs[batches[b].front()];
            if (head.clip == runs[r].clip && head.glyphs == runs[r].glyphs && head.early == runs[r].early) {
                into = b;
                break;
            }
            if (std::any_of(batches[b].begin(), batches[b].end(), [&](std::size_t o) { return overlap(runs[o], runs[r]); }))
                break;
        }
        if (into == used) {
            if (batches.size() == used) batches.emplace_back();
            batches[used++].clear();
        }
        batches[into].push_back(r);
    }

    vertices.clear();
    draws.clear();
    for (std::size_t b = 0; b < used; ++b) {
        const Run& head = runs[batches[b].front()];
        draws.push_back({head.clip, head.glyphs, head.early, vertices.size(), 0});
        for (std::size_t r : batches[b]) {
            const auto from = staged.begin() + static_cast<std::ptrdiff_t>(runs[r].first);
            vertices.insert(vertices.end(), from, from + static_cast<std::ptrdiff_t>(runs[r].count));
        }
        draws.back().count = vertices.size() - draws.back().first;
    }
}

} // namespace ui
