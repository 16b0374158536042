#include "platform/backends/StreamBuffer.h"

#include <cstring>

namespace backends {

StreamBuffer::StreamBuffer(GLenum target) : target_(target) {
    for (Slot& s : slots_) glGenBuffers(1, &s.name);
}

StreamBuffer::~StreamBuffer() {
    for (Slot& s : slots_) {
        if (s.fence) glDeleteSync(s.fence);
        glDeleteBuffers(1, &s.name);
    }
}

void StreamBuffer::write(const void* data, std::size_t bytes) {
    // Everything issued since the last write read the buffer it filled.
    if (written_) {
        Slot& last = slots_[current_];
        if (last.fence) glDeleteSync(last.fence);
        last.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        current_ = (current_ + 1) % kSlots;
    }
    written_ = true;
    Slot& s = slots_[current_];
    if (s.fence) {
        // Two frames back: normally long done, so this rarely waits (at most
        // a second, should a driver never signal).
        glClientWaitSync(s.fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(s.fence);
        s.fence = nullptr;
    }
    glBindBuffer(target_, s.name);
    if (bytes == 0) return;
    if (bytes > s.capacity) {
        std::size_t grown = s.capacity ? s.capacity : 4096;
        while (grown < bytes) grown *= 2;
        glBufferData(target_, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
        s.capacity = grown;
        ++allocations_;
    }
    // The GPU is done with this buffer: no need for the driver to check again.
    void* to = glMapBufferRange(target_, 0, static_cast<GLsizeiptr>(bytes),
                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (to) {
        std::memcpy(to, data, bytes);
        glUnmapBuffer(target_);
    } else {
        glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

} // namespace backends
