#include "platform/backends/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/backends/GlProgram.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace backends {

namespace {

// Attribute slots; the instance attributes follow the mesh's own.
enum : GLuint { kPosition, kNormal, kUv, kColor, kModel0, kNormal0 = kModel0 + 4, kTint = kNormal0 + 3 };

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec3 uEye;
out vec3 vToEye;  // linear over a triangle, so the vertices can subtract
out vec3 vShadow;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vToEye = uEye - world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor * iTint;
    vShadow = (uShadowViewProj * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

// Depth only, from the sun, for the shadow map.
const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uShadowViewProj;
void main() {
    gl_Position = uShadowViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// No colour is written, but an ES 3.0 program still needs a fragment shader to link.
const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Starts every fragment shader: precision, and the one linear-to-sRGB curve that
// meshes and sky share, so the two always meet in the same colour at the horizon.
const char* kFragmentPrelude = R"(
precision highp float;
// Colours are linear; the screen wants sRGB. Square roots fit the curve
// within a fraction of a percent and cost far less than pow per pixel.
// Nothing clamps above 1: the fit rises past 1 there, and the colour
// buffer's bytes stop at 255 anyway.
vec3 encode(vec3 c) {
    vec3 s1 = sqrt(max(c, 0.0)), s2 = sqrt(s1), s3 = sqrt(s2);
    return 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3;
}
)";

// The version line comes first; defines may follow before the prelude.
std::string fragmentSource(const char* defines, const char* body) {
    // GLSL ES accepts #version only at the very start, and SHADOWS has to be defined before the
    // body tests it.
    return std::string("#version 300 es\n") + defines + kFragmentPrelude + body;
}

// Built with SHADOWS 1 for what a shadow can reach and 0 otherwise (the
// shadow lookup is a good part of a pixel's cost in a software renderer), and
// with TEXTURED 0 for the untextured meshes, which are nearly all of them:
// not reading the white texel for them (and a division, below) took 0.6 ms
// off the menu's frame of 7.6.
const char* kMeshFragment = R"(
in vec3 vToEye;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // the fog's amount as a line in the distance: scale, offset (both 0 without fog)
uniform highp sampler2DShadow uShadowMap;
in vec3 vShadow;
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 base = vColor * texture(uTexture, vUv);
#else
    vec4 base = vColor;
#endif
    // Every pass culls back faces, so the normal never needs turning round.
    vec3 n = normalize(vNormal);
    // One square root gives the fog's distance; the way to the eye stays
    // unscaled, since the highlight wants only the direction halfway to the light.
    vec3 toEye = vToEye;
    float eyeDistance = length(toEye);
    float diffuse = max(dot(n, uToLight), 0.0);
    float sunlit = 1.0;
#if SHADOWS
    // Outside the map's square the sun is never blocked: the lookup clamps to
    // the map's edge, whose texels no caster is drawn into, and the depth it
    // compares is clamped to the map's range.
    sunlit = texture(uShadowMap, vShadow);
#endif
    diffuse *= sunlit;
    // Light from the sky above, less from the ground below.
    float hemisphere = 0.8 + 0.2 * n.y;
    // Divisions cost a software renderer as much as square roots: the light's
    // direction is scaled up to the eye's distance instead of the eye's down.
    vec3 halfway = normalize(uToLight * max(eyeDistance, 1e-6) + toEye);
    float h = max(dot(n, halfway), 0.0);
    h *= h; h *= h; h *= h; h *= h; h *= h;  // a tight highlight: h to the 32nd
    float highlight = diffuse > 0.0 ? h * sunlit : 0.0;
    // The highlight takes a little of the surface's colour: 0.15 + 0.35 of it,
    // gathered into one product with the rest.
    vec3 shine = uLightColor * highlight;
    vec3 lit = base.rgb * (uAmbient * hemisphere + uLightColor * diffuse + 0.35 * shine) + 0.15 * shine;
    float fog = clamp(eyeDistance * uFog.x + uFog.y, 0.0, 1.0);
    oColor = vec4(encode(mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog))), base.a);
}
)";

