#include "platform/ui/UIGeometry.h"

#include <algorithm>

namespace ui {

void buildUIGeometry(const DrawList& list, const FontMetrics& font, std::vector<UIVertex>& vertices,
                     std::vector<UIDraw>& draws) {
    vertices.clear();
    draws.clear();
    thread_local std::vector<GlyphQuad> quads;  // reused: a steady frame does not allocate
    for (const auto& cmd : list.commands) {
        const std::size_t before = vertices.size();
        if (cmd.kind == DrawList::Command::Kind::Triangles) {
            const std::size_t end = std::min(cmd.first + cmd.count, list.vertices.size());
            for (std::size_t i = cmd.first; i < end; ++i)
                vertices.push_back({list.vertices[i].position, vec2(0), list.vertices[i].color});
        } else if (cmd.color.w > 0) {
            quads.clear();
            layoutText(font, cmd.text, cmd.rect, cmd.pixelSize, cmd.alignment, quads);
            const Affine& t = cmd.transform;
            for (const GlyphQuad& q : quads) {
                const UIVertex a{t.apply(q.min), q.uvMin, cmd.color};
                const UIVertex b{t.apply({q.max.x, q.min.y}), {q.uvMax.x, q.uvMin.y}, cmd.color};
                const UIVertex c{t.apply(q.max), q.uvMax, cmd.color};
                const UIVertex d{t.apply({q.min.x, q.max.y}), {q.uvMin.x, q.uvMax.y}, cmd.color};
                vertices.insert(vertices.end(), {a, b, c, a, c, d});
            }
        }
        const std::size_t added = vertices.size() - before;
        if (added == 0) continue;
        const bool glyphs = cmd.kind != DrawList::Command::Kind::Triangles;
        if (!draws.empty() && draws.back().clip == cmd.clip && draws.back().glyphs == glyphs &&
            draws.back().first + draws.back().count == before)
            draws.back().count += added;
        else
            draws.push_back({cmd.clip, glyphs, before, added});
    }
}

} // namespace ui
