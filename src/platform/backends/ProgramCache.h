#pragma once
// Linked shader programs kept as the driver's own binaries in a folder, so a
// second start skips compiling and linking. A file is named by a hash of the
// driver (vendor, renderer, version) and the two sources: another driver or a
// changed shader looks for another file. A file that is damaged, or that the
// driver no longer takes, is removed and the program is built from source.
#include <epoxy/gl.h>

#include <string>

namespace backends {

class ProgramCache {
public:
    /// `folder` is made when the first program is stored. Needs a current GL context.
    explicit ProgramCache(std::string folder);

    /// $XDG_CACHE_HOME/sprintline/shaders, or ~/.cache/sprintline/shaders.
    static std::string defaultFolder();

    /// The cache linkProgram uses while it is set (null: none).
    static ProgramCache* current();
    static void setCurrent(ProgramCache* cache);

    /// The file name for these sources under this driver.
    std::string keyFor(const char* vertexSource, const char* fragmentSource) const;
    /// The linked program stored under `key`, or 0 when there is none, or it
    /// is damaged or refused (then the file is removed).
    GLuint load(const std::string& key);
    /// Keeps a linked program's binary under `key`; quietly nothing when the
    /// folder cannot be written (the next start builds it again).
    void store(const std::string& key, GLuint program);

    const std::string& folder() const { return folder_; }
    unsigned hits() const { return hits_; }
    unsigned refused() const { return refused_; }

private:
    std::string folder_, driver_;
    unsigned hits_ = 0, refused_ = 0;
};

} // namespace backends