// One triangle over the whole screen at the far plane, drawn after the opaque
// meshes so that only the pixels they leave are shaded. The view ray is linear
// in the screen position, so the vertices compute it and the pixels only
// normalise it.
const char* kSkyVertex = R"(#version 300 es
uniform mat3 uRays;  // (ndc.x, ndc.y, 1) to a world direction
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uRays * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Below the horizon the gradient stays at uHorizon and is only darkened: a ray.y of -0.125 takes
// off 6 %, and -0.25 or lower the full 12 %. The factor is 1 at ray.y 0, so no seam shows there.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    vec3 ray = normalize(vRay);
    float up = clamp(ray.y, 0.0, 1.0);
    // up to the power 0.55 within 0.4 %, from two square roots: pow costs a
    // software renderer two library calls per pixel.
    float s = sqrt(up);
    vec3 c = mix(uHorizon, uTop, s * (0.753 + 0.247 * sqrt(s)));
    // A little darker below the horizon so the ground's far edge reads.
    c *= 1.0 - 0.12 * clamp(-ray.y * 4.0, 0.0, 1.0);
    oColor = vec4(encode(c), 1.0);
}
)";

// The first usable component in the order of T::all() wins, and null means there is none, so
// callers need a fallback. Components already being destroyed are passed over even if they still
// count as active.
template <class T>
const T* firstActive() {
    const T* best = nullptr;
    for (const T* t : T::all())
        if (t->isActiveAndEnabled() && !t->destroying()) {
            best = t;
            break;
        }
    return best;
}

// Writes into the bound vertex array, and the mesh attributes point into whichever buffer is bound
// to GL_ARRAY_BUFFER at that moment, so both must be bound first.
void vertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(host::Vertex));
    auto attribute = [&](GLuint slot, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(kPosition, 3, offsetof(host::Vertex, position));
    attribute(kNormal, 3, offsetof(host::Vertex, normal));
    attribute(kUv, 2, offsetof(host::Vertex, uv));
    attribute(kColor, 4, offsetof(host::Vertex, color));
    // These slots advance once per instance instead of once per vertex. Their pointers are left to
    // instancesFrom(), which has to run before the draw.
    for (GLuint s = kModel0; s <= kTint; ++s) {
        glEnableVertexAttribArray(s);
        glVertexAttribDivisor(s, 1);
    }
}

// Needs the instance buffer on GL_ARRAY_BUFFER and the mesh's vertex array bound. The offsets stay
// in that vertex array, so they are set again before each draw: a batch whose first is 10 reads
// from byte 10 * sizeof(Instance), while the next batch may use the same mesh with another start.
void instancesFrom(std::size_t first) {
    // ES 3.0 has no base instance: point the per-instance attributes at the first one.
    const std::size_t base = first * sizeof(Instance);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * sizeof(host::vec4)));
    glVertexAttribPointer(kNormal0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal0)));
    glVertexAttribPointer(kNormal0 + 1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal1)));
    glVertexAttribPointer(kNormal0 + 2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal2)));
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
}

} // namespace

SceneRenderer::SceneRenderer() {
    meshProgram(false, false);
    meshProgram(true, false);
    shadowProgram_ = linkProgram(kShadowVertex, kShadowFragment, "shadow");
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Sixteen bits of depth and 768 texels a side: the mesh shader's lookup
    // is mostly the wait for the map's memory, and this map takes under a
    // third of what a 24-bit one of 1024 did, with shadows that look the same.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Compared in the sampler, with bilinear filtering of the four results: soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw std::runtime_error("the shadow map cannot be rendered to");
    skyProgram_ = linkProgram(kSkyVertex, fragmentSource("", kSkyFragment).c_str(), "sky");
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &merged_.vao);
    glGenVertexArrays(1, &merged_.casterVao);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &merged_.vao);
    glDeleteVertexArrays(1, &merged_.casterVao);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteProgram(shadowProgram_);
    for (GLuint p : meshPrograms_) glDeleteProgram(p);
    glDeleteProgram(skyProgram_);
}

