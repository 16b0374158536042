#pragma once
// A GL buffer written anew every frame (instances, merged geometry, UI
// vertices) without re-specifying its storage: three buffers taken in turn,
// each written only once the GPU has finished the frame that last read it,
// grown (the one time storage is specified again) only when the data outgrows it.
#include <epoxy/gl.h>

#include <cstddef>

namespace backends {

class StreamBuffer {
public:
    /// `target`: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER. Needs a current context.
    explicit StreamBuffer(GLenum target);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Moves to the next buffer, copies `bytes` of `data` into it and leaves
    /// it bound to the target. The draws issued from now until the next write
    /// read it.
    void write(const void* data, std::size_t bytes);
    /// The buffer the last write filled (0 before the first).
    GLuint name() const { return slots_[current_].name; }
    /// How many times storage was specified: once per buffer, again only to grow.
    unsigned allocations() const { return allocations_; }

private:
    static constexpr int kSlots = 3;
    struct Slot {
        GLuint name = 0;
        std::size_t capacity = 0;
        GLsync fence = nullptr;  // set once the draws reading it are issued
    };
    GLenum target_;
    Slot slots_[kSlots];
    int current_ = 0;
    bool written_ = false;
    unsigned allocations_ = 0;
};

} // namespace backends