GLuint SceneRenderer::meshProgram(bool shadows, bool textured) {
    GLuint& p = meshPrograms_[shadows * 2 + textured];
    // The textured ones only once something has a texture.
    if (!p) {
        const std::string defines = std::string("#define SHADOWS ") + (shadows ? "1" : "0") + "\n#define TEXTURED " + (textured ? "1" : "0") + "\n";
        p = linkProgram(kMeshVertex, fragmentSource(defines.c_str(), kMeshFragment).c_str(),
                        shadows ? (textured ? "shadowed textured mesh" : "shadowed mesh") : (textured ? "textured mesh" : "mesh"));
    }
    return p;
}

// Returns the GPU copy of a mesh, uploading it on first sight. A live mesh is uploaded once, so
// later edits to its data under the same pointer would not show. The reference stays good until
// dropExpired() erases the entry, because growth of an unordered_map does not move its elements.
// An upload leaves vertex array 0 bound and another array buffer in place, so callers bind theirs
// after this call.
SceneRenderer::GpuMesh& SceneRenderer::meshFor(const host::MeshPtr& m) {
    GpuMesh& g = meshes_[m.get()];
    // A new mesh may have been built where a dead one lived.
    if (g.vao && g.source.lock() == m) return g;
    // An entry whose source died keeps its GL names, and just the contents are replaced.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertices);
        glGenBuffers(1, &g.indices);
    }
    g.source = m;
    g.indexCount = static_cast<GLsizei>(m->indices.size());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices.size() * sizeof(host::Vertex)),
                 m->vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the vertex array, so it must be made while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                 m->indices.data(), GL_STATIC_DRAW);
    vertexLayout();
    glBindVertexArray(0);
    return g;
}

// Gives the GL name for a texture, through the same address and weak pointer check as meshFor().
// An upload also changes what is bound on the active texture unit, while a cache hit binds
// nothing.
GLuint SceneRenderer::textureFor(const host::TexturePtr& t) {
    // A missing texture, an empty one or one with too few bytes falls back to white; without the
    // size test, glTexImage2D would read past the end of rgba. A 16 by 16 texture needs 1024
    // bytes.
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->rgba.size() < static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4)
        return white_;
    GpuTexture& g = textures_[t.get()];
    if (g.name && g.source.lock() == t) return g.name;
    if (!g.name) glGenTextures(1, &g.name);
    g.source = t;
    glBindTexture(GL_TEXTURE_2D, g.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    // A palette: flat texels, no blending between neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return g.name;
}

// Frees the GPU copies whose source no longer exists. The names are deleted before the entry is
// erased, as nothing else remembers them, and erase() hands back the next valid iterator.
void SceneRenderer::dropExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Builds the matrix that turns a screen position into a view ray, then draws the gradient at depth
// 1. It leaves culling off, depth writes off and its own program in use, which draw() has to undo.
int SceneRenderer::drawSky(const host::Camera& cam, const host::vec3& top, const host::vec3& horizon) {
    const glm::mat3 r = glm::mat3_cast(cam.transform().rotation());
    glm::mat3 rays;
    if (cam.orthographic) {
        // With parallel rays the screen position must not matter, so its two columns are zero and
        // each pixel looks along the camera's forward axis.
        rays = glm::mat3(host::vec3(0), host::vec3(0), r[2]);
    } else {
        // The right and up axes are scaled to the edges of the view: a 60 degree field of view
        // gives tanY 0.577, and an aspect of 2 makes tanX 1.155, so the corner (1, 1) looks along
        // 1.155 right + 0.577 up + forward.
        const float tanY = std::tan(glm::radians(cam.fieldOfView) * 0.5f), tanX = tanY * cam.aspect();
        rays = glm::mat3(r[0] * tanX, r[1] * tanY, r[2]);
    }
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the cleared depth of 1, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    glUniformMatrix3fv(glGetUniformLocation(skyProgram_, "uRays"), 1, GL_FALSE, glm::value_ptr(rays));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uTop"), 1, glm::value_ptr(top));
    glUniform3fv(glGetUniformLocation(skyProgram_, "uHorizon"), 1, glm::value_ptr(horizon));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    return 1;
}

void SceneRenderer::uploadMerged() {
    const host::Mesh& mesh = queue_.merged();
    // What the buffers hold is drawn again while nothing in it moved.
    if (merged_.count > 0 && queue_.mergedUnchanged()) return;
    const auto& casters = queue_.mergedCasterIndices();
    merged_.count = static_cast<GLsizei>(mesh.indices.size());
    merged_.casterCount = static_cast<GLsizei>(casters.size());
    if (mesh.indices.empty()) return;
    // Written with no vertex array bound: a write binds its buffer, and an
    // index buffer bound then would stay with the array.
    glBindVertexArray(0);
    merged_.vertices.write(mesh.vertices.data(), mesh.vertices.size() * sizeof(host::Vertex));
    merged_.indices.write(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    merged_.casterIndices.write(casters.data(), casters.size() * sizeof(std::uint32_t));
    for (const auto& [vao, indices] : {std::pair{merged_.vao, merged_.indices.name()},
                                       std::pair{merged_.casterVao, merged_.casterIndices.name()}}) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, merged_.vertices.name());
        vertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    }
    glBindVertexArray(0);
}

int SceneRenderer::drawMerged(GLuint vao, GLsizei first, GLsizei count) {
    if (count == 0) return 0;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.name());
    instancesFrom(queue_.mergedInstance());
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)), 1);
    return 1;
}

// Builds the sun's orthographic view and projection for a square that moves with the camera.
// sunDirection is the way the light travels, so the viewpoint sits against it.
ShadowReach SceneRenderer::shadowMatrix(const host::Camera& cam, const host::vec3& sunDirection) const {
    // A square of the ground from just behind the camera's target to well
    // ahead, where the runner and whatever is near it stand.
    const host::vec3 forward = cam.transform().forward(), flat(forward.x, 0, forward.z);
    // Along the ground the camera looks over; straight ahead when it looks down.
    const host::vec3 ahead = glm::length(flat) > 0.2f ? glm::normalize(flat) : forward;
    const host::vec3 centre = cam.transform().drawnPosition() + ahead * kShadowReach;
    // An up vector parallel to the view direction gives lookAt no sideways axis, so a nearly
    // vertical sun uses z instead.
    const host::vec3 up = std::abs(sunDirection.y) > 0.99f ? host::vec3(0, 0, 1) : host::vec3(0, 1, 0);
    // The viewpoint is 60 units from the centre, so the depth range of 1 to 140 reaches 59 units
    // towards the sun and 80 beyond the centre.
    const host::mat4 view = glm::lookAtLH(centre - sunDirection * 60.0f, centre, up);
    host::mat4 proj = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 140.0f);
    // Whole texels only, so the shadows' edges do not crawl as the camera moves.
    const host::vec4 origin = proj * view * host::vec4(0, 0, 0, 1);
    // Clip space is 2 wide and the map 1024 texels, hence 512 texels per clip unit. If the world
    // origin falls on texel 100.3, the shift is -0.3 / 512, which puts it on 100. One texel covers
    // 48 / 1024, about 0.047 units.
    const host::vec2 texels = host::vec2(origin) * (kShadowSize * 0.5f);
    const host::vec2 shift = (glm::round(texels) - texels) / (kShadowSize * 0.5f);
    // Column 3 holds the translation, and w is 1 in an orthographic projection, so the shift moves
    // the whole image by that much.
    proj[3][0] += shift.x;
    proj[3][1] += shift.y;
    return {proj * view, kShadowRadius};
}

// Tests a bounding sphere per instance and stops at the first hit. b.first indexes the queue's
// instances(), so this suits its batches(), not its casterBatches(), whose instances are in
// another list.
bool SceneRenderer::reachesShadowMap(const Batch& b, const ShadowReach& reach) const {
    const auto& instances = queue_.instances();
    const host::vec4 centre(b.mesh->boundsCenter(), 1);
    for (std::size_t i = b.first; i < b.first + b.count; ++i) {
        const host::mat4& m = instances[i].model;
        // The longest axis scales the radius, so an unevenly stretched mesh stays inside its
        // sphere: axis lengths 1, 3 and 2 turn a radius of 0.5 into 1.5.
        const float scale = std::max({glm::length(host::vec3(m[0])), glm::length(host::vec3(m[1])), glm::length(host::vec3(m[2]))});
        if (reach.reaches(host::vec3(m * centre), b.mesh->boundsRadius() * scale)) return true;
    }
    return false;
}

int SceneRenderer::drawShadowMap(const host::mat4& shadowViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The outermost texels stay clear: what the mesh shader reads outside the square.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, kShadowSize - 2, kShadowSize - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The faces turned to the sun are enough for a closed mesh's shadow, and
    // each face dropped is one less for this thread to set up and bin.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Pushed back a little so that lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram_, "uShadowViewProj"), 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    int calls = drawMerged(merged_.casterVao, 0, merged_.casterCount);
    // Only the casters over the map's square, each batch's from one upload.
    const auto& casters = queue_.casterInstances();
    if (!queue_.casterBatches().empty()) casterInstances_.write(casters.data(), casters.size() * sizeof(Instance));
    for (const Batch& b : queue_.casterBatches()) {
        const GpuMesh& m = meshFor(b.mesh);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, casterInstances_.name());
        instancesFrom(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return calls;
}

int SceneRenderer::draw(host::Scene& scene, host::vec2 size) {
    if (++frames_ % 120 == 0) dropExpired();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const host::Camera* cam = host::Camera::main();
    if (cam && &cam->gameObject().scene() != &scene) cam = nullptr;
    const host::RenderSettings* look = firstActive<host::RenderSettings>();
    const host::vec3 background = look ? look->skyHorizon : cam ? cam->backgroundColor : host::vec3(0.1f);
    // The clear shows only where no sky is drawn; encoded like the shaders' output.
    const host::vec3 clear = glm::pow(glm::clamp(background, 0.0f, 1.0f), host::vec3(1 / 2.2f));
    glClearColor(clear.x, clear.y, clear.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int calls = afterClear ? afterClear(size) : 0;
    if (!cam) return calls;

    const host::mat4 viewProj = cam->projectionMatrix() * cam->viewMatrix();
    const host::vec3 eye = cam->transform().drawnPosition();
    // The sky goes after the opaque meshes and before the see-through ones.
    bool skyDone = !look;
    auto sky = [&] {
        if (skyDone) return;
        skyDone = true;
        calls += drawSky(*cam, look->skyTop, look->skyHorizon);
    };

    const host::Light* light = firstActive<host::Light>();
    const host::vec3 toLight = light ? -glm::normalize(light->transform().forward()) : host::vec3(0, 1, 0);
    const bool sunShadows = light && drawShadows;
    const ShadowReach reach = sunShadows ? shadowMatrix(*cam, -toLight) : ShadowReach{};
    queue_.build(scene, eye, sunShadows ? &reach : nullptr);
    const auto& instances = queue_.instances();
    if (instances.empty()) {
        sky();
        return calls;
    }
    // New meshes, textures and programs come first, so the draws below only bind.
    for (const Batch& b : queue_.batches()) {
        meshFor(b.mesh);
        if (textureFor(b.texture) != white_) {
            meshProgram(false, true);
            meshProgram(true, true);
        }
    }
    instances_.write(instances.data(), instances.size() * sizeof(Instance));
    uploadMerged();

    // No shadow map while no caster stands over its square: nothing would darken.
    const bool shadows = sunShadows && (!queue_.casterBatches().empty() || !queue_.mergedCasterIndices().empty());
    const host::mat4 shadowViewProj = shadows ? reach.viewProj : host::mat4(1);
    if (shadows) {
        calls += drawShadowMap(shadowViewProj);
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    }

    const host::vec3 lightColor = light ? light->color * light->intensity : host::vec3(0);
    const host::vec3 ambient = look ? look->ambient : host::vec3(1);
    // The fog's amount rises from 0 at its start to 1 at its end.
    host::vec2 fog(0);
    if (look && look->fog) {
        const float scale = 1 / std::max(look->fogEnd - look->fogStart, 0.001f);
        fog = {scale, -look->fogStart * scale};
    }
    // Every program gets this frame's values; a batch that no shadow can reach
    // is drawn without the shadow lookup.
    for (GLuint program : meshPrograms_) {
        if (!program) continue;
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(glGetUniformLocation(program, "uEye"), 1, glm::value_ptr(eye));
        glUniform3fv(glGetUniformLocation(program, "uToLight"), 1, glm::value_ptr(toLight));
        glUniform3fv(glGetUniformLocation(program, "uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(glGetUniformLocation(program, "uAmbient"), 1, glm::value_ptr(ambient));
        glUniform3fv(glGetUniformLocation(program, "uFogColor"), 1, glm::value_ptr(background));
        glUniform2fv(glGetUniformLocation(program, "uFog"), 1, glm::value_ptr(fog));
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUniformMatrix4fv(glGetUniformLocation(program, "uShadowViewProj"), 1, GL_FALSE, glm::value_ptr(shadowViewProj));
        glUniform1i(glGetUniformLocation(program, "uShadowMap"), 1);
    }
    // Only what differs from the last draw is set again.
    GLuint program = 0, texture = 0, vao = 0;
    auto use = [&](GLuint p) {
        if (p != program) glUseProgram(program = p);
    };
    auto bindTexture = [&](GLuint t) {
        if (t != texture) glBindTexture(GL_TEXTURE_2D, texture = t);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // The rasteriser's threads start on the draws only once they are flushed
    // to them, and this thread runs the vertex shaders and bins every
    // triangle first: the opaque pass goes to them in parts, so that they
    // work on the first while the rest is still being binned.
    std::size_t opaque = static_cast<std::size_t>(merged_.count), sent = 0;
    for (const Batch& b : queue_.batches())
        if (!b.transparent) opaque += static_cast<std::size_t>(meshFor(b.mesh).indexCount) * b.count;
    const std::size_t parts = std::clamp<std::size_t>(opaque / kIndicesPerPart, 1, kOpaqueParts);
    std::size_t flushes = 0, nextFlush = parts > 1 ? opaque / parts : SIZE_MAX;
    auto handOver = [&](std::size_t indices) {
        sent += indices;
        if (sent < nextFlush) return;
        glFlush();
        nextFlush = ++flushes + 1 < parts ? sent + opaque / parts : SIZE_MAX;
    };
    // The merged one-offs after the instanced opaque batches: they hold the
    // wide pieces under everything (fields, platforms), whose hidden parts the
    // depth test then skips.
    auto mergedPass = [&] {
        use(meshProgram(shadows, false));
        for (GLsizei first = 0; first < merged_.count;) {
            // Up to the next flush, in whole triangles.
            const std::size_t left = static_cast<std::size_t>(merged_.count - first);
            const std::size_t room = nextFlush > sent ? std::max<std::size_t>((nextFlush - sent) / 3 * 3, 3) : left;
            const auto n = static_cast<GLsizei>(std::min(left, room));
            calls += drawMerged(merged_.vao, first, n);
            handOver(static_cast<std::size_t>(n));
            first += n;
        }
        vao = 0;
    };
    bool blending = false;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.name());
    for (const Batch& b : queue_.batches()) {
        if (b.transparent && !blending) {
            blending = true;
            mergedPass();
            sky();
            program = 0;
            glBindBuffer(GL_ARRAY_BUFFER, instances_.name());
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GpuMesh& m = meshFor(b.mesh);
        const GLuint t = textureFor(b.texture);
        use(meshProgram(shadows && reachesShadowMap(b, reach), t != white_));
        if (t != white_) bindTexture(t);
        if (m.vao != vao) glBindVertexArray(vao = m.vao);
        instancesFrom(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++calls;
        if (!b.transparent) handOver(static_cast<std::size_t>(m.indexCount) * b.count);
    }
    if (!blending) mergedPass();
    glBindVertexArray(0);
    sky();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    return calls;
}

} // namespace backends
